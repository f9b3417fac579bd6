// The terminal the full-screen host draws on, through curses: started once, stopped on every way
// out (also on a signal that ends the program), a ScreenBuffer copied out cell by cell, and the
// keys read as the host names them.
#pragma once

#include "host/screen/screen_buffer.h"

enum class TerminalKey {
    None,  // nothing the host knows
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    Tab,
    Enter,
    Escape,
    Insert,
    CtrlR,
    Resize,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// False when there is no terminal to draw on.
bool StartTerminal();
// Safe to call more than once, and after a failed start.
void StopTerminal();

// The terminal's size now.
void TerminalSize(int& width, int& height);

// Every cell out, the cursor placed (or hidden), the terminal brought up to date.
void ShowOnTerminal(const ScreenBuffer& screen);

// Waits for the next key.
TerminalKey ReadTerminalKey();
