/*
 * Holds the storage for the plug-in's module-wide state and tells Far's main thread from others.
 */
#include "hostlink/module_state.h"

PluginStartupInfo HostInfo;
FarStandardFunctions HostFunctions;
DeviceServer* ServerInterface;
int32_t StartupSucceeded;
int32_t ComStarted;
int32_t OpenPanelCount;
std::atomic<int32_t> BreakRequested{0};
std::atomic<DWORD> FarThreadId{0};
const char* DiskMenuTexts[1];
int DiskMenuHotkeys[1];
const char* PluginMenuTexts[1];

// False on every thread while FarThreadId is still 0.
bool OnFarThread() {
    return GetCurrentThreadId() == FarThreadId.load();
}
