// The factory DllGetClassObject hands out, over one device folder.
#pragma once

#include <string>

#include "platform/win32.h"

namespace comdll {

// A counted factory for the simulated device over `folder`, or the reason there is none: the
// folder does not exist or its name does not fit the ANSI code page the simulator works in
// (HRESULT_FROM_WIN32 of ERROR_PATH_NOT_FOUND, which the plug-in's start-up box spells out), or
// its settings file cannot be used (E_FAIL). The simulator's own message for a failure goes to
// the debugger output, where a developer finds it.
HRESULT OpenDeviceFactory(const std::wstring& folder, IClassFactory** factory);

}  // namespace comdll
