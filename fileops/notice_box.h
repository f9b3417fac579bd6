// Requests that cannot be done at all (a copy at the drive list, a rename on the device): a
// user who asked for one is told so in a box of ours, rather than left with nothing happening
// or with a transfer error on a made-up path.
#pragma once

// The warning box with the plug-in's title and the text of `messageId`, one OK button.
void ShowNoticeBox(int messageId);

// True when the mode is a user's own request (F5, F6, F7, F8), not Far's quiet use of the
// operation for its viewer, editor, quick view, descriptions or file search.
bool IsUsersOwnRequest(int opMode);
