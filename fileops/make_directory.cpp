// Making a directory in the panel's current directory on the device.
#include "fileops/make_directory.h"

#include "device/device_path.h"
#include "device/path_text.h"
#include "fileops/notice_box.h"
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
    ShowNoticeBox(MMakeDirAtTop);
    return kAlreadyReported;
}

}  // namespace

int MakeDeviceDirectory(const DeviceFolder& folder, char* name, int opMode) {
    const bool silent = (opMode & OPM_SILENT) != 0;
    if (folder.Shown[0] == '\0') return silent ? 0 : RefuseAtTopLevel();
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
    DevicePathBuilder path(kLocationDevice);
    path.Exact(folder.Exact).NameFromOem(newName);
    if (!path.Fits()) {
        ShowErrorBox(MErrorMakeDir, path.Result());
        return kAlreadyReported;
    }

    HRESULT result = ServerInterface->DirCreate(&path.Path());
    if (result != kServerOk) {
        ShowErrorBox(MErrorMakeDir, result);
        return kAlreadyReported;
    }
    // Far puts the cursor on the name it finds in its buffer.
    if (newName != name) CopyText(name, kFarPathSize, newName);
    return 1;
}
