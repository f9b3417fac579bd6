// The link's latency per call of the simulated device: every slot of the server, of the
// enumerators it hands out and of its record objects asks for the wait the settings give before
// it answers; the reference counting asks for none. The wait is a hook that only records what
// was asked, so nothing here takes time or measures it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/settings.h"
#include "sim/simulated_server.h"
#include "sim/testing/sim_fixture.h"

namespace {

using simtest::Device;
using simtest::Pc;
using simtest::WriteFile;

// Checks that a simulated server with a latency set asks its wait hook once for each interface
// call and not at all for reference counting. A test builds its server with Make, which parses a
// settings text and passes RecordWait as the hook, so each wait lands in the shared vector asked.
// ExpectOneWaitEach then empties that vector, runs one call and compares what came in. The number
// here must stay equal to the call_latency_ms spelt out in the settings texts of the tests that
// use it.
constexpr uint32_t kLatencyMs = 7;

// What the server asked to wait, one entry per wait.
std::vector<uint32_t> asked;

void RecordWait(uint32_t milliseconds) {
    asked.push_back(milliseconds);
}

// The name only labels a failure. The calls capture the test's locals by reference, so a later
// slot can use a pointer that an earlier one filled in.
struct Slot {
    const char* name;
    std::function<void()> call;
};

class SimCallLatency : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        // The vector lives as long as the program, so what an earlier test left in it is dropped
        // here.
        asked.clear();
        WriteFile(root / "C" / "Notes.txt", "notes");
    }
    void TearDown() override {
        // The server works on the fixture's folder and may still hold its sink, so it goes before
        // the base class tears down. The pointer is null when Make was not reached or gave no
        // server.
        if (made != nullptr) made->Release();
        SimTest::TearDown();
    }

    // A server over the test's device folder with the settings of `toml`, waiting through the
    // recording hook.
    DeviceServer* Make(const std::string& toml) {
        std::string error;
        std::optional<sim::DeviceSettings> settings =
            sim::ParseDeviceSettings(toml, "device.toml", &error);
        // An ASSERT can only be used in a function returning void, so a parse failure is recorded
        // here and null returned; callers stop at their own ASSERT_NE.
        EXPECT_TRUE(settings.has_value()) << error;
        if (!settings) return nullptr;
        // TearDown releases the server through this member, so a test must not drop that reference
        // itself. One call per test: a second would overwrite the pointer to the first server.
        made = sim::SimulatedServer::Create(
            root, std::make_shared<const sim::DeviceSettings>(*settings), RecordWait);
        return made;
    }

    // Each slot asks for exactly one wait of the given length.
    void ExpectOneWaitEach(const std::vector<Slot>& slots, uint32_t milliseconds) {
        for (const Slot& slot : slots) {
            asked.clear();
            slot.call();
            // The braces make a vector of one element holding the value, not one of that many
            // zeros. No wait, two waits or a wait of another length all fail the comparison.
            EXPECT_EQ(asked, std::vector<uint32_t>{milliseconds}) << slot.name;
        }
    }

    DeviceServer* made = nullptr;
};

TEST_F(SimCallLatency, IsReadFromTheLinkSettingsAndIsNoneByDefault) {
    std::string error;
    std::optional<sim::DeviceSettings> given =
        sim::ParseDeviceSettings("[link]\ncall_latency_ms = 250\n", "device.toml", &error);
    ASSERT_TRUE(given.has_value()) << error;
    EXPECT_EQ(given->link.callLatencyMs, 250u);
    EXPECT_EQ(sim::DeviceSettings{}.link.callLatencyMs, 0u);

    DeviceServer* device = Make("");
    ASSERT_NE(device, nullptr);
    char letters[32] = {};
    DevicePath where = Device("C:\\");
    EXPECT_EQ(device->Connect(10000), 0);
    EXPECT_EQ(device->GetDriveLetters(&where, letters, sizeof letters), 0);
    EXPECT_EQ(device->Unused17(), E_NOTIMPL);
    EXPECT_TRUE(asked.empty()) << "no latency set, no call waits";
}

TEST_F(SimCallLatency, EverySlotOfTheServerWaitsBeforeItAnswers) {
    DeviceServer* device = Make("[link]\ncall_latency_ms = 7\n");
    ASSERT_NE(device, nullptr);
    DevicePath driveC = Device("C:\\");
    DevicePath notes = Device("C:\\Notes.txt");
    DevicePath missing = Device("C:\\Missing");
    DevicePath onPc = Pc(pc / "Notes.txt");
    DevicePath pcFolder = Pc(pc);
    DevicePath pattern = Device("C:\\*.*");
    char letters[32] = {};
    DeviceRecordObject* object = nullptr;
    DeviceEnumerator* entries = nullptr;
    uint16_t count = 0;

    // The slots run in this order and depend on it: Connect comes before the calls that need a
    // connection, DirCreate makes the folder that DirRemove takes away, and Disconnect is last.
    // Where a result is not checked, only the wait matters, so a call that fails has to wait as
    // well.
    ExpectOneWaitEach(
        {
            {"RegisterSink", [&] { EXPECT_EQ(device->RegisterSink(&sink), 0); }},
            {"Unused4", [&] { EXPECT_EQ(device->Unused4(), E_NOTIMPL); }},
            {"Unused5", [&] { EXPECT_EQ(device->Unused5(), E_NOTIMPL); }},
            {"Connect", [&] { EXPECT_EQ(device->Connect(10000), 0); }},
            {"GetDriveLetters", [&] { device->GetDriveLetters(&driveC, letters, sizeof letters); }},
            {"GetDrive", [&] { EXPECT_EQ(device->GetDrive(&driveC, &object), 0); }},
            {"Unused10", [&] { device->Unused10(); }},
            {"Unused11", [&] { device->Unused11(); }},
            {"Unused12", [&] { device->Unused12(); }},
            {"FileCopy", [&] { EXPECT_EQ(device->FileCopy(&notes, &onPc, 0), 0); }},
            {"FileDelete", [&] { device->FileDelete(&missing); }},
            {"Unused15", [&] { device->Unused15(); }},
            {"FileMove", [&] { device->FileMove(&missing, &pcFolder, 0); }},
            {"Unused17", [&] { device->Unused17(); }},
            {"ListDirectory",
             [&] {
                 EXPECT_EQ(device->ListDirectory(&pattern, &entries, &count), 0);
                 // Runs before the slot's waits are compared, so a Release that waited would show
                 // up as a second entry.
                 if (entries != nullptr) entries->Release();
             }},
            {"DirCreate", [&] { EXPECT_EQ(device->DirCreate(&missing), 0); }},
            {"DirRemove", [&] { EXPECT_EQ(device->DirRemove(&missing), 0); }},
            {"DirCopy", [&] { device->DirCopy(&missing, &pcFolder, 0); }},
            {"DirMove", [&] { device->DirMove(&missing, &pcFolder, 0); }},
            {"Unused23", [&] { device->Unused23(); }},
            {"Unused24", [&] { device->Unused24(); }},
            {"GetMachineInfo", [&] { EXPECT_EQ(device->GetMachineInfo(2, &object), 0); }},
            {"Disconnect", [&] { EXPECT_EQ(device->Disconnect(), 0); }},
        },
        kLatencyMs);
}

TEST_F(SimCallLatency, EverySlotOfItsEnumeratorsAndRecordsWaitsButTheirCountsDoNot) {
    DeviceServer* device = Make("[link]\ncall_latency_ms = 7\n");
    ASSERT_NE(device, nullptr);
    DevicePath driveC = Device("C:\\");
    DevicePath pattern = Device("C:\\*.*");
    ASSERT_EQ(device->Connect(10000), 0);
    DeviceRecordObject* drive = nullptr;
    DeviceRecordObject* info = nullptr;
    DeviceEnumerator* entries = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(device->GetDrive(&driveC, &drive), 0);
    ASSERT_EQ(device->GetMachineInfo(2, &info), 0);
    ASSERT_EQ(device->ListDirectory(&pattern, &entries, &count), 0);
    // Notes.txt from SetUp is the only entry of the drive; the slots below count on exactly one.
    ASSERT_EQ(count, 1u);

    DeviceRecordObject* entry = nullptr;
    DeviceEnumerator* clone = nullptr;
    ULONG fetched = 0;
    const uint8_t* record = nullptr;
    // Order matters again: Next takes the only entry, and Reset goes back to the start so that
    // Skip(1) still has one to pass over and returns S_OK. Clone and Next fill the pointers that
    // the later slots call through.
    ExpectOneWaitEach(
        {
            {"Next", [&] { EXPECT_EQ(entries->Next(1, &entry, &fetched), S_OK); }},
            {"Reset", [&] { EXPECT_EQ(entries->Reset(), S_OK); }},
            {"Skip", [&] { EXPECT_EQ(entries->Skip(1), S_OK); }},
            {"Clone", [&] { EXPECT_EQ(entries->Clone(&clone), S_OK); }},
            {"the clone's Reset", [&] { EXPECT_EQ(clone->Reset(), S_OK); }},
            {"an entry's GetRecord", [&] { EXPECT_EQ(entry->GetRecord(&record), S_OK); }},
            {"a drive's GetRecord", [&] { EXPECT_EQ(drive->GetRecord(&record), S_OK); }},
            {"the machine's GetRecord", [&] { EXPECT_EQ(info->GetRecord(&record), S_OK); }},
        },
        kLatencyMs);

    // The last GetRecord left its wait in the vector.
    asked.clear();
    void* unknown = nullptr;
    for (IUnknown* object : std::vector<IUnknown*>{device, entries, clone, entry, drive, info}) {
        // QueryInterface adds a reference that the first Release gives back, and AddRef is paired
        // with the second. Each object leaves the loop with the count it came with, so the
        // releases below and in TearDown still find it alive.
        EXPECT_EQ(object->QueryInterface(IID_IUnknown, &unknown), S_OK);
        object->Release();
        object->AddRef();
        object->Release();
    }
    EXPECT_TRUE(asked.empty()) << "reference counting is the caller's own process's business";
    clone->Release();
    entries->Release();
}

}  // namespace
