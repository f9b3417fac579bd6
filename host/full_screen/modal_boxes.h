// Far's boxes as a person answers them on the full screen: drawn over the host's picture, the
// keys taken until an answer. A message box: Left/Right and Tab/Shift+Tab move the focus, Enter
// presses the focused button, a button's hot letter (the one after '&', alone or with Alt)
// presses it, Esc closes. An input box: its line edits (characters, Left/Right, Home/End,
// Backspace, Delete), Tab moves between the line and the buttons, Enter takes the line, Esc
// closes; a hot letter presses its button with Alt, or alone while a button has the focus (on
// the line a letter is typed).
#pragma once

#include <functional>

#include "host/far/text_box.h"
#include "host/screen/hot_letters.h"
#include "host/screen/input_box.h"
#include "host/screen/screen_io.h"
#include "host/sessions/conversation.h"

// Draws the host's picture into a screen of the terminal's size, the box goes over it. Called for
// every picture, so that a resized terminal gets one that fits.
using Background = std::function<void(ScreenBuffer& screen)>;

// A screen of the terminal's size with `under` drawn into it and `over` (a box, when there is
// one) over that, shown on the terminal; on a terminal too small for Far's layout the size
// notice instead.
void ShowOver(ScreenIo& io, const Background& under,
              const std::function<void(ScreenBuffer& screen)>& over);

// The 0-based button pressed, or -1 for Esc.
int RunMessageBox(ScreenIo& io, const Background& under, const TextBox& box);

// Text with the line for Enter (on the line or on OK), Button 1 for Cancel, Escape for Esc.
Reply RunInputBox(ScreenIo& io, const Background& under, InputBoxModel box);
