#include "host/full_screen/view_keys.h"

#include <cstdint>

#include "host/commands/fetched_file.h"
#include "host/far/display_text.h"
#include "host/far/folder_size_walk.h"
#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/external_editor.h"
#include "host/full_screen/panel_models.h"
#include "host/full_screen/viewer.h"
#include "host/pc/native_path.h"
#include "host/texts/host_texts.h"

namespace fs = std::filesystem;

namespace {

// The file row under the cursor; null on "..", a folder or an empty panel.
const PanelRow* FileUnderCursor(const PanelModel& panel) {
    const PanelRow* row = RowUnderCursor(panel);
    return row != nullptr && !row->directory ? row : nullptr;
}

void View(FullScreen& screen, const fs::path& file, const std::string& title) {
    ViewedText text;
    if (!ReadViewedText(file, kViewerReadLimit, text)) {
        ShowNotice(screen, HostSays(HostText::ViewerTitle),
                   {HostSays(HostText::CannotOpenFile), title}, true);
        return;
    }
    RunViewer(screen.talk.Io(), title, text);
}

// The editor on the file; true when it saved it. A file the editor removed is not saved.
bool Edit(FullScreen& screen, const std::vector<std::string>& editor, const fs::path& file) {
    const FileStamp before = StampOf(file);
    std::string error;
    if (!RunEditor(screen.talk.Io(), editor, file, error)) {
        ShowNotice(screen, HostSays(HostText::EditorTitle), {error}, true);
        return false;
    }
    const FileStamp after = StampOf(file);
    return after.exists && !SameStamp(before, after);
}

ListedItem* ListedUnderCursor(FullScreen& screen, int side) {
    PanelSlot& slot = screen.session.Slot(side);
    const int index = ListingIndexAt(slot, screen.sides[side], screen.sides[side].cursor);
    return index < 0 ? nullptr : &slot.listing[static_cast<std::size_t>(index)];
}

void ViewOnPlugin(FullScreen& screen, int side, const PanelRow& row) {
    ListedItem* item = ListedUnderCursor(screen, side);
    FetchedFile fetched;
    if (item == nullptr || !FetchItem(screen.session, *item, kViewOpMode, fetched)) return;
    if (fetched.Usable()) View(screen, fetched.file, row.name);
    RemoveFetched(fetched);
}

void EditOnPlugin(FullScreen& screen, int side, const PanelRow& row) {
    ListedItem* item = ListedUnderCursor(screen, side);
    if (item == nullptr) return;
    if (screen.session.Exports().PutFiles == nullptr) {
        ShowNotice(screen, HostSays(HostText::EditorTitle), {HostSays(HostText::TakesNoFilesBack)});
        return;
    }
    FetchedFile fetched;
    if (!FetchItem(screen.session, *item, kEditOpMode, fetched)) return;
    if (!fetched.Usable()) {
        RemoveFetched(fetched);
        return;
    }
    const std::vector<std::string> editor = EditorCommand();
    if (editor.empty()) {
        View(screen, fetched.file, row.name);
        RemoveFetched(fetched);
        return;
    }
    if (!Edit(screen, editor, fetched.file)) {
        RemoveFetched(fetched);
        return;
    }
    SaveEditedFile(screen.session, fetched);
    TakeSide(screen, side, true);
}

fs::path PcFileOf(FullScreen& screen, const PanelRow& row) {
    return screen.session.Places().pc.Folder() / PathFromUtf8(row.name);
}

// Far's viewer names a file of a real folder by its whole path.
std::string PcTitleOf(FullScreen& screen, const PanelRow& row) {
    std::string folder = DisplayFromOem(screen.session.Places().pc.OemForm());
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder + ShownName(row);
}

// Far walks the device folder through the plug-in in find mode; the row then shows its size until
// the panel is read again (Ctrl+R, an operation), and a folder that cannot be entered shows none.
void FolderSizeOnPlugin(FullScreen& screen, int side) {
    ListedItem* item = ListedUnderCursor(screen, side);
    if (item == nullptr) return;
    KeepFolderSize(*item, WalkFolderSize(screen.session, side, *item));
    TakeSide(screen, side, true);
}

// The bytes of the files in a PC folder at any depth; what cannot be read is passed over.
uint64_t PcFolderBytes(const fs::path& folder) {
    uint64_t bytes = 0;
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied,
                                           error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code sizeError;
        if (!entry->is_regular_file(sizeError)) continue;
        const uintmax_t size = entry->file_size(sizeError);
        if (!sizeError) bytes += size;
    }
    return bytes;
}

// On the PC side the row keeps the size until the host lists the PC folder again.
void FolderSizeOnPc(FullScreen& screen, PanelRow& row) {
    row.size = PcFolderBytes(screen.session.Places().pc.Folder() / PathFromUtf8(row.name));
    row.sizeKnown = true;
}

}  // namespace

void ViewKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    PanelRow* folder = RowAt(screen.sides[side], screen.sides[side].cursor);
    if (folder != nullptr && folder->directory) {
        if (ShowsPlugin(screen, side))
            FolderSizeOnPlugin(screen, side);
        else
            FolderSizeOnPc(screen, *folder);
        return;
    }
    const PanelRow* row = FileUnderCursor(screen.sides[side]);
    if (row == nullptr) return;
    if (ShowsPlugin(screen, side))
        ViewOnPlugin(screen, side, *row);
    else
        View(screen, PcFileOf(screen, *row), PcTitleOf(screen, *row));
}

void EditKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    const PanelRow* row = FileUnderCursor(screen.sides[side]);
    if (row == nullptr) return;
    if (ShowsPlugin(screen, side)) {
        EditOnPlugin(screen, side, *row);
        return;
    }
    const std::vector<std::string> editor = EditorCommand();
    const fs::path file = PcFileOf(screen, *row);
    if (editor.empty()) {
        View(screen, file, PcTitleOf(screen, *row));
        return;
    }
    if (Edit(screen, editor, file)) TakeBothSides(screen);
}
