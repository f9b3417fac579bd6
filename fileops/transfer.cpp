// The transfer loop behind GetFiles and PutFiles: one server call per item, the overwrite and
// error questions, and the progress record the display reads while the server works.
#include "fileops/transfer.h"

#include <cstring>

#include "device/device_path.h"
#include "device/path_text.h"
#include "fileops/operation_items.h"
#include "fileops/transfer_progress.h"
#include "hostlink/cancel.h"
#include "hostlink/error_report.h"
#include "hostlink/host_services.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"

namespace {

// Texts built into the plug-in, by (directory, move).
const char* const kTransferTitles[2][2] = {{"Copying file", "Moving file"},
                                           {"Copying directory", "Moving directory"}};

// The loop's flags, one set per GetFiles or PutFiles call.
struct TransferFlags {
    uint16_t Overwrite;
    bool AskOverwrite;
    bool AskOnError;
    // After "Skip all": later existing targets are left alone without a question.
    bool SkipExisting;
    // Nonzero: a failed item is told in the error box with this action line, instead of the
    // error question (the file behind Far's viewer or editor).
    int FailureBoxId;
    // Far takes the result as "the file arrived": 1 only when every item was done.
    bool ResultIsSuccess;
};

// F3 and F4 fetch one file that Far then opens; the editor puts it back with OPM_EDIT. In both
// the user asked for nothing but that file, so its failure is said in the box, and the result
// tells Far whether to go on. The file search, the quick view and the description reader fetch
// quietly: their user did not ask for this file.
TransferFlags FlagsFromMode(int opMode, bool toPc) {
    bool silent = (opMode & OPM_SILENT) != 0;
    TransferFlags flags = {
        static_cast<uint16_t>(silent ? 1 : 0), !silent, !silent, false, 0, false};
    if (toPc && (opMode & (OPM_VIEW | OPM_EDIT)) != 0) {
        flags.ResultIsSuccess = true;
        if ((opMode & (OPM_FIND | OPM_QUICKVIEW | OPM_DESCR)) == 0)
            flags.FailureBoxId = MErrorFetchFile;
    } else if (!toPc && (opMode & OPM_EDIT) != 0) {
        // The user saved on purpose: the device's copy is replaced without asking.
        flags = {1, false, false, false, MErrorSaveFile, true};
    }
    return flags;
}

enum OverwriteAnswer { kOverwrite, kOverwriteAll, kSkip, kSkipAll, kCancelAll };
enum ErrorAnswer { kErrorSkip, kErrorSkipAll, kErrorCancel };

// What became of one item.
enum class ItemOutcome { Done, Skipped, Failed, StopAll };

// One item's paths: OEM texts for the user, ANSI records for the server.
struct ItemPaths {
    char Source[kFarPathSize];
    char Target[kFarPathSize];
    DevicePath SourceRecord;
    DevicePath TargetRecord;
    bool Fit;
};

// "%s\%s" of a root and a name; false when the result would pass 259 characters. Joined by
// hand, as the loop joins two paths per item.
bool JoinPath(char* buffer, const char* root, const char* name) {
    size_t rootLength = std::strlen(root);
    size_t nameLength = std::strlen(name);
    if (rootLength + 1 + nameLength >= kFarPathSize) {
        // The cut text is what the error question shows.
        FormatText(buffer, kFarPathSize, "%s\\%s", root, name);
        return false;
    }
    std::memcpy(buffer, root, rootLength);
    buffer[rootLength] = '\\';
    std::memcpy(buffer + rootLength + 1, name, nameLength + 1);
    return true;
}

ItemPaths BuildPaths(const char* sourceRoot, const char* targetRoot, const char* name,
                     bool isDirectory, bool move, bool toPc) {
    ItemPaths paths;
    paths.Fit = JoinPath(paths.Source, sourceRoot, name);
    // A moved item and a directory go into the target root; a copied file names its target.
    if (move || isDirectory)
        CopyText(paths.Target, sizeof paths.Target, targetRoot);
    else
        paths.Fit = JoinPath(paths.Target, targetRoot, name) && paths.Fit;
    uint16_t sourceLocation = toPc ? kLocationDevice : kLocationPc;
    uint16_t targetLocation = toPc ? kLocationPc : kLocationDevice;
    paths.Fit = MakeDevicePath(paths.SourceRecord, sourceLocation, paths.Source) && paths.Fit;
    paths.Fit = MakeDevicePath(paths.TargetRecord, targetLocation, paths.Target) && paths.Fit;
    return paths;
}

// The server call with the progress record filled for it; the record's texts live only as long
// as the call.
HRESULT TransferWithProgress(ItemPaths& paths, const PluginPanelItem& item, uint16_t overwrite,
                             bool isDirectory, bool move) {
    TransferProgress.SourceName = item.FindData.cFileName;
    TransferProgress.TargetPath = paths.Target;
    ForgetShownProgress();
    HRESULT result =
        DeviceTransfer(paths.SourceRecord, paths.TargetRecord, overwrite, isDirectory, move);
    TransferProgress.SourceName = nullptr;
    TransferProgress.TargetPath = nullptr;
    return result;
}

// The questions name the item's own target, never only the folder it goes into: a moved file
// or a directory is sent with the receiving folder, which would read as if the whole folder
// were meant.
struct ShownTarget {
    char Text[kFarPathSize];
    ShownTarget(const char* targetRoot, const char* name) { JoinPath(Text, targetRoot, name); }
};

int AskOverwrite(const char* targetRoot, const char* name) {
    ShownTarget target(targetRoot, name);
    WholeText text;
    // Without memory for the question the operation stops, as Cancel would.
    if (!FormatWhole(text, GetMsg(MOverwriteQuestion), target.Text)) return kCancelAll;
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.Text(), 5);
}

// The overwrite question for an item whose target exists: it may change the flags for the rest
// of the call and retry the item once with overwrite on (the retry's result replaces `result`,
// and a 183 from it is not asked about again). A skip is the user's own choice, not a failure.
ItemOutcome AnswerExistingTarget(TransferFlags& flags, ItemPaths& paths,
                                 const PluginPanelItem& item, const char* targetRoot,
                                 bool isDirectory, bool move, HRESULT& result) {
    switch (AskOverwrite(targetRoot, item.FindData.cFileName)) {
        case kOverwrite:
            break;
        case kOverwriteAll:
            flags.Overwrite = 1;
            flags.AskOverwrite = false;
            break;
        case kSkipAll:
            flags.AskOverwrite = false;
            flags.SkipExisting = true;
            return ItemOutcome::Skipped;
        case kCancelAll:
            return ItemOutcome::StopAll;
        default:  // skip, or Esc
            return ItemOutcome::Skipped;
    }
    result = TransferWithProgress(paths, item, 1, isDirectory, move);
    return result == kServerOk ? ItemOutcome::Done : ItemOutcome::Failed;
}

int AskAfterError(const char* source, const char* targetRoot, const char* name, HRESULT result) {
    ShownTarget target(targetRoot, name);
    WholeText text;
    if (!FormatWhole(text, GetMsg(MTransferErrorQuestion), source, target.Text,
                     SystemErrorText(result).Text))
        return kErrorCancel;
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.Text(), 3);
}

}  // namespace

HRESULT DeviceTransfer(const DevicePath& source, const DevicePath& target, uint16_t overwrite,
                       bool isDirectory, bool move) {
    if (isDirectory)
        return move ? ServerInterface->DirMove(&source, &target, overwrite)
                    : ServerInterface->DirCopy(&source, &target, overwrite);
    return move ? ServerInterface->FileMove(&source, &target, overwrite)
                : ServerInterface->FileCopy(&source, &target, overwrite);
}

int TransferItems(PluginPanelItem* items, int count, int move, char* sourceRoot, char* targetRoot,
                  int toPc, int opMode) {
    if (targetRoot[0] == '\0' || sourceRoot[0] == '\0') return 0;
    const int itemCount = CountOperationItems(items, count);
    if (itemCount == 0) return 1;
    StripTrailingBackslash(sourceRoot);
    StripTrailingBackslash(targetRoot);
    TransferFlags flags = FlagsFromMode(opMode, toPc != 0);
    const bool moving = move != 0;
    bool allDone = true;
    int itemIndex = 0;

    for (int i = 0; i < count; ++i) {
        PluginPanelItem& item = items[i];
        if (IsParentEntry(item)) continue;
        const bool isDirectory = (item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        SavedScreen screen;
        const char* frame[] = {kTransferTitles[isDirectory][moving], item.FindData.cFileName};
        ShowItemsBox(0, frame, 2, 0);

        ItemPaths paths = BuildPaths(sourceRoot, targetRoot, item.FindData.cFileName, isDirectory,
                                     moving, toPc != 0);
        TransferProgress.ProgressFormatId = (isDirectory ? MCopyDirProgress : MCopyFileProgress) +
                                            (moving ? MMoveFileProgress - MCopyFileProgress : 0);
        TransferProgress.ItemCount = itemCount;
        TransferProgress.ItemIndex = itemIndex++;

        // A name that is no plain name, or a path that would not fit, is never sent; the item
        // fails like any other.
        HRESULT result = static_cast<HRESULT>(ERROR_FILENAME_EXCED_RANGE);
        if (!IsPlainItemName(item.FindData.cFileName))
            result = static_cast<HRESULT>(ERROR_INVALID_NAME);
        else if (paths.Fit)
            result = TransferWithProgress(paths, item, flags.Overwrite, isDirectory, moving);

        ItemOutcome outcome = result == kServerOk ? ItemOutcome::Done : ItemOutcome::Failed;
        if (result == kErrorAlreadyExists && flags.SkipExisting)
            outcome = ItemOutcome::Skipped;
        else if (result == kErrorAlreadyExists && flags.AskOverwrite)
            outcome =
                AnswerExistingTarget(flags, paths, item, targetRoot, isDirectory, moving, result);
        if (outcome == ItemOutcome::StopAll) return flags.ResultIsSuccess ? 0 : 1;
        screen.Restore();

        if (outcome != ItemOutcome::Done) allDone = false;
        if (result == kErrorOperationAborted || CheckForCancel()) {
            if (itemIndex < itemCount) allDone = false;  // the items after it were never tried
            break;
        }
        if (outcome == ItemOutcome::Done) {
            if (itemCount > 1) item.Flags = 0;  // the host deselects what is done
            continue;
        }
        if (outcome == ItemOutcome::Skipped) continue;  // kept selected, nothing to report
        if (flags.FailureBoxId != 0) {
            ShowErrorBox(flags.FailureBoxId, result);
            continue;
        }
        if (!flags.AskOnError) continue;
        int answer = AskAfterError(paths.Source, targetRoot, item.FindData.cFileName, result);
        if (answer == kErrorSkipAll)
            flags.AskOnError = false;
        else if (answer != kErrorSkip)
            break;
    }
    if (flags.ResultIsSuccess) return allDone ? 1 : 0;
    return 1;
}

int GetFilesFromDevice(const char* currentPath, PluginPanelItem* items, int itemsNumber, int move,
                       char* destPath, int opMode) {
    if (currentPath[0] == '\0') return 0;
    // With the cursor on ".." there is nothing to copy: no question, nothing sent.
    const int itemCount = CountOperationItems(items, itemsNumber);
    if (itemsNumber > 0 && itemCount == 0) return 0;
    char sourceRoot[kFarPathSize];
    CopyText(sourceRoot, sizeof sourceRoot, currentPath);
    if (opMode & OPM_SILENT)
        return TransferItems(items, itemsNumber, move, sourceRoot, destPath, 1, opMode);

    // The ids of a move stand six after those of a copy.
    const int shift = move ? MMoveTitle - MCopyTitle : 0;
    WholeText prompt;
    bool complete = true;
    if (itemCount != 1) {  // zero never comes from Far, and must not read an item
        complete = FormatWhole(prompt, GetMsg(MCopyItemsPrompt + shift), itemCount);
    } else {
        const PluginPanelItem& item = *FirstOperationItem(items, itemsNumber);
        bool isDirectory = (item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        complete =
            FormatWhole(prompt, GetMsg((isDirectory ? MCopyDirPrompt : MCopyFilePrompt) + shift),
                        item.FindData.cFileName);
    }
    // Without memory for the question nothing is transferred, as if it had been cancelled.
    if (!complete) return -1;
    char targetRoot[kFarPathSize] = {};
    if (!AskLine(GetMsg(MCopyTitle + shift), prompt.Text(), "Copy", destPath, targetRoot))
        return -1;
    return TransferItems(items, itemsNumber, move, sourceRoot, targetRoot, 1, opMode);
}

int PutFilesOnDevice(const char* currentPath, PluginPanelItem* items, int itemsNumber, int move,
                     int opMode) {
    if (currentPath[0] == '\0') return 0;
    if (itemsNumber > 0 && CountOperationItems(items, itemsNumber) == 0) return 0;
    char targetRoot[kFarPathSize];
    CopyText(targetRoot, sizeof targetRoot, currentPath);
    // The host makes the source panel's folder current before it calls.
    char sourceRoot[kFarPathSize] = {};
    DWORD length = GetCurrentDirectoryA(sizeof sourceRoot, sourceRoot);
    if (length == 0 || length >= sizeof sourceRoot) sourceRoot[0] = '\0';
    return TransferItems(items, itemsNumber, move, sourceRoot, targetRoot, 0, opMode);
}
