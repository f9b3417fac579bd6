// The progress box drawn from the server's callbacks while a copy or move runs.
#include "shell/progress_sink.h"

// Until the transfer engine exists no transfer runs, so there is nothing to draw; the answer is
// "go on".
HRESULT TRELLON_COM_CALL ProgressSink::OnProgress(uint16_t, int32_t* cancel) {
    *cancel = 0;
    return S_OK;
}

HRESULT TRELLON_COM_CALL ProgressSink::OnProgressText(const char*) {
    return S_OK;
}
