#include "sim/toml_text_guard.h"

#include <cstdint>

namespace sim {

namespace {

struct Range {
    uint32_t first, last;
};
// The whitespace test looks each character up in blocks of 1018 code points from U+00A0 and has
// no answer for four stretches; U+3000, within one of them, it does answer.
constexpr Range kUnreadable[] = {
    {0x00A1, 0x0499}, {0x2C5E, 0x2FFF}, {0x3001, 0x3057}, {0xFB06, 0xFEFE}};

// The code point of a two- or three-byte UTF-8 sequence at `at`, or 0 for anything else (other
// sequences hold no character of the ranges).
uint32_t CodePointAt(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    auto continues = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    uint8_t lead = byte(at);
    if ((lead & 0xE0) == 0xC0 && continues(at + 1))
        return (uint32_t(lead & 0x1F) << 6) | (byte(at + 1) & 0x3F);
    if ((lead & 0xF0) == 0xE0 && continues(at + 1) && continues(at + 2))
        return (uint32_t(lead & 0x0F) << 12) | (uint32_t(byte(at + 1) & 0x3F) << 6) |
               (byte(at + 2) & 0x3F);
    return 0;
}

}  // namespace

size_t LineOfUnreadableCharacter(std::string_view text) {
    size_t line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        if (static_cast<uint8_t>(text[i]) < 0xC0) continue;
        uint32_t codePoint = CodePointAt(text, i);
        for (const Range& range : kUnreadable)
            if (codePoint >= range.first && codePoint <= range.last) return line;
    }
    return 0;
}

}  // namespace sim
