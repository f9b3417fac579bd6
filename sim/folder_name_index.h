// Which entry of a device folder a name means when the name is not spelt as on disk. The device
// finds a name as Windows does: whatever the case of its ASCII letters, and by its ANSI form when
// the native name has characters the code page lacks. Searching the folder for every such name
// (and every new name is such a name: a copy's target) made n copies into one folder cost n^2
// name conversions; the index keeps each folder's entries under their folded ANSI names, made at
// the first search of the folder.
//
// It stays true to the folder in two ways. The server's own changes are made inside a
// FolderChange, which takes them in without reading the folder again. Every other change (the PC
// side, a person, another program) moves the folder's stamp (ReadFolderStamp), and a folder
// whose stamp is not the one the index last saw is read again at its next search. The one thing
// this cannot see is a change from outside that leaves the stamp as it was: where the file
// system's times move in coarse ticks, a change within the tick of the last change the index
// saw. A file system that gives a change made after its time was read a time of its own (ext4
// with the multigrain timestamps of recent Linux kernels) has no such tick.
//
// Like the server that owns it, it is used from one thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace sim {

class FolderNameIndex {
public:
    // The entry of `folder` whose ANSI name is `ansiName` but for the case of ASCII letters, the
    // one a search of the folder finds; empty when there is none.
    std::filesystem::path Find(const std::filesystem::path& folder, const std::string& ansiName);

private:
    friend class FolderChange;

    struct IndexedFolder {
        uint64_t writeTime = 0;  // the folder's, when the index last matched it
        uint64_t lastUse = 0;
        // Folded ANSI name -> the native names of the entries that have it: more than one only
        // where the disk tells "README" from "readme".
        std::unordered_map<std::string, std::vector<std::filesystem::path::string_type>> names;
    };

    // The folder's index, made or made again when the folder's time says it has changed; null
    // when the folder cannot be read whole.
    IndexedFolder* Current(const std::filesystem::path& folder);
    bool IsCurrent(const std::filesystem::path& folder);
    // After a change of the server's own to `entries` of `folder`; see FolderChange.
    void TakeIn(const std::filesystem::path& folder,
                const std::vector<std::filesystem::path>& entries, bool wasCurrent);
    // The indexes of `entry` and of every folder below it: a folder removed or made anew.
    void ForgetFrom(const std::filesystem::path& entry);

    std::unordered_map<std::filesystem::path::string_type, IndexedFolder> folders_;
    uint64_t uses_ = 0;
};

// One change the server makes to entries of one folder (creating, removing or renaming them),
// made between this object's making and its end. Made before the change, it notes whether the
// folder's index still matches the folder; at its end the entries named are looked at again and
// the folder's new time taken, so that the next search needs no new reading of the folder. An
// index that no longer matched before the change is dropped. `index` may be null.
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
