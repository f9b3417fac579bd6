// The bytes the files of a drive take, for its free space. Counting them walks the whole drive,
// and the plug-in asks for them after every listing (its information lines) and with every drive
// record, so that listing a small folder cost a look at every file of the drive. Where the system
// reports every change to the drive's folders (Linux, FolderWatch), a count is kept from one
// question to the next until a report comes from anywhere in the drive; elsewhere, and for a
// drive holding links or files with several names (whose sizes may change without a report from
// the drive), every question counts afresh.
//
// Like the server that owns it, it is used from one thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/folder_watch.h"

namespace sim {

class DriveUsage {
public:
    DriveUsage();
    ~DriveUsage();
    DriveUsage(const DriveUsage&) = delete;
    DriveUsage& operator=(const DriveUsage&) = delete;

    // The bytes of the regular files in the drive's folder and below (see BytesBelow).
    uint64_t BytesOf(const std::filesystem::path& driveFolder);

private:
    struct Counted {
        uint64_t device = 0;  // the drive's folder, told from another made at its path later
        uint64_t inode = 0;
        uint64_t bytes = 0;
        std::vector<int> watches;  // one for every folder of the drive
    };
    using Drives = std::unordered_map<std::filesystem::path::string_type, Counted>;

    // A count that any report concerns no longer holds.
    void TakeInReports();
    void Forget(Drives::iterator drive);
    void ForgetAll();

    Drives drives_;
    std::unordered_map<int, std::filesystem::path::string_type> driveOfWatch_;
    std::unique_ptr<FolderWatch> watch_;  // made at the first question
    std::vector<FolderEvent> reports_;    // kept for its room
};

}  // namespace sim
