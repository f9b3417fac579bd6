#include "host/texts/host_texts.h"

#include <cctype>
#include <cstddef>
#include <iterator>

namespace {

struct HostTextRow {
    HostText text;
    const char* english;
    const char* russian;
};

// In the Russian texts, the words a Russian Far 1.70 shows in the same places. A button's '&'
// marks its hot letter; the buttons of one box never share one.
constexpr HostTextRow kTexts[] = {
    {HostText::ColumnName, "Name", "Имя"},
    {HostText::ColumnSize, "Size", "Размер"},
    {HostText::ColumnDate, "Date", "Дата"},
    {HostText::ColumnTime, "Time", "Время"},
    {HostText::FolderMark, "<Folder>", "<Папка>"},
    {HostText::UpMark, "<Up>", "<Вверх>"},
    {HostText::SelectedInOneFile, "%s bytes in %s file", "%s байт в %s файле"},
    {HostText::SelectedInFiles, "%s bytes in %s files", "%s байт в %s файлах"},

    {HostText::KeyHelp, "Help", "Помощь"},
    {HostText::KeyUserMenu, "UserMn", "ПользМ"},
    {HostText::KeyView, "View", "Просм"},
    {HostText::KeyEdit, "Edit", "Редакт"},
    {HostText::KeyCopy, "Copy", "Копир"},
    {HostText::KeyRenameMove, "RenMov", "Перен"},
    {HostText::KeyMakeFolder, "MkFold", "Папка"},
    {HostText::KeyDelete, "Delete", "Удален"},
    {HostText::KeyConfigMenu, "ConfMn", "КонфМн"},
    {HostText::KeyQuit, "Quit", "Выход"},
    {HostText::KeyPlugins, "Plugin", "Модули"},
    {HostText::KeyScreens, "Screen", "Экраны"},
    {HostText::KeyEditOther, "Edit..", "Редак."},
    {HostText::KeyRename, "Rename", "Переим"},
    {HostText::KeySave, "Save", "Сохран"},
    {HostText::KeyLast, "Last", "Послдн"},
    {HostText::KeyGroup, "Group", "Группы"},
    {HostText::KeySort, "Sort", "Сорт"},
    {HostText::KeyLeft, "Left", "Левая"},
    {HostText::KeyRight, "Right", "Правая"},
    {HostText::KeyViewOther, "View..", "Смотр."},
    {HostText::KeyPrint, "Print", "Печать"},
    {HostText::KeyMakeLink, "MkLink", "Ссылка"},
    {HostText::KeyFind, "Find", "Искать"},
    {HostText::KeyHistory, "Histry", "Истор"},
    {HostText::KeyVideo, "Video", "Видео"},
    {HostText::KeyTree, "Tree", "Дерево"},
    {HostText::KeyViewHistory, "ViewHs", "ИстПр"},
    {HostText::KeyFolderHistory, "FoldHs", "ИстПап"},
    {HostText::KeySortName, "Name", "Имя"},
    {HostText::KeySortExtension, "Extens", "Расшир"},
    {HostText::KeySortModified, "Modify", "Модиф"},
    {HostText::KeySortSize, "Size", "Размер"},
    {HostText::KeyUnsorted, "Unsort", "Несорт"},
    {HostText::KeyDescriptions, "Descr", "Описан"},
    {HostText::KeyOwners, "Owner", "Владел"},

    {HostText::ButtonOk, "&Ok", "&Ok"},
    {HostText::ButtonCancel, "&Cancel", "&Отмена"},
    {HostText::ButtonYes, "&Yes", "&Да"},
    {HostText::ButtonNo, "&No", "&Нет"},
    {HostText::ButtonAbort, "&Abort", "Пр&ервать"},
    {HostText::ButtonRetry, "&Retry", "&Повторить"},
    {HostText::ButtonIgnore, "&Ignore", "&Игнорировать"},
    {HostText::ButtonQuit, "&Quit", "&Выход"},
    {HostText::ButtonDelete, "&Delete", "&Удалить"},

    {HostText::ErrorTitle, "Error", "Ошибка"},
    {HostText::CommandLineTitle, "Command line", "Командная строка"},
    {HostText::RunsNoPrograms, "The stand-in host runs no programs.",
     "Заменитель Far не запускает программы."},
    {HostText::KnowsCd, "It knows cd, as Far hands it to a panel.",
     "Он знает cd: Far передаёт его панели."},
    {HostText::DeleteTitle, "Delete", "Удаление"},
    {HostText::DeleteQuestion, "Do you wish to delete", "Вы хотите удалить"},
    {HostText::DeleteItems, "%s items", "%s элементов"},
    {HostText::CopyTitle, "Copy", "Копирование"},
    {HostText::RenameMoveTitle, "Rename/Move", "Переименование/Перенос"},
    {HostText::BothPanelsPc, "Both panels show the same PC folder",
     "Обе панели показывают одну папку ПК"},
    {HostText::MakeFolderTitle, "Make folder", "Создание папки"},
    {HostText::MakeFolderPrompt, "Create the folder", "Создать папку"},
    {HostText::SelectTitle, "Select", "Пометить"},
    {HostText::DeselectTitle, "Deselect", "Снять пометку"},
    {HostText::HostErrorsTitle, "Stand-in host", "Заменитель Far"},
    {HostText::ViewerTitle, "Viewer", "Просмотр"},
    {HostText::CannotOpenFile, "Cannot open the file", "Не удалось открыть файл"},
    {HostText::EditorTitle, "Editor", "Редактор"},
    {HostText::TakesNoFilesBack, "The plug-in takes no files back",
     "Модуль не принимает файлы обратно"},
    {HostText::NoEditorNamed, "no editor is named in $VISUAL or $EDITOR",
     "в $VISUAL и $EDITOR не назван редактор"},
    {HostText::CannotRunEditor, "cannot run %s: %s", "не удалось запустить %s: %s"},
    {HostText::NoEditorOnWindows, "this host runs no editor on Windows",
     "под Windows этот заменитель Far не запускает редактор"},
    {HostText::CannotCreateFolder, "Cannot create folder", "Не удалось создать папку"},
    {HostText::CannotSaveToPlugin, "Cannot save the file to the plug-in panel.",
     "Не удалось сохранить файл на панель модуля."},
    {HostText::TextKeptIn, "The text is kept in", "Текст сохранён в"},
    {HostText::LanguageFileDamaged, "Incorrect or damaged", "Неверный или повреждённый"},
    {HostText::MessageNotFound, "Message %s not found", "Сообщение %s не найдено"},
    {HostText::NeedsNewerFar, "Plugin requires a newer version of FAR",
     "Модулю нужна более новая версия FAR"},

    {HostText::DiskMenuTitle, "Disk", "Диск"},
    {HostText::PluginsMenuTitle, "Plugin commands", "Команды внешних модулей"},
    {HostText::PcFolder, "PC folder", "Папка ПК"},
    {HostText::InformationTitle, "Information", "Информация"},
    {HostText::HostInformationLine, "Trellon stand-in host", "Заменитель Far для Trellon"},

    {HostText::ViewerFirstPart, "the first %s of %s bytes", "первые %s из %s байт"},
    {HostText::Mebibytes, "%s MiB", "%s МиБ"},
    {HostText::Bytes, "%s bytes", "%s байт"},

    {HostText::HelpTitle, "Help", "Помощь"},
    {HostText::HelpTitleOf, "Help - %s", "Помощь - %s"},
    {HostText::HelpTopicNotFound, "Help topic not found", "Раздел помощи не найден"},
    {HostText::HelpHasNoTopic, "The help file has no topic \"%s\".",
     "В файле помощи нет раздела \"%s\"."},
    {HostText::NoHelpFile, "The plug-in has no help file", "У модуля нет файла помощи"},

    {HostText::ScreenNeeds, "Needs %s", "Нужно %s"},
    {HostText::ScreenNow, "now %s", "сейчас %s"},
};

constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].text) != i) return false;
    return true;
}

static_assert(std::size(kTexts) == static_cast<std::size_t>(HostText::Count),
              "one row for every HostText");
static_assert(RowsInEnumOrder(), "the rows in the order of HostText");

const char kRussianName[] = "Russian";
const char kPlaceholder[] = "%s";

HostLanguage& LanguageInUse() {
    static HostLanguage language = HostLanguage::English;
    return language;
}

// Far compares language names without regard to case, as the language files' are found.
bool NamesRussian(const std::string& languageName) {
    const std::string russian = kRussianName;
    if (languageName.size() != russian.size()) return false;
    for (std::size_t i = 0; i < russian.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(languageName[i])) !=
            std::tolower(static_cast<unsigned char>(russian[i])))
            return false;
    return true;
}

}  // namespace

void UseHostLanguage(const std::string& languageName) {
    LanguageInUse() = NamesRussian(languageName) ? HostLanguage::Russian : HostLanguage::English;
}

HostLanguage CurrentHostLanguage() {
    return LanguageInUse();
}

const char* HostTextIn(HostText text, HostLanguage language) {
    const std::size_t index = static_cast<std::size_t>(text);
    if (index >= std::size(kTexts)) return "";
    const HostTextRow& row = kTexts[index];
    return language == HostLanguage::Russian ? row.russian : row.english;
}

const char* HostSays(HostText text) {
    return HostTextIn(text, LanguageInUse());
}

std::string HostSaysWith(HostText text, std::initializer_list<std::string> values) {
    const std::string pattern = HostSays(text);
    std::string filled;
    const std::string* next = values.begin();
    std::size_t at = 0;
    for (std::size_t found = pattern.find(kPlaceholder); found != std::string::npos;
         found = pattern.find(kPlaceholder, at)) {
        filled += pattern.substr(at, found - at);
        // A value missing is left as the placeholder, so that the mistake shows.
        filled += next != values.end() ? *next++ : std::string(kPlaceholder);
        at = found + std::size(kPlaceholder) - 1;
    }
    return filled + pattern.substr(at);
}
