#include "host/full_screen/pc_folder_question.h"

#include <iterator>

namespace fs = std::filesystem;

namespace {

const char kTitle[] = "Delete folder";
const char kQuestion[] = "The following folder will be deleted:";
const char* const kButtons[] = {"&Delete", "&All", "&Skip", "&Cancel"};
enum Button { kDelete, kAll, kSkip };

bool HoldsAnything(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error))) return false;
    return fs::directory_iterator(folder, error) != fs::directory_iterator();
}

}  // namespace

FolderAnswer AskBeforeFullFolder(FullScreen& screen, const fs::path& folder,
                                 const std::string& shown, bool& all) {
    if (all || !HoldsAnything(folder)) return FolderAnswer::Delete;
    TextBox box;
    box.title = kTitle;
    box.warning = true;
    box.body.push_back({BoxLine::Kind::Text, kQuestion});
    box.body.push_back({BoxLine::Kind::Text, shown});
    box.buttons.assign(std::begin(kButtons), std::end(kButtons));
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
