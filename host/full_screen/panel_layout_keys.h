// Where the panels are and whether they show: Tab goes to the other panel (never to one out of
// sight), Ctrl+U swaps the two panels (the active one stays active on its new side; the
// information panel changes sides with the panel it describes), Ctrl+F1 / Ctrl+F2 hide the left
// / right panel or show it again (hiding the active one makes the other active), and Ctrl+O
// hides both, showing the terminal's own screen until a key is pressed.
#pragma once

#include "host/full_screen/full_screen_state.h"

void OtherPanelKey(FullScreen& screen);
void SwapPanelsKey(FullScreen& screen);
void HidePanelKey(FullScreen& screen, int side);
void OwnScreenKey(FullScreen& screen);

// A hidden side drawn over as the terminal's empty screen, as Far shows the screen behind it.
void DrawHiddenSides(const FullScreen& screen, ScreenBuffer& buffer);
