// The device folder a panel stands in, as the file operations are told it.
#pragma once

struct DeviceFolder {
    // As the user reads it (OEM): in the questions and boxes. Empty at the drive list.
    const char* Shown;
    // As the server spells it (ANSI), ending in a backslash like Shown: every device path of an
    // operation is built from this and the items' exact names.
    const char* Exact;
};
