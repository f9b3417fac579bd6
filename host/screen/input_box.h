// Far's InputBox: a title, a prompt above an edit line that runs the width of the box, and OK and
// Cancel under a separator. The edit line scrolls so that the caret stays in sight, and the
// terminal's cursor is put at the caret while the line has the focus.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"

struct InputBoxModel {
    std::string title;      // UTF-8
    std::string prompt;     // UTF-8
    std::string text;       // UTF-8, what the line holds
    std::size_t caret = 0;  // in characters, 0 .. the text's length
    bool password = false;  // each character shown as '*'
    bool withButtons = true;
    // -1: the edit line; 0: OK; 1: Cancel.
    int focus = -1;
    // The text offered when the box opens is marked, as Far marks it: the first character typed
    // takes its place.
    bool textMarked = false;
};

// The dialog's width where the screen has room for it; a narrower screen gets a narrower box.
constexpr int kInputBoxWidth = 76;

// OK and Cancel, with their hot letters, in the language in use: focus 0 and 1.
std::vector<std::string> InputBoxButtons();

Rect DrawInputBox(ScreenBuffer& screen, const InputBoxModel& box);
