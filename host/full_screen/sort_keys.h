// The sort keys on the full screen: Ctrl+F3 ... Ctrl+F7 sort the active side (the same key again
// reverses it), and Ctrl+F12 opens Far's "Sort by" menu, in which the modes the host has can be
// chosen (the one in use marked + or -, for its order) and the rest show dimmed. The cursor stays
// on the item it was on.
#pragma once

#include <optional>
#include <vector>

#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/keyed_menu.h"
#include "host/screen/menu_box.h"

// Ctrl+F3 ... Ctrl+F7's modes; none for another key.
std::optional<SortMode> SortModeOfKey(const KeyPress& press);
void SortKey(FullScreen& screen, SortMode mode);
void SortMenuKey(FullScreen& screen);

// The menu's lines in the language in use (for the tests), and its items for a panel sorted so;
// a mode's item is at the index of its SortMode.
std::vector<KeyedMenuLine> SortMenuLines();
std::vector<MenuItem> SortMenuItems(const PanelSort& sort);
