// The cursor keys of a file panel: a line, a page (the rows in sight, less one, as Far pages),
// the first and the last row; the rows in sight follow the cursor.
#pragma once

#include "host/screen/file_panel.h"

enum class CursorMove { Up, Down, PageUp, PageDown, Home, End };

// The rows the panel has, ".." counted.
int PanelRowCount(const PanelModel& panel);

// The item on `row` (counting "..", as the cursor does); null for ".." and past the end.
const PanelRow* RowAt(const PanelModel& panel, int row);
PanelRow* RowAt(PanelModel& panel, int row);
// The item under the cursor; null on "..", and in an empty panel.
const PanelRow* RowUnderCursor(const PanelModel& panel);

// `visibleRows`: the item rows the panel shows (PanelItemRows of its height).
void MoveCursor(PanelModel& panel, CursorMove move, int visibleRows);
// The cursor kept on a row the panel has, and the rows in sight moved as little as shows it.
void KeepCursorInSight(PanelModel& panel, int visibleRows);
