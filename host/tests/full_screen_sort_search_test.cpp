// The sort modes (Ctrl+F3 ... Ctrl+F7, the same key again reversed, the mark in the frame, the
// "Sort by" menu) and Alt+letter's quick search, on a PC side whose files differ in name,
// extension, size and time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/far/host_session.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/sort_keys.h"
#include "host/screen/panel_screen.h"
#include "host/tests/host_language_for.h"
#include "host/tests/screen_text.h"
#include "host/tests/full_screen_on_pc_folder.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

struct Made {
    const char* name;
    std::size_t size;
    int hoursOld;
};

// Names, extensions, sizes and ages each in a different order.
const Made kFiles[] = {
    {"delta.a", 30, 1}, {"Alpha.c", 10, 4}, {"charlie.b", 40, 2}, {"bravo.d", 20, 3}};

class SortSearchTest : public FullScreenOnPcFolder {
protected:
    SortSearchTest() {
        const fs::path root = fs::u8path(folder.path);
        fs::create_directory(root / "zone");
        const auto now = fs::file_time_type::clock::now();
        for (const Made& file : kFiles) {
            std::ofstream(root / file.name) << std::string(file.size, 'x');
            fs::last_write_time(root / file.name, now - std::chrono::hours(file.hoursOld));
        }
        ShowPcFolder();
    }

    void Keys(const std::vector<KeyPress>& keys) {
        for (const KeyPress& press : keys) TakeFullScreenKey(screen, press);
    }

    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const PanelRow& row : screen.sides[ActiveSide(screen)].rows) rows.push_back(row.name);
        return rows;
    }


    // The active (left) panel's top frame as drawn now.
    std::string TopLine() {
        ScreenBuffer buffer = MakeScreen(80, 25);
        DrawMainScreen(screen, buffer);
        return LinesOf(buffer, LeftPanelArea(buffer))[0];
    }

};

TEST_F(SortSearchTest, EachSortKeyOrdersTheRowsAndMarksTheFrameAndAgainReverses) {
    const struct {
        Key key;
        std::vector<std::string> rows;
        const char* mark;  // in the frame's corner
    } cases[] = {
        {Key::F4, {"zone", "delta.a", "charlie.b", "Alpha.c", "bravo.d"}, "x"},
        {Key::F4, {"zone", "bravo.d", "Alpha.c", "charlie.b", "delta.a"}, "X"},
        {Key::F5, {"zone", "delta.a", "charlie.b", "bravo.d", "Alpha.c"}, "m"},  // newest first
        {Key::F6, {"zone", "charlie.b", "delta.a", "bravo.d", "Alpha.c"}, "s"},  // largest first
        {Key::F6, {"zone", "Alpha.c", "bravo.d", "delta.a", "charlie.b"}, "S"},
        {Key::F3, {"zone", "Alpha.c", "bravo.d", "charlie.b", "delta.a"}, "n"},
        {Key::F3, {"zone", "delta.a", "charlie.b", "bravo.d", "Alpha.c"}, "N"},
        // As the PC folder is listed (by the names' bytes), folders not first.
        {Key::F7, {"Alpha.c", "bravo.d", "charlie.b", "delta.a", "zone"}, "u"},
    };
    EXPECT_EQ(0u, TopLine().find("╔n")) << "by name at the start, as Far";
    for (const auto& each : cases) {
        Keys({Press(each.key, kCtrl)});
        EXPECT_EQ(Rows(), each.rows) << each.mark;
        EXPECT_EQ(0u, TopLine().find(std::string("╔") + each.mark)) << TopLine();
    }
    EXPECT_FALSE(io.ranOut);
}

TEST_F(SortSearchTest, TheCursorStaysOnItsItemWhenTheOrderChanges) {
    Keys({Press(Key::End)});
    ASSERT_EQ(UnderCursor(), "delta.a");
    Keys({Press(Key::F6, kCtrl)});
    EXPECT_EQ(UnderCursor(), "delta.a");
    EXPECT_EQ(screen.sides[0].cursor, 3) << "\"..\", zone, charlie.b, then delta.a";
}

TEST_F(SortSearchTest, TheSortMenuMarksTheModeInUseDimsTheRestAndChoosesByLetter) {
    const std::vector<MenuItem> items = SortMenuItems(PanelSort{SortMode::Size, true});
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(0u, items[3].text.find("- Size")) << items[3].text;
    EXPECT_EQ(0u, items[0].text.find("  Name")) << items[0].text;
    EXPECT_NE(std::string::npos, items[0].text.find("Ctrl-F3"));
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].disabled, i >= 5 && !items[i].separator) << items[i].text;

    // Ctrl+F12, then the letter of Size; again, and Size is reversed.
    io.keys = {Typed(U's')};
    Keys({Press(Key::F12, kCtrl)});
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"zone", "charlie.b", "delta.a", "bravo.d", "Alpha.c"}));
    bool menuShown = false;
    for (const std::string& line : ScreenLines(io.Last()))
        menuShown = menuShown || line.find(" Sort by ") != std::string::npos;
    EXPECT_TRUE(menuShown);
    // A dimmed item's letter does nothing: the menu stays until Esc.
    io.keys = {Typed(U'c'), Press(Key::Escape)};
    Keys({Press(Key::F12, kCtrl)});
    EXPECT_TRUE(io.keys.empty());
    EXPECT_EQ(Rows()[1], "charlie.b");
    EXPECT_FALSE(io.ranOut);
}

TEST_F(SortSearchTest, InRussianTheSortMenuReadsSoAndItsCyrillicLettersChoose) {
    HostLanguageFor russian("Russian");
    const std::vector<MenuItem> items = SortMenuItems(PanelSort{SortMode::Name, false});
    EXPECT_EQ(0u, items[0].text.find("+ Имя")) << items[0].text;
    EXPECT_EQ(0u, items[3].text.find("  Размер")) << items[3].text;
    EXPECT_NE(std::string::npos, items[3].text.find("Ctrl-F6")) << "Far's key names stay";

    // Р&азмер's letter, in upper case: by size, the largest first as Far sorts it.
    io.keys = {Typed(U'А')};
    Keys({Press(Key::F12, kCtrl)});
    EXPECT_TRUE(io.keys.empty());
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"zone", "charlie.b", "delta.a", "bravo.d", "Alpha.c"}));
    bool titled = false;
    for (const std::string& line : ScreenLines(io.Last()))
        titled = titled || line.find("═ Сортировка ═") != std::string::npos;
    EXPECT_TRUE(titled);
    EXPECT_FALSE(io.ranOut);
}

TEST_F(SortSearchTest, QuickSearchFindsByTheStartOfANameAndOnlyWhatMatches) {
    // Alt+B: bravo.d. Then "r" (bravo), "x" refused (nothing starts "brx"), Backspace: "b".
    bool boxShown = false;
    io.onShow = [&] {
        for (const std::string& line : ScreenLines(io.Last()))
            boxShown = boxShown || line.find(" Search ") != std::string::npos;
    };
    io.keys = {Typed(U'r'), Typed(U'x'), Press(Key::Escape)};
    Keys({Typed(U'b', kAlt)});
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(UnderCursor(), "bravo.d");

    // Case does not count, '?' stands for a character; a key that is not the search's closes it
    // and does its own work: Down goes on to the next row.
    io.keys = {Typed(U'?'), Typed(U'L'), Press(Key::Down)};
    Keys({Typed(U'a', kAlt)});
    EXPECT_EQ(UnderCursor(), "bravo.d") << "Alpha.c found, then Down";
    // Ctrl+Enter goes on to the next match, from the top after the last.
    io.keys = {Typed(U'.', kAlt), Press(Key::Enter, kCtrl), Press(Key::Escape)};
    Keys({Typed(U'*', kAlt)});
    EXPECT_EQ(UnderCursor(), "bravo.d") << "\"*.\" first finds Alpha.c, then the next";
    EXPECT_TRUE(screen.command.empty()) << "nothing typed reached the command line";
    EXPECT_FALSE(io.ranOut);
}

}  // namespace
