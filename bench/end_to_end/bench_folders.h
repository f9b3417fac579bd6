// The folders an end-to-end run works in, made up front under a fresh temporary folder and
// removed with it: a device folder whose drive C holds a folder of many small files and an empty
// folder that receives a copy, with settings that give the link no speed limit; and a PC folder
// of small files to copy.
#pragma once

#include <filesystem>
#include <string>

struct BenchFolderSizes {
    int ListedFiles;  // in C:\ListedFolder
    int PcFiles;      // in the PC folder
    int FileBytes;    // of every file
};

class BenchFolders {
public:
    BenchFolders() = default;
    ~BenchFolders();
    BenchFolders(const BenchFolders&) = delete;
    BenchFolders& operator=(const BenchFolders&) = delete;

    // Makes the whole tree under a new folder in `parent`. False, with the reason in `error`.
    bool Make(const std::filesystem::path& parent, const BenchFolderSizes& sizes,
              std::string& error);
    // Leaves the tree on disk when the object goes (to look at it after a run).
    void Keep() { keep_ = true; }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DeviceFolder() const;
    std::filesystem::path PcFolder() const;
    // On the device, as the drive's folder holds them.
    std::filesystem::path ListedFolderOnDisk() const;
    std::filesystem::path ReceivingFolderOnDisk() const;

private:
    std::filesystem::path root_;
    bool keep_ = false;
};

// The device's names for the two folders on drive C, as the panel enters them.
extern const char kListedFolderName[];
extern const char kReceivingFolderName[];
