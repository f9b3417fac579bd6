// The in-memory screen: text cut at a rectangle and at the screen's edges, frames with their
// titles, and characters taken apart and put back.
#include "host/screen/screen_buffer.h"

#include <gtest/gtest.h>

#include "host/screen/size_notice.h"
#include "host/screen/utf8_characters.h"
#include "host/tests/screen_text.h"

namespace {

// Exercises the drawing primitives on small screens, where the whole result can be written out as
// strings. Text and frames go into a ScreenBuffer, ScreenLines reads the characters back and
// RoleAt the colours. Positions count characters rather than bytes, which is why the samples mix
// in umlauts, box lines and signs of up to four bytes.
TEST(ScreenBufferTest, TextIsCutAtTheClipAndTheScreenEdges) {
    ScreenBuffer screen = MakeScreen(10, 3);
    // Starts left of the screen: only what falls on it is drawn.
    PutText(screen, WholeScreen(screen), -2, 0, "abcdefghijklmn", ColourRole::BoxText);
    // Kept to columns 2..5 of the middle row.
    EXPECT_EQ(PutText(screen, {2, 1, 4, 1}, 1, 1, "ÄÖÜßxyz", ColourRole::Selected), 7);
    // A row outside the clip draws nothing.
    PutText(screen, {0, 1, 10, 1}, 0, 2, "nothing", ColourRole::BoxText);
    // In the first row "ab" falls left of the screen and "mn" right of it. In the second the text
    // starts at column 1, so "Ä" lies before the clip and "yz" after it. The returned 7 is the
    // length of the whole text, not of the four characters drawn.
    EXPECT_EQ(ScreenLines(screen),
              (std::vector<std::string>{"cdefghijkl", "  ÖÜßx    ", "          "}));
    EXPECT_EQ(RoleAt(screen, 2, 1), ColourRole::Selected);
    // Outside the clip the colour stays as it was, not just the character.
    EXPECT_EQ(RoleAt(screen, 1, 1), ColourRole::PanelText);
}

TEST(ScreenBufferTest, FramesCarryACentredTitleCutBetweenTheCorners) {
    struct Case {
        FrameStyle style;
        int width;
        const char* title;
        std::vector<std::string> expected;
    };
    // A title gets a space on both sides. " Copy " leaves two line pieces left and right of it in
    // 10 columns, " Too long " is cut to the six that fit, and an empty title leaves the line
    // unbroken.
    const Case cases[] = {
        {FrameStyle::Double, 12, "Copy", {"╔══ Copy ══╗", "║          ║", "╚══════════╝"}},
        {FrameStyle::Single, 8, "", {"┌──────┐", "│      │", "└──────┘"}},
        {FrameStyle::Double, 8, "Too long", {"╔ Too l╗", "║      ║", "╚══════╝"}},
    };
    for (const Case& each : cases) {
        ScreenBuffer screen = MakeScreen(each.width, 3);
        DrawFrame(screen, WholeScreen(screen), each.style, each.title, ColourRole::BoxFrame,
                  ColourRole::BoxText);
        EXPECT_EQ(ScreenLines(screen), each.expected) << each.title;
        EXPECT_EQ(RoleAt(screen, 0, 0), ColourRole::BoxFrame);
    }
}

TEST(ScreenBufferTest, Utf8RoundTripsAndABadByteSpoilsOnlyItself) {
    EXPECT_EQ(DecodeUtf8("a█░€𝄞"), (std::u32string{U'a', U'█', U'░', U'€', U'𝄞'}));
    // The literal is split after \xFF because "b" would otherwise be read as another hex digit.
    // The last two bytes begin a three-byte character that never ends, and both turn into a
    // replacement character of their own.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b\xE2\x96"),
              (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
    std::string encoded;
    // Encoding one character at a time and joining the pieces must give back the original bytes.
    for (char32_t c : DecodeUtf8("Zß█𝄞")) encoded += EncodeUtf8(c);
    EXPECT_EQ(encoded, "Zß█𝄞");
}

TEST(ScreenBufferTest, BelowEightyByTwentyFiveTheScreenSaysWhatItNeeds) {
    struct Case {
        int width, height;
        bool bigEnough;
    };
    // The limits themselves pass; one column or one row less fails.
    const Case cases[] = {{80, 25, true}, {132, 50, true}, {79, 25, false}, {80, 24, false}};
    for (const Case& each : cases)
        EXPECT_EQ(ScreenBigEnough(MakeScreen(each.width, each.height)), each.bigEnough)
            << each.width << "x" << each.height;

    ScreenBuffer screen = MakeScreen(16, 4);
    // Switched on beforehand, so that the check at the end proves the notice hides it.
    screen.cursorVisible = true;
    DrawSizeNotice(screen);
    // Both lines are centred by characters: 11 in 16 columns start at column 2, and 8 start at
    // column 4.
    EXPECT_EQ(ScreenLines(screen), (std::vector<std::string>{
                                       "                ",
                                       "  Needs 80×25   ",
                                       "    now 16×4    ",
                                       "                ",
                                   }));
    EXPECT_FALSE(screen.cursorVisible);
}

}  // namespace
