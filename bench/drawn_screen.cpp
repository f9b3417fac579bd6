#include "bench/drawn_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/far/display_text.h"
#include "host/far/message_items.h"
#include "host/far/text_box.h"

namespace {

constexpr int kScreenHeight = 25;
constexpr size_t kCellCount = static_cast<size_t>(kScreenWidth) * kScreenHeight;
constexpr DWORD kButtonSets = 0x70000;

// A console cell as Far keeps it: the character and its colours.
struct Cell {
    uint16_t Character;
    uint16_t Attributes;
};

Cell screen[kCellCount];
int screensHeld;

std::vector<std::string> Items(DWORD flags, const char* const* items, int itemsNumber) {
    std::vector<std::string> all;
    if (flags & FMSG_ALLINONE) {
        // The argument is really the one text: a line feed ends an item, and one at the very end
        // adds no empty item.
        const char* start = reinterpret_cast<const char*>(items);
        for (const char* c = start;; ++c) {
            if (*c != '\n' && *c != '\0') continue;
            if (*c == '\n' || c != start || all.empty()) all.emplace_back(start, c);
            if (*c == '\0') break;
            start = c + 1;
        }
    } else {
        for (int i = 0; i < itemsNumber; ++i) all.emplace_back(items[i] != nullptr ? items[i] : "");
    }
    return all;
}

// The drawn lines into the cells from the top left, one cell per byte: what a console write of
// the box would touch.
void IntoCells(const std::string& drawn) {
    size_t row = 0;
    size_t column = 0;
    for (char c : drawn) {
        if (c == '\n') {
            if (++row == kScreenHeight) return;
            column = 0;
            continue;
        }
        if (column < static_cast<size_t>(kScreenWidth))
            screen[row * kScreenWidth + column] = {static_cast<unsigned char>(c), 0x1F};
        ++column;
    }
}

}  // namespace

int DrawMessageBox(DWORD flags, const char* const* items, int itemsNumber, int buttonsNumber) {
    if (items == nullptr) return -1;
    std::vector<std::string> all = Items(flags, items, itemsNumber);
    TextBox box;
    box.warning = (flags & FMSG_WARNING) != 0;
    box.leftAlign = (flags & FMSG_LEFTALIGN) != 0;
    if (!all.empty()) box.title = DisplayFromOem(all[0]);
    // The last items are the buttons, unless the flags name a set of the host's own (which the
    // benchmarks never meet: a box with buttons is a question, and a benchmark asks none).
    size_t buttons =
        (flags & kButtonSets) != 0 ? 0 : static_cast<size_t>(std::max(buttonsNumber, 0));
    size_t bodyEnd = all.size() - std::min(buttons, all.empty() ? 0 : all.size() - 1);
    for (size_t i = bodyEnd; i < all.size(); ++i) box.buttons.push_back(DisplayFromOem(all[i]));
    for (size_t i = 1; i < bodyEnd; ++i) box.body.push_back(BoxLineFromOem(all[i]));
    IntoCells(DrawTextBox(box));
    return 0;
}

HANDLE SaveScreenCopy() {
    Cell* copy = new Cell[kCellCount];
    std::memcpy(copy, screen, sizeof screen);
    ++screensHeld;
    return copy;
}

void RestoreScreenCopy(HANDLE saved) {
    if (saved == nullptr) return;
    Cell* copy = static_cast<Cell*>(saved);
    std::memcpy(screen, copy, sizeof screen);
    delete[] copy;
    --screensHeld;
}

int ScreensHeld() {
    return screensHeld;
}
