// F1 on the full screen: the plug-in's help file in Far's help window over the panels. Up, Down,
// PgUp, PgDn, Home and End scroll; Tab and Shift+Tab move the focus from link to link, scrolling
// to show it; Enter follows the focused link; Backspace (or Alt+F1) goes back to the topic
// before; F1 goes to the Contents topic; Esc or F10 closes the window.
#pragma once

#include <string>

#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/modal_boxes.h"

// The help window over `under`, from `topic` of the help file `fileBytes` (OEM), until it is
// closed. A topic the file lacks is a page that says so.
void RunHelpViewer(ScreenIo& io, const Background& under, const std::string& fileBytes,
                   const std::string& topic);

// F1 on the panels: the module's help file from its Contents topic, as Far opens a plug-in's
// help; a notice when the module has none.
void HelpKey(FullScreen& screen);
