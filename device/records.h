// The byte-packed records the server hands out, read at their fixed offsets. Every multi-byte
// field is little-endian and may be unaligned, so it is read byte by byte, never through a cast
// to a packed struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint16_t ReadU16(const uint8_t* record, size_t offset) {
    return static_cast<uint16_t>(record[offset] | (record[offset + 1] << 8));
}

inline uint32_t ReadU32(const uint8_t* record, size_t offset) {
    return static_cast<uint32_t>(record[offset]) |
           (static_cast<uint32_t>(record[offset + 1]) << 8) |
           (static_cast<uint32_t>(record[offset + 2]) << 16) |
           (static_cast<uint32_t>(record[offset + 3]) << 24);
}

inline int32_t ReadI32(const uint8_t* record, size_t offset) {
    uint32_t bits = ReadU32(record, offset);
    int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline int8_t ReadI8(const uint8_t* record, size_t offset) {
    int8_t value;
    std::memcpy(&value, record + offset, 1);
    return value;
}

// Copies a zero-terminated text field of `fieldSize` bytes into `target` (room for
// `targetSize` bytes, terminator included). A field without a terminator, or one longer than
// the target, is cut; the target is always terminated. Returns the length copied.
inline size_t CopyTextField(char* target, size_t targetSize, const uint8_t* record, size_t offset,
                            size_t fieldSize) {
    if (targetSize == 0) return 0;
    const uint8_t* field = record + offset;
    size_t limit = fieldSize < targetSize - 1 ? fieldSize : targetSize - 1;
    // memchr rather than a byte loop: a listing copies two names per entry.
    const void* end = std::memchr(field, 0, limit);
    size_t length =
        end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - field) : limit;
    std::memcpy(target, field, length);
    target[length] = '\0';
    return length;
}

// Writers for the same layouts, used by the simulated device and by the tests' fake server.
inline void WriteU16(uint8_t* record, size_t offset, uint16_t value) {
    record[offset] = static_cast<uint8_t>(value);
    record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteU32(uint8_t* record, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Writes at most fieldSize bytes of text; the rest of the field is zeroed. A text of fieldSize
// bytes or more leaves the field without a terminator, as a faulty server might.
inline void WriteTextField(uint8_t* record, size_t offset, size_t fieldSize, const char* text) {
    size_t length = std::strlen(text);
    if (length > fieldSize) length = fieldSize;
    std::memset(record + offset, 0, fieldSize);
    std::memcpy(record + offset, text, length);
}

// ---- DriveRecord: 572 bytes, copied whole into the panel's drive list --------------------------
namespace DriveRecordLayout {
constexpr size_t kSize = 572;
constexpr size_t kUniqueId = 16;
constexpr size_t kTotalSize = 20;
constexpr size_t kFreeSpace = 28;
constexpr size_t kName = 36;
constexpr size_t kNameSize = 260;
constexpr size_t kDescription = 296;
constexpr size_t kDescriptionSize = 276;
}  // namespace DriveRecordLayout

struct DriveRecord {
    uint8_t Bytes[DriveRecordLayout::kSize];
    // The host reads a drive's description in place; a server that fills the field to its last
    // byte still leaves it terminated here.
    uint8_t Terminator = 0;
    // The letter the server reported the drive under (not part of the server's record): the
    // information panel asks for the drive's free space afresh by it.
    char Letter = 0;
};

inline uint32_t DriveUniqueId(const DriveRecord& d) {
    return ReadU32(d.Bytes, DriveRecordLayout::kUniqueId);
}
inline uint32_t DriveTotalSize(const DriveRecord& d) {
    return ReadU32(d.Bytes, DriveRecordLayout::kTotalSize);
}
inline uint32_t DriveFreeSpace(const DriveRecord& d) {
    return ReadU32(d.Bytes, DriveRecordLayout::kFreeSpace);
}

// ---- DirEntryRecord: read in place; the plug-in reads no further than the short name ----------
namespace DirEntryLayout {
constexpr size_t kAttributes = 2;
constexpr size_t kLastWriteTime = 6;
constexpr size_t kSize = 14;
constexpr size_t kLongName = 30;
constexpr size_t kLongNameSize = 260;
constexpr size_t kShortName = 290;
constexpr size_t kShortNameSize = 14;  // at most 13 characters and the terminator
constexpr size_t kRecordSize = kShortName + kShortNameSize;
}  // namespace DirEntryLayout

// ---- MachineInfoRecord: at least 138 bytes, byte-packed ----------------------------------------
namespace MachineInfoLayout {
constexpr size_t kFirstText = 0;
constexpr size_t kFirstTextSize = 32;
constexpr size_t kUniqueIdLow = 32;
constexpr size_t kUniqueIdHigh = 36;
constexpr size_t kSecondText = 44;
constexpr size_t kSecondTextSize = 36;
constexpr size_t kVersionMajor = 80;
constexpr size_t kVersionMinor = 81;
constexpr size_t kVersionBuild = 82;
constexpr size_t kWidth = 86;
constexpr size_t kHeight = 90;
constexpr size_t kStateIndex = 94;
constexpr size_t kCurrentMilliamps = 102;
constexpr size_t kFirstFlag = 106;
constexpr size_t kSizeA = 110;
constexpr size_t kSizeB = 114;
constexpr size_t kSizeC = 122;
constexpr size_t kSizeD = 126;
constexpr size_t kSecondFlag = 134;
constexpr size_t kRecordSize = 138;
}  // namespace MachineInfoLayout
