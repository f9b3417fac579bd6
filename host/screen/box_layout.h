// What Far's boxes share: a dialog area filled in the box's colour, a double frame three columns
// and one row inside it, and a row of buttons.
#pragma once

#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"

// Columns and rows between the dialog's edge and its frame.
constexpr int kBoxSideMargin = 3;
constexpr int kBoxTopMargin = 1;
// Far keeps a message's text this much narrower than the screen.
constexpr int kBoxScreenMargin = 16;

struct BoxColours {
    ColourRole text;
    ColourRole frame;
    ColourRole button;
    ColourRole focusedButton;
    ColourRole hotKey;
    ColourRole focusedHotKey;
};

BoxColours NormalBoxColours();
BoxColours WarningBoxColours();

// The dialog area for a frame whose inside is `innerWidth` × `innerHeight`, centred on the screen.
Rect CentredDialog(const ScreenBuffer& screen, int innerWidth, int innerHeight);
// The frame inside a dialog area.
Rect FrameOf(const Rect& dialog);

// The dialog filled and framed, the title in the top line.
void DrawDialog(ScreenBuffer& screen, const Rect& dialog, const std::string& title,
                const BoxColours& colours);

// A separator across the frame on `row` (joined to its sides), its text centred.
void DrawSeparator(ScreenBuffer& screen, const Rect& frame, int row, bool doubleLine,
                   const std::string& text, const BoxColours& colours);

// The buttons as Far shows them: "[ Label ]", the focused one "{ Label }" so that it shows without
// colours too; one space between. The hot-key marker '&' is dropped, and the letter after it is
// drawn in the hot-key colour.
std::string ButtonText(const std::string& label, bool focused);
int ButtonRowWidth(const std::vector<std::string>& labels);
// The buttons centred on `row` within `frame`; `focused` < 0 for none.
void DrawButtonRow(ScreenBuffer& screen, const Rect& frame, int row,
                   const std::vector<std::string>& labels, int focused, const BoxColours& colours);
