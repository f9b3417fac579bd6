// The measurements that stand beside the simulated device's goals, each the best of a few runs:
// the plug-in module through its exports, as Far calls it, with the device behind it.
//
// - the large file from the device to the PC (GetFiles), against cp of the same file into the
//   same PC folder, the two taking turns;
// - the small files of a PC folder copied into an empty device folder (PutFiles), at two sizes;
// - a folder of names that share their 8.3 stem entered and listed (SetDirectory, GetFindData,
//   FreeFindData), at two sizes.
#pragma once

#include <string>

#include "bench/end_to_end/goal_folders.h"

struct GoalFigures {
    double LargeCopyMs = 0;
    double LargeCpMs = 0;
    double SmallCopyMs[2] = {};        // of kSmallCopyCounts
    double SameStemListingMs[2] = {};  // of kSameStemCounts
};

// The plug-in must have been started on `folders.DeviceFolder()`. False, with the reason in
// `error`, when a step did not do its whole work.
bool MeasureGoals(const GoalFolders& folders, GoalFigures& figures, std::string& error);
