// Which device folder the DLL's servers show. A user who wants a folder of their own sets an
// environment variable before starting Far; otherwise the demo device shipped beside the DLL is
// used. Read each time a factory is asked for, so no registration needs changing.
#pragma once

#include <string>

namespace comdll {

extern const wchar_t kDeviceFolderVariable[];     // TRELLON_DEVICE_FOLDER
extern const wchar_t kDefaultDeviceFolderName[];  // demo-device, beside the DLL

// The folder named by the environment variable when it is set and not empty, else the default
// folder beside `modulePath`.
std::wstring ChosenDeviceFolder(const std::wstring& modulePath);

}  // namespace comdll
