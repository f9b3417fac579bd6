// F3, F4 and Enter on a file of a panel without real names, in the transcript: the file fetched
// as Far fetches it (fetched_file.h), its text shown, or replaced and put back. F3 on a folder
// shows its size, which Far finds by walking it in find mode (folder_size_walk.h).
#include <algorithm>
#include <fstream>
#include <iterator>

#include "host/commands/command_support.h"
#include "host/commands/fetched_file.h"
#include "host/commands/operation_commands.h"
#include "host/far/display_text.h"
#include "host/far/folder_size_walk.h"
#include "host/pc/native_path.h"
#include "host/pc/written_files.h"
#include "host/sessions/transcript.h"

namespace fs = std::filesystem;

namespace {

// What the viewer shows of a file: enough lines to read it, never a screenful of a large one.
constexpr std::size_t kViewedLines = 12;
constexpr std::size_t kViewedColumns = 72;
constexpr std::size_t kViewedBytes = 2048;
const char kViewerMargin[] = "  | ";
const char kEditedLineEnd[] = "\r\n";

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
    if (!FetchItem(session, item, kViewOpMode, fetched)) return;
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

// Far draws the panel again with the folder's size in its row; the panel is not read again.
void ShowFolderSize(HostSession& session, ListedItem& folder) {
    const int panel = session.Active();
    const FolderSize size = WalkFolderSize(session, panel, folder);
    const std::string scans = "Far scans folder \"" + DisplayFromOem(folder.name) + "\": ";
    if (!size.entered) {
        Show(scans + "SetDirectory refused it, Far shows no size\n");
        return;
    }
    KeepFolderSize(folder, size);
    Show(scans + FolderSizeText(size) + "\n");
    session.ShowHeader(panel);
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
    const std::string name = names.empty() ? std::string() : names[0];
    ListedItem* folder = name.empty() ? nullptr : FindListedItem(session, name);
    if (folder != nullptr && (folder->attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ShowFolderSize(session, *folder);
        return;
    }
    if (!PickOneFile(session, "view", name, item)) return;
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
    if (!FetchItem(session, *item, kEditOpMode, fetched)) return;
    if (!fetched.Usable()) {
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
    SaveEditedFile(session, fetched);
}
