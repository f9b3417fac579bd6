#include "platform/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>

namespace {

// Entries made, removed or moved in and out, and the folder's own end. A rename of the folder
// itself changes none of its names, so it is not asked for.
constexpr uint32_t kNameChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;
// Writes (a size changed, a file cut short) and changes of an entry's facts; and the folder
// itself moved, which moves every file below it.
constexpr uint32_t kFactChanges = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF;
constexpr uint32_t kAddedMask = IN_CREATE | IN_MOVED_TO;
constexpr uint32_t kRemovedMask = IN_DELETE | IN_MOVED_FROM;
// IN_IGNORED follows the folder's removal, its unmounting and a watch given up.
constexpr uint32_t kGoneMask = IN_DELETE_SELF | IN_UNMOUNT | IN_IGNORED;
// The largest event: its header and the longest name with its terminator.
constexpr size_t kLargestEvent = sizeof(inotify_event) + NAME_MAX + 1;
// Room for a few hundred events in one read; the events of one small copy take a few hundred
// bytes.
constexpr size_t kReadBytes = 64 * 1024;

}  // namespace

FolderWatch::FolderWatch() : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
    if (descriptor_ >= 0) close(descriptor_);
}

int FolderWatch::Add(const std::string& path, Reports reports) {
    if (descriptor_ < 0) return -1;
    const uint32_t mask = reports == Reports::Names ? kNameChanges : kNameChanges | kFactChanges;
    int watch = inotify_add_watch(descriptor_, path.c_str(), mask);
    if (watch < 0) return -1;
    ++users_[watch];
    return watch;
}

void FolderWatch::Remove(int watch) {
    auto found = users_.find(watch);
    if (found == users_.end()) return;
    if (--found->second > 0) return;
    users_.erase(found);
    inotify_rm_watch(descriptor_, watch);
}

bool FolderWatch::Collect(std::vector<FolderEvent>& events) {
    if (descriptor_ < 0) return true;
    if (buffer_.empty()) buffer_.resize(kReadBytes);
    char* buffer = buffer_.data();
    for (;;) {
        ssize_t got = read(descriptor_, buffer, buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        // Nothing queued (EAGAIN), or nothing more to be had from a broken descriptor: what
        // was read stands.
        if (got <= 0) return true;
        bool complete = true;
        for (size_t at = 0; at + sizeof(inotify_event) <= static_cast<size_t>(got);) {
            inotify_event header;
            std::memcpy(&header, buffer + at, sizeof header);
            const char* name = buffer + at + sizeof header;
            at += sizeof header + header.len;
            if ((header.mask & IN_Q_OVERFLOW) != 0) {
                complete = false;
                continue;
            }
            if ((header.mask & kGoneMask) != 0) {
                events.push_back({header.wd, FolderEvent::Kind::FolderGone, std::string()});
                if ((header.mask & IN_IGNORED) != 0) users_.erase(header.wd);
                continue;
            }
            // Headers are copied out: the buffer promises no alignment. A name is padded with zero
            // bytes to the event's length.
            std::string entry(name, strnlen(name, header.len));
            if ((header.mask & kAddedMask) != 0)
                events.push_back({header.wd, FolderEvent::Kind::Added, entry});
            else if ((header.mask & kRemovedMask) != 0)
                events.push_back({header.wd, FolderEvent::Kind::Removed, entry});
            else if ((header.mask & kFactChanges) != 0)
                events.push_back({header.wd, FolderEvent::Kind::Written, entry});
        }
        if (!complete) return false;
        // Room was left for another event, so the queue held no more when it was read: one
        // system call in the common case instead of a second that finds nothing.
        if (static_cast<size_t>(got) + kLargestEvent <= buffer_.size()) return true;
    }
}
