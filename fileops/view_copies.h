// The copies fetched for Far's viewer and editor, and where each came from on the device.
//
// Far opens the temporary copy by the item's OEM name, and puts an edited copy back with
// PutFiles (OPM_EDIT) by that name from the temporary folder, without the item's block. A device
// name with no OEM form of its own ("Ànna.txt" shows as "Anna.txt") would then name another
// file both ways. So the copy is written under the name Far looks for, and the put-back of a
// copy remembered here goes to the exact device file it came from; a put-back of any other file
// is an ordinary copy that asks before it replaces anything.
#pragma once

// Remembers that the PC file `pcPath` is a copy of the device file `devicePath` (both as the
// server spells them). The oldest of many is forgotten.
void RememberViewCopy(const char* pcPath, const char* devicePath);

// The device file the PC file `pcPath` was fetched from, into `devicePath` (room for 260
// bytes); false for a file this plug-in did not fetch.
bool FindViewCopy(const char* pcPath, char* devicePath);

// Forgets every copy (the module is unloaded; and between tests).
void ForgetViewCopies();
