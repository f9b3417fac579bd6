#include "host/full_screen/menu_bar.h"

#include <cwctype>

#include "host/full_screen/file_keys.h"
#include "host/full_screen/info_side.h"
#include "host/full_screen/menus.h"
#include "host/full_screen/panel_layout_keys.h"
#include "host/full_screen/quit_question.h"
#include "host/full_screen/sort_keys.h"
#include "host/full_screen/view_keys.h"
#include "host/screen/menu_bar_line.h"
#include "host/screen/utf8_characters.h"

namespace {

// What an item does, for the side whose menu it is in (Left: 0, Right: 1; the other menus work
// on the active side). Null: shown dimmed.
using MenuAction = void (*)(FullScreen& screen, int side);

struct BarItem {
    const char* label;  // null for a separator
    const char* key;
    MenuAction action;
};

void OnSide(FullScreen& screen, int side, void (*key)(FullScreen&)) {
    // A side out of sight behind the information panel is not the one to work on.
    if (screen.informationOf == OtherSide(side)) CloseInformation(screen);
    screen.session.SetActive(side);
    key(screen);
}

// Left → Info panel shows the information panel on the left, about the right side.
void InfoPanelItem(FullScreen& screen, int side) {
    const int described = OtherSide(side);
    const bool shownThere = screen.informationOf == described;
    CloseInformation(screen);
    if (shownThere) return;
    screen.session.SetActive(described);
    InformationKey(screen);
}
void SortModesItem(FullScreen& screen, int side) {
    OnSide(screen, side, SortMenuKey);
}
void PanelOnOffItem(FullScreen& screen, int side) {
    HidePanelKey(screen, side);
}
void RereadItem(FullScreen& screen, int side) {
    OnSide(screen, side, RereadKey);
}
void ChangeDriveItem(FullScreen& screen, int side) {
    DiskMenuKey(screen, side);
}

const std::vector<BarItem> kPanelMenu = {
    {"Brief", "Ctrl-1", nullptr},
    {"Medium", "Ctrl-2", nullptr},
    {"Full", "Ctrl-3", nullptr},
    {"Wide", "Ctrl-4", nullptr},
    {"Detailed", "Ctrl-5", nullptr},
    {"Descriptions", "Ctrl-6", nullptr},
    {"Long descriptions", "Ctrl-7", nullptr},
    {"File owners", "Ctrl-8", nullptr},
    {"File links", "Ctrl-9", nullptr},
    {"Alternative full", "Ctrl-0", nullptr},
    {nullptr, "", nullptr},
    {"Info panel", "Ctrl-L", InfoPanelItem},
    {"Tree panel", "Ctrl-T", nullptr},
    {"Quick view", "Ctrl-Q", nullptr},
    {nullptr, "", nullptr},
    {"Sort modes", "Ctrl-F12", SortModesItem},
    {"Show long names", "Ctrl-N", nullptr},
    {"Panel On/Off", "", PanelOnOffItem},
    {"Re-read", "Ctrl-R", RereadItem},
    {"Change drive", "", ChangeDriveItem},
};

// The Files and Commands menus work on the active side.
template <void (*Key)(FullScreen&)>
void Active(FullScreen& screen, int) {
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
    if (AskToQuit(screen)) screen.quit = true;
}

const std::vector<BarItem> kFilesMenu = {
    {"View", "F3", Active<ViewKey>},
    {"Edit", "F4", Active<EditKey>},
    {"Copy", "F5", CopyItem},
    {"Rename or move", "F6", MoveItem},
    {"Make folder", "F7", Active<MakeFolderKey>},
    {"Delete", "F8", Active<DeleteKey>},
    {"Wipe", "Alt-Del", nullptr},
    {nullptr, "", nullptr},
    {"Add to archive", "Shift-F1", nullptr},
    {"Extract files", "Shift-F2", nullptr},
    {"Archive commands", "Shift-F3", nullptr},
    {nullptr, "", nullptr},
    {"File attributes", "Ctrl-A", nullptr},
    {"Apply command", "Ctrl-G", nullptr},
    {"Describe files", "Ctrl-Z", nullptr},
    {nullptr, "", nullptr},
    {"Select group", "Gray +", SelectItem},
    {"Unselect group", "Gray -", UnselectItem},
    {"Invert selection", "Gray *", Active<InvertSelectionKey>},
    {"Restore selection", "Ctrl-M", nullptr},
};

const std::vector<BarItem> kCommandsMenu = {
    {"Find file", "Alt-F7", nullptr},
    {"History", "Alt-F8", nullptr},
    {"Video mode", "Alt-F9", nullptr},
    {"Find folder", "Alt-F10", nullptr},
    {"File view history", "Alt-F11", nullptr},
    {"Folders history", "Alt-F12", nullptr},
    {nullptr, "", nullptr},
    {"Swap panels", "Ctrl-U", Active<SwapPanelsKey>},
    {"Panels On/Off", "Ctrl-O", Active<OwnScreenKey>},
    {"Compare folders", "", nullptr},
    {nullptr, "", nullptr},
    {"Edit user menu", "", nullptr},
    {"Edit associations", "", nullptr},
    {"Folder shortcuts", "", nullptr},
    {"File panel filter", "Ctrl-I", nullptr},
    {nullptr, "", nullptr},
    {"Plugin commands", "F11", Active<PluginsMenuKey>},
    {"Screens list", "F12", nullptr},
    {"Task list", "Ctrl-W", nullptr},
    {nullptr, "", nullptr},
    {"Quit", "F10", QuitItem},
};

const std::vector<BarItem> kOptionsMenu = {
    {"System settings", "", nullptr},
    {"Panel settings", "", nullptr},
    {"Interface settings", "", nullptr},
    {"Languages", "", nullptr},
    {"Plugins configuration", "", nullptr},
    {"Confirmations", "", nullptr},
    {"File panel modes", "", nullptr},
    {"File descriptions", "", nullptr},
    {"Folder description files", "", nullptr},
    {"Viewer settings", "", nullptr},
    {"Editor settings", "", nullptr},
    {nullptr, "", nullptr},
    {"Colors", "", nullptr},
    {"Files highlighting and sort groups", "", nullptr},
    {nullptr, "", nullptr},
    {"Save setup", "Shift-F9", nullptr},
};

enum BarMenu { kLeftMenu, kFilesMenuIndex, kCommandsMenuIndex, kOptionsMenuIndex, kRightMenu };
const char* const kTitles[] = {"Left", "Files", "Commands", "Options", "Right"};
constexpr int kMenuCount = sizeof kTitles / sizeof kTitles[0];

const std::vector<BarItem>& ItemsOf(int menu) {
    switch (menu) {
        case kFilesMenuIndex:
            return kFilesMenu;
        case kCommandsMenuIndex:
            return kCommandsMenu;
        case kOptionsMenuIndex:
            return kOptionsMenu;
        default:
            return kPanelMenu;
    }
}

// The side a menu's items work on: Left's and Right's their own, the others the active one.
int SideOf(const FullScreen& screen, int menu) {
    if (menu == kLeftMenu) return 0;
    if (menu == kRightMenu) return 1;
    return ActiveSide(screen);
}

// The key names that differ between Left and Right.
std::vector<KeyedMenuLine> LinesOf(int menu) {
    std::vector<KeyedMenuLine> lines;
    for (const BarItem& item : ItemsOf(menu)) {
        const char* key = item.key;
        if (item.action == PanelOnOffItem) key = menu == kLeftMenu ? "Ctrl-F1" : "Ctrl-F2";
        if (item.action == ChangeDriveItem) key = menu == kLeftMenu ? "Alt-F1" : "Alt-F2";
        lines.push_back({item.label, key, item.action != nullptr});
    }
    return lines;
}

int Wrap(int index) {
    return (index % kMenuCount + kMenuCount) % kMenuCount;
}

// The bar's menu chosen by its title's first letter; -1 for none.
int MenuByLetter(char32_t typed) {
    for (int menu = 0; menu < kMenuCount; ++menu)
        if (LowerCaseLetter(static_cast<char32_t>(kTitles[menu][0])) == LowerCaseLetter(typed))
            return menu;
    return -1;
}

bool Choosable(const MenuModel& pulldown, int index) {
    return index >= 0 && index < static_cast<int>(pulldown.items.size()) &&
           !pulldown.items[static_cast<std::size_t>(index)].separator &&
           !pulldown.items[static_cast<std::size_t>(index)].disabled;
}

int StepFrom(const MenuModel& pulldown, int from, int step) {
    for (int at = from + step; at >= 0 && at < static_cast<int>(pulldown.items.size()); at += step)
        if (Choosable(pulldown, at)) return at;
    return from;
}

MenuModel PulldownOf(int menu) {
    MenuModel pulldown;
    pulldown.items = KeyedMenuItems(LinesOf(menu));
    pulldown.place = MenuPlace::UnderBar;
    pulldown.cursor = StepFrom(pulldown, -1, 1);
    return pulldown;
}

}  // namespace

std::vector<std::string> MenuBarTitles() {
    return {std::begin(kTitles), std::end(kTitles)};
}

std::vector<KeyedMenuLine> MenuBarLines(int menu) {
    return LinesOf(menu);
}

void MenuBarKey(FullScreen& screen) {
    ScreenIo& io = screen.talk.Io();
    const std::vector<std::string> titles = MenuBarTitles();
    int menu = ActiveSide(screen) == 0 ? kLeftMenu : kRightMenu;
    MenuModel pulldown = PulldownOf(menu);
    for (;;) {
        ShowOver(io, MainScreenBackground(screen), [&](ScreenBuffer& buffer) {
            const std::vector<int> starts = DrawMenuBarLine(buffer, titles, menu);
            pulldown.barColumn = starts[static_cast<std::size_t>(menu)];
            DrawMenuBox(buffer, pulldown);
        });
        const KeyPress press = io.WaitForKey();
        int next = menu;
        if (IsKey(press, Key::Escape) || IsKey(press, Key::F9) || IsKey(press, Key::F10)) return;
        if (IsKey(press, Key::Left)) next = Wrap(menu - 1);
        if (IsKey(press, Key::Right)) next = Wrap(menu + 1);
        if (IsKey(press, Key::Up)) pulldown.cursor = StepFrom(pulldown, pulldown.cursor, -1);
        if (IsKey(press, Key::Down)) pulldown.cursor = StepFrom(pulldown, pulldown.cursor, 1);
        if (IsKey(press, Key::Home) || IsKey(press, Key::PageUp))
            pulldown.cursor = StepFrom(pulldown, -1, 1);
        if (IsKey(press, Key::End) || IsKey(press, Key::PageDown))
            pulldown.cursor = StepFrom(pulldown, static_cast<int>(pulldown.items.size()), -1);
        if (press.key == Key::Character && (press.modifiers & kCtrl) == 0) {
            const int byLetter = MenuByLetter(press.character);
            if (byLetter >= 0) next = byLetter;
        }
        if (IsKey(press, Key::Enter) && Choosable(pulldown, pulldown.cursor)) {
            const BarItem& item = ItemsOf(menu)[static_cast<std::size_t>(pulldown.cursor)];
            item.action(screen, SideOf(screen, menu));
            return;
        }
        if (next != menu) {
            menu = next;
            pulldown = PulldownOf(menu);
        }
    }
}
