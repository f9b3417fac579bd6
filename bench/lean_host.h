// A stand-in for Far Manager whose services cost next to nothing: texts from a table read once,
// boxes and screens that draw nothing, the host's own path-text services, and Control answered
// from a setting. It keeps only a count of the warnings and questions shown, since a benchmark
// that meets one has gone wrong.
#pragma once

#include <string>

#include "far/plugin_interface.h"

// Reads the English language file beside the benchmark program into the text table. False,
// with the reason in `error`, when it cannot be read.
bool LoadHostTexts(const std::string& programPath, std::string& error);

// The tables SetStartupInfo receives; `functions` must outlive the call only.
PluginStartupInfo LeanStartupInfo(FarStandardFunctions& functions);

// Whether Far's information panel stands opposite the plug-in's panel, as Control tells it; a
// file panel there until a benchmark says otherwise.
void ShowInformationPanel(bool shown);

// Boxes shown with a warning flag, buttons or a button set, since the program started.
int WarningsShown();

// Progress boxes (one whole text without buttons) shown since the program started.
long ProgressBoxesShown();
