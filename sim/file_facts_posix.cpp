/*
 * Reads sizes, times and kinds of files through POSIX stat calls and turns them into the
 * Windows-style facts the simulator reports. The single-file readers and the folder reader share
 * one conversion from a stat result. Folders are read through an open descriptor, with entries
 * looked at relative to it. Two walks add up the bytes of a tree: one skips what it cannot read,
 * the other sets watches as it goes and gives up at anything that would make a kept count
 * unreliable.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sim/file_facts.h"

namespace sim {

namespace {

// Seconds from 1601-01-01 to 1970-01-01, and FILETIME ticks per second.
constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
constexpr uint64_t kTicksPerSecond = 10000000ull;
constexpr uint64_t kNanosecondsPerTick = 100;
constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;

// The Unix epoch itself (0 seconds) gives 116444736000000000. A time before 1601 has no FILETIME
// and becomes 0; nanoseconds are cut down to whole ticks, so 250 of them add 2.
uint64_t FileTimeFrom(const timespec& time) {
    if (time.tv_sec < -static_cast<int64_t>(kSecondsFrom1601To1970)) return 0;
    uint64_t seconds =
        static_cast<uint64_t>(time.tv_sec + static_cast<int64_t>(kSecondsFrom1601To1970));
    return seconds * kTicksPerSecond + static_cast<uint64_t>(time.tv_nsec) / kNanosecondsPerTick;
}

FileFacts FactsFrom(const struct stat& status) {
    FileFacts facts;
    facts.isDirectory = S_ISDIR(status.st_mode);
    facts.isRegular = S_ISREG(status.st_mode);
    // Only the owner's write bit decides, not whether this process could write the file.
    facts.readOnly = (status.st_mode & S_IWUSR) == 0;
    // A folder's own st_size measures its directory data, so it is not passed on as a file size.
    facts.size = facts.isDirectory ? 0 : static_cast<uint64_t>(status.st_size);
    facts.lastWriteFileTime = FileTimeFrom(status.st_mtim);
    return facts;
}

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The folder open as `descriptor`, which the listing takes over; null (and the descriptor closed)
// when it cannot be listed.
DIR* ListingOf(int descriptor) {
    DIR* listing = fdopendir(descriptor);
    if (listing == nullptr) close(descriptor);
    return listing;
}

// Closes the stream on every way out of a walk, early returns included. closedir also closes the
// descriptor beneath it, so nothing else may close that one.
struct Listing {
    explicit Listing(DIR* opened) : handle(opened) {}
    ~Listing() {
        if (handle != nullptr) closedir(handle);
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    DIR* handle;
};

// Takes over the descriptor. Each level of the recursion keeps its folder open until its
// subfolders are counted, so a tree of depth 10 holds 10 descriptors at once. What cannot be
// opened or looked at adds nothing, and the walk goes on.
uint64_t BytesBelowDescriptor(int descriptor) {
    Listing listing(ListingOf(descriptor));
    if (listing.handle == nullptr) return 0;
    const int folder = dirfd(listing.handle);
    uint64_t total = 0;
    while (const dirent* entry = readdir(listing.handle)) {
        if (IsDotOrDotDot(entry->d_name)) continue;
        // The kind the listing gives spares a look at every folder; a link is looked at through
        // to what it names, and a folder it names is not entered.
        bool isFolder = entry->d_type == DT_DIR;
        struct stat status;
        if (entry->d_type == DT_UNKNOWN) {
            if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
            isFolder = S_ISDIR(status.st_mode);
        }
        if (isFolder) {
            // O_NOFOLLOW keeps the walk inside the tree even if the folder has been replaced by a
            // link since it was listed.
            int inner =
                openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0) total += BytesBelowDescriptor(inner);
            continue;
        }
        if (fstatat(folder, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            total += static_cast<uint64_t>(status.st_size);
    }
    return total;
}

// Adds to the watches and bytes as it goes and undoes neither on failure: after false, the byte
// count is partial and the caller must remove the watches listed so far, as DriveUsage::BytesOf
// does. The first false ends the whole recursion.
bool WatchedBytesBelowPath(const std::string& path, FolderWatch& watch, std::vector<int>* watches,
                           uint64_t* bytes) {
    // The watch comes first, so that a change made while the folder is read is reported.
    int number = watch.Add(path, FolderWatch::Reports::NamesAndFacts);
    if (number < 0) return false;
    // Recorded before anything else can fail, so that the caller can remove this watch too.
    watches->push_back(number);
    // A path that is itself a link fails here because of O_NOFOLLOW, so a drive that is a link to
    // a folder elsewhere gets no kept count.
    int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    Listing listing(descriptor >= 0 ? ListingOf(descriptor) : nullptr);
    if (listing.handle == nullptr) return false;
    const int folder = dirfd(listing.handle);
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end.
        // Clearing it before each call, after whatever the last entry's calls left there, lets the
        // check after the loop tell the two apart.
        errno = 0;
        const dirent* entry = readdir(listing.handle);
        if (entry == nullptr) break;
        if (IsDotOrDotDot(entry->d_name)) continue;
        struct stat status;
        if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (S_ISLNK(status.st_mode)) return false;
        if (S_ISDIR(status.st_mode)) {
            if (!WatchedBytesBelowPath(path + '/' + entry->d_name, watch, watches, bytes))
                return false;
        } else if (S_ISREG(status.st_mode)) {
            if (status.st_nlink > 1) return false;
            *bytes += static_cast<uint64_t>(status.st_size);
        }
    }
    return errno == 0;
}

}  // namespace

bool WatchedBytesBelow(const std::filesystem::path& folder, FolderWatch& watch,
                       std::vector<int>* watches, uint64_t* bytes) {
    *bytes = 0;
    return WatchedBytesBelowPath(folder.string(), watch, watches, bytes);
}

bool ReadFolderEntries(const std::filesystem::path& path, std::vector<NamedFacts>* entries,
                       std::error_code* error) {
    entries->clear();
    error->clear();
    // Unlike the watched walk, this follows a link at the path itself, so a linked folder can be
    // listed.
    int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Listing listing(descriptor >= 0 ? ListingOf(descriptor) : nullptr);
    if (listing.handle == nullptr) {
        *error = std::error_code(errno, std::generic_category());
        return false;
    }
    const int folder = dirfd(listing.handle);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(listing.handle);
        if (entry == nullptr) break;
        if (IsDotOrDotDot(entry->d_name)) continue;
        struct stat status;
        // An entry removed since readdir named it is skipped here just as a dangling link is;
        // neither fails the listing.
        if (fstatat(folder, entry->d_name, &status, 0) != 0) continue;
        entries->push_back({std::filesystem::path(entry->d_name), FactsFrom(status)});
    }
    if (errno != 0) {
        *error = std::error_code(errno, std::generic_category());
        return false;
    }
    return true;
}

uint64_t BytesBelow(const std::filesystem::path& path) {
    int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return descriptor >= 0 ? BytesBelowDescriptor(descriptor) : 0;
}

std::optional<FileFacts> ReadFileFacts(const std::filesystem::path& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FactsFrom(status);
}

std::optional<FileFacts> ReadOpenFileFacts(int descriptor, timespec* writeTime) {
    struct stat status;
    if (fstat(descriptor, &status) != 0) return std::nullopt;
    *writeTime = status.st_mtim;
    return FactsFrom(status);
}

// Because stat follows links, the device and inode are those of the folder a link leads to, so
// pointing the link at another folder changes the stamp.
std::optional<FolderStamp> ReadFolderStamp(const std::filesystem::path& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    FolderStamp stamp;
    // Only compared for equality: the bits of a time before 1970 serve as well as any.
    stamp.changeTime = static_cast<uint64_t>(status.st_ctim.tv_sec) * kNanosecondsPerSecond +
                       static_cast<uint64_t>(status.st_ctim.tv_nsec);
    stamp.device = static_cast<uint64_t>(status.st_dev);
    stamp.inode = static_cast<uint64_t>(status.st_ino);
    return stamp;
}

}  // namespace sim
