// Far's command line under the panels: what is typed on the panels goes there, Backspace takes
// back, Esc clears it, Enter runs it. The stand-in host runs no programs: it knows `cd`, which
// Far hands to a plug-in panel's SetDirectory (`cd C:\My Documents`) and uses itself on a PC
// panel; anything else is told so.
#pragma once

#include "host/full_screen/full_screen_state.h"

// True when the key was the command line's: a character typed (gray + - * only once the line
// holds something, as Far selects with them on an empty line), or Backspace, Esc and Enter on a
// line that holds something.
bool CommandLineKey(FullScreen& screen, const KeyPress& press);
