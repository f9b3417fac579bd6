/*
 * Copies one file at a time for a transfer call: CopyFile clears a stale partial file,
 * CopyIntoPartial moves the bytes chunk by chunk, and PutInPlace renames the result. After each
 * chunk AfterChunk paces the run, reports progress and takes the sink's cancel answer. The byte
 * counters and the chunk buffer belong to the TransferRun, so they carry on from one file of the
 * call to the next. The first result other than kOk ends the file, and CopyFile then removes the
 * partial.
 */
#include "sim/transfer_run.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "sim/device_folder.h"
#include "sim/native_file.h"
#include "sim/win32_codes.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kWholePercent = 100;
constexpr uint64_t kMicrosecondsPerSecond = 1000000;

// The target takes the partial file's place. Where the library will not rename over an existing
// file, the old target goes first.
HRESULT PutInPlace(const fs::path& partial, const fs::path& target, FolderNameIndex* names) {
    FolderChange change(names, {partial, target});
    std::error_code error;
    fs::rename(partial, target, error);
    if (!error) return kOk;
    std::error_code removeError;
    // If there is no old target, or it cannot be removed, the first rename's error is the one
    // reported.
    if (fs::exists(target, removeError) && fs::remove(target, removeError)) {
        error.clear();
        fs::rename(partial, target, error);
        if (!error) return kOk;
    }
    return Win32CodeFrom(error, kAccessDenied);
}

void RemovePartial(const fs::path& partial, FolderNameIndex* names) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link under the partial name is also
    // found and removed.
    if (!fs::exists(fs::symlink_status(partial, error))) return;
    FolderChange change(names, {partial});
    fs::remove(partial, error);
}

}  // namespace

void TransferRun::AnnounceFile(const std::string& ansiName) {
    if (environment_.sink != nullptr) environment_.sink->OnProgressText(ansiName.c_str());
}

HRESULT TransferRun::AfterChunk(size_t bytes) {
    doneBytes_ += bytes;
    if (environment_.bytesPerSecond != 0 && bytes != 0) {
        // At 1000000 bytes per second a full chunk of 65536 bytes pauses 65536 microseconds.
        uint64_t pause = bytes * kMicrosecondsPerSecond / environment_.bytesPerSecond;
        std::this_thread::sleep_for(std::chrono::microseconds(pause));
    }
    if (environment_.chunkDelayMs != 0 && bytes != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(environment_.chunkDelayMs));
    if (environment_.sink == nullptr) return kOk;
    // With 65536 of 100000 bytes done this gives 65. The cap holds the value at 100 when a source
    // has grown since its size was taken, and a call with no bytes reports 100 rather than
    // dividing by zero.
    uint64_t percent =
        totalBytes_ == 0
            ? kWholePercent
            : std::min<uint64_t>(kWholePercent, doneBytes_ * kWholePercent / totalBytes_);
    int32_t cancel = 0;
    environment_.sink->OnProgress(static_cast<uint16_t>(percent), &cancel);
    return cancel == kCancelRequested ? kOperationAborted : kOk;
}

size_t TransferRun::WritableBytes(size_t size, HRESULT* failure) const {
    *failure = kOk;
    if (!environment_.writeFailure) return size;
    const WriteFailure& fault = *environment_.writeFailure;
    // With afterBytes at 100000, the second full chunk finds 34464 bytes of room: that many are
    // written, then the fault's code is returned. A write ending exactly at the limit still
    // succeeds.
    uint64_t room = fault.afterBytes > writtenBytes_ ? fault.afterBytes - writtenBytes_ : 0;
    if (room >= size) return size;
    *failure = fault.code;
    return static_cast<size_t>(room);
}

HRESULT TransferRun::CopyIntoPartial(const fs::path& source, const fs::path& partial,
                                     uint64_t* copied) {
    *copied = 0;
    NativeFile input;
    HRESULT result = input.Open(source, NativeFile::Mode::Read);
    if (result != kOk) return result;
    NativeFile output;
    {
        // The block ends the FolderChange once the file is created, so it does not span the whole
        // copy.
        FolderChange change(environment_.deviceNames, {partial});
        result = output.Open(partial, NativeFile::Mode::CreateForWriting);
    }
    if (result != kOk) return result;

    if (!chunk_) chunk_ = std::make_unique<PageAlignedBuffer>(kTransferChunkBytes);
    bool anyChunk = false;
    for (;;) {
        size_t got = 0;
        result = input.Read(chunk_->data(), chunk_->size(), &got);
        if (result != kOk) return result;
        if (got == 0) break;
        HRESULT fault = kOk;
        size_t writable = WritableBytes(got, &fault);
        result = output.Write(chunk_->data(), writable);
        if (result != kOk) return result;
        writtenBytes_ += writable;
        *copied += writable;
        if (fault != kOk) return fault;
        anyChunk = true;
        // The cancel answer counts after the last chunk too: a file whose bytes have all been
        // copied is still given up.
        result = AfterChunk(got);
        if (result != kOk) return result;
        // Read fills the chunk but at the end: a short one was the last.
        if (got < chunk_->size()) break;
    }
    // An empty file still shows its progress once.
    if (!anyChunk) {
        result = AfterChunk(0);
        if (result != kOk) return result;
    }
    // Closing is part of the copy: an error reported here keeps the partial from being renamed.
    return output.Close();
}

HRESULT TransferRun::CopyFile(const fs::path& source, const fs::path& target) {
    fs::path partial = PartialNameFor(target);
    std::error_code error;
    RemovePartial(partial, environment_.deviceNames);  // left over from a run that was killed

    uint64_t copied = 0;
    HRESULT result = CopyIntoPartial(source, partial, &copied);
    if (result == kOk) {
        // The partial file must hold every byte before it may take the target's name.
        uintmax_t size = fs::file_size(partial, error);
        if (error || size != copied) result = kInternalError;
    }
    if (result == kOk) {
        // The source's write time is carried over before the rename. Failing to read or set it
        // does not fail the copy.
        fs::file_time_type written = fs::last_write_time(source, error);
        if (!error) fs::last_write_time(partial, written, error);
        result = PutInPlace(partial, target, environment_.deviceNames);
    }
    if (result != kOk) RemovePartial(partial, environment_.deviceNames);
    return result;
}

}  // namespace sim
