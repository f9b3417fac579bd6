// The services Far Manager 1.70 offers a plug-in, as the stand-in host offers them: GetMsg from
// the module's language file, Message and InputBox drawn as boxes and answered through the
// conversation, SaveScreen/RestoreScreen, and the standard functions the plug-in uses. Slots the
// plug-in has no business calling hold a function that stops the host with the slot's name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "far/plugin_interface.h"
#include "host/sessions/conversation.h"

// A plug-in that calls a service where it must not ends the run with this code, its reason in
// the transcript.
constexpr int kExitPluginFault = 4;

// The module number the host gives the plug-in; services check that it comes back.
constexpr int kModuleNumber = 1;

// The Far this host plays, as AdvControl's ACTL_GETFARVERSION answers: 1.70 build 2087.
constexpr int kHostFarVersion = 0x08270146;

struct ServiceSetup {
    std::string moduleFarPath;  // ModuleName as Far gives it
    std::string moduleFolder;   // native folder of the module: its language files
    std::string language;       // "English", "Russian", ...
    std::string rootKey;        // RootKey as Far gives it; empty: Far's own default
    Conversation* conversation = nullptr;
    // Control's FCTL_REDRAWANOTHERPANEL for the plug-in panel with this handle; false when the
    // handle is no open panel's.
    std::function<bool(HANDLE plugin)> redrawAnotherPanel;
    // Control's FCTL_GETANOTHERPANELSHORTINFO for the plug-in panel with this handle: fills the
    // record for the panel beside it; false when the handle is no open panel's.
    std::function<bool(HANDLE plugin, PanelInfo& info)> anotherPanelShortInfo;
};

// Starts the services afresh for `setup`: the language file is read again on first use, and
// no screen is saved.
void SetUpServices(const ServiceSetup& setup);

// The interface language the services were started with ("English", "Russian", ...); Far picks
// the help file by the same name.
const std::string& ServicesLanguage();

// The tables as Far fills them. With `stale`, every service slot instead holds a trap that says
// the plug-in kept the host's temporary copy: SetStartupInfo's caller overwrites its stack copies
// so right after the call.
void FillStartupInfo(PluginStartupInfo& info, FarStandardFunctions& functions, bool stale);

// One of Far's own boxes (not the plug-in's): items in OEM, title first, buttons last, drawn and
// answered as Message draws and answers the plug-in's. The 0-based button, or -1 for Esc.
int ShowFarMessage(DWORD flags, const std::vector<std::string>& items, int buttonsNumber);

// Faults of the plug-in that Far would not survive (a screen restored twice, a wrong module
// number, ...): each one is shown when it happens; a session with any of them fails.
int PluginFaultCount();

// Screens saved and not yet restored.
int OpenScreenCount();

// Far walks a plug-in's folders in find mode (a folder's size on F3, the file search of Alt+F7)
// on a thread of its own, with nothing of the plug-in's on the screen. While the host plays such
// a walk, a call of Message, InputBox, SaveScreen, RestoreScreen or Control is a plug-in fault:
// it is counted, draws nothing and gets the answer of a box closed at once. GetMsg and the
// standard functions, which draw nothing, stay allowed.
void SetFindWalkRunning(bool running);
