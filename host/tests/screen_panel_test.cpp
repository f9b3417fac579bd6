// File panels drawn into the in-memory screen: the columns, the cursor and the selection, long
// names cut with Far's mark, scrolling to the cursor, and the two-panel screen with its command
// line and key bar.
#include <gtest/gtest.h>

#include "host/screen/file_panel.h"
#include "host/screen/panel_screen.h"
#include "host/tests/screen_text.h"

namespace {

// Draws file panels, alone and as a pair, and compares complete pictures with the expected rows.
// PcFolder supplies a panel with a parent row, a folder, two selected files and a plain one, and
// the tests change the copy they get. A panel spends five rows on its frame, headings, separator
// and the details of the item under the cursor, and the rest holds items. The scrolling and width
// tests vary one dimension at a time, and the last test puts two panels above a command line and a
// key bar.
PanelModel PcFolder() {
    PanelModel panel;
    panel.path = "C:\\Work\\Trellon";
    panel.parentRow = true;
    panel.rows = {
        {"Photos", 0, "01.02.06", "09:30", true, false},
        {"notes.txt", 1234, "28.03.06", "14:05", false, true},
        {"a very long file name.document", 5000000000ULL, "28.03.06", "14:06", false, true},
        {"readme", 17, "01.01.06", "00:00", false, false}};
    panel.cursor = 2;
    panel.active = true;
    return panel;
}

TEST(FilePanelTest, ShowsColumnsCursorSelectionAndTheItemUnderTheCursor) {
    // Twelve rows leave seven for items, rows 2 to 8, with the ".." row taking the first.
    ScreenBuffer screen = MakeScreen(40, 12);
    DrawFilePanel(screen, WholeScreen(screen), PcFolder());
    // The cursor index counts the ".." row, so 2 is notes.txt, which the details row repeats. Ten
    // digits do not fit the nine columns for a size, so 5000000000 is divided by 1024 and shown as
    // 4882812K, with the fraction dropped. The title is written over the first two column joints,
    // leaving the one at column 33.
    EXPECT_EQ(ScreenLines(screen), (std::vector<std::string>{
                                       "╔══════════ C:\\Work\\Trellon ═════╤═════╗",
                                       "║    Name     │  Size   │  Date  │Time ║",
                                       "║..           │     <Up>│        │     ║",
                                       "║Photos       │ <Folder>│01.02.06│09:30║",
                                       "║notes.txt    │     1234│28.03.06│14:05║",
                                       "║a very long }│ 4882812K│28.03.06│14:06║",
                                       "║readme       │       17│01.01.06│00:00║",
                                       "║             │         │        │     ║",
                                       "║             │         │        │     ║",
                                       "╟─────────────┴─────────┴────────┴─────╢",
                                       "║notes.txt          1234 28.03.06 14:05║",
                                       "╚═══ 5,000,001,234 bytes in 2 files ═══╝",
                                   }));

    struct Expected {
        int column, row;
        ColourRole role;
    };
    // Screen positions: row 3 is Photos, 4 notes.txt, 5 the long name and 6 readme. Column 12 of
    // the top row lies in the title, and column 8 of the last row in the selection summary.
    const Expected roles[] = {
        {1, 4, ColourRole::SelectedCursor},  // notes.txt: selected, under the cursor
        {14, 4, ColourRole::PanelFrame},     // the column line keeps the frame's colour
        {20, 4, ColourRole::SelectedCursor},   {1, 5, ColourRole::Selected},
        {1, 3, ColourRole::PanelDirectory},    {1, 6, ColourRole::PanelText},
        {12, 0, ColourRole::PanelActiveTitle}, {0, 0, ColourRole::PanelFrame},
        {5, 1, ColourRole::PanelHeading},      {8, 11, ColourRole::SelectionInfo},
    };
    for (const Expected& each : roles)
        EXPECT_EQ(RoleAt(screen, each.column, each.row), each.role)
            << each.column << "," << each.row;
}

TEST(FilePanelTest, APassivePanelHidesItsCursorAndNoSelectionLeavesTheFramePlain) {
    PanelModel panel = PcFolder();
    panel.active = false;
    // Index 1 is Photos, because ".." is index 0.
    panel.cursor = 1;
    for (PanelRow& row : panel.rows) row.selected = false;
    ScreenBuffer screen = MakeScreen(40, 12);
    DrawFilePanel(screen, WholeScreen(screen), panel);
    // The row keeps the plain folder colour although the cursor is on it.
    EXPECT_EQ(RoleAt(screen, 1, 3), ColourRole::PanelDirectory);
    EXPECT_EQ(RoleAt(screen, 12, 0), ColourRole::PanelTitle);
    // The details row still follows the hidden cursor. With nothing selected the bottom frame runs
    // through without a gap.
    EXPECT_EQ(LinesOf(screen, {0, 10, 40, 2}),
              (std::vector<std::string>{"║Photos         <Folder> 01.02.06 09:30║",
                                        "╚══════════════════════════════════════╝"}));
    EXPECT_EQ(SelectionSummary(panel), "");
}

TEST(FilePanelTest, TheRowsScrollAsLittleAsKeepsTheCursorInSight) {
    PanelModel panel;
    panel.path = "D:\\";
    for (int i = 0; i < 20; ++i)
        panel.rows.push_back({"file" + std::to_string(i), 1, "", "", false, false});
    panel.active = true;
    ScreenBuffer screen = MakeScreen(30, 9);  // four rows for items
    // The cases below hold for exactly four item rows, so there is no point in going on with
    // another number.
    ASSERT_EQ(PanelItemRows(9), 4);
    struct Case {
        int topRow, cursor;
        const char* firstShown;
        const char* lastShown;
    };
    // In the second case 9 becomes the last of four rows, so the top is 9 - 3 = 6. In the last
    // case the top row lies past the end of the 20 items and comes back to 16, so that the panel
    // stays full.
    const Case cases[] = {
        {0, 2, "file0", "file3"},   // already in sight: nothing moves
        {0, 9, "file6", "file9"},   // below: the cursor becomes the last row
        {12, 5, "file5", "file8"},  // above: it becomes the first
        {30, 19, "file16", "file19"},
    };
    for (const Case& each : cases) {
        // Both values are set anew for each case, so no case depends on where the one before it
        // scrolled.
        panel.topRow = each.topRow;
        panel.cursor = each.cursor;
        DrawFilePanel(screen, WholeScreen(screen), panel);
        const std::vector<std::string> lines = ScreenLines(screen);
        EXPECT_EQ(lines[2].substr(3, std::string(each.firstShown).size()), each.firstShown)
            << each.cursor;
        EXPECT_EQ(lines[5].substr(3, std::string(each.lastShown).size()), each.lastShown)
            << each.cursor;
    }
}

TEST(FilePanelTest, ANarrowPanelGivesUpTheRightColumnsBeforeTheName) {
    struct Case {
        int width;
        const char* headings;
    };
    // Time goes first, then date, then size. At 30 columns, keeping the time would leave the name
    // 3 columns; without it the name has 9.
    const Case cases[] = {
        {40, "║    Name     │  Size   │  Date  │Time ║"},
        {30, "║  Name   │  Size   │  Date  ║"},
        {20, "║  Name  │  Size   ║"},
        {10, "║  Name  ║"},
    };
    for (const Case& each : cases) {
        ScreenBuffer screen = MakeScreen(each.width, 8);
        DrawFilePanel(screen, WholeScreen(screen), PcFolder());
        EXPECT_EQ(ScreenLines(screen)[1], each.headings) << each.width;
    }
}

TEST(PanelScreenTest, TwoPanelsOverTheCommandLineAndTheKeyBar) {
    PanelScreen model;
    model.left = PcFolder();
    // This path and its two spaces take 37 of the 38 columns between the corners, so the title
    // covers all the column joints.
    model.right.path = "Trellon Demo Handheld:\\My Documents";
    // Without a parent row the first item stands directly under the headings, level with the ".."
    // on the left.
    model.right.rows = {{"Report.doc", 20480, "05.05.06", "10:00", false, false}};
    model.prompt = "C:\\Work\\Trellon>";
    model.command = "dir";
    ScreenBuffer screen = MakeScreen(80, 25);
    DrawPanelScreen(screen, model);

    // An empty item row of one panel, 40 columns wide.
    const std::string empty = "║             │         │        │     ║";
    std::vector<std::string> expected = {
        "╔══════════ C:\\Work\\Trellon ═════╤═════╗╔ Trellon Demo Handheld:\\My Documents ═╗",
        "║    Name     │  Size   │  Date  │Time ║║    Name     │  Size   │  Date  │Time ║",
        "║..           │     <Up>│        │     ║║Report.doc   │    20480│05.05.06│10:00║",
        "║Photos       │ <Folder>│01.02.06│09:30║" + empty,
        "║notes.txt    │     1234│28.03.06│14:05║" + empty,
        "║a very long }│ 4882812K│28.03.06│14:06║" + empty,
        "║readme       │       17│01.01.06│00:00║" + empty,
    };
    // The panels are 23 rows high and so have 18 item rows, 2 to 19. The left one fills five, and
    // rows 7 to 19 are empty on both sides.
    for (int row = 7; row < 20; ++row) expected.push_back(empty + empty);
    // The passive panel also shows the details of the item under its cursor. The command follows
    // the prompt with nothing between them.
    const std::vector<std::string> bottom = {
        "╟─────────────┴─────────┴────────┴─────╢╟─────────────┴─────────┴────────┴─────╢",
        "║notes.txt          1234 28.03.06 14:05║║Report.doc        20480 05.05.06 10:00║",
        "╚═══ 5,000,001,234 bytes in 2 files ═══╝╚══════════════════════════════════════╝",
        "C:\\Work\\Trellon>dir                                                             ",
        "1Help   2UserMn 3View   4Edit   5Copy   6RenMov 7MkFold 8Delete 9ConfMn 10Quit  ",
    };
    expected.insert(expected.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(ScreenLines(screen), expected);

    // The right panel is passive: Report.doc is under its cursor but not lit.
    EXPECT_EQ(RoleAt(screen, 41, 2), ColourRole::PanelText);
    // The command line is the last row but one, with the key bar below it.
    EXPECT_EQ(RoleAt(screen, 0, 23), ColourRole::CommandLine);
    EXPECT_TRUE(screen.cursorVisible);
    // The cursor stands after the command: 16 characters of prompt and 3 of "dir".
    EXPECT_EQ(screen.cursorColumn, 19);
    EXPECT_EQ(screen.cursorRow, 23);
}

}  // namespace
