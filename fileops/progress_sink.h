// The plug-in's one COM callback object, handed to the server at start-up. Its table of
// operations and its reference count are all it holds.
#pragma once

#include <atomic>

#include "device/device_server.h"

class ProgressSink final : public ProgressSinkInterface {
public:
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
    ULONG TRELLON_COM_CALL Release() override;
    // The progress box; see fileops/progress_display.cpp.
    HRESULT TRELLON_COM_CALL OnProgress(uint16_t percent, int32_t* cancel) override;
    HRESULT TRELLON_COM_CALL OnProgressText(const char* text) override;
    HRESULT TRELLON_COM_CALL ReportZero(DWORD first, DWORD* out) override;
    HRESULT TRELLON_COM_CALL Ignore(DWORD first, DWORD second) override;

    // The sink starts with the one reference the module holds in SinkObject; the server adds
    // its own when it keeps the sink. ExitFAR gives the module's back after it has let go of the
    // server, and the sink is freed when the last reference goes, whoever holds it: a server
    // that keeps the sink past ExitFAR still reaches a live object. The count is interlocked,
    // since a server may add and release references on a thread of its own.
    std::atomic<LONG> RefCount{1};
};

// The count stays the one 32-bit word after the table pointer that a COM object of this kind
// has, changed without a lock.
static_assert(sizeof(std::atomic<LONG>) == sizeof(LONG), "RefCount is a plain 32-bit word");
static_assert(std::atomic<LONG>::is_always_lock_free, "RefCount needs no lock");
