// A message box drawn as Far draws the plug-in's Message: centred on the screen, the title in the
// frame, the body lines centred (or left-aligned), separators across the frame, the buttons on
// the last line. The box is the line host's TextBox, so both read the plug-in's items alike.
#pragma once

#include "host/far/text_box.h"
#include "host/screen/screen_buffer.h"

// `focusedButton` < 0 when no button has the focus. The dialog area drawn, which may reach past
// the screen's edges when the buttons alone are wider than the screen.
Rect DrawMessageBox(ScreenBuffer& screen, const TextBox& box, int focusedButton);
