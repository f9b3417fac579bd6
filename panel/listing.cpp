// The panel's items: the device's drives at the top level, a directory's entries elsewhere.
#include <cstring>
#include <new>

#include "device/device_path.h"
#include "hostlink/error_report.h"
#include "hostlink/module_state.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "panel/panel_limits.h"

namespace {

// Builds the item array the host shows in the panel. GetFindData branches on CurrentPath: an empty
// path gives one directory item per drive, any other path goes to the server as a wildcard
// pattern, and FillEntryItem decodes each record that comes back by its field offsets. Both
// outputs are cleared first and set only once an array is filled, so an early return leaves an
// empty listing. The array passes to the caller, who hands it back through FreeFindData.
void FillEntryItem(PluginPanelItem& item, const uint8_t* record) {
    FarFindData& data = item.FindData;
    data.dwFileAttributes = ReadU32(record, DirEntryLayout::kAttributes);
    data.ftLastWriteTime.dwLowDateTime = ReadU32(record, DirEntryLayout::kLastWriteTime);
    data.ftLastWriteTime.dwHighDateTime = ReadU32(record, DirEntryLayout::kLastWriteTime + 4);
    // The host's field is 32 bits wide here: an entry of 4 GiB or more shows its low part.
    data.nFileSizeLow = ReadU32(record, DirEntryLayout::kSize);
    CopyNameAsOem(data.cFileName, sizeof data.cFileName, record, DirEntryLayout::kLongName,
                  DirEntryLayout::kLongNameSize);
    CopyNameAsOem(data.cAlternateFileName, sizeof data.cAlternateFileName, record,
                  DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize);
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
        // The drives are read only while none are held; a filled list is reused on later calls.
        if (Drives.empty()) FillDriveList();
        if (Drives.empty()) return 1;
        // The trailing parentheses zero every item, so fields not set below read as 0 or null.
        PluginPanelItem* driveItems = new (std::nothrow) PluginPanelItem[Drives.size()]();
        if (driveItems == nullptr) return 1;
        for (size_t i = 0; i < Drives.size(); ++i) {
            PluginPanelItem& item = driveItems[i];
            CopyTextField(item.FindData.cFileName, sizeof item.FindData.cFileName, Drives[i].Bytes,
                          DriveRecordLayout::kName, DriveRecordLayout::kNameSize);
            // Points into the record held in Drives instead of copying, so that record must stay
            // in place as long as the items are used.
            item.Description =
                reinterpret_cast<char*>(Drives[i].Bytes + DriveRecordLayout::kDescription);
            item.FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        }
        *items = driveItems;
        *itemsNumber = static_cast<int>(Drives.size());
        return 1;
    }

    char patternText[kFarPathSize + 4];
    DevicePath pattern;
    // CurrentPath already ends in a backslash: "C:\Docs\" gives "C:\Docs\*.*".
    FormatText(patternText, sizeof patternText, "%s*.*", CurrentPath);
    if (!MakeDevicePath(pattern, kLocationDevice, patternText)) {
        ShowErrorBox(MErrorListDirectory, static_cast<int32_t>(ERROR_FILENAME_EXCED_RANGE));
        return 1;
    }

    // Declared before the server call so that each return below cleans up through the destructor.
    ListingResources listing;
    uint16_t count = 0;
    HRESULT result = ServerInterface->ListDirectory(&pattern, &listing.Enumerator, &count);
    if (result != kServerOk) {
        listing.Enumerator = nullptr;  // not ours to release on failure
        ShowErrorBox(MErrorListDirectory, result);
        return 1;
    }
    if (listing.Enumerator == nullptr || count == 0) return 1;

    // Zeroed, so a slot the enumerator leaves unfilled is null and the loop below can skip it.
    listing.Entries = new (std::nothrow) DeviceRecordObject*[count]();
    if (listing.Entries == nullptr) return 1;
    ULONG fetched = 0;
    listing.Enumerator->Reset();
    listing.Enumerator->Next(count, listing.Entries, &fetched);
    // A short answer is reported but still shown: with 10 announced and 7 fetched, the box appears
    // and then the 7 are listed.
    if (fetched != count) {
        ShowErrorBox(MErrorShortListing, kNoErrorCode);
        // The array holds `count` entries: a larger fetched count is taken as asked.
        if (fetched > count) fetched = count;
    }
    if (fetched == 0) return 1;

    PluginPanelItem* entryItems = new (std::nothrow) PluginPanelItem[fetched]();
    if (entryItems == nullptr) return 1;
    int filled = 0;
    for (ULONG i = 0; i < fetched; ++i) {
        const uint8_t* record = nullptr;
        if (listing.Entries[i] != nullptr) listing.Entries[i]->GetRecord(&record);
        if (record == nullptr) continue;  // nothing to show for an entry the server left out
        // The index advances only for a real record, so skipped entries leave no gaps: 5 fetched
        // with 1 missing fill items 0 to 3.
        FillEntryItem(entryItems[filled++], record);
    }
    *items = entryItems;
    *itemsNumber = filled;
    return 1;
}

// Must stay delete[] to match the new[] in GetFindData; null, from an empty listing, is harmless.
void DevicePanel::FreeFindData(PluginPanelItem* items, int) {
    delete[] items;
}
