#include "sim/com_dll/device_folder_choice.h"

#include "platform/win32.h"
#include "sim/com_dll/module_path.h"

namespace comdll {

const wchar_t kDeviceFolderVariable[] = L"TRELLON_DEVICE_FOLDER";
const wchar_t kDefaultDeviceFolderName[] = L"demo-device";

namespace {

// The variable's value; empty when it is not set.
std::wstring EnvironmentValue(const wchar_t* name) {
    DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    // Another thread may change the variable between the two calls: try again with its new size.
    while (size > 0) {
        std::wstring value(size, L'\0');
        DWORD length = GetEnvironmentVariableW(name, &value[0], size);
        if (length < size) {
            value.resize(length);
            return value;
        }
        size = length;
    }
    return {};
}

}  // namespace

std::wstring ChosenDeviceFolder(const std::wstring& modulePath) {
    std::wstring chosen = EnvironmentValue(kDeviceFolderVariable);
    if (!chosen.empty()) return chosen;
    return FolderOf(modulePath) + L"\\" + kDefaultDeviceFolderName;
}

}  // namespace comdll
