// A text formatted whole: inline while it fits, on the heap beyond, never cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hostlink/text_format.h"

namespace {

TEST(WholeText, HoldsEveryLengthWholeWhereverItLives) {
    constexpr size_t kInline = WholeText::kInlineSize;
    struct Case {
        size_t Length;
        bool OnHeap;
    };
    // The last length that fits beside its terminator, the first that does not, and far beyond.
    for (const Case& c : {Case{0, false}, Case{5, false}, Case{kInline - 1, false},
                          Case{kInline, true}, Case{4 * kInline + 3, true}}) {
        std::string name(c.Length, 'n');
        if (c.Length > 0) name.back() = 'z';  // the end arrives too
        WholeText text;
        ASSERT_TRUE(FormatWhole(text, "%s", name.c_str())) << c.Length;
        EXPECT_EQ(text.Length(), c.Length);
        EXPECT_EQ(std::string(text.Text()), name) << c.Length;
        EXPECT_EQ(text.OnHeap(), c.OnHeap) << c.Length;
    }
}

TEST(WholeText, FormatsEveryArgumentOnceInOrder) {
    std::string longName(700, 'x');
    WholeText text;
    ASSERT_TRUE(FormatWhole(text, "%s|%d|%s", "a", 42, longName.c_str()));
    EXPECT_EQ(std::string(text.Text()), "a|42|" + longName);

    // Formatting again replaces the text, from the heap back into the inline room.
    ASSERT_TRUE(FormatWhole(text, "%d items", 3));
    EXPECT_FALSE(text.OnHeap());
    EXPECT_EQ(std::string(text.Text()), "3 items");
    EXPECT_EQ(text.Length(), 7u);
}

// The transfer loop's shown paths are joined without a format, and cut as a format cuts them.
TEST(JoinPathText, CutsAsTheFormatDoesAtEveryRoom) {
    for (size_t room = 0; room <= 12; ++room) {
        for (const char* root : {"", "C:", "D:\\Temp"}) {
            char joined[16];
            char formatted[16];
            std::memset(joined, '#', sizeof joined);
            std::memset(formatted, '#', sizeof formatted);
            JoinPathText(joined, room, root, "a.txt");
            if (room > 0) std::snprintf(formatted, room, "%s\\%s", root, "a.txt");
            EXPECT_EQ(std::string(joined, sizeof joined), std::string(formatted, sizeof formatted))
                << room << " " << root;
        }
    }
}

TEST(WholeText, CharactersCanBeChangedInPlace) {
    for (size_t length : {size_t{10}, WholeText::kInlineSize + 10}) {
        std::string name(length, '@');
        WholeText text;
        ASSERT_TRUE(FormatWhole(text, "%s", name.c_str()));
        text.Characters()[0] = '\x01';
        text.Characters()[length - 1] = '\x01';
        EXPECT_EQ(text.Text()[0], '\x01');
        EXPECT_EQ(text.Text()[length - 1], '\x01');
        EXPECT_EQ(text.Text()[length], '\0');
    }
}

}  // namespace
