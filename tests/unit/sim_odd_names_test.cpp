// The end-to-end sessions' device with odd names (tests/e2e/devices/odd-names), as the simulated
// device serves it natively and under wine: every name listed in the ANSI code page as the
// device spells it (the accented "Ànna.txt" beside the plain "Anna.txt"), and every file, the
// names Windows keeps for its devices and those ending in a dot or a blank among them, read
// whole and deleted as itself, not as a device of the PC or a name without its last character.
#include <set>

#include "device/records.h"
#include "sim/testing/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::Pc;

struct OddFile {
    const char* ansiName;  // code page 1252
    const char* text;
};

const OddFile kOddFiles[] = {
    {"\xC0nna.txt", "Anna with a grave accent\n"},
    {"Anna.txt", "Anna without an accent\n"},
    {"R\xE9sum\xE9.txt", "Field engineer, accented name\n"},
    {"nul.txt", "not the null device\n"},
    {"CON", "not the console\n"},
    {"aux.h", "not the auxiliary device\n"},
    {"COM1.log", "not a serial port\n"},
    {"LPT9", "not a printer port\n"},
    {"Dot.", "a name ending in a dot\n"},
    {"Blank ", "a name ending in a blank\n"},
};

const char kOddFolder[] = "C:\\Odd\\";

class SimOddNames : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        const fs::path fixture =
            fs::path(__FILE__).parent_path().parent_path() / "e2e" / "devices" / "odd-names";
        if (!fs::exists(fixture)) GTEST_SKIP() << "the source tree is not at " << fixture;
        // The names are the device's in code page 1252; another code page spells them otherwise.
        if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
        fs::remove_all(root);
        // Copied as spelt: through plain Windows paths "CON" would be the console.
        fs::copy(sim::TakenAsSpelt(fixture), sim::TakenAsSpelt(root), fs::copy_options::recursive);
    }

    // Removed as spelt too: through a plain Windows path "aux.h" would be opened as the port
    // (under wine that waits for ever).
    void TearDown() override {
        if (server != nullptr) server->Release();
        server = nullptr;
        std::error_code ignored;
        fs::remove_all(sim::TakenAsSpelt(root), ignored);
        SimTest::TearDown();
    }

    std::set<std::string> ListedNames() {
        std::set<std::string> names;
        DevicePath pattern = Device(std::string(kOddFolder) + "*.*");
        DeviceEnumerator* enumerator = nullptr;
        uint16_t announced = 0;
        EXPECT_EQ(Server().ListDirectory(&pattern, &enumerator, &announced), 0);
        if (enumerator == nullptr) return names;
        std::vector<DeviceRecordObject*> objects(announced + 1u, nullptr);
        ULONG fetched = 0;
        enumerator->Next(announced, objects.data(), &fetched);
        for (ULONG i = 0; i < fetched; ++i) {
            const uint8_t* record = nullptr;
            objects[i]->GetRecord(&record);
            char name[DirEntryLayout::kLongNameSize + 1];
            CopyTextField(name, sizeof name, record, DirEntryLayout::kLongName,
                          DirEntryLayout::kLongNameSize);
            names.insert(name);
        }
        enumerator->Release();
        return names;
    }
};

TEST_F(SimOddNames, EveryNameIsListedAsTheDeviceSpellsIt) {
    std::set<std::string> expected;
    for (const OddFile& file : kOddFiles) expected.insert(file.ansiName);
    EXPECT_EQ(expected, ListedNames());
}

TEST_F(SimOddNames, EveryFileIsReadWholeAndDeletedAsItself) {
    int copyNumber = 0;
    for (const OddFile& file : kOddFiles) {
        SCOPED_TRACE(file.ansiName);
        // An ordinary name on the PC side: what is tested here is the device's side of the name.
        const fs::path copy = pc / ("copy" + std::to_string(++copyNumber) + ".txt");
        DevicePath source = Device(kOddFolder + std::string(file.ansiName));
        DevicePath target = Pc(copy);
        ASSERT_EQ(0, Server().FileCopy(&source, &target, 0));
        EXPECT_EQ(file.text, simtest::ReadFile(copy));
        EXPECT_EQ(0, Server().FileDelete(&source));
    }
    EXPECT_EQ(std::set<std::string>(), ListedNames());
}

}  // namespace
