// A menu as Far draws one (the disk menu, the plug-ins menu): a double frame with the title in
// its top line, one item a row with a blank column on each side, the item under the cursor in
// the cursor's colours across the whole row and each item's hot key in a colour of its own. A
// separator is a single line joined to the frame. A menu taller than its place shows the items
// round the cursor.
#pragma once

#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"

struct MenuItem {
    std::string text;   // UTF-8, as shown
    int hotKeyAt = -1;  // the character (0-based) shown as the hot key; -1: none
    bool separator = false;
    // Shown dimmed, and passed over by the cursor: what the host does not do.
    bool disabled = false;
};

// Far centres the disk menu over the panel it is for, the others on the screen; a menu of the
// menu bar hangs from the bar, under its title.
enum class MenuPlace { Screen, LeftPanel, RightPanel, UnderBar };

struct MenuModel {
    std::string title;  // UTF-8
    std::vector<MenuItem> items;
    int cursor = 0;
    MenuPlace place = MenuPlace::Screen;
    int barColumn = 0;  // UnderBar: the column of the frame's left edge
};

// The item's hot key, lower-cased; 0 for none (and for a dimmed item).
char32_t MenuHotKey(const MenuItem& item);

// The rectangle the menu took.
Rect DrawMenuBox(ScreenBuffer& screen, const MenuModel& menu);
