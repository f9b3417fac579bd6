// F2: Far's user menu. The stand-in host keeps no commands of a person's own, so the menu is
// empty, as Far's is before anything is added to it; Esc closes it.
#pragma once

#include "host/full_screen/full_screen_state.h"

void UserMenuKey(FullScreen& screen);
