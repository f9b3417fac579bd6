/*
 * Draws a TextBox as a centred dialog and returns its rectangle. TextWidth settles the width from
 * the title, the body and the buttons; DrawMessageBox adds the row count, draws the dialog, and
 * runs one row counter down the body to the button row. Each body line takes one row whatever its
 * kind, which keeps that counter in step with the dialog's height.
 */
#include "host/screen/message_box.h"

#include <algorithm>

#include "host/far/display_text.h"
#include "host/screen/box_layout.h"

namespace {

// The body's width: the widest line, cut to what the screen leaves; the buttons are never cut,
// since a box without one of its answers could not be answered.
int TextWidth(const ScreenBuffer& screen, const TextBox& box) {
    // The title and the separators ask for two columns more than their text: a title of 10, a text
    // line of 30 and a separator of 29 give 31.
    int width = static_cast<int>(DisplayWidth(box.title)) + 2;
    for (const BoxLine& line : box.body) {
        int lineWidth = static_cast<int>(DisplayWidth(line.text));
        if (line.kind != BoxLine::Kind::Text) lineWidth += 2;
        width = std::max(width, lineWidth);
    }
    // The order matters: the screen's limit comes first and the button row's width last, so
    // buttons may push the result past that limit.
    width = std::min(width, std::max(screen.width - kBoxScreenMargin, 1));
    return std::max(width, ButtonRowWidth(box.buttons));
}

}  // namespace

Rect DrawMessageBox(ScreenBuffer& screen, const TextBox& box, int focusedButton) {
    const BoxColours colours = box.warning ? WarningBoxColours() : NormalBoxColours();
    const int textWidth = TextWidth(screen, box);
    const int rows = static_cast<int>(box.body.size()) + (box.buttons.empty() ? 0 : 1);
    // One blank column each side of the text, inside the frame.
    const Rect dialog = CentredDialog(screen, textWidth + 2, rows);
    const Rect frame = FrameOf(dialog);
    DrawDialog(screen, dialog, box.title, colours);

    const Rect text = {frame.left + 2, frame.top + 1, textWidth, rows};
    int row = text.top;
    for (const BoxLine& line : box.body) {
        switch (line.kind) {
            case BoxLine::Kind::Text: {
                // Clipping to one row of the text area cuts a line that is too wide before it
                // reaches the frame.
                const Rect clip = Intersect(text, {text.left, row, text.width, 1});
                if (box.leftAlign)
                    PutText(screen, clip, text.left, row, line.text, colours.text);
                else
                    PutCentred(screen, clip, text.left, row, text.width, line.text, colours.text);
                break;
            }
            case BoxLine::Kind::SingleSeparator:
            case BoxLine::Kind::DoubleSeparator:
                DrawSeparator(screen, frame, row, line.kind == BoxLine::Kind::DoubleSeparator,
                              line.text, colours);
                break;
        }
        ++row;
    }
    // After the loop, row stands on the extra line counted for the buttons.
    if (!box.buttons.empty())
        DrawButtonRow(screen, frame, row, box.buttons, focusedButton, colours);
    return dialog;
}
