// What the full-screen host's two panels show, made from what the host keeps: the PC folder's
// entries on one side, the plug-in panel's listing and description on the other.
#pragma once

#include <string>
#include <vector>

#include "far/plugin_interface.h"
#include "host/far/host_session.h"
#include "host/pc/pc_entries.h"
#include "host/screen/file_panel.h"
#include "host/screen/key_bar.h"

// "28.03.06" and "14:05" (UTC, as the line host shows times).
void PanelDateAndTime(const FILETIME& time, std::string& date, std::string& time_);

// Each name shown as Far 1.70 shows a PC name: through the ANSI code page.
PanelModel PcPanelModel(const std::vector<PcEntry>& entries, const std::string& path);

// The slot's listing (its names OEM → UTF-8), ".." first when the slot has it.
PanelModel PluginPanelModel(const PanelSlot& slot, const std::string& path);

// The plug-in's key bar (OEM) as labels; a key it leaves null keeps the host's label.
KeyBarLabels KeyBarFromPlugin(const KeyBarTitles* titles);

// The index in the slot's listing of the panel's row under `cursor` (the panel shows the listing
// in its own sort order), or -1 for "..".
int ListingIndexAt(const PanelSlot& slot, const PanelModel& panel, int cursor);
