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

// The item's fields from the entry's record; `nameLength` receives the length of its name (the
// same in both code pages). True when the server's name is not plain 7-bit text: its OEM form
// may stand for another name, so the item must carry the name itself.
bool FillEntryItem(PluginPanelItem& item, const uint8_t* record, size_t& nameLength) {
    FarFindData& data = item.FindData;
    data.dwFileAttributes = ReadU32(record, DirEntryLayout::kAttributes);
    data.ftLastWriteTime.dwLowDateTime = ReadU32(record, DirEntryLayout::kLastWriteTime);
    data.ftLastWriteTime.dwHighDateTime = ReadU32(record, DirEntryLayout::kLastWriteTime + 4);
    // The host's field is 32 bits wide here: an entry of 4 GiB or more shows its low part.
    data.nFileSizeLow = ReadU32(record, DirEntryLayout::kSize);
    bool converted = false;
    nameLength = CopyNameAsOem(data.cFileName, sizeof data.cFileName, record,
                               DirEntryLayout::kLongName, DirEntryLayout::kLongNameSize, &converted);
    CopyNameAsOem(data.cAlternateFileName, sizeof data.cAlternateFileName, record,
                  DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize);
    return converted;
}

const char* ExactLongName(const uint8_t* record) {
    return reinterpret_cast<const char*>(record + DirEntryLayout::kLongName);
}

// The items that need a block, chained while the listing is filled: until the blocks are
// written, each marked item's UserData holds its entry's record (valid while the enumerator
// lives, so the server is asked for each record once), its Reserved words the length of its
// name and the index of the next marked item. Both words are Far's to see as zero again.
struct MarkedItems {
    static constexpr DWORD kNone = 0xFFFFFFFF;
    DWORD First = kNone;
    DWORD Last = kNone;
    size_t BlockBytes = 0;
};

void MarkForBlock(MarkedItems& marked, PluginPanelItem* items, DWORD index, const uint8_t* record,
                  size_t nameLength) {
    PluginPanelItem& item = items[index];
    item.UserData = reinterpret_cast<uintptr_t>(record);
    item.Reserved[0] = static_cast<DWORD>(nameLength);
    item.Reserved[1] = MarkedItems::kNone;
    if (marked.Last == MarkedItems::kNone)
        marked.First = index;
    else
        items[marked.Last].Reserved[1] = index;
    marked.Last = index;
    marked.BlockBytes += ExactNameBlockSize(nameLength);
}

// Writes the blocks of the marked items, all in one allocation, and returns it (null when no
// item carries a block). Without memory for them the items carry none, and their operations go
// by the OEM name under the name rule.
uint8_t* AttachExactNames(PluginPanelItem* items, const MarkedItems& marked) {
    if (marked.First == MarkedItems::kNone) return nullptr;
    uint8_t* blocks = new (std::nothrow) uint8_t[marked.BlockBytes];
    uint8_t* next = blocks;
    for (DWORD index = marked.First; index != MarkedItems::kNone;) {
        PluginPanelItem& item = items[index];
        const uint8_t* record = reinterpret_cast<const uint8_t*>(item.UserData);
        const size_t length = item.Reserved[0];
        index = item.Reserved[1];
        item.UserData = 0;
        item.Reserved[0] = 0;
        item.Reserved[1] = 0;
        if (blocks == nullptr) continue;
        AttachExactNameBlock(item, next, ExactLongName(record), length);
        next += ExactNameBlockSize(length);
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

// A folder of the listing, kept for SetDirectory under its shown and its exact name. Without
// memory for them the panel lists a folder before entering it, as for a typed name.
void NoteListedFolder(ListedFolders& folders, const PluginPanelItem& item, const uint8_t* record,
                      size_t nameLength) {
    try {
        folders.Add(item.FindData.cFileName, nameLength, ExactLongName(record), nameLength);
    } catch (const std::bad_alloc&) {
        folders.Forget();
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

int DevicePanel::GetFindData(PluginPanelItem** items, int* itemsNumber, int opMode) {
    *items = nullptr;
    *itemsNumber = 0;
    // Far's file search and folder sizes list on a thread of their own (find mode): no Far
    // service may be called then, and the panel's own information stays as it is.
    const bool quiet = (opMode & OPM_FIND) != 0;
    if (!quiet) InfoRefresh = 1;

    ListedFolders& listedFolders = quiet ? FindListedFolders : LastListedFolders;
    if (CurrentPath[0] == '\0') {
        listedFolders.Clear("");
        if (Drives.empty()) FillDriveList(quiet);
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
        if (!quiet) ShowErrorBox(MErrorListDirectory, pattern.Result());
        return 1;
    }

    listedFolders.Clear("");
    ListingResources listing;
    uint16_t count = 0;
    HRESULT result = ServerInterface->ListDirectory(&pattern.Path(), &listing.Enumerator, &count);
    if (result != kServerOk) {
        listing.Enumerator = nullptr;  // not ours to release on failure
        if (!quiet) ShowErrorBox(MErrorListDirectory, result);  // a search goes on without a word
        return 1;
    }
    listedFolders.Clear(CurrentDevicePath);
    if (listing.Enumerator == nullptr || count == 0) return 1;

    listing.Entries = new (std::nothrow) DeviceRecordObject*[count]();
    if (listing.Entries == nullptr) return 1;
    ULONG fetched = 0;
    listing.Enumerator->Reset();
    listing.Enumerator->Next(count, listing.Entries, &fetched);
    if (fetched != count) {
        if (!quiet) ShowErrorBox(MErrorShortListing, kNoErrorCode);
        // The array holds `count` entries: a larger fetched count is taken as asked.
        if (fetched > count) fetched = count;
    }
    if (fetched == 0) return 1;

    PluginPanelItem* entryItems = new (std::nothrow) PluginPanelItem[fetched]();
    if (entryItems == nullptr) return 1;
    // First every item, chaining those whose names need their exact spelling carried; then one
    // allocation for all the blocks.
    MarkedItems marked;
    PluginPanelItem* item = entryItems;
    for (ULONG i = 0; i < fetched; ++i) {
        const uint8_t* record = nullptr;
        if (listing.Entries[i] != nullptr) listing.Entries[i]->GetRecord(&record);
        if (record == nullptr) continue;  // nothing to show for an entry the server left out
        size_t nameLength = 0;
        if (FillEntryItem(*item, record, nameLength))
            MarkForBlock(marked, entryItems, static_cast<DWORD>(item - entryItems), record,
                         nameLength);
        if ((item->FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            NoteListedFolder(listedFolders, *item, record, nameLength);
        ++item;
    }
    const int filled = static_cast<int>(item - entryItems);
    uint8_t* blocks = AttachExactNames(entryItems, marked);
    if (blocks != nullptr && !ListingBlocks.Keep(entryItems, blocks))
        DetachExactNames(entryItems, filled, blocks);
    *items = entryItems;
    *itemsNumber = filled;
    return 1;
}

void DevicePanel::FreeFindData(PluginPanelItem* items, int) {
    if (items == nullptr) return;
    delete[] ListingBlocks.Take(items);
    delete[] items;
}
