// F3 and F4 on the full screen. On the plug-in's side the file under the cursor is fetched as Far
// fetches it (the steps the line host takes, fetched_file.h) into a temporary folder; F3 shows it
// in the built-in viewer, F4 runs the person's editor ($VISUAL or $EDITOR) on it and, when it was
// saved, puts it back with PutFiles. With no editor named F4 views and puts nothing back. On the
// PC side the file itself is viewed or edited. A folder or ".." does nothing, as in Far.
#pragma once

#include "host/full_screen/full_screen_state.h"

void ViewKey(FullScreen& screen);
void EditKey(FullScreen& screen);
