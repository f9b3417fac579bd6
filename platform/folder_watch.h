// What became of the entries of watched folders, as the kernel reports it (Linux: inotify): every
// name made in a folder or moved into it, every name removed or moved out, in the order it
// happened, whoever changed it (this process, another program, a person). An index of a folder's
// names takes these in instead of reading the folder again, and so stays exact without looking at
// the folder before and after each change of its own.
//
// A change is queued before the call that made it returns, so whatever was changed before a
// Collect is in that Collect. What the kernel cannot report (it dropped events, a watch could
// not be made) is said, and the folders concerned must then be read afresh. Changes made on
// another machine to a network file system are not reported: an index over one is as true as
// its last reading.
//
// Windows reports nothing here (Works() is false): what indexes a folder there relies on the
// folder's time alone. Not safe for use by two threads at once: its owner locks.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

struct FolderEvent {
    enum class Kind {
        Added,       // `name` made in the folder, or moved into it
        Removed,     // `name` removed, or moved out
        FolderGone,  // the folder itself was removed (or its file system unmounted)
        // Only where asked for: `name` written to or its facts changed, or (with no name) the
        // folder itself moved.
        Written,
    };
    int watch;
    Kind kind;
    std::string name;  // empty for FolderGone
};

class FolderWatch {
public:
    // Without the kernel's help (no inotify, or too many instances), Works() is false and every
    // Add fails.
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Works() const { return descriptor_ >= 0; }

    enum class Reports {
        Names,          // what an index of the names needs
        NamesAndFacts,  // also every write to an entry, and every change of its facts
    };

    // Starts watching the folder `path` leads to (links followed); the watch's number, or -1.
    // The same folder added twice gives the same number, and takes two Removes to be let go;
    // one watch does not mix the two kinds of reports. After a FolderGone the watch is the
    // kernel's no more: it is not to be removed.
    int Add(const std::string& path, Reports reports = Reports::Names);
    void Remove(int watch);

    // What happened since the last Collect, appended in order. False when the kernel dropped
    // events for want of room: every watched folder must then be read afresh.
    bool Collect(std::vector<FolderEvent>& events);

private:
    int descriptor_;
    std::unordered_map<int, int> users_;  // watch -> how many Adds it still answers
    std::vector<char> buffer_;            // made at the first Collect
};
