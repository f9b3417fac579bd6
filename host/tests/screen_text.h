// Parts of an in-memory screen as text lines and roles, for tests that compare what is drawn.
#pragma once

#include <string>
#include <vector>

#include "host/screen/screen_buffer.h"
#include "host/screen/utf8_characters.h"

// The rows of `area` as UTF-8, one string per row.
inline std::vector<std::string> LinesOf(const ScreenBuffer& screen, const Rect& area) {
    std::vector<std::string> lines;
    for (int row = area.top; row < area.top + area.height; ++row) {
        std::string line;
        for (int column = area.left; column < area.left + area.width; ++column)
            line += EncodeUtf8(CellAt(screen, column, row)->character);
        lines.push_back(line);
    }
    return lines;
}

inline ColourRole RoleAt(const ScreenBuffer& screen, int column, int row) {
    return CellAt(screen, column, row)->role;
}
