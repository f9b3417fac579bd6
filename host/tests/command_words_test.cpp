// How the operation commands read their names: blanks between them, quotes around a name with
// blanks, and the text after a first name kept as written.
#include <gtest/gtest.h>

#include "host/command_support.h"

namespace {

TEST(CommandWords, NamesSplitAtBlanksAndQuotesKeepBlanks) {
    struct Case {
        const char* arguments;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"Notes.txt", {"Notes.txt"}},
        {"Letters  Notes.txt", {"Letters", "Notes.txt"}},
        {"\"My Documents\" Notes.txt", {"My Documents", "Notes.txt"}},
        {"\"Café menu.txt\"", {"Café menu.txt"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        ASSERT_TRUE(SplitNames(c.arguments, names)) << c.arguments;
        EXPECT_EQ(c.names, names) << c.arguments;
    }
}

TEST(CommandWords, AnUnclosedQuoteIsRefused) {
    std::vector<std::string> names;
    std::string name;
    std::string rest;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(SplitNames("a \"b c", names));
    EXPECT_FALSE(SplitFirstName("\"b c", name, rest));
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStdout().find("closing quote"));
}

TEST(CommandWords, TheRestAfterTheFirstNameStaysAsWritten) {
    struct Case {
        const char* arguments;
        const char* name;
        const char* rest;
    };
    const Case cases[] = {
        {"Notes.txt Shopping:  tea, honey.", "Notes.txt", "Shopping:  tea, honey."},
        {"\"My file.txt\"   two words", "My file.txt", "two words"},
        {"  alone  ", "alone", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string name;
        std::string rest;
        ASSERT_TRUE(SplitFirstName(c.arguments, name, rest)) << c.arguments;
        EXPECT_EQ(c.name, name) << c.arguments;
        EXPECT_EQ(c.rest, rest) << c.arguments;
    }
}

}  // namespace
