// Far's boxes (messages and the input line) drawn as text, in UTF-8, one box per call. The
// layout follows Far's message box: the title in the top border, the body lines centred (or
// left-aligned), separators across the box with their text centred, the buttons in the last row.
#pragma once

#include <string>
#include <vector>

// The screen the host pretends to have: Far keeps a message this much narrower than the screen.
constexpr int kScreenWidth = 80;
constexpr int kMessageMargin = 15;
constexpr int kMaxBoxTextWidth = kScreenWidth - 1 - kMessageMargin;

struct BoxLine {
    enum class Kind { Text, SingleSeparator, DoubleSeparator };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8
};

struct TextBox {
    std::string title;  // UTF-8
    std::vector<BoxLine> body;
    std::vector<std::string> buttons;  // UTF-8 labels, shown numbered from 1
    bool warning = false;              // Far draws these in red; here the title is marked
    bool leftAlign = false;
    // Counts into the width as Far counts it: a separator's marker byte takes a column.
    bool separatorMarkerCounts = true;
};

// The box as lines of text, each ending in '\n'.
std::string DrawTextBox(const TextBox& box);

// A button label as shown: Far's hot-key marker '&' is dropped ("&&" stands for one '&').
std::string ButtonLabel(const std::string& label);
