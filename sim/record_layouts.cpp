/*
 * Builds the drive, entry and machine-information records as flat byte vectors. Each maker starts
 * from a zeroed vector of the record's full size and writes every field at its layout offset, so
 * bytes that no field covers stay zero. 64-bit values are split into two 32-bit halves, whose
 * places need not be adjacent. The drive and entry makers can pad a text until it fills its field,
 * which leaves no room for a terminator.
 */
#include "sim/record_layouts.h"

#include "device/records.h"
#include "sim/memory_figures.h"

namespace sim {

namespace {

// A text of at least a field's size: the writer then leaves no terminator.
constexpr char kFiller = '~';

// Pads only when asked: "ABC" for a field of 8 becomes "ABC~~~~~". A text that already fills the
// field is returned whole, and fitting it to the field is left to WriteTextField.
std::string FieldText(const std::string& text, size_t fieldSize, bool unterminated) {
    if (!unterminated || text.size() >= fieldSize) return text;
    return text + std::string(fieldSize - text.size(), kFiller);
}

// Takes both offsets because the halves may lie apart. 5 GiB is 0x140000000: 0x40000000 goes to
// lowOffset and 1 to highOffset.
void WriteU64(uint8_t* record, size_t lowOffset, size_t highOffset, uint64_t value) {
    WriteU32(record, lowOffset, static_cast<uint32_t>(value));
    WriteU32(record, highOffset, static_cast<uint32_t>(value >> 32));
}

// The drive record keeps each size as a low half (read by the plug-in) and a high half in the
// four bytes after the next field.
constexpr size_t kTotalSizeHigh = 24;
constexpr size_t kFreeSpaceHigh = 32;
// The entry record keeps the size's high half in the bytes after the low half.
constexpr size_t kEntrySizeHigh = 18;
// The time's halves are adjacent, low half first, as in a FILETIME.
constexpr size_t kFileTimeHigh = DirEntryLayout::kLastWriteTime + 4;
constexpr char kDriveNameSuffix[] = ":";

// A directory gets the directory bit alone, so its read-only state is not reported. A file has the
// archive bit, and a read-only one gives 0x20 | 0x01 = 0x21.
uint32_t AttributesOf(const FileFacts& facts) {
    if (facts.isDirectory) return FILE_ATTRIBUTE_DIRECTORY;
    uint32_t attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (facts.readOnly) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

}  // namespace

std::vector<uint8_t> MakeDriveRecord(const DriveFacts& drive, bool unterminated) {
    namespace L = DriveRecordLayout;
    std::vector<uint8_t> record(L::kSize, 0);
    WriteU32(record.data(), L::kUniqueId, drive.uniqueId);
    WriteU64(record.data(), L::kTotalSize, kTotalSizeHigh, drive.totalSize);
    WriteU64(record.data(), L::kFreeSpace, kFreeSpaceHigh, drive.freeSpace);
    // The name is the letter and a colon without a backslash, such as "C:". It is never padded, so
    // only the description can lack its terminator.
    std::string name = std::string(1, drive.letter) + kDriveNameSuffix;
    WriteTextField(record.data(), L::kName, L::kNameSize, name.c_str());
    WriteTextField(record.data(), L::kDescription, L::kDescriptionSize,
                   FieldText(drive.description, L::kDescriptionSize, unterminated).c_str());
    return record;
}

std::vector<uint8_t> MakeDirEntryRecord(const FileFacts& facts, const std::string& ansiLongName,
                                        const std::string& ansiShortName, bool unterminated) {
    namespace L = DirEntryLayout;
    std::vector<uint8_t> record(L::kRecordSize, 0);
    WriteU32(record.data(), L::kAttributes, AttributesOf(facts));
    WriteU64(record.data(), L::kLastWriteTime, kFileTimeHigh, facts.lastWriteFileTime);
    WriteU64(record.data(), L::kSize, kEntrySizeHigh, facts.size);
    WriteTextField(record.data(), L::kLongName, L::kLongNameSize,
                   FieldText(ansiLongName, L::kLongNameSize, unterminated).c_str());
    // The short name always keeps its terminator: the field has room for the longest one.
    WriteTextField(record.data(), L::kShortName, L::kShortNameSize, ansiShortName.c_str());
    return record;
}

// The four sizes and the storage-card flag come from figures alone. The optional values of the
// same meaning in machine are not looked at, so they must be worked into figures before the call.
std::vector<uint8_t> MakeMachineInfoRecord(const MachineSettings& machine,
                                           const MemoryFigures& figures) {
    namespace L = MachineInfoLayout;
    std::vector<uint8_t> record(L::kRecordSize, 0);
    uint8_t* bytes = record.data();
    WriteTextField(bytes, L::kFirstText, L::kFirstTextSize, machine.name.c_str());
    WriteU32(bytes, L::kUniqueIdLow, static_cast<uint32_t>(machine.uniqueId));
    WriteU32(bytes, L::kUniqueIdHigh, static_cast<uint32_t>(machine.uniqueId >> 32));
    WriteTextField(bytes, L::kSecondText, L::kSecondTextSize, machine.platform.c_str());
    // Major and minor have one byte each in the record, the build number four.
    bytes[L::kVersionMajor] = static_cast<uint8_t>(machine.versionMajor);
    bytes[L::kVersionMinor] = static_cast<uint8_t>(machine.versionMinor);
    WriteU32(bytes, L::kVersionBuild, static_cast<uint32_t>(machine.versionBuild));
    WriteU32(bytes, L::kWidth, static_cast<uint32_t>(machine.width));
    WriteU32(bytes, L::kHeight, static_cast<uint32_t>(machine.height));
    WriteU32(bytes, L::kStateIndex, machine.stateIndex);
    WriteU32(bytes, L::kCurrentMilliamps, static_cast<uint32_t>(machine.currentMilliamps));
    WriteU32(bytes, L::kFirstFlag, machine.externalPower);
    WriteU32(bytes, L::kSizeA, figures.totalMemory);
    WriteU32(bytes, L::kSizeB, figures.freeMemory);
    WriteU32(bytes, L::kSizeC, figures.totalStorage);
    WriteU32(bytes, L::kSizeD, figures.freeStorage);
    WriteU32(bytes, L::kSecondFlag, figures.storageCard);
    return record;
}

}  // namespace sim
