// The screen the full-screen host draws into: width × height cells, each a character and the
// part of Far's picture it belongs to. Drawing goes here, never to the terminal, so that what a
// panel or a box looks like is tested as text; the terminal layer copies the cells out and turns
// each role into a colour (or, without colours, into bold and reverse video).
#pragma once

#include <string>
#include <vector>

enum class ColourRole {
    PanelText,
    PanelFrame,
    PanelHeading,
    PanelTitle,        // the path in a passive panel's frame
    PanelActiveTitle,  // the path in the active panel's frame
    PanelDirectory,
    Selected,
    Cursor,
    SelectedCursor,
    PanelStatus,
    SelectionInfo,
    BoxText,
    BoxFrame,
    BoxButton,
    BoxFocusedButton,
    BoxHotKey,  // a button's hot letter
    BoxFocusedHotKey,
    WarningBox,  // text and frame of a warning box alike, as Far draws it in one colour
    WarningFocusedButton,
    WarningHotKey,
    WarningFocusedHotKey,
    EditField,
    EditFieldMarked,  // the offered text of an input line, until a key is taken
    KeyBarNumber,
    KeyBarLabel,
    CommandLine,
    ViewerTitle,
    ViewerText,
    HelpText,  // the help window's text, frame and title alike, as Far draws them in one colour
    HelpBold,
    HelpLink,
    HelpFocusedLink,
    MenuText,  // a menu's items and frame
    MenuHotKey,
    MenuCursor,  // the item under the menu's cursor
    MenuCursorHotKey,
    MenuDisabled,  // an item shown dimmed
    InfoValue,     // the values on the information panel's lines
};

struct Cell {
    char32_t character = U' ';
    ColourRole role = ColourRole::PanelText;
};

// A part of the screen; it may reach past the screen's edges, where nothing is drawn.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenBuffer {
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;  // row by row
    // Where the terminal's cursor goes (an input line's caret); hidden when there is none.
    bool cursorVisible = false;
    int cursorColumn = 0;
    int cursorRow = 0;
};

ScreenBuffer MakeScreen(int width, int height);

// The cell at (column, row), or null off the screen.
Cell* CellAt(ScreenBuffer& screen, int column, int row);
const Cell* CellAt(const ScreenBuffer& screen, int column, int row);

// One cell; nothing off the screen.
void PutCell(ScreenBuffer& screen, int column, int row, char32_t character, ColourRole role);

Rect WholeScreen(const ScreenBuffer& screen);
Rect Intersect(const Rect& a, const Rect& b);

// Every cell of `area` (on the screen) becomes `character` in `role`.
void FillRect(ScreenBuffer& screen, const Rect& area, char32_t character, ColourRole role);

// A UTF-8 text from (column, row) onwards, one cell per character, cut at `clip`'s edges and the
// screen's. The columns the text took (clipped or not).
int PutText(ScreenBuffer& screen, const Rect& clip, int column, int row, const std::string& utf8,
            ColourRole role);

// The same text on a line of `width` columns: centred, or padded on the right.
void PutCentred(ScreenBuffer& screen, const Rect& clip, int column, int row, int width,
                const std::string& utf8, ColourRole role);

enum class FrameStyle { Double, Single };

// A frame round `area`'s edge; a non-empty title goes centred in the top line with a space on
// each side, cut to fit between the corners.
void DrawFrame(ScreenBuffer& screen, const Rect& area, FrameStyle style, const std::string& title,
               ColourRole frameRole, ColourRole titleRole);

// Each row as UTF-8, trailing spaces kept, so that a test compares whole screens.
std::vector<std::string> ScreenLines(const ScreenBuffer& screen);
