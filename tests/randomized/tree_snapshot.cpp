/*
 * Turns a folder on disk into a map that can be compared with one taken earlier or later, and
 * holds the key rules such maps share. Snapshot walks the root, names each path through KeyOf and
 * hashes file contents, so a rewrite at the same size still shows. The remaining functions never
 * touch the disk.
 */
#include "tests/randomized/tree_snapshot.h"

#include <algorithm>
#include <fstream>

namespace randomized {

namespace {

constexpr uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a
constexpr uint64_t kHashFactor = 1099511628211ull;
constexpr char kPartialPrefix = '~';
constexpr char kPartialSuffix[] = ".trellon-partial";

uint64_t HashOfFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    uint64_t hash = kHashStart;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read comes up short and sets the fail state, yet gcount still counts what
        // arrived, so the tail is hashed before the loop ends.
        std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= kHashFactor;
        }
    }
    return hash;
}

}  // namespace

Tree Snapshot(const fs::path& root, const std::vector<std::string>& skipped) {
    Tree tree;
    std::error_code error;
    for (fs::recursive_directory_iterator walk(root, error), end; !error && walk != end;
         walk.increment(error)) {
        std::string key = KeyOf(walk->path().lexically_relative(root));
        if (walk.depth() == 0 && std::find(skipped.begin(), skipped.end(), key) != skipped.end()) {
            // Without this the walk would still go down into a skipped folder and record what lies
            // in it.
            walk.disable_recursion_pending();
            continue;
        }
        TreeEntry entry;
        entry.directory = walk->is_directory(error);
        if (!entry.directory) {
            entry.size = walk->file_size(error);
            entry.hash = HashOfFile(walk->path());
        }
        tree[key] = entry;
    }
    return tree;
}

std::string JoinKey(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

std::string KeyOf(const fs::path& name) {
    return name.generic_u8string();
}

fs::path PathOfKey(const fs::path& root, const std::string& key) {
    return key.empty() ? root : root / fs::u8path(key);
}

bool KeyWithin(const std::string& key, const std::string& prefix) {
    if (prefix.empty()) return true;
    // The slash test keeps look-alikes out: below "a", "a/b" matches, while "ab/c" has 'b' at that
    // position and does not.
    return key == prefix ||
           (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            key[prefix.size()] == '/');
}

std::string LeafOfKey(const std::string& key) {
    size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

TreeRange EntriesBelow(const Tree& tree, const std::string& folder) {
    if (folder.empty()) return {tree.begin(), tree.end()};
    return {tree.lower_bound(folder + '/'), tree.lower_bound(folder + static_cast<char>('/' + 1))};
}

bool IsPartialKey(const std::string& key) {
    std::string leaf = LeafOfKey(key);
    const size_t suffixLength = sizeof kPartialSuffix - 1;
    // The size test comes first because a shorter name would make the subtraction wrap.
    return leaf.size() > suffixLength && leaf[0] == kPartialPrefix &&
           leaf.compare(leaf.size() - suffixLength, suffixLength, kPartialSuffix) == 0;
}

std::string FileBytes(uint64_t seed, uint64_t serial, size_t size) {
    std::string bytes(size, '\0');
    // The added 1 keeps seed 0 with serial 0 off state 0, which the shifts could never leave; from
    // state 1 the first byte is 0x40.
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + serial * 0xBF58476D1CE4E5B9ull + 1;
    for (size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

}  // namespace randomized
