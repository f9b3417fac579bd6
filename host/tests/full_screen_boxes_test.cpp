// The plug-in's boxes answered on the full screen with Far's keys, and the keys of an operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/far/console_keys.h"
#include "host/full_screen/file_keys.h"
#include "host/full_screen/modal_boxes.h"
#include "host/full_screen/screen_conversation.h"
#include "host/tests/screen_text.h"
#include "host/tests/scripted_screen_io.h"

namespace {

// The "&" stands before each button's hot key: O, S, A and C. "Skip all" uses its second word
// because S already belongs to Skip.
TextBox OverwriteBox() {
    TextBox box;
    box.title = "Warning";
    box.body.push_back({BoxLine::Kind::Text, "The file already exists"});
    box.buttons = {"&Overwrite", "&Skip", "Skip &all", "&Cancel"};
    return box;
}

// Each line ends in a line break, so a search finds text within one row and does not match across
// two.
std::string AllText(const ScreenBuffer& screen) {
    std::string text;
    for (const std::string& line : ScreenLines(screen)) text += line + "\n";
    return text;
}

// The background a box goes over: a screen full of dots, so that a test sees it stays around.
void Dots(ScreenBuffer& screen) {
    FillRect(screen, WholeScreen(screen), U'.', ColourRole::PanelText);
}

// The answer is the button's index counted from 0, or -1 when Esc closes the box.
struct MessageCase {
    const char* what;
    std::vector<KeyPress> keys;
    int answer;
};

TEST(FullScreenMessageBox, KeysChooseTheButtonsAsInFar) {
    // The focus starts on button 0, so Tab, Tab, Shift+Tab goes 1, 2, 1. The hot-key cases have no
    // Enter in their keys: the letter alone has to end the box. In the Esc case the focus has
    // moved to button 1, and the answer is still -1.
    const std::vector<MessageCase> cases = {
        {"Enter presses the first button", {Press(Key::Enter)}, 0},
        {"Right moves the focus", {Press(Key::Right), Press(Key::Right), Press(Key::Enter)}, 2},
        {"Left from the first wraps to the last", {Press(Key::Left), Press(Key::Enter)}, 3},
        {"Tab and Shift+Tab",
         {Press(Key::Tab), Press(Key::Tab), Press(Key::Tab, kShift), Press(Key::Enter)},
         1},
        {"a hot key presses its button at once", {Typed(U'a')}, 2},
        {"hot keys ignore case", {Typed(U'S')}, 1},
        {"a key that is no hot key is ignored", {Typed(U'x'), Press(Key::Enter)}, 0},
        {"with Alt a hot key presses its button too", {Typed(U'c', kAlt)}, 3},
        {"with Ctrl it is another key (Ctrl+C is Ctrl+Break)",
         {Typed(U'C', kCtrl), Press(Key::Enter)},
         0},
        {"Esc closes", {Press(Key::Right), Press(Key::Escape)}, -1},
    };
    for (const MessageCase& c : cases) {
        ScriptedScreenIo io;
        io.keys.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(RunMessageBox(io, Dots, OverwriteBox()), c.answer) << c.what;
        // A box that waits for more keys than the case gives it would show up here, such as a hot
        // key that only moved the focus.
        EXPECT_FALSE(io.ranOut) << c.what;
    }
}

TEST(FullScreenMessageBox, IsDrawnOverTheBackgroundWithTheFocusShown) {
    ScriptedScreenIo io;
    io.keys = {Press(Key::Right), Press(Key::Escape)};
    RunMessageBox(io, Dots, OverwriteBox());
    // The box is drawn before each key is read: once with the focus on Overwrite, once after
    // Right. Esc closes it without another drawing.
    ASSERT_EQ(io.shown.size(), 2u);
    const std::string first = AllText(io.shown[0]);
    const std::string second = AllText(io.shown[1]);
    EXPECT_NE(first.find("The file already exists"), std::string::npos) << first;
    // Braces mark the button that has the focus, and the "&" of its hot key is not drawn.
    EXPECT_NE(first.find("{ Overwrite }"), std::string::npos) << first;
    EXPECT_NE(second.find("{ Skip }"), std::string::npos) << second;
    EXPECT_EQ(io.shown[0].cells.front().character, U'.') << "the background stays round the box";
}

// The box itself still reads its keys there: the guard between it and the terminal drops them
// (size_notice_guard.h).
TEST(FullScreenMessageBox, ASmallTerminalGetsTheNoticeInPlaceOfTheBox) {
    ScriptedScreenIo io;
    // Narrower than the 80 columns that the notice asks for.
    io.width = 60;
    io.height = 20;
    io.keys = {Press(Key::Enter)};
    EXPECT_EQ(RunMessageBox(io, Dots, OverwriteBox()), 0);
    EXPECT_NE(AllText(io.Last()).find("80"), std::string::npos);
    EXPECT_EQ(AllText(io.Last()).find("Overwrite"), std::string::npos);
}

// The text is what the box offers at the start; an empty one gives a blank line to type on.
InputBoxModel NameBox(const std::string& text) {
    InputBoxModel box;
    box.title = "Make folder";
    box.prompt = "Create the folder";
    box.text = text;
    return box;
}

// The text is compared just for a Text reply and the button just for a Button reply; in the other
// cases "" and -1 fill the place.
struct InputCase {
    const char* what;
    std::string start;
    std::vector<KeyPress> keys;
    Reply::Kind kind;
    std::string text;  // Text
    int button;        // Button
};

TEST(FullScreenInputBox, TheLineEditsAndEnterTakesIt) {
    // The offered text starts out marked, with the caret at its end. A character or Backspace
    // replaces it whole, while End, Home and Left keep it. In "abcd", Left puts the caret before
    // d, Backspace takes c, Home and Delete take a, and "bd" is left. Tab goes from the line to OK
    // and then to Cancel. OK gives a Text reply, not a Button one, so 1 for Cancel is the one
    // button number seen here.
    const std::vector<InputCase> cases = {
        {"the offered text gives way to the first character typed",
         "ab",
         {Typed(U'c'), Press(Key::Enter)},
         Reply::Kind::Text,
         "c",
         -1},
        {"End keeps it, and typing goes on after it",
         "ab",
         {Press(Key::End), Typed(U'c'), Press(Key::Enter)},
         Reply::Kind::Text,
         "abc",
         -1},
        {"Backspace on the offered text removes it whole",
         "abc",
         {Press(Key::Backspace), Typed(U'x'), Press(Key::Enter)},
         Reply::Kind::Text,
         "x",
         -1},
        {"Home, then typed in front",
         "Docs",
         {Press(Key::Home), Typed(U'M'), Typed(U'y'), Typed(U' '), Press(Key::Enter)},
         Reply::Kind::Text,
         "My Docs",
         -1},
        {"Backspace and Delete",
         "abcd",
         {Press(Key::Left), Press(Key::Backspace), Press(Key::Home), Press(Key::Delete),
          Press(Key::Enter)},
         Reply::Kind::Text,
         "bd",
         -1},
        {"a Cyrillic letter is one character",
         "",
         {Typed(U'Ж'), Typed(U'x'), Press(Key::Left), Press(Key::Backspace), Press(Key::Enter)},
         Reply::Kind::Text,
         "x",
         -1},
        {"Tab to OK and Enter takes the line",
         "name",
         {Press(Key::Tab), Press(Key::Enter)},
         Reply::Kind::Text,
         "name",
         -1},
        {"Tab twice is Cancel",
         "name",
         {Press(Key::Tab), Press(Key::Tab), Press(Key::Enter)},
         Reply::Kind::Button,
         "",
         1},
        {"Esc", "name", {Typed(U'x'), Press(Key::Escape)}, Reply::Kind::Escape, "", -1},
        {"on the line a hot letter is typed",
         "",
         {Typed(U'c'), Press(Key::Enter)},
         Reply::Kind::Text,
         "c",
         -1},
        {"with Alt Cancel's letter cancels from the line",
         "name",
         {Typed(U'C', kAlt)},
         Reply::Kind::Button,
         "",
         1},
        {"with Alt OK's letter takes the line as edited",
         "name",
         {Press(Key::End), Typed(U'2'), Typed(U'o', kAlt)},
         Reply::Kind::Text,
         "name2",
         -1},
        {"on a button the letter alone presses",
         "name",
         {Press(Key::Tab), Typed(U'c')},
         Reply::Kind::Button,
         "",
         1},
        {"Ctrl with a letter types nothing",
         "a",
         {Typed(U'R', kCtrl), Press(Key::Enter)},
         Reply::Kind::Text,
         "a",
         -1},
    };
    for (const InputCase& c : cases) {
        ScriptedScreenIo io;
        io.keys.assign(c.keys.begin(), c.keys.end());
        const Reply reply = RunInputBox(io, Dots, NameBox(c.start));
        EXPECT_FALSE(io.ranOut) << c.what;
        // The kind decides which other field of the reply means anything, so a wrong kind ends the
        // test before either is compared.
        ASSERT_EQ(reply.kind, c.kind) << c.what;
        if (c.kind == Reply::Kind::Text) {
            EXPECT_EQ(reply.text, c.text) << c.what;
        }
        if (c.kind == Reply::Kind::Button) {
            EXPECT_EQ(reply.button, c.button) << c.what;
        }
    }
}

TEST(FullScreenInputBox, ShowsWhatIsTypedWithTheCaretAfterIt) {
    ScriptedScreenIo io;
    io.keys = {Typed(U'N'), Typed(U'e'), Typed(U'w'), Press(Key::Escape)};
    RunInputBox(io, Dots, NameBox(""));
    // The first drawing is of the empty line and each letter adds one, so index 3 is the picture
    // with all of "New", taken before Esc is read.
    const ScreenBuffer& typed = io.shown[3];
    EXPECT_NE(AllText(typed).find("New"), std::string::npos);
    ASSERT_TRUE(typed.cursorVisible);
    // Reads the three cells to the left of the caret: finding "New" there proves that the caret
    // stands right behind the last letter and on the same row.
    const std::vector<std::string> row =
        LinesOf(typed, {typed.cursorColumn - 3, typed.cursorRow, 3, 1});
    EXPECT_EQ(row[0], "New");
}

TEST(FullScreenInputBox, TheOfferedTextIsMarkedUntilAKeyIsTaken) {
    ScriptedScreenIo io;
    // Right changes no character, so a difference between the two pictures comes from the mark
    // alone.
    io.keys = {Press(Key::Right), Press(Key::Escape)};
    RunInputBox(io, Dots, NameBox("Docs"));
    ASSERT_EQ(io.shown.size(), 2u);
    // Finds the first capital D from the top. The box's title and prompt have none, so this is the
    // D of "Docs".
    const auto roleOfD = [](const ScreenBuffer& screen) {
        for (int row = 0; row < screen.height; ++row)
            for (int column = 0; column < screen.width; ++column)
                if (CellAt(screen, column, row)->character == U'D')
                    return CellAt(screen, column, row)->role;
        // With no D on the screen, this role fails both checks below, as neither expects it.
        return ColourRole::PanelText;
    };
    EXPECT_EQ(roleOfD(io.shown[0]), ColourRole::EditFieldMarked);
    EXPECT_EQ(roleOfD(io.shown[1]), ColourRole::EditField);
}

TEST(FullScreenConversation, AnswersThePluginsQuestionsWithBoxes) {
    ScriptedScreenIo io;
    ScreenConversation talk(io);
    talk.SetBackground(Dots);

    // The buttons are given twice: as the question's own list and within the box that is drawn.
    Question overwrite;
    overwrite.buttons = OverwriteBox().buttons;
    overwrite.box = OverwriteBox();
    // The hot key of Skip, which is button 1.
    io.keys = {Typed(U's')};
    Reply reply = talk.Answer(overwrite);
    EXPECT_EQ(reply.kind, Reply::Kind::Button);
    EXPECT_EQ(reply.button, 1);

    Question name;
    // This makes the conversation open the input box in place of the message box and reply with
    // text.
    name.wantsText = true;
    name.input = NameBox("Letters");
    io.keys = {Press(Key::End), Typed(U'2'), Press(Key::Enter)};
    reply = talk.Answer(name);
    EXPECT_EQ(reply.kind, Reply::Kind::Text);
    EXPECT_EQ(reply.text, "Letters2");

    // The same question can be put again; this time Esc gives a reply kind of its own and no
    // button.
    io.keys = {Press(Key::Escape)};
    EXPECT_EQ(talk.Answer(overwrite).kind, Reply::Kind::Escape);
    EXPECT_FALSE(io.ranOut);
}

TEST(FullScreenConversation, AProgressBoxStaysAndEscPressedMeanwhileIsSeen) {
    ScriptedScreenIo io;
    ScreenConversation talk(io);
    talk.SetBackground(Dots);
    TextBox progress;
    progress.title = "Copying";
    progress.body.push_back({BoxLine::Kind::Text, "Notes.txt"});
    // Returns after one drawing: no keys are scripted, so a box that waited for an answer could
    // not be tested this way.
    talk.ShowBox(progress);
    ASSERT_EQ(io.shown.size(), 1u);
    EXPECT_NE(AllText(io.Last()).find("Notes.txt"), std::string::npos);
    EXPECT_TRUE(io.keys.empty()) << "drawing waits for nothing";

    // The console input is shared by the whole process, so an Esc left in it earlier would make
    // the check for a queued Esc pass by itself.
    DiscardQueuedInput();
    OperationKeyboard& keys = *talk.Keyboard();
    // These keys arrive while the watch is on. They are kept apart from io.keys, which the boxes
    // read.
    io.keysDuringOperation = {Press(Key::Down), Press(Key::Escape, kAlt), Press(Key::Escape)};
    // From here until Stop the terminal is watched for Esc, and a press is passed on without any
    // box reading keys.
    keys.Start();
    EXPECT_TRUE(keys.Taking());
    EXPECT_TRUE(io.watching);
    EXPECT_TRUE(keys.FeedsConsoleInput());
    EXPECT_TRUE(EscapePressQueued()) << "the Esc went into the console input at once";
    // Takes out the Esc just checked, so that it is not still queued when the question comes.
    DiscardQueuedInput();

    // A question of the operation reads its own keys: the watch is off meanwhile, on again after.
    Question stop;
    stop.buttons = {"Yes", "No"};
    stop.box.title = "Stop?";
    stop.box.buttons = stop.buttons;
    io.keys = {Press(Key::Enter)};
    // Starts as true, so the check below fails as well if the question is never drawn.
    bool watchingDuringQuestion = true;
    // Looks at the watch at the moment the box is drawn; once Answer has returned, it is on again
    // and nothing would show that it had been off.
    io.onShow = [&] { watchingDuringQuestion = io.watching; };
    EXPECT_EQ(talk.Answer(stop).button, 0);
    EXPECT_FALSE(watchingDuringQuestion);
    EXPECT_TRUE(io.watching);
    keys.Stop();
    EXPECT_FALSE(keys.Taking());
    EXPECT_FALSE(io.watching);
}

TEST(FullScreenMasks, MatchAsFarsMasksDo) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // "*.*" also takes a name without a dot, and "*" may cover dots, as in "a.b.c" for "*.c". A
    // comma or a semicolon separates masks, and one match is enough. "?" stands for exactly one
    // character, so the two letters between N and "tes" in "Nootes.txt" do not fit. Case is
    // ignored for accented letters too, and an empty mask matches nothing.
    const Case cases[] = {
        {"Notes.txt", "*.*", true},
        {"README", "*.*", true},
        {"Notes.txt", "*.TXT", true},
        {"Notes.txt", "*.dat", false},
        {"Backup.dat", "*.txt,*.dat", true},
        {"Backup.dat", "*.txt; *.dat", true},
        {"Notes.txt", "N?tes.*", true},
        {"Nootes.txt", "N?tes.*", false},
        {"Résumé.txt", "RÉS*", true},
        {"Letters", "*", true},
        {"Letters", "", false},
        {"a.b.c", "*.c", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
}

}  // namespace
