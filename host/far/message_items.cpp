/*
 * Cuts one OEM text into items at line feeds and turns a single item into a box line, testing its
 * first byte for a separator marker before the rest is converted for display.
 */
#include "host/far/message_items.h"

#include "host/far/display_text.h"

namespace {

constexpr char kSingleSeparatorMarker = 1;
constexpr char kDoubleSeparatorMarker = 2;

}  // namespace

std::vector<std::string> SplitAllInOne(const char* text) {
    std::vector<std::string> items;
    std::string item;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            items.push_back(item);
            item.clear();
        } else {
            item += *c;
        }
    }
    // A closing line feed leaves item empty here, so "a\nb\n" gives two items, while an empty text
    // still gives one empty item.
    if (!item.empty() || items.empty()) items.push_back(item);
    return items;
}

BoxLine BoxLineFromOem(const std::string& oemItem) {
    BoxLine line;
    if (!oemItem.empty() && oemItem[0] == kSingleSeparatorMarker) {
        line.kind = BoxLine::Kind::SingleSeparator;
        line.text = DisplayFromOem(oemItem.substr(1));
    } else if (!oemItem.empty() && oemItem[0] == kDoubleSeparatorMarker) {
        line.kind = BoxLine::Kind::DoubleSeparator;
        line.text = DisplayFromOem(oemItem.substr(1));
    } else {
        line.text = DisplayFromOem(oemItem);
    }
    return line;
}
