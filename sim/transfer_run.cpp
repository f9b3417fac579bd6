#include "sim/transfer_run.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "sim/device_folder.h"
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

// A partial file is always a new file: one left behind by a run that was killed (or anything else
// of its name, a link among them) goes first, and is never written through.
HRESULT TransferRun::MakePartial(const fs::path& partial, NativeFile& output) {
    HRESULT result;
    {
        FolderChange change(environment_.deviceNames, {partial});
        result = output.Open(partial, NativeFile::Mode::CreateNew);
    }
    if (result == kAlreadyExists) {
        RemovePartial(partial, environment_.deviceNames);
        FolderChange change(environment_.deviceNames, {partial});
        result = output.Open(partial, NativeFile::Mode::CreateNew);
    }
    // Nothing can be made where the target's folder is not.
    return result == kFileNotFound ? kPathNotFound : result;
}

HRESULT TransferRun::CopyIntoPartial(NativeFile& source, const fs::path& partial) {
    NativeFile output;
    HRESULT result = MakePartial(partial, output);
    if (result != kOk) return result;

    if (!chunk_) chunk_ = std::make_unique<PageAlignedBuffer>(kTransferChunkBytes);
    bool anyChunk = false;
    for (;;) {
        size_t got = 0;
        result = source.Read(chunk_->data(), chunk_->size(), &got);
        if (result != kOk) return result;
        if (got == 0) break;
        HRESULT fault = kOk;
        size_t writable = WritableBytes(got, &fault);
        result = output.Write(chunk_->data(), writable);
        if (result != kOk) return result;
        writtenBytes_ += writable;
        if (fault != kOk) return fault;
        anyChunk = true;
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
    result = output.TakeWriteTimeOf(source);
    if (result != kOk) return result;
    // Every write was whole and a late failure shows in the closing, so a partial file that
    // closes well holds every byte: it may take the target's name.
    return output.Close();
}

HRESULT TransferRun::CopyFile(NativeFile& source, const fs::path& target) {
    fs::path partial = PartialNameFor(target);
    HRESULT result = CopyIntoPartial(source, partial);
    if (result == kOk) result = PutInPlace(partial, target, environment_.deviceNames);
    if (result != kOk) RemovePartial(partial, environment_.deviceNames);
    return result;
}

HRESULT TransferRun::CopyFile(const fs::path& source, const fs::path& target) {
    NativeFile input;
    HRESULT result = input.Open(source, NativeFile::Mode::Read);
    if (result != kOk) return result;
    return CopyFile(input, target);
}

}  // namespace sim
