// F3, F4 and Enter on a file of a panel without real names: Far fetches the file with GetFiles
// into a fresh temporary folder, takes the first file it finds there whatever its name, and only
// when GetFiles returned 1; an edited file goes back with PutFiles (OPM_EDIT) from that folder.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "host/commands/command_support.h"
#include "host/commands/operation_commands.h"
#include "host/far/display_text.h"
#include "host/far/far_services.h"
#include "host/pc/native_path.h"
#include "host/pc/pc_entries.h"
#include "host/pc/written_files.h"
#include "host/sessions/transcript.h"

namespace fs = std::filesystem;

namespace {

constexpr int kViewOpMode = OPM_SILENT | OPM_VIEW;
constexpr int kEditOpMode = OPM_SILENT | OPM_EDIT;
// What the viewer shows of a file: enough lines to read it, never a screenful of a large one.
constexpr std::size_t kViewedLines = 12;
constexpr std::size_t kViewedColumns = 72;
constexpr std::size_t kViewedBytes = 2048;
const char kViewerMargin[] = "  | ";
const char kEditedLineEnd[] = "\r\n";
const char kFarErrorTitle[] = "Error";
const char kFarCannotSave[] = "Cannot save the file to the plug-in panel.";
const char kFarTextKept[] = "The text is kept in";
const char kFarOk[] = "Ok";

// One file fetched for the viewer or the editor.
struct FetchedFile {
    fs::path folder;
    fs::path file;  // empty when the folder holds no file
    int result = 0;
};

std::string OpModeText(int opMode) {
    return opMode == kViewOpMode ? "OPM_SILENT|OPM_VIEW" : "OPM_SILENT|OPM_EDIT";
}

fs::path FirstFileIn(const fs::path& folder) {
    for (const PcEntry& entry : ListPcFolder(folder))
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return entry.path;
    return fs::path();
}

// GetFiles of the one item into a fresh FTMP folder; false when Far would not get that far.
bool Fetch(HostSession& session, ListedItem& listed, int opMode, FetchedFile& fetched) {
    if (session.Exports().GetFiles == nullptr) {
        Show("the plug-in has no GetFiles\n");
        return false;
    }
    fetched.folder = MakeFarTempFolder(session.Places().tempRoot);
    if (fetched.folder.empty()) {
        ShowHostError("cannot make a temporary folder in " +
                      Utf8FromPath(session.Places().tempRoot));
        return false;
    }
    std::string folderText = PcFormOf(fetched.folder);
    char destPath[kFarPathSize];
    std::snprintf(destPath, sizeof destPath, "%s", folderText.c_str());
    CharToOemA(destPath, destPath);

    PluginPanelItem item = ItemForPlugin(listed);
    session.Places().pc.EnterFolder();
    HANDLE handle = session.Slot(session.Active()).handle;
    fetched.result = RunOperation(
        session, [&] { return session.Exports().GetFiles(handle, &item, 1, 0, destPath, opMode); });
    Show("GetFiles(\"" + DisplayFromOem(listed.name) + "\", Move 0, \"" + folderText + "\", " +
         OpModeText(opMode) + "): " + ResultText(fetched.result) + "\n");
    fetched.file = FirstFileIn(fetched.folder);
    return true;
}

// Far deletes the file it took and then the folder; anything else the plug-in left there is
// a fault worth seeing.
void RemoveFetched(const FetchedFile& fetched) {
    std::error_code error;
    if (!fetched.file.empty()) fs::remove(fetched.file, error);
    std::vector<PcEntry> left = ListPcFolder(fetched.folder);
    for (const PcEntry& entry : left) ShowHostError("the temporary folder also held " + entry.name);
    fs::remove_all(fetched.folder, error);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// The bytes as Far's viewer shows them in the OEM code page; control characters as dots, long
// lines and long files cut.
void ShowViewed(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    Show("viewer: " + Utf8FromPath(file.filename()) + ", " + std::to_string(bytes.size()) +
         " bytes\n");
    std::string shown = bytes.substr(0, kViewedBytes);
    std::size_t lines = 0;
    std::size_t at = 0;
    while (at < shown.size() && lines < kViewedLines) {
        std::size_t end = shown.find('\n', at);
        if (end == std::string::npos) end = shown.size();
        std::string line = shown.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char& c : line)
            if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = '.';
        Show(kViewerMargin + DisplayPrefix(DisplayFromOem(line), kViewedColumns) + "\n");
        ++lines;
        at = end + 1;
    }
    if (at < bytes.size())
        Show("  (" + std::to_string(bytes.size() - std::min(at, bytes.size())) +
             " more bytes not shown)\n");
}

bool PickOneFile(HostSession& session, const std::string& command, const std::string& name,
                 ListedItem*& item) {
    if (!RequireOpenPanel(session)) return false;
    if (name.empty()) {
        Show(command + ": which file?\n");
        return false;
    }
    item = FindListedItem(session, name);
    if (item == nullptr) {
        Show(command + ": no item \"" + name + "\" in the last listing of " +
             HostSession::PanelName(session.Active()) + "\n");
        return false;
    }
    if (item->attributes & FILE_ATTRIBUTE_DIRECTORY) {
        Show(command + ": \"" + name + "\" is a directory\n");
        return false;
    }
    return true;
}

void ViewFetched(HostSession& session, ListedItem& item, bool byEnter) {
    FetchedFile fetched;
    if (!Fetch(session, item, kViewOpMode, fetched)) return;
    if (fetched.result != 1) {
        Show("Far shows nothing and deletes what arrived\n");
    } else if (fetched.file.empty()) {
        Show("the temporary folder holds no file: Far shows nothing\n");
    } else if (byEnter) {
        Show("Far opens " + Utf8FromPath(fetched.file.filename()) +
             " by its associations, then deletes it\n");
    } else {
        ShowViewed(fetched.file);
    }
    RemoveFetched(fetched);
}

// PutFiles of the edited file with the temporary folder made current, as Far saves an edited
// file of a plug-in panel: the bare name, OPM_EDIT. The call's result.
int PutEditedBack(HostSession& session, const FetchedFile& fetched) {
    PcEntry entry;
    ReadPcEntry(fetched.file, entry);
    PluginPanelItem saved = PutItemFor(entry, false);
    std::string folderText = PcFormOf(fetched.folder);
    int result = 0;
    if (!SetCurrentDirectoryA(folderText.c_str())) {
        ShowHostError("edit: cannot make " + folderText + " the current directory");
    } else {
        HANDLE handle = session.Slot(session.Active()).handle;
        result = RunOperation(
            session, [&] { return session.Exports().PutFiles(handle, &saved, 1, 0, OPM_EDIT); });
    }
    session.Places().pc.EnterFolder();
    Show("PutFiles(\"" + DisplayFromOem(saved.FindData.cFileName) + "\" from \"" + folderText +
         "\", Move 0, OPM_EDIT): " + ResultText(result) + "\n");
    return result;
}

}  // namespace

void ViewCommand(HostSession& session, const std::string& arguments) {
    std::vector<std::string> names;
    ListedItem* item = nullptr;
    if (!RequireOpenPanel(session) || !SplitItemNames(session, "view", arguments, names)) return;
    if (names.size() > 1) {
        Show("view: one file at a time\n");
        return;
    }
    if (!PickOneFile(session, "view", names.empty() ? std::string() : names[0], item)) return;
    ViewFetched(session, *item, false);
}

void OpenFileItem(HostSession& session, ListedItem& item) {
    ViewFetched(session, item, true);
}

// "edit NAME TEXT": the file is fetched for the editor, its text replaced by TEXT (one line, in
// the OEM code page as Far's editor saves it) and put back.
void EditCommand(HostSession& session, const std::string& arguments) {
    std::string name;
    std::string text;
    if (!RequireOpenPanel(session) || !SplitFirstItemName(session, "edit", arguments, name, text))
        return;
    ListedItem* item = nullptr;
    if (!PickOneFile(session, "edit", name, item)) return;
    if (session.Exports().PutFiles == nullptr) {
        Show("edit: the plug-in has no PutFiles\n");
        return;
    }
    FetchedFile fetched;
    if (!Fetch(session, *item, kEditOpMode, fetched)) return;
    if (fetched.result != 1 || fetched.file.empty()) {
        Show("Far opens no editor and deletes what arrived\n");
        RemoveFetched(fetched);
        return;
    }
    std::string error;
    if (!WriteHostFile(fetched.file, OemFromDisplay(text) + kEditedLineEnd, &error)) {
        ShowHostError("edit: " + error);
        RemoveFetched(fetched);
        return;
    }
    Show("editor: the text of " + Utf8FromPath(fetched.file.filename()) +
         " replaced and saved in the temporary folder\n");

    if (PutEditedBack(session, fetched) == 0) {
        // Far keeps the text where it is and says where.
        std::string kept = PcFormOf(fetched.file);
        CharToOemA(kept.c_str(), &kept[0]);
        ShowFarMessage(FMSG_WARNING, {kFarErrorTitle, kFarCannotSave, kFarTextKept, kept, kFarOk},
                       1);
        std::error_code error;
        std::uintmax_t size = fs::file_size(fetched.file, error);
        if (error)
            ShowHostError("edit: the kept file " + PcFormOf(fetched.file) + " is gone");
        else
            Show("the temporary folder keeps " + Utf8FromPath(fetched.file.filename()) + " (" +
                 std::to_string(size) + " bytes)\n");
        return;
    }
    RemoveFetched(fetched);
    RereadAfterOperation(session);
}
