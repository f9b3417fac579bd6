// F10 on the panels: Far 1.70 asks before it quits (its exit confirmation is on by default).
#pragma once

#include "host/full_screen/full_screen_state.h"

// True when the person answers Yes (Enter, or Yes's letter); No and Esc stay. On a terminal too
// small for the panels, where the size notice stands instead, true without a question.
bool AskToQuit(FullScreen& screen);
