/*
 * Asks the ntdll already loaded in the process, taking no reference to it.
 */
#include "sim/com_dll/running_under_wine.h"

#include "platform/win32.h"

namespace comdll {

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace comdll
