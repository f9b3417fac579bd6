// The folder behind the device: each subfolder named by one upper-case letter is a drive, and a
// device path ("C:\My Documents\a.txt", in ANSI) names a file below it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32.h"
#include "sim/drive_usage.h"
#include "sim/file_facts.h"
#include "sim/folder_name_index.h"

namespace sim {

struct DeviceLocation {
    char drive = 0;                // upper case
    std::filesystem::path native;  // the file or folder it names (it may not exist)
    bool isDriveRoot = false;
};

class DeviceFolder {
public:
    explicit DeviceFolder(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // The drive letters, in alphabetical order. Read again only when the root's stamp moves:
    // a drive made, removed or renamed moves it, so that every path need not read the root.
    std::string DriveLetters() const;
    bool HasDrive(char letter) const;
    std::filesystem::path DriveFolder(char letter) const;
    // The bytes of all files on a drive.
    uint64_t BytesUsed(char letter) const;

    // "X:", "X:\" or "X:\name\..." (either slash, either case of the letter). Each name is found
    // as Windows finds it: whatever the case of its ASCII letters, and by its ANSI form when the
    // native name has characters the code page lacks. kPathNotFound for a missing drive or a
    // path with no drive; kInvalidName for "." or ".." or an empty name inside the path.
    HRESULT Resolve(std::string_view ansiPath, DeviceLocation* location);

    // What the server changes on the device it tells this index of (see FolderChange).
    FolderNameIndex* Names() { return &names_; }

private:
    // The file or folder the names lead to, below the drive's folder.
    std::filesystem::path NativeOf(char letter, const std::vector<std::string>& names);

    std::filesystem::path root_;
    FolderNameIndex names_;
    mutable DriveUsage usage_;
    // The letters as last read, and the root's stamp then.
    mutable std::optional<std::string> letters_;
    mutable FolderStamp lettersStamp_;
};

// The text of a DevicePath's path field, which may lack its terminator.
std::string_view PathText(const char* field, size_t fieldSize);

// The native name of a file in transit: it stands beside the target until the copy is complete,
// and listings do not show it.
std::filesystem::path PartialNameFor(const std::filesystem::path& target);
bool IsPartialName(const std::filesystem::path& name);

}  // namespace sim
