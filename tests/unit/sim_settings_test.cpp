// The simulated device's settings file: the machine record it describes, the faults it injects,
// and the mistakes in it that the factory reports.
#include "device/records.h"
#include "sim/settings.h"
#include "sim/testing/sim_fixture.h"
#include "sim/transfer_run.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::Pc;
using simtest::SimTest;
using simtest::TreeOf;
using simtest::WriteFile;

// Checks how the text of a settings file changes what the simulated device answers. A test that
// needs settings writes them with WriteSettings before it first asks for Server() or Create(),
// then compares return codes, output pointers and raw record bytes with what the text asked for.
// Bad text has to make Create() return null and leave the reason in factoryError. The files the
// tests set up live in two fixture folders: root / "C" is drive C of the device, and pc is the PC
// side. The committed demo file goes straight to the parser instead.
class SimSettings : public SimTest {
protected:
    const uint8_t* MachineRecord() {
        DeviceRecordObject* info = nullptr;
        // An ASSERT_ macro returns without a value and so cannot stand in a function that returns
        // a pointer. The failure is recorded here, and callers stop on the null.
        EXPECT_EQ(Server().GetMachineInfo(2, &info), 0);
        if (info == nullptr) return nullptr;
        const uint8_t* record = nullptr;
        EXPECT_EQ(info->GetRecord(&record), S_OK);
        return record;
    }
};

TEST_F(SimSettings, MachineRecordIsBytePackedAtItsOffsets) {
    WriteSettings(R"(
[machine]
name = "Trellon Field Unit"
platform = "TFU-12345"
unique_id = 0x0123456789ABCDEF
version_major = -3
version_minor = 7
version_build = 0x01020304
width = 240
height = -320
state_index = 3
current_ma = -150
external_power = 1
storage_card = 0xA5A5A5A5
total_memory = 0x11111111
free_memory = 0x22222222
total_storage = 0x33333333
free_storage = 0x44444444
)");
    const uint8_t* record = MachineRecord();
    ASSERT_NE(record, nullptr);
    namespace L = MachineInfoLayout;
    // Bytes that no line below sets must be zero in the real record too, because the comparison
    // covers all of kRecordSize.
    std::vector<uint8_t> expected(L::kRecordSize, 0);
    uint8_t* e = expected.data();
    WriteTextField(e, L::kFirstText, L::kFirstTextSize, "Trellon Field Unit");
    // The 64-bit id is stored as two halves: 0x0123456789ABCDEF gives 0x89ABCDEF here and
    // 0x01234567 in the high field.
    WriteU32(e, L::kUniqueIdLow, 0x89ABCDEF);
    WriteU32(e, L::kUniqueIdHigh, 0x01234567);
    WriteTextField(e, L::kSecondText, L::kSecondTextSize, "TFU-12345");
    // The major version has a single signed byte, so -3 is stored as 0xFD.
    e[L::kVersionMajor] = static_cast<uint8_t>(-3);
    e[L::kVersionMinor] = 7;
    WriteU32(e, L::kVersionBuild, 0x01020304);
    WriteU32(e, L::kWidth, 240);
    // Negative sizes and currents are kept as 32-bit two's complement: -320 becomes 0xFFFFFEC0,
    // and -150 below becomes 0xFFFFFF6A.
    WriteU32(e, L::kHeight, static_cast<uint32_t>(-320));
    WriteU32(e, L::kStateIndex, 3);
    WriteU32(e, L::kCurrentMilliamps, static_cast<uint32_t>(-150));
    WriteU32(e, L::kFirstFlag, 1);
    // The four sizes follow the order total memory, free memory, total storage, free storage. Each
    // has its own digit, so two swapped fields would show.
    WriteU32(e, L::kSizeA, 0x11111111);
    WriteU32(e, L::kSizeB, 0x22222222);
    WriteU32(e, L::kSizeC, 0x33333333);
    WriteU32(e, L::kSizeD, 0x44444444);
    // The flag keeps the whole 32-bit number from storage_card; it is not reduced to 0 or 1.
    WriteU32(e, L::kSecondFlag, 0xA5A5A5A5);
    EXPECT_EQ(std::vector<uint8_t>(record, record + L::kRecordSize), expected);
    // Reads two of the negative values back through the signed readers, which have to restore the
    // sign: 0xFD must come out as -3, not 253.
    EXPECT_EQ(ReadI8(record, L::kVersionMajor), -3);
    EXPECT_EQ(ReadI32(record, L::kHeight), -320);
}

TEST_F(SimSettings, MachineRecordHasDefaultsAndOnlyTheOneKind) {
    const uint8_t* record = MachineRecord();
    ASSERT_NE(record, nullptr);
    // With no settings written, the text at the start of the record must still be a non-empty
    // string.
    EXPECT_GT(std::strlen(reinterpret_cast<const char*>(record)), 0u);
    DeviceRecordObject* info = nullptr;
    // MachineRecord() asks for kind 2. Another kind gives 87 (ERROR_INVALID_PARAMETER) and must
    // leave the output pointer null.
    EXPECT_EQ(Server().GetMachineInfo(1, &info), 87);
    EXPECT_EQ(info, nullptr);
}

TEST_F(SimSettings, LongMachineTextIsCutToItsField) {
    WriteSettings("[machine]\nname = \"" + std::string(40, 'x') + "\"\n");
    const uint8_t* record = MachineRecord();
    ASSERT_NE(record, nullptr);
    // The cut text uses the field to its last byte, so no terminator is left inside it. A reader
    // must stop at the field size and not search for a zero.
    EXPECT_EQ(record[MachineInfoLayout::kFirstTextSize - 1], 'x');
    // The settings give no unique_id, so its default of 1 must be here. Spilled 'x' bytes would
    // read as 0x78787878.
    EXPECT_EQ(ReadU32(record, MachineInfoLayout::kUniqueIdLow), 1u) << "the next field is intact";
}

TEST_F(SimSettings, MistakesAreReportedByTheFactory) {
    // Each text holds one mistake, and the error must contain the mentioned word. Some sit just
    // past a limit: state_index 3 is accepted in the record test above and 4 is refused here,
    // while 200 does not fit the signed byte of version_major.
    struct Case {
        const char* toml;
        const char* mentions;
    } cases[] = {
        {"[machine\n", "device.toml:1"},
        {"[machine]\nwidht = 3\n", "widht"},
        {"[machine]\nsize_a = 3\n", "size_a"},
        {"[machine]\nwidth = \"wide\"\n", "width"},
        {"[machine]\nstate_index = 4\n", "state_index"},
        {"[machine]\nfree_memory = -1\n", "free_memory"},
        {"[machine]\nversion_major = 200\n", "version_major"},
        {"[drives.c]\ndescription = \"x\"\n", "c"},
        {"[drives.C]\ntotal = 1\n", "total"},
        {"[faults]\nfail = { ListDir = 5 }\n", "ListDir"},
        {"[faults]\nfail = { ListDirectory = 0 }\n", "ListDirectory"},
        {"[faults]\nshort_fetch = -1\n", "short_fetch"},
        {"[faults]\nchunk_delay_ms = \"slow\"\n", "chunk_delay_ms"},
        {"[link]\nbytes_per_second = -5\n", "bytes_per_second"},
        {"[link]\ncall_latency_ms = -1\n", "call_latency_ms"},
        {"[unknown]\n", "unknown"},
    };
    for (const Case& c : cases) {
        WriteSettings(c.toml);
        // A settings mistake means no server at all, not one that runs on defaults.
        EXPECT_EQ(Create(), nullptr) << c.toml;
        EXPECT_NE(factoryError.find(c.mentions), std::string::npos)
            << c.toml << " gave: " << factoryError;
    }
}

TEST_F(SimSettings, OperationFaultGivesItsCode) {
    WriteSettings("[faults]\nfail = { ListDirectory = 5, GetMachineInfo = 21 }\n");
    DevicePath pattern = Device("C:\\*.*");
    DeviceEnumerator* enumerator = nullptr;
    // Starts at 9 so that the zero expected below proves the failing call wrote the count.
    uint16_t count = 9;
    EXPECT_EQ(Server().ListDirectory(&pattern, &enumerator, &count), 5);
    EXPECT_EQ(enumerator, nullptr);
    EXPECT_EQ(count, 0);
    DeviceRecordObject* info = nullptr;
    EXPECT_EQ(Server().GetMachineInfo(2, &info), 21);
    DevicePath folder = Device("C:\\Fine");
    EXPECT_EQ(Server().DirCreate(&folder), 0) << "other operations are unaffected";
}

TEST_F(SimSettings, PathFaultGivesItsCodeForEveryOperationOnMatchingPaths) {
    WriteSettings("[faults]\nfail_on = { 'C:\\Locked*' = 32 }\n");
    WriteFile(root / "C" / "Locked" / "a.txt", "x");
    WriteFile(pc / "b.txt", "x");
    // The pattern is C:\Locked*, so the lower-case path shows that case is ignored, and the bare
    // folder shows that the star also matches nothing.
    DevicePath locked = Device("c:\\locked\\a.txt"), lockedFolder = Device("C:\\Locked");
    DevicePath upload = Pc(pc / "b.txt"), open = Device("C:\\b.txt");
    EXPECT_EQ(Server().FileDelete(&locked), 32);
    EXPECT_EQ(Server().DirRemove(&lockedFolder), 32);
    // The source on the PC does not match the pattern; a match on the target is enough to fail the
    // move.
    EXPECT_EQ(Server().FileMove(&upload, &lockedFolder, 0), 32);
    EXPECT_EQ(Server().FileCopy(&upload, &open, 0), 0);
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"Locked", "Locked/a.txt", "b.txt"}));
}

TEST_F(SimSettings, ShortFetchDeliversFewerThanAnnounced) {
    WriteSettings("[faults]\nshort_fetch = 2\n");
    for (const char* name : {"a", "b", "c"}) WriteFile(root / "C" / name, "x");
    DevicePath pattern = Device("C:\\*.*");
    DeviceEnumerator* enumerator = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(Server().ListDirectory(&pattern, &enumerator, &count), 0);
    EXPECT_EQ(count, 3);
    DeviceRecordObject* objects[3] = {};
    ULONG fetched = 0;
    // Three entries are announced and short_fetch holds back two, so one arrives even though the
    // array has room for all three. Callers must go by fetched, not by count.
    enumerator->Next(count, objects, &fetched);
    EXPECT_EQ(fetched, 1u);
    enumerator->Release();
}

TEST_F(SimSettings, UnterminatedNamesFillTheirFields) {
    WriteSettings("[faults]\nunterminated_names = true\n");
    WriteFile(root / "C" / "a.txt", "x");
    DevicePath pattern = Device("C:\\*.*");
    DeviceEnumerator* enumerator = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(Server().ListDirectory(&pattern, &enumerator, &count), 0);
    DeviceRecordObject* entry = nullptr;
    ULONG fetched = 0;
    enumerator->Next(1, &entry, &fetched);
    ASSERT_EQ(fetched, 1u);
    const uint8_t* record = nullptr;
    entry->GetRecord(&record);
    // A null from memchr means that no byte of the whole field is zero, so reading the name as a C
    // string would run past it.
    EXPECT_EQ(std::memchr(record + DirEntryLayout::kLongName, 0, DirEntryLayout::kLongNameSize),
              nullptr);
    EXPECT_EQ(std::memcmp(record + DirEntryLayout::kLongName, "a.txt", 5), 0);
    // The short name keeps its terminator under this setting; the string comparison relies on it.
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DirEntryLayout::kShortName), "A.TXT");
    enumerator->Release();

    // The same setting also fills the description of a drive record, which comes from another
    // call.
    DevicePath driveRoot = Device("C:\\");
    DeviceRecordObject* drive = nullptr;
    ASSERT_EQ(Server().GetDrive(&driveRoot, &drive), 0);
    drive->GetRecord(&record);
    EXPECT_EQ(std::memchr(record + DriveRecordLayout::kDescription, 0,
                          DriveRecordLayout::kDescriptionSize),
              nullptr);
}

TEST_F(SimSettings, ConnectFaultAndDelay) {
    WriteSettings("[faults]\nconnect = 1167\nconnect_delay_ms = 120\n");
    // Create() hands over a server on which the test makes the Connect call itself, so it can time
    // it. The test also has to release it.
    DeviceServer* fresh = Create();
    ASSERT_NE(fresh, nullptr) << factoryError;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fresh->Connect(10000), 1167);
    // Asks for 100 of the 120 ms, which leaves room for coarse timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    char letters[32] = {};
    DevicePath where = Device("C:\\");
    // A failed Connect leaves the device offline, so a later call gives 1167
    // (ERROR_DEVICE_NOT_CONNECTED) as well.
    EXPECT_EQ(fresh->GetDriveLetters(&where, letters, sizeof letters), 1167) << "still offline";
    fresh->Release();
}

TEST_F(SimSettings, ChunkDelayPausesAfterEachChunk) {
    // Four chunks, each followed by a pause of 60 ms.
    WriteSettings("[faults]\nchunk_delay_ms = 60\n");
    WriteFile(pc / "big.bin", simtest::Pattern(3 * sim::kTransferChunkBytes + 100));
    DevicePath source = Pc(pc / "big.bin"), target = Device("C:\\big.bin");
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Server().FileCopy(&source, &target, 0), 0);
    // The pause after the last chunk counts too: 4 * 60 is 240 ms, where pauses just between the
    // chunks would give 180.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4 * 60));
}

TEST_F(SimSettings, DemoDeviceSettingsAreValid) {
    // The committed demo device must start: its settings file is parsed as the factory would.
    fs::path demo = fs::path(__FILE__).parent_path().parent_path().parent_path() / "sim" /
                    "demo-device" / "device.toml";
    // __FILE__ is fixed when the test is built, so the path may not exist on the machine that runs
    // it.
    if (!fs::exists(demo)) GTEST_SKIP() << "the source tree is not at " << demo;
    std::string error;
    std::optional<sim::DeviceSettings> settings =
        sim::ParseDeviceSettings(simtest::ReadFile(demo), "device.toml", &error);
    // Has to stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->machine.name, "Trellon Demo Handheld");
    EXPECT_EQ(settings->drives.count('D'), 1u);
}

}  // namespace
