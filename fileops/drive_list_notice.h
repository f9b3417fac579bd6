// At the drive list there is no folder to copy into, delete from or make anything in. A user
// who asked for it is told so in a box of ours, rather than left with nothing happening.
#pragma once

// The warning box with the plug-in's title and the text of `messageId`, one OK button.
void ShowDriveListNotice(int messageId);

// True when the mode is a user's own request (F5, F6, F7, F8), not Far's quiet use of the
// operation for its viewer, editor, quick view, descriptions or file search.
bool IsUsersOwnRequest(int opMode);
