// The terminal the full-screen host draws on, through curses: started once, stopped on every way
// out (also on a signal that ends the program), a ScreenBuffer copied out cell by cell, and the
// keys read as the host names them. Ctrl+C stays the terminal's interrupt, so that it reaches the
// host's Ctrl+Break thread as a signal whatever the main thread is doing; Ctrl+\ and Ctrl+Z come
// through as keys.
#pragma once

#include <memory>

#include "host/screen/screen_io.h"

// Null when there is no terminal to draw on. One at a time; the terminal is given back when the
// object goes.
std::unique_ptr<ScreenIo> StartTerminal();

// Puts the terminal back as it was found; for a way out that skips destructors.
void StopTerminalNow();
