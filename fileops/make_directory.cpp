// Making a directory in the panel's current directory on the device.
#include "fileops/make_directory.h"

#include "device/device_path.h"
#include "device/path_text.h"
#include "hostlink/error_report.h"
#include "hostlink/host_services.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"

namespace {

// Far shows its own box, with an unrelated system text, for a result of 0; -1 tells it that
// the plug-in has already spoken.
constexpr int kAlreadyReported = -1;

// At the drive list there is no folder to make anything in.
int RefuseAtTopLevel() {
    const char* box[] = {GetMsg(MPluginMenu), GetMsg(MMakeDirAtTop)};
    ShowItemsBox(FMSG_WARNING | FMSG_MB_OK, box, 2, 0);
    return kAlreadyReported;
}

}  // namespace

int MakeDeviceDirectory(const char* currentPath, char* name, int opMode) {
    const bool silent = (opMode & OPM_SILENT) != 0;
    if (currentPath[0] == '\0') return silent ? 0 : RefuseAtTopLevel();
    char answer[kFarPathSize] = {};
    char* newName = name;
    if (!silent) {
        if (!AskLine(GetMsg(MMakeDirTitle), GetMsg(MMakeDirPrompt), "NewFolder", name, answer))
            return -1;
        newName = answer;
    }
    StripTrailingBackslash(newName);

    // The same rule as for the items of a copy or a delete: a folder the panel could not copy
    // or delete afterwards is never made.
    char pathText[kFarPathSize];
    DevicePath path;
    HRESULT refused = kServerOk;
    if (!IsPlainItemNameInBothCodePages(newName))
        refused = static_cast<HRESULT>(ERROR_INVALID_NAME);
    else if (FormatText(pathText, sizeof pathText, "%s%s", currentPath, newName) >= kFarPathSize ||
             !MakeDevicePath(path, kLocationDevice, pathText))
        refused = static_cast<HRESULT>(ERROR_FILENAME_EXCED_RANGE);
    if (refused != kServerOk) {
        ShowErrorBox(MErrorMakeDir, refused);
        return kAlreadyReported;
    }

    HRESULT result = ServerInterface->DirCreate(&path);
    if (result != kServerOk) {
        ShowErrorBox(MErrorMakeDir, result);
        return kAlreadyReported;
    }
    // Far puts the cursor on the name it finds in its buffer.
    if (newName != name) CopyText(name, kFarPathSize, newName);
    return 1;
}
