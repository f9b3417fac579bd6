// The plug-in's module-wide state: one instance for the life of the loaded module, zero at load.
#pragma once

#include <atomic>
#include <cstdint>

#include "device/device_server.h"
#include "far/plugin_interface.h"

// Copies of the host's two service tables; every host call goes through them.
extern PluginStartupInfo HostInfo;
extern FarStandardFunctions HostFunctions;

// The connectivity server's object, held from start-up to ExitFAR.
extern DeviceServer* ServerInterface;
// 1 when every start-up step succeeded; OpenPlugin opens nothing while it is 0.
extern int32_t StartupSucceeded;
// 1 when CoInitialize succeeded, so that ExitFAR owes one CoUninitialize.
extern int32_t ComStarted;
// Number of open panels, all sharing the one device connection.
extern int32_t OpenPanelCount;
// Set by the host's Ctrl+Break report, which arrives on the console's control-handler thread
// while another entry point runs; read and cleared by CheckForCancel. One lock-free 32-bit word.
extern std::atomic<int32_t> BreakRequested;
static_assert(std::atomic<int32_t>::is_always_lock_free, "BreakRequested is a plain word");
// The thread Far called SetStartupInfo on, its main thread: the only one on which Far's services
// may be called and the transfer loop's records touched.
extern std::atomic<DWORD> FarThreadId;

// True when the calling thread is Far's main thread.
bool OnFarThread();

// The host reads the menu arrays after GetPluginInfo has returned.
extern const char* DiskMenuTexts[1];
extern int DiskMenuHotkeys[1];
extern const char* PluginMenuTexts[1];
