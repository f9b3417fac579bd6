// Far's menu bar (F9) on the screen's first line: its titles in the menu colours, the chosen one
// in the cursor's, each title's hot letter (after its '&') in the hot key's colour.
#pragma once

#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"

// The column each title's part of the bar starts at, where its menu hangs.
std::vector<int> DrawMenuBarLine(ScreenBuffer& screen, const std::vector<std::string>& titles,
                                 int chosen);
