// Whether the DLL runs under wine rather than Windows: wine's COM finds in-process servers only
// among the machine's classes, so there the registration has to be written machine-wide too.
#pragma once

namespace comdll {

// True when the system's ntdll is wine's (it exports wine_get_version; Windows' does not).
bool RunningUnderWine();

}  // namespace comdll
