#include "platform/posix/byte_table.h"

#include <locale.h>

#include <optional>
#include <string>

#include "platform/posix/iconv_text.h"

namespace {

constexpr uint8_t kNoCounterpart = '?';
constexpr char kCodePoints[] = "UTF-32LE";
constexpr const char* kTransliterationSuffix = "//TRANSLIT";
constexpr int kBytesPerCodePoint = 4;
// glibc transliterates by the rules of the thread's locale, so the table is made under locales
// of our choosing, whatever locale the program has set. Their rules differ: C.UTF-8 strips the
// marks from Latin letters ("À" -> "A"), the C locale writes Greek letters in Latin ("α" -> "a");
// together they give the look-alikes of Windows's best-fit tables.
constexpr const char* kTransliterationLocales[] = {"C.UTF-8", "C"};

// Windows's best-fit tables leave a Cyrillic letter that the target code page lacks (Ukrainian
// and Serbian letters in 866) as '?', where glibc would write a Latin look-alike.
constexpr char32_t kCyrillicFirst = 0x0400;
constexpr char32_t kCyrillicLast = 0x04FF;

// Puts a locale's transliteration rules in force on this thread for the lifetime of the
// object, and the previous locale back afterwards. A locale that is not installed changes nothing.
class TransliterationLocale {
public:
    explicit TransliterationLocale(const char* name)
        : locale_(newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0))) {
        if (locale_ != static_cast<locale_t>(0)) previous_ = uselocale(locale_);
    }
    ~TransliterationLocale() {
        if (locale_ == static_cast<locale_t>(0)) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    TransliterationLocale(const TransliterationLocale&) = delete;
    TransliterationLocale& operator=(const TransliterationLocale&) = delete;

private:
    locale_t locale_ = static_cast<locale_t>(0);
    locale_t previous_ = static_cast<locale_t>(0);
};

char32_t CodePointOf(const std::string& utf32) {
    char32_t value = 0;
    for (int i = kBytesPerCodePoint - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(utf32[static_cast<size_t>(i)]);
    return value;
}

std::optional<uint8_t> SingleByte(const std::optional<std::string>& text) {
    if (!text || text->size() != 1) return std::nullopt;
    return static_cast<uint8_t>((*text)[0]);
}

uint8_t ConvertByte(uint8_t byte, const char* fromCode, const char* toCode) {
    std::optional<std::string> character =
        ConvertText(fromCode, kCodePoints, std::string(1, static_cast<char>(byte)));
    if (!character || character->size() != kBytesPerCodePoint) return kNoCounterpart;

    if (std::optional<uint8_t> same = SingleByte(ConvertText(kCodePoints, toCode, *character)))
        return *same;

    char32_t codePoint = CodePointOf(*character);
    if (codePoint >= kCyrillicFirst && codePoint <= kCyrillicLast) return kNoCounterpart;

    std::string transliterating = std::string(toCode) + kTransliterationSuffix;
    for (const char* localeName : kTransliterationLocales) {
        TransliterationLocale rules(localeName);
        std::optional<uint8_t> lookAlike =
            SingleByte(ConvertText(kCodePoints, transliterating.c_str(), *character));
        if (lookAlike && *lookAlike != kNoCounterpart) return *lookAlike;
    }
    return kNoCounterpart;
}

}  // namespace

ByteTable BuildByteTable(const char* fromCode, const char* toCode) {
    ByteTable table{};
    for (size_t byte = 1; byte < table.size(); ++byte)
        table[byte] = ConvertByte(static_cast<uint8_t>(byte), fromCode, toCode);
    return table;
}
