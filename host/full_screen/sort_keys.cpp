/*
 * Turns the sort keys and the "Sort by" menu into a change of one panel's sort. Both ways meet in
 * SortKey, where ChooseSort picks the new mode and direction, and SortSide then stores it, takes
 * the side again and puts the cursor back on its item. The menu relies on its first lines having
 * the same indexes as the SortMode values.
 */
#include "host/full_screen/sort_keys.h"

#include <optional>

#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/keyed_menu.h"
#include "host/full_screen/menus.h"
#include "host/texts/host_texts.h"

namespace {

// `done` tells whether the host has this sort; it is passed on to the menu line.
struct SortMenuLine {
    std::optional<HostText> label;  // none for a separator
    const char* key;
    bool done;
};

// Far's menu, in its order: the first five in SortMode's order, then what the host leaves out.
const SortMenuLine kSortMenu[] = {
    {HostText::SortName, "Ctrl-F3", true},
    {HostText::SortExtension, "Ctrl-F4", true},
    {HostText::SortModified, "Ctrl-F5", true},
    {HostText::SortSize, "Ctrl-F6", true},
    {HostText::SortUnsorted, "Ctrl-F7", true},
    {HostText::SortCreated, "Ctrl-F8", false},
    {HostText::SortAccessed, "Ctrl-F9", false},
    {HostText::SortDescriptions, "Ctrl-F10", false},
    {HostText::SortOwner, "Ctrl-F11", false},
    {HostText::SortCompressedSize, "", false},
    {HostText::SortLinks, "", false},
    {std::nullopt, "", false},
    {HostText::SortUseGroups, "Shift-F11", false},
    {HostText::SortSelectedFirst, "Shift-F12", false},
};
// Lines below this index can be cast to SortMode and back, so a new mode must be added at the same
// place in the enum and the menu, and this count raised.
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

// A row's index changes with the order but `listed` does not, so the item is looked up by that. If
// no row has it, the cursor is left alone.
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
    // Has to be read before TakeSide, while the cursor still refers to the old order.
    const int listed = ListedUnderCursor(screen.sides[side]);
    screen.sorts[side] = sort;
    TakeSide(screen, side, true);
    if (listed >= 0) PutCursorOnListed(screen, side, listed);
}

}  // namespace

std::vector<KeyedMenuLine> SortMenuLines() {
    std::vector<KeyedMenuLine> lines;
    for (const SortMenuLine& line : kSortMenu)
        lines.push_back({line.label ? HostSays(*line.label) : nullptr, line.key, line.done});
    return lines;
}

std::vector<MenuItem> SortMenuItems(const PanelSort& sort) {
    const std::vector<KeyedMenuLine> lines = SortMenuLines();
    std::vector<std::string> marks(lines.size(), kNoMark);
    const std::size_t inUse = static_cast<std::size_t>(sort.mode);
    // For Size reversed, inUse is 3 and marks[3] becomes "- "; the other lines keep two spaces, so
    // the labels stay aligned.
    if (inUse < kSortedModes) marks[inUse] = sort.reversed ? kDescendingMark : kAscendingMark;
    return KeyedMenuItems(lines, marks);
}

std::optional<SortMode> SortModeOfKey(const KeyPress& press) {
    // Ctrl must be the only modifier: Ctrl+Shift+F3 gives no mode.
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
    menu.title = HostSays(HostText::SortMenuTitle);
    menu.items = SortMenuItems(screen.sorts[side]);
    // The menu opens on the mode in use, as its value is also its line's index.
    menu.cursor = static_cast<int>(screen.sorts[side].mode);
    const int chosen = RunMenu(screen.talk.Io(), MainScreenBackground(screen), menu);
    // A negative value means nothing was chosen, and lines from index 5 on have no SortMode to
    // cast to.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= kSortedModes) return;
    // Going through SortKey makes the menu act like the keys: choosing Size while Size is in use
    // reverses it.
    SortKey(screen, static_cast<SortMode>(chosen));
}
