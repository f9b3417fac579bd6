// The host's side of a run: the loaded plug-in, its menu entries, the two panels (each may hold
// one plug-in panel), and the steps Far takes with them: start-up, open, read, close, Ctrl+Break
// and the way out.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/far/panel_view.h"
#include "host/far/plugin_module.h"
#include "host/pc/pc_side.h"
#include "host/sessions/conversation.h"

constexpr int kPanelCount = 2;

// The places outside the plug-in that the host's commands work with.
struct HostPlaces {
    PcSide pc;
    // Where the folders for F3 and F4 are made (native).
    std::filesystem::path tempRoot;
    // The simulated device's folder (native); empty with the system's server.
    std::filesystem::path deviceFolder;
};

struct PanelSlot {
    HANDLE handle = nullptr;  // null: no plug-in panel here
    std::vector<ListedItem> listing;
    bool withDots = false;
    std::string title;  // UTF-8, from the last read
};

struct MenuEntries {
    std::vector<std::string> disk;  // OEM, as the plug-in gave them
    std::vector<int> diskHotkeys;
    std::vector<std::string> plugins;
    std::vector<std::string> config;
    std::string commandPrefix;
    DWORD flags = 0;
};

class HostSession {
public:
    HostSession(PluginModule& module, Conversation& conversation);

    // GetMinFarVersion, SetStartupInfo and GetPluginInfo, shown as Far would take them. False
    // when the plug-in wants a newer Far (and is unloaded).
    bool StartUp();

    // OpenPlugin from the disk menu or the plug-ins menu into the active panel, then the first
    // read. Shows what happened.
    void Open(int openFrom, int item);
    // FE_CLOSE first, as Far asks before it closes a panel; the plug-in may refuse.
    void CloseWithConsent(int panel);
    // GetOpenPluginInfo and GetFindData/FreeFindData; a failed GetFindData closes the panel as
    // Far closes it.
    bool Read(int panel);
    // Zeroed and filled by the plug-in, CurDir never null, as Far hands it on.
    OpenPluginInfo Describe(int panel);
    // Ctrl+L: the information panel beside `panel`, drawn from its description. It stays open,
    // and is drawn again when the plug-in asks, until CloseInformationPanel.
    void ShowInformationPanel(int panel);
    void CloseInformationPanel() { informationPanelOf_ = -1; }
    // Control's FCTL_REDRAWANOTHERPANEL from the plug-in panel with this handle: the panel
    // beside it is drawn again. False when the handle is no open panel's.
    bool RedrawAnotherPanel(HANDLE plugin);
    // Control's FCTL_GETANOTHERPANELSHORTINFO from the plug-in panel with this handle, answered
    // as Far answers it: the information panel when one is shown beside that panel (at once, as
    // Far's asks for the description while it draws itself), else a file panel; one that holds a
    // plug-in panel is described by its plug-in inside the call first. False, with the record
    // untouched, when the handle is no open panel's.
    bool AnotherPanelShortInfo(HANDLE plugin, PanelInfo& info);
    // The full-screen host keeps its own information panel: once it sets this, the session asks
    // it which panel that panel describes (-1: none) instead of keeping its own record. Undone by
    // SetInformationPanelSource(nullptr).
    void SetInformationPanelSource(std::function<int()> describedPanel) {
        informationPanelSource_ = std::move(describedPanel);
    }
    // The full-screen host draws its information panel itself: once it sets this, the redraw
    // comes here with the number of the asking plug-in's panel, and the line host's information
    // panel is not shown.
    void SetAnotherPanelRedraw(std::function<void(int panel)> redraw) {
        anotherPanelRedraw_ = std::move(redraw);
    }
    // Ctrl+U: the two panels change places, each with its plug-in panel and listing; the active
    // panel stays the active one, now on the other side.
    void SwapPanels();
    // FE_BREAK to every open panel, from the calling thread.
    void DeliverBreak();
    // ClosePlugin for the open panels, ExitFAR, and the module unloaded.
    void ShutDown();

    void SetPlaces(HostPlaces* places) { places_ = places; }
    HostPlaces& Places() { return *places_; }

    PluginModule& Module() { return module_; }
    const PluginExports& Exports() const { return module_.Exports(); }
    Conversation& Talk() { return conversation_; }
    const MenuEntries& Menus() const { return menus_; }

    int Active() const { return active_; }
    void SetActive(int panel) { active_ = panel; }
    PanelSlot& Slot(int panel) { return panels_[panel]; }
    bool IsOpen(int panel) const { return panels_[panel].handle != nullptr; }
    // "panel 1"
    static std::string PanelName(int panel);
    // "panel 1: Handheld: Drives, 2 items"
    void ShowHeader(int panel);

    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    // The panel holding the plug-in panel with this handle, or kPanelCount.
    int PanelOfHandle(HANDLE plugin) const;
    // The panel the information panel describes, or -1.
    int InformationPanelOf() const;
    void ClosePlugin(int panel);
    void CallSetStartupInfo();
    void CallGetPluginInfo();

    PluginModule& module_;
    Conversation& conversation_;
    HostPlaces* places_ = nullptr;
    MenuEntries menus_;
    PanelSlot panels_[kPanelCount];
    int active_ = 0;
    // The panel whose information panel is shown beside it, or -1.
    int informationPanelOf_ = -1;
    std::function<int()> informationPanelSource_;
    std::function<void(int panel)> anotherPanelRedraw_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    // Held while a handle changes and while FE_BREAK is delivered, so that the break thread
    // never sees a panel that is being closed.
    std::mutex handles_;
};
