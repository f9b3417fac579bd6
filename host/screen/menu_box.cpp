#include "host/screen/menu_box.h"

#include <algorithm>

#include "host/screen/panel_screen.h"
#include "host/screen/utf8_characters.h"

namespace {

// The frame and the blank column on each side of the items.
constexpr int kMenuSideColumns = 2;
// A menu bar's menu starts on the line under the bar.
constexpr int kUnderBarRow = 1;

Rect PlaceArea(const ScreenBuffer& screen, MenuPlace place) {
    switch (place) {
        case MenuPlace::LeftPanel:
            return LeftPanelArea(screen);
        case MenuPlace::RightPanel:
            return RightPanelArea(screen);
        case MenuPlace::UnderBar: {
            // Its height is that of the screen under the bar.
            Rect under = WholeScreen(screen);
            under.top = kUnderBarRow;
            under.height -= kUnderBarRow;
            return under;
        }
        case MenuPlace::Screen:
            break;
    }
    return WholeScreen(screen);
}

int TextWidth(const std::string& text) {
    return static_cast<int>(DecodeUtf8(text).size());
}

void DrawItem(ScreenBuffer& screen, const Rect& row, const MenuItem& item, bool underCursor) {
    const ColourRole text = item.disabled ? ColourRole::MenuDisabled
                            : underCursor ? ColourRole::MenuCursor
                                          : ColourRole::MenuText;
    const ColourRole hotKey = item.disabled ? ColourRole::MenuDisabled
                              : underCursor ? ColourRole::MenuCursorHotKey
                                            : ColourRole::MenuHotKey;
    FillRect(screen, row, U' ', text);
    const std::u32string characters = DecodeUtf8(item.text);
    const int room = row.width - 2;
    for (int i = 0; i < static_cast<int>(characters.size()) && i < room; ++i)
        PutCell(screen, row.left + 1 + i, row.top, characters[static_cast<std::size_t>(i)],
                i == item.hotKeyAt ? hotKey : text);
}

}  // namespace

char32_t MenuHotKey(const MenuItem& item) {
    const std::u32string characters = DecodeUtf8(item.text);
    if (item.separator || item.disabled || item.hotKeyAt < 0 ||
        item.hotKeyAt >= static_cast<int>(characters.size()))
        return 0;
    // The same under every locale, so that a Cyrillic letter is found in either case.
    return LowerCaseLetter(characters[static_cast<std::size_t>(item.hotKeyAt)]);
}

Rect DrawMenuBox(ScreenBuffer& screen, const MenuModel& menu) {
    const Rect area = PlaceArea(screen, menu.place);
    // The title keeps a frame line on each side of it.
    int inner = TextWidth(menu.title) + 4;
    for (const MenuItem& item : menu.items) inner = std::max(inner, TextWidth(item.text) + 2);
    const int width = std::min(inner + kMenuSideColumns, area.width);
    const int count = static_cast<int>(menu.items.size());
    const int rows = std::max(std::min(count, area.height - 2), 0);
    Rect box = {area.left + (area.width - width) / 2, area.top + (area.height - rows - 2) / 2,
                width, rows + 2};
    if (menu.place == MenuPlace::UnderBar) {
        // Kept on the screen: a menu near the right edge moves left as far as it must.
        box.left = std::max(std::min(menu.barColumn, screen.width - width), 0);
        box.top = kUnderBarRow;
    }
    FillRect(screen, box, U' ', ColourRole::MenuText);
    DrawFrame(screen, box, FrameStyle::Double, menu.title, ColourRole::MenuText,
              ColourRole::MenuText);

    const int cursor = std::clamp(menu.cursor, 0, std::max(count - 1, 0));
    const int top = cursor >= rows ? cursor - rows + 1 : 0;
    const int right = box.left + box.width - 1;
    for (int line = 0; line < rows; ++line) {
        const MenuItem& item = menu.items[static_cast<std::size_t>(top + line)];
        const int row = box.top + 1 + line;
        if (item.separator) {
            FillRect(screen, {box.left + 1, row, box.width - 2, 1}, U'─', ColourRole::MenuText);
            PutCell(screen, box.left, row, U'╟', ColourRole::MenuText);
            PutCell(screen, right, row, U'╢', ColourRole::MenuText);
            continue;
        }
        DrawItem(screen, {box.left + 1, row, box.width - 2, 1}, item, top + line == cursor);
    }
    return box;
}
