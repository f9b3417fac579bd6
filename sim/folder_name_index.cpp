#include "sim/folder_name_index.h"

#include <algorithm>

#include "sim/native_text.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// Folders indexed at once; the least used goes first. A folder of 10,000 entries takes about a
// megabyte, and a session works in a few folders at a time.
constexpr size_t kMostIndexedFolders = 16;

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Folded(std::string text) {
    for (char& c : text) c = Upper(c);
    return text;
}

bool Exists(const fs::path& entry) {
    std::error_code error;
    return fs::exists(fs::symlink_status(entry, error));
}

// The search the index stands in for, for what it cannot answer alone: the first entry in the
// folder's own order whose ANSI name matches.
fs::path SearchFolder(const fs::path& folder, const std::string& foldedName) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return fs::path();
    for (const fs::directory_entry& entry : entries)
        if (Folded(AnsiFromNative(entry.path().filename())) == foldedName) return entry.path();
    return fs::path();
}

using NameTable = std::unordered_map<std::string, std::vector<fs::path::string_type>>;

void AddName(NameTable& names, const fs::path& name) {
    std::vector<fs::path::string_type>& spellings = names[Folded(AnsiFromNative(name))];
    if (std::find(spellings.begin(), spellings.end(), name.native()) == spellings.end())
        spellings.push_back(name.native());
}

void RemoveName(NameTable& names, const fs::path& name) {
    auto found = names.find(Folded(AnsiFromNative(name)));
    if (found == names.end()) return;
    std::vector<fs::path::string_type>& spellings = found->second;
    spellings.erase(std::remove(spellings.begin(), spellings.end(), name.native()),
                    spellings.end());
    if (spellings.empty()) names.erase(found);
}

bool ReadNames(const fs::path& folder, NameTable& names) {
    std::error_code error;
    fs::directory_iterator walk(folder, error);
    if (error) return false;
    for (auto it = fs::begin(walk); it != fs::end(walk); it.increment(error)) {
        if (error) return false;
        AddName(names, it->path().filename());
    }
    return !error;
}

bool IsAtOrBelow(const fs::path::string_type& folder, const fs::path::string_type& entry) {
    if (folder.compare(0, entry.size(), entry) != 0) return false;
    return folder.size() == entry.size() || folder[entry.size()] == fs::path::preferred_separator;
}

}  // namespace

FolderNameIndex::FolderNameIndex() = default;

// The watch's descriptor closes with it, and every watch made through it goes too.
FolderNameIndex::~FolderNameIndex() = default;

std::optional<fs::path> FolderNameIndex::Find(const fs::path& folder, const std::string& ansiName) {
    // The folder is looked at before the reports are read, so that a folder removed and made
    // anew at the same path before the look has its removal among them.
    std::optional<FolderStamp> stamp = ReadFolderStamp(folder);
    if (!stamp) return std::nullopt;
    const std::string folded = Folded(ansiName);
    IndexedFolder* indexed = Current(folder, *stamp);
    if (indexed == nullptr) return SearchFolder(folder, folded);
    auto found = indexed->names.find(folded);
    if (found == indexed->names.end()) return fs::path();
    const std::vector<fs::path::string_type>& spellings = found->second;
    const fs::path spelt = NativeFromAnsi(ansiName);
    if (std::find(spellings.begin(), spellings.end(), spelt.native()) != spellings.end())
        return folder / spelt;
    // Names that differ only in case are told apart by the folder's own order, as the search
    // tells them.
    if (spellings.size() != 1) return SearchFolder(folder, folded);
    fs::path entry = folder / spellings.front();
    if (Exists(entry)) return entry;
    // Gone without the folder showing it: the index no longer holds.
    Forget(folders_.find(folder.native()));
    return SearchFolder(folder, folded);
}

bool FolderNameIndex::Holds(const fs::path& folder) const {
    return folders_.count(folder.native()) != 0;
}

FolderNameIndex::IndexedFolder* FolderNameIndex::Current(const fs::path& folder,
                                                         const FolderStamp& stamp) {
    TakeInReports();
    auto found = folders_.find(folder.native());
    if (found != folders_.end()) {
        IndexedFolder& indexed = found->second;
        // With the kernel's reports the names are true for as long as the path leads to the
        // folder they were read from; without, for as long as its time stands.
        bool holds = indexed.watch >= 0 ? indexed.stamp.SameFolder(stamp) : indexed.stamp == stamp;
        if (holds) {
            indexed.lastUse = ++uses_;
            return &indexed;
        }
        Forget(found);
    }
    return Index(folder, stamp);
}

FolderNameIndex::IndexedFolder* FolderNameIndex::Index(const fs::path& folder,
                                                       const FolderStamp& stamp) {
    if (!watch_) watch_ = std::make_unique<FolderWatch>();
    IndexedFolder fresh;
    fresh.stamp = stamp;
    // The watch comes first, so that a change made while the folder is read is reported after
    // it, whether the reading saw the change or not.
    fresh.watch = watch_->Works() ? watch_->Add(folder.string()) : -1;
    try {
        bool whole = ReadNames(folder, fresh.names);
        // The folder read must be the one stamped; without reports, also unchanged while it was
        // read, since a change in the middle of the reading may be missing from it.
        std::optional<FolderStamp> after = whole ? ReadFolderStamp(folder) : std::nullopt;
        bool holds = after && (fresh.watch >= 0 ? after->SameFolder(stamp) : *after == stamp);
        if (!holds) {
            if (fresh.watch >= 0) watch_->Remove(fresh.watch);
            return nullptr;
        }
        if (folders_.size() >= kMostIndexedFolders)
            Forget(std::min_element(
                folders_.begin(), folders_.end(),
                [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
        fresh.lastUse = ++uses_;
        IndexedFolder& placed = folders_[folder.native()];
        placed = std::move(fresh);
        return &placed;
    } catch (...) {
        if (fresh.watch >= 0) watch_->Remove(fresh.watch);
        throw;
    }
}

void FolderNameIndex::TakeInReports() {
    if (!watch_ || !watch_->Works()) return;
    try {
        reports_.clear();
        bool complete = watch_->Collect(reports_);
        for (const FolderEvent& report : reports_) TakeInReport(report);
        if (!complete) ForgetAll();
    } catch (...) {
        // Reports read from the kernel and lost with the memory to hold them would leave
        // indexes that no longer tell the truth.
        ForgetAll();
        throw;
    }
}

void FolderNameIndex::TakeInReport(const FolderEvent& report) {
    auto indexed = std::find_if(folders_.begin(), folders_.end(), [&](const auto& folder) {
        return folder.second.watch == report.watch;
    });
    if (indexed == folders_.end()) return;
    switch (report.kind) {
        case FolderEvent::Kind::Added:
            AddName(indexed->second.names, fs::path(report.name));
            break;
        case FolderEvent::Kind::Removed:
            RemoveName(indexed->second.names, fs::path(report.name));
            break;
        case FolderEvent::Kind::FolderGone:
            // The kernel has let the watch go already.
            folders_.erase(indexed);
            break;
        case FolderEvent::Kind::Written:  // not asked for: no name changes with it
            break;
    }
}

bool FolderNameIndex::IsCurrent(const fs::path& folder) {
    auto found = folders_.find(folder.native());
    if (found == folders_.end()) return false;
    if (found->second.watch >= 0) return true;
    return ReadFolderStamp(folder) == found->second.stamp;
}

void FolderNameIndex::Forget(Folders::iterator indexed) {
    if (indexed == folders_.end()) return;
    if (indexed->second.watch >= 0) watch_->Remove(indexed->second.watch);
    folders_.erase(indexed);
}

void FolderNameIndex::ForgetAll() {
    while (!folders_.empty()) Forget(folders_.begin());
}

void FolderNameIndex::ForgetFrom(const fs::path& entry) {
    for (auto it = folders_.begin(); it != folders_.end();) {
        if (IsAtOrBelow(it->first, entry.native())) {
            auto gone = it++;
            Forget(gone);
        } else {
            ++it;
        }
    }
}

void FolderNameIndex::TakeIn(const fs::path& folder, const std::vector<fs::path>& entries,
                             bool wasCurrent) {
    for (const fs::path& entry : entries) ForgetFrom(entry);
    auto found = folders_.find(folder.native());
    if (found == folders_.end()) return;
    // The kernel reports the change to the folder's index itself.
    if (found->second.watch >= 0) return;
    if (!wasCurrent) {
        Forget(found);
        return;
    }
    // What the change did is read back from the disk rather than assumed, so that a change that
    // failed halfway leaves an index as true as one that succeeded.
    for (const fs::path& entry : entries) {
        RemoveName(found->second.names, entry.filename());
        if (Exists(entry)) AddName(found->second.names, entry.filename());
    }
    std::optional<FolderStamp> stamp = ReadFolderStamp(folder);
    if (stamp)
        found->second.stamp = *stamp;
    else
        Forget(found);
}

FolderChange::FolderChange(FolderNameIndex* index, std::initializer_list<fs::path> entries)
    : index_(index), entries_(entries) {
    if (index_ == nullptr || entries_.empty()) {
        index_ = nullptr;
        return;
    }
    folder_ = entries_.front().parent_path();
    wasCurrent_ = index_->IsCurrent(folder_);
}

FolderChange::~FolderChange() {
    if (index_ == nullptr) return;
    try {
        index_->TakeIn(folder_, entries_, wasCurrent_);
    } catch (...) {
        // Without memory to take the change in, the folder is read again at its next search.
        index_->Forget(index_->folders_.find(folder_.native()));
    }
}

}  // namespace sim
