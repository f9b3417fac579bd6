// Moving the panel's current path: into a directory, or one level up.
#include <cstring>

#include "panel/device_panel.h"
#include "panel/panel_limits.h"
#include "shell/module_state.h"

namespace {

void GoUp(char* path) {
    // C:\Docs\ becomes C:\ and C:\ becomes the empty top level: the trailing backslash is
    // never the stopping point.
    size_t length = std::strlen(path);
    for (size_t k = length > 0 ? length - 1 : 0; k >= 1; --k) {
        if (path[k - 1] == '\\') {
            path[k] = '\0';
            return;
        }
    }
    path[0] = '\0';
}

}  // namespace

int DevicePanel::SetDirectory(const char* dir, int opMode) {
    if (opMode & OPM_FIND) return 0;
    if (std::strcmp(dir, "..") == 0) {
        GoUp(CurrentPath);
        return 1;
    }
    // A path that would not fit is refused, and the panel stays where it is.
    size_t pathLength = std::strlen(CurrentPath);
    size_t dirLength = std::strlen(dir);
    size_t joinedLength = pathLength + dirLength;
    char last = joinedLength > 0
                    ? (dirLength > 0 ? dir[dirLength - 1] : CurrentPath[pathLength - 1])
                    : '\0';
    size_t slashLength = (last == '\\' || last == '/') ? 0 : 1;
    if (joinedLength + slashLength > kMaxCurrentPathLength) return 0;

    char joined[kFarPathSize];
    std::memcpy(joined, CurrentPath, pathLength);
    std::memcpy(joined + pathLength, dir, dirLength + 1);
    HostFunctions.AddEndSlash(joined);
    std::memcpy(CurrentPath, joined, std::strlen(joined) + 1);
    return 1;
}
