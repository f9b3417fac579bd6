// The host's own texts: every one in both languages alike in form, the key bar's labels within
// their cells, and the Russian screen as a Russian Far 1.70 user reads it.
#include <gtest/gtest.h>

#include "host/far/display_text.h"
#include "host/screen/hot_letters.h"
#include "host/screen/key_bar.h"
#include "host/screen/panel_screen.h"
#include "host/tests/host_language_for.h"
#include "host/tests/screen_text.h"

namespace {

constexpr HostLanguage kLanguages[] = {HostLanguage::English, HostLanguage::Russian};
constexpr KeyBarModifier kModifiers[] = {KeyBarModifier::None, KeyBarModifier::Shift,
                                         KeyBarModifier::Alt, KeyBarModifier::Ctrl};
// A label's cells on an 80-column bar: eight a key, less the number and the blank at its end.
constexpr std::size_t kLabelCells = 6;

std::size_t Placeholders(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2))
        ++count;
    return count;
}

TEST(HostTexts, EveryTextHasBothLanguagesWithTheSamePlaceholdersAndHotLetters) {
    for (int i = 0; i < static_cast<int>(HostText::Count); ++i) {
        const HostText text = static_cast<HostText>(i);
        const std::string english = HostTextIn(text, HostLanguage::English);
        const std::string russian = HostTextIn(text, HostLanguage::Russian);
        EXPECT_FALSE(english.empty()) << "text " << i;
        EXPECT_FALSE(russian.empty()) << "text " << i << " (" << english << ")";
        EXPECT_EQ(Placeholders(english), Placeholders(russian)) << english << " / " << russian;
        EXPECT_EQ(HotLetterAt(english) >= 0, HotLetterAt(russian) >= 0)
            << english << " / " << russian;
    }
}

TEST(HostTexts, TheLanguageFollowsItsNameAsFarTakesIt) {
    const struct {
        const char* name;
        HostLanguage language;
        const char* title;
    } cases[] = {
        {"Russian", HostLanguage::Russian, "Информация"},
        {"RUSSIAN", HostLanguage::Russian, "Информация"},
        {"English", HostLanguage::English, "Information"},
        {"German", HostLanguage::English, "Information"},  // Far falls back to English
        {"", HostLanguage::English, "Information"},
    };
    for (const auto& c : cases) {
        HostLanguageFor language(c.name);
        EXPECT_EQ(CurrentHostLanguage(), c.language) << c.name;
        EXPECT_STREQ(HostSays(HostText::InformationTitle), c.title) << c.name;
    }
}

TEST(HostTexts, ValuesGoWhereEachLanguagePutsThem) {
    {
        HostLanguageFor language("English");
        EXPECT_EQ(HostSaysWith(HostText::SelectedInFiles, {"1,024", "3"}),
                  "1,024 bytes in 3 files");
        EXPECT_EQ(HostSaysWith(HostText::ViewerFirstPart, {"8 MiB", "9000000"}),
                  "the first 8 MiB of 9000000 bytes");
        // A value left out shows as its placeholder, not as nothing.
        EXPECT_EQ(HostSaysWith(HostText::SelectedInFiles, {"1,024"}), "1,024 bytes in %s files");
    }
    HostLanguageFor language("Russian");
    EXPECT_EQ(HostSaysWith(HostText::SelectedInOneFile, {"17", "1"}), "17 байт в 1 файле");
    EXPECT_EQ(HostSaysWith(HostText::HelpTitleOf, {"Trellon"}), "Помощь - Trellon");
}

TEST(HostTexts, KeyBarLabelsFitTheirSixCellsInBothLanguages) {
    for (HostLanguage each : kLanguages) {
        HostLanguageFor language(each == HostLanguage::Russian ? "Russian" : "English");
        int labelled = 0;
        for (KeyBarModifier modifier : kModifiers)
            for (int key = 1; key <= kFunctionKeys; ++key) {
                const std::string label = HostKeyLabel(modifier, key);
                EXPECT_LE(DisplayWidth(label), kLabelCells) << label;
                if (!label.empty()) ++labelled;
            }
        // Only the keys the host does are labelled, but those are many: the loop saw them.
        EXPECT_GT(labelled, 15);
    }
}

PanelModel RussianFolder() {
    PanelModel panel;
    panel.path = "C:\\Работа";
    panel.parentRow = true;
    panel.rows = {{"Фото", 0, "01.02.06", "09:30", true, false},
                  {"Отчёт.txt", 1234, "28.03.06", "14:05", false, true}};
    panel.cursor = 1;
    panel.active = true;
    return panel;
}

TEST(HostTexts, ARussianScreenReadsAsARussianFarsDoes) {
    HostLanguageFor language("Russian");
    PanelScreen model;
    model.left = RussianFolder();
    model.right = RussianFolder();
    model.right.active = false;
    model.prompt = "C:\\Работа>";
    ScreenBuffer screen = MakeScreen(80, 25);
    DrawPanelScreen(screen, model);
    const std::vector<std::string> lines = ScreenLines(screen);
    const std::string left[] = {
        "║     Имя     │ Размер  │  Дата  │Время║",
        "║..           │  <Вверх>│        │     ║",
        "║Фото         │  <Папка>│01.02.06│09:30║",
        "║Отчёт.txt    │     1234│28.03.06│14:05║",
    };
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(lines[static_cast<std::size_t>(row)].substr(0, left[row - 1].size()),
                  left[row - 1]);
    EXPECT_NE(lines[22].find(" 1,234 байт в 1 файле "), std::string::npos) << lines[22];
    EXPECT_EQ(lines[24],
              "1Помощь 2ПользМ 3Просм  4Редакт 5Копир  6Перен  7Папка  8Удален 9КонфМн 10Выход ");
}

}  // namespace
