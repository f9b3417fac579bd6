// The panel's description to the host (current directory, title, key bar) and Shift+F3.
#include <cstring>

#include "device/path_text.h"
#include "hostlink/host_services.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "panel/panel_description.h"

namespace {

char kBlankLabel[] = "";

// The keys Far would otherwise label with actions this panel does not offer.
KeyBarTitles MakeKeyBar() {
    KeyBarTitles bar = {};
    for (int f : {6, 7, 8, 10, 11, 12}) bar.AltTitles[f - 1] = kBlankLabel;
    for (int f : {1, 2, 7}) bar.ShiftTitles[f - 1] = kBlankLabel;
    return bar;
}

constexpr int kShiftF3 = 3 - 1;

}  // namespace

char PanelTitleBuffer[kPanelTitleSize];
KeyBarTitles PanelKeyBar = MakeKeyBar();

void DevicePanel::GetOpenPluginInfo(OpenPluginInfo* info) {
    // Asked before anything module-wide is written: inside the question the host may describe
    // the panel opposite, another of ours among them, which rewrites the title and the key bar.
    const bool infoPanelShown = InformationPanelShown();

    info->StructSize = sizeof(OpenPluginInfo);
    info->Flags = kDevicePanelFlags;
    info->HostFile = nullptr;
    info->Format = GetMsg(MDiskMenu);
    info->InfoLines = nullptr;
    info->InfoLinesNumber = 0;

    // A drive's root keeps its backslash (C:\); deeper paths lose it (C:\Docs).
    CopyText(CurDirBuffer, sizeof CurDirBuffer, CurrentPath);
    if (std::strlen(CurDirBuffer) > 3) StripTrailingBackslash(CurDirBuffer);
    info->CurDir = CurDirBuffer;

    // A title longer than its buffer is cut at the end.
    FormatText(PanelTitleBuffer, sizeof PanelTitleBuffer, GetMsg(MPanelTitle),
               CurrentPath[0] == '\0' ? GetMsg(MDriveList) : CurrentPath);
    info->PanelTitle = PanelTitleBuffer;

    DescribeInfoLines(info, infoPanelShown);

    PanelKeyBar.ShiftTitles[kShiftF3] =
        const_cast<char*>(GetMsg(ShiftF3Toggle ? MShiftF3On : MShiftF3Off));
    info->KeyBar = &PanelKeyBar;
}

int DevicePanel::ProcessKey(int key, unsigned int controlState) {
    // Other modifiers may come with Shift. Far's first, preprocessing delivery carries
    // PKF_PREPROCESS in the key, so it is not taken for F3.
    if (key != kFarVkF3 || (controlState & PKF_SHIFT) == 0) return 0;
    ShiftF3Toggle = ShiftF3Toggle == 0 ? 1 : 0;
    InfoRefresh = 1;
    // An information panel open on the other side shows the values read afresh at once, not
    // only when it is opened again.
    RedrawAnotherPanel(this);
    return 1;
}
