// Far's hot letters on the host's boxes: where a label's letter stands, how a button shows it,
// that Far's own button sets have one each and no two alike in either language, and that the
// letter presses its button in a box of the host's own.
#include "host/screen/hot_letters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "host/far/far_services.h"
#include "host/far/host_session.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/menu_bar.h"
#include "host/full_screen/menus.h"
#include "host/full_screen/sort_keys.h"
#include "host/screen/input_box.h"
#include "host/screen/message_box.h"
#include "host/tests/host_language_for.h"
#include "host/tests/screen_text.h"
#include "host/tests/full_screen_on_pc_folder.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(HotLetters, TheLetterAfterASingleAmpersandCountedAsShown) {
    const struct {
        const char* label;
        int at;
        char32_t key;
    } cases[] = {
        {"&Overwrite", 0, U'o'},
        {"S&kip", 1, U'k'},
        {"Skip &All", 5, U'a'},
        {"Пр&ервать", 2, U'е'},
        {"&Отмена", 0, U'о'},
        {"Cancel", -1, 0},
        {"Tom && &Jerry", 6, U'j'},  // "&&" shows one '&'
        {"A&&B", -1, 0},
        {"Last&", -1, 0},
        {"", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotLetterAt(c.label), c.at) << c.label;
        EXPECT_EQ(ButtonHotKey(c.label), c.key) << c.label;
    }
    const std::vector<std::string> buttons = {"&Yes", "&Нет", "Cancel"};
    EXPECT_EQ(ButtonOfHotKey(buttons, U'Y'), 0);
    EXPECT_EQ(ButtonOfHotKey(buttons, U'Н'), 1) << "Cyrillic in either case";
    EXPECT_EQ(ButtonOfHotKey(buttons, U'c'), -1) << "a button without a mark has no letter";
}

// The cells of the row holding `text`, from where it starts.
struct Found {
    int column = -1;
    int row = -1;
};

Found Find(const ScreenBuffer& screen, const std::string& text) {
    const std::vector<std::string> lines = ScreenLines(screen);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::size_t at = lines[row].find(text);
        if (at == std::string::npos) continue;
        return {static_cast<int>(DecodeUtf8(lines[row].substr(0, at)).size()),
                static_cast<int>(row)};
    }
    return {};
}

TEST(HotLetters, AButtonShowsItsLetterInTheHotKeyColourWithoutTheMark) {
    TextBox box;
    box.title = "Delete";
    box.body.push_back({BoxLine::Kind::Text, "Delete the folder?"});
    box.buttons = {"&Delete", "S&kip", "Tom && Jerry"};
    for (const bool warning : {false, true}) {
        box.warning = warning;
        ScreenBuffer screen = MakeScreen(80, 25);
        DrawMessageBox(screen, box, 1);
        const Found row = Find(screen, "[ Delete ] { Skip } [ Tom & Jerry ]");
        ASSERT_GE(row.row, 0) << ScreenLines(screen)[12];
        const int d = row.column + 2;
        const int k = row.column + 14;
        const int ampersand = row.column + 26;
        EXPECT_EQ(RoleAt(screen, d, row.row),
                  warning ? ColourRole::WarningHotKey : ColourRole::BoxHotKey);
        EXPECT_EQ(RoleAt(screen, d + 1, row.row),
                  warning ? ColourRole::WarningBox : ColourRole::BoxButton);
        EXPECT_EQ(CellAt(screen, k, row.row)->character, U'k');
        EXPECT_EQ(RoleAt(screen, k, row.row),
                  warning ? ColourRole::WarningFocusedHotKey : ColourRole::BoxFocusedHotKey);
        EXPECT_EQ(RoleAt(screen, k - 1, row.row),
                  warning ? ColourRole::WarningFocusedButton : ColourRole::BoxFocusedButton);
        EXPECT_EQ(CellAt(screen, ampersand, row.row)->character, U'&');
        EXPECT_EQ(RoleAt(screen, ampersand, row.row),
                  warning ? ColourRole::WarningBox : ColourRole::BoxButton);
    }
}

// Far's own buttons (the FMSG_MB_ forms, the input box's) each have a letter, and no two of one
// box share it, in English as in Russian.
TEST(HotLetters, FarsOwnButtonSetsHaveALetterEachNoTwoAlikeInEitherLanguage) {
    constexpr DWORD kButtonForms[] = {FMSG_MB_OK,    0x20000, 0x30000,
                                      FMSG_MB_YESNO, 0x50000, 0x60000};
    for (const char* name : {"English", "Russian"}) {
        HostLanguageFor language(name);
        ScriptedReplies talk;
        ServiceSetup setup;
        setup.language = name;
        setup.conversation = &talk;
        SetUpServices(setup);
        std::vector<std::vector<std::string>> sets = {InputBoxButtons()};
        ::testing::internal::CaptureStdout();
        for (DWORD form : kButtonForms) {
            talk.questions.clear();
            ShowFarMessage(form, {"Title", "Line"}, 0);
            ASSERT_EQ(talk.questions.size(), 1u);
            sets.push_back(talk.questions[0].buttons);
        }
        ::testing::internal::GetCapturedStdout();
        SetUpServices(ServiceSetup{});  // `talk` goes with this turn of the loop
        for (const std::vector<std::string>& buttons : sets) {
            std::set<char32_t> letters;
            for (const std::string& label : buttons) {
                EXPECT_NE(ButtonHotKey(label), 0u) << name << ": " << label;
                letters.insert(ButtonHotKey(label));
            }
            EXPECT_EQ(letters.size(), buttons.size()) << name << ": " << buttons.front();
        }
    }
    EXPECT_EQ(ButtonLabel(InputBoxButtons()[1]), "Cancel") << "English again after the test";
}

// Every menu of the host's own gives each item a letter, and no two items of one menu share it, in
// English as in Russian: the menu bar's titles and each of its menus, the sort menu, and the disk
// menu with the plug-in's entries.
TEST(HotLetters, EveryMenuOfTheHostHasALetterOnEachItemNoTwoAlikeInEitherLanguage) {
    MenuEntries entries;
    entries.disk = {"Handheld", "Handheld (trace)", "Card"};
    for (const char* name : {"English", "Russian"}) {
        HostLanguageFor language(name);
        std::vector<std::pair<std::string, std::vector<std::string>>> menus = {
            {"the bar", MenuBarTitles()}};
        std::vector<std::vector<KeyedMenuLine>> keyed = {SortMenuLines()};
        for (int menu = 0; menu < static_cast<int>(MenuBarTitles().size()); ++menu)
            keyed.push_back(MenuBarLines(menu));
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            std::vector<std::string> labels;
            for (const KeyedMenuLine& line : keyed[i])
                if (line.label != nullptr) labels.push_back(line.label);
            menus.push_back({i == 0 ? "the sort menu" : "menu " + std::to_string(i - 1), labels});
        }
        int lettered = 0;
        for (const auto& [what, labels] : menus) {
            std::set<char32_t> letters;
            for (const std::string& label : labels) {
                const char32_t letter = ButtonHotKey(label);
                EXPECT_TRUE(letter != 0 && letter != U' ') << name << ", " << what << ": " << label;
                EXPECT_TRUE(letters.insert(letter).second)
                    << name << ", " << what << ": " << label << "'s letter is taken";
                ++lettered;
            }
        }
        EXPECT_GT(lettered, 80) << "the bar's menus and the sort menu were all looked at";

        std::set<char32_t> diskLetters;
        const std::vector<MenuItem> disk = DiskMenuItems("C:\\Work", entries);
        for (const MenuItem& item : disk) {
            if (item.separator) continue;
            EXPECT_TRUE(diskLetters.insert(MenuHotKey(item)).second) << name << ": " << item.text;
        }
        EXPECT_EQ(diskLetters.size(), entries.disk.size() + 1) << name;
    }
}

// A box of the host's own, F8 on the PC side, in Russian: its buttons in Russian, and a Cyrillic
// letter presses its button at once.
class RussianPcDeleteTest : public FullScreenOnPcFolder {
protected:
    RussianPcDeleteTest() {
        std::ofstream(fs::u8path(folder.path) / "Заметка.txt") << "x";
        ShowPcFolder();
        // The cursor from ".." onto the file.
        TakeFullScreenKey(screen, Press(Key::Down));
    }

    bool FileLeft() const { return fs::exists(fs::u8path(folder.path) / "Заметка.txt"); }

    HostLanguageFor russian{"Russian"};
};

TEST_F(RussianPcDeleteTest, TheBoxSpeaksRussianAndItsCyrillicLettersPressTheButtons) {
    io.keys = {Typed(U'о')};  // Отмена
    TakeFullScreenKey(screen, Press(Key::F8));
    ASSERT_FALSE(io.shown.empty());
    const std::vector<std::string> lines = ScreenLines(io.shown.back());
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_NE(all.find("═ Удаление ═"), std::string::npos) << all;
    EXPECT_NE(all.find("{ Удалить } [ Отмена ]"), std::string::npos) << all;
    EXPECT_TRUE(FileLeft()) << "Отмена's letter cancels";

    io.keys = {Typed(U'У')};  // Удалить, in upper case
    TakeFullScreenKey(screen, Press(Key::F8));
    EXPECT_FALSE(FileLeft()) << "Удалить's letter deletes";
    EXPECT_FALSE(io.ranOut);
}

}  // namespace
