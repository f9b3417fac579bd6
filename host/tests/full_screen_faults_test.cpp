// What a Far user meets in the full-screen host's first hour: F7 on the PC side, PC names that
// the ANSI code page cannot spell, and keys typed while the size notice covers the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/far/host_session.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/viewer.h"
#include "host/screen/size_notice_guard.h"
#include "host/tests/full_screen_on_pc_folder.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<KeyPress> Typing(const std::u32string& text) {
    std::vector<KeyPress> keys;
    for (char32_t c : text) keys.push_back(Typed(c));
    return keys;
}

bool ShowsLine(const ScreenBuffer& screen, const std::string& text) {
    for (const std::string& line : ScreenLines(screen))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Two sides on one PC folder, no plug-in loaded.
class PcSideFaultsTest : public FullScreenOnPcFolder {
protected:
    PcSideFaultsTest() {
        root = fs::u8path(folder.path);
        fs::create_directory(root / "Zeta");
        ShowPcFolder();
    }


    // F7, the name typed into the box, Enter (and `after`, for a box that follows).
    void MakeFolder(const std::u32string& typed, const std::vector<KeyPress>& after = {}) {
        const std::vector<KeyPress> keys = Typing(typed);
        io.keys.assign(keys.begin(), keys.end());
        io.keys.push_back(Press(Key::Enter));
        io.keys.insert(io.keys.end(), after.begin(), after.end());
        TakeFullScreenKey(screen, Press(Key::F7));
    }

    fs::path root;
};

TEST_F(PcSideFaultsTest, F7MakesTheFolderAsTypedAndPutsTheCursorOnIt) {
    struct Case {
        std::u32string typed;
        const char* made;  // the path made below the PC folder
        const char* cursorOn;
    };
    const Case cases[] = {
        {U"abc", "abc", "abc"},
        {U"with blank", "with blank", "with blank"},
        // Far takes the quotes off a name, and Windows the blanks at its end.
        {U"\"quoted name\"  ", "quoted name", "quoted name"},
        {U"Ärger", "Ärger", "Ärger"},
        // A path makes the folders on the way; the cursor goes to the first.
        {U"outer\\inner", "outer/inner", "outer"},
    };
    for (const Case& c : cases) {
        MakeFolder(c.typed);
        EXPECT_TRUE(fs::is_directory(root / fs::u8path(c.made))) << c.made;
        EXPECT_EQ(UnderCursor(), c.cursorOn);
        EXPECT_TRUE(io.keys.empty());
    }
    EXPECT_FALSE(fs::exists(root / "\"quoted name\""));
    EXPECT_FALSE(io.ranOut);
}

TEST_F(PcSideFaultsTest, F7OnANameThatIsThereSaysSoAndChangesNothing) {
    MakeFolder(U"Zeta", {Press(Key::Enter)});
    EXPECT_TRUE(io.keys.empty() && !io.ranOut) << "no box said that the folder is there";
    EXPECT_TRUE(ShowsLine(io.Last(), "Cannot create folder"));
    EXPECT_TRUE(ShowsLine(io.Last(), "The folder exists already"));
    const std::vector<std::string> listed = {"Zeta"};
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        names.push_back(entry.path().filename().u8string());
    EXPECT_EQ(names, listed);
}

// Far reads PC names in the ANSI code page: what it lacks is '?', each character one cell (the
// terminal would give an emoji two and push the frame); the operations still get the name itself.
TEST_F(PcSideFaultsTest, PcNamesShowThroughTheAnsiCodePageOneCellEach) {
    for (const char* name :
         {"smile \xF0\x9F\x98\x80.txt", "\xE6\xBC\xA2\xE5\xAD\x97.txt", "R\xC3\xA9sum\xC3\xA9.txt"})
        std::ofstream(root / fs::u8path(name)) << name;
    TakeBothSides(screen);
    ScreenBuffer picture = MakeScreen(80, 25);
    DrawMainScreen(screen, picture);
    const std::vector<std::string> lines = ScreenLines(picture);
    const auto shown = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    // An emoji is two UTF-16 units to Windows, each a '?' in the ANSI code page.
    EXPECT_TRUE(shown("smile ??.txt"));
    EXPECT_TRUE(shown("??.txt"));
    EXPECT_TRUE(shown("R\xC3\xA9sum\xC3\xA9.txt")) << "a name the code page holds stays";
    PutCursorOn(screen, 0, "smile \xF0\x9F\x98\x80.txt");
    bool selected = false;
    EXPECT_EQ(OperationNames(screen, 0, selected),
              std::vector<std::string>{"smile \xF0\x9F\x98\x80.txt"});
}

// A screen that changes its size when it hands out the terminal's news of a resize.
struct ResizingScreenIo : ScriptedScreenIo {
    int newWidth = 80;
    int newHeight = 25;
    KeyPress WaitForKey() override {
        const KeyPress press = ScriptedScreenIo::WaitForKey();
        if (press.key == Key::Resize) {
            width = newWidth;
            height = newHeight;
        }
        return press;
    }
};

TEST(SizeNoticeGuardTest, UnderTheNoticeOnlyF10AndTheResizeGetThrough) {
    auto screen = std::make_unique<ResizingScreenIo>();
    ResizingScreenIo& terminal = *screen;
    terminal.width = 70;
    terminal.height = 20;
    terminal.keys = {Typed(U'd'),        Press(Key::Enter), Press(Key::Escape),
                     Press(Key::Resize), Press(Key::Right), Press(Key::Enter)};
    SizeNoticeGuard guard(std::move(screen));
    TextBox question;
    question.title = "Delete";
    question.body.push_back({BoxLine::Kind::Text, "Do you wish to delete"});
    question.buttons = {"&Delete", "&Cancel"};
    // The letter, Enter and Esc under the notice do nothing; at full size Right and Enter take
    // Cancel.
    EXPECT_EQ(RunMessageBox(guard, nullptr, question), 1);
    EXPECT_FALSE(terminal.ranOut);
    EXPECT_TRUE(ShowsLine(terminal.shown.front(), "Needs 80"));
    EXPECT_FALSE(SizeNoticeShown());

    // F10 still closes the viewer under the notice; the keys before it are dropped.
    terminal.width = 70;
    terminal.keys = {Press(Key::Escape), Press(Key::F3), Press(Key::F10)};
    RunViewer(guard, "a.txt", ViewedText());
    EXPECT_TRUE(terminal.keys.empty());
    EXPECT_FALSE(terminal.ranOut);
    EXPECT_TRUE(SizeNoticeShown());
}

TEST(SizeNoticeGuardTest, AnEscDuringAnOperationStopsItOnlyWhenItIsSeen) {
    auto screen = std::make_unique<ScriptedScreenIo>();
    ScriptedScreenIo& terminal = *screen;
    SizeNoticeGuard guard(std::move(screen));
    for (const bool small : {true, false}) {
        terminal.width = small ? 70 : 80;
        ShowOver(guard, nullptr, nullptr);
        int escapes = 0;
        terminal.keysDuringOperation = {Press(Key::Escape)};
        guard.WatchForEscape([&escapes] { ++escapes; });
        guard.StopWatchingForEscape();
        EXPECT_EQ(escapes, small ? 0 : 1) << (small ? "under the notice" : "at full size");
    }
}

}  // namespace
