// F5 and F6 with the plug-in's panels on both sides, as Far does it. Far shows its own copy box
// first, offering the other panel's folder (the plug-in's CurDir). Left as offered, the items go
// through a temporary folder: GetFiles into it with OPM_SILENT, then PutFiles from it (made the
// current directory) on the other panel with the source panel's items and OpMode 0, and for a move
// DeleteFiles on the source with OPM_SILENT; each step only after the one before it was done. A
// target typed instead is a PC path: an ordinary GetFiles (OpMode 0) to it.
#pragma once

#include "host/full_screen/full_screen_state.h"

void CopyBetweenPluginPanels(FullScreen& screen, bool move);
