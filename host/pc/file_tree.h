// A folder's whole tree as lines a transcript can hold: every entry by name, sorted, indented by
// depth, each file with its size and a checksum of its bytes, so that a copy, a move or a
// cancelled transfer shows byte for byte what it left behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// FNV-1a, 64 bits, of the bytes given; `hash` carries a running value from one piece to the next.
constexpr uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ULL;
uint64_t Fnv1a64(const void* bytes, std::size_t size, uint64_t hash = kFnvOffsetBasis);

// "  Letters\\" and below it "    To Anna.txt    49  fnv1a 1b2c..."; "  (empty)" for a folder
// without entries. Files that cannot be read say so in place of their checksum.
std::string FormatTree(const std::filesystem::path& root);
