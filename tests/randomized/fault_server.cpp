/*
 * Stands between a plug-in and a device server as a counting, recording proxy. Operations on
 * drives, files, directories and machine info pass a lambda to Call, which adds a journal entry,
 * advances the counters and then either answers with the planned failure or runs the lambda
 * against the inner server. RegisterSink gives the inner server the relay instead of the plug-in's
 * sink, so progress comes through RelaySink first, and runningCall_ tells it which journal entry a
 * delivered stop belongs to. StartStep resets the plan and the counters, so it has to come before
 * the calls of each step.
 */
#include "tests/randomized/fault_server.h"

#include <cstring>

namespace randomized {

namespace {

std::string TextOf(const DevicePath* path) {
    if (path == nullptr) return "";
    // strnlen stops at the end of the array, so a Path filled to its last byte without a
    // terminator is not read beyond it.
    return std::string(path->Path, strnlen(path->Path, sizeof path->Path));
}

}  // namespace

HRESULT TRELLON_COM_CALL RelaySink::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0 &&
        std::memcmp(&iid, &IID_ProgressSink, sizeof iid) != 0)
        return E_NOINTERFACE;
    *object = static_cast<ProgressSinkInterface*>(this);
    // No AddRef: the relay is a member of FaultServer, lives exactly as long as it does, and its
    // AddRef and Release return fixed numbers.
    return S_OK;
}

HRESULT TRELLON_COM_CALL RelaySink::OnProgress(uint16_t percent, int32_t* cancel) {
    FaultServer& server = server_;
    ++server.progressCalls_;
    // The counter has already moved, so the first callback of a step compares as 1 and a
    // stopAtProgress of 0 matches none.
    if (server.plan_.stop != StopKind::None &&
        server.progressCalls_ == server.plan_.stopAtProgress) {
        // The user presses the key, or Far's control handler reports the break, while the
        // server works: before the plug-in hears of this chunk.
        server.deliverStop_(server.plan_.stop);
        // Outside Call the index is -1, as for progress during Connect; the stop is then delivered
        // but marked on no entry.
        if (server.runningCall_ >= 0)
            server.journal_.calls[static_cast<size_t>(server.runningCall_)].stopDelivered =
                server.plan_.stop;
    }
    if (server.pluginSink_ == nullptr) {
        *cancel = 0;
        return S_OK;
    }
    // The plug-in's sink fills `cancel` itself, so its answer to the stop goes back to the server
    // unchanged.
    return server.pluginSink_->OnProgress(percent, cancel);
}

HRESULT TRELLON_COM_CALL RelaySink::OnProgressText(const char* text) {
    return server_.pluginSink_ != nullptr ? server_.pluginSink_->OnProgressText(text) : S_OK;
}

HRESULT TRELLON_COM_CALL RelaySink::ReportZero(DWORD first, DWORD* out) {
    return server_.pluginSink_ != nullptr ? server_.pluginSink_->ReportZero(first, out) : S_OK;
}

HRESULT TRELLON_COM_CALL RelaySink::Ignore(DWORD first, DWORD second) {
    return server_.pluginSink_ != nullptr ? server_.pluginSink_->Ignore(first, second) : S_OK;
}

FaultServer::FaultServer(DeviceServer* inner, Journal& journal,
                         std::function<void(StopKind)> deliverStop)
    : inner_(inner), journal_(journal), deliverStop_(std::move(deliverStop)), relay_(*this) {}

// Reached from Release when the count hits 0. Members outlive this body, so relay_ is still there
// for callbacks made while the inner server is released, and pluginSink_ must stay valid until
// that is done.
FaultServer::~FaultServer() {
    // The real server goes first: it may still call the relay on its way out.
    inner_->Release();
    if (pluginSink_ != nullptr) pluginSink_->Release();
}

// The journal and runningCall_ are left alone: the journal runs on across steps, and Call restores
// the index itself.
void FaultServer::StartStep(const FaultPlan& plan) {
    plan_ = plan;
    calls_ = 0;
    listings_ = 0;
    progressCalls_ = 0;
    faultFired_ = false;
}

// Counts are advanced before they are compared, so plan numbers start at 1 and 0 matches nothing.
// Take failCall 2 and the calls ListDirectory, FileCopy, ListDirectory, FileDelete: with
// spareListings the listings are skipped, FileCopy is 1 and FileDelete is 2 and fails; without it
// FileCopy is already the second call and fails.
template <class Forward>
HRESULT FaultServer::Call(const char* operation, const DevicePath* first, const DevicePath* second,
                          uint16_t overwrite, Forward forward) {
    JournalCall call;
    call.sequence = journal_.Next();
    call.operation = operation;
    call.firstLocation = first != nullptr ? first->Location : 0;
    call.first = TextOf(first);
    call.secondLocation = second != nullptr ? second->Location : 0;
    call.second = TextOf(second);
    call.overwrite = overwrite;
    // The entry is reached by index from here on, because a call made from inside `forward` may
    // append to the vector and move its elements.
    const size_t index = journal_.calls.size();
    journal_.calls.push_back(call);

    const bool listing = std::strcmp(operation, "ListDirectory") == 0;
    if (listing) ++listings_;
    const bool counted = !(listing && plan_.spareListings);
    if (counted) ++calls_;
    HRESULT failure = kServerOk;
    // A listing that matches both plans gets kListingFailure, as this test comes first.
    if (listing && plan_.failListing == listings_)
        failure = kListingFailure;
    else if (counted && plan_.failCall == calls_)
        failure = plan_.failCode;
    // A planned failCode equal to kServerOk injects nothing: the call simply runs.
    if (failure != kServerOk) {
        faultFired_ = true;
        journal_.calls[index].injected = true;
        journal_.calls[index].result = failure;
        return failure;
    }
    // Saved and put back because a progress callback may lead to another call before this one
    // ends; later callbacks then belong to the outer call again.
    int previous = runningCall_;
    runningCall_ = static_cast<int>(index);
    HRESULT result = forward();
    runningCall_ = previous;
    journal_.calls[index].result = result;
    return result;
}

HRESULT TRELLON_COM_CALL FaultServer::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0 &&
        std::memcmp(&iid, &IID_DeviceServer, sizeof iid) != 0)
        return E_NOINTERFACE;
    *object = static_cast<DeviceServer*>(this);
    AddRef();
    return S_OK;
}

ULONG TRELLON_COM_CALL FaultServer::AddRef() {
    return ++references_;
}

ULONG TRELLON_COM_CALL FaultServer::Release() {
    ULONG left = --references_;
    // The count is returned from a local, since no member may be touched after the delete.
    if (left == 0) delete this;
    return left;
}

// The new sink gains its reference before the old one loses its own, so registering the same sink
// twice cannot drop its count to 0 in between. A null sink also unregisters the relay from the
// inner server.
HRESULT TRELLON_COM_CALL FaultServer::RegisterSink(ProgressSinkInterface* sink) {
    // Held as a real server holds it, until the server goes.
    if (sink != nullptr) sink->AddRef();
    if (pluginSink_ != nullptr) pluginSink_->Release();
    pluginSink_ = sink;
    return inner_->RegisterSink(sink != nullptr ? &relay_ : nullptr);
}

// Connect and Disconnect bypass Call: they are not in the journal and do not use up a failCall
// number.
HRESULT TRELLON_COM_CALL FaultServer::Connect(DWORD timeout) {
    return inner_->Connect(timeout);
}

HRESULT TRELLON_COM_CALL FaultServer::Disconnect() {
    return inner_->Disconnect();
}

HRESULT TRELLON_COM_CALL FaultServer::GetDriveLetters(const DevicePath* where, char* letters,
                                                      DWORD size) {
    return Call("GetDriveLetters", where, nullptr, 0,
                [&] { return inner_->GetDriveLetters(where, letters, size); });
}

HRESULT TRELLON_COM_CALL FaultServer::GetDrive(const DevicePath* root, DeviceRecordObject** drive) {
    // Cleared here because an injected failure never runs the lambda, and the caller must not be
    // left with an old pointer. ListDirectory and GetMachineInfo do the same.
    if (drive != nullptr) *drive = nullptr;
    return Call("GetDrive", root, nullptr, 0, [&] { return inner_->GetDrive(root, drive); });
}

HRESULT TRELLON_COM_CALL FaultServer::FileCopy(const DevicePath* source, const DevicePath* target,
                                               uint16_t overwrite) {
    return Call("FileCopy", source, target, overwrite,
                [&] { return inner_->FileCopy(source, target, overwrite); });
}

HRESULT TRELLON_COM_CALL FaultServer::FileDelete(const DevicePath* path) {
    return Call("FileDelete", path, nullptr, 0, [&] { return inner_->FileDelete(path); });
}

HRESULT TRELLON_COM_CALL FaultServer::FileMove(const DevicePath* source, const DevicePath* target,
                                               uint16_t overwrite) {
    return Call("FileMove", source, target, overwrite,
                [&] { return inner_->FileMove(source, target, overwrite); });
}

HRESULT TRELLON_COM_CALL FaultServer::ListDirectory(const DevicePath* pattern,
                                                    DeviceEnumerator** entries, uint16_t* count) {
    if (entries != nullptr) *entries = nullptr;
    if (count != nullptr) *count = 0;
    // Call takes its own index from the same size before it appends, so this is the entry it is
    // about to write.
    const size_t index = journal_.calls.size();
    HRESULT result = Call("ListDirectory", pattern, nullptr, 0,
                          [&] { return inner_->ListDirectory(pattern, entries, count); });
    // Only a listing that really succeeded is lied about. The enumerator in `entries` is left as
    // the inner server gave it, so the entries can still be there behind a count of 0.
    if (result == kServerOk && plan_.lieAtListing == listings_ && count != nullptr &&
        index < journal_.calls.size() && !journal_.calls[index].injected) {
        // A server that counts 65,536 entries in 16 bits, or simply says 0.
        *count = 0;
        faultFired_ = true;
        journal_.calls[index].countLied = true;
    }
    return result;
}

HRESULT TRELLON_COM_CALL FaultServer::DirCreate(const DevicePath* path) {
    return Call("DirCreate", path, nullptr, 0, [&] { return inner_->DirCreate(path); });
}

HRESULT TRELLON_COM_CALL FaultServer::DirRemove(const DevicePath* path) {
    return Call("DirRemove", path, nullptr, 0, [&] { return inner_->DirRemove(path); });
}

HRESULT TRELLON_COM_CALL FaultServer::DirCopy(const DevicePath* source, const DevicePath* target,
                                              uint16_t overwrite) {
    return Call("DirCopy", source, target, overwrite,
                [&] { return inner_->DirCopy(source, target, overwrite); });
}

HRESULT TRELLON_COM_CALL FaultServer::DirMove(const DevicePath* source, const DevicePath* target,
                                              uint16_t overwrite) {
    return Call("DirMove", source, target, overwrite,
                [&] { return inner_->DirMove(source, target, overwrite); });
}

HRESULT TRELLON_COM_CALL FaultServer::GetMachineInfo(DWORD kind, DeviceRecordObject** info) {
    if (info != nullptr) *info = nullptr;
    // The kind is recorded in the journal's `overwrite` field, cut to 16 bits: 0x10002 is written
    // as 2, while the inner server gets the full value.
    return Call("GetMachineInfo", nullptr, nullptr, static_cast<uint16_t>(kind),
                [&] { return inner_->GetMachineInfo(kind, info); });
}

}  // namespace randomized
