// The DLL's per-user registration under the connectivity server's class identifier:
// HKEY_CURRENT_USER\Software\Classes\CLSID\{...} with its InprocServer32 key.
//
// The same class identifier belongs to the vendor's real server. So a registration, the user's or
// the machine's, that names another DLL is never overwritten, and only a registration that names
// this DLL is ever removed.
#pragma once

#include <string>

#include "platform/win32.h"

namespace comdll {

extern const wchar_t kServerDescription[];

// S_OK once the user's registration names `modulePath`; SELFREG_E_CLASS, with nothing written,
// when a registration names another DLL or the registry refuses the keys.
HRESULT RegisterServer(const std::wstring& modulePath);

// S_OK when the user's registration is gone or was never there; SELFREG_E_CLASS, with nothing
// removed, when it names another DLL or cannot be removed.
HRESULT UnregisterServer(const std::wstring& modulePath);

}  // namespace comdll
