// OEM and ANSI code pages: the pair follows the locale, as wine picks it.
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "platform/posix/ansi_code_page.h"
#include "platform/posix/byte_table.h"
#include "platform/posix/iconv_text.h"
#include "platform/posix/locale_choice.h"
#include "platform/posix/no_exceptions.h"
#include "platform/posix/win32_api.h"

namespace {

struct CodePage {
    UINT number;
    const char* iconvName;
};

constexpr CodePage kEnglishOem = {437, "CP437"};
constexpr CodePage kEnglishAnsi = {1252, "CP1252"};
constexpr CodePage kRussianOem = {866, "CP866"};
constexpr CodePage kRussianAnsi = {1251, "CP1251"};
constexpr char kWideCode[] = "UTF-16LE";

using WideTable = std::array<WCHAR, 256>;

struct CodePagePair {
    UINT oem;
    UINT ansi;
    const char* ansiName;
    ByteTable oemToAnsi;
    ByteTable ansiToOem;
    WideTable ansiToWide;
};

// The UTF-16 unit of every ANSI byte. A byte the code page leaves undefined stands for the
// character of the same number, as Windows's tables have it (0x81 in 1252 is U+0081); every
// character of these code pages lies in the first plane, so one unit is always enough.
WideTable BuildWideTable(const char* iconvName) {
    WideTable table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = static_cast<WCHAR>(byte);
        std::optional<std::string> unit =
            ConvertText(iconvName, kWideCode, std::string(1, static_cast<char>(byte)));
        if (unit && unit->size() == sizeof(WCHAR))
            table[byte] = static_cast<WCHAR>(static_cast<uint8_t>((*unit)[0]) |
                                             static_cast<uint8_t>((*unit)[1]) << 8);
    }
    return table;
}

CodePagePair MakePair(const CodePage& oem, const CodePage& ansi) {
    return {oem.number,
            ansi.number,
            ansi.iconvName,
            BuildByteTable(oem.iconvName, ansi.iconvName),
            BuildByteTable(ansi.iconvName, oem.iconvName),
            BuildWideTable(ansi.iconvName)};
}

const CodePagePair& ProcessCodePages() {
    static const CodePagePair pair = LocaleIsRussian() ? MakePair(kRussianOem, kRussianAnsi)
                                                       : MakePair(kEnglishOem, kEnglishAnsi);
    return pair;
}

// Like the Windows call, the target has no size: it must hold the source and its terminator.
// The length is found first, so that the conversion is a counted run of look-ups rather than a
// test for the end at every byte (a listing converts every name that is not 7-bit); each byte is
// read before its place is written, so source and target may be the same buffer.
BOOL ConvertThrough(const ByteTable& table, const char* source, char* target) {
    if (source == nullptr || target == nullptr) return FALSE;
    const size_t length = std::strlen(source);
    for (size_t i = 0; i < length; ++i)
        target[i] = static_cast<char>(table[static_cast<uint8_t>(source[i])]);
    target[length] = '\0';
    return TRUE;
}

// The wide form of `length` bytes (-1: up to and with the terminator), into `wide` when it has
// room for `wideSize` units, or only counted when `wideSize` is 0.
int ConvertToWide(const WideTable& table, LPCSTR text, int length, WCHAR* wide, int wideSize) {
    if (text == nullptr || length < -1 || wideSize < 0 || (wideSize > 0 && wide == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t count = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
    if (wideSize == 0) return static_cast<int>(count);
    if (count > static_cast<size_t>(wideSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (size_t i = 0; i < count; ++i) wide[i] = table[static_cast<uint8_t>(text[i])];
    return static_cast<int>(count);
}

}  // namespace

UINT GetOEMCP() {
    return WithoutExceptions(0u, [] { return ProcessCodePages().oem; });
}

UINT GetACP() {
    return WithoutExceptions(0u, [] { return ProcessCodePages().ansi; });
}

BOOL GetCPInfo(UINT codePage, CPINFO* info) {
    return WithoutExceptions(FALSE, [&] {
        const CodePagePair& pages = ProcessCodePages();
        const bool known = codePage == CP_ACP || codePage == CP_OEMCP || codePage == pages.ansi ||
                           codePage == pages.oem;
        if (info == nullptr || !known) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *info = CPINFO{};
        info->MaxCharSize = 1;
        info->DefaultChar[0] = '?';
        return TRUE;
    });
}

const char* AnsiCodePageName() {
    return ProcessCodePages().ansiName;
}

BOOL OemToCharA(const char* source, char* target) {
    return WithoutExceptions(
        FALSE, [&] { return ConvertThrough(ProcessCodePages().oemToAnsi, source, target); });
}

BOOL CharToOemA(const char* source, char* target) {
    return WithoutExceptions(
        FALSE, [&] { return ConvertThrough(ProcessCodePages().ansiToOem, source, target); });
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, WCHAR* wide,
                        int wideSize) {
    return WithoutExceptions(0, [&] {
        const CodePagePair& pages = ProcessCodePages();
        if ((codePage != CP_ACP && codePage != pages.ansi) || flags != 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return ConvertToWide(pages.ansiToWide, text, length, wide, wideSize);
    });
}
