// Far's main screen: two panels side by side over the command line and the key bar.
#pragma once

#include <string>

#include "host/screen/file_panel.h"
#include "host/screen/key_bar.h"
#include "host/screen/screen_buffer.h"

struct PanelScreen {
    PanelModel left;
    PanelModel right;
    std::string prompt;   // UTF-8, "C:\Work>"
    std::string command;  // UTF-8, what is typed on the command line
    KeyBarLabels keyBar;  // the active panel's
    KeyBarModifier modifier = KeyBarModifier::None;
};

// The whole screen; the terminal's cursor ends the command line.
void DrawPanelScreen(ScreenBuffer& screen, const PanelScreen& model);

// The halves the panels take: the screen less its last two lines.
Rect LeftPanelArea(const ScreenBuffer& screen);
Rect RightPanelArea(const ScreenBuffer& screen);
