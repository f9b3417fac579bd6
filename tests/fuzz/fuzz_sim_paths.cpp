// The simulator's reading of device paths and listing patterns: whatever bytes stand in a
// DevicePath (with or without a terminator, either slash, dots, wildcards), resolving and listing
// give a code and never touch anything outside the device folder.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "device/device_server.h"
#include "sim/device_folder.h"
#include "sim/simulated_server.h"
#include "sim/wildcard.h"

namespace {

namespace fs = std::filesystem;

// A small device made once per run: two drives, a folder, a file.
fs::path MakeDeviceFolder() {
    fs::path root = fs::temp_directory_path() / ("trellon-fuzz-sim-paths-" +
                                                 std::to_string(static_cast<long>(::getpid())));
    fs::create_directories(root / "C" / "My Documents");
    fs::create_directories(root / "D");
    std::ofstream(root / "C" / "My Documents" / "note.txt") << "note";
    std::ofstream(root / "C" / "readme.txt") << "readme";
    return root;
}

struct Device {
    fs::path root = MakeDeviceFolder();
    sim::DeviceFolder folder{root};
    sim::SimulatedServer* server =
        sim::SimulatedServer::Create(root, std::make_shared<const sim::DeviceSettings>());
    Device() { server->Connect(0); }
    ~Device() {
        server->Release();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

Device& TheDevice() {
    static Device device;
    return device;
}

bool IsInside(const fs::path& path, const fs::path& root) {
    fs::path normal = path.lexically_normal();
    auto mismatch = std::mismatch(root.begin(), root.end(), normal.begin(), normal.end());
    return mismatch.first == root.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Device& device = TheDevice();

    DevicePath path{};
    path.Location = kLocationDevice;
    std::memcpy(path.Path, data, std::min(size, sizeof path.Path));
    std::string_view text = sim::PathText(path.Path, sizeof path.Path);
    if (text.size() > sizeof path.Path) __builtin_trap();

    sim::DeviceLocation location;
    if (device.folder.Resolve(text, &location) == S_OK &&
        !IsInside(location.native, device.root.lexically_normal()))
        __builtin_trap();  // a path that climbs out of its drive

    DeviceEnumerator* entries = nullptr;
    uint16_t count = 0;
    if (device.server->ListDirectory(&path, &entries, &count) == S_OK) {
        DeviceRecordObject* objects[8] = {};
        ULONG fetched = 0;
        entries->Next(8, objects, &fetched);
        if (fetched > 8 || fetched > count) __builtin_trap();
        entries->Release();
    }
    DeviceRecordObject* drive = nullptr;
    device.server->GetDrive(&path, &drive);

    sim::MatchesWildcard("My Documents", text);
    sim::MatchesWildcard(text, "*.*");
    return 0;
}
