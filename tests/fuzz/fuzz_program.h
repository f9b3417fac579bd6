// A fuzz input read as a program: bytes, 16- and 32-bit little-endian words and runs of bytes,
// taken in turn; past the end every read gives zeros, so that any input plays to its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzProgram {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    bool Done() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t Long() { return static_cast<uint32_t>(Word() | static_cast<uint32_t>(Word()) << 16); }
    std::vector<uint8_t> Bytes(size_t count) {
        std::vector<uint8_t> bytes(count);
        for (uint8_t& byte : bytes) byte = Byte();
        return bytes;
    }
};
