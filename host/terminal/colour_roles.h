// How each colour role of the screen looks on a terminal: Far's classic colours where the
// terminal has them (blue panels, cyan key bar, black-on-cyan cursor, red warnings, cyan help), and
// bold or reverse video where it has none, so that the cursor and the focus still show.
#pragma once

#include "host/screen/screen_buffer.h"

// The eight colours every colour terminal has, numbered as curses numbers them.
enum class TerminalColour { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };

struct RoleLook {
    TerminalColour foreground = TerminalColour::White;
    TerminalColour background = TerminalColour::Black;
    bool bright = false;  // Far's light shades (bright white, yellow, light cyan) are bold here
    // Without colours: only what must stand out does.
    bool monoBold = false;
    bool monoReverse = false;
};

RoleLook LookOf(ColourRole role);

// Every role, for a terminal layer that makes one colour pair per role.
constexpr int kColourRoleCount = static_cast<int>(ColourRole::InfoValue) + 1;
