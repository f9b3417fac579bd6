// Far's information panel in a panel's place: a double frame with "Information" in its top line,
// then one line a row. A separator runs across the panel, joined to the frame, its text centred
// on it; any other line has its label on the left and its value on the right, the label cut
// first where both do not fit. Lines past the bottom of the frame are not shown.
#pragma once

#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"

struct InfoRow {
    std::string label;  // UTF-8; a separator's text
    std::string value;  // UTF-8
    bool separator = false;
};

void DrawInfoPanel(ScreenBuffer& screen, const Rect& area, const std::vector<InfoRow>& rows);
