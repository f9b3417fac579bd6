// The end-to-end sessions' device with odd names (tests/e2e/devices/odd-names), as the simulated
// device serves it natively and under wine: each name listed in the ANSI code page as the
// device spells it (the accented "Ànna.txt" beside the plain "Anna.txt") and each listed file
// read whole as itself. The names that Windows keeps for its devices, and those ending in a dot
// or a blank, are files on the device; the simulator built for Windows reaches its folder
// through plain Windows paths, which cannot name them, so there it lists none of them.
#include <set>

#include "device/records.h"
#include "sim/testing/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::Pc;

struct OddFile {
    const char* folder;
    const char* ansiName;  // code page 1252
    const char* text;
};

const char kAccents[] = "Accents";
const char kReserved[] = "Reserved";

const OddFile kOddFiles[] = {
    {kAccents, "\xC0nna.txt", "Anna with a grave accent\n"},
    {kAccents, "Anna.txt", "Anna without an accent\n"},
    {kAccents, "R\xE9sum\xE9.txt", "Field engineer, accented name\n"},
    {kReserved, "nul.txt", "not the null device\n"},
    {kReserved, "CON", "not the console\n"},
    {kReserved, "aux.h", "not the auxiliary device\n"},
    {kReserved, "COM1.log", "not a serial port\n"},
    {kReserved, "LPT9", "not a printer port\n"},
    {kReserved, "Dot.", "a name ending in a dot\n"},
    {kReserved, "Blank ", "a name ending in a blank\n"},
};

#ifdef _WIN32
constexpr bool kReservedNamesServed = false;
#else
constexpr bool kReservedNamesServed = true;
#endif

bool Served(const OddFile& file) {
    return kReservedNamesServed || std::string(file.folder) != kReserved;
}

// The test's own copying and clean-up must reach those files on Windows too: through the
// extended-length form (\\?\C:\...) the system takes every name as spelt, where a plain path
// would open "CON" as the console and "aux.h" as a port.
fs::path AsSpelt(const fs::path& path) {
#ifdef _WIN32
    return fs::path(L"\\\\?\\" + fs::absolute(path).lexically_normal().make_preferred().native());
#else
    return path;
#endif
}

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
        fs::copy(AsSpelt(fixture), AsSpelt(root), fs::copy_options::recursive);
    }

    void TearDown() override {
        if (server != nullptr) server->Release();
        server = nullptr;
        std::error_code ignored;
        fs::remove_all(AsSpelt(root), ignored);
        SimTest::TearDown();
    }

    std::set<std::string> ListedNames(const std::string& folder) {
        std::set<std::string> names;
        DevicePath pattern = Device("C:\\" + folder + "\\*.*");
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

TEST_F(SimOddNames, EachNameIsListedAsTheDeviceSpellsIt) {
    for (const char* folder : {kAccents, kReserved}) {
        SCOPED_TRACE(folder);
        std::set<std::string> expected;
        for (const OddFile& file : kOddFiles)
            if (std::string(folder) == file.folder && Served(file)) expected.insert(file.ansiName);
        EXPECT_EQ(expected, ListedNames(folder));
    }
}

TEST_F(SimOddNames, EachListedFileIsReadWholeAsItself) {
    int copyNumber = 0;
    for (const OddFile& file : kOddFiles) {
        if (!Served(file)) continue;
        SCOPED_TRACE(file.ansiName);
        // An ordinary name on the PC side: what is tested here is the device's side of the name.
        const fs::path copy = pc / ("copy" + std::to_string(++copyNumber) + ".txt");
        DevicePath source = Device("C:\\" + std::string(file.folder) + "\\" + file.ansiName);
        DevicePath target = Pc(copy);
        ASSERT_EQ(0, Server().FileCopy(&source, &target, 0));
        EXPECT_EQ(file.text, simtest::ReadFile(copy));
    }
}

}  // namespace
