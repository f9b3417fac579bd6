/*
 * Decides whether a PC folder may be deleted, asking only when it has contents. The caller passes
 * the same `all` for each folder of one deletion, so that one answer of All silences the later
 * questions.
 */
#include "host/full_screen/pc_folder_question.h"

#include "host/texts/host_texts.h"

namespace fs = std::filesystem;

namespace {

// The buttons in their order.
const HostText kButtons[] = {HostText::ButtonDelete, HostText::ButtonAll, HostText::ButtonSkip,
                             HostText::ButtonCancel};
// These values are the indexes of kButtons, so the two orders must change together. Cancel has no
// name here because it shares the default case with Esc.
enum Button { kDelete, kAll, kSkip };

bool HoldsAnything(const fs::path& folder) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a full folder is not itself a folder and
    // brings no question.
    if (!fs::is_directory(fs::symlink_status(folder, error))) return false;
    return fs::directory_iterator(folder, error) != fs::directory_iterator();
}

}  // namespace

FolderAnswer AskBeforeFullFolder(FullScreen& screen, const fs::path& folder,
                                 const std::string& shown, bool& all) {
    if (all || !HoldsAnything(folder)) return FolderAnswer::Delete;
    TextBox box;
    box.title = HostSays(HostText::DeleteFolderTitle);
    box.warning = true;
    box.body.push_back({BoxLine::Kind::Text, HostSays(HostText::FolderWillBeDeleted)});
    box.body.push_back({BoxLine::Kind::Text, shown});
    for (HostText button : kButtons) box.buttons.push_back(HostSays(button));
    switch (RunMessageBox(screen.talk.Io(), MainScreenBackground(screen), box)) {
        case kAll:
            all = true;
            return FolderAnswer::Delete;
        case kDelete:
            return FolderAnswer::Delete;
        case kSkip:
            return FolderAnswer::Skip;
        default:
            return FolderAnswer::Cancel;
    }
}
