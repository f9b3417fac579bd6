// The host's own texts: what Far itself shows around a plug-in (column titles, the key bar, its
// boxes, menus and notices), as against the plug-in's texts from its language file. Each text
// is one row of one table (host_texts.cpp) in English and in Russian, UTF-8; the run shows them
// in the interface language it plays Far in.
#pragma once

#include <initializer_list>
#include <string>

enum class HostLanguage { English, Russian };

// One name per text, in the table's order. A new text is a line here and a row there.
enum class HostText {
    // The panels
    ColumnName,
    ColumnSize,
    ColumnDate,
    ColumnTime,
    FolderMark,
    UpMark,
    SelectedInOneFile,
    SelectedInFiles,
    // The key bar's labels, F1 to F12 with no modifier, then Shift, Alt and Ctrl (a label two
    // bars share is one text)
    KeyHelp,
    KeyUserMenu,
    KeyView,
    KeyEdit,
    KeyCopy,
    KeyRenameMove,
    KeyMakeFolder,
    KeyDelete,
    KeyConfigMenu,
    KeyQuit,
    KeyPlugins,
    KeyScreens,
    KeyEditOther,
    KeyRename,
    KeySave,
    KeyLast,
    KeyGroup,
    KeySort,
    KeyLeft,
    KeyRight,
    KeyViewOther,
    KeyPrint,
    KeyMakeLink,
    KeyFind,
    KeyHistory,
    KeyVideo,
    KeyTree,
    KeyViewHistory,
    KeyFolderHistory,
    KeySortName,
    KeySortExtension,
    KeySortModified,
    KeySortSize,
    KeyUnsorted,
    KeyDescriptions,
    KeyOwners,
    // Far's buttons
    ButtonOk,
    ButtonCancel,
    ButtonYes,
    ButtonNo,
    ButtonAbort,
    ButtonRetry,
    ButtonIgnore,
    ButtonQuit,
    ButtonDelete,
    // Box titles and lines
    ErrorTitle,
    CommandLineTitle,
    RunsNoPrograms,
    KnowsCd,
    DeleteTitle,
    DeleteQuestion,
    DeleteItems,
    CopyTitle,
    RenameMoveTitle,
    BothPanelsPc,
    MakeFolderTitle,
    MakeFolderPrompt,
    SelectTitle,
    DeselectTitle,
    HostErrorsTitle,
    ViewerTitle,
    CannotOpenFile,
    EditorTitle,
    TakesNoFilesBack,
    NoEditorNamed,
    CannotRunEditor,
    NoEditorOnWindows,
    CannotCreateFolder,
    CannotSaveToPlugin,
    TextKeptIn,
    LanguageFileDamaged,
    MessageNotFound,
    NeedsNewerFar,
    // Menus and the information panel
    DiskMenuTitle,
    PluginsMenuTitle,
    PcFolder,
    InformationTitle,
    HostInformationLine,
    // The viewer
    ViewerFirstPart,
    Mebibytes,
    Bytes,
    // Help
    HelpTitle,
    HelpTitleOf,
    HelpTopicNotFound,
    HelpHasNoTopic,
    NoHelpFile,
    // The terminal too small
    ScreenNeeds,
    ScreenNow,
    Count
};

// The language the texts are shown in from now on, by the interface language's name as Far takes
// it (--language, or the one the locale chose): Russian for "Russian" in any case, English for
// any other, as Far falls back to English.
void UseHostLanguage(const std::string& languageName);
HostLanguage CurrentHostLanguage();

// A text in the language in use.
const char* HostSays(HostText text);
// A text in `language`.
const char* HostTextIn(HostText text, HostLanguage language);

// A text in the language in use with each "%s" in it replaced by the next of `values`, so that
// each language puts the values where its words want them.
std::string HostSaysWith(HostText text, std::initializer_list<std::string> values);
