/*
 * Draws a dialog with a prompt, a one-line edit field and optional buttons, and places the
 * terminal's cursor. The model is only read: the scroll offset is worked out afresh from the caret
 * at each drawing. The dialog is drawn before its contents, which go over it.
 */
#include "host/screen/input_box.h"

#include <algorithm>

#include "host/screen/box_layout.h"
#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

std::u32string ShownText(const InputBoxModel& box) {
    std::u32string text = DecodeUtf8(box.text);
    // Masked after decoding, so there is one star a character and the caret's index fits either
    // form.
    if (box.password) text.assign(text.size(), U'*');
    return text;
}

}  // namespace

std::vector<std::string> InputBoxButtons() {
    return {HostSays(HostText::ButtonOk), HostSays(HostText::ButtonCancel)};
}

Rect DrawInputBox(ScreenBuffer& screen, const InputBoxModel& box) {
    const BoxColours colours = NormalBoxColours();
    const int dialogWidth = std::min(kInputBoxWidth, screen.width);
    const int fieldWidth = std::max(dialogWidth - 2 * kBoxSideMargin - 4, 1);
    // The prompt and the field, then the separator and the button row when there are buttons.
    const int rows = 2 + (box.withButtons ? 2 : 0);
    const Rect dialog = CentredDialog(screen, fieldWidth + 2, rows);
    const Rect frame = FrameOf(dialog);
    DrawDialog(screen, dialog, box.title, colours);

    const int left = frame.left + 2;
    const int promptRow = frame.top + 1;
    const int fieldRow = promptRow + 1;
    PutText(screen, {left, promptRow, fieldWidth, 1}, left, promptRow, box.prompt, colours.text);

    const std::u32string text = ShownText(box);
    // A caret beyond the text is taken as standing at its end.
    const int caret = static_cast<int>(std::min(box.caret, text.size()));
    // The caret may stand one past the last character, so the line keeps a column for it.
    const int first = std::max(caret - fieldWidth + 1, 0);
    const Rect field = {left, fieldRow, fieldWidth, 1};
    FillRect(screen, field, U' ', ColourRole::EditField);
    const ColourRole textRole =
        box.textMarked ? ColourRole::EditFieldMarked : ColourRole::EditField;
    // With a field of 10 columns and the caret at 12, `first` is 3: characters 3 to 12 are in
    // sight and the caret is in the last column.
    for (int i = first; i < static_cast<int>(text.size()) && i - first < fieldWidth; ++i)
        PutCell(screen, left + i - first, fieldRow, text[static_cast<std::size_t>(i)], textRole);

    // Any negative focus means the edit line; with a button focused the cursor is hidden and its
    // old position is left alone.
    screen.cursorVisible = box.focus < 0;
    if (screen.cursorVisible) {
        screen.cursorColumn = left + caret - first;
        screen.cursorRow = fieldRow;
    }
    if (box.withButtons) {
        DrawSeparator(screen, frame, fieldRow + 1, false, std::string(), colours);
        DrawButtonRow(screen, frame, fieldRow + 2, InputBoxButtons(), box.focus, colours);
    }
    return dialog;
}
