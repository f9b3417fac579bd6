// CoInitialize and CoUninitialize: a start count per thread, as COM keeps one per apartment.
#include "platform/posix/com_apartment.h"
#include "platform/posix/win32_api.h"

namespace {
thread_local unsigned startCount = 0;
}

bool ComStartedOnThisThread() { return startCount > 0; }

HRESULT CoInitialize(void* /*reserved*/) {
    return startCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (startCount > 0) --startCount;
}
