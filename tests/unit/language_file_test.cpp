// The stand-in host reads .lng files as Far Manager 1.70 does: which lines are messages, how their
// escapes resolve, which Name a file declares, and which file of a folder serves a language.
#include "host/far/language_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Checks the reading of .lng files at four levels: splitting bytes into messages, finding the
// declared language name, choosing a file from a folder, and loading one file whole. The first two
// work on bytes in memory. The other two use real folders, which a TempFolder creates and removes,
// so its object has to live until the last check on a path inside it.
struct ParseCase {
    const char* Label;
    std::string Bytes;
    std::vector<std::string> Messages;
};

TEST(ParseLanguageMessages, FollowsFarsLineAndEscapeRules) {
    const std::string longA(1022, 'a');  // with the opening quote it fills Far's line buffer
    const std::string longX(1022, 'x');
    const ParseCase cases[] = {
        {"only lines starting with a quote count",
         ".Language=English,English\r\n// note\r\n\r\n.Options x\r\n\"a\"\r\nb\r\n\"b\"\r\n",
         {"a", "b"}},
        {"blanks around the line go, blanks inside the quotes stay", "  \t\" a \" \t\r\n", {" a "}},
        {"a doubled quote is one quote", "\"say \"\"hi\"\"\"\r\n", {"say \"hi\""}},
        {"a lone inner quote stays", "\"a\"b\"\r\n", {"a\"b"}},
        {"escaped quote and backslash", "\"a\\\"b\\\\c\"\r\n", {"a\"b\\c"}},
        {"control escapes", "\"1\\n2\\r3\\b4\\t5\"\r\n", {"1\n2\r3\b4\t5"}},
        {"an unknown escape, or one before the closing quote, keeps its backslash",
         "\"C:\\dir\\x\\\"\r\n",
         {"C:\\dir\\x\\"}},
        {"a missing closing quote loses nothing", "\"open\r\n", {"open"}},
        {"text after the closing quote is kept", "\"x\" //c\r\n", {"x\" //c"}},
        {"empty texts, also from a lone quote", "\"\"\r\n\"\r\n", {"", ""}},
        {"CRLF, LF and a last line without end", "\"a\"\r\n\"b\"\n\"c\"", {"a", "b", "c"}},
        {"a lone CR does not end a line", "\"a\"\r\"b\"\r\n", {"a\"\r\"b"}},
        {"a line past the buffer goes on as a line of its own",
         "\"" + longA + "\"b\"\r\n\"c\"\r\n",
         {longA, "b", "c"}},
        {"the rest of a long line is dropped unless it starts with a quote",
         "\"" + longX + "xxxx\"\r\n\"y\"\r\n",
         {longX, "y"}},
        {"a NUL byte ends the line's text", "\"ab\0cd\"\r\n\"e\"\r\n"s, {"ab", "e"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseLanguageMessages(c.Bytes), c.Messages) << c.Label;
    }
}

TEST(ReadLanguageName, TakesTheTrimmedNameBeforeTheContentsTopic) {
    // The keyword and @Contents match ignoring case, the name ends at the comma or at the line's
    // end, and a statement after the contents topic does not count. The last case shows that
    // further words may follow @contents on its line.
    const struct {
        std::string Bytes;
        std::string Name;
    } cases[] = {
        {".Language=English,English\r\n\"a\"\r\n", "English"},
        {"// first a comment\r\n.language= Russian ,Russian (Russkij)\r\n", "Russian"},
        {".Language=German\r\n", "German"},
        {"\"a\"\r\n\"b\"\r\n", ""},
        {"@Contents\r\n.Language=English,English\r\n", ""},
        {"@contents of a help file\r\n.Language=English,English\r\n", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadLanguageName(c.Bytes), c.Name) << c.Bytes;
    }
}

// A folder of its own under the system's temp folder, removed after the test. The name is random
// because the unit tests run in parallel under two locales.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        for (;;) {
            path_ = fs::temp_directory_path() / ("trellon-lang-" + std::to_string(random()));
            // create_directory returns false when the folder already exists, so another number is
            // tried; a real failure throws and ends the loop.
            if (fs::create_directory(path_)) break;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder, possibly while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    void Write(const std::string& relativePath, const std::string& bytes) const {
        fs::path file = path_ / relativePath;
        fs::create_directories(file.parent_path());
        // Binary mode keeps the CRLFs as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before it is read.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

std::string LanguageStatement(const std::string& name) {
    return ".Language=" + name + "," + name + "\r\n\"text\"\r\n";
}

struct FileChoiceCase {
    const char* Label;
    std::vector<std::pair<std::string, std::string>> Files;  // relative path, contents
    std::string Language;
    std::string Chosen;  // file name, empty for none
};

TEST(FindLanguageFile, ChoosesAsFarDoes) {
    // With no match the choice falls to the English file, then to the last one by name. Ignoring
    // case, a.lng comes before B.lng, so B.lng is last; by byte values a.lng would be. In the
    // *.lng case e.LNG wins over the later z.lng because it is English, which shows that an
    // upper-case extension counts too.
    const FileChoiceCase cases[] = {
        {"the Name matches, ignoring case and blanks",
         {{"a.lng", LanguageStatement("English")},
          {"b.lng", LanguageStatement("Russian")},
          {"c.lng", LanguageStatement("German")}},
         " russian ",
         "b.lng"},
        {"the first match in name order wins",
         {{"r2.lng", LanguageStatement("Russian")}, {"r1.lng", LanguageStatement("Russian")}},
         "Russian",
         "r1.lng"},
        {"no match: the English file",
         {{"a.lng", LanguageStatement("German")},
          {"b.lng", LanguageStatement("English")},
          {"c.lng", LanguageStatement("Russian")}},
         "French",
         "b.lng"},
        {"no match and no English: the last file, even one without a statement",
         {{"a.lng", LanguageStatement("German")},
          {"b.lng", LanguageStatement("Russian")},
          {"c.lng", "\"no statement\"\r\n"}},
         "French",
         "c.lng"},
        {"name order ignores case",
         {{"B.lng", LanguageStatement("German")}, {"a.lng", LanguageStatement("Russian")}},
         "French",
         "B.lng"},
        {"only *.lng files of the folder itself are read",
         {{"sub/french.lng", LanguageStatement("French")},
          {"french.txt", LanguageStatement("French")},
          {"z.lng", LanguageStatement("German")},
          {"e.LNG", LanguageStatement("English")}},
         "French",
         "e.LNG"},
        {"a folder without language files",
         {{"readme.txt", LanguageStatement("English")}},
         "English",
         ""},
    };
    for (const FileChoiceCase& c : cases) {
        TempFolder folder;
        for (const auto& [relativePath, bytes] : c.Files) folder.Write(relativePath, bytes);
        std::string chosen = FindLanguageFile(folder.Path(), c.Language);
        EXPECT_EQ(fs::path(chosen).filename().string(), c.Chosen) << c.Label;
        // An empty result has no parent folder to compare. For the others, equivalent asks whether
        // both paths name the same folder, however they are spelled.
        if (!chosen.empty()) {
            EXPECT_TRUE(fs::equivalent(fs::path(chosen).parent_path(), folder.Path())) << c.Label;
        }
    }
}

TEST(FindLanguageFile, AMissingFolderHasNoFile) {
    TempFolder folder;
    EXPECT_EQ(FindLanguageFile((fs::path(folder.Path()) / "absent").string(), "English"), "");
}

TEST(LoadLanguageFile, ReadsNameAndMessages) {
    TempFolder folder;
    // The name is the part before the comma, not Deutsch, and the // line takes no place among the
    // messages.
    folder.Write("x.lng", ".Language=German,Deutsch\r\n\"eins\"\r\n// zwei\r\n\"drei\\n\"\r\n");
    LanguageFile file;
    std::string error;
    ASSERT_TRUE(LoadLanguageFile((fs::path(folder.Path()) / "x.lng").string(), file, &error))
        << error;
    EXPECT_EQ(file.Name, "German");
    EXPECT_EQ(file.Messages, (std::vector<std::string>{"eins", "drei\n"}));
}

TEST(LoadLanguageFile, AMissingFileIsAnErrorAndLeavesTheResultAlone) {
    TempFolder folder;
    const std::string path = (fs::path(folder.Path()) / "absent.lng").string();
    LanguageFile file;
    // A marker value, to show that a failed load does not touch the caller's object.
    file.Name = "kept";
    std::string error;
    EXPECT_FALSE(LoadLanguageFile(path, file, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(file.Name, "kept");
    // A caller that does not want the error text may pass null.
    EXPECT_FALSE(LoadLanguageFile(path, file, nullptr));
}

}  // namespace
