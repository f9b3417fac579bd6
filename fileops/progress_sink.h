// The plug-in's one COM callback object, handed to the server at start-up. Its table of
// operations and its reference count are all it holds.
#pragma once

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
    // its own when it keeps the sink. ExitFAR frees the sink whatever the count, after the
    // server has been let go.
    LONG RefCount = 1;
};
