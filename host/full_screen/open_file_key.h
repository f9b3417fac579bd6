// Enter on a file. Far would open it by its associations (a device file fetched into a temporary
// folder first); the stand-in host runs no programs, so it shows the file in its viewer, as F3
// does, and says so the first time.
#pragma once

#include "host/full_screen/full_screen_state.h"

void OpenFileKey(FullScreen& screen);
