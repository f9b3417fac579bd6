// The help file reader: the marks of a help line, finding a topic, and laying a topic out as
// Far's help viewer does (reflow, @- and @+, centred lines, the header).
#include "host/far/help_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/commands/help_command.h"
#include "host/far/language_file.h"
#include "host/tests/temporary_folder.h"

namespace {

// These tests feed raw help text to the reader as string literals and compare exact results, one
// stage at a time. Marks are stripped from a line, a topic's raw lines are cut out of a file by
// name, and those lines are laid out to a width. The last test writes real files to a temporary
// folder, because choosing a help file means looking inside the candidates.
TEST(PlainHelpLine, ShowsMarksAsTheViewerShowsThem) {
    struct Case {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"Press #F5# to copy", "Press F5 to copy"},
        {"see ~Copy and move~@CopyMove@.", "see Copy and move [CopyMove]."},
        {"~#Bold# link~@Topic@", "Bold link [Topic]"},
        {"a ~~ b ## c @@ d", "a ~ b # c @ d"},
        {"mail me@@host, ##1, ~~/", "mail me@host, #1, ~/"},
        {"~unclosed link", "unclosed link"},
        {"~text~ without a target", "text without a target"},
        {"two ~a~@A@ and ~b~@B@", "two a [A] and b [B]"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainHelpLine(c.raw), c.shown) << c.raw;
}

TEST(FindHelpTopic, TakesTheNamedTopicUpToTheNext) {
    // A single @ followed by a name starts a topic, while @- and the doubled @@ are content and
    // must not end Contents early. The CR of the line ends is dropped from the results.
    const std::string file =
        ".Language=English,English\r\n@Contents\r\n$ #Top#\r\n text\r\n@-\r\n@@mail\r\n"
        "@Other\r\n other\r\n";
    std::vector<std::string> lines;
    ASSERT_TRUE(FindHelpTopic(file, "contents", lines));  // case is ignored
    EXPECT_EQ(lines, (std::vector<std::string>{"$ #Top#", " text", "@-", "@@mail"}));
    // The vector still holds the lines of Contents here, so the exact match below also proves that
    // a search replaces what was there.
    ASSERT_TRUE(FindHelpTopic(file, "Other", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{" other"}));
    EXPECT_FALSE(FindHelpTopic(file, "Missing", lines));
    // The statement above the first topic starts with a dot, so its text is no topic name.
    EXPECT_FALSE(FindHelpTopic(file, "Language=English,English", lines));
}

TEST(LayOutHelpTopic, TakesTheHeaderAndReflowsParagraphs) {
    HelpTopicText text = LayOutHelpTopic({
        "$ #Copying# and",
        "$ moving",
        " First paragraph starts",
        "and goes on here.",
        "",
        "   #Indented#   stays its own line",
        "   second row",
        "continued row",
    });
    EXPECT_EQ(text.title, "Copying and moving");
    // A line that begins with a space opens a paragraph and one without continues it, joined by a
    // single space. The blank line stays as a line of its own.
    EXPECT_EQ(text.lines, (std::vector<std::string>{
                              " First paragraph starts and goes on here.",
                              "",
                              "   Indented   stays its own line",
                              "   second row continued row",
                          }));
}

TEST(LayOutHelpTopic, WrapsAtTheWidthKeepingTheFirstIndent) {
    HelpTopicText text =
        LayOutHelpTopic({" aaa bbb ccc", "ddd eee", "averyveryverylongword x"}, 10);
    // At width 10, " aaa bbb" takes 8 columns and " ccc" would make 12, so ccc moves down without
    // the indent. The 21-letter word is cut into 10, 10 and 1, and x joins the leftover d.
    EXPECT_EQ(text.lines, (std::vector<std::string>{" aaa bbb", "ccc ddd", "eee", "averyveryv",
                                                    "erylongwor", "d x"}));
    // The space at index 50 leaves words of 50 and 149 letters, the second too long for a line, so
    // the default width must cut it as well.
    for (const std::string& line :
         LayOutHelpTopic({std::string(200, 'a').replace(50, 1, " ")}).lines)
        EXPECT_LE(line.size(), kHelpTextWidth) << line;
}

TEST(LayOutHelpTopic, KeepsLinesWhileReflowIsOffAndCentresCaretLines) {
    HelpTopicText text = LayOutHelpTopic(
        {
            "^#Title#",
            "@-",
            " one",
            "two",
            "@+",
            " three",
            "four",
        },
        20);
    // The marks go before centring: Title has 5 letters, and (20 - 5) / 2 gives 7 blanks. The @-
    // and @+ lines switch reflow and leave no line behind.
    EXPECT_EQ(text.lines, (std::vector<std::string>{std::string(7, ' ') + "Title", " one", "two",
                                                    " three four"}));
}

TEST(FindHelpFile, ChoosesByLanguageWithEnglishAsFallback) {
    TemporaryFolder temporary;
    const std::filesystem::path folder(temporary.path);
    auto write = [&folder](const char* name, const char* bytes) {
        std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(bytes, file);
        std::fclose(file);
    };
    EXPECT_EQ(FindLanguageFile(temporary.path, "English", ".hlf"), "");
    write("B.hlf", ".Language=English,English\n@Contents\n");
    write("A.hlf", ".Language=Russian,Russian (Русский)\n@Contents\n");
    write("C.lng", ".Language=German,Deutsch\n");
    EXPECT_EQ(FindLanguageFile(temporary.path, "russian", ".hlf"), (folder / "A.hlf").string());
    // C.lng names German but has the wrong extension, so the search falls back to the English
    // file, which is not the first by name.
    EXPECT_EQ(FindLanguageFile(temporary.path, "German", ".hlf"), (folder / "B.hlf").string());
}

}  // namespace
