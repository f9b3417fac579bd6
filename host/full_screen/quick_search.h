// Far's quick search on the full screen: Alt with a letter (or any character) opens the "Search"
// box under the active panel and puts the cursor on the first item whose name begins with what
// is typed, case ignored, '*' and '?' as in masks. Further characters (Alt held or not) add to
// it, but only while some item still matches; Backspace takes one back; Ctrl+Enter goes on to
// the next item that matches, from the top again after the last. Esc closes the box; any other
// key closes it and then does what it does on the panel.
#pragma once

#include <optional>

#include "host/full_screen/full_screen_state.h"

// Alt with a character, which opens the box.
bool StartsQuickSearch(const KeyPress& press);

// The search from its first key until the box closes; the key that closed it, unless it was Esc.
std::optional<KeyPress> RunQuickSearch(FullScreen& screen, const KeyPress& first);
