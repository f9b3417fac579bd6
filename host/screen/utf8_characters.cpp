/*
 * Converts between UTF-8 bytes and code points, and lowers letters by fixed ranges without asking
 * the locale. Decoding never fails: what can't be read becomes a replacement character and reading
 * goes on at the next byte.
 */
#include "host/screen/utf8_characters.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string DecodeUtf8(const std::string& utf8) {
    std::u32string decoded;
    std::size_t at = 0;
    while (at < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[at]);
        std::size_t length = 1;
        char32_t character = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            character = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            character = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            character = lead & 0x1F;
        } else if (lead >= 0x80) {
            decoded += kReplacement;
            ++at;
            continue;
        }
        // Leads from 0xF8 up went into the three-byte branch above and are turned away here. The
        // length test keeps the loop below from reading past the end when a text stops in
        // mid-character.
        if (lead >= 0xF8 || at + length > utf8.size()) {
            decoded += kReplacement;
            ++at;
            continue;
        }
        bool wellFormed = true;
        for (std::size_t i = 1; i < length; ++i) {
            unsigned char next = static_cast<unsigned char>(utf8[at + i]);
            if (!IsContinuation(next)) {
                wellFormed = false;
                break;
            }
            // Each continuation byte adds six bits: E2 95 90 goes 0x2, 0x95, 0x2550, which is ═.
            character = (character << 6) | (next & 0x3F);
        }
        if (!wellFormed) {
            decoded += kReplacement;
            // Only the lead is skipped, so the byte that broke the sequence is read afresh: C3 41
            // gives U+FFFD and then A.
            ++at;
            continue;
        }
        decoded += character;
        at += length;
    }
    return decoded;
}

// The number of bytes follows from the value's size: 7 bits fit in one byte, 11 in two, 16 in
// three, and larger values take four. The lead carries the top bits, each later byte six more.
std::string EncodeUtf8(char32_t character) {
    std::string encoded;
    if (character < 0x80) {
        encoded += static_cast<char>(character);
    } else if (character < 0x800) {
        encoded += static_cast<char>(0xC0 | (character >> 6));
        encoded += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        encoded += static_cast<char>(0xE0 | (character >> 12));
        encoded += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        encoded += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        encoded += static_cast<char>(0xF0 | (character >> 18));
        encoded += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        encoded += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        encoded += static_cast<char>(0x80 | (character & 0x3F));
    }
    return encoded;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string utf8;
    for (char32_t character : text) utf8 += EncodeUtf8(character);
    return utf8;
}

char32_t LowerCaseLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // Adding 0x20 to × (0xD7) would turn it into ÷ (0xF7).
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ, not ×
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А..Я
    // This row lies 0x50 below its small letters, not 0x20: Ё is 0x401 and ё is 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ..Џ, Ё among them
    return c;
}
