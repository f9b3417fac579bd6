// Making a directory in the panel's current directory on the device.
#include "device/device_path.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "panel/path_text.h"
#include "shell/error_report.h"
#include "shell/host_services.h"
#include "shell/text_format.h"

int DevicePanel::MakeDirectory(char* name, int opMode) {
    if (CurrentPath[0] == '\0') return 0;
    char answer[kFarPathSize] = {};
    char* newName = name;
    if ((opMode & OPM_SILENT) == 0) {
        if (!AskLine(GetMsg(MMakeDirTitle), GetMsg(MMakeDirPrompt), "NewFolder", name, answer))
            return -1;
        newName = answer;
    }
    StripTrailingBackslash(newName);

    char pathText[kFarPathSize];
    DevicePath path;
    if (FormatText(pathText, sizeof pathText, "%s%s", CurrentPath, newName) >= kFarPathSize ||
        !MakeDevicePath(path, kLocationDevice, pathText)) {
        ShowErrorBox(MErrorMakeDir, static_cast<int32_t>(ERROR_FILENAME_EXCED_RANGE));
        return 0;
    }
    HRESULT result = ServerInterface->DirCreate(&path);
    if (result == kServerOk) return 1;
    ShowErrorBox(MErrorMakeDir, result);
    return 0;
}
