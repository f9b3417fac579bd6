#include "host/full_screen/folder_keys.h"

#include "host/commands/panel_commands.h"
#include "host/far/display_text.h"
#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/file_keys.h"
#include "host/texts/host_texts.h"

namespace fs = std::filesystem;

namespace {

// The plug-in's current directory (OEM), as it describes it now.
std::string CurrentDirectory(HostSession& session, int side) {
    const OpenPluginInfo info = session.Describe(side);
    return info.CurDir != nullptr ? info.CurDir : "";
}

// The last component of the plug-in's current directory, where ".." leaves it.
std::string LastFolderName(std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    const std::size_t slash = path.find_last_of('\\');
    return DisplayFromOem(slash == std::string::npos ? path : path.substr(slash + 1));
}

// The plug-in panel closed (it may refuse), and the side back on the PC folder it was opened
// from, when that folder is still there.
void LeavePlugin(FullScreen& screen, int side) {
    screen.session.CloseWithConsent(side);
    if (ShowsPlugin(screen, side)) return;
    PcSide& pc = screen.session.Places().pc;
    const fs::path from = screen.openedFrom[side];
    std::error_code error;
    std::string refused;
    if (!from.empty() && from != pc.Folder() && fs::is_directory(from, error))
        pc.ChangeFolder(from, &refused);
    TakePcSides(screen);
}

void UpOnPlugin(FullScreen& screen, int side) {
    const std::string directory = CurrentDirectory(screen.session, side);
    if (directory.empty()) {
        LeavePlugin(screen, side);
        return;
    }
    screen.session.SetActive(side);
    RunCommand(screen.session, "up");
    TakeSide(screen, side, false);
    PutCursorOn(screen, side, LastFolderName(directory));
}

void UpOnPc(FullScreen& screen, int side) {
    PcSide& pc = screen.session.Places().pc;
    const fs::path folder = pc.Folder();
    if (!folder.has_parent_path() || folder == folder.root_path()) return;
    std::string error;
    if (!pc.ChangeFolder(folder.parent_path(), &error)) {
        ShowNotice(screen, HostSays(HostText::ErrorTitle), {error}, true);
        return;
    }
    // The other side shows the same PC folder when it holds no plug-in panel.
    TakePcSides(screen);
    PutCursorOn(screen, side, folder.filename().u8string());
}

}  // namespace

void GoUp(FullScreen& screen, int side) {
    if (ShowsPlugin(screen, side))
        UpOnPlugin(screen, side);
    else
        UpOnPc(screen, side);
}

void UpFolderKey(FullScreen& screen) {
    GoUp(screen, ActiveSide(screen));
}

void IntoFolderKey(FullScreen& screen) {
    const PanelModel& panel = screen.sides[ActiveSide(screen)];
    const PanelRow* row = RowUnderCursor(panel);
    if (row != nullptr && row->directory) EnterKey(screen);
}
