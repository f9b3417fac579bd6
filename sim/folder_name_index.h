// Which entry of a device folder a name means when the name is not spelt as on disk. The device
// finds a name as Windows does: whatever the case of its ASCII letters, and by its ANSI form when
// the native name has characters the code page lacks. Searching the folder for every such name
// (and every new name is such a name: a copy's target) made n copies into one folder cost n^2
// name conversions; the index keeps each folder's entries under their folded ANSI names, made at
// the first search of the folder.
//
// Where the system reports every change to a folder (Linux, FolderWatch), the index takes each
// report in, whoever made the change: the server itself, the PC side, a person, another program.
// It then looks at a folder only to see that the path still leads to the folder it read.
//
// Elsewhere (Windows, or where the kernel gives no watch) it stays true to the folder in two
// ways. The server's own changes are made inside a FolderChange, which takes them in without
// reading the folder again. Every other change moves the folder's stamp (ReadFolderStamp), and a
// folder whose stamp is not the one the index last saw is read again at its next search. The one
// thing this cannot see is a change from outside that leaves the stamp as it was: where the
// file system's times move in coarse ticks, a change within the tick of the last change the
// index saw. A file system that gives a change made after its time was read a time of its own
// (ext4 with the multigrain timestamps of recent Linux kernels) has no such tick.
//
// Like the server that owns it, it is used from one thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/folder_watch.h"
#include "sim/file_facts.h"

namespace sim {

class FolderNameIndex {
public:
    FolderNameIndex();
    ~FolderNameIndex();
    FolderNameIndex(const FolderNameIndex&) = delete;
    FolderNameIndex& operator=(const FolderNameIndex&) = delete;

    // The entry of `folder` that the ANSI name `ansiName` means, as Windows finds it: the one
    // spelt as the name's native form when there is one, else the one whose ANSI name is the
    // same but for the case of ASCII letters that a search of the folder finds first; empty when
    // there is none. Nothing, rather than empty, when there is no folder at that path to look in.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& folder,
                                              const std::string& ansiName);
    // Whether the index holds the folder at this path (as last read; it may have changed since).
    bool Holds(const std::filesystem::path& folder) const;

private:
    friend class FolderChange;

    struct IndexedFolder {
        FolderStamp stamp;  // the folder's, when the index last matched it
        int watch = -1;     // the kernel's reports of its changes; -1: none, the stamp decides
        uint64_t lastUse = 0;
        // Folded ANSI name -> the native names of the entries that have it: more than one only
        // where the disk tells "README" from "readme".
        std::unordered_map<std::string, std::vector<std::filesystem::path::string_type>> names;
    };
    using Folders = std::unordered_map<std::filesystem::path::string_type, IndexedFolder>;

    // The folder's index, made or made again when the folder is not the one read or, without
    // reports, its time says it has changed; null when the folder cannot be read whole.
    IndexedFolder* Current(const std::filesystem::path& folder, const FolderStamp& stamp);
    IndexedFolder* Index(const std::filesystem::path& folder, const FolderStamp& stamp);
    // The kernel's reports since the last look, taken into the folders they concern.
    void TakeInReports();
    void TakeInReport(const FolderEvent& event);
    bool IsCurrent(const std::filesystem::path& folder);
    // After a change of the server's own to `entries` of `folder`; see FolderChange.
    void TakeIn(const std::filesystem::path& folder,
                const std::vector<std::filesystem::path>& entries, bool wasCurrent);
    // The indexes of `entry` and of every folder below it: a folder removed or made anew.
    void ForgetFrom(const std::filesystem::path& entry);
    void Forget(Folders::iterator indexed);
    void ForgetAll();

    Folders folders_;
    std::unique_ptr<FolderWatch> watch_;  // made at the first index
    std::vector<FolderEvent> reports_;    // kept for its room
    uint64_t uses_ = 0;
};

// One change the server makes to entries of one folder (creating, removing or renaming them),
// made between this object's making and its end. Made before the change, it notes whether the
// folder's index still matches the folder; at its end the entries named are looked at again and
// the folder's new time taken, so that the next search needs no new reading of the folder. An
// index that no longer matched before the change is dropped. Where the kernel reports the
// folder's changes, only the indexes of folders removed or made anew are dropped. `index` may
// be null.
class FolderChange {
public:
    FolderChange(FolderNameIndex* index, std::initializer_list<std::filesystem::path> entries);
    ~FolderChange();
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

private:
    FolderNameIndex* index_;
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> entries_;
    bool wasCurrent_ = false;
};

}  // namespace sim
