/*
 * Works out where a dialog and its frame go and draws the parts that boxes have in common. A
 * caller sizes the dialog with CentredDialog, paints it with DrawDialog, then adds separators and
 * buttons on rows of the rectangle that FrameOf gives. The colours come in as a BoxColours set, so
 * the same drawing serves normal and warning boxes. DrawDialog fills the whole area and so has to
 * come first.
 */
#include "host/screen/box_layout.h"

#include "host/far/display_text.h"
#include "host/far/text_box.h"
#include "host/screen/hot_letters.h"

// The values are matched to BoxColours by position: a field added or moved there must be moved
// here and in the warning set too.
BoxColours NormalBoxColours() {
    return {ColourRole::BoxText,          ColourRole::BoxFrame,  ColourRole::BoxButton,
            ColourRole::BoxFocusedButton, ColourRole::BoxHotKey, ColourRole::BoxFocusedHotKey};
}

BoxColours WarningBoxColours() {
    return {ColourRole::WarningBox,    ColourRole::WarningBox,
            ColourRole::WarningBox,    ColourRole::WarningFocusedButton,
            ColourRole::WarningHotKey, ColourRole::WarningFocusedHotKey};
}

// On an 80 by 25 screen an inside of 40 by 5 gives a dialog of 48 by 9 at column 16, row 8.
// FrameOf then yields a frame of 42 by 7 at column 19, row 9, whose inside is 40 by 5 again.
Rect CentredDialog(const ScreenBuffer& screen, int innerWidth, int innerHeight) {
    const int width = innerWidth + 2 + 2 * kBoxSideMargin;
    const int height = innerHeight + 2 + 2 * kBoxTopMargin;
    return {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
}

Rect FrameOf(const Rect& dialog) {
    return {dialog.left + kBoxSideMargin, dialog.top + kBoxTopMargin,
            dialog.width - 2 * kBoxSideMargin, dialog.height - 2 * kBoxTopMargin};
}

void DrawDialog(ScreenBuffer& screen, const Rect& dialog, const std::string& title,
                const BoxColours& colours) {
    FillRect(screen, dialog, U' ', colours.text);
    DrawFrame(screen, FrameOf(dialog), FrameStyle::Double, title, colours.frame, colours.frame);
}

void DrawSeparator(ScreenBuffer& screen, const Rect& frame, int row, bool doubleLine,
                   const std::string& text, const BoxColours& colours) {
    const int right = frame.left + frame.width - 1;
    FillRect(screen, {frame.left + 1, row, frame.width - 2, 1}, doubleLine ? U'═' : U'─',
             colours.frame);
    // The joints go over the frame's own side cells, which the fill above leaves alone.
    PutCell(screen, frame.left, row, doubleLine ? U'╠' : U'╟', colours.frame);
    PutCell(screen, right, row, doubleLine ? U'╣' : U'╢', colours.frame);
    if (!text.empty())
        PutCentred(screen, {frame.left + 1, row, frame.width - 2, 1}, frame.left + 1, row,
                   frame.width - 2, " " + text + " ", colours.text);
}

namespace {

constexpr int kButtonOpeningWidth = 2;  // "[ " or "{ " before the label

// The hot letter recoloured where the button's text was drawn (not where it was clipped).
void MarkHotLetter(ScreenBuffer& screen, const Rect& inside, int column, int row, ColourRole role) {
    if (column < inside.left || column >= inside.left + inside.width) return;
    if (Cell* cell = CellAt(screen, column, row)) cell->role = role;
}

}  // namespace

// Both forms add four columns, so moving the focus does not shift the row, and ButtonRowWidth can
// measure all labels as unfocused.
std::string ButtonText(const std::string& label, bool focused) {
    return (focused ? "{ " : "[ ") + ButtonLabel(label) + (focused ? " }" : " ]");
}

int ButtonRowWidth(const std::vector<std::string>& labels) {
    int width = 0;
    for (std::size_t i = 0; i < labels.size(); ++i)
        width += (i ? 1 : 0) + static_cast<int>(DisplayWidth(ButtonText(labels[i], false)));
    return width;
}

void DrawButtonRow(ScreenBuffer& screen, const Rect& frame, int row,
                   const std::vector<std::string>& labels, int focused, const BoxColours& colours) {
    const Rect inside = {frame.left + 1, row, frame.width - 2, 1};
    // "OK" and "Cancel" take 6 + 1 + 10 = 17 columns; in an inside of 40 the row starts (40 - 17)
    // / 2 = 11 columns in.
    int column = inside.left + (inside.width - ButtonRowWidth(labels)) / 2;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool isFocused = static_cast<int>(i) == focused;
        const int hotLetter = HotLetterAt(labels[i]);
        const int width = PutText(screen, inside, column, row, ButtonText(labels[i], isFocused),
                                  isFocused ? colours.focusedButton : colours.button);
        // A negative offset means there is no letter to mark. Otherwise the opening bracket and
        // its blank come first, so offset 0 is recoloured at column + 2.
        if (hotLetter >= 0)
            MarkHotLetter(screen, inside, column + kButtonOpeningWidth + hotLetter, row,
                          isFocused ? colours.focusedHotKey : colours.hotKey);
        column += width + 1;
    }
}
