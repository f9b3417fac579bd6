#include "host/full_screen/sort_keys.h"

#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/keyed_menu.h"
#include "host/full_screen/menus.h"

namespace {

const char kSortMenuTitle[] = "Sort by";

// Far's menu, in its order: the first five in SortMode's order, then what the host leaves out.
const std::vector<KeyedMenuLine> kSortMenu = {
    {"&Name", "Ctrl-F3", true},
    {"E&xtension", "Ctrl-F4", true},
    {"&Modification time", "Ctrl-F5", true},
    {"&Size", "Ctrl-F6", true},
    {"&Unsorted", "Ctrl-F7", true},
    {"&Creation time", "Ctrl-F8", false},
    {"&Access time", "Ctrl-F9", false},
    {"&Descriptions", "Ctrl-F10", false},
    {"&Owner", "Ctrl-F11", false},
    {"Com&pressed size", "", false},
    {"Number of &links", "", false},
    {nullptr, "", false},
    {"Use sort &groups", "Shift-F11", false},
    {"Show selected &first", "Shift-F12", false},
};
constexpr std::size_t kSortedModes = 5;

// The mark of the mode in use stands before the labels.
const char kAscendingMark[] = "+ ";
const char kDescendingMark[] = "- ";
const char kNoMark[] = "  ";

// The row under the cursor, told apart by its place in the listing it came from.
int ListedUnderCursor(const PanelModel& panel) {
    const PanelRow* row = RowUnderCursor(panel);
    return row == nullptr ? -1 : row->listed;
}

void PutCursorOnListed(FullScreen& screen, int side, int listed) {
    PanelModel& panel = screen.sides[side];
    for (int row = 0; row < PanelRowCount(panel); ++row) {
        const PanelRow* item = RowAt(panel, row);
        if (item == nullptr || item->listed != listed) continue;
        panel.cursor = row;
        KeepCursorInSight(panel, VisibleRows(screen));
        return;
    }
}

void SortSide(FullScreen& screen, int side, const PanelSort& sort) {
    const int listed = ListedUnderCursor(screen.sides[side]);
    screen.sorts[side] = sort;
    TakeSide(screen, side, true);
    if (listed >= 0) PutCursorOnListed(screen, side, listed);
}

}  // namespace

std::vector<MenuItem> SortMenuItems(const PanelSort& sort) {
    std::vector<std::string> marks(kSortMenu.size(), kNoMark);
    const std::size_t inUse = static_cast<std::size_t>(sort.mode);
    if (inUse < kSortedModes) marks[inUse] = sort.reversed ? kDescendingMark : kAscendingMark;
    return KeyedMenuItems(kSortMenu, marks);
}

std::optional<SortMode> SortModeOfKey(const KeyPress& press) {
    if (press.modifiers != kCtrl) return std::nullopt;
    switch (press.key) {
        case Key::F3:
            return SortMode::Name;
        case Key::F4:
            return SortMode::Extension;
        case Key::F5:
            return SortMode::Modified;
        case Key::F6:
            return SortMode::Size;
        case Key::F7:
            return SortMode::Unsorted;
        default:
            return std::nullopt;
    }
}

void SortKey(FullScreen& screen, SortMode mode) {
    const int side = ActiveSide(screen);
    SortSide(screen, side, ChooseSort(screen.sorts[side], mode));
}

void SortMenuKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    MenuModel menu;
    menu.title = kSortMenuTitle;
    menu.items = SortMenuItems(screen.sorts[side]);
    menu.cursor = static_cast<int>(screen.sorts[side].mode);
    const int chosen = RunMenu(screen.talk.Io(), MainScreenBackground(screen), menu);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= kSortedModes) return;
    SortKey(screen, static_cast<SortMode>(chosen));
}
