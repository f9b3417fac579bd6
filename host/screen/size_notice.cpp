/*
 * Tests a screen against the least size and paints the two-line notice over all of it, using the
 * size held in the buffer itself.
 */
#include "host/screen/size_notice.h"

#include <string>

#include "host/texts/host_texts.h"

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "×" + std::to_string(height);
}

}  // namespace

bool ScreenBigEnough(const ScreenBuffer& screen) {
    return screen.width >= kLeastScreenWidth && screen.height >= kLeastScreenHeight;
}

void DrawSizeNotice(ScreenBuffer& screen) {
    const Rect whole = WholeScreen(screen);
    FillRect(screen, whole, U' ', ColourRole::CommandLine);
    screen.cursorVisible = false;
    // On 20 rows the pair takes rows 9 and 10; on a single row -1 / 2 truncates to 0, so the first
    // line still shows.
    const int row = (screen.height - 2) / 2;
    PutCentred(
        screen, whole, 0, row, screen.width,
        HostSaysWith(HostText::ScreenNeeds, {SizeText(kLeastScreenWidth, kLeastScreenHeight)}),
        ColourRole::CommandLine);
    PutCentred(screen, whole, 0, row + 1, screen.width,
               HostSaysWith(HostText::ScreenNow, {SizeText(screen.width, screen.height)}),
               ColourRole::CommandLine);
}
