// The panel's items: the device's drives at the top level, a directory's entries elsewhere.
#include <cstring>
#include <new>

#include "device/device_path.h"
#include "fileops/exact_names.h"
#include "hostlink/error_report.h"
#include "hostlink/module_state.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "panel/panel_limits.h"

namespace {

// The item's fields from the entry's record. True when the server's name is not plain 7-bit
// text: its OEM form may stand for another name, so the item must carry the name itself.
bool FillEntryItem(PluginPanelItem& item, const uint8_t* record) {
    FarFindData& data = item.FindData;
    data.dwFileAttributes = ReadU32(record, DirEntryLayout::kAttributes);
    data.ftLastWriteTime.dwLowDateTime = ReadU32(record, DirEntryLayout::kLastWriteTime);
    data.ftLastWriteTime.dwHighDateTime = ReadU32(record, DirEntryLayout::kLastWriteTime + 4);
    // The host's field is 32 bits wide here: an entry of 4 GiB or more shows its low part.
    data.nFileSizeLow = ReadU32(record, DirEntryLayout::kSize);
    bool converted = false;
    CopyNameAsOem(data.cFileName, sizeof data.cFileName, record, DirEntryLayout::kLongName,
                  DirEntryLayout::kLongNameSize, &converted);
    CopyNameAsOem(data.cAlternateFileName, sizeof data.cAlternateFileName, record,
                  DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize);
    return converted;
}

// The server's name in the record, as long as the item's name field holds (the same cut as the
// shown name's).
const char* ExactLongName(const uint8_t* record, size_t& length) {
    const char* field = reinterpret_cast<const char*>(record + DirEntryLayout::kLongName);
    constexpr size_t kLimit = DirEntryLayout::kLongNameSize < kFarPathSize - 1
                                  ? DirEntryLayout::kLongNameSize
                                  : kFarPathSize - 1;
    const void* end = std::memchr(field, 0, kLimit);
    length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - field) : kLimit;
    return field;
}

// Until the blocks are written, an item that needs one is marked so, its UserData holding its
// entry's record (valid while the enumerator lives): the server is asked for each record once.
void MarkForBlock(PluginPanelItem& item, const uint8_t* record) {
    item.Flags |= PPIF_USERDATA;
    item.UserData = reinterpret_cast<uintptr_t>(record);
}

// Writes the blocks of the marked items, all in one allocation, and returns it (null when no
// item carries a block). Without memory for them the items carry none, and their operations go
// by the OEM name under the name rule.
uint8_t* AttachExactNames(PluginPanelItem* items, int count, size_t blockBytes) {
    uint8_t* blocks = blockBytes > 0 ? new (std::nothrow) uint8_t[blockBytes] : nullptr;
    uint8_t* next = blocks;
    for (int i = 0; i < count; ++i) {
        PluginPanelItem& item = items[i];
        if ((item.Flags & PPIF_USERDATA) == 0) continue;
        const uint8_t* record = reinterpret_cast<const uint8_t*>(item.UserData);
        item.Flags &= ~PPIF_USERDATA;
        item.UserData = 0;
        if (blocks == nullptr) continue;
        size_t length = 0;
        const char* exact = ExactLongName(record, length);
        AttachExactNameBlock(item, next, exact, length);
        next += ExactNameBlockSize(length);
    }
    if (next == blocks) {
        delete[] blocks;
        return nullptr;
    }
    return blocks;
}

// Takes the blocks off the items again: the panel could not keep track of them.
void DetachExactNames(PluginPanelItem* items, int count, uint8_t* blocks) {
    for (int i = 0; i < count; ++i) {
        items[i].Flags &= ~PPIF_USERDATA;
        items[i].UserData = 0;
    }
    delete[] blocks;
}

// The folders of the listing, kept for SetDirectory. Without memory for them the panel lists a
// folder before entering it, as for a typed name.
void NoteListedFolders(ListedFolders& folders, const char* listedIn, const PluginPanelItem* items,
                       int count) {
    try {
        folders.Clear(listedIn);
        for (int i = 0; i < count; ++i) {
            const PluginPanelItem& item = items[i];
            if ((item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
            const char* shown = item.FindData.cFileName;
            const char* exact = ExactNameOf(item);
            size_t shownLength = std::strlen(shown);
            if (exact == nullptr) {
                // A 7-bit name is the same in both code pages; any other without its block is
                // not taken on trust.
                if (!IsSevenBitText(shown, shownLength)) continue;
                exact = shown;
            }
            folders.Add(shown, shownLength, exact, std::strlen(exact));
        }
    } catch (const std::bad_alloc&) {
        folders.Names.clear();
        folders.ListedIn.clear();
    }
}

// Releases the enumerator and the pointer array however the listing ends.
struct ListingResources {
    DeviceEnumerator* Enumerator = nullptr;
    DeviceRecordObject** Entries = nullptr;
    ~ListingResources() {
        delete[] Entries;
        if (Enumerator != nullptr) Enumerator->Release();
    }
};

}  // namespace

int DevicePanel::GetFindData(PluginPanelItem** items, int* itemsNumber, int) {
    *items = nullptr;
    *itemsNumber = 0;
    InfoRefresh = 1;

    if (CurrentPath[0] == '\0') {
        LastListedFolders.Clear("");
        if (Drives.empty()) FillDriveList();
        if (Drives.empty()) return 1;
        PluginPanelItem* driveItems = new (std::nothrow) PluginPanelItem[Drives.size()]();
        if (driveItems == nullptr) return 1;
        for (size_t i = 0; i < Drives.size(); ++i) {
            PluginPanelItem& item = driveItems[i];
            CopyTextField(item.FindData.cFileName, sizeof item.FindData.cFileName, Drives[i].Bytes,
                          DriveRecordLayout::kName, DriveRecordLayout::kNameSize);
            item.Description =
                reinterpret_cast<char*>(Drives[i].Bytes + DriveRecordLayout::kDescription);
            item.FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        }
        *items = driveItems;
        *itemsNumber = static_cast<int>(Drives.size());
        return 1;
    }

    DevicePathBuilder pattern(kLocationDevice);
    pattern.Exact(CurrentDevicePath).Pattern();
    if (!pattern.Fits()) {
        ShowErrorBox(MErrorListDirectory, pattern.Result());
        return 1;
    }

    LastListedFolders.Clear("");
    ListingResources listing;
    uint16_t count = 0;
    HRESULT result = ServerInterface->ListDirectory(&pattern.Path(), &listing.Enumerator, &count);
    if (result != kServerOk) {
        listing.Enumerator = nullptr;  // not ours to release on failure
        ShowErrorBox(MErrorListDirectory, result);
        return 1;
    }
    if (listing.Enumerator == nullptr || count == 0) {
        LastListedFolders.Clear(CurrentDevicePath);
        return 1;
    }

    listing.Entries = new (std::nothrow) DeviceRecordObject*[count]();
    if (listing.Entries == nullptr) return 1;
    ULONG fetched = 0;
    listing.Enumerator->Reset();
    listing.Enumerator->Next(count, listing.Entries, &fetched);
    if (fetched != count) {
        ShowErrorBox(MErrorShortListing, kNoErrorCode);
        // The array holds `count` entries: a larger fetched count is taken as asked.
        if (fetched > count) fetched = count;
    }
    if (fetched == 0) return 1;

    PluginPanelItem* entryItems = new (std::nothrow) PluginPanelItem[fetched]();
    if (entryItems == nullptr) return 1;
    // First every item, noting which names need their exact spelling carried and the room that
    // takes; then one allocation for all the blocks.
    int filled = 0;
    size_t blockBytes = 0;
    for (ULONG i = 0; i < fetched; ++i) {
        const uint8_t* record = nullptr;
        if (listing.Entries[i] != nullptr) listing.Entries[i]->GetRecord(&record);
        if (record == nullptr) continue;  // nothing to show for an entry the server left out
        PluginPanelItem& item = entryItems[filled++];
        if (!FillEntryItem(item, record)) continue;
        size_t length = 0;
        ExactLongName(record, length);
        blockBytes += ExactNameBlockSize(length);
        MarkForBlock(item, record);
    }
    uint8_t* blocks = AttachExactNames(entryItems, filled, blockBytes);
    if (blocks != nullptr && !ListingBlocks.Keep(entryItems, blocks))
        DetachExactNames(entryItems, filled, blocks);
    NoteListedFolders(LastListedFolders, CurrentDevicePath, entryItems, filled);
    *items = entryItems;
    *itemsNumber = filled;
    return 1;
}

void DevicePanel::FreeFindData(PluginPanelItem* items, int) {
    if (items == nullptr) return;
    delete[] ListingBlocks.Take(items);
    delete[] items;
}
