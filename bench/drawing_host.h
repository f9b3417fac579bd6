// The lean host with the services whose cost follows the plug-in's calls made to cost what a
// drawing host's do: Message draws its box (bench/drawn_screen.h) after the lean host has counted
// it, and SaveScreen and RestoreScreen copy the screen out and back. Everything else is the lean
// host's. The micro benchmarks run the plug-in between this host and the lean server, so that a
// box the plug-in draws shows in their figures at its price.
#pragma once

#include "far/plugin_interface.h"

// The tables SetStartupInfo receives; `functions` must outlive the call only.
PluginStartupInfo DrawingStartupInfo(FarStandardFunctions& functions);

// Whether Message draws its box (the default) or only counts it, for timing the plug-in's own
// part of a box.
void DrawBoxes(bool drawn);
