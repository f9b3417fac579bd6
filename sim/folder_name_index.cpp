#include "sim/folder_name_index.h"

#include <algorithm>
#include <optional>

#include "sim/file_facts.h"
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

fs::path FolderNameIndex::Find(const fs::path& folder, const std::string& ansiName) {
    const std::string folded = Folded(ansiName);
    IndexedFolder* indexed = Current(folder);
    if (indexed == nullptr) return SearchFolder(folder, folded);
    auto found = indexed->names.find(folded);
    if (found == indexed->names.end()) return fs::path();
    // Names that differ only in case are told apart by the folder's own order, as the search
    // tells them.
    if (found->second.size() != 1) return SearchFolder(folder, folded);
    fs::path entry = folder / found->second.front();
    if (Exists(entry)) return entry;
    // Gone without the folder's time showing it: the index no longer holds.
    folders_.erase(folder.native());
    return SearchFolder(folder, folded);
}

FolderNameIndex::IndexedFolder* FolderNameIndex::Current(const fs::path& folder) {
    std::optional<uint64_t> stamp = ReadFolderStamp(folder);
    auto found = folders_.find(folder.native());
    if (stamp && found != folders_.end() && found->second.writeTime == *stamp) {
        found->second.lastUse = ++uses_;
        return &found->second;
    }
    if (found != folders_.end()) folders_.erase(found);
    if (!stamp) return nullptr;

    IndexedFolder fresh;
    fresh.writeTime = *stamp;
    if (!ReadNames(folder, fresh.names)) return nullptr;
    // A folder that changed while it was read may be missing the change; read it again next time.
    if (ReadFolderStamp(folder) != stamp) return nullptr;
    if (folders_.size() >= kMostIndexedFolders) {
        auto leastUsed = std::min_element(
            folders_.begin(), folders_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        folders_.erase(leastUsed);
    }
    fresh.lastUse = ++uses_;
    return &(folders_[folder.native()] = std::move(fresh));
}

bool FolderNameIndex::IsCurrent(const fs::path& folder) {
    auto found = folders_.find(folder.native());
    if (found == folders_.end()) return false;
    return ReadFolderStamp(folder) == found->second.writeTime;
}

void FolderNameIndex::ForgetFrom(const fs::path& entry) {
    for (auto it = folders_.begin(); it != folders_.end();) {
        if (IsAtOrBelow(it->first, entry.native()))
            it = folders_.erase(it);
        else
            ++it;
    }
}

void FolderNameIndex::TakeIn(const fs::path& folder, const std::vector<fs::path>& entries,
                             bool wasCurrent) {
    for (const fs::path& entry : entries) ForgetFrom(entry);
    auto found = folders_.find(folder.native());
    if (found == folders_.end()) return;
    if (!wasCurrent) {
        folders_.erase(found);
        return;
    }
    // What the change did is read back from the disk rather than assumed, so that a change that
    // failed halfway leaves an index as true as one that succeeded.
    for (const fs::path& entry : entries) {
        RemoveName(found->second.names, entry.filename());
        if (Exists(entry)) AddName(found->second.names, entry.filename());
    }
    std::optional<uint64_t> stamp = ReadFolderStamp(folder);
    if (stamp)
        found->second.writeTime = *stamp;
    else
        folders_.erase(found);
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
        index_->folders_.erase(folder_.native());
    }
}

}  // namespace sim
