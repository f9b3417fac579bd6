/*
 * Places and paints the help window. HelpWindowArea fixes the frame from the screen's size, and
 * DrawHelpWindow clears it, draws the frame and works down one row counter through the header, the
 * parting line and the body lines in sight. HelpBodyRows does the same subtraction without
 * drawing, so the margins and the header count have to stay the same in both.
 */
#include "host/screen/help_window.h"

#include <algorithm>

namespace {

// Far leaves two rows above and below its help window.
constexpr int kTopMargin = 2;
// The frame and a blank column on the right; the help's lines bring their own blank on the left.
constexpr int kFrameColumns = 3;

// An empty header takes no rows, not even the parting line; three header lines take 3 + 1 = 4.
int HeaderRows(const HelpPage& page) {
    // The header is parted from the body by a line of its own.
    return page.header.empty() ? 0 : static_cast<int>(page.header.size()) + 1;
}

ColourRole RoleOf(const HelpSpan& span, int focusedLink) {
    switch (span.look) {
        case HelpLook::Bold:
            return ColourRole::HelpBold;
        case HelpLook::Link:
            return span.link == focusedLink ? ColourRole::HelpFocusedLink : ColourRole::HelpLink;
        case HelpLook::Text:
            break;
    }
    return ColourRole::HelpText;
}

void PutHelpLine(ScreenBuffer& screen, const Rect& inside, int row, const HelpLine& line,
                 int focusedLink) {
    // Each span starts where the one before it ended, by the column count PutText returns.
    int column = inside.left;
    for (const HelpSpan& span : line)
        column += PutText(screen, inside, column, row, span.text, RoleOf(span, focusedLink));
}

}  // namespace

Rect HelpWindowArea(const ScreenBuffer& screen) {
    const int width = std::min(static_cast<int>(kHelpTextWidth) + kFrameColumns, screen.width);
    return {(screen.width - width) / 2, kTopMargin, width, screen.height - 2 * kTopMargin};
}

int HelpBodyRows(int screenHeight, const HelpPage& page) {
    // On 25 rows the inside is 25 - 4 - 2 = 19; a two-line header takes 3 of them and leaves 16
    // for the body.
    const int insideRows = screenHeight - 2 * kTopMargin - 2;
    return std::max(insideRows - HeaderRows(page), 0);
}

void DrawHelpWindow(ScreenBuffer& screen, const HelpWindowModel& model) {
    const Rect area = HelpWindowArea(screen);
    FillRect(screen, area, U' ', ColourRole::HelpText);
    DrawFrame(screen, area, FrameStyle::Double, model.frameTitle, ColourRole::HelpText,
              ColourRole::HelpText);
    const Rect inside = {area.left + 1, area.top + 1, area.width - 2, area.height - 2};

    int row = inside.top;
    for (const HelpLine& line : model.page.header) {
        // A header line that would land on the bottom frame ends the drawing, body included.
        if (row >= inside.top + inside.height) return;
        PutHelpLine(screen, inside, row++, line, model.focusedLink);
    }
    if (!model.page.header.empty()) {
        FillRect(screen, {inside.left, row, inside.width, 1}, U'─', ColourRole::HelpText);
        PutCell(screen, area.left, row, U'╟', ColourRole::HelpText);
        PutCell(screen, area.left + area.width - 1, row, U'╢', ColourRole::HelpText);
        ++row;
    }
    // The second rectangle starts lower but keeps the full inside height; the intersection trims
    // it to the rows that are left.
    const Rect body = Intersect(inside, {inside.left, row, inside.width, inside.height});
    const int count = static_cast<int>(model.page.body.size());
    // A negative topLine starts at the first line, and one past the end draws no body at all.
    for (int index = std::max(model.topLine, 0); index < count && row < body.top + body.height;
         ++index)
        PutHelpLine(screen, body, row++, model.page.body[static_cast<std::size_t>(index)],
                    model.focusedLink);
}
