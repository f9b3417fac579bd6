// A folder tree as the checks compare it: every path below a root with its kind, size and a hash
// of its bytes, keyed by the path relative to the root ('/'-separated UTF-8).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace randomized {

namespace fs = std::filesystem;

struct TreeEntry {
    bool directory = false;
    uint64_t size = 0;
    uint64_t hash = 0;

    bool operator==(const TreeEntry& other) const {
        return directory == other.directory && size == other.size && hash == other.hash;
    }
    bool operator!=(const TreeEntry& other) const { return !(*this == other); }
};

using Tree = std::map<std::string, TreeEntry>;

// The tree below `root`; `skipped` names entries of the root itself that are no part of it.
Tree Snapshot(const fs::path& root, const std::vector<std::string>& skipped = {});

// "a/b" from a key and a name; a name alone below the root.
std::string JoinKey(const std::string& folder, const std::string& name);
std::string KeyOf(const fs::path& name);
fs::path PathOfKey(const fs::path& root, const std::string& key);
// `key` is `prefix` or lies below it.
bool KeyWithin(const std::string& key, const std::string& prefix);
// The last name of a key.
std::string LeafOfKey(const std::string& key);

// The entries strictly below `folder` (the whole tree for ""). They are one range of the map:
// every key below "a" starts with "a/", and nothing else sorts between them ("a b" and "a.txt"
// sort before "a/", "a0" after).
struct TreeRange {
    Tree::const_iterator first, last;
    Tree::const_iterator begin() const { return first; }
    Tree::const_iterator end() const { return last; }
};
TreeRange EntriesBelow(const Tree& tree, const std::string& folder);

// The keys of a partial file the simulator writes before a file is whole.
bool IsPartialKey(const std::string& key);

// The bytes of a file made for a session: different for every (seed, serial), so that a file
// copied from the wrong source never looks right.
std::string FileBytes(uint64_t seed, uint64_t serial, size_t size);

}  // namespace randomized
