// What every open device panel tells the host about itself. The title buffer and the key bar
// are module-wide: each description call rewrites them for the panel asked.
#pragma once

#include "far/plugin_interface.h"

constexpr int kPanelTitleSize = 264;
constexpr DWORD kDevicePanelFlags = OPIF_USEFILTER | OPIF_USESORTGROUPS | OPIF_USEHIGHLIGHTING |
                                    OPIF_ADDDOTS | OPIF_SHOWPRESERVECASE;

extern char PanelTitleBuffer[kPanelTitleSize];
extern KeyBarTitles PanelKeyBar;
