// Moving the panel's current path: into a directory, one level up, to the drive list, or
// straight to a path on the device.
#include <cctype>
#include <cstring>

#include "device/device_path.h"
#include "device/path_text.h"
#include "hostlink/error_report.h"
#include "hostlink/module_state.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"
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
// wildcard or a control character, "." and "..", and empty names are refused: the path would
// not name the folder the user meant, or would make the listing pattern match other entries.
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
        if (!IsPlainItemName(name)) return false;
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

// A place on the device in both spellings, each ending in a backslash.
struct Place {
    char Shown[kFarPathSize];
    char Exact[kFarPathSize];
};

// `head` followed by `tail`, in both spellings, ending in a backslash. False when the result
// would not leave room for the listing pattern.
bool JoinPlace(Place& place, const char* shownHead, const char* exactHead, const char* shownTail,
               const char* exactTail) {
    size_t headLength = std::strlen(shownHead);
    size_t tailLength = std::strlen(shownTail);
    bool slashed = tailLength > 0 ? shownTail[tailLength - 1] == '\\' : EndsInBackslash(shownHead);
    if (headLength + tailLength + (slashed ? 0 : 1) > kMaxCurrentPathLength) return false;
    // Both code pages spell a character with one byte: the two texts are equally long.
    FormatText(place.Shown, sizeof place.Shown, "%s%s%s", shownHead, shownTail,
               slashed ? "" : "\\");
    FormatText(place.Exact, sizeof place.Exact, "%s%s%s", exactHead, exactTail,
               slashed ? "" : "\\");
    return true;
}

// A typed path (or a part of one) in the server's spelling: every name in it plain in both code
// pages, and the whole surviving the round trip, so that it names what the user typed.
bool ServerFormOfTypedPath(const char* oemPath, char* ansiPath) {
    if (!IsPlainNamePath(oemPath)) return false;
    if (ServerFormOfOemText(oemPath, ansiPath, kFarPathSize) != kServerOk) return false;
    return IsPlainNamePath(ansiPath);
}

// A folder the last listing did not show is listed once before the panel goes there, so that
// the panel never stands in a folder that does not exist. A failure is said in the listing's
// error box, unless `quiet`: Far's search walks on its own thread and skips such a folder.
bool CanBeListed(const char* exactFolder, bool quiet) {
    DevicePathBuilder pattern(kLocationDevice);
    pattern.Exact(exactFolder).Pattern();
    if (!pattern.Fits()) {
        if (!quiet) ShowErrorBox(MErrorListDirectory, pattern.Result());
        return false;
    }
    DeviceEnumerator* entries = nullptr;
    uint16_t count = 0;
    HRESULT result = ServerInterface->ListDirectory(&pattern.Path(), &entries, &count);
    if (result != kServerOk) {
        if (!quiet) ShowErrorBox(MErrorListDirectory, result);
        return false;
    }
    if (entries != nullptr) entries->Release();
    return true;
}

}  // namespace

void DevicePanel::StandAt(const char* shown, const char* exact) {
    CopyText(CurrentPath, sizeof CurrentPath, shown);
    CopyText(CurrentDevicePath, sizeof CurrentDevicePath, exact);
}

bool DevicePanel::IsWhereThePanelStands(const char* dir) const {
    // The panel's path ends in a backslash; its CurDir and a typed path may lack it.
    const size_t length = std::strlen(CurrentPath);
    if (length == 0) return false;
    const size_t dirLength = std::strlen(dir);
    return (dirLength == length || (dirLength + 1 == length && !EndsInBackslash(dir))) &&
           std::memcmp(dir, CurrentPath, dirLength) == 0;
}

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
    // Far's file search and folder sizes move the panel like anyone else (find mode), on a
    // thread of their own: nothing is said then.
    const bool quiet = (opMode & OPM_FIND) != 0;
    // Far may hand an empty text while it puts the panel back: the panel stays where it is.
    if (dir[0] == '\0') return 1;
    if (std::strcmp(dir, "..") == 0) {
        GoUp(CurrentPath);
        GoUp(CurrentDevicePath);
        return 1;
    }
    // Ctrl+\ and "cd \": the drive list.
    if (std::strcmp(dir, "\\") == 0) {
        StandAt("", "");
        return 1;
    }
    Place place;
    // A drive the listing showed, as Enter on it gives it; its name goes to the server as the
    // server gave it.
    if (CurrentPath[0] == '\0' && IsDriveName(dir)) {
        if (!JoinPlace(place, "", "", dir, dir)) return 0;
        StandAt(place.Shown, place.Exact);
        return 1;
    }

    // Far puts the panel back with the CurDir it read before walking: the panel may stand there
    // already, and the text, in the OEM code page, may not spell the folder's exact name.
    if (IsWhereThePanelStands(dir)) return 1;
    // A path on the device, typed or restored by Far: listed first.
    if (IsAbsoluteDevicePath(dir)) {
        const char* rest = dir[2] == '\\' ? dir + 3 : dir + 2;
        char exactRest[kFarPathSize] = {};
        if (rest[0] != '\0' && !ServerFormOfTypedPath(rest, exactRest)) return 0;
        char root[] = {static_cast<char>(std::toupper(static_cast<unsigned char>(dir[0]))), ':',
                       '\\', '\0'};
        if (!JoinPlace(place, root, root, rest, exactRest) || !CanBeListed(place.Exact, quiet))
            return 0;
        StandAt(place.Shown, place.Exact);
        return 1;
    }
    // At the drive list only drives can be entered.
    if (CurrentPath[0] == '\0') return 0;

    // A folder of the last listing: entered by its exact name, without asking the device.
    char shownName[kFarPathSize];
    CopyText(shownName, sizeof shownName, dir);
    StripTrailingBackslash(shownName);
    // A walk in find mode enters the folders of its own listings, and the first one, a folder
    // of the panel's.
    const char* listed =
        quiet ? FindListedFolders.ExactNameOf(CurrentDevicePath, shownName) : nullptr;
    if (listed == nullptr) listed = LastListedFolders.ExactNameOf(CurrentDevicePath, shownName);
    if (listed != nullptr) {
        // A listed name that is no plain name would make the path, or the pattern, reach
        // elsewhere.
        if (!IsPlainItemName(shownName) || CheckExactName(listed) != kServerOk) return 0;
        if (!JoinPlace(place, CurrentPath, CurrentDevicePath, shownName, listed)) return 0;
        StandAt(place.Shown, place.Exact);
        return 1;
    }
    // A typed name, taken relative to where the panel stands: listed first.
    char exactTail[kFarPathSize];
    if (!ServerFormOfTypedPath(dir, exactTail)) return 0;
    if (!JoinPlace(place, CurrentPath, CurrentDevicePath, dir, exactTail) ||
        !CanBeListed(place.Exact, quiet))
        return 0;
    StandAt(place.Shown, place.Exact);
    return 1;
}
