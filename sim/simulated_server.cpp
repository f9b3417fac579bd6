/*
 * Answers connectivity calls out of a folder on disk and a set of settings. A device operation
 * goes through Admit, which checks the connection and the configured faults, then has its device
 * path resolved to a native one, and then works on the file system or builds a record. The four
 * copy and move calls meet in Transfer, which reports to the sink registered at that moment.
 * Record objects for drives and machine information are kept in members, because callers receive
 * bare pointers to them.
 */
#include "sim/simulated_server.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "device/records.h"
#include "sim/directory_listing.h"
#include "sim/entry_enumerator.h"
#include "sim/generated_entries.h"
#include "sim/memory_figures.h"
#include "sim/native_text.h"
#include "sim/record_layouts.h"
#include "sim/wildcard.h"
#include "sim/win32_codes.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// The one kind ServeGetMachineInfo answers; another value gives kInvalidParameter.
constexpr DWORD kMachineInfoKind = 2;
constexpr uint64_t kDefaultDriveBytes = 64ull << 20;
// The drive letter's character code is added to this, so drives without a configured id still
// differ: 'C' (0x43) gives 0x7E11D043.
constexpr uint32_t kDefaultDriveIdBase = 0x7E11D000;
constexpr char kMainDriveDescription[] = "Main memory";
constexpr char kOtherDriveDescription[] = "Storage card";
// The largest count that fits the uint16_t through which ServeListDirectory reports its entries.
constexpr uint16_t kMostEntries = 0xFFFF;
constexpr size_t kShortestRootText = 3;  // "C:\"

std::string TextOf(const DevicePath* path) {
    return std::string(PathText(path->Path, sizeof path->Path));
}

// "D:\Music\" and "D:\Music" name the same folder; "D:\" keeps its backslash.
std::string WithoutTrailingSeparator(std::string text) {
    while (text.size() > kShortestRootText && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return text;
}

// A listing pattern "C:\dir\*.*" -> the folder "C:\dir\" and the pattern "*.*".
void SplitPattern(const std::string& text, std::string* folder, std::string* pattern) {
    // The cut falls after the last separator of either kind and the separator stays with the
    // folder, so "C:\*.*" gives "C:\", still a drive root, and not "C:".
    size_t cut = text.find_last_of("\\/");
    if (cut == std::string::npos) {
        *folder = text;
        pattern->clear();
        return;
    }
    *folder = text.substr(0, cut + 1);
    *pattern = text.substr(cut + 1);
}

}  // namespace

SimulatedServer* SimulatedServer::Create(fs::path deviceRoot,
                                         std::shared_ptr<const DeviceSettings> settings,
                                         LinkWait wait) {
    // A failed allocation gives null instead of an exception, which the factory turns into
    // E_OUTOFMEMORY. Copying the path into the by-value parameter can still throw at the call, so
    // callers need to handle both.
    return new (std::nothrow) SimulatedServer(std::move(deviceRoot), std::move(settings), wait);
}

SimulatedServer::SimulatedServer(fs::path deviceRoot,
                                 std::shared_ptr<const DeviceSettings> settings, LinkWait wait)
    : folder_(std::move(deviceRoot)),
      settings_(std::move(settings)),
      latency_{settings_->link.callLatencyMs, wait} {}

HRESULT SimulatedServer::ServeRegisterSink(ProgressSinkInterface* sink) {
    // Works without a connection, so only the injected fault applies, not Admit's checks.
    const auto& failing = settings_->faults.failingOperations;
    auto found = failing.find("RegisterSink");
    if (found != failing.end()) return found->second;
    // The server's own reference is taken before the member is replaced, so registering the sink
    // it already holds cannot drop that sink's last reference in between. Null is accepted and
    // leaves the server without a sink.
    if (sink != nullptr) sink->AddRef();
    sink_ = ComRef<ProgressSinkInterface>(sink);
    return kOk;
}

HRESULT SimulatedServer::ServeConnect(DWORD) {
    const FaultSettings& faults = settings_->faults;
    auto found = faults.failingOperations.find("Connect");
    // The delay comes first, so a refused connection takes as long as a successful one. After it,
    // connectCode outranks a "Connect" entry in failingOperations, and both outrank the check for
    // an existing connection.
    if (faults.connectDelayMs != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(faults.connectDelayMs));
    if (faults.connectCode != 0) return faults.connectCode;
    if (found != faults.failingOperations.end()) return found->second;
    if (connected_) return kActiveConnections;
    connected_ = true;
    return kOk;
}

HRESULT SimulatedServer::ServeDisconnect() {
    // An injected "Disconnect" fault returns here before connected_ changes, so the connection
    // stays up.
    HRESULT admitted = Admit("Disconnect", nullptr);
    if (admitted != kOk) return admitted;
    connected_ = false;
    return kOk;
}

HRESULT SimulatedServer::FaultForPath(const DevicePath* path) const {
    // PC paths and null pass without a fault; null is left for the operation itself to report.
    if (path == nullptr || path->Location != kLocationDevice) return kOk;
    std::string text = TextOf(path);
    // Patterns are tried in the container's order and the first match decides the code. They are
    // matched against the path as the caller wrote it, before it is resolved. The settings hold
    // UTF-8 while device paths are ANSI, hence the conversion.
    for (const auto& [pattern, code] : settings_->faults.failingPaths)
        if (MatchesWildcard(text, AnsiFromUtf8(pattern))) return code;
    return kOk;
}

HRESULT SimulatedServer::Admit(const char* operation, const DevicePath* first,
                               const DevicePath* second) const {
    // The order decides which code a caller sees: no connection outranks a fault on the operation,
    // that outranks a fault on the first path, and the second path is looked at only when the
    // first has none.
    if (!connected_) return kDeviceNotConnected;
    const auto& failing = settings_->faults.failingOperations;
    auto found = failing.find(operation);
    if (found != failing.end()) return found->second;
    HRESULT fault = FaultForPath(first);
    if (fault == kOk) fault = FaultForPath(second);
    return fault;
}

HRESULT SimulatedServer::ResolveDevicePath(const DevicePath* path, DeviceLocation* location) {
    if (path == nullptr) return E_POINTER;
    if (path->Location != kLocationDevice) return kInvalidParameter;
    return folder_.Resolve(TextOf(path), location);
}

HRESULT SimulatedServer::ServeGetDriveLetters(const DevicePath* where, char* letters, DWORD size) {
    HRESULT admitted = Admit("GetDriveLetters", where);
    if (admitted != kOk) return admitted;
    if (letters == nullptr) return E_POINTER;
    // Clearing the whole buffer first is what ends the letter list, as the copy adds no
    // terminator. Letters "CD" in 4 bytes give 'C', 'D', 0, 0; in 2 bytes they give kOk with no
    // zero after them; in 1 byte they give 'C' and kInsufficientBuffer.
    std::memset(letters, 0, size);
    const auto& hostile = settings_->faults.driveLetters;
    std::string found =
        hostile ? std::string(hostile->begin(), hostile->end()) : folder_.DriveLetters();
    size_t written = std::min<size_t>(found.size(), size);
    std::memcpy(letters, found.data(), written);
    return written == found.size() ? kOk : kInsufficientBuffer;
}

DriveFacts SimulatedServer::DriveFactsOf(char letter) const {
    DriveFacts facts;
    facts.letter = letter;
    DriveSettings configured;
    // Each setting is optional by itself: a drive may fix its size, say, and still get the default
    // id and a computed free space. A letter absent from the settings gets the defaults
    // throughout.
    auto found = settings_->drives.find(letter);
    if (found != settings_->drives.end()) configured = found->second;
    facts.uniqueId =
        configured.uniqueId.value_or(kDefaultDriveIdBase + static_cast<uint32_t>(letter));
    facts.totalSize = configured.totalSize.value_or(kDefaultDriveBytes);
    if (configured.freeSpace) {
        facts.freeSpace = *configured.freeSpace;
    } else {
        uint64_t used = folder_.BytesUsed(letter);
        // With the default 64 MiB and 10 MiB in use, 54 MiB are free. A folder holding more than
        // the drive's size gives 0, where the unsigned subtraction would wrap to a huge number.
        facts.freeSpace = used < facts.totalSize ? facts.totalSize - used : 0;
    }
    facts.description = configured.description
                            ? AnsiFromUtf8(*configured.description)
                            : std::string(letter == kMainMemoryDrive ? kMainDriveDescription
                                                                     : kOtherDriveDescription);
    return facts;
}

HRESULT SimulatedServer::ServeGetDrive(const DevicePath* root, DeviceRecordObject** drive) {
    if (drive == nullptr) return E_POINTER;
    *drive = nullptr;
    // The output is already null here, so each failure from this point on leaves the caller with
    // null and not an old pointer.
    HRESULT admitted = Admit("GetDrive", root);
    if (admitted != kOk) return admitted;
    DeviceLocation location;
    HRESULT resolved = ResolveDevicePath(root, &location);
    if (resolved != kOk) return resolved;
    if (!location.isDriveRoot) return kInvalidParameter;

    // One object per drive for the server's life: a record handed out earlier stays valid
    // and shows the drive as it is now.
    std::vector<uint8_t> record =
        MakeDriveRecord(DriveFactsOf(location.drive), settings_->faults.unterminatedNames);
    // The first request for a letter adds an empty entry, filled below; later ones refresh the
    // same object. The caller gets its bare pointer with no added reference, so removing or
    // replacing an entry would leave earlier callers with a dangling one.
    ComRef<RecordObject>& object = drives_[location.drive];
    if (object)
        object->Refresh(record);
    else
        object = ComRef<RecordObject>(RecordObject::Create(std::move(record), latency_));
    *drive = object.get();
    return kOk;
}

HRESULT SimulatedServer::ServeListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                            uint16_t* count) {
    if (entries == nullptr || count == nullptr) return E_POINTER;
    *entries = nullptr;
    *count = 0;
    HRESULT admitted = Admit("ListDirectory", pattern);
    if (admitted != kOk) return admitted;
    if (pattern == nullptr) return E_POINTER;
    if (pattern->Location != kLocationDevice) return kInvalidParameter;

    std::string folderText, wildcard;
    // The wildcard has to come off before resolving, since only the folder part names something on
    // the device.
    SplitPattern(TextOf(pattern), &folderText, &wildcard);
    DeviceLocation location;
    HRESULT resolved = folder_.Resolve(folderText, &location);
    // Whatever kept the folder from resolving, a listing reports kPathNotFound.
    if (resolved != kOk) return kPathNotFound;

    std::vector<std::vector<uint8_t>> records;
    HRESULT listed =
        ListFolder(location.native, wildcard, settings_->faults.unterminatedNames, &records);
    if (listed != kOk) return listed;
    const FaultSettings& faults = settings_->faults;
    // Generated entries only fill the room left: with 65000 real records and manyEntries at 1000,
    // 535 are added. The size test also keeps the subtraction below from wrapping when the real
    // records alone exceed the limit.
    if (faults.manyEntries != 0 && records.size() < kMostEntries)
        AppendGeneratedEntries(
            location.native, wildcard,
            std::min<uint32_t>(faults.manyEntries,
                               static_cast<uint32_t>(kMostEntries - records.size())),
            faults.unterminatedNames, &records);
    // A folder may really hold more than 65535 entries. Without this cut the cast for the count
    // would wrap, and 65536 entries would be announced as 0.
    if (records.size() > kMostEntries) records.resize(kMostEntries);

    auto objects = std::make_shared<EntryEnumerator::Entries>();
    for (std::vector<uint8_t>& record : records)
        objects->emplace_back(RecordObject::Create(std::move(record), latency_));
    *count = static_cast<uint16_t>(objects->size());
    // A short fetch: the count announces every entry, the enumerator holds fewer.
    size_t withheld = std::min<size_t>(settings_->faults.shortFetch, objects->size());
    // With 5 entries and a shortFetch of 2, the count says 5 and 3 objects remain; a shortFetch of
    // 9 is held to 5 and leaves none. The count must be stored before this line.
    objects->resize(objects->size() - withheld);
    *entries = EntryEnumerator::Create(std::move(objects), latency_);
    return kOk;
}

HRESULT SimulatedServer::Transfer(TransferKind kind, const DevicePath* source,
                                  const DevicePath* target, uint16_t overwrite) {
    // Indexed by TransferKind, so the order must match the enum. The strings are also the keys
    // looked up in failingOperations.
    static const char* const kNames[] = {"FileCopy", "FileMove", "DirCopy", "DirMove"};
    HRESULT admitted = Admit(kNames[static_cast<int>(kind)], source, target);
    if (admitted != kOk) return admitted;
    if (source == nullptr || target == nullptr) return E_POINTER;
    bool toPc = source->Location == kLocationDevice && target->Location == kLocationPc;
    bool toDevice = source->Location == kLocationPc && target->Location == kLocationDevice;
    if (!toPc && !toDevice) return kInvalidParameter;

    // Resolves either side. A PC path is converted directly, an empty result meaning it cannot be
    // used, while a device path goes through the device folder.
    auto nativeOf = [&](const DevicePath* path, fs::path* native) -> HRESULT {
        if (path->Location == kLocationPc) {
            *native = NativeFromPcPath(WithoutTrailingSeparator(TextOf(path)));
            return native->empty() ? kPathNotFound : kOk;
        }
        DeviceLocation location;
        HRESULT resolved = ResolveDevicePath(path, &location);
        *native = location.native;
        return resolved;
    };
    fs::path from, to;
    HRESULT resolved = nativeOf(source, &from);
    // The resolver's own code is dropped: a bad source is a missing file for the file kinds and a
    // missing path for the folder kinds. A bad target below is kPathNotFound for all four.
    if (resolved != kOk)
        return kind == TransferKind::FileCopy || kind == TransferKind::FileMove ? kFileNotFound
                                                                                : kPathNotFound;
    resolved = nativeOf(target, &to);
    if (resolved != kOk) return kPathNotFound;

    TransferEnvironment environment;
    // Only borrowed for this call, with no reference added. It may be null, and the transfer then
    // runs without progress reports and cannot be cancelled through them.
    environment.sink = sink_.get();
    environment.bytesPerSecond = settings_->link.bytesPerSecond;
    environment.chunkDelayMs = settings_->faults.chunkDelayMs;
    environment.writeFailure = settings_->faults.writeFailure;
    environment.deviceNames = folder_.Names();
    bool replace = overwrite != 0;
    std::string sourceText = TextOf(source);
    switch (kind) {
        case TransferKind::FileCopy:
            return CopyFileTo(environment, from, to, replace);
        case TransferKind::FileMove:
            return MoveFileInto(environment, from, to, replace);
        case TransferKind::DirCopy:
            return CopyFolderInto(environment, from, to, replace, sourceText);
        case TransferKind::DirMove:
            return MoveFolderInto(environment, from, to, replace, sourceText);
    }
    // The switch has no default, so a compiler can warn about a kind added without a case; this
    // return keeps such a value from running off the end.
    return kInvalidParameter;
}

// The four transfer calls differ only in the kind they pass, which selects the fault name, the
// not-found code and the routine used in Transfer.
HRESULT SimulatedServer::ServeFileCopy(const DevicePath* source, const DevicePath* target,
                                       uint16_t overwrite) {
    return Transfer(TransferKind::FileCopy, source, target, overwrite);
}

HRESULT SimulatedServer::ServeFileMove(const DevicePath* source, const DevicePath* target,
                                       uint16_t overwrite) {
    return Transfer(TransferKind::FileMove, source, target, overwrite);
}

HRESULT SimulatedServer::ServeDirCopy(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) {
    return Transfer(TransferKind::DirCopy, source, target, overwrite);
}

HRESULT SimulatedServer::ServeDirMove(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) {
    return Transfer(TransferKind::DirMove, source, target, overwrite);
}

HRESULT SimulatedServer::ServeFileDelete(const DevicePath* path) {
    HRESULT admitted = Admit("FileDelete", path);
    if (admitted != kOk) return admitted;
    DeviceLocation location;
    HRESULT resolved = ResolveDevicePath(path, &location);
    if (resolved != kOk) return resolved;
    std::error_code error;
    // symlink_status looks at the entry itself, not at what a link points to. A link whose target
    // is gone still counts as present, and a link to a folder is deleted as a link and not refused
    // as a directory.
    fs::file_status status = fs::symlink_status(location.native, error);
    if (!fs::exists(status)) return kFileNotFound;
    if (fs::is_directory(status)) return kAccessDenied;
    // Made before the disk changes and alive until the method returns, so it spans the removal.
    // Checks that refuse the call stay above it.
    FolderChange change(folder_.Names(), {location.native});
    fs::remove(location.native, error);
    return Win32CodeFrom(error, kAccessDenied);
}

HRESULT SimulatedServer::ServeDirCreate(const DevicePath* path) {
    HRESULT admitted = Admit("DirCreate", path);
    if (admitted != kOk) return admitted;
    DeviceLocation location;
    HRESULT resolved = ResolveDevicePath(path, &location);
    if (resolved != kOk) return resolved;
    std::error_code error;
    // create_directory reports no error for a folder that is already there, so without this check
    // a duplicate would look like success. A file or a dangling link of that name is refused too.
    if (fs::exists(fs::symlink_status(location.native, error))) return kAlreadyExists;
    // One level is made per call: for "C:\a\b" the folder "C:\a" must exist already.
    if (!fs::is_directory(location.native.parent_path(), error)) return kPathNotFound;
    FolderChange change(folder_.Names(), {location.native});
    fs::create_directory(location.native, error);
    return Win32CodeFrom(error, kAccessDenied);
}

HRESULT SimulatedServer::ServeDirRemove(const DevicePath* path) {
    HRESULT admitted = Admit("DirRemove", path);
    if (admitted != kOk) return admitted;
    DeviceLocation location;
    HRESULT resolved = ResolveDevicePath(path, &location);
    if (resolved != kOk) return resolved;
    // Refused before the disk is touched, because remove_all below would take the drive's folder
    // and all its contents.
    if (location.isDriveRoot) return kAccessDenied;
    std::error_code error;
    fs::file_status status = fs::symlink_status(location.native, error);
    if (!fs::exists(status)) return kPathNotFound;
    // A link to a folder lands here as well, since its own status is not a directory.
    if (!fs::is_directory(status)) return kNotADirectory;
    FolderChange change(folder_.Names(), {location.native});
    // Removes the folder with its contents, so it need not be empty. An error partway leaves what
    // was already removed gone.
    fs::remove_all(location.native, error);
    return Win32CodeFrom(error, kAccessDenied);
}

HRESULT SimulatedServer::ServeGetMachineInfo(DWORD kind, DeviceRecordObject** info) {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    HRESULT admitted = Admit("GetMachineInfo", nullptr);
    if (admitted != kOk) return admitted;
    if (kind != kMachineInfoKind) return kInvalidParameter;
    // A copy, because the texts are converted to ANSI and the state index may be replaced, while
    // the settings are const and shared with other servers.
    MachineSettings machine = settings_->machine;
    machine.name = AnsiFromUtf8(machine.name);
    machine.platform = AnsiFromUtf8(machine.platform);
    if (settings_->faults.stateIndex) machine.stateIndex = *settings_->faults.stateIndex;
    // The drives on disk, also when a fault makes the letter buffer lie about them.
    std::vector<DriveFacts> drives;
    for (char letter : folder_.DriveLetters()) drives.push_back(DriveFactsOf(letter));
    std::vector<uint8_t> record = MakeMachineInfoRecord(machine, MemoryFiguresOf(machine, drives));
    // One object serves all calls, as for the drives: a pointer handed out earlier stays valid and
    // shows the refreshed figures.
    if (machineInfo_)
        machineInfo_->Refresh(record);
    else
        machineInfo_ = ComRef<RecordObject>(RecordObject::Create(std::move(record), latency_));
    *info = machineInfo_.get();
    return kOk;
}

}  // namespace sim
