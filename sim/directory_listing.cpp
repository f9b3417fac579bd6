#include "sim/directory_listing.h"

#include <algorithm>

#include "sim/device_folder.h"
#include "sim/file_facts.h"
#include "sim/native_text.h"
#include "sim/record_layouts.h"
#include "sim/short_names.h"
#include "sim/wildcard.h"
#include "sim/win32_codes.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

struct ListedEntry {
    std::string ansiName;
    FileFacts facts;
};

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Negative, zero or positive as `a` sorts before, with or after `b`, ASCII letters alike in
// either case.
int CompareFoldingCase(const std::string& a, const std::string& b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Taken as unsigned, so that bytes from 0x80 up sort after the ASCII letters. "a" against
        // "B" compares 65 with 66 and gives -1.
        int x = static_cast<unsigned char>(Upper(a[i]));
        int y = static_cast<unsigned char>(Upper(b[i]));
        if (x != y) return x - y;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool ListedBefore(const ListedEntry& a, const ListedEntry& b) {
    if (a.facts.isDirectory != b.facts.isDirectory) return a.facts.isDirectory;
    int folded = CompareFoldingCase(a.ansiName, b.ansiName);
    if (folded != 0) return folded < 0;
    return a.ansiName < b.ansiName;  // "README" and "readme" on a case-sensitive disk
}

}  // namespace

HRESULT ListFolder(const fs::path& folder, const std::string& pattern, bool unterminatedNames,
                   std::vector<std::vector<uint8_t>>* records) {
    records->clear();
    std::error_code error;
    if (!fs::is_directory(folder, error)) return kPathNotFound;
    // A dangling link cannot be looked at, and is left out: nothing the device could show.
    std::vector<NamedFacts> found;
    if (!ReadFolderEntries(folder, &found, &error)) return Win32CodeFrom(error, kAccessDenied);

    std::vector<ListedEntry> entries;
    for (const NamedFacts& named : found) {
        if (IsPartialName(named.name)) continue;
        ListedEntry entry{AnsiFromNative(named.name), named.facts};
        if (MatchesWildcard(entry.ansiName, pattern)) entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(), ListedBefore);

    ShortNamer shortNames;
    for (const ListedEntry& entry : entries)
        records->push_back(MakeDirEntryRecord(
            entry.facts, entry.ansiName, shortNames.NameFor(entry.ansiName), unterminatedNames));
    return kOk;
}

}  // namespace sim
