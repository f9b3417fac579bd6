#include "sim/transfers.h"

#include <algorithm>
#include <vector>

#include "sim/device_folder.h"
#include "sim/file_facts.h"
#include "sim/native_file.h"
#include "sim/native_text.h"
#include "sim/win32_codes.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

constexpr char kAnsiSeparator = '\\';

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Looks at the entry itself without following links, so a dangling link counts as existing.
// IsFolder does follow them.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Compares the files behind the paths, not the spelling, so the same file reached through a link
// is recognised. An error counts as not the same.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// Whether `inner` is `outer` or lies below it.
bool Within(const fs::path& inner, const fs::path& outer) {
    std::error_code error;
    // The weak form is needed because a copy's target usually does not exist yet; it resolves the
    // part that does.
    fs::path innerFull = fs::weakly_canonical(inner, error);
    if (error) return false;
    fs::path outerFull = fs::weakly_canonical(outer, error);
    if (error) return false;
    // Compares whole path elements: below /a/b, /a/b/c runs through all of the outer path and is
    // within, while /a/bc differs at the second name and is not, though its text begins alike.
    auto mismatch =
        std::mismatch(outerFull.begin(), outerFull.end(), innerFull.begin(), innerFull.end());
    return mismatch.first == outerFull.end();
}

// The source of a file transfer, opened once and looked at once: what it is, its size and its
// time come from the open file instead of from its path again and again.
struct OpenedSource {
    explicit OpenedSource(const fs::path& path)
        : path(path), opened(file.Open(path, NativeFile::Mode::Read)) {
        // One that is there but cannot be opened (one that may not be read, say) is looked at by
        // its path, so that its failure still comes after the checks of the target.
        facts = opened == kOk ? std::optional<FileFacts>(file.Facts()) : ReadFileFacts(path);
    }

    const fs::path& path;
    NativeFile file;
    HRESULT opened;
    std::optional<FileFacts> facts;
};

// The checks a file copy and a file move share: kOk when `target` may be written. A target
// whose folder is not there fails as the partial file cannot be made in it (kPathNotFound),
// without a look of its own.
HRESULT CheckFileTarget(const OpenedSource& source, const fs::path& target, bool overwrite) {
    if (!source.facts) return kFileNotFound;
    if (source.facts->isDirectory) return kAccessDenied;
    if (Exists(target)) {
        if (!overwrite) return kAlreadyExists;
        if (IsFolder(target)) return kAccessDenied;
        if (SameFile(source.path, target)) return kInvalidParameter;
    }
    return source.opened;
}

struct TreeEntry {
    fs::path relative;
    bool isFolder = false;
    uint64_t size = 0;
};

// Every entry below `folder`, parents before their contents, names in order within a folder.
HRESULT ListTree(const fs::path& folder, std::vector<TreeEntry>* entries) {
    entries->clear();
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    if (error) return Win32CodeFrom(error, kAccessDenied);
    for (auto it = fs::begin(walk); it != fs::end(walk); it.increment(error)) {
        if (error) return Win32CodeFrom(error, kAccessDenied);
        // Partial files are left out of the list, so they are neither counted, copied nor expected
        // at the target.
        if (IsPartialName(it->path())) continue;
        TreeEntry entry;
        entry.relative = it->path().lexically_relative(folder);
        std::optional<FileFacts> facts = ReadFileFacts(it->path());
        if (!facts) return kAccessDenied;
        entry.isFolder = facts->isDirectory;
        entry.size = facts->size;
        entries->push_back(entry);
    }
    // A failed increment turns the iterator into the end iterator and leaves the loop with the
    // error set. Without this test a listing cut short would pass as complete, and a move would
    // delete entries it never copied.
    if (error) return Win32CodeFrom(error, kAccessDenied);
    // Paths compare name by name, so "a" comes before "a/b", and "a/b" before "a.txt". CopyTree
    // relies on this order, because MakeFolder makes one level and needs the parent to be there.
    std::sort(entries->begin(), entries->end(),
              [](const TreeEntry& a, const TreeEntry& b) { return a.relative < b.relative; });
    return kOk;
}

std::string AnsiTextOf(const std::string& ansiRoot, const fs::path& relative) {
    // Trailing separators go first so that none is doubled: "\Docs\" with a/b.txt gives
    // "\Docs\a\b.txt".
    std::string text = ansiRoot;
    while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    for (const fs::path& name : relative) text += kAnsiSeparator + AnsiFromNative(name);
    return text;
}

// The checks a folder copy and a folder move share; `target` is the folder to be made.
HRESULT CheckFolderTarget(const fs::path& source, const fs::path& receivingFolder,
                          const fs::path& target, bool overwrite) {
    if (!IsFolder(source)) return kPathNotFound;
    if (!IsFolder(receivingFolder)) return kPathNotFound;
    if (source.filename().empty()) return kInvalidParameter;  // a drive is no folder to copy
    // Copying A into its own subfolder A/B would make A/B/A. This also catches copying A into its
    // own parent, where target and source are the same folder.
    if (Within(target, source)) return kInvalidParameter;     // it would hold itself
    if (Exists(target)) {
        if (!overwrite) return kAlreadyExists;
        if (!IsFolder(target)) return kAccessDenied;
    }
    return kOk;
}

HRESULT MakeFolder(const fs::path& folder, FolderNameIndex* names) {
    // An existing folder counts as success, which lets an overwriting copy merge into it.
    if (IsFolder(folder)) return kOk;
    if (Exists(folder)) return kAccessDenied;  // a file stands where the folder should
    FolderChange change(names, {folder});
    std::error_code error;
    fs::create_directory(folder, error);
    return Win32CodeFrom(error, kAccessDenied);
}

HRESULT CopyTree(const TransferEnvironment& environment, const fs::path& source,
                 const fs::path& target, const std::vector<TreeEntry>& entries,
                 const std::string& ansiSourceText) {
    uint64_t totalBytes = 0;
    for (const TreeEntry& entry : entries) totalBytes += entry.size;
    // One run serves the whole tree, so the percentage rises across files: with just two files of
    // 30000 and 70000 bytes, the sink gets 30, 95 and 100.
    TransferRun run(environment, totalBytes);

    HRESULT result = MakeFolder(target, environment.deviceNames);
    if (result != kOk) return result;
    for (const TreeEntry& entry : entries) {
        fs::path to = target / entry.relative;
        if (entry.isFolder) {
            result = MakeFolder(to, environment.deviceNames);
        } else {
            run.AnnounceFile(AnsiTextOf(ansiSourceText, entry.relative));
            // A folder in the file's place is refused here, since PutInPlace would remove an empty
            // one to make room.
            result = IsFolder(to) ? kAccessDenied : run.CopyFile(source / entry.relative, to);
        }
        if (result != kOk) return result;
    }
    return kOk;
}

// Every file of the tree arrived whole.
bool TreeArrived(const fs::path& target, const std::vector<TreeEntry>& entries) {
    for (const TreeEntry& entry : entries) {
        fs::path arrived = target / entry.relative;
        std::optional<FileFacts> facts = ReadFileFacts(arrived);
        if (!facts || facts->isDirectory != entry.isFolder || facts->size != entry.size)
            return false;
    }
    return true;
}

}  // namespace

HRESULT CopyFileTo(const TransferEnvironment& environment, const fs::path& source,
                   const fs::path& targetFile, bool overwrite) {
    OpenedSource opened(source);
    HRESULT result = CheckFileTarget(opened, targetFile, overwrite);
    if (result != kOk) return result;
    TransferRun run(environment, opened.facts->size);
    return run.CopyFile(opened.file, targetFile);
}

HRESULT MoveFileInto(const TransferEnvironment& environment, const fs::path& source,
                     const fs::path& receivingFolder, bool overwrite) {
    OpenedSource opened(source);
    if (!opened.facts && !Exists(source)) return kFileNotFound;
    if (!IsFolder(receivingFolder)) return kPathNotFound;
    fs::path target = receivingFolder / source.filename();
    HRESULT result = CheckFileTarget(opened, target, overwrite);
    if (result != kOk) return result;
    const uint64_t before = opened.facts->size;
    TransferRun run(environment, before);
    result = run.CopyFile(opened.file, target);
    // Windows removes no file that is open.
    opened.file.Close();
    if (result != kOk) return result;

    std::optional<FileFacts> after = ReadFileFacts(target);
    if (!after || after->size != before) return kInternalError;
    FolderChange change(environment.deviceNames, {source});
    std::error_code error;
    fs::remove(source, error);
    return Win32CodeFrom(error, kAccessDenied);
}

namespace {

// Copies the folder `source` into `receivingFolder`; `target` and `entries` tell a move what to
// check before it deletes the source.
HRESULT CopyFolderTree(const TransferEnvironment& environment, const fs::path& source,
                       const fs::path& receivingFolder, bool overwrite,
                       const std::string& ansiSourceText, fs::path* target,
                       std::vector<TreeEntry>* entries) {
    *target = receivingFolder / source.filename();
    HRESULT result = CheckFolderTarget(source, receivingFolder, *target, overwrite);
    if (result != kOk) return result;
    result = ListTree(source, entries);
    // An unreadable source tree fails here, before the target folder is made.
    if (result != kOk) return result;
    return CopyTree(environment, source, *target, *entries, ansiSourceText);
}

}  // namespace

HRESULT CopyFolderInto(const TransferEnvironment& environment, const fs::path& source,
                       const fs::path& receivingFolder, bool overwrite,
                       const std::string& ansiSourceText) {
    fs::path target;
    std::vector<TreeEntry> entries;
    return CopyFolderTree(environment, source, receivingFolder, overwrite, ansiSourceText, &target,
                          &entries);
}

HRESULT MoveFolderInto(const TransferEnvironment& environment, const fs::path& source,
                       const fs::path& receivingFolder, bool overwrite,
                       const std::string& ansiSourceText) {
    fs::path target;
    std::vector<TreeEntry> entries;
    HRESULT result = CopyFolderTree(environment, source, receivingFolder, overwrite, ansiSourceText,
                                    &target, &entries);
    if (result != kOk) return result;

    // Checks every listed entry for presence, kind and size, as this is the last step before the
    // source is deleted.
    if (!TreeArrived(target, entries)) return kInternalError;
    FolderChange change(environment.deviceNames, {source});
    std::error_code error;
    fs::remove_all(source, error);
    return Win32CodeFrom(error, kAccessDenied);
}

}  // namespace sim
