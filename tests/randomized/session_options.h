// What a run of the randomized sessions does: which seeds, how many steps, and which kinds of
// names, events and checks take part. The command line gives the defaults (the test command's
// bounded run); the environment overrides them, so that a failing seed printed by one run is
// replayed by setting two variables:
//
//   TRELLON_RANDOM_SEED=n         only this seed
//   TRELLON_RANDOM_SEEDS=n        seeds first..first+n-1 (a longer run by hand: 2000)
//   TRELLON_RANDOM_FIRST_SEED=n   where those seeds start (default 1)
//   TRELLON_RANDOM_STEPS=n        steps per seed
//   TRELLON_RANDOM_LEAVE_OUT=a,b  classes left out (see kClassWords)
//   TRELLON_RANDOM_VERBOSE=1      every step printed as it runs
#pragma once

#include <cstdint>
#include <set>
#include <string>

// The classes a run can leave out. Names: accented (letters both code pages hold), bestfit
// (device names whose OEM form is a look-alike or '?', PC names the ANSI code page lacks, typed
// folder names that do not survive the conversion), reserved (names Windows cannot hold as
// files), long (paths around 256-262 characters). Events: esc, break (Ctrl+Break during an
// operation), idle-break (Ctrl+Break while nothing runs), question-break (Ctrl+Break while a
// question is shown; a break the operation then does not hear stays for the next one, so this
// class also meets the idle-break rule), faults (server
// calls that fail, and a device that fails part-way through writing), emptiness-faults (the
// listing a delete makes to see whether a folder is empty fails, or counts 0), typed-paths (cd
// to paths that may not exist). Checks: result (what GetFiles and PutFiles return, and which
// items they deselect).
extern const char* const kClassWords[];

struct SessionOptions {
    uint64_t firstSeed = 1;
    uint64_t seedCount = 1;
    int steps = 40;
    bool verbose = false;
    std::set<std::string> leftOut;

    bool Has(const std::string& word) const { return leftOut.count(word) == 0; }
};

// Reads --seeds=N --first-seed=N --seed=N --steps=N --leave-out=a,b --verbose, then the
// environment. False, with the reason in `error`, for an unknown option or class.
bool ReadSessionOptions(int argc, char** argv, SessionOptions& options, std::string& error);

// The environment that replays `seed` with the classes of this run, for the failure report.
std::string ReplayCommand(const SessionOptions& options, uint64_t seed, int steps,
                          const char* program);
