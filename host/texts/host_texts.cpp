/*
 * Holds the host's own wording in English and Russian and hands it out by HostText value. The
 * texts sit in one constant table whose row number is the enum value, an agreement checked at
 * compile time, so a lookup is a plain index. UseHostLanguage sets one language for the whole
 * process, and HostSays and HostSaysWith read it at each call, so a text fetched earlier keeps the
 * language it was fetched in. Until a language is set, the texts are English. HostSaysWith also
 * puts values in place of the %s marks, from left to right, so both languages of a row need the
 * same number of marks with the same meaning in the same order.
 */
#include "host/texts/host_texts.h"

#include <cctype>
#include <cstddef>
#include <iterator>

namespace {

// `text` repeats the row's own enum value for the compile-time check alone; the lookup goes by
// position and does not read it. The two strings are literals, which lets the table be constexpr
// and keeps the pointers valid for the whole run.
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
    {HostText::ButtonAll, "&All", "&Все"},
    {HostText::ButtonSkip, "&Skip", "&Пропустить"},

    {HostText::ErrorTitle, "Error", "Ошибка"},
    {HostText::CommandLineTitle, "Command line", "Командная строка"},
    {HostText::RunsNoPrograms, "The stand-in host runs no programs.",
     "Заменитель Far не запускает программы."},
    {HostText::KnowsCd, "It knows cd, as Far hands it to a panel.",
     "Он знает cd: Far передаёт его панели."},
    {HostText::DeleteTitle, "Delete", "Удаление"},
    {HostText::DeleteQuestion, "Do you wish to delete", "Вы хотите удалить"},
    {HostText::DeleteItems, "%s items", "элементы (%s)"},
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
    {HostText::QuitTitle, "Quit", "Выход"},
    {HostText::QuitQuestion, "Do you want to quit FAR?", "Вы хотите выйти из FAR?"},
    {HostText::DeleteFolderTitle, "Delete folder", "Удаление папки"},
    {HostText::FolderWillBeDeleted,
     "The following folder will be deleted:", "Будет удалена папка:"},
    // The key's name, as Far names keys in both languages.
    {HostText::OpenFileTitle, "Enter", "Enter"},
    {HostText::RunsNoProgramsOnEnter,
     "The stand-in host runs no programs:", "Заменитель Far не запускает программы:"},
    {HostText::EnterShowsInViewer, "Enter shows the file in the viewer, as F3 does.",
     "Enter показывает файл в программе просмотра, как F3."},
    {HostText::CopyOneTo, "Copy \"%s\" to:", "Копировать \"%s\" в:"},
    {HostText::CopyManyTo, "Copy %s items to:", "Копировать элементы (%s) в:"},
    {HostText::MoveOneTo, "Rename or move \"%s\" to:", "Переименовать или перенести \"%s\" в:"},
    {HostText::MoveManyTo,
     "Rename or move %s items to:", "Переименовать или перенести элементы (%s) в:"},
    {HostText::CannotMakeTempFolder, "cannot make a temporary folder in %s",
     "не удалось создать временную папку в %s"},
    {HostText::CannotMakeCurrentFolder, "cannot make %s the current directory",
     "не удалось сделать %s текущей папкой"},
    {HostText::NoFolderName, "No folder name", "Не задано имя папки"},
    {HostText::FolderExists, "The folder exists already", "Такая папка уже есть"},
    {HostText::FolderNotMade, "The folder was not made", "Папка не создана"},
    {HostText::PcFolderIsNoFolder, "the PC folder %s is not a folder", "на ПК нет папки %s"},
    {HostText::PcFolderOnNoDrive, "no drive letter holds the PC folder %s",
     "папка ПК %s не лежит ни на одном диске"},
    {HostText::CannotEnterPcFolder, "cannot enter the PC folder %s",
     "не удалось войти в папку ПК %s"},
    {HostText::SearchTitle, "Search", "Поиск"},

    {HostText::DiskMenuTitle, "Disk", "Диск"},
    {HostText::PluginsMenuTitle, "Plugin commands", "Команды внешних модулей"},
    {HostText::PcFolder, "PC folder", "Папка ПК"},
    {HostText::InformationTitle, "Information", "Информация"},
    {HostText::HostInformationLine, "Trellon stand-in host", "Заменитель Far для Trellon"},
    {HostText::UserMenuTitle, "Main menu", "Главное меню"},

    // Menu items: '&' before the hot letter, none shared within one menu.
    {HostText::SortMenuTitle, "Sort by", "Сортировка"},
    {HostText::SortName, "&Name", "&Имя"},
    {HostText::SortExtension, "E&xtension", "&Расширение"},
    {HostText::SortModified, "&Modification time", "Время &модификации"},
    {HostText::SortSize, "&Size", "Р&азмер"},
    {HostText::SortUnsorted, "&Unsorted", "&Не сортировать"},
    {HostText::SortCreated, "&Creation time", "Время &создания"},
    {HostText::SortAccessed, "&Access time", "Время &доступа"},
    {HostText::SortDescriptions, "&Descriptions", "&Описания"},
    {HostText::SortOwner, "&Owner", "&Владелец"},
    {HostText::SortCompressedSize, "Com&pressed size", "&Упакованный размер"},
    {HostText::SortLinks, "Number of &links", "&Число ссылок"},
    {HostText::SortUseGroups, "Use sort &groups", "Использовать &группы сортировки"},
    {HostText::SortSelectedFirst, "Show selected &first", "Показывать &помеченные первыми"},

    {HostText::MenuLeft, "&Left", "&Левая"},
    {HostText::MenuFiles, "&Files", "&Файлы"},
    {HostText::MenuCommands, "&Commands", "&Команды"},
    {HostText::MenuOptions, "&Options", "Па&раметры"},
    {HostText::MenuRight, "&Right", "&Правая"},

    {HostText::PanelBrief, "&Brief", "&Краткий"},
    {HostText::PanelMedium, "&Medium", "&Средний"},
    {HostText::PanelFull, "&Full", "&Полный"},
    {HostText::PanelWide, "&Wide", "&Широкий"},
    {HostText::PanelDetailed, "&Detailed", "&Детальный"},
    {HostText::PanelDescriptions, "D&escriptions", "&Описания"},
    {HostText::PanelLongDescriptions, "&Long descriptions", "Д&линные описания"},
    {HostText::PanelFileOwners, "File &owners", "Владельцы &файлов"},
    {HostText::PanelFileLinks, "File lin&ks", "Свя&зи файлов"},
    {HostText::PanelAlternativeFull, "&Alternative full", "&Альтернативный полный"},
    {HostText::PanelInfo, "&Info panel", "Панель &информации"},
    {HostText::PanelTree, "&Tree panel", "Д&ерево папок"},
    {HostText::PanelQuickView, "&Quick view", "&Быстрый просмотр"},
    {HostText::PanelSortModes, "&Sort modes", "&Режимы сортировки"},
    {HostText::PanelLongNames, "Show long &names", "Показывать длинные и&мена"},
    {HostText::PanelOnOff, "&Panel On/Off", "Панель &вкл/выкл"},
    {HostText::PanelReread, "&Re-read", "Пере&читать"},
    {HostText::PanelChangeDrive, "&Change drive", "Смени&ть диск"},

    {HostText::FilesView, "&View", "&Просмотр"},
    {HostText::FilesEdit, "&Edit", "&Редактирование"},
    {HostText::FilesCopy, "&Copy", "&Копирование"},
    {HostText::FilesRenameMove, "&Rename or move", "П&ереименование или перенос"},
    {HostText::FilesMakeFolder, "&Make folder", "&Создание папки"},
    {HostText::FilesDelete, "&Delete", "&Удаление"},
    {HostText::FilesWipe, "&Wipe", "У&ничтожение"},
    {HostText::FilesAddToArchive, "&Add to archive", "&Добавить в архив"},
    {HostText::FilesExtract, "E&xtract files", "&Извлечь файлы"},
    {HostText::FilesArchiveCommands, "Arc&hive commands", "Команды &архива"},
    {HostText::FilesAttributes, "File a&ttributes", "А&трибуты файлов"},
    {HostText::FilesApplyCommand, "A&pply command", "Применить ко&манду"},
    {HostText::FilesDescribe, "Descri&be files", "&Описание файлов"},
    {HostText::FilesSelectGroup, "&Select group", "Пометить &группу"},
    {HostText::FilesUnselectGroup, "&Unselect group", "Сн&ять пометку"},
    {HostText::FilesInvertSelection, "&Invert selection", "О&братить пометку"},
    {HostText::FilesRestoreSelection, "Rest&ore selection", "&Восстановить пометку"},

    {HostText::CommandsFindFile, "&Find file", "&Поиск файла"},
    {HostText::CommandsHistory, "&History", "&История команд"},
    {HostText::CommandsVideoMode, "&Video mode", "&Видеорежим"},
    {HostText::CommandsFindFolder, "Fi&nd folder", "Поиск пап&ки"},
    {HostText::CommandsViewHistory, "File vie&w history", "История просмо&тра"},
    {HostText::CommandsFoldersHistory, "F&olders history", "История пап&ок"},
    {HostText::CommandsSwapPanels, "&Swap panels", "Поменять панели &местами"},
    {HostText::CommandsPanelsOnOff, "&Panels On/Off", "Пане&ли вкл/выкл"},
    {HostText::CommandsCompareFolders, "&Compare folders", "&Сравнить папки"},
    {HostText::CommandsEditUserMenu, "Edit &user menu", "&Редактировать меню пользователя"},
    {HostText::CommandsEditAssociations, "E&dit associations", "Редактировать &ассоциации"},
    {HostText::CommandsFolderShortcuts, "Folder shor&tcuts", "Ссылки &на папки"},
    {HostText::CommandsPanelFilter, "File panel filt&er", "&Фильтр панели файлов"},
    {HostText::CommandsPluginCommands, "Plu&gin commands", "Команды внешних мо&дулей"},
    {HostText::CommandsScreensList, "Sc&reens list", "Список &экранов"},
    {HostText::CommandsTaskList, "Task &list", "Список &задач"},
    {HostText::CommandsQuit, "&Quit", "Вы&ход"},

    {HostText::OptionsSystem, "&System settings", "&Системные параметры"},
    {HostText::OptionsPanel, "&Panel settings", "Настройки &панели"},
    {HostText::OptionsInterface, "&Interface settings", "Настройки &интерфейса"},
    {HostText::OptionsLanguages, "&Languages", "&Языки"},
    {HostText::OptionsPlugins, "Pl&ugins configuration", "&Конфигурация модулей"},
    {HostText::OptionsConfirmations, "Co&nfirmations", "П&одтверждения"},
    {HostText::OptionsPanelModes, "File panel &modes", "&Режимы панели файлов"},
    {HostText::OptionsDescriptions, "File &descriptions", "Описа&ния файлов"},
    {HostText::OptionsFolderDescriptions, "&Folder description files", "&Файлы описания папок"},
    {HostText::OptionsViewer, "&Viewer settings", "Н&астройки программы просмотра"},
    {HostText::OptionsEditor, "&Editor settings", "Настройки р&едактора"},
    {HostText::OptionsColours, "&Colors", "&Цвета"},
    {HostText::OptionsHighlighting, "Files &highlighting and sort groups",
     "Раскраска файлов и &группы сортировки"},
    {HostText::OptionsSaveSetup, "S&ave setup", "Сохранить пара&метры"},

    {HostText::ViewerFirstPart, "the first %s of %s bytes", "первые %s из %s байт"},
    {HostText::Mebibytes, "%s MiB", "%s МиБ"},
    {HostText::Bytes, "%s bytes", "%s байт"},
    // The code pages as Far 1.70's viewer names them in both languages.
    {HostText::ViewerOemName, "DOS", "DOS"},
    {HostText::ViewerAnsiName, "Win", "Win"},

    {HostText::HelpTitle, "Help", "Помощь"},
    {HostText::HelpTitleOf, "Help - %s", "Помощь - %s"},
    {HostText::HelpTopicNotFound, "Help topic not found", "Раздел помощи не найден"},
    {HostText::HelpHasNoTopic, "The help file has no topic \"%s\".",
     "В файле помощи нет раздела \"%s\"."},
    {HostText::NoHelpFile, "The plug-in has no help file", "У модуля нет файла помощи"},

    {HostText::ScreenNeeds, "Needs %s", "Нужно %s"},
    {HostText::ScreenNow, "now %s", "сейчас %s"},
};

// Row i must carry the enum value i. KeyHelp, for instance, follows eight column and panel texts
// and so must be both row 8 and value 8. Being constexpr, the loop runs in the compiler and costs
// nothing when the host starts.
constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].text) != i) return false;
    return true;
}

// This catches what the order check can't: with the last row left out, the rows before it would
// still match their positions. It relies on Count staying the last enumerator and on the values
// running from zero without gaps.
static_assert(std::size(kTexts) == static_cast<std::size_t>(HostText::Count),
              "one row for every HostText");
// Two rows swapped, or one put in at the wrong place, would make the host show one text where
// another belongs; here it stops the build instead. A new text therefore goes into the enum and
// into the table at the same position. The wording itself is not checked, neither the hot letters
// nor the number of %s marks.
static_assert(RowsInEnumOrder(), "the rows in the order of HostText");

const char kRussianName[] = "Russian";
// An array rather than a pointer, so that std::size can give its length: three with the closing
// zero, two without it.
const char kPlaceholder[] = "%s";

// Returns a reference, so that UseHostLanguage can assign through it while the other functions
// just read.
HostLanguage& LanguageInUse() {
    // A static inside the function is set up on the first call, so even code that runs while other
    // globals are being constructed finds English here and not an unset value.
    static HostLanguage language = HostLanguage::English;
    return language;
}

// Far compares language names without regard to case, as the language files' are found.
bool NamesRussian(const std::string& languageName) {
    const std::string russian = kRussianName;
    // The lengths must agree before the loop, which indexes both strings by the length of one. It
    // also turns away longer names that merely begin the same way, such as "Russian2", and the
    // empty name.
    if (languageName.size() != russian.size()) return false;
    // Both sides are folded, so "RUSSIAN" and "russian" match alike. The cast to unsigned char is
    // needed because std::tolower is undefined for negative values other than EOF, and a plain
    // char above 127 may be negative.
    for (std::size_t i = 0; i < russian.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(languageName[i])) !=
            std::tolower(static_cast<unsigned char>(russian[i])))
            return false;
    return true;
}

}  // namespace

// Takes effect from the next lookup on; strings already fetched or drawn don't change, so whatever
// is on the screen must be drawn again to follow.
void UseHostLanguage(const std::string& languageName) {
    // Each call decides afresh: a name other than Russian, the empty one included, goes to English
    // even if Russian was in use before.
    LanguageInUse() = NamesRussian(languageName) ? HostLanguage::Russian : HostLanguage::English;
}

HostLanguage CurrentHostLanguage() {
    return LanguageInUse();
}

// Looks a text up in a given language without touching the one in use. The result points into the
// constant table: the caller must not free it, and it stays valid after the language changes.
const char* HostTextIn(HostText text, HostLanguage language) {
    const std::size_t index = static_cast<std::size_t>(text);
    // HostText::Count equals the number of rows, so it lands here, as does any value beyond it.
    // The caller gets an empty string and not a null pointer, which HostSaysWith needs, since it
    // builds a std::string from the result.
    if (index >= std::size(kTexts)) return "";
    const HostTextRow& row = kTexts[index];
    // Russian is the one language asked for by name; any other value gets the English text.
    return language == HostLanguage::Russian ? row.russian : row.english;
}

// The text comes as it stands in the table, with its '&' before the hot letter and its %s marks
// still in it. Texts that carry marks go through HostSaysWith.
const char* HostSays(HostText text) {
    return HostTextIn(text, LanguageInUse());
}

// Fills the marks in the order the values are given. "the first %s of %s bytes" with "10" and "20"
// becomes "the first 10 of 20 bytes". Values left over after the last mark are dropped without
// notice. This is no printf: only %s is recognised, and any other '%' is copied as it is.
std::string HostSaysWith(HostText text, std::initializer_list<std::string> values) {
    const std::string pattern = HostSays(text);
    std::string filled;
    // Points into the array behind the initializer list, which lives until the caller's full
    // expression ends, so it must not be kept beyond this call.
    const std::string* next = values.begin();
    // Start of the part of the pattern not yet copied. It moves past each mark as the mark is
    // filled.
    std::size_t at = 0;
    // The search runs over the pattern and not over the text being built, so a value that itself
    // contains %s, such as an odd file name, is put in unchanged and takes no later value's place.
    for (std::size_t found = pattern.find(kPlaceholder); found != std::string::npos;
         found = pattern.find(kPlaceholder, at)) {
        // Copies the plain text between the last mark and this one. In "the first %s of %s bytes"
        // the marks stand at 10 and 16: the first round copies ten characters, the second the four
        // of " of " from position 12.
        filled += pattern.substr(at, found - at);
        // A value missing is left as the placeholder, so that the mistake shows.
        filled += next != values.end() ? *next++ : std::string(kPlaceholder);
        // Steps over the mark's two characters; the array's closing zero is taken off its size.
        // Without this step the next search would find the same mark again and the loop would not
        // end.
        at = found + std::size(kPlaceholder) - 1;
    }
    // Adds what follows the last mark, or the whole pattern if it has none. When the mark ends the
    // pattern, as in "Needs %s", `at` equals the length of 8, for which substr gives an empty
    // string and does not throw.
    return filled + pattern.substr(at);
}
