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

bool IsInterface(REFIID iid, const IID& wanted) {
    return std::memcmp(&iid, &wanted, sizeof iid) == 0;
}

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
    directory_ = directory;
    position_ = 0;
    refs_ = 1;
}

HRESULT TRELLON_COM_CALL PreparedEnumerator::QueryInterface(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TRELLON_COM_CALL PreparedEnumerator::Next(ULONG count, DeviceRecordObject** entries,
                                                  ULONG* fetched) {
    size_t left = directory_->EntryPointers.size() - position_;
    size_t given = std::min<size_t>(count, left);
    std::copy_n(directory_->EntryPointers.begin() + static_cast<std::ptrdiff_t>(position_), given,
                entries);
    position_ += given;
    *fetched = static_cast<ULONG>(given);
    return given == count ? S_OK : S_FALSE;
}

HRESULT TRELLON_COM_CALL PreparedEnumerator::Skip(ULONG) {
    return E_NOTIMPL;
}

HRESULT TRELLON_COM_CALL PreparedEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT TRELLON_COM_CALL PreparedEnumerator::Clone(DeviceEnumerator** copy) {
    *copy = nullptr;
    return E_NOTIMPL;
}

// ---- Drives -----------------------------------------------------------------------------------

HRESULT TRELLON_COM_CALL PreparedDrive::QueryInterface(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TRELLON_COM_CALL PreparedDrive::GetRecord(const uint8_t** record) {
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
    driveCount_ = std::clamp(count, 0, kLetters);
}

HRESULT TRELLON_COM_CALL LeanServer::QueryInterface(REFIID iid, void** object) {
    *object = nullptr;
    if (!IsInterface(iid, IID_DeviceServer) && !IsInterface(iid, IID_IUnknown))
        return E_NOINTERFACE;
    *object = static_cast<DeviceServer*>(this);
    AddRef();
    return S_OK;
}

ULONG TRELLON_COM_CALL LeanServer::AddRef() {
    return ++refs_;
}

ULONG TRELLON_COM_CALL LeanServer::Release() {
    // The last reference the plug-in gives back lets go of the sink, as a server does; the
    // object itself belongs to the benchmark program.
    ULONG left = --refs_;
    if (left == 1 && Sink != nullptr) {
        Sink->Release();
        Sink = nullptr;
    }
    return left;
}

HRESULT TRELLON_COM_CALL LeanServer::RegisterSink(ProgressSinkInterface* sink) {
    ++Calls;
    Sink = sink;
    sink->AddRef();
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::Connect(DWORD) {
    ++Calls;
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::Disconnect() {
    ++Calls;
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::GetDriveLetters(const DevicePath*, char* letters, DWORD size) {
    ++Calls;
    std::memset(letters, 0, size);
    for (int i = 0; i < driveCount_ && static_cast<DWORD>(i) + 2 < size; ++i)
        letters[i] = static_cast<char>('A' + i);
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::GetDrive(const DevicePath* root, DeviceRecordObject** drive) {
    ++Calls;
    *drive = nullptr;
    int index = root->Path[0] - 'A';
    if (index < 0 || index >= driveCount_) return static_cast<HRESULT>(ERROR_PATH_NOT_FOUND);
    *drive = &drives_[index];
    return kServerOk;
}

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

HRESULT TRELLON_COM_CALL LeanServer::FileCopy(const DevicePath* source, const DevicePath* target,
                                              uint16_t) {
    ++Calls;
    if (Capture != nullptr) {
        Capture->push_back(*source);
        Capture->push_back(*target);
    }
    return ReportProgress();
}

HRESULT TRELLON_COM_CALL LeanServer::FileMove(const DevicePath*, const DevicePath*, uint16_t) {
    ++Calls;
    return ReportProgress();
}

HRESULT TRELLON_COM_CALL LeanServer::DirCopy(const DevicePath*, const DevicePath*, uint16_t) {
    ++Calls;
    return ReportProgress();
}

HRESULT TRELLON_COM_CALL LeanServer::DirMove(const DevicePath*, const DevicePath*, uint16_t) {
    ++Calls;
    return ReportProgress();
}

HRESULT TRELLON_COM_CALL LeanServer::FileDelete(const DevicePath*) {
    ++Calls;
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::DirCreate(const DevicePath*) {
    ++Calls;
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::DirRemove(const DevicePath*) {
    ++Calls;
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::ListDirectory(const DevicePath*, DeviceEnumerator** entries,
                                                   uint16_t* count) {
    ++Calls;
    *entries = nullptr;
    const PreparedDirectory* listed = Listing != nullptr ? Listing : &emptyFolder_;
    enumerator_.Start(listed);
    *entries = &enumerator_;
    *count = static_cast<uint16_t>(listed->Entries.size());
    return kServerOk;
}

HRESULT TRELLON_COM_CALL LeanServer::GetMachineInfo(DWORD, DeviceRecordObject** info) {
    ++Calls;
    *info = &machine_;
    return kServerOk;
}

// Slots the plug-in never calls: counted all the same, so a stray call would show.
HRESULT TRELLON_COM_CALL LeanServer::Unused4() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused5() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused10() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused11() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused12() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused15() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused17() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused23() {
    ++Calls;
    return E_NOTIMPL;
}
HRESULT TRELLON_COM_CALL LeanServer::Unused24() {
    ++Calls;
    return E_NOTIMPL;
}
