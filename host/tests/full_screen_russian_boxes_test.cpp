// The full-screen host's own boxes, menus and notices in Russian, each opened as a person opens it
// on the PC side: every text of them from the host's table, none left in English.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/far/host_session.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/tests/host_language_for.h"
#include "host/tests/screen_text.h"
#include "host/tests/full_screen_on_pc_folder.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// The names are UTF-8 and go through u8path wherever they become paths, so that they do not depend
// on the system's narrow encoding.
const char kFolder[] = "Папка";
const char kFile[] = "Заметка.txt";
const char kGoneFolder[] = "Пропала";

// One key press for each code point: a Cyrillic letter is two bytes in UTF-8 but a single
// char32_t, so it is typed once.
std::vector<KeyPress> Typing(const std::u32string& text) {
    std::vector<KeyPress> keys;
    for (char32_t c : text) keys.push_back(Typed(c));
    return keys;
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's.
std::vector<KeyPress> Then(std::vector<KeyPress> keys, const std::vector<KeyPress>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

class RussianBoxesTest : public FullScreenOnPcFolder {
protected:
    // Everything is made on the disk before ShowPcFolder, so that the rows the cases point at are
    // there.
    RussianBoxesTest() {
        const fs::path root = fs::u8path(folder.path);
        fs::create_directory(root / fs::u8path(kFolder));
        // A file inside, so that F8 meets a folder that is not empty.
        std::ofstream(root / fs::u8path(kFolder) / "внутри.txt") << "x";
        fs::create_directory(root / fs::u8path(kGoneFolder));
        std::ofstream(root / fs::u8path(kFile)) << "текст";
        session.SetActive(0);
        ShowPcFolder();
    }
    // Runs before the base class's members are destroyed, so the process has left the temporary
    // folder by the time that folder's object goes.
    ~RussianBoxesTest() override { fs::current_path(startedIn); }

    // Some picture shown since the case began had this text.
    bool EverShown(const std::string& text) const {
        // The search goes line by line, so a text that a box wraps over two lines is not found; an
        // expected text has to fit on one.
        for (const ScreenBuffer& shown : io.shown)
            for (const std::string& line : ScreenLines(shown))
                if (line.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path startedIn = fs::current_path();
    // A member, so the language is set before the constructor's body runs and holds for the whole
    // test.
    HostLanguageFor russian{"Russian"};
};

// The cases run in order on one screen, so each one's answers must close all it opened and leave
// the panels ready for the next.
TEST_F(RussianBoxesTest, EachBoxMenuAndNoticeOfTheHostSpeaksRussian) {
    const struct {
        const char* what;
        const char* cursorOn;
        bool goneFirst;  // the folder under the cursor removed behind the host's back
        // This key goes straight to the host; the answers are what the box it opens reads from the
        // scripted input.
        KeyPress key;
        std::vector<KeyPress> answers;
        std::vector<const char*> shown;
    } cases[] = {
        {"F10's question",
         kFile,
         false,
         Press(Key::F10),
         {Press(Key::Escape)},
         {"═ Выход ═", "Вы хотите выйти из FAR?", "{ Да } [ Нет ]"}},
        {"F2's user menu",
         kFile,
         false,
         Press(Key::F2),
         {Press(Key::Escape)},
         {"═ Главное меню ═"}},
        {"the sort menu",
         kFile,
         false,
         Press(Key::F12, kCtrl),
         {Press(Key::Escape)},
         {"═ Сортировка ═", "+ Имя", "Время модификации", "Показывать помеченные первыми"}},
        {"F9's menu bar",
         kFile,
         false,
         Press(Key::F9),
         {Press(Key::Right), Press(Key::Escape)},
         {"Левая", "Файлы", "Команды", "Параметры", "Правая", "Перечитать", "Сменить диск",
          "Обратить пометку"}},
        {"the quick search", kFile, false, Typed(U'з', kAlt), {Press(Key::Escape)}, {"═ Поиск ═"}},
        {"F8's second question",
         kFolder,
         false,
         Press(Key::F8),
         {Press(Key::Enter), Press(Key::Escape)},
         {"═ Удаление папки ═", "Будет удалена папка:", "{ Удалить } [ Все ] [ Пропустить ]",
          "[ Отмена ]"}},
        {"Enter on a file",
         kFile,
         false,
         Press(Key::Enter),
         {Press(Key::Escape), Press(Key::Escape)},
         {"Заменитель Far не запускает программы:",
          "Enter показывает файл в программе просмотра, как F3."}},
        {"F7 on a name that is there",
         kFile,
         false,
         Press(Key::F7),
         Then(Typing(U"Папка"), {Press(Key::Enter), Press(Key::Enter)}),
         {"═ Ошибка ═", "Не удалось создать папку", "Такая папка уже есть"}},
        {"Enter on a folder gone since",
         kGoneFolder,
         true,
         Press(Key::Enter),
         {Press(Key::Enter)},
         {"═ Ошибка ═", "на ПК нет папки"}},
    };
    for (const auto& each : cases) {
        PutCursorOn(screen, 0, each.cursorOn);
        // The removal comes after the cursor is placed: the panel still shows the row, and Enter
        // then finds the folder gone.
        if (each.goneFirst) fs::remove(fs::u8path(folder.path) / fs::u8path(each.cursorOn));
        // Without this a text from an earlier case would count: "═ Ошибка ═" is expected in two of
        // them.
        io.shown.clear();
        io.keys.assign(each.answers.begin(), each.answers.end());
        TakeFullScreenKey(screen, each.key);
        // A key left over means that a box closed sooner than the case expects or did not open.
        EXPECT_TRUE(io.keys.empty()) << each.what;
        for (const char* text : each.shown)
            EXPECT_TRUE(EverShown(text)) << each.what << ": " << text;
    }
    EXPECT_TRUE(fs::is_directory(fs::u8path(folder.path) / fs::u8path(kFolder)))
        << "F8's second question was answered Отмена";
    // F10's question was answered with Escape, so the host must still be running.
    EXPECT_FALSE(screen.quit);
    EXPECT_FALSE(io.ranOut);
}

}  // namespace
