// OEM and ANSI code pages: the pair follows the locale, as wine picks it.
#include <cstring>

#include "platform/posix/ansi_code_page.h"
#include "platform/posix/byte_table.h"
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

struct CodePagePair {
    UINT oem;
    UINT ansi;
    const char* ansiName;
    ByteTable oemToAnsi;
    ByteTable ansiToOem;
};

CodePagePair MakePair(const CodePage& oem, const CodePage& ansi) {
    return {oem.number, ansi.number, ansi.iconvName, BuildByteTable(oem.iconvName, ansi.iconvName),
            BuildByteTable(ansi.iconvName, oem.iconvName)};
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

}  // namespace

UINT GetOEMCP() {
    return WithoutExceptions(0u, [] { return ProcessCodePages().oem; });
}

UINT GetACP() {
    return WithoutExceptions(0u, [] { return ProcessCodePages().ansi; });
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
