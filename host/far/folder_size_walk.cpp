#include "host/far/folder_size_walk.h"

#include <vector>

#include "host/far/display_text.h"
#include "host/far/far_services.h"
#include "host/sessions/transcript.h"

namespace {

const char kUp[] = "..";

// A Far path holds fewer folders than this ("x\" each): a walk that goes deeper has met a
// plug-in that lists a folder inside itself, and would never end.
constexpr int kDeepestWalk = kFarPathSize / 2;

// The plug-in's services are refused for as long as the walk runs, however it ends.
class FindWalkRunning {
public:
    FindWalkRunning() { SetFindWalkRunning(true); }
    ~FindWalkRunning() { SetFindWalkRunning(false); }
    FindWalkRunning(const FindWalkRunning&) = delete;
    FindWalkRunning& operator=(const FindWalkRunning&) = delete;
};

struct Walk {
    const PluginExports& exports;
    HANDLE handle;
    FolderSize size;
    bool tooDeepShown = false;
};

bool IsDotName(const std::string& name) {
    return name == "." || name == kUp;
}

// The items of the folder the panel stands in, copied before FreeFindData as Far copies them;
// empty when the listing fails, which Far passes over without a word.
std::vector<ListedItem> ListHere(Walk& walk) {
    std::vector<ListedItem> listed;
    PluginPanelItem* items = nullptr;
    int count = 0;
    if (!walk.exports.GetFindData(walk.handle, &items, &count, OPM_FIND)) return listed;
    if (count > 0 && items == nullptr) {
        ShowHostError("fault: GetFindData (OPM_FIND) gave " + std::to_string(count) +
                      " items and no array");
        count = 0;
    }
    for (int i = 0; i < count; ++i) {
        std::string fault;
        listed.push_back(CopyListedItem(items[i], fault));
        if (!fault.empty()) ShowHostError("fault: " + fault);
    }
    if (walk.exports.FreeFindData != nullptr) walk.exports.FreeFindData(walk.handle, items, count);
    return listed;
}

// The folder the panel stands in, `depth` folders below the one walked; its folders are entered
// in the listing's order and left with "..".
void WalkHere(Walk& walk, int depth) {
    for (const ListedItem& item : ListHere(walk)) {
        if ((item.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ++walk.size.files;
            walk.size.bytes += item.size;
            continue;
        }
        if (IsDotName(item.name)) continue;
        ++walk.size.folders;
        if (depth >= kDeepestWalk) {
            if (!walk.tooDeepShown)
                ShowHostError("fault: the find-mode walk is " + std::to_string(depth) +
                              " folders deep, more than a path can hold: it goes no deeper");
            walk.tooDeepShown = true;
            continue;
        }
        if (!walk.exports.SetDirectory(walk.handle, item.name.c_str(), OPM_FIND)) continue;
        WalkHere(walk, depth + 1);
        walk.exports.SetDirectory(walk.handle, kUp, OPM_FIND);
    }
}

std::string Counted(uint64_t count, const char* one, const char* many) {
    return GroupedNumber(count) + " " + (count == 1 ? one : many);
}

}  // namespace

FolderSize WalkFolderSize(HostSession& session, int panel, const ListedItem& folder) {
    const PluginExports& exports = session.Exports();
    const HANDLE handle = session.Slot(panel).handle;
    if (handle == nullptr || exports.SetDirectory == nullptr || exports.GetFindData == nullptr)
        return FolderSize{};
    // A copy: the text is the plug-in's, and it changes as the walk moves the panel. Far reads
    // it before the walk begins, where the plug-in may still ask Far what stands opposite.
    const std::string kept = session.Describe(panel).CurDir;
    FindWalkRunning running;
    if (!exports.SetDirectory(handle, folder.name.c_str(), OPM_FIND)) return FolderSize{};
    Walk walk{exports, handle, FolderSize{}};
    walk.size.entered = true;
    WalkHere(walk, 1);
    exports.SetDirectory(handle, kUp, OPM_FIND);
    exports.SetDirectory(handle, kept.c_str(), OPM_FIND);
    return walk.size;
}

void KeepFolderSize(ListedItem& folder, const FolderSize& size) {
    if (!size.entered) return;
    folder.size = size.bytes;
    folder.sizeFromWalk = true;
}

std::string FolderSizeText(const FolderSize& size) {
    return Counted(size.files, "file", "files") + ", " +
           Counted(size.folders, "folder", "folders") + ", " + Counted(size.bytes, "byte", "bytes");
}
