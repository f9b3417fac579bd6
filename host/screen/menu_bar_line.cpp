/*
 * Lays the menu titles out from left to right on the top line and returns where each begins, in
 * the order of `titles`, so that a caller can place a menu under its title. Only the drawing
 * depends on `chosen`, never the columns.
 */
#include "host/screen/menu_bar_line.h"

#include "host/far/text_box.h"
#include "host/screen/hot_letters.h"
#include "host/screen/utf8_characters.h"

namespace {

// The bar's first title starts this far in; each title has blanks on both sides of it.
constexpr int kFirstColumn = 2;
constexpr int kTitlePadding = 2;

}  // namespace

std::vector<int> DrawMenuBarLine(ScreenBuffer& screen, const std::vector<std::string>& titles,
                                 int chosen) {
    const Rect bar = {0, 0, screen.width, 1};
    FillRect(screen, bar, U' ', ColourRole::MenuText);
    std::vector<int> starts;
    int column = kFirstColumn;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // An index that matches no title, such as -1, leaves the whole bar in the plain colours.
        const bool isChosen = static_cast<int>(i) == chosen;
        const std::u32string title = DecodeUtf8(ButtonLabel(titles[i]));
        const int hotLetterAt = HotLetterAt(titles[i]);
        const int width = static_cast<int>(title.size()) + 2 * kTitlePadding;
        // This is the left edge of the coloured part, two columns before the first letter.
        starts.push_back(column);
        const ColourRole text = isChosen ? ColourRole::MenuCursor : ColourRole::MenuText;
        const ColourRole hotKey = isChosen ? ColourRole::MenuCursorHotKey : ColourRole::MenuHotKey;
        FillRect(screen, {column, 0, width, 1}, U' ', text);
        for (std::size_t c = 0; c < title.size(); ++c)
            PutCell(screen, column + kTitlePadding + static_cast<int>(c), 0, title[c],
                    static_cast<int>(c) == hotLetterAt ? hotKey : text);
        // A title of 4 letters at column 2 is 8 wide and fills columns 2 to 9; after a gap of two
        // the next starts at 12.
        column += width + kTitlePadding;
    }
    return starts;
}
