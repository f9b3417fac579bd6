// The transfer loop behind GetFiles and PutFiles: one server call per item, the overwrite and
// error questions, and the progress record the display reads while the server works.
#include "fileops/transfer.h"

#include <cstring>
#include <optional>

#include "device/device_path.h"
#include "device/path_text.h"
#include "fileops/exact_names.h"
#include "fileops/notice_box.h"
#include "fileops/operation_items.h"
#include "fileops/transfer_progress.h"
#include "fileops/typed_destination.h"
#include "fileops/view_copies.h"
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
};

TransferFlags FlagsFromMode(int opMode) {
    bool silent = (opMode & OPM_SILENT) != 0;
    return {static_cast<uint16_t>(silent ? 1 : 0), !silent, !silent, false};
}

// How a fetch for Far's viewer or editor, and the editor's put-back, differ from a copy.
// F3 and F4 fetch one file that Far then opens by its OEM name; the editor puts it back with
// OPM_EDIT by that name. In both the user asked for nothing but that file, so its failure is
// said in a box. The file search, the quick view and the description reader fetch quietly:
// their user did not ask for this file.
struct ViewEditRules {
    // GetFiles for Far to open: the copy is named as Far will look for it, and remembered.
    bool ForFarToOpen;
    // PutFiles of the editor's copy: a remembered copy goes back to the file it came from.
    bool EditPutBack;
    // Nonzero: a failed item is told in the error box with this action line, instead of the
    // error question.
    int FailureBoxId;
};

ViewEditRules RulesFromMode(int opMode, bool toPc) {
    ViewEditRules rules = {false, false, 0};
    if (toPc && (opMode & (OPM_VIEW | OPM_EDIT)) != 0) {
        rules.ForFarToOpen = true;
        if ((opMode & (OPM_FIND | OPM_QUICKVIEW | OPM_DESCR)) == 0)
            rules.FailureBoxId = MErrorFetchFile;
    } else if (!toPc && (opMode & OPM_EDIT) != 0) {
        rules.EditPutBack = true;
        rules.FailureBoxId = MErrorSaveFile;
    }
    return rules;
}

// One end of the transfer: a folder as the user reads it (OEM) and as the server is given it
// (ANSI), without a trailing backslash.
struct TransferRoot {
    char Shown[kFarPathSize];
    char Exact[kFarPathSize];
    // 0, or why no path can be built in it (a PC folder the ANSI code page cannot spell).
    HRESULT Refusal;
};

TransferRoot PcRoot(const char* oemText) {
    TransferRoot root;
    CopyText(root.Shown, sizeof root.Shown, oemText);
    StripTrailingBackslash(root.Shown);
    root.Refusal = ServerFormOfOemText(root.Shown, root.Exact, sizeof root.Exact);
    return root;
}

TransferRoot DeviceRoot(const DeviceFolder& folder) {
    TransferRoot root;
    CopyText(root.Shown, sizeof root.Shown, folder.Shown);
    CopyText(root.Exact, sizeof root.Exact, folder.Exact);
    StripTrailingBackslash(root.Shown);
    StripTrailingBackslash(root.Exact);
    root.Refusal = kServerOk;
    return root;
}

// Everything one GetFiles or PutFiles call keeps from item to item.
struct TransferJob {
    TransferRoot Source;
    TransferRoot Target;
    bool ToPc;
    bool Move;
    int ItemCount;
    TransferFlags Flags;
    ViewEditRules Rules;
    // Far's file search fetches on a thread of its own (find mode): no Far service is called,
    // no box drawn, no screen saved, and only Ctrl+Break is heard, not the console's keys.
    bool Quiet;
    // OEM; not empty when the one file goes to the PC under this name instead of its own.
    char NewName[kFarPathSize];
};

// The server's move takes the receiving folder, so a move under a new name is a copy to that
// name and the device file's delete once the copy is whole.
bool MovesUnderNewName(const TransferJob& job) { return job.Move && job.NewName[0] != '\0'; }

bool StopRequested(const TransferJob& job) {
    return (job.Quiet ? CheckForBreak() : CheckForCancel()) != 0;
}

enum OverwriteAnswer { kOverwrite, kOverwriteAll, kSkip, kSkipAll, kCancelAll };
enum ErrorAnswer { kErrorSkip, kErrorSkipAll, kErrorCancel };

// What became of one item.
enum class ItemOutcome { Done, Skipped, Failed, StopAll };

// One item's paths: OEM texts for the user, ANSI records for the server.
struct ItemPaths {
    // The full source path, for the error question.
    char ShownSource[kFarPathSize];
    // The loop's target text, which the progress box may shorten in place.
    char ShownTarget[kFarPathSize];
    // The item's own target, never only the folder it goes into: a moved file or a directory
    // is sent with the receiving folder, which would read in a question as if the whole
    // folder were meant.
    char ItemTarget[kFarPathSize];
    DevicePath SourceRecord;
    DevicePath TargetRecord;
    // 0, or why the item is not sent (a name that would reach another file, a path too long).
    HRESULT Refusal;
    // The editor's copy of a file this plug-in fetched: it goes back over that very file.
    bool BackToOrigin;
};

// A shown root and a name, cut to fit: only the user reads it.
void JoinShown(char* buffer, const char* root, const char* name) {
    JoinPathText(buffer, kFarPathSize, root, name);
}

void Refuse(ItemPaths& paths, HRESULT refusal) {
    if (paths.Refusal == kServerOk) paths.Refusal = refusal;
}

// The name of the item's PC file. Far opens its viewer's or editor's copy by the item's OEM
// name, so that copy is written under that name's ANSI form; every other copy keeps the
// server's exact name. Windows's device names never reach the PC: the file would be written
// to a device, or under another name, and a move would then delete its source.
HRESULT PcNameOf(const TransferJob& job, const ItemName& name, char* pcName) {
    HRESULT result = kServerOk;
    if (job.NewName[0] != '\0')
        result = ServerFormOfOemName(job.NewName, pcName, kFarPathSize);
    else if (job.ToPc && job.Rules.ForFarToOpen)
        result = ServerFormOfOemName(name.Shown, pcName, kFarPathSize);
    else
        CopyText(pcName, kFarPathSize, name.Exact);
    if (result == kServerOk && IsReservedPcName(pcName)) result = kErrorInvalidName;
    return result;
}

// The device file the editor's copy goes back to: the one it was fetched from, when this
// plug-in fetched it; otherwise none, and the copy goes where the panel stands.
bool RememberedOrigin(const TransferJob& job, const DevicePath& source, char* devicePath) {
    return job.Rules.EditPutBack && FindViewCopy(source.Path, devicePath);
}

ItemPaths BuildPaths(const TransferJob& job, const ItemName& name, bool isDirectory) {
    ItemPaths paths;
    paths.Refusal = name.Refusal;
    paths.BackToOrigin = false;
    JoinShown(paths.ShownSource, job.Source.Shown, name.Shown);
    JoinShown(paths.ItemTarget, job.Target.Shown, job.NewName[0] != '\0' ? job.NewName : name.Shown);
    // A moved item and a directory go into the target root; a copied file names its target.
    const bool targetIsFolder = (job.Move && !MovesUnderNewName(job)) || isDirectory;
    CopyText(paths.ShownTarget, sizeof paths.ShownTarget,
             targetIsFolder ? job.Target.Shown : paths.ItemTarget);
    Refuse(paths, job.Source.Refusal);
    Refuse(paths, job.Target.Refusal);

    char pcName[kFarPathSize];
    Refuse(paths, PcNameOf(job, name, pcName));
    // From the PC the file is read under its own name; the device gets the same name.
    const char* sourceName = job.ToPc ? name.Exact : pcName;
    const char* targetName = job.ToPc ? pcName : name.Exact;
    DevicePathBuilder source(job.ToPc ? kLocationDevice : kLocationPc);
    source.Exact(job.Source.Exact).Separator().ExactName(sourceName);
    DevicePathBuilder target(job.ToPc ? kLocationPc : kLocationDevice);
    char origin[kFarPathSize];
    if (source.Fits() && RememberedOrigin(job, source.Path(), origin)) {
        paths.BackToOrigin = true;
        target.Exact(origin);
        CopyText(paths.ShownTarget, sizeof paths.ShownTarget, origin);
        CharToOemA(paths.ShownTarget, paths.ShownTarget);
        CopyText(paths.ItemTarget, sizeof paths.ItemTarget, paths.ShownTarget);
    } else {
        target.Exact(job.Target.Exact);
        if (!targetIsFolder) target.Separator().ExactName(targetName);
    }
    Refuse(paths, source.Result());
    Refuse(paths, target.Result());
    paths.SourceRecord = source.Path();
    paths.TargetRecord = target.Path();
    return paths;
}

// The server call with the progress record filled for it; the record's texts live only as long
// as the call. A quiet job leaves the record empty, so that no progress box is drawn for it.
HRESULT TransferWithProgress(const TransferJob& job, ItemPaths& paths, const PluginPanelItem& item,
                             uint16_t overwrite, bool isDirectory) {
    if (!job.Quiet) {
        TransferProgress.SourceName = item.FindData.cFileName;
        TransferProgress.TargetPath = paths.ShownTarget;
    }
    ForgetShownProgress();
    const bool copyThenDelete = MovesUnderNewName(job) && !isDirectory;
    HRESULT result = DeviceTransfer(paths.SourceRecord, paths.TargetRecord, overwrite, isDirectory,
                                    job.Move && !copyThenDelete);
    if (copyThenDelete && result == kServerOk)
        result = ServerInterface->FileDelete(&paths.SourceRecord);
    TransferProgress.SourceName = nullptr;
    TransferProgress.TargetPath = nullptr;
    return result;
}

int AskOverwrite(const ItemPaths& paths) {
    WholeText text;
    // Without memory for the question the operation stops, as Cancel would.
    if (!FormatWhole(text, GetMsg(MOverwriteQuestion), paths.ItemTarget)) return kCancelAll;
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.Text(), 5);
}

int AskAfterError(const ItemPaths& paths, HRESULT result) {
    WholeText text;
    if (!FormatWhole(text, GetMsg(MTransferErrorQuestion), paths.ShownSource, paths.ItemTarget,
                     SystemErrorText(result).Text))
        return kErrorCancel;
    return ShowTextBox(FMSG_WARNING | FMSG_ALLINONE, text.Text(), 3);
}

// The overwrite question for an item whose target exists: it may change the flags for the rest
// of the call and retry the item once with overwrite on (the retry's result replaces `result`,
// and a 183 from it is not asked about again). A skip is the user's own choice, not a failure.
ItemOutcome AnswerExistingTarget(TransferJob& job, ItemPaths& paths, const PluginPanelItem& item,
                                 bool isDirectory, HRESULT& result) {
    switch (AskOverwrite(paths)) {
        case kOverwrite:
            break;
        case kOverwriteAll:
            job.Flags.Overwrite = 1;
            job.Flags.AskOverwrite = false;
            break;
        case kSkipAll:
            job.Flags.AskOverwrite = false;
            job.Flags.SkipExisting = true;
            return ItemOutcome::Skipped;
        case kCancelAll:
            return ItemOutcome::StopAll;
        default:  // skip, or Esc
            return ItemOutcome::Skipped;
    }
    result = TransferWithProgress(job, paths, item, 1, isDirectory);
    return result == kServerOk ? ItemOutcome::Done : ItemOutcome::Failed;
}

// One item, framed by its saved screen and its box: what became of it, and the server's (or the
// refusal's) code for the questions.
ItemOutcome TransferOneItem(TransferJob& job, PluginPanelItem& item, ItemPaths& paths,
                            HRESULT& result) {
    const bool isDirectory = (item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::optional<SavedScreen> screen;
    if (!job.Quiet) {
        screen.emplace();
        const char* frame[] = {kTransferTitles[isDirectory][job.Move], item.FindData.cFileName};
        ShowItemsBox(0, frame, 2, 0);
    }

    ItemName name = NameOfItem(item);
    paths = BuildPaths(job, name, isDirectory);
    TransferProgress.ProgressFormatId = (isDirectory ? MCopyDirProgress : MCopyFileProgress) +
                                        (job.Move ? MMoveFileProgress - MCopyFileProgress : 0);

    // A name that would reach another file, or a path that would not fit, is never sent; the
    // item fails like any other.
    result = paths.Refusal;
    if (result == kServerOk) {
        // The editor's own copy goes back over the file it came from without a question: the
        // user saved on purpose.
        uint16_t overwrite = paths.BackToOrigin ? 1 : job.Flags.Overwrite;
        result = TransferWithProgress(job, paths, item, overwrite, isDirectory);
    }

    ItemOutcome outcome = result == kServerOk ? ItemOutcome::Done : ItemOutcome::Failed;
    if (result == kErrorAlreadyExists && job.Flags.SkipExisting)
        outcome = ItemOutcome::Skipped;
    else if (result == kErrorAlreadyExists && job.Flags.AskOverwrite)
        outcome = AnswerExistingTarget(job, paths, item, isDirectory, result);
    if (outcome == ItemOutcome::Done && job.Rules.ForFarToOpen && !isDirectory)
        RememberViewCopy(paths.TargetRecord.Path, paths.SourceRecord.Path);
    return outcome;
}

// The transfer loop shared by both directions. 0 when a root is empty; otherwise 1 only when
// every item was done.
int TransferItems(TransferJob& job, PluginPanelItem* items, int count) {
    if (job.Target.Shown[0] == '\0' || job.Source.Shown[0] == '\0') return 0;
    if (job.ItemCount == 0) return 1;
    int itemIndex = 0;
    int done = 0;

    for (int i = 0; i < count; ++i) {
        PluginPanelItem& item = items[i];
        if (IsParentEntry(item)) continue;
        TransferProgress.ItemCount = job.ItemCount;
        TransferProgress.ItemIndex = itemIndex++;
        ItemPaths paths;
        HRESULT result = kServerOk;
        ItemOutcome outcome = TransferOneItem(job, item, paths, result);

        if (outcome == ItemOutcome::StopAll) break;
        if (outcome == ItemOutcome::Done) {
            ++done;
            // Far deselects what the plug-in deselected when the call reports less than all.
            if (job.ItemCount > 1) item.Flags &= ~PPIF_SELECTED;
        }
        if (result == kErrorOperationAborted || StopRequested(job)) break;
        if (outcome != ItemOutcome::Failed) continue;  // a skip stays selected, unreported
        if (job.Rules.FailureBoxId != 0) {
            ShowErrorBox(job.Rules.FailureBoxId, result);
            continue;
        }
        if (!job.Flags.AskOnError) continue;
        int answer = AskAfterError(paths, result);
        if (answer == kErrorSkipAll)
            job.Flags.AskOnError = false;
        else if (answer != kErrorSkip)
            break;
        // A Ctrl+Break pressed while the question was open stops before the next item.
        if (StopRequested(job)) break;
    }
    // Far clears the whole selection on 1: only when nothing was skipped, failed, refused or
    // left untried does the call report done.
    return done == job.ItemCount ? 1 : 0;
}

TransferJob MakeJob(const TransferRoot& source, const TransferRoot& target, bool toPc, int move,
                    int opMode, int itemCount) {
    return {source,
            target,
            toPc,
            move != 0,
            itemCount,
            FlagsFromMode(opMode),
            RulesFromMode(opMode, toPc),
            (opMode & OPM_FIND) != 0,
            {}};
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

int GetFilesFromDevice(const DeviceFolder& folder, PluginPanelItem* items, int itemsNumber,
                       int move, char* destPath, int opMode) {
    // With the cursor on ".." there is nothing to copy: no question, nothing sent.
    const int itemCount = CountOperationItems(items, itemsNumber);
    if (itemsNumber > 0 && itemCount == 0) return 0;
    if (folder.Shown[0] == '\0') {
        if (itemCount > 0 && IsUsersOwnRequest(opMode)) ShowNoticeBox(MFilesInsideDrive);
        return 0;
    }
    if (opMode & OPM_SILENT) {
        TransferJob job =
            MakeJob(DeviceRoot(folder), PcRoot(destPath), true, move, opMode, itemCount);
        // Far reads its own buffer back: it loses a trailing backslash as the root does.
        StripTrailingBackslash(destPath);
        return TransferItems(job, items, itemsNumber);
    }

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
    char typed[kFarPathSize] = {};
    if (!AskLine(GetMsg(MCopyTitle + shift), prompt.Text(), "Copy", destPath, typed)) return -1;
    const PluginPanelItem* first = FirstOperationItem(items, itemsNumber);
    const bool isFile =
        first != nullptr && (first->FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const TypedDestination destination = ReadTypedDestination(typed, itemCount == 1, isFile);
    if (destination.Kind == DestinationKind::DeviceRename) {
        ShowNoticeBox(MDeviceRename);
        return 0;
    }
    TransferJob job =
        MakeJob(DeviceRoot(folder), PcRoot(destination.Folder), true, move, opMode, itemCount);
    CopyText(job.NewName, sizeof job.NewName, destination.Name);
    return TransferItems(job, items, itemsNumber);
}

int PutFilesOnDevice(const DeviceFolder& folder, PluginPanelItem* items, int itemsNumber, int move,
                     int opMode) {
    const int itemCount = CountOperationItems(items, itemsNumber);
    if (itemsNumber > 0 && itemCount == 0) return 0;
    if (folder.Shown[0] == '\0') {
        if (itemCount > 0 && IsUsersOwnRequest(opMode)) ShowNoticeBox(MFilesInsideDrive);
        return 0;
    }
    // The host makes the source panel's folder current before it calls.
    char sourceRoot[kFarPathSize] = {};
    DWORD length = GetCurrentDirectoryA(sizeof sourceRoot, sourceRoot);
    if (length == 0 || length >= sizeof sourceRoot) sourceRoot[0] = '\0';
    TransferJob job = MakeJob(PcRoot(sourceRoot), DeviceRoot(folder), false, move, opMode, itemCount);
    return TransferItems(job, items, itemsNumber);
}
