// Linux: names on disk are UTF-8; the ANSI code page is the one the platform layer picked from
// the locale.
#include <locale.h>

#include <map>
#include <mutex>
#include <optional>

#include "platform/pc_path.h"
#include "platform/posix/ansi_code_page.h"
#include "platform/posix/iconv_text.h"
#include "sim/native_text.h"

namespace sim {

namespace {

constexpr char kNativeCode[] = "UTF-8";
constexpr char kCodePoints[] = "UTF-32LE";
constexpr size_t kBytesPerCodePoint = 4;
constexpr char kTransliterate[] = "//TRANSLIT";
// glibc's rules for this locale strip the marks from Latin letters, as Windows's best fit does.
constexpr char kTransliterationLocale[] = "C.UTF-8";
constexpr char kUnrepresentable = '?';
// Windows has no look-alikes for Cyrillic letters a code page lacks; glibc would spell them in
// Latin ("ё" -> "yo").
constexpr char32_t kCyrillicFirst = 0x0400;
constexpr char32_t kCyrillicLast = 0x04FF;

// A byte sequence that is not UTF-8 has no characters to convert: each byte outside ASCII
// stands for one character the device cannot show.
std::string AsciiOnly(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (static_cast<unsigned char>(c) >= 0x80) c = kUnrepresentable;
    return result;
}

char32_t CodePointOf(const std::string& utf32, size_t at) {
    char32_t value = 0;
    for (size_t i = kBytesPerCodePoint; i-- > 0;)
        value = (value << 8) | static_cast<uint8_t>(utf32[at + i]);
    return value;
}

std::optional<char> SingleByte(const std::optional<std::string>& text) {
    if (!text || text->size() != 1) return std::nullopt;
    return (*text)[0];
}

// The ANSI byte Windows gives for one character: itself, a one-letter look-alike, or '?'.
char AnsiByteOf(const std::string& utf32Character) {
    if (std::optional<char> same =
            SingleByte(ConvertText(kCodePoints, AnsiCodePageName(), utf32Character)))
        return *same;
    char32_t codePoint = CodePointOf(utf32Character, 0);
    if (codePoint >= kCyrillicFirst && codePoint <= kCyrillicLast) return kUnrepresentable;

    locale_t rules = newlocale(LC_CTYPE_MASK, kTransliterationLocale, static_cast<locale_t>(0));
    locale_t previous = rules != static_cast<locale_t>(0) ? uselocale(rules) : nullptr;
    std::string target = std::string(AnsiCodePageName()) + kTransliterate;
    std::optional<char> lookAlike =
        SingleByte(ConvertText(kCodePoints, target.c_str(), utf32Character));
    if (rules != static_cast<locale_t>(0)) {
        uselocale(previous);
        freelocale(rules);
    }
    return lookAlike.value_or(kUnrepresentable);
}

// Names repeat the same few characters: each is worked out once.
char CachedAnsiByteOf(const std::string& utf32Character) {
    static std::mutex guard;
    static std::map<std::string, char> known;
    std::lock_guard<std::mutex> lock(guard);
    auto found = known.find(utf32Character);
    if (found != known.end()) return found->second;
    char byte = AnsiByteOf(utf32Character);
    known.emplace(utf32Character, byte);
    return byte;
}

}  // namespace

std::filesystem::path NativeFromAnsi(std::string_view ansi) {
    // Every byte of the two ANSI code pages has a character, so this only fails on a code page
    // iconv does not know; the bytes then stand as they are.
    return std::filesystem::path(
        ConvertText(AnsiCodePageName(), kNativeCode, ansi).value_or(std::string(ansi)));
}

std::string AnsiFromUtf8(const std::string& utf8) {
    if (std::optional<std::string> whole = ConvertText(kNativeCode, AnsiCodePageName(), utf8))
        return *whole;
    std::optional<std::string> codePoints = ConvertText(kNativeCode, kCodePoints, utf8);
    if (!codePoints) return AsciiOnly(utf8);
    std::string ansi;
    for (size_t at = 0; at + kBytesPerCodePoint <= codePoints->size(); at += kBytesPerCodePoint)
        ansi += CachedAnsiByteOf(codePoints->substr(at, kBytesPerCodePoint));
    return ansi;
}

std::string AnsiFromNative(const std::filesystem::path& name) {
    return AnsiFromUtf8(name.string());
}

std::filesystem::path NativeFromPcPath(const std::string& ansiPcPath) {
    // The platform layer converts the ANSI names to UTF-8 itself.
    return std::filesystem::path(NativePathFromPc(ansiPcPath));
}

std::filesystem::path PathFromHostText(const std::string& text) {
    return std::filesystem::path(text);
}

std::string HostTextFromPath(const std::filesystem::path& path) {
    return path.string();
}

}  // namespace sim
