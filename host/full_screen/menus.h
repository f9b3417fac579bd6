// Far's menus on the full screen: Alt+F1 / Alt+F2 the disk menu for the left / right side, F11
// the plug-ins menu. A menu takes the keys until it is closed: Up and Down move the cursor over
// the separators and stop at the ends, Home and PageUp go to the first item, End and PageDown to
// the last, Enter chooses the item under the cursor, an item's hot key chooses it at once, Esc
// closes the menu with nothing chosen.
#pragma once

#include <string>
#include <vector>

#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/modal_boxes.h"
#include "host/screen/menu_box.h"

// The chosen item's index, or -1 for Esc.
int RunMenu(ScreenIo& io, const Background& under, MenuModel menu);

// The digit (1..9) each of the plug-in's disk menu entries is chosen by: the one the plug-in
// gives, or else, as Far numbers entries given 0, the lowest digit no other entry has; 0 when
// none is left.
std::vector<int> DiskMenuDigits(const std::vector<int>& hotkeys);

// The PC folder first (its drive letter as its hot key, as Far shows a drive), a separator,
// then the plug-in's entries (OEM) with their digits. `pcPath` is the folder's PC form.
std::vector<MenuItem> DiskMenuItems(const std::string& pcPath, const MenuEntries& menus);
// Where the plug-in's entries start in DiskMenuItems.
constexpr int kFirstPluginDiskItem = 2;

// The disk menu for `side`: the plug-in's entry opens it there (what the side held closed
// first), the PC folder closes the plug-in panel there; either way that side becomes active.
void DiskMenuKey(FullScreen& screen, int side);
// F11: the plug-in's entry opens it into the active side.
void PluginsMenuKey(FullScreen& screen);
