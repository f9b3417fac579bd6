#include "hostlink/host_services.h"

#include "hostlink/module_state.h"

const char* GetMsg(int messageId) {
    return HostInfo.GetMsg(HostInfo.ModuleNumber, messageId);
}

int ShowTextBox(DWORD flags, const char* text, int buttons) {
    // With FMSG_ALLINONE the host takes the Items argument as the text itself, not as an array.
    return HostInfo.Message(HostInfo.ModuleNumber, flags | FMSG_ALLINONE, nullptr,
                            reinterpret_cast<const char* const*>(text), 0, buttons);
}

int ShowItemsBox(DWORD flags, const char* const* items, int itemsNumber, int buttons) {
    return HostInfo.Message(HostInfo.ModuleNumber, flags, nullptr, items, itemsNumber, buttons);
}

int AskLine(const char* title, const char* prompt, const char* history, const char* initial,
            char* answer) {
    return HostInfo.InputBox(title, prompt, history, initial, answer, kFarPathSize, nullptr,
                             FIB_BUTTONS);
}

void RedrawAnotherPanel(HANDLE panel) {
    HostInfo.Control(panel, FCTL_REDRAWANOTHERPANEL, nullptr);
}

bool InformationPanelOpposite(HANDLE panel) {
    // Far's file search describes the panel on a thread of its own, where no Far service may
    // be called: no information panel is drawn from there either.
    if (!OnFarThread()) return false;
    // A host that reports success without filling the record leaves a file panel.
    PanelInfo other = {};
    if (!HostInfo.Control(panel, FCTL_GETANOTHERPANELSHORTINFO, &other)) return false;
    // Far's information panel asks for the description while it draws itself, before it counts
    // as visible: its type alone tells.
    return other.PanelType == PTYPE_INFOPANEL;
}

void TruncPath(char* path, int maxLength) {
    HostFunctions.TruncPathStr(path, maxLength);
}

SavedScreen::SavedScreen() : screen_(HostInfo.SaveScreen(0, 0, -1, -1)) {}

SavedScreen::~SavedScreen() {
    Restore();
}

void SavedScreen::Restore() {
    if (restored_) return;
    restored_ = true;
    HostInfo.RestoreScreen(screen_);
}
