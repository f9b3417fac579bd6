#include "platform/posix/pc_name_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/folder_watch.h"

namespace {

// Folders indexed at once; the least used goes first. A folder of 10,000 entries takes about a
// megabyte, and a session copies into a few folders at a time.
constexpr size_t kMostIndexedFolders = 16;
constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;
constexpr char kNativeSeparator = '/';

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) c = UpperAscii(c);
    return folded;
}

std::string JoinNative(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == kNativeSeparator) return folder + name;
    return folder + kNativeSeparator + name;
}

bool Exists(const std::string& path) {
    struct stat facts;
    return lstat(path.c_str(), &facts) == 0;
}

uint64_t ChangeTimeOf(const struct stat& facts) {
    // Only compared for equality: the bits of a time before 1970 serve as well as any.
    return static_cast<uint64_t>(facts.st_ctim.tv_sec) * kNanosecondsPerSecond +
           static_cast<uint64_t>(facts.st_ctim.tv_nsec);
}

struct FolderDirectory {
    explicit FolderDirectory(DIR* opened) : handle(opened) {}
    ~FolderDirectory() {
        if (handle != nullptr) closedir(handle);
    }
    FolderDirectory(const FolderDirectory&) = delete;
    FolderDirectory& operator=(const FolderDirectory&) = delete;
    DIR* handle;
};

// What the index stands in for: the name as spelt when the folder holds it, else the first
// entry in the folder's own order that differs from it only in the case of ASCII letters.
std::string SearchFolder(const std::string& folder, const std::string& name) {
    if (Exists(JoinNative(folder, name))) return name;
    FolderDirectory listing(opendir(folder.c_str()));
    if (listing.handle == nullptr) return name;
    const std::string folded = Folded(name);
    while (const dirent* entry = readdir(listing.handle)) {
        if (Folded(entry->d_name) == folded) return entry->d_name;
    }
    return name;
}

// Folded name -> the names on disk that fold to it: more than one only where the disk tells
// "README" from "readme".
using NameTable = std::unordered_map<std::string, std::vector<std::string>>;

void AddName(NameTable& names, const std::string& name) {
    std::vector<std::string>& spellings = names[Folded(name)];
    if (std::find(spellings.begin(), spellings.end(), name) == spellings.end())
        spellings.push_back(name);
}

void RemoveName(NameTable& names, const std::string& name) {
    auto found = names.find(Folded(name));
    if (found == names.end()) return;
    std::vector<std::string>& spellings = found->second;
    spellings.erase(std::remove(spellings.begin(), spellings.end(), name), spellings.end());
    if (spellings.empty()) names.erase(found);
}

struct IndexedFolder {
    std::string path;  // by which it was last reached
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;           // -1: the kernel reports nothing, and `changeTime` must match
    uint64_t changeTime = 0;  // the folder's, when it was read
    uint64_t lastUse = 0;
    NameTable names;
};

bool IsFolderOf(const IndexedFolder& indexed, const struct stat& facts) {
    return indexed.device == facts.st_dev && indexed.inode == facts.st_ino;
}

// Reads the folder's names into `indexed`, if the folder `path` leads to is still the one
// `facts` describe. With `checkTime`, also only if nothing changed it while it was read: without
// a watch, a change in the middle of the reading may be missing from it.
bool ReadNames(const std::string& path, const struct stat& facts, bool checkTime,
               IndexedFolder& indexed) {
    int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    DIR* handle = fdopendir(descriptor);
    if (handle == nullptr) {
        close(descriptor);
        return false;
    }
    FolderDirectory listing(handle);
    struct stat opened;
    if (fstat(descriptor, &opened) != 0 || opened.st_dev != facts.st_dev ||
        opened.st_ino != facts.st_ino)
        return false;
    while (const dirent* entry = readdir(handle)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") AddName(indexed.names, name);
    }
    if (!checkTime) return true;
    struct stat after;
    return fstat(descriptor, &after) == 0 && ChangeTimeOf(after) == ChangeTimeOf(facts);
}

class PcNameIndex {
public:
    std::string SpellingIn(const std::string& folder, const struct stat& facts,
                           const std::string& name) {
        std::lock_guard<std::mutex> guard(lock_);
        try {
            TakeInChanges();
            IndexedFolder* indexed = Holding(folder, facts);
            if (indexed == nullptr && MissedBefore(facts)) indexed = Index(folder, facts);
            return indexed != nullptr ? SpellingFrom(*indexed, folder, name)
                                      : SearchFolder(folder, name);
        } catch (...) {
            // Changes read from the kernel and then lost with the memory to hold them would
            // leave an index that no longer tells the truth.
            ForgetAll();
            throw;
        }
    }

    std::optional<std::string> SpellingInIndexed(const std::string& folder,
                                                 const std::string& name) {
        std::lock_guard<std::mutex> guard(lock_);
        auto reached = std::find_if(folders_.begin(), folders_.end(),
                                    [&](const IndexedFolder& f) { return f.path == folder; });
        if (reached == folders_.end()) return std::nullopt;
        // The folder is looked at before the changes are taken in, so that a folder removed and
        // made anew at the path before the look has its removal among them.
        struct stat facts;
        if (stat(folder.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode)) return std::nullopt;
        try {
            TakeInChanges();
            auto indexed = std::find_if(folders_.begin(), folders_.end(),
                                        [&](const IndexedFolder& f) { return Holds(f, facts); });
            if (indexed == folders_.end()) return std::nullopt;
            indexed->path = folder;
            indexed->lastUse = ++uses_;
            return SpellingFrom(*indexed, folder, name);
        } catch (...) {
            ForgetAll();
            throw;
        }
    }

private:
    void TakeInChanges() {
        if (!watch_ || !watch_->Works() || folders_.empty()) return;
        events_.clear();
        bool complete = watch_->Collect(events_);
        for (const FolderEvent& event : events_) {
            auto indexed = std::find_if(folders_.begin(), folders_.end(),
                                        [&](const auto& f) { return f.watch == event.watch; });
            if (indexed == folders_.end()) continue;
            switch (event.kind) {
                case FolderEvent::Kind::Added:
                    AddName(indexed->names, event.name);
                    break;
                case FolderEvent::Kind::Removed:
                    RemoveName(indexed->names, event.name);
                    break;
                case FolderEvent::Kind::FolderGone:
                    // The kernel has let the watch go already.
                    folders_.erase(indexed);
                    break;
                case FolderEvent::Kind::Written:  // not asked for: no name changes with it
                    break;
            }
        }
        if (!complete) ForgetAll();
    }

    // Whether the index of this folder tells its names as they are: with the kernel's reports
    // of its changes always, without them while its change time stands.
    static bool Holds(const IndexedFolder& indexed, const struct stat& facts) {
        return IsFolderOf(indexed, facts) &&
               (indexed.watch >= 0 || indexed.changeTime == ChangeTimeOf(facts));
    }

    // The folder's index when it holds; a stale one is dropped.
    IndexedFolder* Holding(const std::string& folder, const struct stat& facts) {
        auto found = std::find_if(folders_.begin(), folders_.end(),
                                  [&](const IndexedFolder& f) { return IsFolderOf(f, facts); });
        if (found == folders_.end()) return nullptr;
        if (!Holds(*found, facts)) {
            Forget(found);
            return nullptr;
        }
        found->path = folder;
        found->lastUse = ++uses_;
        return &*found;
    }

    // A folder is indexed at the second name looked for in it that is not there as spelt: a
    // name looked for alone (a trace file opened, a path typed) costs one search of the folder,
    // as it always did, and no index is kept for it; a copy looks for one new name after
    // another.
    bool MissedBefore(const struct stat& facts) {
        if (missed_ && missedDevice_ == facts.st_dev && missedInode_ == facts.st_ino) return true;
        missed_ = true;
        missedDevice_ = facts.st_dev;
        missedInode_ = facts.st_ino;
        return false;
    }

    // A new index of the folder. The watch comes first, so that a change made while the folder
    // is read is reported after it, whether the reading saw it or not.
    IndexedFolder* Index(const std::string& folder, const struct stat& facts) {
        if (!watch_) watch_ = std::make_unique<FolderWatch>();
        if (folders_.size() >= kMostIndexedFolders)
            Forget(std::min_element(
                folders_.begin(), folders_.end(),
                [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; }));
        IndexedFolder fresh;
        fresh.path = folder;
        fresh.device = facts.st_dev;
        fresh.inode = facts.st_ino;
        fresh.changeTime = ChangeTimeOf(facts);
        fresh.watch = watch_->Add(folder);
        try {
            if (ReadNames(folder, facts, fresh.watch < 0, fresh)) {
                fresh.lastUse = ++uses_;
                folders_.push_back(std::move(fresh));
                return &folders_.back();
            }
        } catch (...) {
            if (fresh.watch >= 0) watch_->Remove(fresh.watch);
            throw;
        }
        if (fresh.watch >= 0) watch_->Remove(fresh.watch);
        return nullptr;
    }

    std::string SpellingFrom(IndexedFolder& indexed, const std::string& folder,
                             const std::string& name) {
        auto found = indexed.names.find(Folded(name));
        if (found == indexed.names.end()) return name;
        const std::vector<std::string>& spellings = found->second;
        if (std::find(spellings.begin(), spellings.end(), name) != spellings.end()) return name;
        // Names that differ only in case are told apart by the folder's own order, as the
        // search tells them.
        if (spellings.size() != 1) return SearchFolder(folder, name);
        std::string only = spellings.front();
        if (Exists(JoinNative(folder, only))) return only;
        // Gone without a report or a change of the folder's time: the index no longer holds.
        Forget(folders_.begin() + (&indexed - folders_.data()));
        return SearchFolder(folder, name);
    }

    void Forget(std::vector<IndexedFolder>::iterator indexed) {
        if (indexed->watch >= 0) watch_->Remove(indexed->watch);
        folders_.erase(indexed);
    }

    void ForgetAll() {
        while (!folders_.empty()) Forget(folders_.end() - 1);
    }

    std::mutex lock_;
    std::unique_ptr<FolderWatch> watch_;  // made at the first index
    std::vector<IndexedFolder> folders_;
    std::vector<FolderEvent> events_;  // kept for its room
    uint64_t uses_ = 0;
    // The folder of the last name looked for that was not there as spelt.
    bool missed_ = false;
    dev_t missedDevice_ = 0;
    ino_t missedInode_ = 0;
};

PcNameIndex& TheIndex() {
    static PcNameIndex index;
    return index;
}

}  // namespace

std::string SpellingInPcFolder(const std::string& folder, const struct stat& facts,
                               const std::string& name) {
    return TheIndex().SpellingIn(folder, facts, name);
}

std::optional<std::string> SpellingInIndexedPcFolder(const std::string& folder,
                                                     const std::string& name) {
    return TheIndex().SpellingInIndexed(folder, name);
}
