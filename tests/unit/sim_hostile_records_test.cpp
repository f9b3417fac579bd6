// The hostile records the simulator can be told to send: a garbage letter buffer, a state no
// device has, a listing at the 16-bit count's limit, and a progress sink the server refuses.
#include <cstring>

#include "device/records.h"
#include "sim/settings.h"
#include "sim/testing/sim_fixture.h"
#include "sim/toml_text_guard.h"

namespace {

using simtest::Device;
using simtest::SimTest;
using simtest::WriteFile;

class SimHostileRecords : public SimTest {};

TEST_F(SimHostileRecords, LetterBufferIsSentByteForByte) {
    WriteSettings("[faults]\nletters = [0x63, 0xC4, 0x43, 0x00, 0xFF]\n");
    char letters[32];
    std::memset(letters, 0x55, sizeof letters);
    DevicePath where = Device("C:\\");
    ASSERT_EQ(Server().GetDriveLetters(&where, letters, sizeof letters), 0);
    const char expected[32] = {'\x63', '\xC4', '\x43', '\x00', '\xFF'};  // the rest zeroed
    EXPECT_EQ(std::memcmp(letters, expected, sizeof letters), 0);
}

TEST_F(SimHostileRecords, StateIndexOverridesTheMachineRecord) {
    WriteSettings("[machine]\nstate_index = 2\n[faults]\nstate_index = 0xFFFFFFFF\n");
    DeviceRecordObject* info = nullptr;
    ASSERT_EQ(Server().GetMachineInfo(2, &info), 0);
    const uint8_t* record = nullptr;
    ASSERT_EQ(info->GetRecord(&record), S_OK);
    EXPECT_EQ(ReadU32(record, MachineInfoLayout::kStateIndex), 0xFFFFFFFFu);
}

TEST_F(SimHostileRecords, ManyEntriesFollowTheRealOnesUpToTheCountsLimit) {
    WriteSettings("[faults]\nmany_entries = 65535\n");
    WriteFile(root / "C" / "real.txt", "x");
    DevicePath pattern = Device("C:\\*.*");
    DeviceEnumerator* enumerator = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(Server().ListDirectory(&pattern, &enumerator, &count), 0);
    EXPECT_EQ(count, 65535);
    DeviceRecordObject* entries[2] = {};
    ULONG fetched = 0;
    enumerator->Next(2, entries, &fetched);
    ASSERT_EQ(fetched, 2u);
    const uint8_t* record = nullptr;
    entries[0]->GetRecord(&record);
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DirEntryLayout::kLongName), "real.txt");
    entries[1]->GetRecord(&record);
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DirEntryLayout::kLongName), "G0000001.DAT");
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DirEntryLayout::kShortName),
                 "G0000001.DAT");
    enumerator->Release();

    // A pattern filters the generated entries as it does files on disk.
    DevicePath one = Device("C:\\G0000042.*");
    ASSERT_EQ(Server().ListDirectory(&one, &enumerator, &count), 0);
    EXPECT_EQ(count, 1);
    enumerator->Release();
}

TEST_F(SimHostileRecords, RegisterSinkFaultGivesItsCodeWithoutAConnection) {
    WriteSettings("[faults]\nfail = { RegisterSink = 5 }\n");
    DeviceServer* fresh = Create();
    ASSERT_NE(fresh, nullptr) << factoryError;
    EXPECT_EQ(fresh->RegisterSink(&sink), 5);
    fresh->Release();
}

TEST_F(SimHostileRecords, OutOfRangeValuesAreRefused) {
    const char* cases[] = {
        "[faults]\nletters = [256]\n",
        "[faults]\nletters = [-1]\n",
        "[faults]\nletters = \"CD\"\n",
        "[faults]\nletters = [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,"
        "26,27,28,29,30,31,32,33]\n",
        "[faults]\nstate_index = 0x100000000\n",
        "[faults]\nmany_entries = 65536\n",
    };
    for (const char* toml : cases) {
        WriteSettings(toml);
        EXPECT_EQ(Create(), nullptr) << toml;
        std::string key = std::string(toml).substr(9, std::string(toml).find(' ', 9) - 9);
        EXPECT_NE(factoryError.find(key), std::string::npos) << toml << " gave: " << factoryError;
    }
}

}  // namespace

namespace {

// The settings reader of this toml++ hits undefined behaviour on some characters when it looks
// for whitespace; the simulator refuses them, naming the line, instead of reading on.
TEST(SimSettingsText, CharactersTheReaderCannotTakeAreRefusedWithTheirLine) {
    std::string error;
    EXPECT_FALSE(sim::ParseDeviceSettings("[machine]\nname = \"R\xC3\xA9sum\xC3\xA9\"\n",
                                          "device.toml", &error));
    EXPECT_NE(error.find("device.toml:2"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(sim::ParseDeviceSettings("[\"\"\"\xD0\xA3\n", "device.toml", &error));
    EXPECT_NE(error.find("device.toml:1"), std::string::npos) << error;
    error.clear();
    // A bare key that starts with U+2EFF, as a fuzzer wrote it.
    const std::string radical = "\n\xE2\xBB\xBF";
    EXPECT_FALSE(sim::ParseDeviceSettings(radical + "chi = \"x\"\n", "device.toml", &error));
    EXPECT_NE(error.find("device.toml:2"), std::string::npos) << error;
    error.clear();
    // The edges of that stretch, and U+3000 within it, which the reader does take.
    EXPECT_EQ(sim::LineOfUnreadableCharacter("\xE2\xB1\x9D"), 0u);  // U+2C5D
    EXPECT_EQ(sim::LineOfUnreadableCharacter("\xE2\xB1\x9E"), 1u);  // U+2C5E
    EXPECT_EQ(sim::LineOfUnreadableCharacter("\xE3\x80\x80"), 0u);  // U+3000
    EXPECT_EQ(sim::LineOfUnreadableCharacter("\xE3\x81\x97"), 1u);  // U+3057
    EXPECT_EQ(sim::LineOfUnreadableCharacter("\xE3\x81\x98"), 0u);  // U+3058
    // Outside those ranges non-ASCII texts are read as before.
    std::optional<sim::DeviceSettings> read =
        sim::ParseDeviceSettings("[machine]\nname = \"\xE2\x82\xAC 5\"\n", "device.toml", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->machine.name, "\xE2\x82\xAC 5");
}

}  // namespace
