/*
 * Adds made-up file records to a listing, numbered from 1 and filtered by the same wildcard match
 * as real entries. Existing records are kept, and the new ones follow them unsorted.
 */
#include "sim/generated_entries.h"

#include <cstdio>

#include "sim/file_facts.h"
#include "sim/record_layouts.h"
#include "sim/wildcard.h"

namespace sim {

namespace {

constexpr char kNameFormat[] = "G%07u.DAT";
constexpr size_t kNameBufferSize = 16;  // "G" + seven digits + ".DAT" + terminator, with room

}  // namespace

void AppendGeneratedEntries(const std::filesystem::path& folder, const std::string& pattern,
                            uint32_t count, bool unterminatedNames,
                            std::vector<std::vector<uint8_t>>* records) {
    // The defaults describe an empty, writable file; its date stays 0 when the folder cannot be
    // read.
    FileFacts facts;
    if (std::optional<FileFacts> folderFacts = ReadFileFacts(folder))
        facts.lastWriteFileTime = folderFacts->lastWriteFileTime;
    char name[kNameBufferSize];
    for (uint32_t number = 1; number <= count; ++number) {
        // Seven digits is a minimum width: even 4294967295 makes 15 characters, which fit with the
        // terminator.
        std::snprintf(name, sizeof name, kNameFormat, static_cast<unsigned>(number));
        if (!MatchesWildcard(name, pattern)) continue;
        records->push_back(MakeDirEntryRecord(facts, name, name, unterminatedNames));
    }
}

}  // namespace sim
