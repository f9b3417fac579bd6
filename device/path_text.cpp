#include "device/path_text.h"

#include <cstring>
#include <initializer_list>

#include "device/device_path.h"

void StripTrailingBackslash(char* text) {
    size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\\') text[length - 1] = '\0';
}

namespace {

// The bytes no plain name holds: control characters, separators (\\ / :) and wildcards (* ?).
// A table, not a test of the five characters: the loop checks every item's name, in the
// transfer loop four times.
struct RefusedBytes {
    bool Refused[256] = {};
    constexpr RefusedBytes() {
        for (int byte = 0; byte < 32; ++byte) Refused[byte] = true;
        for (unsigned char byte : {'\\', '/', ':', '*', '?'}) Refused[byte] = true;
    }
};
constexpr RefusedBytes kRefusedInNames;

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameAsciiIgnoringCase(const char* text, const char* upper, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (UpperAscii(text[i]) != upper[i]) return false;
    return true;
}

}  // namespace

bool IsPlainItemName(const char* name) {
    if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (const char* c = name; *c; ++c)
        if (kRefusedInNames.Refused[static_cast<unsigned char>(*c)]) return false;
    return true;
}

HRESULT ServerFormOfOemText(const char* oem, char* ansi, size_t size) {
    size_t length = std::strlen(oem);
    if (length >= size || length >= sizeof(DevicePath::Path)) {
        if (size > 0) ansi[0] = '\0';
        return kErrorPathTooLong;
    }
    // 7-bit text reads the same in every ANSI and OEM code page: nothing to convert or check.
    if (CopySevenBitText(ansi, oem, length + 1)) return kServerOk;
    // Both conversions keep the length: one byte stands for one character in either code page.
    char back[sizeof(DevicePath::Path)];
    OemToCharA(oem, ansi);
    CharToOemA(ansi, back);
    if (std::memcmp(back, oem, length + 1) != 0) {
        ansi[0] = '\0';
        return kErrorInvalidName;
    }
    return kServerOk;
}

HRESULT CheckExactName(const char* ansiName) {
    return IsPlainItemName(ansiName) ? kServerOk : kErrorInvalidName;
}

HRESULT ServerFormOfOemName(const char* oemName, char* ansiName, size_t size) {
    if (!IsPlainItemName(oemName)) {
        if (size > 0) ansiName[0] = '\0';
        return kErrorInvalidName;
    }
    HRESULT result = ServerFormOfOemText(oemName, ansiName, size);
    if (result != kServerOk) return result;
    // A converted name may hold a separator or a wildcard that its OEM form did not.
    return std::strcmp(ansiName, oemName) == 0 ? kServerOk : CheckExactName(ansiName);
}

bool IsReservedPcName(const char* name) {
    size_t length = std::strlen(name);
    if (length == 0) return false;
    if (name[length - 1] == '.' || name[length - 1] == ' ') return true;
    // The device part is the name up to its first dot: "nul.txt" and "nul.tar.gz" open NUL too.
    const char* dot = std::strchr(name, '.');
    size_t stem = dot != nullptr ? static_cast<size_t>(dot - name) : length;
    // Windows also drops blanks before the extension: "CON .txt" is CON.
    while (stem > 0 && name[stem - 1] == ' ') --stem;
    if (stem == 3)
        for (const char* device : {"CON", "PRN", "AUX", "NUL"})
            if (SameAsciiIgnoringCase(name, device, 3)) return true;
    if (stem == 4 && name[3] >= '1' && name[3] <= '9')
        for (const char* device : {"COM", "LPT"})
            if (SameAsciiIgnoringCase(name, device, 3)) return true;
    return false;
}
