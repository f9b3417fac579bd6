// The generated TrellonEng.lng and TrellonRus.lng, read from the working directory as the host
// reads them: every MessageId takes exactly the arguments its caller passes, boxes keep their
// title and button lines, labels fit where they are drawn, and each file is in its console code
// page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "host/far/language_file.h"
#include "lang/message_ids.h"

namespace {

struct LanguageCase {
    const char* FileName;
    const char* Name;
};

// Names the case in test results instead of dumping its bytes.
void PrintTo(const LanguageCase& language, std::ostream* out) { *out << language.FileName; }

const LanguageCase kEnglish = {"TrellonEng.lng", "English"};
const LanguageCase kRussian = {"TrellonRus.lng", "Russian"};

// The arguments each caller passes, by id, in order: s a text, d a 32-bit integer.
struct PlaceholderCase {
    int Id;
    const char* Conversions;
};
const PlaceholderCase kPlaceholders[] = {
    {1, "s"},      {4, "sss"},    {15, "d"},     {16, "s"},  {17, "s"},  {18, "sssds"},
    {19, "sssds"}, {21, "d"},     {22, "s"},     {23, "s"},  {24, "sssds"}, {25, "sssds"},
    {26, "sss"},   {27, "s"},     {32, "d"},     {33, "s"},  {34, "s"},  {35, "s"},
    {36, "ss"},
};

// Questions shown whole: the last lines are the buttons, their answers are button indexes.
struct QuestionCase {
    int Id;
    int Buttons;
};
const QuestionCase kQuestions[] = {{26, 3}, {27, 5}, {35, 4}, {36, 3}};

const int kProgressFormats[] = {18, 19, 24, 25};
constexpr char kSeparatorMark = '@';  // turned into byte 1 after formatting

// Far draws a button as "[ label ]" with one column between buttons; the row, the double frame
// and the margins must fit the 80-column console.
constexpr std::size_t kConsoleWidth = 80;
constexpr std::size_t kBoxFrameAndMargins = 10;
constexpr std::size_t kButtonDecoration = 4;
// Far's key bar gives each label about six columns; the info panel's label column is narrow.
constexpr std::size_t kMaxKeyBarLabel = 6;
constexpr std::size_t kMaxInfoLabel = 20;
constexpr int kFirstInfoText = 45;
constexpr int kLastInfoText = 63;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// The type letter of every printf conversion, in order; "%%" is no conversion. A length
// modifier shows as its own letter, so "%ld" reads as "l" and fails the comparison.
std::string Conversions(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t j = i + 1;
        while (j < text.size() && std::string("-+ #0123456789.").find(text[j]) != std::string::npos) ++j;
        if (j < text.size() && text[j] == '%' && j == i + 1) {
            i = j;
            continue;
        }
        found += j < text.size() ? text[j] : '?';
        i = j;
    }
    return found;
}

std::string ExpectedConversions(int id) {
    for (const PlaceholderCase& c : kPlaceholders) {
        if (c.Id == id) return c.Conversions;
    }
    return "";
}

std::string ReadBytes(const char* fileName) {
    std::ifstream file(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(MessageIds, KeepTheirFixedNumbers) {
    const struct {
        int Value;
        int Expected;
    } ids[] = {
        {MDiskMenu, 0}, {MPanelTitle, 1}, {MPluginMenu, 2}, {MDriveList, 3}, {MErrorBoxFormat, 4},
        {MErrorComInit, 5}, {MErrorCreateServer, 6}, {MErrorRegisterSink, 7}, {MErrorConnect, 8},
        {MErrorDisconnect, 9}, {MNoSystemText, 10}, {MErrorDriveLetters, 11},
        {MErrorListDirectory, 12}, {MErrorShortListing, 13}, {MCopyTitle, 14},
        {MCopyItemsPrompt, 15}, {MCopyFilePrompt, 16}, {MCopyDirPrompt, 17},
        {MCopyFileProgress, 18}, {MCopyDirProgress, 19}, {MMoveTitle, 20}, {MMoveItemsPrompt, 21},
        {MMoveFilePrompt, 22}, {MMoveDirPrompt, 23}, {MMoveFileProgress, 24},
        {MMoveDirProgress, 25}, {MTransferErrorQuestion, 26}, {MOverwriteQuestion, 27},
        {MMakeDirTitle, 28}, {MMakeDirPrompt, 29}, {MErrorMakeDir, 30}, {MDeleteTitle, 31},
        {MDeleteItemsPrompt, 32}, {MDeleteFilePrompt, 33}, {MDeleteDirPrompt, 34},
        {MNonEmptyQuestion, 35}, {MDeleteErrorQuestion, 36}, {MState0, 37}, {MState1, 38},
        {MState2, 39}, {MState3, 40}, {MFirstFlagSet, 41}, {MFirstFlagClear, 42},
        {MSecondFlagSet, 43}, {MSecondFlagClear, 44}, {MInfoDeviceSection, 45},
        {MInfoFirstText, 46}, {MInfoUniqueId, 47}, {MInfoSecondText, 48}, {MInfoVersion, 49},
        {MInfoScreen, 50}, {MInfoPowerSection, 51}, {MInfoPowerState, 52}, {MUnused53, 53},
        {MInfoCurrent, 54}, {MInfoExternalPower, 55}, {MInfoMemorySection, 56},
        {MInfoMemoryFree, 57}, {MInfoStorageCard, 58}, {MInfoMemoryTotal, 59}, {MUnused60, 60},
        {MInfoStorageTotal, 61}, {MInfoStorageFree, 62}, {MUnused63, 63}, {MShiftF3On, 64},
        {MShiftF3Off, 65}, {MMakeDirAtTop, 66}, {MErrorFetchFile, 67}, {MErrorSaveFile, 68},
        {MErrorTraceFile, 69}, {MFilesInsideDrive, 70}, {MDeviceRename, 71},
    };
    ASSERT_EQ(std::size(ids), static_cast<std::size_t>(kMessageIdCount));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(ids[i].Value, ids[i].Expected) << "row " << i;
    }
}

class GeneratedLanguageFile : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadLanguageFile(GetParam().FileName, file_, &error)) << error;
        ASSERT_EQ(file_.Messages.size(), static_cast<std::size_t>(kMessageIdCount));
    }
    const std::string& Text(int id) const { return file_.Messages[static_cast<std::size_t>(id)]; }

    LanguageFile file_;
};

TEST_P(GeneratedLanguageFile, IsChosenForItsLanguageAndIsDosText) {
    EXPECT_EQ(file_.Name, GetParam().Name);
    std::string chosen = FindLanguageFile(".", GetParam().Name);
    EXPECT_NE(chosen.find(GetParam().FileName), std::string::npos) << chosen;

    // Line 1 must start with the dot (no BOM); every line ends in CRLF, as Far's own files do.
    std::string bytes = ReadBytes(GetParam().FileName);
    EXPECT_EQ(bytes.rfind(std::string(".Language=") + GetParam().Name + "," + GetParam().Name + "\r\n", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        ++lines;
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(lines, static_cast<std::size_t>(kMessageIdCount) + 1);
}

TEST_P(GeneratedLanguageFile, EveryTextTakesTheArgumentsItsCallerPasses) {
    for (int id = 0; id < kMessageIdCount; ++id) {
        EXPECT_EQ(Conversions(Text(id)), ExpectedConversions(id)) << "id " << id << ": " << Text(id);
    }
}

TEST_P(GeneratedLanguageFile, ErrorBoxFormatStartsWithTheTitle) {
    std::vector<std::string> lines = SplitLines(Text(MErrorBoxFormat));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "%s");
    // The host adds the OK button, so every line after the title is body: each one shows an
    // argument, none is a button label.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(Conversions(lines[i]), "s") << i;
}

TEST_P(GeneratedLanguageFile, QuestionsEndWithTheirButtons) {
    for (const QuestionCase& question : kQuestions) {
        std::vector<std::string> lines = SplitLines(Text(question.Id));
        const std::size_t buttons = static_cast<std::size_t>(question.Buttons);
        // A title, at least one body line, the buttons; every argument lies in the body.
        ASSERT_GE(lines.size(), buttons + 2) << "id " << question.Id;
        EXPECT_EQ(Conversions(lines.front()), "") << "id " << question.Id << " title";
        std::string bodyConversions;
        for (std::size_t i = 1; i + buttons < lines.size(); ++i) bodyConversions += Conversions(lines[i]);
        EXPECT_EQ(bodyConversions, ExpectedConversions(question.Id)) << "id " << question.Id;

        std::size_t rowWidth = buttons - 1;
        for (std::size_t i = lines.size() - buttons; i < lines.size(); ++i) {
            EXPECT_FALSE(lines[i].empty()) << "id " << question.Id << " button " << i;
            rowWidth += lines[i].size() + kButtonDecoration;
        }
        EXPECT_LE(rowWidth + kBoxFrameAndMargins, kConsoleWidth) << "id " << question.Id;
    }
}

TEST_P(GeneratedLanguageFile, ProgressTextsMarkOnlySeparatorLines) {
    for (int id : kProgressFormats) {
        std::vector<std::string> lines = SplitLines(Text(id));
        EXPECT_EQ(Conversions(lines.front()), "") << "id " << id << " title";
        for (const std::string& line : lines) {
            // Every mark becomes byte 1; anywhere but at a line start it would show as garbage.
            EXPECT_EQ(line.find(kSeparatorMark, 1), std::string::npos) << "id " << id << ": " << line;
        }
    }
}

TEST_P(GeneratedLanguageFile, LabelsFitWhereTheyAreDrawn) {
    for (int id : {MShiftF3On, MShiftF3Off}) {
        EXPECT_FALSE(Text(id).empty()) << "id " << id;
        EXPECT_LE(Text(id).size(), kMaxKeyBarLabel) << "id " << id << ": " << Text(id);
    }
    for (int id = kFirstInfoText; id <= kLastInfoText; ++id) {
        EXPECT_LE(Text(id).size(), kMaxInfoLabel) << "id " << id << ": " << Text(id);
        EXPECT_EQ(Text(id).find('\n'), std::string::npos) << "id " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GeneratedLanguageFile, ::testing::Values(kEnglish, kRussian),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.Name);
                         });

// Upper case of an OEM letter, in code pages 437 (ASCII letters) and 866 (Cyrillic).
unsigned char FoldedHotLetter(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0xA0 + 0x80);
    if (c >= 0xE0 && c <= 0xEF) return static_cast<unsigned char>(c - 0xE0 + 0x90);
    return c;
}

// A Far user answers a question with a button's hot letter: each button of the plug-in's
// questions has one ('&' before it), and no two buttons of a box share theirs, in either file.
TEST(GeneratedLanguageFiles, GiveEveryQuestionButtonItsOwnHotLetter) {
    const struct {
        int Id;
        size_t Buttons;
    } questions[] = {{MTransferErrorQuestion, 3},
                     {MOverwriteQuestion, 5},
                     {MNonEmptyQuestion, 4},
                     {MDeleteErrorQuestion, 3}};
    for (const LanguageCase& language : {kEnglish, kRussian}) {
        LanguageFile file;
        ASSERT_TRUE(LoadLanguageFile(language.FileName, file, nullptr));
        for (const auto& question : questions) {
            std::vector<std::string> lines = SplitLines(file.Messages[question.Id]);
            ASSERT_GT(lines.size(), question.Buttons);
            std::set<unsigned char> letters;
            for (size_t i = lines.size() - question.Buttons; i < lines.size(); ++i) {
                const std::string& label = lines[i];
                const size_t at = label.find('&');
                ASSERT_NE(at, std::string::npos) << language.Name << ": " << label;
                ASSERT_LT(at + 1, label.size()) << label;
                EXPECT_EQ(label.find('&', at + 1), std::string::npos) << label;
                EXPECT_TRUE(letters.insert(FoldedHotLetter(label[at + 1])).second)
                    << language.Name << " " << question.Id << ": the hot letter of " << label
                    << " is taken";
            }
        }
    }
}

TEST(GeneratedLanguageFiles, AreInTheirConsoleCodePages) {
    LanguageFile english, russian;
    ASSERT_TRUE(LoadLanguageFile(kEnglish.FileName, english, nullptr));
    ASSERT_TRUE(LoadLanguageFile(kRussian.FileName, russian, nullptr));
    ASSERT_EQ(russian.Messages.size(), static_cast<std::size_t>(kMessageIdCount));

    for (const std::string& text : english.Messages) {
        for (unsigned char c : text) EXPECT_LT(c, 0x80) << text;
    }
    // "&Отмена" (Cancel, O its hot letter) in code page 866; in UTF-8 or 1251 these bytes would
    // differ.
    EXPECT_EQ(SplitLines(russian.Messages[MTransferErrorQuestion]).back(),
              "&\x8E\xE2\xAC\xA5\xAD\xA0");
    // UTF-8 Cyrillic is a 0xD0/0xD1 byte before a continuation byte, a pair Russian text in 866
    // never holds.
    for (const std::string& text : russian.Messages) {
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            unsigned char lead = static_cast<unsigned char>(text[i]);
            unsigned char next = static_cast<unsigned char>(text[i + 1]);
            EXPECT_FALSE((lead == 0xD0 || lead == 0xD1) && next >= 0x80 && next <= 0xBF) << text;
        }
    }
}

TEST(GeneratedLanguageFiles, AgreeInTheShapeOfEveryBox) {
    LanguageFile english, russian;
    ASSERT_TRUE(LoadLanguageFile(kEnglish.FileName, english, nullptr));
    ASSERT_TRUE(LoadLanguageFile(kRussian.FileName, russian, nullptr));
    ASSERT_EQ(english.Messages.size(), russian.Messages.size());
    for (std::size_t id = 0; id < english.Messages.size(); ++id) {
        EXPECT_EQ(SplitLines(english.Messages[id]).size(), SplitLines(russian.Messages[id]).size()) << "id " << id;
    }
}

}  // namespace
