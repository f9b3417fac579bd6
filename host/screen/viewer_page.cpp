/*
 * Paints one page of a text: a title line with the name on the left and the position flush right,
 * then the lines from the first one in sight. Tabs are expanded before the left columns are cut
 * off, so that scrolling sideways moves by screen columns. Nothing is kept between calls, as the
 * page carries the scroll position.
 */
#include "host/screen/viewer_page.h"

#include <algorithm>

#include "host/screen/utf8_characters.h"

namespace {

constexpr int kTabWidth = 8;

// The characters from `column` on.
std::string FromColumn(const std::string& line, int column) {
    if (column <= 0) return line;
    const std::u32string characters = DecodeUtf8(line);
    if (static_cast<std::size_t>(column) >= characters.size()) return std::string();
    return EncodeUtf8(characters.substr(static_cast<std::size_t>(column)));
}

}  // namespace

std::string ExpandViewerTabs(const std::string& line) {
    std::string expanded;
    int column = 0;
    for (char32_t c : DecodeUtf8(line)) {
        if (c == U'\t') {
            // From column 10 this gives 8 - 2 = 6 blanks, up to column 16; a tab at column 8 gives
            // a full 8.
            const int spaces = kTabWidth - column % kTabWidth;
            expanded.append(static_cast<std::size_t>(spaces), ' ');
            column += spaces;
        } else {
            expanded += EncodeUtf8(c);
            ++column;
        }
    }
    return expanded;
}

void DrawViewerPage(ScreenBuffer& screen, const Rect& area, const ViewerPage& page) {
    if (area.height < 1) return;
    const Rect titleLine = {area.left, area.top, area.width, 1};
    FillRect(screen, titleLine, U' ', ColourRole::ViewerTitle);
    const int count = static_cast<int>(page.lines.size());
    // The number counts from 1 and is held to the count, so an empty file shows 0/0.
    std::string position =
        std::to_string(std::min(page.firstLine + 1, count)) + "/" + std::to_string(count);
    if (!page.codePageName.empty()) position = page.codePageName + "  " + position;
    if (!page.note.empty()) position = page.note + "  " + position;
    const int positionWidth = static_cast<int>(DecodeUtf8(position).size());
    // The name is cut one column short of the position, so that a long one doesn't run into it.
    const Rect nameRoom = {area.left, area.top, std::max(area.width - positionWidth - 1, 0), 1};
    PutText(screen, nameRoom, area.left, area.top, page.fileName, ColourRole::ViewerTitle);
    PutText(screen, titleLine, area.left + area.width - positionWidth, area.top, position,
            ColourRole::ViewerTitle);

    const Rect text = {area.left, area.top + 1, area.width, area.height - 1};
    FillRect(screen, text, U' ', ColourRole::ViewerText);
    for (int row = 0; row < text.height; ++row) {
        // A negative first line is read as 0, which keeps the index valid.
        const int index = std::max(page.firstLine, 0) + row;
        if (index >= count) break;
        const std::string& line = page.lines[static_cast<std::size_t>(index)];
        PutText(screen, text, text.left, text.top + row,
                FromColumn(ExpandViewerTabs(line), page.firstColumn), ColourRole::ViewerText);
    }
}
