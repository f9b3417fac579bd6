// F10 on the panels: Far 1.70 asks before it quits (its exit confirmation is on by default).
#pragma once

#include "host/full_screen/full_screen_state.h"

// True when the person answers Yes (Enter, or the letter Y); No and Esc stay.
bool AskToQuit(FullScreen& screen);
