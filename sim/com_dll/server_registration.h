// The DLL's registration under the connectivity server's class identifier:
// HKEY_CURRENT_USER\Software\Classes\CLSID\{...} with its InprocServer32 key, and under wine the
// same under HKEY_LOCAL_MACHINE, since wine's COM reads only the machine's classes. On Windows the
// machine's key is never written: the user's is enough there, and needs no administrator.
//
// The same class identifier belongs to the vendor's real server. So a registration, the user's or
// the machine's, that names another DLL is never overwritten, and only a registration that names
// this DLL is ever removed.
#pragma once

#include <string>

#include "platform/win32.h"

namespace comdll {

extern const wchar_t kServerDescription[];

// S_OK once the registration (the user's, and under wine the machine's) names `modulePath`;
// SELFREG_E_CLASS, with nothing written, when a registration names another DLL or the registry
// refuses the keys.
HRESULT RegisterServer(const std::wstring& modulePath);

// Removes each registration that names `modulePath` (the user's, and under wine the machine's).
// S_OK when none is left; SELFREG_E_CLASS when one of them names another DLL, which stays as it
// is, or cannot be removed.
HRESULT UnregisterServer(const std::wstring& modulePath);

}  // namespace comdll
