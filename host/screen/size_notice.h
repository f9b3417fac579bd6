// The host draws Far's screen on a terminal of at least 80 × 25 cells, the size Far's layout is
// made for; on a smaller one it says, in the middle of what there is, what it needs.
#pragma once

#include "host/screen/screen_buffer.h"

constexpr int kLeastScreenWidth = 80;
constexpr int kLeastScreenHeight = 25;

bool ScreenBigEnough(const ScreenBuffer& screen);

// The whole screen cleared, the needed and the present sizes on two centred lines.
void DrawSizeNotice(ScreenBuffer& screen);
