/*
 * Plays the viewer's and editor's part with a single device item: it is fetched into a fresh
 * temporary folder, and an edited copy is put back from there. FetchItem comes first and fills the
 * FetchedFile record with the folder, the file found and the call's result, which the other
 * functions rely on. After that either SaveEditedFile puts the file back, or RemoveFetched clears
 * the folder. A failed save leaves the folder on disk, so the edited text is not lost.
 */
#include "host/commands/fetched_file.h"

#include <cstdio>

#include "host/commands/command_support.h"
#include "host/far/display_text.h"
#include "host/far/far_services.h"
#include "host/far/operation_items.h"
#include "host/pc/native_path.h"
#include "host/pc/pc_entries.h"
#include "host/sessions/transcript.h"
#include "host/texts/host_texts.h"

namespace fs = std::filesystem;

namespace {

std::string OpModeText(int opMode) {
    return opMode == kViewOpMode ? "OPM_SILENT|OPM_VIEW" : "OPM_SILENT|OPM_EDIT";
}

// Takes the first entry that is not a directory, whatever its name, and gives an empty path when
// there is none.
fs::path FirstFileIn(const fs::path& folder) {
    for (const PcEntry& entry : ListPcFolder(folder))
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return entry.path;
    return fs::path();
}

// PutFiles of the edited file with the temporary folder made current, as Far saves an edited
// file of a plug-in panel: the bare name, OPM_EDIT, and an item made afresh from the file on
// disk, so that it carries no UserData of the listed item. The call's result.
int PutEditedBack(HostSession& session, const FetchedFile& fetched) {
    PcEntry entry;
    ReadPcEntry(fetched.file, entry);
    PluginPanelItem saved = PutItemFor(entry, false);
    std::string folderText = PcFormOf(fetched.folder);
    // Stays 0 when the folder cannot be made current, so SaveEditedFile treats that like a failed
    // PutFiles and keeps the text.
    int result = 0;
    if (!SetCurrentDirectoryA(folderText.c_str())) {
        ShowHostError("edit: " + HostSaysWith(HostText::CannotMakeCurrentFolder, {folderText}));
    } else {
        HANDLE handle = session.Slot(session.Active()).handle;
        result = RunOperation(
            session, [&] { return session.Exports().PutFiles(handle, &saved, 1, 0, OPM_EDIT); });
    }
    // The temporary folder must not stay current: Windows does not remove a directory that is a
    // process's current one, and RemoveFetched deletes it after a good save.
    session.Places().pc.EnterFolder();
    Show("PutFiles(\"" + DisplayFromOem(saved.FindData.cFileName) + "\" from \"" + folderText +
         "\", Move 0, OPM_EDIT): " + ResultText(result) + "\n");
    return result;
}

}  // namespace

bool FetchItem(HostSession& session, ListedItem& listed, int opMode, FetchedFile& fetched) {
    if (session.Exports().GetFiles == nullptr) {
        Show("the plug-in has no GetFiles\n");
        return false;
    }
    fetched.folder = MakeFarTempFolder(session.Places().tempRoot);
    if (fetched.folder.empty()) {
        ShowHostError(HostSaysWith(HostText::CannotMakeTempFolder,
                                   {Utf8FromPath(session.Places().tempRoot)}));
        return false;
    }
    std::string folderText = PcFormOf(fetched.folder);
    // GetFiles takes a writable path buffer, so the folder is copied into one of Far's path size
    // and turned to OEM in place; `folderText` keeps the unconverted form for the transcript.
    char destPath[kFarPathSize];
    std::snprintf(destPath, sizeof destPath, "%s", folderText.c_str());
    CharToOemA(destPath, destPath);

    OperationItems item(listed);
    session.Places().pc.EnterFolder();
    HANDLE handle = session.Slot(session.Active()).handle;
    fetched.result = RunOperation(session, [&] {
        return session.Exports().GetFiles(handle, item.Data(), item.Count(), 0, destPath, opMode);
    });
    Show("GetFiles(\"" + DisplayFromOem(listed.name) + "\", Move 0, \"" + folderText + "\", " +
         OpModeText(opMode) + "): " + ResultText(fetched.result) + "\n");
    // True means only that the call was made. Whether it worked is in `fetched.result`, and
    // `fetched.file` is empty when no file arrived, so callers check both.
    fetched.file = FirstFileIn(fetched.folder);
    return true;
}

// Far deletes the file it took and then the folder; anything else the plug-in left there is
// a fault worth seeing.
void RemoveFetched(const FetchedFile& fetched) {
    std::error_code error;
    if (!fetched.file.empty()) fs::remove(fetched.file, error);
    // Listed only after the fetched file is gone, so whatever still appears is something extra. It
    // is reported by name before the folder is removed with all its contents.
    std::vector<PcEntry> left = ListPcFolder(fetched.folder);
    for (const PcEntry& entry : left) ShowHostError("the temporary folder also held " + entry.name);
    fs::remove_all(fetched.folder, error);
}

bool SaveEditedFile(HostSession& session, const FetchedFile& fetched) {
    if (PutEditedBack(session, fetched) == 0) {
        // Far keeps the text where it is and says where.
        std::string kept = PcFormOf(fetched.file);
        // Converted in place because the message box takes OEM text; the later lines build the
        // path anew instead of reusing `kept`.
        CharToOemA(kept.c_str(), &kept[0]);
        ShowFarMessage(FMSG_WARNING,
                       {OemFromDisplay(HostSays(HostText::ErrorTitle)),
                        OemFromDisplay(HostSays(HostText::CannotSaveToPlugin)),
                        OemFromDisplay(HostSays(HostText::TextKeptIn)), kept,
                        OemFromDisplay(HostSays(HostText::ButtonOk))},
                       1);
        std::error_code error;
        // The error code form does not throw on a missing file, so a lost copy is reported instead
        // of ending the command.
        std::uintmax_t size = fs::file_size(fetched.file, error);
        if (error)
            ShowHostError("edit: the kept file " + PcFormOf(fetched.file) + " is gone");
        else
            Show("the temporary folder keeps " + Utf8FromPath(fetched.file.filename()) + " (" +
                 std::to_string(size) + " bytes)\n");
        return false;
    }
    RemoveFetched(fetched);
    RereadAfterOperation(session);
    return true;
}
