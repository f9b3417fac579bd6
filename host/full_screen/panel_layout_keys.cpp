/*
 * Changes the active side, the hidden flags and the order of the sides, which are numbered 0 for
 * left and 1 for right. What FullScreen keeps per side has to match the session's slots, so a swap
 * exchanges both together. DrawHiddenSides paints from the flags that HidePanelKey flips.
 */
#include "host/full_screen/panel_layout_keys.h"

#include <utility>

#include "host/screen/panel_screen.h"

namespace {

template <typename T>
void SwapSides(T (&sides)[kPanelCount]) {
    std::swap(sides[0], sides[1]);
}

}  // namespace

void OtherPanelKey(FullScreen& screen) {
    const int other = OtherSide(ActiveSide(screen));
    // While the information panel covers the other side, the side it describes stays the active
    // one: the keys never work on a panel out of sight.
    if (screen.informationOf >= 0 || screen.hidden[other]) return;
    screen.session.SetActive(other);
}

void SwapPanelsKey(FullScreen& screen) {
    screen.session.SwapPanels();
    SwapSides(screen.sides);
    SwapSides(screen.keyBars);
    SwapSides(screen.sorts);
    SwapSides(screen.hidden);
    SwapSides(screen.shownPlugin);
    SwapSides(screen.openedFrom);
    // A negative value means no information panel and stays as it is; a side's number is turned
    // over, 0 to 1.
    if (screen.informationOf >= 0) screen.informationOf = OtherSide(screen.informationOf);
}

void HidePanelKey(FullScreen& screen, int side) {
    screen.hidden[side] = !screen.hidden[side];
    const int other = OtherSide(side);
    // With the other side hidden too, the active side stays where it is.
    if (screen.hidden[side] && ActiveSide(screen) == side && !screen.hidden[other])
        screen.session.SetActive(other);
}

void OwnScreenKey(FullScreen& screen) {
    screen.talk.Io().ShowOwnScreenUntilKey();
}

void DrawHiddenSides(const FullScreen& screen, ScreenBuffer& buffer) {
    for (int side = 0; side < kPanelCount; ++side)
        if (screen.hidden[side])
            FillRect(buffer, side == 0 ? LeftPanelArea(buffer) : RightPanelArea(buffer), U' ',
                     ColourRole::CommandLine);
}
