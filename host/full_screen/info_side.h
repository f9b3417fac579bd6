// The information panel (Ctrl+L) on the full screen: it takes the place of the side beside the
// one it describes, which stays the active file panel. Its lines are taken when it opens, when
// the side it describes is taken afresh, and when the plug-in asks for the panel beside its own
// to be drawn again (Shift+F3 on ours); never at every draw, since the plug-in asks the device
// for some of them. The plug-in reads the drives' free space only while it is told that this
// panel stands beside it.
#pragma once

#include <vector>

#include "far/plugin_interface.h"
#include "host/full_screen/full_screen_state.h"

// Ctrl+L: the panel opened beside the active side, or closed (from either side).
void InformationKey(FullScreen& screen);
void CloseInformation(FullScreen& screen);

// The host's own line, then the plug-in's lines from its description, or the PC folder when
// `described` is null (the side shows the PC).
std::vector<InfoRow> InformationRows(FullScreen& screen, const OpenPluginInfo* described);
// The plug-in's lines (OEM) as rows.
std::vector<InfoRow> PluginInfoRows(const InfoPanelLine* lines, int count);

// The lines of the side the panel describes, taken afresh.
void TakeInformation(FullScreen& screen);
// From now on the plug-in's FCTL_REDRAWANOTHERPANEL takes the lines afresh when the panel
// describes the asking plug-in's side, and its FCTL_GETANOTHERPANELSHORTINFO is told of the
// panel; undone by StopFollowingAnotherPanel.
void FollowAnotherPanelRedraws(FullScreen& screen);
void StopFollowingAnotherPanel(HostSession& session);

// The panel drawn over the side beside the one it describes; nothing when it is closed.
void DrawInformationSide(FullScreen& screen, ScreenBuffer& buffer);
