// The folders the measurements beside their goals work in, made up front under a fresh
// temporary folder and removed with it. On the device's drive C: a large file, folders of names
// that share their first six characters, and empty folders that each receive one round of small
// files. On the PC: a folder the large file arrives in, and folders of small files to copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

constexpr uint64_t kLargeFileBytes = 200ull << 20;
constexpr int kSmallFileBytes = 2048;
// Each goal compares two sizes ten times apart.
constexpr int kSmallCopyCounts[2] = {500, 5000};
constexpr int kSameStemCounts[2] = {1000, 10000};
// Every round of a small copy goes into an empty folder of its own.
constexpr int kSmallCopyRounds = 3;

class GoalFolders {
public:
    GoalFolders() = default;
    ~GoalFolders();
    GoalFolders(const GoalFolders&) = delete;
    GoalFolders& operator=(const GoalFolders&) = delete;

    // False, with the reason in `error`.
    bool Make(const std::filesystem::path& parent, std::string& error);
    void Keep() { keep_ = true; }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DeviceFolder() const;
    std::filesystem::path LargeFileOnDisk() const;
    // Where the large file arrives on the PC, from the plug-in and from cp.
    std::filesystem::path PcIncoming() const;
    std::filesystem::path PcSmallFiles(int count) const;

private:
    std::filesystem::path root_;
    bool keep_ = false;
};

// The device's names for the folders on drive C, as the panel enters them.
extern const char kLargeFolderName[];
std::string SameStemFolderName(int count);
std::string SmallCopyFolderName(int count, int round);
