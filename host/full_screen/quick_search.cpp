/*
 * Runs the quick search as a loop over key presses that keeps the typed text and moves the active
 * panel's cursor. Each key either changes the text or the cursor, asks for a redraw, or ends the
 * loop; after the first three the box is drawn again and the next key awaited. A key the search
 * does not use is returned, so that the caller can act on it.
 */
#include "host/full_screen/quick_search.h"

#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/file_keys.h"
#include "host/screen/panel_screen.h"
#include "host/screen/quick_search_box.h"
#include "host/screen/utf8_characters.h"

namespace {

bool Matches(const PanelRow& row, const std::u32string& typed) {
    return MatchesOneMask(row.name, EncodeUtf8(typed) + "*");
}

// The first row from `from` on (round to the top after the last) that matches; -1 for none.
int MatchFrom(const PanelModel& panel, int from, const std::u32string& typed) {
    const int count = PanelRowCount(panel);
    for (int step = 0; step < count; ++step) {
        // `from` may equal the row count, as it does for Ctrl+Enter on the last row. With 5 rows
        // and `from` 5 the order is 0, 1, 2, 3, 4, so the starting row is tried last and a lone
        // match stays put.
        const int row = (from + step) % count;
        const PanelRow* item = RowAt(panel, row);
        if (item != nullptr && Matches(*item, typed)) return row;
    }
    return -1;
}

// Alt is not looked at, so letters count with or without it; characters below the space are
// control codes and are refused.
bool IsSearchCharacter(const KeyPress& press) {
    return press.key == Key::Character && (press.modifiers & kCtrl) == 0 && press.character >= U' ';
}

}  // namespace

bool StartsQuickSearch(const KeyPress& press) {
    return IsSearchCharacter(press) && (press.modifiers & kAlt) != 0;
}

std::optional<KeyPress> RunQuickSearch(FullScreen& screen, const KeyPress& first) {
    const int side = ActiveSide(screen);
    std::u32string typed;
    KeyPress press = first;
    for (;;) {
        PanelModel& panel = screen.sides[side];
        if (IsSearchCharacter(press)) {
            const std::u32string longer = typed + press.character;
            // The search starts at the top again for each added character, even after Ctrl+Enter
            // has moved on to a later match.
            const int row = MatchFrom(panel, 0, longer);
            // A character that leaves nothing to find is not taken, as Far refuses it.
            if (row >= 0) {
                typed = longer;
                panel.cursor = row;
            }
        } else if (IsKey(press, Key::Backspace)) {
            if (!typed.empty()) typed.pop_back();
            // With the text emptied there is nothing to look for, and the cursor stays where it
            // is.
            const int row = typed.empty() ? -1 : MatchFrom(panel, 0, typed);
            if (row >= 0) panel.cursor = row;
        } else if (IsKey(press, Key::Enter, kCtrl)) {
            const int row = MatchFrom(panel, panel.cursor + 1, typed);
            if (row >= 0) panel.cursor = row;
        } else if (press.key == Key::Resize || press.key == Key::None) {
            // Drawn again for the new size.
        } else if (IsKey(press, Key::Escape)) {
            return std::nullopt;
        } else {
            return press;
        }
        KeepCursorInSight(panel, VisibleRows(screen));
        const std::string text = EncodeUtf8(typed);
        ShowOver(screen.talk.Io(), MainScreenBackground(screen), [&](ScreenBuffer& buffer) {
            const Rect area = side == 0 ? LeftPanelArea(buffer) : RightPanelArea(buffer);
            DrawQuickSearchBox(buffer, area, text);
        });
        press = screen.talk.Io().WaitForKey();
    }
}
