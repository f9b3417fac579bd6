#include "host/full_screen/panel_sort.h"

#include <algorithm>
#include <cctype>

#include "host/screen/utf8_characters.h"

namespace {

struct ModeMark {
    SortMode mode;
    char mark;
};

constexpr ModeMark kMarks[] = {{SortMode::Name, 'n'},
                               {SortMode::Extension, 'x'},
                               {SortMode::Modified, 'm'},
                               {SortMode::Size, 's'},
                               {SortMode::Unsorted, 'u'}};

std::u32string Folded(const std::u32string& text) {
    std::u32string folded = text;
    for (char32_t& c : folded) c = LowerCaseLetter(c);
    return folded;
}

// What a row sorts by, worked out once per row rather than at every comparison.
struct SortKey {
    std::u32string name;       // folded
    std::u32string extension;  // folded, after the last dot; empty without one
    const PanelRow* row;
};

SortKey KeyOf(const PanelRow& row) {
    SortKey key;
    key.name = Folded(DecodeUtf8(row.name));
    const std::size_t dot = key.name.rfind(U'.');
    // A leading dot starts a name, not an extension.
    if (dot != std::u32string::npos && dot > 0) key.extension = key.name.substr(dot + 1);
    key.row = &row;
    return key;
}

// -1, 0 or 1 as `a` goes before, with or after `b` in the mode's own (not reversed) order.
int Compare(const SortKey& a, const SortKey& b, SortMode mode) {
    const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Folders have no extension or size of their own to Far: they go by name in those modes.
    const bool folders = a.row->directory;
    int result = 0;
    switch (mode) {
        case SortMode::Extension:
            if (!folders) result = order(a.extension, b.extension);
            break;
        case SortMode::Modified:
            result = order(b.row->modified, a.row->modified);
            break;
        case SortMode::Size:
            if (!folders) result = order(b.row->size, a.row->size);
            break;
        case SortMode::Name:
        case SortMode::Unsorted:
            break;
    }
    return result != 0 ? result : order(a.name, b.name);
}

}  // namespace

PanelSort ChooseSort(const PanelSort& now, SortMode mode) {
    if (now.mode == mode) return {mode, !now.reversed};
    return {mode, false};
}

char SortMark(const PanelSort& sort) {
    for (const ModeMark& each : kMarks)
        if (each.mode == sort.mode)
            return sort.reversed ? static_cast<char>(std::toupper(each.mark)) : each.mark;
    return 0;
}

void SortRows(std::vector<PanelRow>& rows, const PanelSort& sort) {
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const PanelRow& row : rows) keys.push_back(KeyOf(row));
    const auto before = [&sort](const SortKey& a, const SortKey& b) {
        if (sort.mode == SortMode::Unsorted) {
            const bool aFirst = a.row->listed < b.row->listed;
            return sort.reversed ? b.row->listed < a.row->listed : aFirst;
        }
        if (a.row->directory != b.row->directory) return a.row->directory;
        const int result = Compare(a, b, sort.mode);
        return sort.reversed ? result > 0 : result < 0;
    };
    std::stable_sort(keys.begin(), keys.end(), before);
    std::vector<PanelRow> sorted;
    sorted.reserve(rows.size());
    for (const SortKey& key : keys) sorted.push_back(*key.row);
    rows = std::move(sorted);
}
