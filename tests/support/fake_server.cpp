/*
 * Plays the device server for the plug-in: a call on FakeServer is logged with its arguments,
 * takes the next scripted result for its operation, and only on 0 gets its data from what the test
 * has set. Drives, entries and machine information go out as record objects that Objects keeps
 * alive, while a listing's enumerator deletes itself on its last Release. Transfers and deletes
 * run the test's hook before they are logged. ServerRegistration puts a class factory in front of
 * the server, so that COM creates the plug-in's server from the test's own object. The Make
 * functions build the raw records the test fills the server with.
 */
#include "tests/support/fake_server.h"

#include <cstring>

namespace {

// A listing's enumerator: the entries stay the server's; the enumerator goes with its last
// Release, which the server counts.
class FakeEnumerator final : public EnumeratorSkeleton<FakeEnumerator> {
public:
    // The entries are borrowed from the server's Objects and the last Release writes to the
    // server's counter, so the server must outlive its enumerators.
    FakeEnumerator(FakeServer& server, std::vector<DeviceRecordObject*> entries)
        : server_(server), entries_(std::move(entries)) {}

private:
    friend Skeleton;
    friend Unknown;

    // The guard stands until the call has returned, so that whatever the body allocates counts as
    // the device's work and not the plug-in's.
    template <class Call>
    HRESULT Answer(Call call) {
        OutsideThePlugin outside;
        return call();
    }
    void Released(ULONG left) {
        // The counter is raised before the delete because it is reached through a member; nothing
        // may touch the object after that. ServeListDirectory makes the enumerator with new, which
        // is why it can delete itself here.
        if (left != 0) return;
        ++server_.EnumeratorsReleased;
        delete this;
    }
    // Hands out entries from the current position on. With 3 entries, asking for 10 gives 3 and
    // S_FALSE; asking for 3 gives S_OK, and the next request gives 0 and S_FALSE.
    HRESULT ServeNext(ULONG count, DeviceRecordObject** entries, ULONG* fetched) {
        ULONG given = 0;
        while (given < count && position_ < entries_.size())
            entries[given++] = entries_[position_++];
        *fetched = server_.FetchedCount ? *server_.FetchedCount : given;
        // The result goes by the entries really given, even when FetchedCount overrides the number
        // told, so a test can make the two disagree.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT ServeReset() {
        position_ = 0;
        return S_OK;
    }

    FakeServer& server_;
    std::vector<DeviceRecordObject*> entries_;
    size_t position_ = 0;
};

// Copies the whole structure, including what follows the end of the text, so that a test can check
// the unused bytes as well.
std::vector<uint8_t> RecordBytes(const DevicePath* path) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(path);
    return std::vector<uint8_t>(bytes, bytes + sizeof *path);
}

std::string PathText(const DevicePath* path) {
    // One byte longer than the field and zeroed, so that a path filling the field to its last byte
    // still ends in a zero.
    char text[sizeof path->Path + 1] = {};
    std::memcpy(text, path->Path, sizeof path->Path);
    return text;
}

}  // namespace

HRESULT FakeRecordObject::ServeGetRecord(const uint8_t** record) {
    // The pointer handed out leads into Bytes itself: it holds only as long as the object lives
    // and Bytes is not changed.
    ++RecordReads;
    *record = Bytes.data();
    return S_OK;
}

FakeServer::FakeServer() = default;
FakeServer::~FakeServer() = default;

std::vector<ServerCall> FakeServer::CallsOf(const std::string& operation) const {
    // The calls are copied, so a result stays usable after the test has cleared Calls.
    std::vector<ServerCall> found;
    for (const ServerCall& call : Calls)
        if (call.Operation == operation) found.push_back(call);
    return found;
}

std::vector<std::string> FakeServer::Operations() const {
    std::vector<std::string> names;
    for (const ServerCall& call : Calls) names.push_back(call.Operation);
    return names;
}

HRESULT FakeServer::Next(const std::string& operation) {
    // Looking up an operation without a script creates an empty list for it, which means success.
    // A list of {5, 0} answers 5, then 0, and 0 from then on.
    std::deque<HRESULT>& results = Results[operation];
    if (results.empty()) return S_OK;
    HRESULT result = results.front();
    results.pop_front();
    return result;
}

// The call is logged before its result is taken, so failed calls show up in Calls too. A null path
// or target leaves its fields empty.
HRESULT FakeServer::Log(const std::string& operation, const DevicePath* path,
                        const DevicePath* target, uint32_t number) {
    ServerCall call;
    call.Operation = operation;
    if (path) {
        call.Location = path->Location;
        call.Path = PathText(path);
        call.PathBytes = RecordBytes(path);
    }
    if (target) {
        call.TargetLocation = target->Location;
        call.Target = PathText(target);
        call.TargetBytes = RecordBytes(target);
    }
    call.Number = number;
    Calls.push_back(call);
    return Next(operation);
}

void FakeServer::Released(ULONG left) {
    OutsideThePlugin outside;
    // The count starts at the test's own reference, so 1 left means the plug-in has given back its
    // last one. Sink is set to null so that a later rise and fall of the count does not release it
    // again.
    if (left == 1 && Sink != nullptr) {
        Sink->Release();
        Sink = nullptr;
    }
}

HRESULT FakeServer::ServeRegisterSink(ProgressSinkInterface* sink) {
    HRESULT result = Log("RegisterSink", nullptr);
    // A reference is taken only on success, to be given back in Released; a refused registration
    // leaves Sink as it was.
    if (result == S_OK) {
        Sink = sink;
        sink->AddRef();
    }
    return result;
}

HRESULT FakeServer::ServeConnect(DWORD timeout) {
    return Log("Connect", nullptr, nullptr, timeout);
}

HRESULT FakeServer::ServeDisconnect() {
    return Log("Disconnect", nullptr);
}

HRESULT FakeServer::ServeGetDriveLetters(const DevicePath* where, char* letters, DWORD size) {
    // The buffer size is logged as the call's number. No more than the smaller of that size and
    // the 32 bytes of Letters is copied, and a failed call leaves the buffer alone.
    HRESULT result = Log("GetDriveLetters", where, nullptr, size);
    if (result == S_OK)
        std::memcpy(letters, Letters, size < sizeof Letters ? size : sizeof Letters);
    return result;
}

HRESULT FakeServer::ServeGetDrive(const DevicePath* root, DeviceRecordObject** drive) {
    HRESULT result = Log("GetDrive", root);
    *drive = nullptr;
    if (result != S_OK) return result;
    // The drive is found by the first character of the path alone, 'C' for "C:\\", and case
    // counts. A drive that has no record fails even when the scripted result is 0.
    auto found = DriveRecords.find(root->Path[0]);
    if (found == DriveRecords.end()) return static_cast<HRESULT>(ERROR_PATH_NOT_FOUND);
    Objects.push_back(std::make_unique<FakeRecordObject>(found->second));
    *drive = Objects.back().get();
    return S_OK;
}

HRESULT FakeServer::Transfer(const char* operation, const DevicePath* source,
                             const DevicePath* target, uint16_t overwrite) {
    // The hook runs before the call is logged: it does not yet find this call in Calls, but it can
    // still script the result this call will return.
    if (DuringTransfer) DuringTransfer(*this);
    return Log(operation, source, target, overwrite);
}

HRESULT FakeServer::ServeFileCopy(const DevicePath* source, const DevicePath* target,
                                  uint16_t overwrite) {
    return Transfer("FileCopy", source, target, overwrite);
}

HRESULT FakeServer::ServeFileMove(const DevicePath* source, const DevicePath* target,
                                  uint16_t overwrite) {
    return Transfer("FileMove", source, target, overwrite);
}

HRESULT FakeServer::ServeDirCopy(const DevicePath* source, const DevicePath* target,
                                 uint16_t overwrite) {
    return Transfer("DirCopy", source, target, overwrite);
}

HRESULT FakeServer::ServeDirMove(const DevicePath* source, const DevicePath* target,
                                 uint16_t overwrite) {
    return Transfer("DirMove", source, target, overwrite);
}

HRESULT FakeServer::ServeFileDelete(const DevicePath* path) {
    // As in Transfer, the hook comes first, and the delete is logged whatever the hook has done.
    if (DuringDelete) DuringDelete(*this);
    return Log("FileDelete", path);
}

HRESULT FakeServer::ServeDirCreate(const DevicePath* path) {
    return Log("DirCreate", path);
}

HRESULT FakeServer::ServeDirRemove(const DevicePath* path) {
    if (DuringDelete) DuringDelete(*this);
    return Log("DirRemove", path);
}

// The pattern must equal a key of Directories exactly. An unknown one is no error but an empty
// listing, which still gets an enumerator that the caller has to release. Without an override the
// count is cut to 16 bits, so 65,536 entries are announced as 0.
HRESULT FakeServer::ServeListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                       uint16_t* count) {
    HRESULT result = Log("ListDirectory", pattern);
    *entries = nullptr;
    if (result != S_OK) return result;
    std::vector<DeviceRecordObject*> objects;
    auto found = Directories.find(PathText(pattern));
    if (found != Directories.end()) {
        for (const std::vector<uint8_t>& record : found->second) {
            Objects.push_back(std::make_unique<FakeRecordObject>(record));
            objects.push_back(Objects.back().get());
        }
    }
    *count = AnnouncedCount ? *AnnouncedCount : static_cast<uint16_t>(objects.size());
    *entries = new FakeEnumerator(*this, std::move(objects));
    ++EnumeratorsCreated;
    return S_OK;
}

HRESULT FakeServer::ServeGetMachineInfo(DWORD kind, DeviceRecordObject** info) {
    HRESULT result = Log("GetMachineInfo", nullptr, nullptr, kind);
    *info = nullptr;
    if (result != S_OK) return result;
    // The kind is only logged; the same record answers whichever kind is asked for.
    Objects.push_back(std::make_unique<FakeRecordObject>(MachineInfo));
    *info = Objects.back().get();
    return S_OK;
}

// ---- Registration --------------------------------------------------------------------------

struct ServerRegistration::Factory final : IClassFactory {
    explicit Factory(FakeServer* server) : Server(server) {}
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        // Interface ids are compared byte by byte; sizeof on the reference gives the size of the
        // id, not of a pointer.
        if (std::memcmp(&iid, &IID_IClassFactory, sizeof iid) != 0 &&
            std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG TRELLON_COM_CALL AddRef() override { return ++Refs; }
    // Reaching 0 deletes nothing, since the registration owns the factory through factory_.
    ULONG TRELLON_COM_CALL Release() override { return --Refs; }
    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // No new object is made: the plug-in gets the test's own server, so its calls land in the
        // log the test reads.
        return Server->QueryInterface(iid, object);
    }
    HRESULT TRELLON_COM_CALL LockServer(BOOL) override { return S_OK; }
    FakeServer* Server;
    ULONG Refs = 1;
};

ServerRegistration::ServerRegistration(FakeServer* server)
    : factory_(std::make_unique<Factory>(server)) {
    // COM must already be initialized on this thread. REGCLS_MULTIPLEUSE lets the one registration
    // serve repeated creations, and the cookie is needed to take it back.
    CoRegisterClassObject(CLSID_DeviceServer, factory_.get(), CLSCTX_INPROC_SERVER,
                          REGCLS_MULTIPLEUSE, &cookie_);
}

ServerRegistration::~ServerRegistration() {
    // Must come before the factory goes: factory_ is destroyed after this body, when COM no longer
    // hands it out.
    CoRevokeClassObject(cookie_);
}

// ---- Records ---------------------------------------------------------------------------------

std::vector<uint8_t> MakeDriveRecord(const std::string& name, const std::string& description,
                                     uint32_t uniqueId, uint32_t totalSize, uint32_t freeSpace) {
    // Zeroed first, so that bytes no field writes to are 0.
    std::vector<uint8_t> record(DriveRecordLayout::kSize, 0);
    WriteU32(record.data(), DriveRecordLayout::kUniqueId, uniqueId);
    WriteU32(record.data(), DriveRecordLayout::kTotalSize, totalSize);
    WriteU32(record.data(), DriveRecordLayout::kFreeSpace, freeSpace);
    WriteTextField(record.data(), DriveRecordLayout::kName, DriveRecordLayout::kNameSize,
                   name.c_str());
    WriteTextField(record.data(), DriveRecordLayout::kDescription,
                   DriveRecordLayout::kDescriptionSize, description.c_str());
    return record;
}

std::vector<uint8_t> MakeEntryRecord(const std::string& longName, const std::string& shortName,
                                     uint32_t attributes, uint32_t size, uint64_t lastWriteTime) {
    std::vector<uint8_t> record(DirEntryLayout::kRecordSize, 0);
    WriteU32(record.data(), DirEntryLayout::kAttributes, attributes);
    // The 64-bit time is stored as two halves, the low one first: 0x0000000100000002 puts 2 at the
    // offset and 1 four bytes on.
    WriteU32(record.data(), DirEntryLayout::kLastWriteTime, static_cast<uint32_t>(lastWriteTime));
    WriteU32(record.data(), DirEntryLayout::kLastWriteTime + 4,
             static_cast<uint32_t>(lastWriteTime >> 32));
    WriteU32(record.data(), DirEntryLayout::kSize, size);
    WriteTextField(record.data(), DirEntryLayout::kLongName, DirEntryLayout::kLongNameSize,
                   longName.c_str());
    WriteTextField(record.data(), DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize,
                   shortName.c_str());
    return record;
}
