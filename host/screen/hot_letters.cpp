/*
 * Finds the hot letter in a label by one left-to-right scan over decoded characters, so places
 * count characters and not bytes, and answers every question about hot letters from that scan.
 */
#include "host/screen/hot_letters.h"

#include "host/screen/utf8_characters.h"

namespace {

constexpr char32_t kMark = U'&';

struct HotLetter {
    int at = -1;  // among the characters shown
    char32_t letter = 0;
};

HotLetter FindHotLetter(const std::string& label) {
    const std::u32string characters = DecodeUtf8(label);
    int shown = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] != kMark) {
            ++shown;
            continue;
        }
        if (i + 1 >= characters.size()) break;
        if (characters[i + 1] == kMark) {
            ++i;
            ++shown;
            continue;
        }
        // For "S&kip" one character has been counted when the mark is met, giving place 1 and 'k'.
        return {shown, characters[i + 1]};
    }
    return {};
}

}  // namespace

int HotLetterAt(const std::string& label) {
    return FindHotLetter(label).at;
}

char32_t ButtonHotKey(const std::string& label) {
    return LowerCaseLetter(FindHotLetter(label).letter);
}

int ButtonOfHotKey(const std::vector<std::string>& labels, char32_t typed) {
    const char32_t wanted = LowerCaseLetter(typed);
    // A label without a hot letter yields 0 too, so 0 must not reach the comparison.
    if (wanted == 0) return -1;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (ButtonHotKey(labels[i]) == wanted) return static_cast<int>(i);
    return -1;
}
