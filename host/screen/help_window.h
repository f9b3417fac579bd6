// The help window as Far draws it over the panels: a double frame nearly the screen's size with
// the help's name in it, the topic's header lines under the frame with a line beneath them, and
// the body below, scrolled; highlighted text and links each in their colour, the focused link
// in its own.
#pragma once

#include <string>

#include "host/far/help_file.h"
#include "host/screen/screen_buffer.h"

struct HelpWindowModel {
    std::string frameTitle;  // UTF-8, as every text of `page`
    HelpPage page;
    int topLine = 0;       // the first body line in sight
    int focusedLink = -1;  // an index in page.links, or -1
};

// The window's frame on `screen`: two rows clear above and below it, as Far leaves them, and as
// wide as the body's lines need (on an 80-column screen nearly the whole width), centred.
Rect HelpWindowArea(const ScreenBuffer& screen);

// The body lines the window shows at once on a screen `screenHeight` rows high.
int HelpBodyRows(int screenHeight, const HelpPage& page);

void DrawHelpWindow(ScreenBuffer& screen, const HelpWindowModel& model);
