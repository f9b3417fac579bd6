/*
 * Builds a directory's records once per size and name kind, and hands the same one out afterwards.
 * The structure is a chain of raw pointers: the pointer list refers to the entry objects, and
 * these refer into one block of records, so none of the vectors may be resized once filled.
 */
#include "bench/prepared_directory.h"

#include <map>
#include <memory>
#include <utility>

#include "bench/counting_heap.h"
#include "device/records.h"

namespace {

constexpr size_t kDirectoryEvery = 16;
constexpr uint32_t kFileSize = 4096;
constexpr uint64_t kLastWriteTime = 0x01C4000000000000ull;  // a FILETIME in 2004

std::unique_ptr<PreparedDirectory> Make(size_t count, NameKind kind) {
    // Taken before the directory itself is allocated, so HeapBytes includes that object and its
    // three vectors.
    size_t heapBefore = HeapNow().CurrentBytes;
    auto directory = std::make_unique<PreparedDirectory>();
    // Sized in full before any entry takes an address in it; fields not written below stay zero.
    directory->Records.assign(count * DirEntryLayout::kRecordSize, 0);
    directory->Entries.reserve(count);
    directory->EntryPointers.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* record = directory->Records.data() + i * DirEntryLayout::kRecordSize;
        char longName[DirEntryLayout::kLongNameSize];
        char shortName[DirEntryLayout::kShortNameSize];
        EntryNames(kind, i, longName, sizeof longName, shortName, sizeof shortName);
        // Index 0 is a directory, then 16, 32 and so on: 100 entries hold 7 directories.
        bool isDirectory = i % kDirectoryEvery == 0;
        WriteU32(record, DirEntryLayout::kAttributes,
                 isDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE);
        // The 64-bit time goes in as two halves, low one first: 0, then 0x01C40000.
        WriteU32(record, DirEntryLayout::kLastWriteTime, static_cast<uint32_t>(kLastWriteTime));
        WriteU32(record, DirEntryLayout::kLastWriteTime + 4,
                 static_cast<uint32_t>(kLastWriteTime >> 32));
        WriteU32(record, DirEntryLayout::kSize, isDirectory ? 0 : kFileSize);
        WriteTextField(record, DirEntryLayout::kLongName, DirEntryLayout::kLongNameSize, longName);
        WriteTextField(record, DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize,
                       shortName);
        directory->Entries.emplace_back(record);
    }
    for (PreparedEntry& entry : directory->Entries) directory->EntryPointers.push_back(&entry);
    directory->HeapBytes = HeapNow().CurrentBytes - heapBefore;
    return directory;
}

}  // namespace

HRESULT TRELLON_COM_CALL PreparedEntry::QueryInterface(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TRELLON_COM_CALL PreparedEntry::GetRecord(const uint8_t** record) {
    *record = record_;
    return S_OK;
}

const PreparedDirectory& PreparedDirectoryOf(size_t count, NameKind kind) {
    // Made once per size and kind and kept for the whole run, as a device's folder stays put.
    static std::map<std::pair<size_t, NameKind>, std::unique_ptr<PreparedDirectory>> made;
    // A new key gives a null pointer, which is filled below; later map insertions do not move the
    // directory, so returned references stay valid.
    std::unique_ptr<PreparedDirectory>& directory = made[{count, kind}];
    if (!directory) directory = Make(count, kind);
    return *directory;
}

void EntryNames(NameKind kind, size_t index, char* longName, size_t longSize, char* shortName,
                size_t shortSize) {
    ServerEntryName(kind, index, longName, longSize);
    ServerShortName(index, shortName, shortSize);
}
