// The screen of a host that draws: an 80 x 25 buffer of character cells in memory, into which a
// message box is drawn by the stand-in host's own renderer, and which SaveScreen and RestoreScreen
// copy out and back as Far does. Nothing reaches a terminal, but every box costs the host what
// drawing it costs, so the plug-in's pattern of calls shows in the figures.
#pragma once

#include "far/plugin_interface.h"

// Draws a Message the way the stand-in host does: the items (or the one FMSG_ALLINONE text) as a
// box with its title, separator lines and button row, in UTF-8, then into the cells. Returns 0.
int DrawMessageBox(DWORD flags, const char* const* items, int itemsNumber, int buttonsNumber);

// A copy of every cell, to give back to RestoreScreenCopy.
HANDLE SaveScreenCopy();
// Puts the cells back and frees the copy.
void RestoreScreenCopy(HANDLE screen);

// Screens saved and not restored yet.
int ScreensHeld();
