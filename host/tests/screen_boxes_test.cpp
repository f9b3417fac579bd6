// Far's boxes drawn into the in-memory screen: a message with a separator and buttons, a warning,
// the input box with its caret, the progress box from the plug-in's OEM text, and a box wider
// than the screen.
#include <gtest/gtest.h>

#include "host/screen/input_box.h"
#include "host/screen/message_box.h"
#include "host/screen/progress_box.h"
#include "host/tests/screen_text.h"

namespace {

// The longest line has 30 characters. With a space, a frame column and a margin of three on either
// side, the dialog comes to 40 columns; its nine rows include the blank ones above and below the
// frame.
TextBox DeleteQuestion(bool warning) {
    TextBox box;
    box.title = "Delete";
    box.warning = warning;
    box.body = {{BoxLine::Kind::Text, "Do you wish to delete the file"},
                {BoxLine::Kind::Text, "notes.txt"},
                {BoxLine::Kind::SingleSeparator, ""},
                {BoxLine::Kind::Text, "on the device?"}};
    box.buttons = {"&Delete", "&Cancel"};
    return box;
}

// The returned rectangle takes in the blank margin, so the offsets below count from the margin's
// corner and not from the frame's. On a screen of 80 by 25, the 40 by 9 dialog starts at column
// 20, row 8.
TEST(MessageBoxTest, CentredWithASeparatorAndTheFocusedButtonMarked) {
    ScreenBuffer screen = MakeScreen(80, 25);
    const Rect dialog = DrawMessageBox(screen, DeleteQuestion(false), 1);
    EXPECT_EQ(LinesOf(screen, dialog), (std::vector<std::string>{
                                           std::string(40, ' '),
                                           "   ╔════════════ Delete ════════════╗   ",
                                           "   ║ Do you wish to delete the file ║   ",
                                           "   ║           notes.txt            ║   ",
                                           "   ╟────────────────────────────────╢   ",
                                           "   ║         on the device?         ║   ",
                                           "   ║     [ Delete ] { Cancel }      ║   ",
                                           "   ╚════════════════════════════════╝   ",
                                           std::string(40, ' '),
                                       }));
    EXPECT_EQ(dialog.left, (80 - dialog.width) / 2);
    EXPECT_EQ(dialog.top, (25 - dialog.height) / 2);
    const int buttonRow = dialog.top + 6;
    EXPECT_EQ(RoleAt(screen, dialog.left + 3, dialog.top + 1), ColourRole::BoxFrame);
    EXPECT_EQ(RoleAt(screen, dialog.left + 10, dialog.top + 2), ColourRole::BoxText);
    // Columns 10 and 21 are the blanks just inside the brackets. The next cells, D and C, are the
    // hot letters and have a colour role of their own, so probing them would not show the button's
    // role.
    EXPECT_EQ(RoleAt(screen, dialog.left + 10, buttonRow), ColourRole::BoxButton);
    EXPECT_EQ(RoleAt(screen, dialog.left + 21, buttonRow), ColourRole::BoxFocusedButton);
    // The screen round the dialog is left alone.
    EXPECT_EQ(RoleAt(screen, dialog.left - 1, dialog.top), ColourRole::PanelText);
}

// The rectangle from the normal box also serves to probe the warning, which holds because both
// pictures are required to be equal first. A warning uses one role for frame and text, where a
// normal box has two.
TEST(MessageBoxTest, AWarningIsDrawnInTheWarningColours) {
    ScreenBuffer normal = MakeScreen(80, 25);
    ScreenBuffer warning = MakeScreen(80, 25);
    const Rect dialog = DrawMessageBox(normal, DeleteQuestion(false), 0);
    DrawMessageBox(warning, DeleteQuestion(true), 0);
    // The same picture, other colours.
    EXPECT_EQ(ScreenLines(warning), ScreenLines(normal));
    EXPECT_EQ(RoleAt(warning, dialog.left + 3, dialog.top + 1), ColourRole::WarningBox);
    EXPECT_EQ(RoleAt(warning, dialog.left + 10, dialog.top + 2), ColourRole::WarningBox);
    // The focus is on button 0 here, so the blank inside Delete's braces has the focused role.
    EXPECT_EQ(RoleAt(warning, dialog.left + 10, dialog.top + 6), ColourRole::WarningFocusedButton);
}

// The four buttons take 42 columns, which with frame and margins makes a box of 52. Centred on 30
// columns it starts at -11, so the first visible cell is the box's twelfth: the "y" of Retry in
// the button row, and the blank before "far" in the text.
TEST(MessageBoxTest, ABoxWiderThanTheScreenIsCutAtItsEdgesButKeepsItsMiddle) {
    TextBox box;
    box.title = "Error";
    box.body = {{BoxLine::Kind::Text, "A text far wider than a screen of thirty columns"}};
    box.buttons = {"Retry", "Skip", "Skip all", "Cancel"};
    ScreenBuffer screen = MakeScreen(30, 7);
    const Rect dialog = DrawMessageBox(screen, box, 0);
    // Without this the picture below could pass for a box that simply fits.
    EXPECT_GT(dialog.width, screen.width);
    // The buttons are never cut, so they widen the box past both edges; the body may use the
    // width they make. The screen shows the middle of it all.
    EXPECT_EQ(ScreenLines(screen), (std::vector<std::string>{
                                       "                              ",
                                       "═══════════ Error ════════════",
                                       " far wider than a screen of th",
                                       "y } [ Skip ] [ Skip all ] [ Ca",
                                       "══════════════════════════════",
                                       "                              ",
                                       "                              ",
                                   }));
}

// The input box keeps a 66-column field whatever the length of its text, so the dialog is 76
// columns wide here. With the focus left at its default, the edit line has the cursor and neither
// button is drawn in braces.
TEST(InputBoxTest, PromptEditLineAndButtonsWithTheCursorAtTheCaret) {
    InputBoxModel box;
    box.title = "Make folder";
    box.prompt = "Create the folder";
    box.text = "New folder";
    // The caret is an offset into the text: 4 is the "f" of "folder", so the cursor stands four
    // columns right of the field's start.
    box.caret = 4;
    ScreenBuffer screen = MakeScreen(80, 25);
    const Rect dialog = DrawInputBox(screen, box);
    const std::string blank(76, ' ');
    EXPECT_EQ(LinesOf(screen, dialog),
              (std::vector<std::string>{
                  blank,
                  "   ╔═══════════════════════════ Make folder ════════════════════════════╗   ",
                  "   ║ Create the folder                                                  ║   ",
                  "   ║ New folder                                                         ║   ",
                  "   ╟────────────────────────────────────────────────────────────────────╢   ",
                  "   ║                         [ Ok ] [ Cancel ]                          ║   ",
                  "   ╚════════════════════════════════════════════════════════════════════╝   ",
                  blank,
              }));
    const int fieldRow = dialog.top + 3;
    const int fieldLeft = dialog.left + 5;
    EXPECT_TRUE(screen.cursorVisible);
    EXPECT_EQ(screen.cursorColumn, fieldLeft + 4);
    EXPECT_EQ(screen.cursorRow, fieldRow);
    // The field's colour runs to its end, past the text.
    EXPECT_EQ(RoleAt(screen, fieldLeft, fieldRow), ColourRole::EditField);
    // The text covers only offsets 0 to 9; offset 60 is empty but still within the 66 columns.
    EXPECT_EQ(RoleAt(screen, fieldLeft + 60, fieldRow), ColourRole::EditField);

    // A focus of 0 moves from the edit line to the first button. Drawing again on the same screen
    // shows that the box turns the cursor off itself, since the first drawing left it on.
    box.focus = 0;
    DrawInputBox(screen, box);
    EXPECT_FALSE(screen.cursorVisible);
    EXPECT_EQ(LinesOf(screen, {dialog.left, dialog.top + 5, dialog.width, 1})[0],
              "   ║                         { Ok } [ Cancel ]                          ║   ");
}

// The field has 66 columns and the caret needs one of them, so at the end of the text 65
// characters remain in sight. Of the 80 here, the first 15 scroll off and the cursor lands on the
// last column.
TEST(InputBoxTest, ALongTextScrollsSoTheCaretStaysInSightAndAPasswordIsHidden) {
    InputBoxModel box;
    box.prompt = "Path";
    for (int i = 0; i < 10; ++i) box.text += "folder" + std::to_string(i) + "\\";
    box.caret = box.text.size();  // 80 characters, the caret after the last
    box.withButtons = false;
    ScreenBuffer screen = MakeScreen(80, 25);
    const Rect dialog = DrawInputBox(screen, box);
    // The field starts after the margin of three, the frame and one blank, and lies in the row
    // below the prompt.
    const Rect field = {dialog.left + 5, dialog.top + 3, 66, 1};
    // The end of the text, with the caret's own column free at the right.
    EXPECT_EQ(LinesOf(screen, field)[0], box.text.substr(80 - 65) + " ");
    EXPECT_EQ(screen.cursorColumn, field.left + 65);
    // The six rows are the prompt and the field, the two frame lines and the two blank margins.
    EXPECT_EQ(dialog.height, 6);  // no separator, no buttons

    // The "é" takes two bytes in UTF-8 but counts as one character: six asterisks appear, not
    // seven, and a caret of 2 stands two columns in. The short text also starts at the field's
    // left edge again, so no scrolling is kept from the drawing before.
    box.text = "sécret";
    box.caret = 2;
    box.password = true;
    DrawInputBox(screen, box);
    EXPECT_EQ(LinesOf(screen, {field.left, field.top, 8, 1})[0], "******  ");
    EXPECT_EQ(screen.cursorColumn, field.left + 2);
}

// The first line of the text becomes the title and the others the body, centred. A line holding
// only the byte 0x01 becomes a separator joined to the frame.
TEST(ProgressBoxTest, ThePluginsOemTextWithBothBarsAsABoxWithoutButtons) {
    // In the OEM code page 0xDB is the full block and 0xB0 the light shade, one byte for each cell
    // of a bar. The longest line, "Copying the file", has 16 characters and sets the dialog's
    // width at 26.
    const std::string text =
        "Copy\nCopying the "
        "file\nnotes.txt\n\xDB\xDB\xDB\xB0\xB0\xB0\n\x01\n\xDB\xB0\xB0\xB0\xB0\xB0\n";
    ScreenBuffer screen = MakeScreen(80, 25);
    const Rect dialog = DrawProgressBox(screen, text);
    EXPECT_EQ(LinesOf(screen, dialog), (std::vector<std::string>{
                                           "                          ",
                                           "   ╔══════ Copy ══════╗   ",
                                           "   ║ Copying the file ║   ",
                                           "   ║    notes.txt     ║   ",
                                           "   ║      ███░░░      ║   ",
                                           "   ╟──────────────────╢   ",
                                           "   ║      █░░░░░      ║   ",
                                           "   ╚══════════════════╝   ",
                                           "                          ",
                                       }));
    // Column 10 is the first cell of the upper bar: six cells centred in 16 leave five blanks
    // after the text's left edge at column 5. A bar has the role of ordinary body text.
    EXPECT_EQ(RoleAt(screen, dialog.left + 10, dialog.top + 4), ColourRole::BoxText);
}

}  // namespace
