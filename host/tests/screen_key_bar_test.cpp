// The key bar with the host's labels and the plug-in's, for each modifier and screen width, and
// the viewer's page.
#include <gtest/gtest.h>

#include "host/screen/key_bar.h"
#include "host/screen/viewer_page.h"
#include "host/tests/screen_text.h"

namespace {

// The row comes back at its full width with the padding included, so every expected string below
// must be exactly `width` characters long, trailing blanks too.
std::string KeyBarLine(int width, const KeyBarLabels& labels, KeyBarModifier modifier) {
    ScreenBuffer screen = MakeScreen(width, 1);
    DrawKeyBar(screen, 0, labels, modifier);
    return ScreenLines(screen)[0];
}

TEST(KeyBarTest, ThePluginsLabelsReplaceTheHostsWhereItSetsThem) {
    // The label arrays count from zero: normal[6] belongs to F7 and shift[4] to F5. Entries left
    // unset let the host's own label through, as the F1 to F6 slots of the second case show.
    KeyBarLabels labels;
    labels.normal[6] = "MkDir";
    labels.normal[7] = "Remove it";  // longer than its slot: cut, the slot's last column kept
    labels.shift[4] = "Upload";
    struct Case {
        int width;
        KeyBarModifier modifier;
        const KeyBarLabels* labels;
        const char* expected;
    };
    const KeyBarLabels none;
    // Eighty columns make ten slots of eight: the number, the label and a blank, so "Remove it"
    // comes out as "8Remove ". A hundred columns make twelve slots with four columns over, and
    // those widen the first four slots to nine. F11 and F12 have two-digit numbers, which leaves
    // five columns for a label and turns "Plugin" into "Plugi". Twenty columns hold just two slots
    // of ten.
    const Case cases[] = {
        {80, KeyBarModifier::None, &none,
         "1Help   2UserMn 3View   4Edit   5Copy   6RenMov 7MkFold 8Delete 9ConfMn 10Quit  "},
        {80, KeyBarModifier::None, &labels,
         "1Help   2UserMn 3View   4Edit   5Copy   6RenMov 7MkDir  8Remove 9ConfMn 10Quit  "},
        // A key the host does nothing with has no label of the host's.
        {80, KeyBarModifier::Shift, &labels,
         "1       2       3       4       5Upload 6       7       8       9       10      "},
        {80, KeyBarModifier::Alt, &none,
         "1Left   2Right  3       4       5       6       7       8       9       10      "},
        {80, KeyBarModifier::Ctrl, &none,
         "1Left   2Right  3Name   4Extens 5Modify 6Size   7Unsort 8       9       10      "},
        // Wide enough for all twelve; the spare columns go to the first keys.
        {100, KeyBarModifier::None, &none,
         "1Help    2UserMn  3View    4Edit    5Copy   6RenMov 7MkFold 8Delete 9ConfMn 10Quit  "
         "11Plugi 12      "},
        {100, KeyBarModifier::Ctrl, &none,
         "1Left    2Right   3Name    4Extens  5Modify 6Size   7Unsort 8       9       10      "
         "11      12Sort  "},
        {20, KeyBarModifier::None, &none, "1Help     2UserMn   "},
    };
    for (const Case& each : cases)
        EXPECT_EQ(KeyBarLine(each.width, *each.labels, each.modifier), each.expected) << each.width;
}

TEST(KeyBarTest, NumbersAndLabelsTakeTheirOwnRoles) {
    ScreenBuffer screen = MakeScreen(80, 1);
    DrawKeyBar(screen, 0, KeyBarLabels(), KeyBarModifier::None);
    // With slots of eight columns the tenth key starts at 9 * 8 = 72. Column 79 is a blank after
    // "Quit" and still takes the label's role, so the padding is painted as part of the label.
    EXPECT_EQ(RoleAt(screen, 0, 0), ColourRole::KeyBarNumber);
    EXPECT_EQ(RoleAt(screen, 1, 0), ColourRole::KeyBarLabel);
    EXPECT_EQ(RoleAt(screen, 72, 0), ColourRole::KeyBarNumber);  // "10" takes two
    EXPECT_EQ(RoleAt(screen, 73, 0), ColourRole::KeyBarNumber);
    EXPECT_EQ(RoleAt(screen, 79, 0), ColourRole::KeyBarLabel);
}

TEST(ViewerPageTest, TitleWithThePositionThenTheLinesCutAtTheEdge) {
    ViewerPage page;
    page.fileName = "a rather long file name.txt";
    page.lines = {"first\tline", "a line far longer than the screen is wide", "third", "fourth",
                  "fifth"};
    // The first line shown is counted from zero, the position in the title from one: 1 gives
    // "2/5". That position keeps its place at the right edge, and the name is cut to the 26
    // columns left before the blank.
    page.firstLine = 1;
    ScreenBuffer screen = MakeScreen(30, 5);
    DrawViewerPage(screen, WholeScreen(screen), page);
    EXPECT_EQ(ScreenLines(screen), (std::vector<std::string>{
                                       "a rather long file name.tx 2/5",
                                       "a line far longer than the scr",
                                       "third                         ",
                                       "fourth                        ",
                                       "fifth                         ",
                                   }));
    EXPECT_EQ(RoleAt(screen, 0, 0), ColourRole::ViewerTitle);
    // Row 4 holds "fifth", so column 29 lies well past its text: the filler takes the text role
    // too.
    EXPECT_EQ(RoleAt(screen, 29, 4), ColourRole::ViewerText);

    // Back at the top, the line with the tab comes into view. The tab runs to the next multiple of
    // eight, so "first" with its five columns is followed by three blanks.
    page.firstLine = 0;
    DrawViewerPage(screen, WholeScreen(screen), page);
    EXPECT_EQ(ScreenLines(screen)[1], "first   line                  ");
}

}  // namespace
