/*
 * Works out a panel's cursor and its first row in sight. Both count the ".." row where there is
 * one, while the rows vector leaves it out. MoveCursor only adds the step, even past an end, and
 * leaves the clamping to KeepCursorInSight.
 */
#include "host/full_screen/cursor_moves.h"

#include <algorithm>

int PanelRowCount(const PanelModel& panel) {
    return static_cast<int>(panel.rows.size()) + (panel.parentRow ? 1 : 0);
}

const PanelRow* RowAt(const PanelModel& panel, int row) {
    // With a parent row, row 0 gives index -1 and so null, and row 3 gives rows[2].
    const int index = row - (panel.parentRow ? 1 : 0);
    if (index < 0 || index >= static_cast<int>(panel.rows.size())) return nullptr;
    return &panel.rows[static_cast<std::size_t>(index)];
}

PanelRow* RowAt(PanelModel& panel, int row) {
    return const_cast<PanelRow*>(RowAt(static_cast<const PanelModel&>(panel), row));
}

const PanelRow* RowUnderCursor(const PanelModel& panel) {
    return RowAt(panel, panel.cursor);
}

void MoveCursor(PanelModel& panel, CursorMove move, int visibleRows) {
    const int count = PanelRowCount(panel);
    if (count == 0) {
        panel.cursor = 0;
        panel.topRow = 0;
        return;
    }
    // With 20 rows in sight a page is 19; the floor of 1 keeps the key moving in a very low panel.
    const int page = std::max(visibleRows - 1, 1);
    int cursor = panel.cursor;
    switch (move) {
        case CursorMove::Up:
            cursor -= 1;
            break;
        case CursorMove::Down:
            cursor += 1;
            break;
        case CursorMove::PageUp:
            cursor -= page;
            break;
        case CursorMove::PageDown:
            cursor += page;
            break;
        case CursorMove::Home:
            cursor = 0;
            break;
        case CursorMove::End:
            cursor = count - 1;
            break;
    }
    panel.cursor = cursor;
    KeepCursorInSight(panel, visibleRows);
}

void KeepCursorInSight(PanelModel& panel, int visibleRows) {
    const int count = PanelRowCount(panel);
    panel.cursor = std::clamp(panel.cursor, 0, std::max(count - 1, 0));
    const int rows = std::max(visibleRows, 1);
    if (panel.cursor < panel.topRow) panel.topRow = panel.cursor;
    // With 10 rows in sight and the cursor on 25, the top becomes 16.
    if (panel.cursor >= panel.topRow + rows) panel.topRow = panel.cursor - rows + 1;
    // A list that shrank leaves no gap below: 12 rows, 10 in sight, top at most 2.
    panel.topRow = std::clamp(panel.topRow, 0, std::max(count - rows, 0));
}
