#include "sim/drive_usage.h"

#include "sim/file_facts.h"

namespace sim {

namespace fs = std::filesystem;

DriveUsage::DriveUsage() = default;

// The watch's descriptor closes with it, and every watch made through it goes too.
DriveUsage::~DriveUsage() = default;

uint64_t DriveUsage::BytesOf(const fs::path& driveFolder) {
    if (!watch_) watch_ = std::make_unique<FolderWatch>();
    if (!watch_->Works()) return BytesBelow(driveFolder);
    // The folder is looked at before the reports are read, so that a drive removed and made
    // anew before the look has its removal among them.
    std::optional<FolderStamp> stamp = ReadFolderStamp(driveFolder);
    TakeInReports();
    auto known = drives_.find(driveFolder.native());
    if (known != drives_.end()) {
        if (stamp && known->second.device == stamp->device && known->second.inode == stamp->inode)
            return known->second.bytes;
        Forget(known);
    }
    if (!stamp) return BytesBelow(driveFolder);

    Counted counted;
    counted.device = stamp->device;
    counted.inode = stamp->inode;
    try {
        // A change while the drive is walked is reported at the next question, which then
        // counts afresh.
        if (WatchedBytesBelow(driveFolder, *watch_, &counted.watches, &counted.bytes)) {
            for (int watch : counted.watches) driveOfWatch_[watch] = driveFolder.native();
            const uint64_t bytes = counted.bytes;
            drives_[driveFolder.native()] = std::move(counted);
            return bytes;
        }
    } catch (...) {
        for (int watch : counted.watches) watch_->Remove(watch);
        ForgetAll();
        throw;
    }
    for (int watch : counted.watches) watch_->Remove(watch);
    return BytesBelow(driveFolder);
}

void DriveUsage::TakeInReports() {
    if (drives_.empty()) return;
    try {
        reports_.clear();
        bool complete = watch_->Collect(reports_);
        if (!complete) {
            ForgetAll();
            return;
        }
        for (const FolderEvent& report : reports_) {
            auto owner = driveOfWatch_.find(report.watch);
            if (owner == driveOfWatch_.end()) continue;
            Forget(drives_.find(owner->second));
        }
    } catch (...) {
        // Reports lost with the memory to hold them: no count can be trusted.
        ForgetAll();
        throw;
    }
}

void DriveUsage::Forget(Drives::iterator drive) {
    if (drive == drives_.end()) return;
    for (int watch : drive->second.watches) {
        watch_->Remove(watch);
        driveOfWatch_.erase(watch);
    }
    drives_.erase(drive);
}

void DriveUsage::ForgetAll() {
    while (!drives_.empty()) Forget(drives_.begin());
}

}  // namespace sim
