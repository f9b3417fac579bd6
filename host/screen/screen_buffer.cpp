/*
 * Draws into a row-by-row grid of cells that any later picture is read from. Fills, texts and
 * frames write each cell through PutCell, which drops whatever CellAt finds off the screen, so
 * callers may pass areas and positions that reach past the edges. Texts come in as UTF-8 and are
 * decoded to code points, one to a cell; ScreenLines encodes the cells back, row by row.
 */
#include "host/screen/screen_buffer.h"

#include <algorithm>

#include "host/screen/utf8_characters.h"

namespace {

struct FramePieces {
    char32_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr FramePieces kDoubleFrame = {U'╔', U'╗', U'╚', U'╝', U'═', U'║'};
constexpr FramePieces kSingleFrame = {U'┌', U'┐', U'└', U'┘', U'─', U'│'};

bool Inside(const Rect& area, int column, int row) {
    return column >= area.left && column < area.left + area.width && row >= area.top &&
           row < area.top + area.height;
}

}  // namespace

ScreenBuffer MakeScreen(int width, int height) {
    ScreenBuffer screen;
    // A negative size counts as 0, which gives a screen without cells on which every CellAt
    // returns null.
    screen.width = std::max(width, 0);
    screen.height = std::max(height, 0);
    // The cast comes first so that the product is computed in size_t and not in int.
    screen.cells.assign(static_cast<std::size_t>(screen.width) * screen.height, Cell{});
    return screen;
}

Cell* CellAt(ScreenBuffer& screen, int column, int row) {
    if (column < 0 || row < 0 || column >= screen.width || row >= screen.height) return nullptr;
    return &screen.cells[static_cast<std::size_t>(row) * screen.width + column];
}

const Cell* CellAt(const ScreenBuffer& screen, int column, int row) {
    // The cast is sound because the other overload only looks the cell up and writes nothing, and
    // the result is const again on return.
    return CellAt(const_cast<ScreenBuffer&>(screen), column, row);
}

void PutCell(ScreenBuffer& screen, int column, int row, char32_t character, ColourRole role) {
    if (Cell* cell = CellAt(screen, column, row)) *cell = {character, role};
}

// Right and bottom are the first column and row past the area. Areas that don't meet come out with
// size 0, never negative: columns 0..9 and 12..16 give left 12, right 10 and so width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

Rect WholeScreen(const ScreenBuffer& screen) {
    return {0, 0, screen.width, screen.height};
}

void FillRect(ScreenBuffer& screen, const Rect& area, char32_t character, ColourRole role) {
    for (int row = area.top; row < area.top + area.height; ++row)
        for (int column = area.left; column < area.left + area.width; ++column)
            PutCell(screen, column, row, character, role);
}

// The clip is tested for each character, so a text may start left of it: "abcd" at column -2 with
// a clip from column 0 shows "cd" at columns 0 and 1, and the result is still 4.
int PutText(ScreenBuffer& screen, const Rect& clip, int column, int row, const std::string& utf8,
            ColourRole role) {
    const std::u32string characters = DecodeUtf8(utf8);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        int at = column + static_cast<int>(i);
        if (Inside(clip, at, row)) PutCell(screen, at, row, characters[i], role);
    }
    return static_cast<int>(characters.size());
}

// Writes only the text's own cells; the blanks on either side keep what was there, so the
// background has to be filled beforehand.
void PutCentred(ScreenBuffer& screen, const Rect& clip, int column, int row, int width,
                const std::string& utf8, ColourRole role) {
    const int used = static_cast<int>(DecodeUtf8(utf8).size());
    const Rect line = Intersect(clip, {column, row, width, 1});
    // An odd blank goes to the right: 7 characters in 10 columns start at (10 - 7) / 2 = 1. A text
    // wider than the line starts at `column` and loses its tail to `line`.
    PutText(screen, line, column + std::max(width - used, 0) / 2, row, utf8, role);
}

void DrawFrame(ScreenBuffer& screen, const Rect& area, FrameStyle style, const std::string& title,
               ColourRole frameRole, ColourRole titleRole) {
    // The four corners need two columns and two rows; anything smaller gets neither frame nor
    // title.
    if (area.width < 2 || area.height < 2) return;
    const FramePieces& pieces = style == FrameStyle::Double ? kDoubleFrame : kSingleFrame;
    const int right = area.left + area.width - 1;
    const int bottom = area.top + area.height - 1;
    for (int column = area.left + 1; column < right; ++column) {
        PutCell(screen, column, area.top, pieces.horizontal, frameRole);
        PutCell(screen, column, bottom, pieces.horizontal, frameRole);
    }
    for (int row = area.top + 1; row < bottom; ++row) {
        PutCell(screen, area.left, row, pieces.vertical, frameRole);
        PutCell(screen, right, row, pieces.vertical, frameRole);
    }
    PutCell(screen, area.left, area.top, pieces.topLeft, frameRole);
    PutCell(screen, right, area.top, pieces.topRight, frameRole);
    PutCell(screen, area.left, bottom, pieces.bottomLeft, frameRole);
    PutCell(screen, right, bottom, pieces.bottomRight, frameRole);
    if (title.empty()) return;
    const int room = area.width - 2;
    std::u32string shown = U" " + DecodeUtf8(title) + U" ";
    // The cut takes the trailing space first, then the title's end. An area of width 2 leaves no
    // room, and the title vanishes while the corners stay.
    if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
    // The title overwrites part of the top line, so it has to come after the frame. With width 12
    // the room is 10; "abc" with its spaces takes 5 and starts 1 + (10 - 5) / 2 = 3 columns from
    // the left edge.
    const int start = area.left + 1 + (room - static_cast<int>(shown.size())) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i)
        PutCell(screen, start + static_cast<int>(i), area.top, shown[i], titleRole);
}

std::vector<std::string> ScreenLines(const ScreenBuffer& screen) {
    std::vector<std::string> lines;
    for (int row = 0; row < screen.height; ++row) {
        std::string line;
        for (int column = 0; column < screen.width; ++column)
            line += EncodeUtf8(CellAt(screen, column, row)->character);
        lines.push_back(line);
    }
    return lines;
}
