// The Win32 and COM calls this layer stands for report trouble by their results, never by a C++
// exception, so no caller has to expect one: a call that runs out of memory fails as Windows
// fails it.
#pragma once

#include <new>

#include "platform/posix/win32_api.h"

// Runs `body`; out of memory, the call sets ERROR_NOT_ENOUGH_MEMORY and gives `failure`.
template <typename Result, typename Body>
Result WithoutExceptions(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return failure;
    }
}
