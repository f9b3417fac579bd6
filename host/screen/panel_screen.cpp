/*
 * Splits the screen into two panels, a command line and a key bar, and draws them from one model.
 * The area functions also serve menu placement, so a menu is centred over the same half its panel
 * fills.
 */
#include "host/screen/panel_screen.h"

namespace {

// The command line and the key bar.
constexpr int kLinesUnderPanels = 2;

}  // namespace

Rect LeftPanelArea(const ScreenBuffer& screen) {
    return {0, 0, screen.width / 2, screen.height - kLinesUnderPanels};
}

Rect RightPanelArea(const ScreenBuffer& screen) {
    // The right panel takes the odd column: 81 columns split into 40 and 41.
    const int left = screen.width / 2;
    return {left, 0, screen.width - left, screen.height - kLinesUnderPanels};
}

void DrawPanelScreen(ScreenBuffer& screen, const PanelScreen& model) {
    DrawFilePanel(screen, LeftPanelArea(screen), model.left);
    DrawFilePanel(screen, RightPanelArea(screen), model.right);

    const int commandRow = screen.height - 2;
    const Rect line = {0, commandRow, screen.width, 1};
    FillRect(screen, line, U' ', ColourRole::CommandLine);
    int column = PutText(screen, line, 0, commandRow, model.prompt, ColourRole::CommandLine);
    column += PutText(screen, line, column, commandRow, model.command, ColourRole::CommandLine);
    // Once the prompt and the command fill the line, no column is left for the cursor and it is
    // hidden.
    screen.cursorVisible = column < screen.width;
    screen.cursorColumn = column;
    screen.cursorRow = commandRow;

    DrawKeyBar(screen, screen.height - 1, model.keyBar, model.modifier);
}
