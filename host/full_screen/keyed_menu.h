// The items of a menu that names each entry's key on the right ("Re-read    Ctrl-R"), as Far's
// menu bar and sort menu do; an entry the host does not do shows dimmed.
#pragma once

#include <string>
#include <vector>

#include "host/screen/menu_box.h"

struct KeyedMenuLine {
    const char* label;  // '&' before the hot letter, if any; null for a separator
    const char* key;    // "" for none
    bool done;
};

// `marks`, when given, one per line: a text of one width each, put before the labels.
std::vector<MenuItem> KeyedMenuItems(const std::vector<KeyedMenuLine>& lines,
                                     const std::vector<std::string>& marks = {});
