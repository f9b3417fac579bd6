#include "device/ansi_to_oem.h"

namespace {

struct AnsiToOemTable {
    bool Usable = false;
    char Bytes[256] = {};
};

AnsiToOemTable Table;

bool IsSingleByte(UINT codePage) {
    CPINFO info;
    return GetCPInfo(codePage, &info) && info.MaxCharSize == 1;
}

}  // namespace

bool MakeAnsiToOemBytes(char (&bytes)[256]) {
    if (!IsSingleByte(CP_ACP) || !IsSingleByte(CP_OEMCP)) return false;
    bytes[0] = '\0';
    for (int byte = 1; byte < 256; ++byte) {
        char one[2] = {static_cast<char>(byte), '\0'};
        if (!CharToOemA(one, one)) return false;
        bytes[byte] = one[0];
    }
    return true;
}

void BuildAnsiToOemTable() {
    Table.Usable = MakeAnsiToOemBytes(Table.Bytes);
}

void AnsiToOemInPlace(char* text, size_t length) {
    if (!Table.Usable) {
        CharToOemA(text, text);
        return;
    }
    for (size_t i = 0; i < length; ++i) text[i] = Table.Bytes[static_cast<unsigned char>(text[i])];
}
