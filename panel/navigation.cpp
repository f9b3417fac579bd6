// Moving the panel's current path: into a directory, one level up, to the drive list, or
// straight to a path on the device.
#include <cctype>
#include <cstring>

#include "device/path_text.h"
#include "hostlink/module_state.h"
#include "panel/device_panel.h"
#include "panel/panel_limits.h"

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

// One or more plain names separated by single backslashes, perhaps ending in one. A name with a
// wildcard or a control character (also in its ANSI form), "." and "..", and empty names are
// refused: the path would not name the folder the user meant, or would make the listing pattern
// match other entries.
bool IsPlainNamePath(const char* path) {
    if (path[0] == '\0') return false;
    const char* start = path;
    for (;;) {
        const char* end = std::strchr(start, '\\');
        size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
        if (end == nullptr && length == 0) return true;  // a trailing backslash
        char name[kFarPathSize];
        if (length >= sizeof name) return false;
        std::memcpy(name, start, length);
        name[length] = '\0';
        if (!IsPlainItemNameInBothCodePages(name)) return false;
        if (end == nullptr) return true;
        start = end + 1;
    }
}

// "C:" or "C:\..." as typed on Far's command line or restored by Far.
bool IsAbsoluteDevicePath(const char* dir) {
    return std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':' &&
           (dir[2] == '\0' || dir[2] == '\\');
}

bool EndsInBackslash(const char* text) {
    size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '\\';
}

// `head` followed by `tail`, ending in a backslash, into `path`; false, leaving `path` as it
// was, when the result would not leave room for the listing pattern.
bool SetJoinedPath(char* path, const char* head, const char* tail) {
    size_t headLength = std::strlen(head);
    size_t tailLength = std::strlen(tail);
    size_t joinedLength = headLength + tailLength;
    bool slashed = tailLength > 0 ? tail[tailLength - 1] == '\\' : EndsInBackslash(head);
    if (joinedLength + (slashed ? 0 : 1) > kMaxCurrentPathLength) return false;
    char joined[kFarPathSize];
    std::memcpy(joined, head, headLength);
    std::memcpy(joined + headLength, tail, tailLength + 1);
    HostFunctions.AddEndSlash(joined);
    std::memcpy(path, joined, std::strlen(joined) + 1);
    return true;
}

}  // namespace

bool DevicePanel::IsDriveName(const char* dir) const {
    size_t length = std::strlen(dir);
    if (length > 0 && dir[length - 1] == '\\') --length;
    if (length == 0) return false;
    for (const DriveRecord& drive : Drives) {
        // The name as the record holds it, cut to its field.
        char name[DriveRecordLayout::kNameSize + 1];
        size_t nameLength = CopyTextField(name, sizeof name, drive.Bytes, DriveRecordLayout::kName,
                                          DriveRecordLayout::kNameSize);
        if (nameLength == length && std::memcmp(name, dir, length) == 0) return true;
    }
    return false;
}

int DevicePanel::SetDirectory(const char* dir, int opMode) {
    if (opMode & OPM_FIND) return 0;
    if (std::strcmp(dir, "..") == 0) {
        GoUp(CurrentPath);
        return 1;
    }
    // Ctrl+\ and "cd \": the drive list.
    if (std::strcmp(dir, "\\") == 0) {
        CurrentPath[0] = '\0';
        return 1;
    }
    // A drive the listing showed, as Enter on it gives it.
    if (CurrentPath[0] == '\0' && IsDriveName(dir)) return SetJoinedPath(CurrentPath, "", dir);

    // A path on the device, walked with the same checks as one step at a time.
    if (IsAbsoluteDevicePath(dir)) {
        const char* rest = dir[2] == '\\' ? dir + 3 : dir + 2;
        if (rest[0] != '\0' && !IsPlainNamePath(rest)) return 0;
        char root[] = {static_cast<char>(std::toupper(static_cast<unsigned char>(dir[0]))), ':',
                       '\\', '\0'};
        return SetJoinedPath(CurrentPath, root, rest);
    }
    // At the drive list only drives can be entered; inside a drive, names are taken relative
    // to where the panel stands.
    if (CurrentPath[0] == '\0' || !IsPlainNamePath(dir)) return 0;
    return SetJoinedPath(CurrentPath, CurrentPath, dir);
}
