// The goals of the simulated device's speed, each beside its figure and whether it is met.
#pragma once

#include "bench/end_to_end/goal_steps.h"

// The large copy must reach this share of cp's throughput.
constexpr double kLargeCopyGoal = 0.70;
// Ten times the entries may take at most this many times as long: linear, with room for the
// n log n of sorting a listing and for caches that hold less of a larger folder.
constexpr double kLinearGoal = 12.0;

// Prints the table; true when every goal is met.
bool PrintGoals(const GoalFigures& figures);
