// A deliberately wrong plug-in for the host's own end-to-end check: it keeps the pointer that
// SetStartupInfo receives instead of copying the tables, as a careless plug-in would. The host
// overwrites its stack copies after the call, so the next service call must stop the run.
#include "far/plugin_interface.h"

namespace {

const PluginStartupInfo* KeptInfo = nullptr;

}  // namespace

extern "C" {

TRELLON_EXPORT void FAR_API SetStartupInfo(const PluginStartupInfo* Info) {
    KeptInfo = Info;
}

TRELLON_EXPORT void FAR_API GetPluginInfo(PluginInfo* Info) {
    static const char* menu[1];
    menu[0] = KeptInfo->GetMsg(KeptInfo->ModuleNumber, 0);
    Info->StructSize = sizeof(PluginInfo);
    Info->DiskMenuStrings = menu;
    Info->DiskMenuStringsNumber = 1;
}

TRELLON_EXPORT int FAR_API GetMinFarVersion() {
    return FAR_VERSION_1_70;
}

}  // extern "C"
