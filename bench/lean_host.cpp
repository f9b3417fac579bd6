#include "bench/lean_host.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/far/far_strings.h"
#include "host/far/language_file.h"

namespace {

constexpr int kModuleNumber = 1;
constexpr char kLanguageFileName[] = "TrellonEng.lng";
constexpr char kModuleName[] = "C:\\Far\\Plugins\\Trellon\\Trellon.dll";

// The texts and the pointers GetMsg hands out, filled once before the plug-in starts.
std::vector<std::string> hostTexts;
std::vector<const char*> hostTextPointers;
int warnings;
long progressBoxes;

const char* FAR_API GetMsgFromTable(int, int id) {
    // A negative or too large id yields an empty text rather than null, so the result can be used
    // as a string either way.
    if (id < 0 || static_cast<size_t>(id) >= hostTextPointers.size()) return "";
    return hostTextPointers[static_cast<size_t>(id)];
}

int FAR_API MessageDrawingNothing(int, DWORD flags, const char*, const char* const*, int,
                                  int buttons) {
    // This test comes first: an all-in-one text that also has buttons counts as a warning, not as
    // a progress box.
    if (buttons > 0 || (flags & (FMSG_WARNING | FMSG_MB_OK | FMSG_MB_YESNO)) != 0)
        ++warnings;
    else if ((flags & FMSG_ALLINONE) != 0)
        ++progressBoxes;  // a whole text without buttons is what a plug-in redraws while it works
    return 0;
}

int FAR_API InputBoxRefusing(const char*, const char*, const char*, const char*, char*, int,
                             const char*, DWORD) {
    ++warnings;
    return 0;
}

// Any non-null value serves: the handle only comes back to RestoreScreen.
char screenToken;

HANDLE FAR_API SaveNoScreen(int, int, int, int) {
    return &screenToken;
}

void FAR_API RestoreNoScreen(HANDLE) {}

int anotherPanelType = PTYPE_FILEPANEL;

// Far redraws at once, and tells what stands opposite the plug-in's panel from its own state;
// the plug-in gives a zeroed record, so the type is all there is to write.
int FAR_API ControlFromState(HANDLE, int command, void* param) {
    if (command == FCTL_REDRAWANOTHERPANEL) return TRUE;
    if (command != FCTL_GETANOTHERPANELSHORTINFO || param == nullptr) return FALSE;
    static_cast<PanelInfo*>(param)->PanelType = anotherPanelType;
    return TRUE;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

bool LoadHostTexts(const std::string& programPath, std::string& error) {
    LanguageFile file;
    std::string path = FolderOf(programPath) + "/" + kLanguageFileName;
    if (!LoadLanguageFile(path, file, &error)) return false;
    hostTexts = std::move(file.Messages);
    hostTextPointers.clear();
    // The pointers aim into hostTexts, so they are taken after the move and hold until that vector
    // changes.
    for (const std::string& text : hostTexts) hostTextPointers.push_back(text.c_str());
    return true;
}

PluginStartupInfo LeanStartupInfo(FarStandardFunctions& functions) {
    std::memset(&functions, 0, sizeof functions);
    functions.StructSize = sizeof functions;
    functions.sprintf = FarSprintf;
    functions.TruncPathStr = FarTruncPathStr;
    functions.AddEndSlash = FarAddEndSlash;

    PluginStartupInfo info;
    std::memset(&info, 0, sizeof info);
    info.StructSize = sizeof info;
    std::snprintf(info.ModuleName, sizeof info.ModuleName, "%s", kModuleName);
    info.ModuleNumber = kModuleNumber;
    info.Message = MessageDrawingNothing;
    info.GetMsg = GetMsgFromTable;
    info.Control = ControlFromState;
    info.SaveScreen = SaveNoScreen;
    info.RestoreScreen = RestoreNoScreen;
    info.InputBox = InputBoxRefusing;
    info.FSF = &functions;
    return info;
}

void ShowInformationPanel(bool shown) {
    anotherPanelType = shown ? PTYPE_INFOPANEL : PTYPE_FILEPANEL;
}

int WarningsShown() {
    return warnings;
}

long ProgressBoxesShown() {
    return progressBoxes;
}
