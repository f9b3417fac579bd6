// A file panel as Far 1.70 draws one in its full view: a double frame with the current path in
// the top line, the columns Name │ Size │ Date │ Time under their headings, the item under the
// cursor on a status line at the bottom, and the selection's size and count in the bottom frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"

struct PanelRow {
    std::string name;  // UTF-8
    uint64_t size = 0;
    std::string date;  // "28.03.06", as the panel shows it
    std::string time;  // "14:05"
    bool directory = false;
    bool selected = false;
    // A folder whose size is known (F3 on it): `size` is shown in place of the folder mark.
    bool sizeKnown = false;
    // For the sort modes: the last write as FILETIME's count, and the row's place in the listing
    // it came from (the plug-in's, the PC folder's), which is also the unsorted order.
    uint64_t modified = 0;
    int listed = -1;
    // The name as the panel shows it (UTF-8), when that differs from `name`: a PC name as Far
    // shows it through the code pages. The operations keep working on `name`.
    std::string shownName = std::string();
};

struct PanelModel {
    std::string path;        // UTF-8, centred in the top frame
    bool parentRow = false;  // ".." above the rows
    std::vector<PanelRow> rows;
    int cursor = 0;       // counts ".." when there is one
    int topRow = 0;       // the first row in sight, moved as little as keeps the cursor in sight
    bool active = false;  // only the active panel shows its cursor
    char sortMark = 0;    // the sort mode's letter in the top frame's corner; 0: none
};

// What the panel shows for the row's name.
const std::string& ShownName(const PanelRow& row);

// The panel in `area` (a half of the screen, say), which it fills.
void DrawFilePanel(ScreenBuffer& screen, const Rect& area, const PanelModel& panel);

// The rows a panel of `height` lines has for items.
int PanelItemRows(int height);

// "12,345 bytes in 2 files", or empty without a selection.
std::string SelectionSummary(const PanelModel& panel);
