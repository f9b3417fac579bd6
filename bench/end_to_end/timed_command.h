// A program run to its end, timed from its start: the yardstick the device's copy is held
// against (cp, on the same files and the same disk).
#pragma once

#include <string>
#include <vector>

// Runs `arguments` (the program, found on PATH, and its arguments) and waits for it. False, with
// the reason in `error`, when it cannot start or does not exit with 0.
bool RunTimed(const std::vector<std::string>& arguments, double& milliseconds, std::string& error);
