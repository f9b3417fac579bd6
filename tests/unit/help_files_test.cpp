// The generated help files as Far reads them: DOS text whose first line declares the language,
// topics that every link reaches, contents that lead to every topic, the same topics in both
// languages, each file in its OEM code page, and no line longer than Far's help reader takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/far/language_file.h"

namespace {

constexpr std::size_t kHelpLineLimit = 300;
const char kPluginContentsLine[] = ".PluginContents=Trellon";
const char kContentsTopic[] = "contents";

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

struct HelpLink {
    std::string FromTopic;  // lower case
    std::string Target;     // as written
};

// What the tests need of a help file: its lines and its topics with their links. Topic names
// are kept in lower case, because Far matches them ignoring case.
struct HelpFile {
    std::string Bytes;
    std::vector<std::string> Lines;  // without their CRLF
    bool OnlyCrLfEnds = true;
    std::set<std::string> Topics;
    std::vector<HelpLink> Links;
};

bool StartsTopic(const std::string& line) {
    return line.size() > 1 && line[0] == '@' && std::isalpha(static_cast<unsigned char>(line[1]));
}

// Links are ~text~@Topic@; "~~" stands for the character itself.
void CollectLinks(const std::string& line, const std::string& topic, std::vector<HelpLink>& links) {
    std::size_t at = 0;
    while ((at = line.find('~', at)) != std::string::npos) {
        if (at + 1 < line.size() && line[at + 1] == '~') {
            at += 2;
            continue;
        }
        const std::size_t textEnd = line.find("~@", at + 1);
        if (textEnd == std::string::npos) break;
        const std::size_t targetEnd = line.find('@', textEnd + 2);
        if (targetEnd == std::string::npos) break;
        links.push_back({topic, line.substr(textEnd + 2, targetEnd - textEnd - 2)});
        at = targetEnd + 1;
    }
}

HelpFile ReadHelpFile(const std::string& path) {
    HelpFile file;
    std::ifstream in(path, std::ios::binary);
    file.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    std::size_t start = 0;
    while (start < file.Bytes.size()) {
        std::size_t end = file.Bytes.find('\n', start);
        if (end == std::string::npos) {
            file.OnlyCrLfEnds = false;  // the last line has no end at all
            end = file.Bytes.size();
        }
        std::string line = file.Bytes.substr(start, end - start);
        if (end < file.Bytes.size()) {
            if (line.empty() || line.back() != '\r') file.OnlyCrLfEnds = false;
            if (!line.empty() && line.back() == '\r') line.pop_back();
        }
        if (line.find('\r') != std::string::npos) file.OnlyCrLfEnds = false;
        file.Lines.push_back(line);
        start = end + 1;
    }

    std::string topic;
    for (const std::string& line : file.Lines) {
        if (StartsTopic(line)) {
            topic = Lowered(line.substr(1));
            file.Topics.insert(topic);
        } else if (!topic.empty()) {
            CollectLinks(line, topic, file.Links);
        }
    }
    return file;
}

struct HelpLanguage {
    const char* FileName;
    const char* LanguageLine;
    const char* LanguageName;
};

const HelpLanguage kHelpLanguages[] = {
    {"TrellonEng.hlf", ".Language=English,English", "English"},
    {"TrellonRus.hlf", ".Language=Russian,Russian", "Russian"},
};

class HelpFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const HelpLanguage& language : kHelpLanguages) {
            Files.push_back(ReadHelpFile(language.FileName));
            ASSERT_FALSE(Files.back().Bytes.empty())
                << language.FileName << " is missing or empty in the working directory";
        }
    }
    std::vector<HelpFile> Files;  // in the order of kHelpLanguages
};

TEST_F(HelpFiles, StartWithTheirLanguageAndPluginContentsAsDosText) {
    for (std::size_t i = 0; i < Files.size(); ++i) {
        const HelpFile& file = Files[i];
        const HelpLanguage& language = kHelpLanguages[i];
        ASSERT_GE(file.Lines.size(), 2u) << language.FileName;
        // No BOM and no blanks: Far reads the statement only when the line starts with its dot.
        EXPECT_EQ(file.Lines[0], language.LanguageLine) << language.FileName;
        EXPECT_EQ(ReadLanguageName(file.Bytes), language.LanguageName) << language.FileName;
        EXPECT_EQ(file.Lines[1], kPluginContentsLine) << language.FileName;
        EXPECT_TRUE(file.OnlyCrLfEnds) << language.FileName << " has a line end other than CRLF";
    }
}

TEST_F(HelpFiles, KeepEveryLineWithinFarsLimit) {
    for (std::size_t i = 0; i < Files.size(); ++i) {
        for (std::size_t n = 0; n < Files[i].Lines.size(); ++n) {
            EXPECT_LE(Files[i].Lines[n].size(), kHelpLineLimit)
                << kHelpLanguages[i].FileName << " line " << n + 1;
        }
    }
}

TEST_F(HelpFiles, LinkOnlyToTheirOwnTopics) {
    for (std::size_t i = 0; i < Files.size(); ++i) {
        EXPECT_FALSE(Files[i].Links.empty()) << kHelpLanguages[i].FileName;
        for (const HelpLink& link : Files[i].Links) {
            EXPECT_EQ(Files[i].Topics.count(Lowered(link.Target)), 1u)
                << kHelpLanguages[i].FileName << ": topic " << link.FromTopic << " links to "
                << link.Target << ", which is no topic";
        }
    }
}

TEST_F(HelpFiles, ReachEveryTopicFromTheContents) {
    for (std::size_t i = 0; i < Files.size(); ++i) {
        const HelpFile& file = Files[i];
        ASSERT_EQ(file.Topics.count(kContentsTopic), 1u) << kHelpLanguages[i].FileName;
        std::set<std::string> linkedFromContents;
        for (const HelpLink& link : file.Links) {
            if (link.FromTopic == kContentsTopic) linkedFromContents.insert(Lowered(link.Target));
        }
        for (const std::string& topic : file.Topics) {
            if (topic == kContentsTopic) continue;
            EXPECT_EQ(linkedFromContents.count(topic), 1u)
                << kHelpLanguages[i].FileName << ": the contents do not link to " << topic;
        }
    }
}

TEST_F(HelpFiles, OfferTheSameTopicsInBothLanguages) {
    // Far shows the topic of the same name when the user switches the help language.
    EXPECT_GT(Files[0].Topics.size(), 1u);
    EXPECT_EQ(Files[0].Topics, Files[1].Topics);
}

TEST_F(HelpFiles, AreWrittenInTheirOemCodePages) {
    // "Копирование" in code page 866; in UTF-8 or in code page 1251 the bytes differ.
    const std::string copyingCp866 = "\x8A\xAE\xAF\xA8\xE0\xAE\xA2\xA0\xAD\xA8\xA5";
    EXPECT_NE(Files[1].Bytes.find(copyingCp866), std::string::npos);
    // The English file needs nothing beyond ASCII, which code page 437 shares.
    EXPECT_NE(Files[0].Bytes.find("Copying and moving"), std::string::npos);
}

}  // namespace
