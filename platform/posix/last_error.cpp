// The calling thread's last error, as Windows keeps it per thread.
#include "platform/posix/win32_api.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD code) { lastError = code; }
