/*
 * Turns a folder into a text listing in two steps: a depth-first walk collects one record per
 * line, then the records are measured and printed in columns. The second step needs the whole
 * list, because the width of the name column depends on files at every depth. File contents pass
 * through a running hash chunk by chunk, so a large file is not held in memory.
 */
#include "host/pc/file_tree.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "host/far/display_text.h"
#include "host/pc/native_path.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kFnvPrime = 0x100000001B3ULL;
constexpr std::size_t kIndentPerLevel = 2;
constexpr std::size_t kSizeColumnWidth = 10;
// Names longer than this push their own line's columns, not everyone's.
constexpr std::size_t kNameColumnMaximum = 48;
constexpr std::size_t kReadChunkBytes = 64 * 1024;
const char kDirectoryMark[] = "\\";

struct TreeLine {
    std::size_t depth = 0;
    std::string name;  // UTF-8
    bool isDirectory = false;
    // Marks the "(empty)" line of a folder without entries; name, size and checksum are then
    // unused.
    bool isEmptyMark = false;
    uint64_t size = 0;
    std::string checksum;
};

std::string ChecksumOf(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) return "(cannot be read)";
    std::vector<char> chunk(kReadChunkBytes);
    uint64_t hash = kFnvOffsetBasis;
    // The last read comes up short and ends the loop, but gcount still gives the bytes it got, so
    // the tail is hashed too. An empty file yields the offset basis unchanged.
    while (input) {
        input.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        hash = Fnv1a64(chunk.data(), static_cast<std::size_t>(input.gcount()), hash);
    }
    if (input.bad()) return "(cannot be read)";
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a %016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The entries of one folder, sorted by their UTF-8 names so that both targets agree.
std::vector<std::pair<std::string, fs::path>> SortedEntries(const fs::path& folder) {
    std::vector<std::pair<std::string, fs::path>> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.emplace_back(Utf8FromPath(it->path().filename()), it->path());
    // Directory iteration has no defined order. Pairs compare by name first, byte by byte, so "B"
    // comes before "a".
    std::sort(entries.begin(), entries.end());
    return entries;
}

void CollectLines(const fs::path& folder, std::size_t depth, std::vector<TreeLine>& lines) {
    std::vector<std::pair<std::string, fs::path>> entries = SortedEntries(folder);
    if (entries.empty()) {
        TreeLine line;
        line.depth = depth;
        line.isEmptyMark = true;
        lines.push_back(line);
        return;
    }
    for (const auto& [name, path] : entries) {
        TreeLine line;
        line.depth = depth;
        line.name = name;
        std::error_code error;
        line.isDirectory = fs::is_directory(path, error);
        if (line.isDirectory) {
            // The folder's line goes in before the recursion, so its contents follow it directly.
            lines.push_back(line);
            CollectLines(path, depth + 1, lines);
            continue;
        }
        line.size = fs::file_size(path, error);
        // On an error file_size returns the largest value of its type, which would otherwise be
        // printed as the size.
        if (error) line.size = 0;
        line.checksum = ChecksumOf(path);
        lines.push_back(line);
    }
}

std::string Indent(std::size_t depth) {
    // The root has no line of its own; its entries, at depth 0, start two spaces in, those at
    // depth 1 four.
    return std::string(kIndentPerLevel * (depth + 1), ' ');
}

}  // namespace

uint64_t Fnv1a64(const void* bytes, std::size_t size, uint64_t hash) {
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // Bytes are taken as unsigned, so values above 0x7F are not sign-extended into the upper
        // bits. Passing one call's result as the next call's `hash` gives the same value as one
        // call over the joined bytes.
        hash ^= at[i];
        hash *= kFnvPrime;
    }
    return hash;
}

std::string FormatTree(const fs::path& root) {
    std::vector<TreeLine> lines;
    CollectLines(root, 0, lines);

    std::size_t nameColumn = 0;
    // The width includes the indent: "To Anna.txt" at depth 1 needs 4 + 11 = 15 columns. Folder
    // lines carry no columns, so they don't count.
    for (const TreeLine& line : lines)
        if (!line.isDirectory && !line.isEmptyMark)
            nameColumn = std::max(nameColumn, Indent(line.depth).size() + DisplayWidth(line.name));
    nameColumn = std::min(nameColumn, kNameColumnMaximum);

    std::string text;
    for (const TreeLine& line : lines) {
        std::string shown = Indent(line.depth);
        if (line.isEmptyMark) {
            text += shown + "(empty)\n";
            continue;
        }
        shown += line.name;
        if (line.isDirectory) {
            text += shown + kDirectoryMark + "\n";
            continue;
        }
        std::size_t width = DisplayWidth(shown);
        if (width < nameColumn) shown += std::string(nameColumn - width, ' ');
        std::string size = std::to_string(line.size);
        // Right-aligns the size: "49" gets eight spaces in front, while a size of more than ten
        // digits is printed whole and shifts its checksum.
        if (size.size() < kSizeColumnWidth) size.insert(0, kSizeColumnWidth - size.size(), ' ');
        text += shown + " " + size + "  " + line.checksum + "\n";
    }
    return text;
}
