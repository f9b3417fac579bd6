// What the simulated device's unit tests share: a device folder made per test, a server made
// through the factory as a host makes it, a recording progress sink, and path helpers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "device/device_server.h"
#include "platform/pc_path.h"
#include "sim/native_text.h"
#include "sim/simulated_device.h"

namespace simtest {

namespace fs = std::filesystem;

// Records what the server reports; cancels at the N-th progress call when asked to.
class RecordingSink final : public ProgressSinkInterface {
public:
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_ProgressSink) {
            *object = static_cast<ProgressSinkInterface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG TRELLON_COM_CALL AddRef() override { return ++references; }
    ULONG TRELLON_COM_CALL Release() override { return --references; }
    HRESULT TRELLON_COM_CALL OnProgress(uint16_t percent, int32_t* cancel) override {
        percents.push_back(percent);
        events.push_back("progress " + std::to_string(percent));
        *cancel = (cancelAtCall != 0 && static_cast<int>(percents.size()) == cancelAtCall) ? 1 : 0;
        return S_OK;
    }
    HRESULT TRELLON_COM_CALL OnProgressText(const char* text) override {
        texts.emplace_back(text);
        events.push_back(std::string("text ") + text);
        return S_OK;
    }
    HRESULT TRELLON_COM_CALL ReportZero(DWORD, DWORD* out) override {
        if (out != nullptr) *out = 0;
        return S_OK;
    }
    HRESULT TRELLON_COM_CALL Ignore(DWORD, DWORD) override { return S_OK; }

    void Clear() {
        percents.clear();
        texts.clear();
        events.clear();
    }

    ULONG references = 1;
    int cancelAtCall = 0;  // 1-based; 0: never
    std::vector<uint16_t> percents;
    std::vector<std::string> texts;
    std::vector<std::string> events;
};

inline DevicePath MakePath(uint16_t location, const std::string& text) {
    DevicePath path;
    std::memset(&path, 0, sizeof path);
    path.Location = location;
    std::strncpy(path.Path, text.c_str(), sizeof path.Path - 1);
    return path;
}

inline DevicePath Device(const std::string& ansiText) {
    return MakePath(kLocationDevice, ansiText);
}

// The PC path of a native file, as the plug-in would send it.
inline DevicePath Pc(const fs::path& native) {
    return MakePath(kLocationPc, PcPathFromNative(sim::HostTextFromPath(native)));
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that differ from position to position, so that a misplaced chunk shows.
inline std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Every name below `folder`, '/'-separated and sorted, for comparing trees.
inline std::vector<std::string> TreeOf(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder holding the device root ("device") and a PC-side folder ("pc"), removed after
// the test; the server is made when a test first asks for it, so a test can write settings first.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        std::mt19937_64 random(
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        base = fs::temp_directory_path() / ("trellon-sim-" + std::to_string(random()));
        root = base / "device";
        pc = base / "pc";
        fs::create_directories(root / "C");
        fs::create_directories(pc);
    }

    void TearDown() override {
        if (server != nullptr) server->Release();
        std::error_code ignored;
        fs::remove_all(base, ignored);
        CoUninitialize();
    }

    void WriteSettings(const std::string& toml) { WriteFile(root / "device.toml", toml); }

    // Where the system reports no changes, the device sees a change from outside by the
    // folder's time. Where the file system's times move in coarse ticks, a change in the tick
    // of the server's own last change would leave that time as it was (the one change that
    // cannot be seen); a change from outside made by hand comes later than that, and so does a
    // test's, once the clock has moved on.
    void WaitForTheFileClockToMove() {
        const fs::path probe = base / "clock-probe";
        WriteFile(probe, "");
        const fs::file_time_type start = fs::last_write_time(probe);
        for (int attempt = 0; attempt < 1000 && fs::last_write_time(probe) == start; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            WriteFile(probe, "");
        }
        fs::remove(probe);
    }

    // The server, made through the factory and connected, with the sink registered.
    DeviceServer& Server() {
        if (server == nullptr) {
            server = Create();
            if (server == nullptr) throw std::runtime_error("no server: " + factoryError);
            EXPECT_EQ(server->RegisterSink(&sink), 0);
            EXPECT_EQ(server->Connect(10000), 0);
        }
        return *server;
    }

    // A server made as the plug-in makes it, not connected; null when the factory refuses.
    DeviceServer* Create() {
        IClassFactory* factory =
            CreateSimulatedDeviceFactory(sim::HostTextFromPath(root), &factoryError);
        if (factory == nullptr) return nullptr;
        void* object = nullptr;
        HRESULT created = factory->CreateInstance(nullptr, IID_DeviceServer, &object);
        factory->Release();
        return created == S_OK ? static_cast<DeviceServer*>(object) : nullptr;
    }

    fs::path base, root, pc;
    RecordingSink sink;
    DeviceServer* server = nullptr;
    std::string factoryError;
};

}  // namespace simtest
