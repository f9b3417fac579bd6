// A file opened by its native path, reading or writing raw bytes, with failures as Win32 codes.
// Unbuffered: each Read and Write goes to the system as it is, so that a transfer's chunk is one
// system call each way instead of passing through a stream's own buffer in pieces.
#pragma once

#include <time.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/win32.h"
#include "sim/file_facts.h"

namespace sim {

class NativeFile {
public:
    enum class Mode {
        Read,
        // A new file, never one that is there already (nor a link's target): kAlreadyExists.
        CreateNew,
    };

    NativeFile() = default;
    ~NativeFile();
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    // kOk, or the code of the failure. A file opened for reading is also looked at, once, so
    // that what it is need not be asked again by its path (Facts).
    HRESULT Open(const std::filesystem::path& path, Mode mode);
    // What the file opened for reading was as it was opened (a folder opens too, where the
    // system allows it).
    const FileFacts& Facts() const { return facts_; }
    // `size` bytes, fewer only at the end of the file; `got` says how many (0 at the end). A
    // regular file gives all that is asked but at its end, so a short read of one is its end,
    // and needs no further read that finds nothing.
    HRESULT Read(void* buffer, size_t size, size_t* got);
    // All `size` bytes, or the code of the failure.
    HRESULT Write(const void* buffer, size_t size);
    // Gives this file the last write time `source` had as it was opened, as finely as the
    // system keeps it.
    HRESULT TakeWriteTimeOf(const NativeFile& source);
    // Closes; a write that failed late shows up here.
    HRESULT Close();

private:
    static constexpr int kClosed = -1;
    int descriptor_ = kClosed;
    FileFacts facts_;
    // The last write time as the system gives it (Linux); Windows's is the facts' FILETIME.
    timespec writeTime_ = {};
};

// The whole file as bytes, for small files such as the settings.
HRESULT ReadWholeFile(const std::filesystem::path& path, std::string* contents);

}  // namespace sim
