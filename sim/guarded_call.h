// No exception may cross a COM call: whatever escapes a call of the simulated device comes back
// as the Win32 code a server gives for it.
#pragma once

#include <new>

#include "sim/win32_codes.h"

namespace sim {

template <typename Call>
HRESULT Guarded(Call&& call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return kNotEnoughMemory;
    } catch (...) {
        return kInternalError;
    }
}

}  // namespace sim
