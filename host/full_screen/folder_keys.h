// Going up and down the folders as Far does: ".." (Enter on it, or Ctrl+PgUp anywhere) goes up
// one folder with the cursor on the folder left; at the plug-in's root (an empty CurDir) it
// leaves the plug-in, and the side shows again the PC folder the plug-in was opened from.
// Ctrl+PgDn goes into the folder under the cursor.
#pragma once

#include "host/full_screen/full_screen_state.h"

void GoUp(FullScreen& screen, int side);

// Ctrl+PgUp and Ctrl+PgDn on the active side.
void UpFolderKey(FullScreen& screen);
void IntoFolderKey(FullScreen& screen);
