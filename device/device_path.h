// The one place where text crosses between the host's OEM code page and the server's ANSI one:
// paths just before a server call, names just after a listing.
#pragma once

#include <cstdint>
#include <cstring>

#include "device/ansi_to_oem.h"
#include "device/device_server.h"
#include "device/path_text.h"

// The longest path a DevicePath holds: 259 characters and the terminator.
constexpr size_t kMaxDevicePathLength = sizeof(DevicePath::Path) - 1;

// The one way to build a path for the server: a device folder or a listing pattern, a PC folder,
// an item's path. Parts are appended in the server's ANSI code page; the first part that cannot
// be taken ends the building, and Result() says why: the whole path would not fit, or a text
// from the host would not reach the server as the same name. Nothing is ever cut.
class DevicePathBuilder {
public:
    explicit DevicePathBuilder(uint16_t location);

    // Text as the server spells it (ANSI): the panel's folder on the device, a drive's name.
    DevicePathBuilder& Exact(const char* ansiText);
    // A folder text from the host (OEM): the PC folder of a transfer, a typed path.
    DevicePathBuilder& FromOem(const char* oemText);
    // One item's name as the server gave it, under the name rule.
    DevicePathBuilder& ExactName(const char* ansiName);
    // One item's name as the host has it (OEM), under the name rule.
    DevicePathBuilder& NameFromOem(const char* oemName);
    // A backslash, unless the text so far ends in one.
    DevicePathBuilder& Separator();
    // The listing pattern of the folder built so far: a backslash where needed, then "*.*".
    DevicePathBuilder& Pattern();

    // 0; kErrorPathTooLong; kErrorInvalidName.
    HRESULT Result() const { return result_; }
    bool Fits() const { return result_ == kServerOk; }
    // The record to hand the server; only meaningful when Fits().
    const DevicePath& Path() const { return path_; }
    const char* Text() const { return path_.Path; }
    size_t Length() const { return length_; }

private:
    void Append(const char* text, size_t length);
    // Appends `text` when `check` is 0; otherwise refuses with it.
    void AppendIfTaken(HRESULT check, const char* text);
    void Refuse(HRESULT result);

    DevicePath path_;
    size_t length_ = 0;
    HRESULT result_ = kServerOk;
};

// A drive's root on the device, "C:\" with the drive's letter, as the server asks for drives.
DevicePath DriveRootPath(char letter);

// Copies `length` bytes of `source` to `target` and tells whether every one is below 0x80: such
// a text reads the same in every ANSI and OEM code page, so it needs no conversion. One pass for
// both, eight bytes at a time, the last eight copied again where the length is no multiple of
// eight (most names are shorter than 40 bytes, too short for the compiler's vector loop to pay).
// Inline, as is the copy below: a listing runs it twice per entry, and a call would cost a sixth
// of its work.
inline bool CopySevenBitText(char* target, const char* source, size_t length) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t all = 0;
    uint64_t word;
    if (length >= sizeof word) {
        for (size_t at = 0; at + sizeof word <= length; at += sizeof word) {
            std::memcpy(&word, source + at, sizeof word);
            std::memcpy(target + at, &word, sizeof word);
            all |= word;
        }
        std::memcpy(&word, source + length - sizeof word, sizeof word);
        std::memcpy(target + length - sizeof word, &word, sizeof word);
        all |= word;
    } else {
        for (size_t at = 0; at < length; ++at) {
            target[at] = source[at];
            all |= static_cast<unsigned char>(source[at]);
        }
    }
    return (all & kHighBits) == 0;
}

// Copies the zero-terminated name field of `fieldSize` bytes at `offset` of a server record into
// `target` (room for `targetSize` bytes, terminator included) in the host's OEM code page: as it
// stands when it is 7-bit, converted on the way otherwise, so that a name is gone over once
// after its end is found. A name longer than its room, or without a terminator in its field, is
// cut. Returns the length copied; `converted`, when given, tells whether the name was not 7-bit.
inline size_t CopyNameAsOem(char* target, size_t targetSize, const uint8_t* record, size_t offset,
                            size_t fieldSize, bool* converted = nullptr) {
    if (targetSize == 0) return 0;
    const char* field = reinterpret_cast<const char*>(record + offset);
    const size_t limit = fieldSize < targetSize - 1 ? fieldSize : targetSize - 1;
    const void* end = std::memchr(field, 0, limit);
    size_t length =
        end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - field) : limit;
    // Never true; it tells the optimiser that the copy stays within the room it knows.
    if (length > limit) length = limit;
    const bool sevenBit = CopySevenBitText(target, field, length);
    target[length] = '\0';
    if (converted != nullptr) *converted = !sevenBit;
    if (!sevenBit) AnsiToOemInPlace(target, length);
    return length;
}
