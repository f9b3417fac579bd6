#include "host/screen/quick_search_box.h"

#include <algorithm>

#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

// The box starts this far in from the panel's left edge and keeps as much room on the right.
constexpr int kPanelIndent = 5;
constexpr int kNarrowestBox = 12;
// The frame and a blank column on each side of the text.
constexpr int kSideColumns = 2;
constexpr int kRows = 3;

}  // namespace

Rect DrawQuickSearchBox(ScreenBuffer& screen, const Rect& panel, const std::string& text) {
    const int width = std::max(panel.width - 2 * kPanelIndent, kNarrowestBox);
    const Rect box = {panel.left + (panel.width - width) / 2, panel.top + panel.height - 1, width,
                      kRows};
    FillRect(screen, box, U' ', ColourRole::BoxText);
    DrawFrame(screen, box, FrameStyle::Double, HostSays(HostText::SearchTitle),
              ColourRole::BoxFrame, ColourRole::BoxText);
    const Rect field = {box.left + kSideColumns, box.top + 1, box.width - 2 * kSideColumns, 1};
    FillRect(screen, field, U' ', ColourRole::EditField);
    const std::u32string characters = DecodeUtf8(text);
    // The end of a long text stays in sight, with a column for the caret after it.
    const int shown = std::min(static_cast<int>(characters.size()), std::max(field.width - 1, 0));
    const std::size_t first = characters.size() - static_cast<std::size_t>(shown);
    for (int i = 0; i < shown; ++i)
        PutCell(screen, field.left + i, field.top, characters[first + static_cast<std::size_t>(i)],
                ColourRole::EditField);
    screen.cursorVisible = true;
    screen.cursorColumn = field.left + shown;
    screen.cursorRow = field.top;
    return box;
}
