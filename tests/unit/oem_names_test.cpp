// Names from the server's records into the host's code page: a 7-bit name is copied as it
// stands (the test reads eight bytes at a time, so a byte above 0x7F must be seen at every
// position of every length), any other is converted on the way, and every name is cut to its
// field and to its room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/device_path.h"

namespace {

TEST(SevenBitText, IsCopiedWholeAndSeesAByteAbove0x7FAtEveryPositionAndNothingPastTheLength) {
    for (size_t length = 0; length <= 41; ++length) {
        // The bytes after the text are high ones, which must not be taken for the text's, and
        // the room after the copy must stay as it was.
        std::string text = std::string(length, 'a') + std::string(8, '\xE9');
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
        std::string room(length + 8, '#');
        EXPECT_TRUE(CopySevenBitText(&room[0], text.data(), length)) << length;
        EXPECT_EQ(room, text.substr(0, length) + std::string(8, '#')) << length;
        for (size_t at = 0; at < length; ++at)
            for (char high : {'\x80', '\xE9', '\xFF'}) {
                std::string marked = text;
                marked[at] = high;
                std::string copy(length, '#');
                EXPECT_FALSE(CopySevenBitText(&copy[0], marked.data(), length))
                    << "length " << length << ", at " << at;
                EXPECT_EQ(copy, marked.substr(0, length));
            }
    }
}

std::string Oem(std::string ansi) {
    CharToOemA(ansi.c_str(), &ansi[0]);
    return ansi;
}

TEST(CopyNameAsOem, CopiesOrConvertsAndCutsToFieldAndRoom) {
    const std::string accented = "R\xE9sum\xE9 de l'\xE9t\xE9.txt";  // code page 1252
    ASSERT_NE(Oem(accented), accented);  // the machine's OEM code page has its own bytes
    struct Case {
        std::string Field;  // the field's bytes, not necessarily terminated
        size_t RoomSize;
        std::string Expected;
    };
    const Case cases[] = {
        {std::string("Picture 1.jpg\0junk", 18), 260, "Picture 1.jpg"},
        {accented + std::string("\0\xE9\xE9", 3), 260, Oem(accented)},
        {accented, 260, Oem(accented)},                    // no terminator in the field
        {accented + '\0', 7, Oem(accented.substr(0, 6))},  // room for six characters
        {"ABCDEFGHIJKLMNOP", 9, "ABCDEFGH"},
        {std::string(1, '\0'), 260, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> record(4, 0xEE);
        // A false positive of GCC 12 at -O2 and above: it warns about the insert's branch that
        // copies into spare room past the four bytes, a branch never taken here (the vector has
        // no spare room, so the insert moves its bytes to a larger block first), and, once that
        // warning is silenced, about moving the empty tail behind the end. Clang warns of neither.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
        record.insert(record.end(), c.Field.begin(), c.Field.end());
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        record.push_back(0xEE);  // past the field: never read
        std::vector<char> room(c.RoomSize + 4, 'x');
        size_t length = CopyNameAsOem(room.data(), c.RoomSize, record.data(), 4, c.Field.size());
        EXPECT_EQ(std::string(room.data()), c.Expected) << c.Field;
        EXPECT_EQ(length, c.Expected.size()) << c.Field;
        EXPECT_EQ(room[c.RoomSize], 'x') << c.Field;  // nothing written past the room
    }
}

// The listing's table converts every byte as the system's call does, in both code-page pairs the
// tests run under; a name longer than one byte goes byte by byte.
TEST(AnsiToOemTable, ConvertsEveryByteAsTheSystemDoes) {
    BuildAnsiToOemTable();
    for (int byte = 1; byte < 256; ++byte) {
        char expected[2] = {static_cast<char>(byte), '\0'};
        CharToOemA(expected, expected);
        char converted[2] = {static_cast<char>(byte), '\0'};
        AnsiToOemInPlace(converted, 1);
        EXPECT_EQ(converted[0], expected[0]) << byte;
    }
    std::string name = "R\xE9sum\xE9 \xC0 \xFF.txt";
    std::string expected = Oem(name);
    AnsiToOemInPlace(&name[0], name.size());
    EXPECT_EQ(name, expected);
}

}  // namespace
