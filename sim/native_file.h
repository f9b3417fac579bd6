// A file opened by its native path, reading or writing raw bytes, with failures as Win32 codes.
// Unbuffered: each Read and Write goes to the system as it is, so that a transfer's chunk is one
// system call each way instead of passing through a stream's own buffer in pieces.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/win32.h"

namespace sim {

class NativeFile {
public:
    enum class Mode { Read, CreateForWriting };

    NativeFile() = default;
    ~NativeFile();
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    // kOk, or the code of the failure.
    HRESULT Open(const std::filesystem::path& path, Mode mode);
    // `size` bytes, fewer only at the end of the file; `got` says how many (0 at the end).
    HRESULT Read(void* buffer, size_t size, size_t* got);
    // All `size` bytes, or the code of the failure.
    HRESULT Write(const void* buffer, size_t size);
    // Closes; a write that failed late shows up here.
    HRESULT Close();

private:
    static constexpr int kClosed = -1;
    int descriptor_ = kClosed;
};

// The whole file as bytes, for small files such as the settings.
HRESULT ReadWholeFile(const std::filesystem::path& path, std::string* contents);

}  // namespace sim
