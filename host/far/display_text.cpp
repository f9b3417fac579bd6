/*
 * Converts the host's texts between the OEM code page, the ANSI code page and UTF-8, and measures,
 * cuts and groups texts for display. Two sets of helpers under the same names do the conversion:
 * on Windows through UTF-16 with the system calls, elsewhere through ConvertText. The public
 * functions are built on those helpers and do not know which set they got. Widths count
 * characters, not bytes, by skipping UTF-8 continuation bytes.
 */
#include "host/far/display_text.h"

#include <vector>

#include "platform/win32.h"

#ifndef _WIN32
#include "platform/posix/iconv_text.h"
#endif

namespace {

#ifdef _WIN32

// Goes through UTF-16, calling each system function twice: once to learn the length, once to fill
// a buffer of that size. A failed measurement gives an empty text.
std::string Recode(const std::string& text, UINT fromCodePage, UINT toCodePage) {
    // A length of 0 is an error to MultiByteToWideChar, so an empty text never gets that far.
    if (text.empty()) return text;
    int wideLength = MultiByteToWideChar(fromCodePage, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    if (wideLength <= 0) return std::string();
    std::vector<wchar_t> wide(static_cast<std::size_t>(wideLength));
    MultiByteToWideChar(fromCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        wideLength);
    int length =
        WideCharToMultiByte(toCodePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(toCodePage, 0, wide.data(), wideLength, &result[0], length, nullptr,
                        nullptr);
    return result;
}

std::string OemToUtf8(const std::string& oem) {
    return Recode(oem, CP_OEMCP, CP_UTF8);
}

std::string Utf8ToAnsi(const std::string& utf8) {
    return Recode(utf8, CP_UTF8, CP_ACP);
}

std::string AnsiToUtf8(const std::string& ansi) {
    return Recode(ansi, CP_ACP, CP_UTF8);
}

#else

std::string CodePageName(UINT number) {
    return "CP" + std::to_string(number);
}

// Tries the whole text in one call and falls back to one call per byte only when that fails.
std::string SingleByteToUtf8(UINT codePage, const std::string& text) {
    const std::string source = CodePageName(codePage);
    auto converted = ConvertText(source.c_str(), "UTF-8", text);
    if (converted) return *converted;
    // A byte the code page leaves undefined spoils only itself.
    std::string utf8;
    for (char c : text) {
        auto one = ConvertText(source.c_str(), "UTF-8", std::string(1, c));
        utf8 += one ? *one : std::string("?");
    }
    return utf8;
}

std::string OemToUtf8(const std::string& oem) {
    return SingleByteToUtf8(GetOEMCP(), oem);
}

std::string AnsiToUtf8(const std::string& ansi) {
    return SingleByteToUtf8(GetACP(), ansi);
}

std::string Utf8ToAnsi(const std::string& utf8) {
    // Character by character, so that one the ANSI code page lacks becomes '?' as on Windows
    // instead of losing the whole text.
    std::string ansi;
    const std::string target = CodePageName(GetACP());
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t length = 1;
        unsigned char lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte tells the length of the sequence: 0xC3 0xA9 starts with 0xC3, at least
        // 0xC0 but below 0xE0, so 2 bytes are taken together.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // substr stops at the end of the text, so a sequence cut short there is not read past its
        // end.
        auto converted = ConvertText("UTF-8", target.c_str(), utf8.substr(at, length));
        // A character beyond the first plane (an emoji) is two UTF-16 units to Windows, and its
        // ANSI calls give a '?' for each.
        const std::string missing = length == 4 ? "??" : "?";
        ansi += converted && !converted->empty() ? *converted : missing;
        at += length;
    }
    return ansi;
}

#endif

// Continuation bytes have 10 as their two top bits, the range 0x80 to 0xBF.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string DisplayFromOem(const std::string& oemText) {
    return OemToUtf8(oemText);
}

std::string DisplayFromAnsi(const std::string& ansiText) {
    return AnsiToUtf8(ansiText);
}

std::string DisplayThroughAnsi(const std::string& utf8Name) {
    return DisplayFromOem(OemFromDisplay(utf8Name));
}

std::string OemFromDisplay(const std::string& utf8Text) {
    std::string text = Utf8ToAnsi(utf8Text);
    // Converts in place, which CharToOemA allows.
    if (!text.empty()) CharToOemA(text.c_str(), &text[0]);
    return text;
}

std::size_t DisplayWidth(const std::string& utf8Text) {
    std::size_t width = 0;
    for (char c : utf8Text)
        if (!IsContinuationByte(c)) ++width;
    return width;
}

// The cut falls on the first byte of the character after the last one kept, so that one keeps its
// continuation bytes: with 2 columns, "aéb" is cut at byte 3 and gives "aé".
std::string DisplayPrefix(const std::string& utf8Text, std::size_t columns) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8Text.size(); ++at) {
        if (IsContinuationByte(utf8Text[at])) continue;
        if (width == columns) return utf8Text.substr(0, at);
        ++width;
    }
    return utf8Text;
}

std::string GroupedNumber(uint64_t number) {
    std::string digits = std::to_string(number);
    // Works from the right, so an inserted comma never shifts a position still to come: 1234567
    // gets commas at 4 and then at 1; 123 starts at 0 and gets none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}
