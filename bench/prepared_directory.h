// A device directory made up front: every entry's record and object exist before the plug-in
// lists it, so a listing costs the server no more than handing out pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/bench_names.h"
#include "device/device_server.h"

// An entry object as the server hands it out: it only points at its record.
class PreparedEntry final : public DeviceRecordObject {
public:
    explicit PreparedEntry(const uint8_t* record) : record_(record) {}
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override { return 1; }
    ULONG TRELLON_COM_CALL Release() override { return 1; }
    HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) override;

private:
    const uint8_t* record_;
};

struct PreparedDirectory {
    // One record after the other, each DirEntryLayout::kRecordSize bytes.
    std::vector<uint8_t> Records;
    std::vector<PreparedEntry> Entries;
    std::vector<DeviceRecordObject*> EntryPointers;
    // What the records and objects take on the heap.
    size_t HeapBytes = 0;
};

// `count` entries: files with long names of the kind and short names, every sixteenth a directory.
const PreparedDirectory& PreparedDirectoryOf(size_t count, NameKind kind);

// The names (ANSI, as the server lists them) entry `index` carries.
void EntryNames(NameKind kind, size_t index, char* longName, size_t longSize, char* shortName,
                size_t shortSize);
