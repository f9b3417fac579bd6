// OEM/ANSI conversions agree with Windows (as wine gives them) for the characters that matter:
// letters, national characters, and what a missing character becomes. The same expectations
// hold on both targets; the pair in force decides which set applies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

struct SameCharacter {
    uint8_t oem;
    uint8_t ansi;
};

struct OneWay {
    uint8_t from;
    uint8_t to;
};

struct CodePageExpectations {
    UINT oem;
    UINT ansi;
    std::vector<SameCharacter> both;  // the character exists in both code pages
    std::vector<OneWay> ansiToOem;    // best fit or '?' where OEM lacks the character
    std::vector<OneWay> oemToAnsi;
};

const CodePageExpectations kEnglish = {
    437,
    1252,
    {{0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x85, 0xE0}, {0x87, 0xE7}, {0x8A, 0xE8},
     {0x8E, 0xC4}, {0x91, 0xE6}, {0x92, 0xC6}, {0x94, 0xF6}, {0x99, 0xD6}, {0x9A, 0xDC},
     {0xA0, 0xE1}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0xE1, 0xDF}, {0x9B, 0xA2}, {0x9C, 0xA3},
     {0xAE, 0xAB}, {0xF8, 0xB0}, {0xFF, 0xA0}},
    // À È Õ ã ý Š š ž Ÿ lose their marks; € and the unassigned 0x81 have no counterpart.
    {{0xC0, 'A'}, {0xC8, 'E'}, {0xD5, 'O'}, {0xE3, 'a'}, {0xFD, 'y'}, {0x8A, 'S'}, {0x9A, 's'},
     {0x9E, 'z'}, {0x9F, 'Y'}, {0x80, '?'}, {0x81, '?'}},
    // Greek letters of the OEM page become their Latin look-alikes: α Σ Γ Ω.
    {{0xE0, 'a'}, {0xE4, 'S'}, {0xE2, 'G'}, {0xEA, 'O'}},
};

const CodePageExpectations kRussian = {
    866,
    1251,
    {{0x80, 0xC0}, {0x84, 0xC4}, {0x9F, 0xDF}, {0xA0, 0xE0}, {0xAF, 0xEF}, {0xE0, 0xF0},
     {0xEF, 0xFF}, {0xF0, 0xA8}, {0xF1, 0xB8}, {0xF2, 0xAA}, {0xF3, 0xBA}, {0xF4, 0xAF},
     {0xF5, 0xBF}, {0xF6, 0xA1}, {0xF7, 0xA2}, {0xF8, 0xB0}, {0xFC, 0xB9}, {0xFF, 0xA0}},
    // Ђ Љ Ј І і and € have no place in 866, and no look-alike is made for them.
    {{0x80, '?'}, {0x8A, '?'}, {0xA3, '?'}, {0xB2, '?'}, {0xB3, '?'}, {0x88, '?'}},
    {},
};

const CodePageExpectations* ExpectationsInForce() {
    if (GetOEMCP() == kEnglish.oem) return &kEnglish;
    if (GetOEMCP() == kRussian.oem) return &kRussian;
    return nullptr;
}

uint8_t ThroughOemToChar(uint8_t byte) {
    char text[2] = {static_cast<char>(byte), 0};
    EXPECT_TRUE(OemToCharA(text, text));
    return static_cast<uint8_t>(text[0]);
}

uint8_t ThroughCharToOem(uint8_t byte) {
    char text[2] = {static_cast<char>(byte), 0};
    EXPECT_TRUE(CharToOemA(text, text));
    return static_cast<uint8_t>(text[0]);
}

class CodePageConversion : public ::testing::Test {
protected:
    void SetUp() override {
        pages = ExpectationsInForce();
        ASSERT_NE(pages, nullptr) << "OEM code page " << GetOEMCP();
    }
    const CodePageExpectations* pages = nullptr;
};

TEST_F(CodePageConversion, PairsOemWithItsAnsiPage) { EXPECT_EQ(GetACP(), pages->ansi); }

TEST_F(CodePageConversion, SharedCharactersGoBothWays) {
    for (const SameCharacter& c : pages->both) {
        EXPECT_EQ(ThroughOemToChar(c.oem), c.ansi) << "OEM byte " << int{c.oem};
        EXPECT_EQ(ThroughCharToOem(c.ansi), c.oem) << "ANSI byte " << int{c.ansi};
    }
}

TEST_F(CodePageConversion, MissingCharactersTakeBestFitOrQuestionMark) {
    for (const OneWay& c : pages->ansiToOem)
        EXPECT_EQ(ThroughCharToOem(c.from), c.to) << "ANSI byte " << int{c.from};
    for (const OneWay& c : pages->oemToAnsi)
        EXPECT_EQ(ThroughOemToChar(c.from), c.to) << "OEM byte " << int{c.from};
}

TEST_F(CodePageConversion, AsciiAndControlBytesStayThemselves) {
    for (int byte = 1; byte < 0x80; ++byte) {
        EXPECT_EQ(ThroughOemToChar(static_cast<uint8_t>(byte)), byte);
        EXPECT_EQ(ThroughCharToOem(static_cast<uint8_t>(byte)), byte);
    }
}

TEST_F(CodePageConversion, WholeTextConvertsUpToItsTerminatorOnly) {
    const char oem = static_cast<char>(pages->both.front().oem);
    const char ansi = static_cast<char>(pages->both.front().ansi);
    const char source[] = {'x', oem, 'y', 0, oem, 0};
    char target[] = "######";
    ASSERT_TRUE(OemToCharA(source, target));
    const char expected[] = {'x', ansi, 'y', 0, '#', '#', 0};
    EXPECT_EQ(std::memcmp(target, expected, sizeof expected), 0);
}

TEST_F(CodePageConversion, SameBufferConvertsInPlaceAndBack) {
    const SameCharacter& first = pages->both.front();
    const SameCharacter& last = pages->both.back();
    char text[] = {'a', static_cast<char>(first.ansi), ' ', static_cast<char>(last.ansi), 0};
    ASSERT_TRUE(CharToOemA(text, text));
    EXPECT_EQ(static_cast<uint8_t>(text[1]), first.oem);
    EXPECT_EQ(static_cast<uint8_t>(text[3]), last.oem);
    ASSERT_TRUE(OemToCharA(text, text));
    EXPECT_EQ(std::string(text), (std::string{'a', static_cast<char>(first.ansi), ' ',
                                              static_cast<char>(last.ansi)}));
}

TEST_F(CodePageConversion, MissingBuffersFail) {
    char target[4] = {};
    EXPECT_FALSE(OemToCharA(nullptr, target));
    EXPECT_FALSE(CharToOemA("a", nullptr));
}

#ifndef _WIN32
// The stand-in decides the pair from the locale the process starts with, as wine does when that
// locale is installed.
TEST(CodePageChoice, FollowsTheLocaleOfTheEnvironment) {
    const char* locale = "";
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    bool russian = std::strncmp(locale, "ru", 2) == 0;
    EXPECT_EQ(GetOEMCP(), russian ? 866u : 437u) << "locale '" << locale << "'";
    EXPECT_EQ(GetACP(), russian ? 1251u : 1252u);
}
#endif

}  // namespace
