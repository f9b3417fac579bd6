// A page of the viewer: the file's name on the top line, then as many of its lines as the area
// holds from the first one in sight, each cut at the right edge, tabs set every eight columns.
#pragma once

#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"

struct ViewerPage {
    std::string fileName;            // UTF-8
    std::vector<std::string> lines;  // UTF-8, without line ends
    int firstLine = 0;
    // The columns scrolled off on the left, counted after the tabs are set.
    int firstColumn = 0;
    // A word on the title line before the position (UTF-8): how much of the file is shown.
    std::string note;
    // The code page the lines are read in, as the title line names it ("DOS"), after the note.
    std::string codePageName;
};

void DrawViewerPage(ScreenBuffer& screen, const Rect& area, const ViewerPage& page);

// The line with each tab made the blanks up to the next eighth column.
std::string ExpandViewerTabs(const std::string& line);
