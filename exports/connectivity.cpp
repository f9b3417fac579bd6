#include "exports/connectivity.h"

#include <new>

#include "exports/server_trace.h"
#include "fileops/progress_sink.h"
#include "hostlink/error_report.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"

ProgressSink* SinkObject;

namespace {

constexpr DWORD kConnectTimeout = 10000;

}  // namespace

int StartConnectivity() {
    HRESULT result = CoInitialize(nullptr);
    if (FAILED(result)) {
        ShowErrorBox(MErrorComInit, result);
        return -1;
    }
    ComStarted = 1;

    result = CoCreateInstance(CLSID_DeviceServer, nullptr, CLSCTX_INPROC_SERVER, IID_DeviceServer,
                              reinterpret_cast<void**>(&ServerInterface));
    if (result != S_OK) {
        ServerInterface = nullptr;
        ShowErrorBox(MErrorCreateServer, result);
        return -1;
    }
    // Before the first call, so that the trace holds every call the server is given.
    StartServerTrace();

    // The server expects a sink; without memory for one there is nothing to register.
    SinkObject = new (std::nothrow) ProgressSink;
    if (SinkObject == nullptr) {
        ShowErrorBox(MErrorRegisterSink, E_OUTOFMEMORY);
        return -1;
    }
    result = ServerInterface->RegisterSink(SinkObject);
    if (result != kServerOk) {
        ShowErrorBox(MErrorRegisterSink, result);
        return -1;
    }
    return 0;
}

void StopConnectivity() {
    // The server goes first and gives back its reference to the sink as it goes; the module's
    // own reference follows. The sink is freed by whichever release is the last, so a server
    // that still holds it reaches a live object until it lets go.
    if (ServerInterface != nullptr) {
        ServerInterface->Release();
        ServerInterface = nullptr;
    }
    if (SinkObject != nullptr) {
        SinkObject->Release();
        SinkObject = nullptr;
    }
    if (ComStarted) {
        CoUninitialize();
        ComStarted = 0;
    }
    StartupSucceeded = 0;
}

bool ConnectFirstPanel() {
    if (OpenPanelCount++ != 0) return true;
    HRESULT result = ServerInterface->Connect(kConnectTimeout);
    if (result == kServerOk || result == kErrorActiveConnections) return true;
    ShowErrorBox(MErrorConnect, result);
    OpenPanelCount = 0;
    return false;
}

void DisconnectLastPanel() {
    // No panel open means no connection to drop, and the count must not go below zero, or the
    // next panel would not connect.
    if (OpenPanelCount <= 0) {
        OpenPanelCount = 0;
        return;
    }
    if (--OpenPanelCount != 0) return;
    HRESULT result = ServerInterface->Disconnect();
    if (result != kServerOk) ShowErrorBox(MErrorDisconnect, result);
}
