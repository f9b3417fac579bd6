// The key bar on the bottom line: each function key's number, then its label, the bar for the
// modifier being held. A plug-in's panel sets labels of its own (its KeyBarTitles); a key it
// leaves null or empty keeps the host's label.
#pragma once

#include <array>
#include <string>

#include "host/screen/screen_buffer.h"

constexpr int kFunctionKeys = 12;

enum class KeyBarModifier { None, Shift, Alt, Ctrl };

// UTF-8 labels, F1 first; empty: the host's own.
struct KeyBarLabels {
    std::array<std::string, kFunctionKeys> normal;
    std::array<std::string, kFunctionKeys> shift;
    std::array<std::string, kFunctionKeys> alt;
    std::array<std::string, kFunctionKeys> ctrl;
};

// The host's label for F`key` (1-based) on `modifier`'s bar; empty where the host has none.
std::string HostKeyLabel(KeyBarModifier modifier, int key);

// Each key takes at least this many columns, number included, so that a six-letter label stays
// whole; keys that do not fit are left out from F12 down (an 80-column bar shows F1 to F10).
constexpr int kKeyBarSlotWidth = 8;

void DrawKeyBar(ScreenBuffer& screen, int row, const KeyBarLabels& labels, KeyBarModifier modifier);
