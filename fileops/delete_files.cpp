// Deleting files and directories on the device, with the confirmation, the question for a
// directory that still holds entries, and the error question.
#include "fileops/delete_files.h"

#include <cstring>

#include "device/device_path.h"
#include "device/path_text.h"
#include "fileops/notice_box.h"
#include "fileops/exact_names.h"
#include "fileops/operation_items.h"
#include "hostlink/cancel.h"
#include "hostlink/error_report.h"
#include "hostlink/host_services.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"

namespace {

// Button positions counted from 0, as the message box returns them, so the order has to match the
// four button lines that end the MNonEmptyQuestion text.
enum NonEmptyAnswer { kRemove, kRemoveAll, kSkipItem, kStop };
enum ErrorAnswer { kErrorSkip, kErrorSkipAll, kErrorCancel };

bool IsDirectory(const PluginPanelItem& item) {
    return (item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Needs at least one item besides "..", since the pointer from FirstOperationItem is used
// unchecked; DeleteDeviceFiles returns earlier when the count is 0.
bool ConfirmDelete(const PluginPanelItem* items, int itemsNumber) {
    const int count = CountOperationItems(items, itemsNumber);
    const PluginPanelItem& first = *FirstOperationItem(items, itemsNumber);
    WholeText body;
    // Several items are asked about by number, a single one by name: ".." and "a.txt" count as 1,
    // so the file prompt names a.txt.
    bool complete =
        count > 1
            ? FormatWhole(body, GetMsg(MDeleteItemsPrompt), count)
            : FormatWhole(body, GetMsg(IsDirectory(first) ? MDeleteDirPrompt : MDeleteFilePrompt),
                          first.FindData.cFileName);
    // Without memory for the question nothing is deleted.
    if (!complete) return false;
    const char* box[] = {GetMsg(MDeleteTitle), body.Text()};
    // Yes is button 0; No gives 1 and Esc -1, so both decline.
    return ShowItemsBox(FMSG_MB_YESNO, box, 2, 0) == 0;
}

// True unless the directory is known to be empty. A check that cannot be made (the pattern
// would not fit, the listing fails) counts as "not empty", so the question is asked rather than
// a folder removed on a guess. The count is 16 bits wide: a server that says 0 (or a folder of
// exactly 65,536 entries, which wraps to 0) is believed only once fetching one entry finds none.
bool MayHoldEntries(const DevicePath& directory) {
    DevicePathBuilder pattern(kLocationDevice);
    pattern.Exact(directory.Path).Pattern();
    if (!pattern.Fits()) return true;
    DeviceEnumerator* entries = nullptr;
    uint16_t count = 0;
    if (ServerInterface->ListDirectory(&pattern.Path(), &entries, &count) != kServerOk) return true;
    if (entries == nullptr) return count > 0;
    bool holdsEntries = count > 0;
    if (!holdsEntries) {
        DeviceRecordObject* first = nullptr;
        ULONG fetched = 0;
        entries->Reset();
        entries->Next(1, &first, &fetched);
        holdsEntries = fetched > 0;
    }
    entries->Release();
    return holdsEntries;
}

int AskNonEmpty(const char* path) {
    WholeText text;
    // Without memory for the question the run stops instead of removing a full directory unasked.
    if (!FormatWhole(text, GetMsg(MNonEmptyQuestion), path)) return kStop;
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.Text(), 4);
}

int AskAfterError(const char* path, HRESULT result) {
    WholeText text;
    if (!FormatWhole(text, GetMsg(MDeleteErrorQuestion), path, SystemErrorText(result).Text))
        return kErrorCancel;
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.Text(), 3);
}

}  // namespace

int DeleteDeviceFiles(const DeviceFolder& folder, PluginPanelItem* items, int itemsNumber,
                      int opMode) {
    // With the cursor on ".." there is nothing to delete: no question, nothing sent.
    if (CountOperationItems(items, itemsNumber) == 0) return 0;
    if (folder.Shown[0] == '\0') {
        if (IsUsersOwnRequest(opMode)) ShowNoticeBox(MFilesInsideDrive);
        return 0;
    }
    const bool silent = (opMode & OPM_SILENT) != 0;
    if (!silent && !ConfirmDelete(items, itemsNumber)) return 0;
    bool removeNonEmpty = silent;
    bool askOnError = !silent;

    for (int i = 0; i < itemsNumber; ++i) {
        const PluginPanelItem& item = items[i];
        if (IsParentEntry(item)) continue;
        const bool isDirectory = IsDirectory(item);
        char itemPath[kFarPathSize];
        FormatText(itemPath, sizeof itemPath, "%s%s", folder.Shown, item.FindData.cFileName);
        ItemName name = NameOfItem(item);
        DevicePathBuilder record(kLocationDevice);
        record.Exact(folder.Exact).ExactName(name.Exact);
        // A name that would reach another file, or a path that would not fit, is never sent;
        // the item fails like any other.
        HRESULT result = name.Refusal != kServerOk ? name.Refusal : record.Result();

        if (result == kServerOk && isDirectory && !removeNonEmpty &&
            MayHoldEntries(record.Path())) {
            int answer = AskNonEmpty(itemPath);
            // A Ctrl+Break pressed while the question was open stops before the next item.
            if (answer == kSkipItem) {
                if (CheckForCancel()) break;
                continue;
            }
            if (answer == kRemoveAll) removeNonEmpty = true;
            if (answer != kRemove && answer != kRemoveAll) break;
        }

        if (result == kServerOk) {
            SavedScreen screen;
            const char* frame[] = {isDirectory ? "Deleting directory" : "Deleting file",
                                   item.FindData.cFileName};
            ShowItemsBox(0, frame, 2, 0);
            result = isDirectory ? ServerInterface->DirRemove(&record.Path())
                                 : ServerInterface->FileDelete(&record.Path());
        }

        if (result == kErrorOperationAborted || CheckForCancel()) break;
        if (result == kServerOk || !askOnError) continue;
        int answer = AskAfterError(itemPath, result);
        if (answer == kErrorSkipAll)
            askOnError = false;
        else if (answer != kErrorSkip)
            break;
        if (CheckForCancel()) break;  // pressed while the question was open
    }
    return 1;
}
