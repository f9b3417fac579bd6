// Making the files the end-to-end runs work on, each failure told in `error`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

bool WriteWholeFile(const std::filesystem::path& path, const std::string& content,
                    std::string& error);

// `count` files of `bytes` bytes in `folder` (made if missing), named by `nameFormat` with their
// number (from `first`); the contents differ from file to file, as real files' do.
bool MakeNumberedFiles(const std::filesystem::path& folder, const char* nameFormat, int first,
                       int count, int bytes, std::string& error);

// Settings in a device folder's root that give the link no speed limit, so that a copy measures
// work, not a simulated cable.
bool WriteUnlimitedLinkSettings(const std::filesystem::path& deviceRoot, std::string& error);

// The files in `folder` of exactly `bytes` bytes, to see that a copy arrived whole.
int WholeFilesIn(const std::filesystem::path& folder, uintmax_t bytes);

// One file of `bytes` bytes that do not repeat in any short stretch.
bool MakeLargeFile(const std::filesystem::path& path, uint64_t bytes, std::string& error);

// A new, empty folder in `parent` whose name starts with `prefix`.
bool MakeTemporaryFolder(const std::filesystem::path& parent, const std::string& prefix,
                         std::filesystem::path& made, std::string& error);
