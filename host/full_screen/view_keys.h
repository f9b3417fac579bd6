// F3 and F4 on the full screen. On the plug-in's side the file under the cursor is fetched as Far
// fetches it (the steps the line host takes, fetched_file.h) into a temporary folder; F3 shows it
// in the built-in viewer, F4 runs the person's editor ($VISUAL or $EDITOR) on it and, when it was
// saved, puts it back with PutFiles. With no editor named F4 views and puts nothing back. On the
// PC side the file itself is viewed or edited. F3 on a folder shows its size in the folder's row
// (on the plug-in's side found by Far's find-mode walk, folder_size_walk.h); F4 on a folder and
// either key on ".." do nothing, as in Far.
#pragma once

#include "host/full_screen/full_screen_state.h"

void ViewKey(FullScreen& screen);
void EditKey(FullScreen& screen);
