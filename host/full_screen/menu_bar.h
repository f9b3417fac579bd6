// F9: Far's menu bar over the panels, Left, Files, Commands, Options and Right, with the menu of
// the active panel's side pulled down. Left/Right go to the next menu, Up/Down, Home/End move in
// it over what is dimmed, Enter or an item's hot letter does the item, a title's hot letter (with
// Alt, or one no item of the open menu has) opens its menu, Esc closes the bar. What the host does
// can be chosen (the sort modes, re-read, the disk menu, the information panel, the file keys,
// swapping and hiding the panels, the plug-ins menu, quit); the rest of Far's items show dimmed.
#pragma once

#include <string>
#include <vector>

#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/keyed_menu.h"

void MenuBarKey(FullScreen& screen);

// The bar's titles ('&' before each hot letter), and each menu's lines as the bar shows them, in
// the language in use (for the tests).
std::vector<std::string> MenuBarTitles();
std::vector<KeyedMenuLine> MenuBarLines(int menu);
