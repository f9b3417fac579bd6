// Far's sort modes of a file panel: Ctrl+F3 by name, Ctrl+F4 by extension, Ctrl+F5 by the last
// write (the newest first), Ctrl+F6 by size (the largest first), Ctrl+F7 as listed. The key of
// the mode a panel has already reverses its order. Folders stay above the files in every sorted
// mode, as Far keeps them; a panel's mode shows as a letter in its top frame, in capitals when
// reversed.
#pragma once

#include <vector>

#include "host/screen/file_panel.h"

enum class SortMode { Name, Extension, Modified, Size, Unsorted };

struct PanelSort {
    SortMode mode = SortMode::Name;
    bool reversed = false;
};

// The sort a panel has after the key (or the menu's item) for `mode`.
PanelSort ChooseSort(const PanelSort& now, SortMode mode);

// 'n', 'x', 'm', 's', 'u'; 'N', 'X', ... when reversed.
char SortMark(const PanelSort& sort);

// The rows in the panel's order; rows that compare alike keep the order they came in.
void SortRows(std::vector<PanelRow>& rows, const PanelSort& sort);
