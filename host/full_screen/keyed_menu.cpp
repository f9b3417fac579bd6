/*
 * Lays out menu lines in two passes: the first finds the widest label with its key, the second
 * pads each line to that width so that the keys end in one column. Widths count characters and not
 * UTF-8 bytes, or labels outside ASCII would push their keys out of line.
 */
#include "host/full_screen/keyed_menu.h"

#include <algorithm>

#include "host/screen/utf8_characters.h"

namespace {

// The least gap between a label and its key.
constexpr std::size_t kKeyGap = 3;

std::size_t Width(const std::string& text) {
    return DecodeUtf8(text).size();
}

// The label without its '&', and where its hot letter is (-1: none).
std::string Unmarked(const char* label, int& hotKeyAt) {
    std::string text;
    hotKeyAt = -1;
    for (const char* c = label; *c != '\0'; ++c) {
        // "Co&py" becomes "Copy" with the hot letter at 2. A '&' at the very end marks nothing and
        // stays in the text.
        if (*c == '&' && c[1] != '\0') {
            hotKeyAt = static_cast<int>(Width(text));
            continue;
        }
        text += *c;
    }
    return text;
}

}  // namespace

std::vector<MenuItem> KeyedMenuItems(const std::vector<KeyedMenuLine>& lines,
                                     const std::vector<std::string>& marks) {
    std::size_t widest = 0;
    for (const KeyedMenuLine& line : lines) {
        if (line.label == nullptr) continue;
        int at = 0;
        const std::size_t key = Width(line.key);
        // "Re-read" with "Ctrl-R" needs 7 + 3 + 6 = 16; a line without a key needs no gap.
        widest = std::max(widest, Width(Unmarked(line.label, at)) + (key ? kKeyGap + key : 0));
    }
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const KeyedMenuLine& line = lines[i];
        if (line.label == nullptr) {
            items.push_back({"", -1, true});
            continue;
        }
        const std::string mark = i < marks.size() ? marks[i] : std::string();
        int hotKeyAt = -1;
        const std::string label = Unmarked(line.label, hotKeyAt);
        MenuItem item;
        // `widest` is at least this label and key together, so the unsigned subtraction cannot
        // wrap. At a widest of 20, "Re-read" and "Ctrl-R" get 7 spaces between them.
        item.text =
            mark + label + std::string(widest - Width(label) - Width(line.key), ' ') + line.key;
        // The mark goes before the label and moves the hot letter right by its width.
        item.hotKeyAt = hotKeyAt < 0 ? -1 : hotKeyAt + static_cast<int>(Width(mark));
        item.disabled = !line.done;
        items.push_back(item);
    }
    return items;
}
