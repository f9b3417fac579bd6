// Deleting files and directories on the device, with the confirmation, the question for a
// directory that still holds entries, and the error question.
#include "fileops/delete_files.h"

#include <cstring>

#include "device/device_path.h"
#include "device/path_text.h"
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

// True when the directory lists at least one entry; a listing that fails counts as empty.
bool HoldsEntries(const char* directoryPath) {
    // The suffix "\*.*" adds 4 characters, so even a path that fills kFarPathSize with its
    // terminator keeps its whole pattern.
    char patternText[kFarPathSize + 4];
    FormatText(patternText, sizeof patternText, "%s\\*.*", directoryPath);
    DevicePath pattern;
    if (!MakeDevicePath(pattern, kLocationDevice, patternText)) return false;
    DeviceEnumerator* entries = nullptr;
    uint16_t count = 0;
    if (ServerInterface->ListDirectory(&pattern, &entries, &count) != kServerOk) return false;
    if (entries != nullptr) entries->Release();
    return count > 0;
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

int DeleteDeviceFiles(const char* currentPath, PluginPanelItem* items, int itemsNumber,
                      int opMode) {
    // With the cursor on ".." there is nothing to delete: no question, nothing sent.
    if (CountOperationItems(items, itemsNumber) == 0 || currentPath[0] == '\0') return 0;
    const bool silent = (opMode & OPM_SILENT) != 0;
    if (!silent && !ConfirmDelete(items, itemsNumber)) return 0;
    // A silent run starts as if "remove all" and "skip all" had been answered: full directories go
    // unasked and failures are passed over.
    bool removeNonEmpty = silent;
    bool askOnError = !silent;

    for (int i = 0; i < itemsNumber; ++i) {
        const PluginPanelItem& item = items[i];
        if (IsParentEntry(item)) continue;
        const bool isDirectory = IsDirectory(item);
        char itemPath[kFarPathSize];
        DevicePath record;
        const bool plain = IsPlainItemName(item.FindData.cFileName);
        // No separator is added, so currentPath has to end in a backslash. The record is built
        // only from an uncut path, which is why the server calls below depend on fits.
        bool fits = FormatText(itemPath, sizeof itemPath, "%s%s", currentPath,
                               item.FindData.cFileName) < kFarPathSize &&
                    MakeDevicePath(record, kLocationDevice, itemPath);

        // The local tests come first, so the server lists a directory only when a question could
        // still follow.
        if (plain && fits && isDirectory && !removeNonEmpty && HoldsEntries(itemPath)) {
            int answer = AskNonEmpty(itemPath);
            if (answer == kSkipItem) continue;
            if (answer == kRemoveAll) removeNonEmpty = true;
            // Esc returns -1, which is none of the four answers, and ends the loop just as kStop
            // does.
            if (answer != kRemove && answer != kRemoveAll) break;
        }

        // A name that is no plain name, or a path that would not fit, is never sent; the item
        // fails like any other.
        HRESULT result =
            static_cast<HRESULT>(plain ? ERROR_FILENAME_EXCED_RANGE : ERROR_INVALID_NAME);
        if (plain && fits) {
            SavedScreen screen;
            const char* frame[] = {isDirectory ? "Deleting directory" : "Deleting file",
                                   item.FindData.cFileName};
            ShowItemsBox(0, frame, 2, 0);
            result = isDirectory ? ServerInterface->DirRemove(&record)
                                 : ServerInterface->FileDelete(&record);
        }

        // Tested before the error question, so a stop by the user is not shown as a failure;
        // CheckForCancel also ends the loop after an item that went well.
        if (result == kErrorOperationAborted || CheckForCancel()) break;
        if (result == kServerOk || !askOnError) continue;
        int answer = AskAfterError(itemPath, result);
        if (answer == kErrorSkipAll)
            askOnError = false;
        else if (answer != kErrorSkip)
            break;
    }
    return 1;
}
