// A file opened by its native path, reading or writing raw bytes, with failures as Win32 codes.
#pragma once

#include <cstddef>
#include <cstdio>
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
    // Up to `size` bytes; `got` says how many (0 at the end).
    HRESULT Read(void* buffer, size_t size, size_t* got);
    HRESULT Write(const void* buffer, size_t size);
    // Flushes and closes; a write that failed late shows up here.
    HRESULT Close();

private:
    std::FILE* file_ = nullptr;
};

// The whole file as bytes, for small files such as the settings.
HRESULT ReadWholeFile(const std::filesystem::path& path, std::string* contents);

}  // namespace sim
