// One copy or move call of the server: files go over in chunks, the registered sink hears of the
// progress after each chunk and may stop the call, and the link speed paces the chunks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "device/device_server.h"
#include "sim/folder_name_index.h"
#include "sim/native_file.h"
#include "sim/page_aligned_buffer.h"
#include "sim/settings.h"

namespace sim {

constexpr size_t kTransferChunkBytes = 64 * 1024;
constexpr int32_t kCancelRequested = 1;

struct TransferEnvironment {
    ProgressSinkInterface* sink = nullptr;  // may be null: nobody watches
    uint64_t bytesPerSecond = 0;            // 0: unpaced
    // A slow device on top of the link's pace, so that a transfer is still running when a test
    // stops it; 0: none.
    uint32_t chunkDelayMs = 0;
    std::optional<WriteFailure> writeFailure;
    // Told of every entry a transfer makes or removes, so that the device's folders stay
    // indexed; entries outside the device (the PC side) it leaves alone. May be null.
    FolderNameIndex* deviceNames = nullptr;
};

class TransferRun {
public:
    // `totalBytes`: the bytes the whole call moves, against which the percentage is counted.
    TransferRun(const TransferEnvironment& environment, uint64_t totalBytes)
        : environment_(environment), totalBytes_(totalBytes) {}

    // Copies the file open as `source` to `target` through a partial file beside the target,
    // renamed to the target's name only once complete, so that no partly written file ever
    // stands under that name; an existing target is replaced. The copy keeps the source's last
    // write time. On failure or cancellation (kOperationAborted) the partial file is removed
    // and the target is as it was. The source stays open.
    HRESULT CopyFile(NativeFile& source, const std::filesystem::path& target);
    // The same for a file named by its path.
    HRESULT CopyFile(const std::filesystem::path& source, const std::filesystem::path& target);

    // Tells the sink which file comes next (ANSI).
    void AnnounceFile(const std::string& ansiName);

private:
    HRESULT CopyIntoPartial(NativeFile& source, const std::filesystem::path& partial);
    HRESULT MakePartial(const std::filesystem::path& partial, NativeFile& output);
    // The write fault: how many of `size` bytes may still be written, and the code once used up.
    size_t WritableBytes(size_t size, HRESULT* failure) const;
    // After each chunk: the percentage to the sink, the pause for the link, the cancel answer.
    HRESULT AfterChunk(size_t bytes);

    const TransferEnvironment& environment_;
    uint64_t totalBytes_;
    uint64_t doneBytes_ = 0;
    uint64_t writtenBytes_ = 0;
    // One chunk's room, made at the first file and kept for the others of the call.
    std::unique_ptr<PageAlignedBuffer> chunk_;
};

}  // namespace sim
