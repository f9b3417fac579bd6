// Keys the terminal's terminfo entry may leave unnamed, given the sequences xterm sends for them
// (as tmux and most terminal emulators do whatever TERM says): the keypad's gray + - * / and
// Enter in the keypad's application mode, which curses turns on ("\eOk" for gray +), and
// Ctrl+PgUp / Ctrl+PgDn. A sequence the entry names keeps the entry's code; the others get codes
// of their own.
#pragma once

#include "host/screen/keys.h"

// Once, after the terminal is taken.
void DefineExtraKeys();

// The key a curses code from DefineExtraKeys stands for; Key::None for any other code.
KeyPress ExtraKey(int code);
