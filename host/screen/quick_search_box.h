// Far's quick-search box (Alt+letter on a panel): a small framed box titled "Search" under the
// panel it searches, over the panel's bottom frame, the command line and the key bar, holding
// what has been typed, with the terminal's cursor after it.
#pragma once

#include <string>

#include "host/screen/screen_buffer.h"

// `panel`: the searched panel's area. The rectangle the box took.
Rect DrawQuickSearchBox(ScreenBuffer& screen, const Rect& panel, const std::string& text);
