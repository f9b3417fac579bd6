/*
 * Takes one loaded plug-in through its exported functions in the order Far calls them, and shows
 * the outcome of the steps as it goes. StartUp checks the wanted version, hands over the start-up
 * record and copies the menu entries. Open then stores the handle it gets in the active panel's
 * slot and lets Read fill in the listing and title. Requests that come back from the plug-in carry
 * its handle, which PanelOfHandle turns into a panel number. The slots are shared with the thread
 * that delivers Ctrl+Break, so storing, closing and swapping handles happen under handles_.
 * ShutDown closes what is still open before the module goes.
 */
#include "host/far/host_session.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "host/far/display_text.h"
#include "host/far/far_services.h"
#include "host/far/text_box.h"
#include "host/sessions/transcript.h"
#include "host/texts/host_texts.h"

namespace {

// Far 1.70 build 2087, as MAKEFARVERSION(1, 70, 2087) builds it.
constexpr unsigned kFarVersionWord = (1 << 8) | 70;
constexpr unsigned kFarBuild = 2087;
// What Far passes with FE_BREAK: the console control event.
constexpr intptr_t kControlBreakEvent = 1;

// The low word holds the major number in its high byte and the minor in its low byte, the high
// word the build: 0x08270146 gives "1.70 build 2087". A build of 0 is left out.
std::string VersionText(int version) {
    unsigned value = static_cast<unsigned>(version);
    std::string text = std::to_string((value >> 8) & 0xFF) + "." + std::to_string(value & 0xFF);
    if ((value >> 16) != 0) text += " build " + std::to_string(value >> 16);
    return text;
}

// Copies the texts so that the menus don't depend on the plug-in's memory. A null array or a count
// below 1 gives an empty list; a null entry becomes an empty text, so that the later ones keep
// their index.
std::vector<std::string> CopyTexts(const char* const* texts, int count) {
    std::vector<std::string> copies;
    for (int i = 0; texts != nullptr && i < count; ++i)
        copies.push_back(texts[i] != nullptr ? texts[i] : "");
    return copies;
}

// The first entry stands right after the caller's label, the others are indented to line up under
// it. A hotkey number of 0 counts as none and is not shown.
std::string MenuLine(const std::vector<std::string>& entries, const std::vector<int>* hotkeys) {
    if (entries.empty()) return "none\n";
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) text += "                      ";
        text += std::to_string(i) + " \"" + DisplayFromOem(entries[i]) + "\"";
        if (hotkeys != nullptr && i < hotkeys->size() && (*hotkeys)[i] != 0)
            text += " (hotkey " + std::to_string((*hotkeys)[i]) + ")";
        text += "\n";
    }
    return text;
}

}  // namespace

HostSession::HostSession(PluginModule& module, Conversation& conversation)
    : module_(module), conversation_(conversation) {}

std::string HostSession::PanelName(int panel) {
    return "panel " + std::to_string(panel + 1);
}

bool HostSession::StartUp() {
    Show("module " + module_.Stem() + ": " + std::to_string(module_.ResolvedCount()) + " of " +
         std::to_string(kPluginExportCount) + " entry points\n");
    if (Exports().GetMinFarVersion != nullptr) {
        int wanted = Exports().GetMinFarVersion();
        unsigned low = static_cast<unsigned>(wanted) & 0xFFFF;
        unsigned high = static_cast<unsigned>(wanted) >> 16;
        Show("GetMinFarVersion: " + VersionText(wanted) + "\n");
        // The version word decides first, and the build counts only when the words are equal: 1.70
        // build 2087 passes, 1.70 build 2088 is refused, and so is 1.71 with any build.
        if (low > kFarVersionWord || (low == kFarVersionWord && high > kFarBuild)) {
            TextBox box;
            box.title = HostSays(HostText::ErrorTitle);
            box.warning = true;
            box.body.push_back({BoxLine::Kind::Text, HostSays(HostText::NeedsNewerFar)});
            box.body.push_back({BoxLine::Kind::Text, module_.FarPath()});
            Show(DrawTextBox(box));
            ShowHostError("the plug-in wants Far " + VersionText(wanted) +
                          "; it is unloaded, as Far unloads it");
            module_.Unload();
            return false;
        }
    }
    CallSetStartupInfo();
    CallGetPluginInfo();
    return true;
}

void HostSession::CallSetStartupInfo() {
    if (Exports().SetStartupInfo == nullptr) return;
    // On the stack and overwritten right after the call, as Far's are: a plug-in that keeps
    // the pointers instead of copies meets the traps.
    PluginStartupInfo info;
    FarStandardFunctions functions;
    FillStartupInfo(info, functions, false);
    Exports().SetStartupInfo(&info);
    FillStartupInfo(info, functions, true);
    Show("SetStartupInfo: done\n");
}

void HostSession::CallGetPluginInfo() {
    if (Exports().GetPluginInfo == nullptr) return;
    PluginInfo info;
    // Fields the plug-in leaves alone must read as null or 0, since the code below takes those to
    // mean "none".
    std::memset(&info, 0, sizeof info);
    Exports().GetPluginInfo(&info);
    if (info.DiskMenuStringsNumber > 0 && info.DiskMenuStrings == nullptr)
        ShowHostError("fault: GetPluginInfo: DiskMenuStringsNumber > 0 with no strings");
    menus_.disk = CopyTexts(info.DiskMenuStrings, info.DiskMenuStringsNumber);
    // One number for each copied text, so that both lists share an index; without DiskMenuNumbers
    // each text gets 0.
    for (std::size_t i = 0; i < menus_.disk.size(); ++i)
        menus_.diskHotkeys.push_back(info.DiskMenuNumbers != nullptr ? info.DiskMenuNumbers[i] : 0);
    menus_.plugins = CopyTexts(info.PluginMenuStrings, info.PluginMenuStringsNumber);
    menus_.config = CopyTexts(info.PluginConfigStrings, info.PluginConfigStringsNumber);
    menus_.commandPrefix = info.CommandPrefix != nullptr ? info.CommandPrefix : "";
    menus_.flags = info.Flags;

    Show("GetPluginInfo:\n");
    Show("  disk menu:          " + MenuLine(menus_.disk, &menus_.diskHotkeys));
    Show("  plug-ins menu:      " + MenuLine(menus_.plugins, nullptr));
    Show("  configuration menu: " + MenuLine(menus_.config, nullptr));
    Show("  command prefix:     " +
         (menus_.commandPrefix.empty() ? std::string("none")
                                       : "\"" + DisplayFromOem(menus_.commandPrefix) + "\"") +
         "\n");
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%X", static_cast<unsigned>(menus_.flags));
    Show(std::string("  flags:              ") + flags + "\n");
}

void HostSession::Open(int openFrom, int item) {
    if (Exports().OpenPlugin == nullptr) {
        Show("the plug-in has no OpenPlugin\n");
        return;
    }
    // Fixed for the whole call, so that every step below concerns the same panel even if active_
    // changes meanwhile.
    const int panel = active_;
    // From the disk menu the panel leaves its plug-in first; from the plug-ins menu Far opens
    // the new one and then asks the old one whether it may close.
    if (openFrom == OPEN_DISKMENU && IsOpen(panel)) {
        CloseWithConsent(panel);
        // Still open means the plug-in refused FE_CLOSE; OpenPlugin is then not called at all.
        if (IsOpen(panel)) return;
    }
    // The new handle stays out of the slot until it is accepted. From the plug-ins menu, a failed
    // OpenPlugin therefore leaves the old panel as it was.
    HANDLE handle = Exports().OpenPlugin(openFrom, item);
    if (handle == INVALID_HANDLE_VALUE) {
        Show("OpenPlugin: no panel (INVALID_HANDLE_VALUE)\n");
        return;
    }
    if (handle == nullptr) {
        ShowHostError(
            "fault: OpenPlugin returned 0: Far takes it for an illegal result and "
            "unloads the plug-in");
        return;
    }
    if (openFrom == OPEN_PLUGINSMENU && IsOpen(panel)) {
        // A nonzero answer to FE_CLOSE is a refusal. The new handle is then closed directly
        // through the export, because no slot holds it yet.
        if (Exports().ProcessEvent != nullptr &&
            Exports().ProcessEvent(panels_[panel].handle, FE_CLOSE, nullptr)) {
            Show(PanelName(panel) +
                 ": the open plug-in panel refuses to close (FE_CLOSE); the "
                 "new one is closed again\n");
            if (Exports().ClosePlugin != nullptr) Exports().ClosePlugin(handle);
            return;
        }
        ClosePlugin(panel);
        Show(PanelName(panel) + ": the plug-in panel that was open here is closed\n");
    }
    {
        // The lock ends with this block, before Read: a failed Read calls ClosePlugin, which takes
        // the same non-recursive mutex. The fresh slot also keeps Read from carrying an old
        // selection over.
        std::lock_guard<std::mutex> lock(handles_);
        panels_[panel] = PanelSlot{};
        panels_[panel].handle = handle;
    }
    // Handles identify panels, so a shared one is ambiguous: PanelOfHandle would find the
    // lower-numbered panel for both.
    for (int other = 0; other < kPanelCount; ++other)
        if (other != panel && panels_[other].handle == handle)
            ShowHostError("fault: OpenPlugin gave " + PanelName(panel) + " the handle of " +
                          PanelName(other));
    if (Read(panel)) ShowHeader(panel);
}

void HostSession::ShowHeader(int panel) {
    const PanelSlot& slot = panels_[panel];
    Show(PanelName(panel) + ": " + slot.title + ", " + std::to_string(slot.listing.size()) +
         (slot.listing.size() == 1 ? " item\n" : " items\n"));
}

// Only the record itself is returned by value; its texts are still the ones the plug-in points at,
// so callers use or copy them at once. Without GetOpenPluginInfo the record is all zero apart from
// the empty CurDir.
OpenPluginInfo HostSession::Describe(int panel) {
    OpenPluginInfo info;
    std::memset(&info, 0, sizeof info);
    if (Exports().GetOpenPluginInfo != nullptr)
        Exports().GetOpenPluginInfo(panels_[panel].handle, &info);
    if (info.CurDir == nullptr) info.CurDir = "";
    return info;
}

bool HostSession::Read(int panel) {
    OpenPluginInfo info = Describe(panel);
    PanelSlot& slot = panels_[panel];
    PluginPanelItem* items = nullptr;
    int count = 0;
    if (Exports().GetFindData == nullptr ||
        !Exports().GetFindData(slot.handle, &items, &count, 0)) {
        Show("GetFindData failed: Far closes " + PanelName(panel) + "\n");
        ClosePlugin(panel);
        return false;
    }
    // Far rereads a panel keeping its selection: an item stays selected by its name.
    std::set<std::string> selected;
    // The names are gathered before the old listing is cleared. A selected name that is missing
    // from the new listing is forgotten, and if several new items bear it, all of them become
    // selected.
    for (const ListedItem& item : slot.listing)
        if (item.selected) selected.insert(item.name);
    slot.listing.clear();
    // With the count set to 0 the loop below never touches the null array, and FreeFindData gets a
    // matching pair.
    if (count > 0 && items == nullptr) {
        ShowHostError("fault: GetFindData gave " + std::to_string(count) + " items and no array");
        count = 0;
    }
    for (int i = 0; i < count; ++i) {
        std::string fault;
        slot.listing.push_back(CopyListedItem(items[i], fault));
        if (!fault.empty()) ShowHostError("fault: " + fault);
        slot.listing.back().selected = selected.count(slot.listing.back().name) != 0;
    }
    // Comes after the loop, because the items are the plug-in's until they are copied and may be
    // gone after this call.
    if (Exports().FreeFindData != nullptr) Exports().FreeFindData(slot.handle, items, count);

    // Asked after GetFindData, so that the title and folder belong to the listing just read.
    info = Describe(panel);
    // The dots need both the flag and a folder to leave: with an empty CurDir there are none, even
    // if the plug-in sets OPIF_ADDDOTS.
    slot.withDots = (info.Flags & OPIF_ADDDOTS) != 0 && info.CurDir[0] != '\0';
    slot.title = info.PanelTitle != nullptr ? DisplayFromOem(info.PanelTitle) : std::string();
    return true;
}

void HostSession::ShowInformationPanel(int panel) {
    // Shown before the description is asked for: the plug-in may ask what stands beside it.
    informationPanelOf_ = panel;
    OpenPluginInfo info = Describe(panel);
    Show(PanelName(panel) + " information panel:\n");
    if (info.InfoLinesNumber <= 0 || info.InfoLines == nullptr)
        Show("    (no lines)\n");
    else
        Show(FormatInfoLines(info.InfoLines, info.InfoLinesNumber));
}

// A null handle never matches, since an empty slot holds null too and would otherwise pass for the
// asking panel. Callers must check for kPanelCount before they use the result as an index.
int HostSession::PanelOfHandle(HANDLE plugin) const {
    int panel = 0;
    while (panel < kPanelCount && (plugin == nullptr || panels_[panel].handle != plugin)) ++panel;
    return panel;
}

int HostSession::InformationPanelOf() const {
    return informationPanelSource_ ? informationPanelSource_() : informationPanelOf_;
}

bool HostSession::AnotherPanelShortInfo(HANDLE plugin, PanelInfo& info) {
    const int panel = PanelOfHandle(plugin);
    if (panel == kPanelCount) {
        ShowHostError(
            "fault: Control(FCTL_GETANOTHERPANELSHORTINFO) with a handle of no open panel");
        return false;
    }
    // Cleared only after the handle is found, which keeps the caller's record untouched on
    // failure.
    std::memset(&info, 0, sizeof info);
    const int other = panel == 0 ? 1 : 0;
    info.Focus = active_ == other ? 1 : 0;
    if (InformationPanelOf() == panel) {
        info.PanelType = PTYPE_INFOPANEL;
        return true;
    }
    info.PanelType = PTYPE_FILEPANEL;
    info.Visible = 1;
    std::string folder;
    if (IsOpen(other)) {
        // Far takes a plug-in panel's folder from its description, asked there and then.
        info.Plugin = 1;
        folder = Describe(other).CurDir;
    } else if (places_ != nullptr) {
        folder = places_->pc.OemForm();
    }
    // Cuts a folder that is too long for the field and still ends it with a NUL.
    std::snprintf(info.CurDir, sizeof info.CurDir, "%s", folder.c_str());
    return true;
}

bool HostSession::RedrawAnotherPanel(HANDLE plugin) {
    const int panel = PanelOfHandle(plugin);
    if (panel == kPanelCount) {
        ShowHostError("fault: Control(FCTL_REDRAWANOTHERPANEL) with a handle of no open panel");
        return false;
    }
    Show("Control(FCTL_REDRAWANOTHERPANEL): Far draws the panel beside " + PanelName(panel) +
         " again\n");
    // Far draws an information panel from the plug-in's description there and then.
    if (anotherPanelRedraw_)
        anotherPanelRedraw_(panel);
    else if (informationPanelOf_ == panel)
        ShowInformationPanel(panel);
    return true;
}

// The lock is held across the plug-in's own ClosePlugin, so FE_BREAK cannot reach a handle that is
// being closed. Callers must not hold handles_ already. An empty slot is left as it is; otherwise
// the listing and title go with the handle.
void HostSession::ClosePlugin(int panel) {
    if (informationPanelOf_ == panel) informationPanelOf_ = -1;
    std::lock_guard<std::mutex> lock(handles_);
    HANDLE handle = panels_[panel].handle;
    if (handle == nullptr) return;
    if (Exports().ClosePlugin != nullptr) Exports().ClosePlugin(handle);
    panels_[panel] = PanelSlot{};
}

// Returns nothing about a refusal; a caller that needs to know checks IsOpen afterwards, as Open
// does.
void HostSession::CloseWithConsent(int panel) {
    if (!IsOpen(panel)) return;
    if (Exports().ProcessEvent != nullptr &&
        Exports().ProcessEvent(panels_[panel].handle, FE_CLOSE, nullptr)) {
        Show(PanelName(panel) + ": the plug-in refuses to close (FE_CLOSE)\n");
        return;
    }
    ClosePlugin(panel);
    Show(PanelName(panel) + " closed\n");
}

void HostSession::SwapPanels() {
    std::lock_guard<std::mutex> lock(handles_);
    std::swap(panels_[0], panels_[1]);
    // The -1 for "none" must stay: 1 - (-1) would give 2, which is no panel.
    if (informationPanelOf_ >= 0) informationPanelOf_ = 1 - informationPanelOf_;
    active_ = 1 - active_;
}

// Takes handles_ for the whole round, so a close or swap under way on another thread is finished
// first and none can start between two panels.
void HostSession::DeliverBreak() {
    std::lock_guard<std::mutex> lock(handles_);
    bool any = false;
    for (int panel = 0; panel < kPanelCount; ++panel) {
        if (panels_[panel].handle == nullptr || Exports().ProcessEvent == nullptr) continue;
        Exports().ProcessEvent(panels_[panel].handle, FE_BREAK,
                               reinterpret_cast<void*>(kControlBreakEvent));
        Show("Ctrl+Break: FE_BREAK to " + PanelName(panel) + "\n");
        any = true;
    }
    if (!any) Show("Ctrl+Break: no plug-in panel is open\n");
    FlushTranscript();
}

void HostSession::ShutDown() {
    if (shutDown_) return;
    // Set before the plug-in is called, so that a second call, even one made from inside these
    // steps, returns at once.
    shutDown_ = true;
    for (int panel = 0; panel < kPanelCount; ++panel) {
        if (!IsOpen(panel)) continue;
        // Closed without FE_CLOSE, so the plug-in cannot refuse here.
        ClosePlugin(panel);
        Show(PanelName(panel) + " closed\n");
    }
    // ExitFAR comes after the panels are closed and before Unload, as its code lives in the
    // module.
    if (Exports().ExitFAR != nullptr) {
        Exports().ExitFAR();
        Show("ExitFAR: done\n");
    }
    module_.Unload();
    Show("module unloaded\n");
}
