// The sixteen entry points Far Manager calls. The panel ones hand the call on, unchanged, to the
// DevicePanel that the host passes back as the handle.
#include <cstring>
#include <memory>
#include <new>

#include "device/ansi_to_oem.h"
#include "exports/connectivity.h"
#include "fileops/view_copies.h"
#include "hostlink/exception_boundary.h"
#include "hostlink/host_services.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"

namespace {

DevicePanel* PanelOf(HANDLE hPlugin) {
    return static_cast<DevicePanel*>(hPlugin);
}

// Far reports every Ctrl+Break to every panel of ours, also while nothing of ours runs; one
// pressed before an operation was meant for something else and must not stop this one. A press
// during the operation sets the flag again and stops it.
void ForgetEarlierBreak() {
    BreakRequested = 0;
}

}  // namespace

// Each entry point runs within the exception boundary. Its fallback is what leaves the user with
// nothing lost: an operation that could not finish answers "not done" (0), so that Far keeps its
// selection and, after an edit, the temporary file.
extern "C" {

void FAR_API SetStartupInfo(const PluginStartupInfo* Info) {
    // The host hands over copies on its stack; keep our own and point ours at our own table,
    // before anything else, since every error box goes through them.
    std::memcpy(&HostInfo, Info, sizeof HostInfo);
    if (Info->FSF != nullptr)
        std::memcpy(&HostFunctions, Info->FSF, sizeof HostFunctions);
    else
        std::memset(&HostFunctions, 0, sizeof HostFunctions);
    HostInfo.FSF = &HostFunctions;

    // The sink's callbacks tell Far's thread from a server thread of its own by this.
    FarThreadId = GetCurrentThreadId();
    // Before any listing, and on Far's thread: Far's file search lists from a thread of its own.
    BuildAnsiToOemTable();
    OpenPanelCount = 0;
    BreakRequested = 0;
    StartupSucceeded = CallWithinBoundary(0, [] { return StartConnectivity() == 0 ? 1 : 0; });
}

void FAR_API GetPluginInfo(PluginInfo* Info) {
    CallWithinBoundary([Info] {
        DiskMenuTexts[0] = GetMsg(MDiskMenu);
        DiskMenuHotkeys[0] = 0;
        PluginMenuTexts[0] = GetMsg(MPluginMenu);

        Info->StructSize = sizeof(PluginInfo);
        Info->Flags = 0;
        Info->DiskMenuStrings = DiskMenuTexts;
        Info->DiskMenuNumbers = DiskMenuHotkeys;
        Info->DiskMenuStringsNumber = 1;
        Info->PluginMenuStrings = PluginMenuTexts;
        Info->PluginMenuStringsNumber = 1;
        Info->PluginConfigStringsNumber = 0;
        Info->CommandPrefix = nullptr;
    });
}

HANDLE FAR_API OpenPlugin(int, int) {
    // Far takes a null handle as an illegal result and unloads the plug-in; "no panel" is
    // INVALID_HANDLE_VALUE.
    return CallWithinBoundary(INVALID_HANDLE_VALUE, []() -> HANDLE {
        if (!StartupSucceeded) return INVALID_HANDLE_VALUE;
        std::unique_ptr<DevicePanel> panel(new (std::nothrow) DevicePanel);
        if (!panel || !ConnectFirstPanel()) return INVALID_HANDLE_VALUE;
        return panel.release();
    });
}

void FAR_API ClosePlugin(HANDLE hPlugin) {
    CallWithinBoundary([hPlugin] {
        delete PanelOf(hPlugin);
        DisconnectLastPanel();
    });
}

int FAR_API GetFindData(HANDLE hPlugin, PluginPanelItem** pPanelItem, int* pItemsNumber,
                        int OpMode) {
    // The listing never fails towards the host: at worst it is empty.
    return CallWithinBoundary(
        1, [&] { return PanelOf(hPlugin)->GetFindData(pPanelItem, pItemsNumber, OpMode); });
}

void FAR_API FreeFindData(HANDLE hPlugin, PluginPanelItem* PanelItem, int ItemsNumber) {
    CallWithinBoundary([&] { PanelOf(hPlugin)->FreeFindData(PanelItem, ItemsNumber); });
}

void FAR_API GetOpenPluginInfo(HANDLE hPlugin, OpenPluginInfo* Info) {
    CallWithinBoundary([&] { PanelOf(hPlugin)->GetOpenPluginInfo(Info); });
}

int FAR_API SetDirectory(HANDLE hPlugin, const char* Dir, int OpMode) {
    return CallWithinBoundary(0, [&] { return PanelOf(hPlugin)->SetDirectory(Dir, OpMode); });
}

int FAR_API GetFiles(HANDLE hPlugin, PluginPanelItem* PanelItem, int ItemsNumber, int Move,
                     char* DestPath, int OpMode) {
    ForgetEarlierBreak();
    return CallWithinBoundary(0, [&] {
        return PanelOf(hPlugin)->GetFiles(PanelItem, ItemsNumber, Move, DestPath, OpMode);
    });
}

int FAR_API PutFiles(HANDLE hPlugin, PluginPanelItem* PanelItem, int ItemsNumber, int Move,
                     int OpMode) {
    ForgetEarlierBreak();
    return CallWithinBoundary(
        0, [&] { return PanelOf(hPlugin)->PutFiles(PanelItem, ItemsNumber, Move, OpMode); });
}

int FAR_API DeleteFiles(HANDLE hPlugin, PluginPanelItem* PanelItem, int ItemsNumber, int OpMode) {
    ForgetEarlierBreak();
    return CallWithinBoundary(
        0, [&] { return PanelOf(hPlugin)->DeleteFiles(PanelItem, ItemsNumber, OpMode); });
}

int FAR_API MakeDirectory(HANDLE hPlugin, char* Name, int OpMode) {
    // -1: Far adds no box of its own with an unrelated system text.
    return CallWithinBoundary(-1, [&] { return PanelOf(hPlugin)->MakeDirectory(Name, OpMode); });
}

int FAR_API ProcessKey(HANDLE hPlugin, int Key, unsigned int ControlState) {
    return CallWithinBoundary(0, [&] { return PanelOf(hPlugin)->ProcessKey(Key, ControlState); });
}

int FAR_API ProcessEvent(HANDLE, int Event, void*) {
    // Delivered on the console's control-handler thread: only the flag is touched.
    if (Event == FE_BREAK) BreakRequested = 1;
    return 0;
}

void FAR_API ExitFAR() {
    CallWithinBoundary([] {
        StopConnectivity();
        ForgetViewCopies();
    });
}

int FAR_API GetMinFarVersion() {
    return FAR_VERSION_1_70;
}

}  // extern "C"
