#include "bench/bench_names.h"

#include <cstdio>
#include <cstring>

#include "platform/win32.h"

namespace {

constexpr size_t kLongNameLength = 250;
// Short names carry five digits, so that they keep the 8.3 form.
constexpr size_t kShortNameNumbers = 100000;

// `start` (with the index in it), filled out to 250 characters with more of the same kind of text.
void LongName(const char* start, const char* extension, size_t index, char* name, size_t size) {
    static const char kFiller[] = " and the walk back along the river to the old town";
    int length = std::snprintf(name, size, start, index);
    size_t used = length > 0 ? static_cast<size_t>(length) : 0;
    const size_t body = kLongNameLength - std::strlen(extension);
    while (used < body && used + 1 < size) {
        size_t piece = std::strlen(kFiller);
        if (piece > body - used) piece = body - used;
        std::memcpy(name + used, kFiller, piece);
        used += piece;
    }
    std::snprintf(name + used, size - used, "%s", extension);
}

}  // namespace

const char* NameKindLabel(NameKind kind) {
    switch (kind) {
        case NameKind::SevenBit:
            return "7-bit";
        case NameKind::Accented:
            return "accented";
        case NameKind::Russian:
            return "Russian";
        case NameKind::Long:
            return "250-char";
    }
    return "?";
}

void ServerEntryName(NameKind kind, size_t index, char* name, size_t size) {
    switch (kind) {
        case NameKind::SevenBit:
            // The length a handheld's documents and pictures have.
            std::snprintf(name, size, "Picture %05zu from the trip.jpg", index);
            return;
        case NameKind::Accented:
            // "Été à Montréal, photo 00000.jpg" in code page 1252.
            std::snprintf(name, size,
                          "\xC9t\xE9 \xE0 Montr\xE9"
                          "al, photo %05zu.jpg",
                          index);
            return;
        case NameKind::Russian:
            // "Отчёт о поездке, фото 00000.jpg" in code page 1251.
            std::snprintf(name, size,
                          "\xCE\xF2\xF7\xB8\xF2 \xEE \xEF\xEE\xE5\xE7\xE4\xEA\xE5, "
                          "\xF4\xEE\xF2\xEE %05zu.jpg",
                          index);
            return;
        case NameKind::Long:
            LongName("Picture %05zu from the trip", ".jpg", index, name, size);
            return;
    }
}

void ServerShortName(size_t index, char* name, size_t size) {
    std::snprintf(name, size, "PIC%05zu.JPG", index % kShortNameNumbers);
}

namespace {

// A byte above 0x7F that this code-page pair takes from OEM to ANSI and back unchanged, at or
// after `byte` (wrapping round), or 0 when there is none.
char SendableByteFrom(unsigned char byte) {
    for (int step = 0; step < 128; ++step) {
        const char oem[2] = {static_cast<char>(0x80 + (byte - 0x80 + step) % 128), 0};
        char ansi[2] = {};
        char back[2] = {};
        OemToCharA(oem, ansi);
        CharToOemA(ansi, back);
        const unsigned char converted = static_cast<unsigned char>(ansi[0]);
        if (back[0] == oem[0] && converted >= 0x80) return oem[0];
    }
    return 0;
}

// The plug-in sends a PC name only when its ANSI form leads back to it. In the default pair
// (437/1252) most bytes of Russian text in 866 have no ANSI form: each such byte becomes the next
// one that this pair can send, so that the name still crosses the code pages byte for byte.
void KeepSendable(char* name) {
    for (char* c = name; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x80) continue;
        const char sendable = SendableByteFrom(byte);
        if (sendable != 0) *c = sendable;
    }
}

}  // namespace

void HostItemName(NameKind kind, size_t index, char* name, size_t size) {
    switch (kind) {
        case NameKind::SevenBit:
            std::snprintf(name, size, "Report %05zu.txt", index);
            return;
        case NameKind::Accented:
            // "Relevé d'été 00000.txt" in code page 437.
            std::snprintf(name, size, "Relev\x82 d'\x82t\x82 %05zu.txt", index);
            return;
        case NameKind::Russian:
            // "Отчёт за лето 00000.txt" in code page 866.
            std::snprintf(name, size, "\x8E\xE2\xE7\xF1\xE2 \xA7\xA0 \xAB\xA5\xE2\xAE %05zu.txt",
                          index);
            KeepSendable(name);
            return;
        case NameKind::Long:
            LongName("Report %05zu on the trip", ".txt", index, name, size);
            return;
    }
}
