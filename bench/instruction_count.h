// The counting run: under callgrind, each registered piece of work (bench/paired_work.h) is run
// once on each side to warm it, then once more counted, in a dump of its own whose description
// reads "Client Request: <name>|<side>|<units>|<unit>" (side "floor" or "plugin"). Run with
// --instr-atstart=no, callgrind counts nothing else: not the making of the work, nor the program
// around it. scripts/bench reads the dumps back (bench/goals.py).
#pragma once

#include <string>

// The works whose names match the regular expression `filter` (empty: all). Returns the
// program's exit code: 1 when a work could not be made, 2 when not run under callgrind.
int CountInstructions(const std::string& filter);
