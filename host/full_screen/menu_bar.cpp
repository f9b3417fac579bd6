/*
 * Runs the menu bar from tables in which each line joins a label, a key name and an action, a null
 * action giving a dimmed line. LinesOf and KeyedMenuItems keep the tables' order and make one item
 * per line, separators included, so an item's index in the pulled-down menu is also its index in
 * the table. The loop in MenuBarKey turns each key into a cursor move, another menu or a chosen
 * item. A chosen item is called with the side its menu stands for, and then the bar closes.
 */
#include "host/full_screen/menu_bar.h"

#include <optional>

#include "host/full_screen/file_keys.h"
#include "host/full_screen/info_side.h"
#include "host/full_screen/menus.h"
#include "host/full_screen/panel_layout_keys.h"
#include "host/full_screen/quit_question.h"
#include "host/full_screen/sort_keys.h"
#include "host/full_screen/view_keys.h"
#include "host/screen/hot_letters.h"
#include "host/screen/menu_bar_line.h"
#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

// What an item does, for the side whose menu it is in (Left: 0, Right: 1; the other menus work
// on the active side). Null: shown dimmed.
using MenuAction = void (*)(FullScreen& screen, int side);

// A separator has no label and a null action, but still takes up an index.
struct BarItem {
    std::optional<HostText> label;  // none for a separator
    const char* key;
    MenuAction action;
};

void OnSide(FullScreen& screen, int side, void (*key)(FullScreen&)) {
    // A side out of sight behind the information panel is not the one to work on.
    if (screen.informationOf == OtherSide(side)) CloseInformation(screen);
    // `key` takes no side of its own, so the menu's side is made active before the call, and it
    // stays active afterwards.
    screen.session.SetActive(side);
    key(screen);
}

// Left → Info panel shows the information panel on the left, about the right side.
void InfoPanelItem(FullScreen& screen, int side) {
    const int described = OtherSide(side);
    // Read before CloseInformation, which sets informationOf to -1.
    const bool shownThere = screen.informationOf == described;
    // Closed even when it stands on the other side, since InformationKey would otherwise close it
    // instead of opening one here. From the Left menu with the panel on the right (informationOf
    // 0), it closes, side 1 becomes active and the panel opens on the left.
    CloseInformation(screen);
    if (shownThere) return;
    screen.session.SetActive(described);
    InformationKey(screen);
}
void SortModesItem(FullScreen& screen, int side) {
    OnSide(screen, side, SortMenuKey);
}
void PanelOnOffItem(FullScreen& screen, int side) {
    // The side is passed on directly, so the active side is not changed here as OnSide would
    // change it.
    HidePanelKey(screen, side);
}
void RereadItem(FullScreen& screen, int side) {
    OnSide(screen, side, RereadKey);
}
void ChangeDriveItem(FullScreen& screen, int side) {
    DiskMenuKey(screen, side);
}

// One table for both Left and Right. The entries for switching the panel and changing the drive
// have an empty key here because LinesOf fills it in for each menu.
const std::vector<BarItem> kPanelMenu = {
    {HostText::PanelBrief, "Ctrl-1", nullptr},
    {HostText::PanelMedium, "Ctrl-2", nullptr},
    {HostText::PanelFull, "Ctrl-3", nullptr},
    {HostText::PanelWide, "Ctrl-4", nullptr},
    {HostText::PanelDetailed, "Ctrl-5", nullptr},
    {HostText::PanelDescriptions, "Ctrl-6", nullptr},
    {HostText::PanelLongDescriptions, "Ctrl-7", nullptr},
    {HostText::PanelFileOwners, "Ctrl-8", nullptr},
    {HostText::PanelFileLinks, "Ctrl-9", nullptr},
    {HostText::PanelAlternativeFull, "Ctrl-0", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::PanelInfo, "Ctrl-L", InfoPanelItem},
    {HostText::PanelTree, "Ctrl-T", nullptr},
    {HostText::PanelQuickView, "Ctrl-Q", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::PanelSortModes, "Ctrl-F12", SortModesItem},
    {HostText::PanelLongNames, "Ctrl-N", nullptr},
    {HostText::PanelOnOff, "", PanelOnOffItem},
    {HostText::PanelReread, "Ctrl-R", RereadItem},
    {HostText::PanelChangeDrive, "", ChangeDriveItem},
};

// The Files and Commands menus work on the active side.
template <void (*Key)(FullScreen&)>
void Active(FullScreen& screen, int) {
    // Fits a key function without a side to MenuAction; the side is dropped, as these menus are
    // given the active one anyway.
    Key(screen);
}
void CopyItem(FullScreen& screen, int) {
    CopyKey(screen, false);
}
void MoveItem(FullScreen& screen, int) {
    CopyKey(screen, true);
}
void SelectItem(FullScreen& screen, int) {
    SelectByMaskKey(screen, true);
}
void UnselectItem(FullScreen& screen, int) {
    SelectByMaskKey(screen, false);
}
void QuitItem(FullScreen& screen, int) {
    // Only raises the flag; a refusal leaves it as it was, and the menu closes either way.
    if (AskToQuit(screen)) screen.quit = true;
}

// F5 and F6 share CopyKey, and the two group items share SelectByMaskKey, so each has a small
// function that supplies the flag telling them apart.
const std::vector<BarItem> kFilesMenu = {
    {HostText::FilesView, "F3", Active<ViewKey>},
    {HostText::FilesEdit, "F4", Active<EditKey>},
    {HostText::FilesCopy, "F5", CopyItem},
    {HostText::FilesRenameMove, "F6", MoveItem},
    {HostText::FilesMakeFolder, "F7", Active<MakeFolderKey>},
    {HostText::FilesDelete, "F8", Active<DeleteKey>},
    {HostText::FilesWipe, "Alt-Del", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::FilesAddToArchive, "Shift-F1", nullptr},
    {HostText::FilesExtract, "Shift-F2", nullptr},
    {HostText::FilesArchiveCommands, "Shift-F3", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::FilesAttributes, "Ctrl-A", nullptr},
    {HostText::FilesApplyCommand, "Ctrl-G", nullptr},
    {HostText::FilesDescribe, "Ctrl-Z", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::FilesSelectGroup, "Gray +", SelectItem},
    {HostText::FilesUnselectGroup, "Gray -", UnselectItem},
    {HostText::FilesInvertSelection, "Gray *", Active<InvertSelectionKey>},
    {HostText::FilesRestoreSelection, "Ctrl-M", nullptr},
};

const std::vector<BarItem> kCommandsMenu = {
    {HostText::CommandsFindFile, "Alt-F7", nullptr},
    {HostText::CommandsHistory, "Alt-F8", nullptr},
    {HostText::CommandsVideoMode, "Alt-F9", nullptr},
    {HostText::CommandsFindFolder, "Alt-F10", nullptr},
    {HostText::CommandsViewHistory, "Alt-F11", nullptr},
    {HostText::CommandsFoldersHistory, "Alt-F12", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::CommandsSwapPanels, "Ctrl-U", Active<SwapPanelsKey>},
    {HostText::CommandsPanelsOnOff, "Ctrl-O", Active<OwnScreenKey>},
    {HostText::CommandsCompareFolders, "", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::CommandsEditUserMenu, "", nullptr},
    {HostText::CommandsEditAssociations, "", nullptr},
    {HostText::CommandsFolderShortcuts, "", nullptr},
    {HostText::CommandsPanelFilter, "Ctrl-I", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::CommandsPluginCommands, "F11", Active<PluginsMenuKey>},
    {HostText::CommandsScreensList, "F12", nullptr},
    {HostText::CommandsTaskList, "Ctrl-W", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::CommandsQuit, "F10", QuitItem},
};

// Every line here is dimmed or a separator, so the menu opens with no item under the cursor (-1),
// and Enter does nothing in it.
const std::vector<BarItem> kOptionsMenu = {
    {HostText::OptionsSystem, "", nullptr},
    {HostText::OptionsPanel, "", nullptr},
    {HostText::OptionsInterface, "", nullptr},
    {HostText::OptionsLanguages, "", nullptr},
    {HostText::OptionsPlugins, "", nullptr},
    {HostText::OptionsConfirmations, "", nullptr},
    {HostText::OptionsPanelModes, "", nullptr},
    {HostText::OptionsDescriptions, "", nullptr},
    {HostText::OptionsFolderDescriptions, "", nullptr},
    {HostText::OptionsViewer, "", nullptr},
    {HostText::OptionsEditor, "", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::OptionsColours, "", nullptr},
    {HostText::OptionsHighlighting, "", nullptr},
    {std::nullopt, "", nullptr},
    {HostText::OptionsSaveSetup, "Shift-F9", nullptr},
};

// The values are places in kTitles, and so on the bar: a menu added or moved must change both in
// the same order, and ItemsOf with them.
enum BarMenu { kLeftMenu, kFilesMenuIndex, kCommandsMenuIndex, kOptionsMenuIndex, kRightMenu };
const HostText kTitles[] = {HostText::MenuLeft, HostText::MenuFiles, HostText::MenuCommands,
                            HostText::MenuOptions, HostText::MenuRight};
constexpr int kMenuCount = sizeof kTitles / sizeof kTitles[0];

const std::vector<BarItem>& ItemsOf(int menu) {
    switch (menu) {
        case kFilesMenuIndex:
            return kFilesMenu;
        case kCommandsMenuIndex:
            return kCommandsMenu;
        case kOptionsMenuIndex:
            return kOptionsMenu;
        // Left and Right both end here.
        default:
            return kPanelMenu;
    }
}

// The side a menu's items work on: Left's and Right's their own, the others the active one.
int SideOf(const FullScreen& screen, int menu) {
    // The outer menus keep their own side whichever is active; the middle ones look the active
    // side up when asked.
    if (menu == kLeftMenu) return 0;
    if (menu == kRightMenu) return 1;
    return ActiveSide(screen);
}

// The key names that differ between Left and Right.
std::vector<KeyedMenuLine> LinesOf(int menu) {
    std::vector<KeyedMenuLine> lines;
    for (const BarItem& item : ItemsOf(menu)) {
        const char* key = item.key;
        // The line is known by its action, so its place in the table may change freely. In the
        // Right menu the same line reads "Ctrl-F2".
        if (item.action == PanelOnOffItem) key = menu == kLeftMenu ? "Ctrl-F1" : "Ctrl-F2";
        if (item.action == ChangeDriveItem) key = menu == kLeftMenu ? "Alt-F1" : "Alt-F2";
        // A null label makes the separator, and an entry counts as done exactly when it has an
        // action.
        lines.push_back(
            {item.label ? HostSays(*item.label) : nullptr, key, item.action != nullptr});
    }
    return lines;
}

int Wrap(int index) {
    // In C++ the remainder of a negative number is not positive, so the count is added: -1 gives
    // (-1 + 5) % 5 = 4, the Right menu, and 5 gives 0.
    return (index % kMenuCount + kMenuCount) % kMenuCount;
}

// The bar's menu chosen by its title's hot letter; -1 for none.
int MenuByLetter(char32_t typed) {
    return ButtonOfHotKey(MenuBarTitles(), typed);
}

// The item of the pulled-down menu whose hot letter `typed` is; -1 for none (a dimmed item's
// letter is none).
int ItemByLetter(const MenuModel& pulldown, char32_t typed) {
    // The typed letter is lowered so that Shift or Caps Lock makes no difference; a zero character
    // matches no item.
    const char32_t wanted = LowerCaseLetter(typed);
    for (std::size_t i = 0; i < pulldown.items.size(); ++i)
        if (wanted != 0 && MenuHotKey(pulldown.items[i]) == wanted) return static_cast<int>(i);
    return -1;
}

bool Choosable(const MenuModel& pulldown, int index) {
    // The range is tested first, which also turns down the cursor of -1 in a menu with nothing to
    // choose.
    return index >= 0 && index < static_cast<int>(pulldown.items.size()) &&
           !pulldown.items[static_cast<std::size_t>(index)].separator &&
           !pulldown.items[static_cast<std::size_t>(index)].disabled;
}

// Passes over separators and dimmed lines and does not go round at the ends: with nothing further
// on, it returns `from` unchanged. `from` may lie just outside the list, so -1 with step 1 finds
// the first item to choose, and the item count with step -1 the last.
int StepFrom(const MenuModel& pulldown, int from, int step) {
    for (int at = from + step; at >= 0 && at < static_cast<int>(pulldown.items.size()); at += step)
        if (Choosable(pulldown, at)) return at;
    return from;
}

MenuModel PulldownOf(int menu) {
    MenuModel pulldown;
    pulldown.items = KeyedMenuItems(LinesOf(menu));
    pulldown.place = MenuPlace::UnderBar;
    // The first item that can be chosen: in Left and Right that is index 11, Info, after ten
    // dimmed lines and a separator; in Files it is index 0.
    pulldown.cursor = StepFrom(pulldown, -1, 1);
    return pulldown;
}

}  // namespace

std::vector<std::string> MenuBarTitles() {
    std::vector<std::string> titles;
    for (HostText title : kTitles) titles.push_back(HostSays(title));
    return titles;
}

std::vector<KeyedMenuLine> MenuBarLines(int menu) {
    return LinesOf(menu);
}

void MenuBarKey(FullScreen& screen) {
    ScreenIo& io = screen.talk.Io();
    const std::vector<std::string> titles = MenuBarTitles();
    // Opens on the menu of the active side.
    int menu = ActiveSide(screen) == 0 ? kLeftMenu : kRightMenu;
    MenuModel pulldown = PulldownOf(menu);
    for (;;) {
        ShowOver(io, MainScreenBackground(screen), [&](ScreenBuffer& buffer) {
            // The bar is drawn first because it returns the columns where the titles start, and
            // the box is placed under its own title's column. This is done at each draw, so the
            // box follows a change of size.
            const std::vector<int> starts = DrawMenuBarLine(buffer, titles, menu);
            pulldown.barColumn = starts[static_cast<std::size_t>(menu)];
            DrawMenuBox(buffer, pulldown);
        });
        const KeyPress press = io.WaitForKey();
        // A change of menu is only noted here and carried out at the end of the turn, after a
        // chosen item has had its chance.
        int next = menu;
        if (IsKey(press, Key::Escape) || IsKey(press, Key::F9) || IsKey(press, Key::F10)) return;
        // Left from the first menu goes round to the last, and Right from the last to the first.
        if (IsKey(press, Key::Left)) next = Wrap(menu - 1);
        if (IsKey(press, Key::Right)) next = Wrap(menu + 1);
        if (IsKey(press, Key::Up)) pulldown.cursor = StepFrom(pulldown, pulldown.cursor, -1);
        if (IsKey(press, Key::Down)) pulldown.cursor = StepFrom(pulldown, pulldown.cursor, 1);
        if (IsKey(press, Key::Home) || IsKey(press, Key::PageUp))
            pulldown.cursor = StepFrom(pulldown, -1, 1);
        if (IsKey(press, Key::End) || IsKey(press, Key::PageDown))
            pulldown.cursor = StepFrom(pulldown, static_cast<int>(pulldown.items.size()), -1);
        // Enter on a dimmed line, or with no item under the cursor, chooses nothing and the bar
        // stays open.
        int chosen =
            IsKey(press, Key::Enter) && Choosable(pulldown, pulldown.cursor) ? pulldown.cursor : -1;
        if (press.key == Key::Character && (press.modifiers & kCtrl) == 0) {
            // An item's letter does the item; a title's letter opens its menu where no item of
            // this one has the letter, and always with Alt.
            if ((press.modifiers & kAlt) == 0) chosen = ItemByLetter(pulldown, press.character);
            // Looked up even when an item has the letter, but used only when none was chosen; with
            // Alt held the items are not searched, so the title wins.
            const int byLetter = MenuByLetter(press.character);
            if (chosen < 0 && byLetter >= 0) next = byLetter;
        }
        if (chosen >= 0) {
            // The index fits the table because separators are counted in both. The action is not
            // null on Enter, since Choosable turns down the dimmed lines, which are those without
            // one.
            const BarItem& item = ItemsOf(menu)[static_cast<std::size_t>(chosen)];
            item.action(screen, SideOf(screen, menu));
            // The bar closes after one item, so the action may open boxes of its own or change the
            // active side without this loop going on with old state.
            return;
        }
        if (next != menu) {
            // The new menu starts at its first item to choose; the cursor of the one left is not
            // remembered.
            menu = next;
            pulldown = PulldownOf(menu);
        }
    }
}
