/*
 * Answers the plug-in's device calls from records built in the constructor, so that little but the
 * plug-in's own work is left to measure. A listing goes from Listing through the one enumerator,
 * which copies out prepared pointers; copies and moves only report progress to the registered
 * sink. What is handed out points into the server or the prepared directory, so both must outlive
 * its use.
 */
#include "bench/lean_server.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kDriveSize = 64u << 20;
constexpr uint32_t kDriveFree = 24u << 20;
// A server reports after every chunk it has written.
constexpr uint64_t kProgressChunkBytes = 64u << 10;
constexpr int32_t kCancelRequested = 1;

// The letter makes each drive distinct: 'C' (0x43) gives the id 0x1043, the name "C:" and the
// description "Storage C". Fields not written stay zero.
std::vector<uint8_t> MakeDriveBytes(char letter) {
    std::vector<uint8_t> record(DriveRecordLayout::kSize, 0);
    char name[] = {letter, ':', '\0'};
    char description[32];
    std::snprintf(description, sizeof description, "Storage %c", letter);
    WriteU32(record.data(), DriveRecordLayout::kUniqueId, 0x1000u + static_cast<uint32_t>(letter));
    WriteU32(record.data(), DriveRecordLayout::kTotalSize, kDriveSize);
    WriteU32(record.data(), DriveRecordLayout::kFreeSpace, kDriveFree);
    WriteTextField(record.data(), DriveRecordLayout::kName, DriveRecordLayout::kNameSize, name);
    WriteTextField(record.data(), DriveRecordLayout::kDescription,
                   DriveRecordLayout::kDescriptionSize, description);
    return record;
}

std::vector<uint8_t> MakeMachineBytes() {
    using namespace MachineInfoLayout;
    std::vector<uint8_t> record(kRecordSize, 0);
    WriteTextField(record.data(), kFirstText, kFirstTextSize, "Trellon Bench Handheld");
    WriteTextField(record.data(), kSecondText, kSecondTextSize, "Handheld platform");
    WriteU32(record.data(), kUniqueIdLow, 0x89ABCDEF);
    WriteU32(record.data(), kUniqueIdHigh, 0x01234567);
    record[kVersionMajor] = 3;
    record[kVersionMinor] = 0;
    WriteU32(record.data(), kVersionBuild, 11171);
    WriteU32(record.data(), kWidth, 240);
    WriteU32(record.data(), kHeight, 320);
    WriteU32(record.data(), kStateIndex, 1);
    WriteU32(record.data(), kCurrentMilliamps, 180);
    WriteU32(record.data(), kFirstFlag, 1);
    WriteU32(record.data(), kSizeA, 12u << 20);
    WriteU32(record.data(), kSizeB, 32u << 20);
    WriteU32(record.data(), kSizeC, 64u << 20);
    WriteU32(record.data(), kSizeD, 24u << 20);
    return record;
}

}  // namespace

// ---- Enumerator -------------------------------------------------------------------------------

void PreparedEnumerator::Start(const PreparedDirectory* directory) {
    // Only the pointer is kept, so the directory must stay in place and unchanged while it is
    // listed.
    directory_ = directory;
    position_ = 0;
    references_.Restart();
}

// Hands out the next entries, at most `count`, and S_FALSE when fewer were left. Ten entries asked
// for by fours come as 4, 4 and 2, the last with S_FALSE; a further call gives 0 and S_FALSE. The
// pointers are copied with no reference added.
HRESULT PreparedEnumerator::ServeNext(ULONG count, DeviceRecordObject** entries, ULONG* fetched) {
    size_t left = directory_->EntryPointers.size() - position_;
    size_t given = std::min<size_t>(count, left);
    std::copy_n(directory_->EntryPointers.begin() + static_cast<std::ptrdiff_t>(position_), given,
                entries);
    position_ += given;
    *fetched = static_cast<ULONG>(given);
    return given == count ? S_OK : S_FALSE;
}

HRESULT PreparedEnumerator::ServeReset() {
    position_ = 0;
    return S_OK;
}

// ---- Drives -----------------------------------------------------------------------------------

HRESULT PreparedDrive::ServeGetRecord(const uint8_t** record) {
    *record = Bytes.data();
    return S_OK;
}

// ---- Server -----------------------------------------------------------------------------------

LeanServer::LeanServer() {
    for (int i = 0; i < kLetters; ++i)
        drives_[i].Bytes = MakeDriveBytes(static_cast<char>('A' + i));
    machine_.Bytes = MakeMachineBytes();
}

void LeanServer::SetDriveCount(int count) {
    // A count out of range is brought to the nearest end: 30 becomes 26, and -1 becomes 0.
    driveCount_ = std::clamp(count, 0, kLetters);
}

void LeanServer::Released(ULONG left) {
    // One reference left is the benchmark program's own. Sink is cleared as well, so that no later
    // progress report reaches a released sink and a second drop to one does nothing.
    if (left == 1 && Sink != nullptr) {
        Sink->Release();
        Sink = nullptr;
    }
}

HRESULT LeanServer::ServeRegisterSink(ProgressSinkInterface* sink) {
    Sink = sink;
    // Released gives this reference back.
    sink->AddRef();
    return kServerOk;
}

HRESULT LeanServer::ServeConnect(DWORD) {
    return kServerOk;
}

HRESULT LeanServer::ServeDisconnect() {
    return kServerOk;
}

HRESULT LeanServer::ServeGetDriveLetters(const DevicePath*, char* letters, DWORD size) {
    std::memset(letters, 0, size);
    // Letters stand side by side without separators, and the bound keeps the last two bytes zero:
    // three drives in 5 bytes give "ABC" and two zeros, in 4 bytes only "AB".
    for (int i = 0; i < driveCount_ && static_cast<DWORD>(i) + 2 < size; ++i)
        letters[i] = static_cast<char>('A' + i);
    return kServerOk;
}

HRESULT LeanServer::ServeGetDrive(const DevicePath* root, DeviceRecordObject** drive) {
    *drive = nullptr;
    // Only the first character counts, and only as a capital: 'C' is index 2, found when at least
    // three drives are set, while 'c' gives 34 and an empty path -65, both refused. The error is
    // the bare Win32 code, which is positive, so FAILED would not notice it.
    int index = root->Path[0] - 'A';
    if (index < 0 || index >= driveCount_) return static_cast<HRESULT>(ERROR_PATH_NOT_FOUND);
    *drive = &drives_[index];
    return kServerOk;
}

// Plays the progress of a single file of StatedFileBytes, whatever the call was for. With 150 KiB
// the reports are 42, 85 and 100 percent: the last chunk is cut to the size, so the final report
// is 100. A cancel ends the loop at once, with the remaining chunks unreported.
HRESULT LeanServer::ReportProgress() {
    if (StatedFileBytes == 0 || Sink == nullptr) return kServerOk;
    for (uint64_t done = 0; done < StatedFileBytes;) {
        done = std::min(done + kProgressChunkBytes, StatedFileBytes);
        int32_t cancel = 0;
        ++ProgressCalls;
        Sink->OnProgress(static_cast<uint16_t>(done * 100 / StatedFileBytes), &cancel);
        if (cancel == kCancelRequested) return kErrorOperationAborted;
    }
    return kServerOk;
}

HRESULT LeanServer::ServeFileCopy(const DevicePath* source, const DevicePath* target, uint16_t) {
    // Captured before any progress is reported, so a copy that the sink cancels is recorded too.
    if (Capture != nullptr) {
        Capture->push_back(*source);
        Capture->push_back(*target);
    }
    return ReportProgress();
}

HRESULT LeanServer::ServeFileMove(const DevicePath*, const DevicePath*, uint16_t) {
    return ReportProgress();
}

// A folder reports like one file, since the server never looks at what the folder holds.
HRESULT LeanServer::ServeDirCopy(const DevicePath*, const DevicePath*, uint16_t) {
    return ReportProgress();
}

HRESULT LeanServer::ServeDirMove(const DevicePath*, const DevicePath*, uint16_t) {
    return ReportProgress();
}

HRESULT LeanServer::ServeFileDelete(const DevicePath*) {
    return kServerOk;
}

HRESULT LeanServer::ServeDirCreate(const DevicePath*) {
    return kServerOk;
}

HRESULT LeanServer::ServeDirRemove(const DevicePath*) {
    return kServerOk;
}

HRESULT LeanServer::ServeListDirectory(const DevicePath*, DeviceEnumerator** entries,
                                       uint16_t* count) {
    *entries = nullptr;
    // The count goes out in 16 bits, so a prepared directory may hold at most 65535 entries.
    const PreparedDirectory* listed = Listing != nullptr ? Listing : &emptyFolder_;
    // The single enumerator is rewound here, so a new listing takes over from one still being
    // read.
    enumerator_.Start(listed);
    *entries = &enumerator_;
    *count = static_cast<uint16_t>(listed->Entries.size());
    return kServerOk;
}

// The same record answers every kind asked for.
HRESULT LeanServer::ServeGetMachineInfo(DWORD, DeviceRecordObject** info) {
    *info = &machine_;
    return kServerOk;
}
