// The transfer loop behind GetFiles and PutFiles: one server call per item, the overwrite and
// error questions, and the progress record the display reads while the server works.
#include "fileops/transfer.h"

#include <cstring>
#include <string>

#include "device/device_path.h"
#include "fileops/transfer_progress.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "panel/path_text.h"
#include "shell/cancel.h"
#include "shell/error_report.h"
#include "shell/host_services.h"
#include "shell/text_format.h"

namespace {

// Texts built into the plug-in, by (directory, move).
const char* const kTransferTitles[2][2] = {{"Copying file", "Moving file"},
                                           {"Copying directory", "Moving directory"}};

// The loop's flags, one set per GetFiles or PutFiles call.
struct TransferFlags {
    uint16_t Overwrite;
    bool AskOverwrite;
    bool AskOnError;
};

TransferFlags FlagsFromMode(int opMode) {
    bool silent = (opMode & OPM_SILENT) != 0;
    return {static_cast<uint16_t>(silent ? 1 : 0), !silent, !silent};
}

enum OverwriteAnswer { kOverwrite, kOverwriteAll, kSkip, kSkipAll, kCancelAll };
enum ErrorAnswer { kErrorSkip, kErrorSkipAll, kErrorCancel };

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
    HRESULT result =
        DeviceTransfer(paths.SourceRecord, paths.TargetRecord, overwrite, isDirectory, move);
    TransferProgress.SourceName = nullptr;
    TransferProgress.TargetPath = nullptr;
    return result;
}

int AskOverwrite(const char* target) {
    std::string text = FormatWhole(GetMsg(MOverwriteQuestion), target);
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.c_str(), 5);
}

// The overwrite question for an item whose target exists: it may change the flags for the rest
// of the call and retry the item once with overwrite on (the retry's result replaces `result`,
// and a 183 from it is not asked about again). False when the user stops the whole operation.
bool AnswerExistingTarget(TransferFlags& flags, ItemPaths& paths, const PluginPanelItem& item,
                          bool isDirectory, bool move, HRESULT& result) {
    bool retry = false;
    switch (AskOverwrite(paths.Target)) {
        case kOverwrite:
            retry = true;
            break;
        case kOverwriteAll:
            flags.Overwrite = 1;
            flags.AskOverwrite = false;
            retry = true;
            break;
        case kSkipAll:
            flags.Overwrite = 0;
            flags.AskOverwrite = false;
            break;
        case kCancelAll:
            return false;
        default:  // skip, or Esc: the item keeps its 183
            break;
    }
    if (retry) result = TransferWithProgress(paths, item, 1, isDirectory, move);
    return true;
}

int AskAfterError(const char* source, const char* target, HRESULT result) {
    std::string text =
        FormatWhole(GetMsg(MTransferErrorQuestion), source, target, SystemErrorText(result).Text);
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.c_str(), 3);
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

int DevicePanel::TransferItems(PluginPanelItem* items, int count, int move, char* sourceRoot,
                               char* targetRoot, int toPc, int opMode) {
    if (targetRoot[0] == '\0' || sourceRoot[0] == '\0') return 0;
    if (count == 0) return 1;
    StripTrailingBackslash(sourceRoot);
    StripTrailingBackslash(targetRoot);
    TransferFlags flags = FlagsFromMode(opMode);
    const bool moving = move != 0;

    for (int i = 0; i < count; ++i) {
        PluginPanelItem& item = items[i];
        const bool isDirectory = (item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        SavedScreen screen;
        const char* frame[] = {kTransferTitles[isDirectory][moving], item.FindData.cFileName};
        ShowItemsBox(0, frame, 2, 0);

        ItemPaths paths = BuildPaths(sourceRoot, targetRoot, item.FindData.cFileName, isDirectory,
                                     moving, toPc != 0);
        TransferProgress.ProgressFormatId = (isDirectory ? MCopyDirProgress : MCopyFileProgress) +
                                            (moving ? MMoveFileProgress - MCopyFileProgress : 0);
        TransferProgress.ItemCount = count;
        TransferProgress.ItemIndex = i;

        // A name that is no plain name, or a path that would not fit, is never sent; the item
        // fails like any other.
        HRESULT result = static_cast<HRESULT>(ERROR_FILENAME_EXCED_RANGE);
        if (!IsPlainItemName(item.FindData.cFileName))
            result = static_cast<HRESULT>(ERROR_INVALID_NAME);
        else if (paths.Fit)
            result = TransferWithProgress(paths, item, flags.Overwrite, isDirectory, moving);

        if (result == kErrorAlreadyExists && flags.AskOverwrite &&
            !AnswerExistingTarget(flags, paths, item, isDirectory, moving, result))
            return 1;  // stopped from the question; the screen comes back as `screen` goes
        screen.Restore();

        if (result == kErrorOperationAborted || CheckForCancel()) break;
        if (result == kServerOk) {
            if (count > 1) item.Flags = 0;  // the host deselects what is done
            continue;
        }
        if (!flags.AskOnError) continue;
        int answer = AskAfterError(paths.Source, paths.Target, result);
        if (answer == kErrorSkipAll)
            flags.AskOnError = false;
        else if (answer != kErrorSkip)
            break;
    }
    return 1;
}

int DevicePanel::GetFiles(PluginPanelItem* items, int itemsNumber, int move, char* destPath,
                          int opMode) {
    if (CurrentPath[0] == '\0') return 0;
    char sourceRoot[kFarPathSize];
    CopyText(sourceRoot, sizeof sourceRoot, CurrentPath);
    if (opMode & OPM_SILENT)
        return TransferItems(items, itemsNumber, move, sourceRoot, destPath, 1, opMode);

    // The ids of a move stand six after those of a copy.
    const int shift = move ? MMoveTitle - MCopyTitle : 0;
    std::string prompt;
    if (itemsNumber != 1) {  // zero never comes from Far, and must not read an item
        prompt = FormatWhole(GetMsg(MCopyItemsPrompt + shift), itemsNumber);
    } else {
        bool isDirectory = (items[0].FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        prompt = FormatWhole(GetMsg((isDirectory ? MCopyDirPrompt : MCopyFilePrompt) + shift),
                             items[0].FindData.cFileName);
    }
    char targetRoot[kFarPathSize] = {};
    if (!AskLine(GetMsg(MCopyTitle + shift), prompt.c_str(), "Copy", destPath, targetRoot))
        return -1;
    return TransferItems(items, itemsNumber, move, sourceRoot, targetRoot, 1, opMode);
}

int DevicePanel::PutFiles(PluginPanelItem* items, int itemsNumber, int move, int opMode) {
    if (CurrentPath[0] == '\0') return 0;
    char targetRoot[kFarPathSize];
    CopyText(targetRoot, sizeof targetRoot, CurrentPath);
    // The host makes the source panel's folder current before it calls.
    char sourceRoot[kFarPathSize] = {};
    DWORD length = GetCurrentDirectoryA(sizeof sourceRoot, sourceRoot);
    if (length == 0 || length >= sizeof sourceRoot) sourceRoot[0] = '\0';
    return TransferItems(items, itemsNumber, move, sourceRoot, targetRoot, 0, opMode);
}
