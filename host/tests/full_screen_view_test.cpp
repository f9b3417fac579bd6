// The full-screen viewer as a person sees it: a file's bytes as lines, the pages the scrolling
// keys show, a long line and a cut huge file; and F3 and F4 on the PC side, the editor run on the
// file itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "host/far/display_text.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/view_keys.h"
#include "host/full_screen/viewer.h"
#include "host/pc/native_path.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// Binary, so that CR LF and lone LF reach the disk as given on a system that translates line ends
// too.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The line without the blanks that fill it out to the screen's edge.
std::string Trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Row 0 is the title line, the text starts at row 1, and on 25 lines row 24 is the key bar. A
// blank row comes back as an empty string.
std::string Row(const ScreenBuffer& screen, int row) {
    return Trimmed(ScreenLines(screen)[static_cast<std::size_t>(row)]);
}

// Line n reads "line n", so the text of the first row tells how far the view has scrolled.
std::string Numbered(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += "line " + std::to_string(line) + "\r\n";
    return text;
}

TEST(ViewerLinesTest, LineEndsControlCharactersAndTheOemCodePage) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The control-character bytes are given with their length, 5, because a plain literal would
    // end at the NUL and leave just "x". An end of line closes a line and starts no new one, so
    // "one\ntwo\n" is two lines and an empty file has none.
    const Case cases[] = {
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"no end on the last line", "one\ntwo", {"one", "two"}},
        {"an empty file", "", {}},
        {"empty lines stay", "\n\r\n", {"", ""}},
        {"a lone CR is no line end", "a\rb\n", {"a.b"}},
        {"tabs stay for the page to set", "a\tb\n", {"a\tb"}},
        {"control characters are dots", std::string("x\0\x1b\x7fy", 5), {"x...y"}},
        {"bytes above 127 through the OEM code page",
         "\x82\n",
         {DisplayFromOem(std::string("\x82"))}},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewerLines(c.bytes), c.lines) << c.what;
    // The OEM text is one character wide, never the raw byte.
    EXPECT_EQ(DisplayWidth(ViewerLines("\x82")[0]), 1u);
    EXPECT_NE(ViewerLines("\x82")[0], "\x82");
}

TEST(ViewerTest, ASmallFileWithItsNameThePositionAndTheKeyBarUntilEsc) {
    ViewedText text;
    // The tab is at the start of its line, so it fills up to column 8 and puts eight blanks before
    // "Tabbed".
    text.bytes = "Shopping: bread, milk.\r\n\tTabbed\r\n";
    text.size = text.bytes.size();
    ScriptedScreenIo io;
    io.keys = {Press(Key::Down), Press(Key::End), Press(Key::Escape)};
    RunViewer(io, "Notes.txt", text);
    EXPECT_FALSE(io.ranOut);
    // The viewer draws once before each key it reads, so three keys make three pictures, and
    // shown[n] is the view after n keys.
    ASSERT_EQ(io.shown.size(), 3u);
    const ScreenBuffer& first = io.shown[0];
    EXPECT_EQ(first.width, 80);
    // The position is set against the right edge: 9 characters of name, 63 blanks and 8 of "DOS
    // 1/2" make the 80 columns.
    EXPECT_EQ(Row(first, 0), "Notes.txt" + std::string(63, ' ') + "DOS  1/2");
    EXPECT_EQ(Row(first, 1), "Shopping: bread, milk.");
    EXPECT_EQ(Row(first, 2), "        Tabbed");
    EXPECT_EQ(Row(first, 3), "");
    // Ten labels share 80 columns, 8 for each, the number included.
    EXPECT_EQ(Row(first, 24),
              "1       2       3Quit   4       5       6       7       8Win    9       10Quit");
    // A file shorter than the screen never scrolls.
    EXPECT_EQ(ScreenLines(io.shown[1]), ScreenLines(first));
    EXPECT_EQ(ScreenLines(io.shown[2]), ScreenLines(first));
}

// A text kept in the ANSI code page, as the device keeps its texts: the OEM code page shows its
// accented letters as other characters until F8; the title line and F8's label say which is shown.
TEST(ViewerTest, F8TurnsBetweenTheOemAndTheAnsiCodePage) {
    ViewedText text;
    text.bytes = "R\xE9sum\xE9\r\n";  // "Résumé" in code page 1252
    text.size = text.bytes.size();
    ScriptedScreenIo io;
    // Down has nowhere to go in a file of one line, so shown[1] is still the opening view, in the
    // OEM code page. The first F8 gives shown[2] and the second shown[3].
    io.keys = {Press(Key::Down), Press(Key::F8), Press(Key::F8), Press(Key::Escape)};
    RunViewer(io, "R\xC3\xA9sum\xC3\xA9.txt", text);
    EXPECT_FALSE(io.ranOut);
    ASSERT_EQ(io.shown.size(), 4u);
    const ScreenBuffer& oem = io.shown[1];
    const ScreenBuffer& ansi = io.shown[2];
    // Code page 437 has no é at 0xE9.
    EXPECT_EQ(Row(oem, 1), DisplayFromOem("R\xE9sum\xE9"));
    EXPECT_NE(Row(oem, 1), "R\xC3\xA9sum\xC3\xA9");
    EXPECT_EQ(Row(ansi, 1), "R\xC3\xA9sum\xC3\xA9");
    // Counted from the end, because the é in the name takes two bytes and would shift a position
    // counted from the start.
    EXPECT_EQ(Row(oem, 0).substr(Row(oem, 0).size() - 8), "DOS  1/1");
    EXPECT_EQ(Row(ansi, 0).substr(Row(ansi, 0).size() - 8), "Win  1/1");
    // F8's label names the code page it would turn to, so it is the opposite of the one in the
    // title line.
    EXPECT_NE(Row(oem, 24).find("8Win "), std::string::npos) << Row(oem, 24);
    EXPECT_NE(Row(ansi, 24).find("8DOS "), std::string::npos) << Row(ansi, 24);
    EXPECT_EQ(ScreenLines(io.shown[3]), ScreenLines(oem)) << "F8 again goes back to the OEM one";
}

TEST(ViewerTest, F3AndF10CloseItToo) {
    for (Key key : {Key::F3, Key::F10}) {
        ScriptedScreenIo io;
        io.keys = {Press(key)};
        // An empty text has no lines at all, and the viewer must still draw and wait for its key.
        RunViewer(io, "a", ViewedText());
        EXPECT_FALSE(io.ranOut);
        // One picture: the key closed the viewer at once, with no second drawing.
        EXPECT_EQ(io.shown.size(), 1u);
    }
}

TEST(ViewerTest, TheScrollingKeysStayWithinTheFile) {
    ViewedText text;
    text.bytes = Numbered(100);
    // 23 text rows on 25 lines: the title and the key bar take two.
    struct Case {
        const char* what;
        std::vector<KeyPress> keys;
        // The last word of the title line: the number of the first line in sight, then the number
        // of lines.
        std::string title;
        std::string firstRow;
    };
    // A page is 23 lines, so PageDown goes from 1 to 24. The last top line is 100 - 23 + 1 = 78.
    // Four pages down would pass through 24, 47 and 70 to 93, and stop at 78.
    const Case cases[] = {
        {"down", {Press(Key::Down), Press(Key::Down)}, "3/100", "line 3"},
        {"up at the top stays", {Press(Key::Up)}, "1/100", "line 1"},
        {"page down", {Press(Key::PageDown)}, "24/100", "line 24"},
        {"page up after two down",
         {Press(Key::PageDown), Press(Key::PageDown), Press(Key::PageUp)},
         "24/100",
         "line 24"},
        {"end ends with the last line", {Press(Key::End)}, "78/100", "line 78"},
        {"down at the end stays", {Press(Key::End), Press(Key::Down)}, "78/100", "line 78"},
        {"page down at the end stays",
         {Press(Key::PageDown), Press(Key::PageDown), Press(Key::PageDown), Press(Key::PageDown)},
         "78/100",
         "line 78"},
        {"home", {Press(Key::End), Press(Key::Up), Press(Key::Home)}, "1/100", "line 1"},
    };
    for (const Case& c : cases) {
        ScriptedScreenIo io;
        io.keys.assign(c.keys.begin(), c.keys.end());
        // Escape ends each run. It closes without drawing, so the last picture is the view after
        // the case's own keys.
        io.keys.push_back(Press(Key::Escape));
        RunViewer(io, "numbers.txt", text);
        const ScreenBuffer& last = io.Last();
        EXPECT_EQ(Row(last, 0).substr(Row(last, 0).rfind(' ') + 1), c.title) << c.what;
        EXPECT_EQ(Row(last, 1), c.firstRow) << c.what;
    }
    ScriptedScreenIo io;
    io.keys = {Press(Key::End), Press(Key::Escape)};
    RunViewer(io, "numbers.txt", text);
    // Row 23 is the last text row, just above the key bar: at the end the file's last line sits
    // there, with no blank rows under it.
    EXPECT_EQ(Row(io.Last(), 23), "line 100");
}

TEST(ViewerTest, ALongLineIsCutAtTheEdgeAndScrollsSidewaysNoFurtherThanItsEnd) {
    std::string longLine;
    // Each block of ten starts with its own digit, so a view shifted by any number of columns
    // reads differently.
    for (int i = 0; i < 10; ++i) longLine += std::to_string(i) + "123456789";  // 100 characters
    ViewedText text;
    text.bytes = longLine + "\nshort\n";
    ScriptedScreenIo io;
    // The offsets after these keys are 1, 2 and 1, seen in shown[1] to shown[3]. The thirty that
    // follow end in shown[33].
    io.keys = {Press(Key::Right), Press(Key::Right), Press(Key::Left)};
    for (int i = 0; i < 30; ++i) io.keys.push_back(Press(Key::Right));
    io.keys.push_back(Press(Key::Home));
    io.keys.push_back(Press(Key::Escape));
    RunViewer(io, "long.txt", text);
    EXPECT_EQ(Row(io.shown[0], 1), longLine.substr(0, 80));
    EXPECT_EQ(Row(io.shown[0], 2), "short");
    EXPECT_EQ(Row(io.shown[2], 1), longLine.substr(2, 80));
    // The whole page moves sideways together: a short line loses its first characters too.
    EXPECT_EQ(Row(io.shown[2], 2), "ort");
    EXPECT_EQ(Row(io.shown[3], 1), longLine.substr(1, 80));
    // Thirty to the right stop where the line's end meets the edge.
    EXPECT_EQ(Row(io.shown[33], 1), longLine.substr(20));
    // At offset 20 the five letters of "short" are all to the left of the screen.
    EXPECT_EQ(Row(io.shown[33], 2), "");
    EXPECT_EQ(Row(io.Last(), 1), longLine.substr(0, 80));
}

TEST(ViewerTest, AHugeFileIsReadOnlySoFarAndTheTitleLineSaysSo) {
    TemporaryFolder folder;
    const fs::path file = fs::path(folder.path) / "huge.dat";
    const std::uintmax_t mebibyte = 1024 * 1024;
    // The x's and their CR LF fill the first mebibyte exactly, so the cut falls between two lines.
    // The 18 bytes after it are the second line, 16 characters and its CR LF.
    WriteFile(file, std::string(mebibyte - 2, 'x') + "\r\nbeyond the limit\r\n");
    ViewedText text;
    ASSERT_TRUE(ReadViewedText(file, mebibyte, text));
    // size is the file's full length and bytes holds what was read; the viewer tells a cut file by
    // the difference.
    EXPECT_EQ(text.size, mebibyte + 18);
    EXPECT_EQ(text.bytes.size(), mebibyte);
    ASSERT_EQ(ViewerLines(text.bytes).size(), 1u);
    ScriptedScreenIo io;
    io.keys = {Press(Key::Escape)};
    RunViewer(io, "huge.dat", text);
    // 8 characters of name, 30 blanks, 32 of notice, 2 blanks and 8 of position make 80 columns.
    EXPECT_EQ(Row(io.Last(), 0),
              "huge.dat" + std::string(30, ' ') + "the first 1 MiB of 1048594 bytes  DOS  1/1");

    // Under the limit the whole file is read and nothing is said.
    ASSERT_TRUE(ReadViewedText(file, 2 * mebibyte, text));
    // The same object is used again, so the second read has to replace the bytes of the first and
    // not add to them.
    EXPECT_EQ(text.bytes.size(), text.size);
    EXPECT_EQ(ViewerLines(text.bytes).back(), "beyond the limit");
    EXPECT_FALSE(ReadViewedText(fs::path(folder.path) / "missing", mebibyte, text));
}

#ifndef _WIN32
// The editor is named through the environment and run with fork and exec: not on Windows.

std::string ReadFile(const fs::path& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// A session with no plug-in loaded: the PC side alone, as F3 and F4 see it there.
class PcSideViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(places.pc.Start(folder.path, false, &error)) << error;
        session.SetPlaces(&places);
        session.SetActive(0);
        const char* editor = std::getenv("EDITOR");
        const char* visual = std::getenv("VISUAL");
        // The values are copied before the variables are unset, since the pointers from getenv
        // need not outlive that. The flags beside them tell an unset variable from an empty one.
        savedEditor = editor != nullptr ? editor : "";
        hadEditor = editor != nullptr;
        savedVisual = visual != nullptr ? visual : "";
        hadVisual = visual != nullptr;
        // Both are cleared so that F4 does not start the editor of whoever runs the tests; a test
        // that wants one sets EDITOR itself.
        unsetenv("VISUAL");
        unsetenv("EDITOR");
    }
    void TearDown() override {
        // Goes back first, while the temporary folder still exists: the members are destroyed
        // after TearDown.
        fs::current_path(startedIn);
        if (hadEditor) setenv("EDITOR", savedEditor.c_str(), 1);
        if (hadVisual) setenv("VISUAL", savedVisual.c_str(), 1);
    }

    // The cursor on the PC side's row for `name`.
    void PointAt(const std::string& name) {
        // The rows are read afresh before the cursor is placed, so a test must write its files
        // before it calls this.
        TakeBothSides(screen);
        PutCursorOn(screen, 0, name);
    }

    // The reference points into the panel's own rows, so use it at once: a new reading of the
    // folder can replace them.
    const PanelRow& RowNamed(const std::string& name) {
        for (const PanelRow& row : screen.sides[0].rows)
            if (row.name == name) return row;
        ADD_FAILURE() << "no row " << name;
        return screen.sides[0].rows.front();
    }

    // An editor that appends a line to the one file it is given, and notes each argument.
    std::string AppendingEditor() {
        // The script and its notes live in a folder of their own, so that they add no rows to the
        // panel under test.
        const fs::path script = fs::path(editorFolder.path) / "append.sh";
        WriteFile(script,
                  "#!/bin/sh\n"
                  "for a in \"$@\"; do echo \"$a\" >> '" +
                      editorFolder.path +
                      "/arguments'; done\n"
                      "printf 'added\\r\\n' >> \"$1\"\n");
        // The file is written without the execute bit, and exec refuses it until that is set.
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }

    fs::path startedIn = fs::current_path();
    TemporaryFolder folder;
    TemporaryFolder editorFolder;
    HostPlaces places;
    PluginModule module;
    ScriptedScreenIo io;
    // The order of these members matters: talk refers to io, session to module and talk, and
    // screen to session and talk. Each must be made before its users and destroyed after them.
    ScreenConversation talk{io};
    HostSession session{module, talk};
    FullScreen screen{session, talk};
    std::string savedEditor, savedVisual;
    bool hadEditor = false, hadVisual = false;
};

TEST_F(PcSideViewTest, F3ViewsTheFileUnderTheCursorByItsWholePath) {
    WriteFile(fs::path(folder.path) / "letter.txt", "from the PC\r\n");
    fs::create_directory(fs::path(folder.path) / "Folder");
    PointAt("letter.txt");
    io.keys = {Press(Key::Escape)};
    ViewKey(screen);
    EXPECT_FALSE(io.ranOut);
    ASSERT_EQ(io.shown.size(), 1u);
    const std::string title = Row(io.Last(), 0);
    // The title is cut at its first blank, so this holds as long as the temporary folder's path
    // has none.
    EXPECT_EQ(title.substr(0, title.find(' ')), places.pc.PcForm() + "\\letter.txt");
    EXPECT_EQ(Row(io.Last(), 1), "from the PC");

    // A folder and ".." show nothing.
    for (const std::string name : {"Folder", ".."}) {
        if (name == "..")
            screen.sides[0].cursor = 0;
        else
            PointAt(name);
        // The script has no keys left here, so a viewer opened by mistake would add a picture to
        // the one counted below.
        ViewKey(screen);
        EditKey(screen);
    }
    EXPECT_EQ(io.shown.size(), 1u);
}

TEST_F(PcSideViewTest, F4RunsTheEditorOnTheFileAndThePanelShowsWhatItSaved) {
    // The name's characters would mean something to a shell; the editor gets it as one argument.
    const std::string name = "it's $(touch pwned); a `b`.txt";
    const fs::path file = fs::path(folder.path) / PathFromUtf8(name);
    WriteFile(file, "first\r\n");
    // The two blanks at the end are part of the test: the command must still start, and they must
    // not become an argument.
    setenv("EDITOR", (AppendingEditor() + "  ").c_str(), 1);
    PointAt(name);
    EXPECT_EQ(RowNamed(name).size, 7u);
    EditKey(screen);
    EXPECT_EQ(io.suspended, 1);
    // With an editor set, F4 shows neither the viewer nor a box.
    EXPECT_TRUE(io.shown.empty());
    EXPECT_EQ(ReadFile(file), "first\r\nadded\r\n");
    // The script writes one line per argument, so a single line with the whole path proves the
    // name was not split at its blanks.
    EXPECT_EQ(ReadFile(fs::path(editorFolder.path) / "arguments"), file.string() + "\n");
    // A shell would have made this file in its current folder, so both likely places are checked.
    EXPECT_FALSE(fs::exists(fs::path(folder.path) / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    // "first" and "added", each with CR LF, are 7 bytes each: 14. The test does not read the
    // folder again, so EditKey must have done it.
    EXPECT_EQ(RowNamed(name).size, 14u);
}

TEST_F(PcSideViewTest, F4WithoutAnEditorViewsAndAnEditorThatCannotStartIsSaid) {
    WriteFile(fs::path(folder.path) / "letter.txt", "from the PC\r\n");
    PointAt("letter.txt");
    io.keys = {Press(Key::Escape)};
    // With neither variable set F4 falls back to the viewer, so the terminal is not handed over
    // and Escape closes the view.
    EditKey(screen);
    EXPECT_EQ(io.suspended, 0);
    EXPECT_EQ(Row(io.Last(), 1), "from the PC");

    setenv("EDITOR", (editorFolder.path + "/no such editor").c_str(), 1);
    io.keys = {Press(Key::Enter)};
    EditKey(screen);
    EXPECT_FALSE(io.ranOut);
    bool said = false;
    for (const std::string& line : ScreenLines(io.Last()))
        said = said || line.find("cannot run " + editorFolder.path + "/no") != std::string::npos;
    EXPECT_TRUE(said) << "no box says the editor did not start";
    EXPECT_EQ(ReadFile(fs::path(folder.path) / "letter.txt"), "from the PC\r\n");
}

#endif

}  // namespace
