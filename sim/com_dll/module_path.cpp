#include "sim/com_dll/module_path.h"

#include "platform/win32.h"

namespace comdll {

namespace {

// The longest path a Windows API can return.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::wstring ThisModulePath() {
    HMODULE module = nullptr;
    // This very function's address lies inside the DLL, so it names the module without DllMain.
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&ThisModulePath), &module))
        return {};
    // GetModuleFileNameW cuts a path that does not fit and says so only by filling the buffer.
    for (DWORD size = MAX_PATH; size <= kLongestPath; size *= 2) {
        std::wstring path(size, L'\0');
        DWORD length = GetModuleFileNameW(module, &path[0], size);
        if (length == 0) return {};
        if (length < size) {
            path.resize(length);
            return path;
        }
    }
    return {};
}

std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace comdll
