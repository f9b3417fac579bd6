/*
 * Drives the plug-in's entry points against a fake host and server kept for the whole process. A
 * fuzz target calls Begin, fills the server, lists or describes the panel, then calls Finish. A
 * broken expectation traps, so the fuzzer records that input as a crash.
 */
#include "tests/fuzz/fuzz_plugin.h"

#include <cstring>

FuzzPlugin::FuzzPlugin() {
    CoInitialize(nullptr);
    registration = new ServerRegistration(&server);
    FarStandardFunctions functions;
    PluginStartupInfo info = host.StartupInfo(&functions);
    SetStartupInfo(&info);
}

FuzzPlugin& ThePlugin() {
    // Built on the first call, so start-up runs once and later inputs reuse it.
    static FuzzPlugin plugin;
    return plugin;
}

// Fill the server after this call, which drops the previous input's directories, drive records and
// counts.
DevicePanel* FuzzPlugin::Begin() {
    host.Calls.clear();
    server.Calls.clear();
    server.Results.clear();
    server.Directories.clear();
    server.DriveRecords.clear();
    server.AnnouncedCount.reset();
    server.FetchedCount.reset();
    panel = OpenPlugin(OPEN_DISKMENU, 0);
    if (panel == INVALID_HANDLE_VALUE) __builtin_trap();
    return static_cast<DevicePanel*>(panel);
}

void FuzzPlugin::Finish() {
    ClosePlugin(panel);
    server.Objects.clear();
}

std::vector<uint8_t> Slice(const uint8_t* data, size_t size, size_t offset, size_t length) {
    std::vector<uint8_t> bytes(length, 0);
    // With size 10, offset 8 and length 4, two bytes are copied and two stay zero; the test keeps
    // size - offset from wrapping.
    if (offset < size) std::memcpy(bytes.data(), data + offset, std::min(length, size - offset));
    return bytes;
}

void ListOnce(HANDLE panel) {
    PluginPanelItem* items = nullptr;
    int count = 0;
    if (GetFindData(panel, &items, &count, 0) != 1) __builtin_trap();
    // Touch every name as the host would, so that a missing terminator shows.
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
        total += std::strlen(items[i].FindData.cFileName);
        total += std::strlen(items[i].FindData.cAlternateFileName);
        if (items[i].Description != nullptr) total += std::strlen(items[i].Description);
    }
    if (total > static_cast<size_t>(count) * (260 + 14 + 277)) __builtin_trap();
    FreeFindData(panel, items, count);
}

void DescribeOnce(HANDLE panel) {
    OpenPluginInfo info;
    std::memset(&info, 0, sizeof info);
    GetOpenPluginInfo(panel, &info);
    for (int i = 0; i < info.InfoLinesNumber; ++i) {
        // At most 79 characters pass, leaving room for the terminator in 80.
        if (std::strlen(info.InfoLines[i].Text) >= 80) __builtin_trap();
        if (std::strlen(info.InfoLines[i].Data) >= 80) __builtin_trap();
    }
    if (std::strlen(info.PanelTitle) >= 264) __builtin_trap();
}
