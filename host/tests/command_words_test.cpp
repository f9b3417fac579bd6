// How the operation commands read their names: blanks between them, quotes around a name with
// blanks, the text after a first name kept as written, and names with blanks found without
// quotes when the panel's items leave only one reading.
#include <gtest/gtest.h>

#include <set>

#include "host/commands/command_support.h"
#include "host/commands/item_names.h"
#include "host/tests/scripted_replies.h"

namespace {

// An empty or blank-only line succeeds with no names at all, so success alone does not tell a
// caller that it has a name. A run of blanks counts as one separator, as the two in "Letters
// Notes.txt" show.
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
        // Declared inside the loop so that each case starts from an empty list and the comparison
        // sees only its own names.
        std::vector<std::string> names;
        ASSERT_TRUE(SplitNames(c.arguments, names)) << c.arguments;
        EXPECT_EQ(c.names, names) << c.arguments;
    }
}

// The refusal is the false result; the reason goes to standard output. One capture spans both
// calls, so the last check holds as soon as either of them speaks of the closing quote.
TEST(CommandWords, AnUnclosedQuoteIsRefused) {
    std::vector<std::string> names;
    std::string name;
    std::string rest;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(SplitNames("a \"b c", names));
    EXPECT_FALSE(SplitFirstName("\"b c", name, rest));
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStdout().find("closing quote"));
}

// Only the blanks between the first name and the text are dropped: "Shopping:  tea, honey." keeps
// its two blanks, while the three after the quoted name vanish. Blanks after a lone name leave an
// empty rest, and an empty line succeeds with both parts empty.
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

// The set is captured by value because the returned test outlives this parameter; a reference
// would dangle. A name matches only as a whole, letter for letter.
NameTest NamesOf(std::set<std::string> items) {
    return [items](const std::string& name) { return items.count(name) != 0; };
}

// None of "My", "Documents", "Program" or "Files" is an item alone, so "My Documents Program
// Files" divides into items in one way only, after the second word.
TEST(CommandWords, UnquotedWordsReadAsTheOnlyItemsTheyCanName) {
    const NameTest panel = NamesOf({"My Documents", "Notes.txt", "Letters", "Program Files"});
    struct Case {
        const char* arguments;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"My Documents", {"My Documents"}},
        {"Notes.txt My Documents Letters", {"Notes.txt", "My Documents", "Letters"}},
        {"My Documents Program Files", {"My Documents", "Program Files"}},
        {"\"My Documents\" Letters", {"My Documents", "Letters"}},
        {"Letters Notes.txt", {"Letters", "Notes.txt"}},
        // Quoted, a name is taken as it stands, an item or not.
        {"\"My\" Letters", {"My", "Letters"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        NameReading reading;
        // True does not mean that the names were found: the ambiguous and unknown readings in the
        // tests below return true as well, so the outcome has to be looked at before the names are
        // used.
        ASSERT_TRUE(ReadNames(c.arguments, panel, reading)) << c.arguments;
        EXPECT_EQ(NameReading::Outcome::Read, reading.outcome) << c.arguments;
        EXPECT_EQ(c.names, reading.names) << c.arguments;
    }
}

// With "My", "Documents" and "My Documents" all on the panel, the last two words are two items or
// one. The ambiguous words are given as the whole line, "Letters" included, and each way quotes
// every name so that it can be typed back as it stands.
TEST(CommandWords, WordsThatReadTwoWaysAreShownQuotedBothWays) {
    const NameTest panel = NamesOf({"My", "Documents", "My Documents", "Letters"});
    NameReading reading;
    ASSERT_TRUE(ReadNames("Letters My Documents", panel, reading));
    EXPECT_EQ(NameReading::Outcome::Ambiguous, reading.outcome);
    EXPECT_EQ("Letters My Documents", reading.ambiguousWords);
    EXPECT_EQ("\"Letters\" \"My\" \"Documents\"", reading.oneWay);
    EXPECT_EQ("\"Letters\" \"My Documents\"", reading.otherWay);
    // Quotes settle it.
    ASSERT_TRUE(ReadNames("Letters \"My Documents\"", panel, reading));
    EXPECT_EQ((std::vector<std::string>{"Letters", "My Documents"}), reading.names);
    // Quoting "My" alone is enough, since a quoted name cannot grow into "My Documents". The same
    // NameReading is used again here, so the exact comparison also needs ReadNames to replace the
    // names of the reading before, not add to them.
    ASSERT_TRUE(ReadNames("\"My\" Documents", panel, reading));
    EXPECT_EQ((std::vector<std::string>{"My", "Documents"}), reading.names);
}

// The unknown word is the first one at which no run of words names an item. The quoted line is a
// suggestion for a name that may have blanks, and stays empty when a single word is left, as
// quotes would change nothing there.
TEST(CommandWords, AWordNoNameStartsAtIsNamedWithTheQuotingItMayNeed) {
    const NameTest panel = NamesOf({"Backup.dat", "My Documents"});
    struct Case {
        const char* arguments;
        const char* unknown;
        const char* quotedLine;
    };
    // In the last case "My Documents" is read first, then nothing starts at "Old". The suggestion
    // quotes from there up to the next quoted name, keeps both blanks inside "Old  Photos", and
    // leaves what was already read as it was typed.
    const Case cases[] = {
        {"Backup.dat Missing.txt", "Missing.txt", ""},
        {"Backup.dat My Files", "My", "Backup.dat \"My Files\""},
        {"My Documents Old  Photos \"Backup.dat\"", "Old",
         "My Documents \"Old  Photos\" \"Backup.dat\""},
    };
    for (const Case& c : cases) {
        NameReading reading;
        ASSERT_TRUE(ReadNames(c.arguments, panel, reading)) << c.arguments;
        EXPECT_EQ(NameReading::Outcome::Unknown, reading.outcome) << c.arguments;
        EXPECT_EQ(c.unknown, reading.unknown) << c.arguments;
        EXPECT_EQ(c.quotedLine, reading.quotedLine) << c.arguments;
    }
}

TEST(CommandWords, AFirstNameWithBlanksIsTheLeadingWordsThatNameAnItem) {
    const NameTest panel = NamesOf({"Notes 2024.txt", "Todo", "Todo list.txt"});
    NameReading reading;
    // Only the name is matched against the panel. The open quote in the rest is plain text here,
    // where SplitNames would refuse the line.
    ASSERT_TRUE(ReadFirstName("Notes 2024.txt Buy \"tea", panel, reading));
    EXPECT_EQ(NameReading::Outcome::Read, reading.outcome);
    EXPECT_EQ(std::vector<std::string>{"Notes 2024.txt"}, reading.names);
    EXPECT_EQ("Buy \"tea", reading.rest);

    ASSERT_TRUE(ReadFirstName("Todo list.txt done", panel, reading));
    EXPECT_EQ(NameReading::Outcome::Ambiguous, reading.outcome);
    // Both ways quote just the first name; the words after it are repeated without quotes, as they
    // are text and not names.
    EXPECT_EQ("\"Todo\" list.txt done", reading.oneWay);
    EXPECT_EQ("\"Todo list.txt\" done", reading.otherWay);

    ASSERT_TRUE(ReadFirstName("Missing.txt some text", panel, reading));
    EXPECT_EQ(NameReading::Outcome::Unknown, reading.outcome);
    EXPECT_EQ("Missing.txt", reading.unknown);
}

// What a person is told at the panel, with its own listing.
class ItemNamesTest : public ::testing::Test {
protected:
    // The first three names make "My Documents" readable in two ways, while "Program Files" has
    // one reading. Slot 0 is what the messages call panel 1.
    ItemNamesTest() : session(module, talk) {
        for (const char* name : {"My", "Documents", "My Documents", "Program Files"}) {
            ListedItem item;
            item.name = name;
            session.Slot(0).listing.push_back(item);
        }
    }

    // SplitItemNames for `arguments`, keeping what it said.
    bool Split(const std::string& arguments, std::vector<std::string>& names) {
        ::testing::internal::CaptureStdout();
        bool read = SplitItemNames(session, "copy", arguments, names);
        said = ::testing::internal::GetCapturedStdout();
        return read;
    }

    // Members are built in the order they are declared, so the module and the replies must stay
    // ahead of the session that is constructed from them.
    PluginModule module;
    ScriptedReplies talk;
    HostSession session;
    std::string said;
};

TEST_F(ItemNamesTest, ThePersonIsToldHowToQuote) {
    std::vector<std::string> names;
    EXPECT_TRUE(Split("Program Files", names));
    EXPECT_EQ(std::vector<std::string>{"Program Files"}, names);
    EXPECT_EQ("", said);

    // Where ReadNames returns true with an outcome, SplitItemNames returns false for an ambiguous
    // or an unknown reading and prints the reason, led by the command word it was given.
    EXPECT_FALSE(Split("My Documents", names));
    EXPECT_EQ(
        "copy: My Documents can be read as different items: write it with quotes, "
        "copy \"My\" \"Documents\" or copy \"My Documents\"\n",
        said);

    EXPECT_FALSE(Split("Program Files Old Photos", names));
    EXPECT_EQ(
        "copy: no item \"Old\" in the last listing of panel 1\n"
        "  (a name with blanks is written in quotes: copy Program Files \"Old Photos\")\n",
        said);
}

// Two device names that the OEM code page spells alike show as one name: "@N" reaches each.
TEST(ItemPlaces, AnItemIsFoundByItsPlaceWhenNoItemCarriesThatName) {
    PluginModule module;
    ScriptedReplies talk;
    HostSession session(module, talk);
    // A name that looks like a place is still the name of its item.
    for (const char* name : {"Anna.txt", "@1", "Anna.txt"}) {
        ListedItem item;
        item.name = name;
        session.Slot(0).listing.push_back(item);
    }
    const std::vector<ListedItem>& listing = session.Slot(0).listing;
    struct Case {
        const char* typed;
        int index;  // -1: none
    };
    // Places count from 1, so "@3" is index 2. "@1" gives index 1, not 0, because an item carries
    // that very name and names are tried first. Zero, a place past the end, a missing number,
    // trailing letters and a number too large for a 32-bit int all find nothing.
    const Case cases[] = {
        {"Anna.txt", 0}, {"@3", 2},   {"@2", 1},
        {"@1", 1},       {"@0", -1},  {"@4", -1},
        {"@", -1},       {"@2x", -1}, {"@99999999999", -1},
    };
    for (const Case& c : cases) {
        const ListedItem* found = FindListedItem(session, c.typed);
        // Compared by address, since the two Anna.txt items have equal names and only the pointer
        // tells index 0 from index 2.
        EXPECT_EQ(c.index < 0 ? nullptr : &listing[static_cast<std::size_t>(c.index)], found)
            << c.typed;
    }
}

}  // namespace
