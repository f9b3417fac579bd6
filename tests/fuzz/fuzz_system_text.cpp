// The cutting of a system error text: whatever the bytes, the result ends in no character of
// code 1 to 32 and holds no carriage return.
#include <cstring>
#include <vector>

#include "hostlink/error_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    TidySystemText(text.data());
    size_t length = std::strlen(text.data());
    if (length > 0) {
        unsigned char last = static_cast<unsigned char>(text[length - 1]);
        if (last >= 1 && last <= 32) __builtin_trap();
    }
    if (std::memchr(text.data(), '\r', length) != nullptr) __builtin_trap();
    return 0;
}
