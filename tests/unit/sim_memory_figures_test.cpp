// The machine record's memory and storage figures: left open in the settings, they follow the
// drives (C: the main memory, every other drive a storage card) as they are at each reading.
#include "device/records.h"
#include "sim/testing/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using simtest::SimTest;
using simtest::WriteFile;

// Filled by position from brace lists, here and in the tests, so the order of the fields must not
// change without changing those lists: card flag, total and free memory, total and free storage.
struct Figures {
    uint32_t storageCard, totalMemory, freeMemory, totalStorage, freeStorage;
    bool operator==(const Figures& other) const {
        return storageCard == other.storageCard && totalMemory == other.totalMemory &&
               freeMemory == other.freeMemory && totalStorage == other.totalStorage &&
               freeStorage == other.freeStorage;
    }
};

// GoogleTest prints a failed comparison through this operator; without it the figures would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "card " << f.storageCard << ", memory " << f.freeMemory << " of " << f.totalMemory
               << ", storage " << f.freeStorage << " of " << f.totalStorage;
}

class SimMemoryFigures : public SimTest {
protected:
    // Takes the server as an argument because one test below reads from servers it creates itself.
    static Figures FiguresOf(DeviceServer& server) {
        DeviceRecordObject* info = nullptr;
        EXPECT_EQ(server.GetMachineInfo(2, &info), 0);
        // The failure is already recorded above; all-zero figures let the test carry on without
        // reading through a null pointer.
        if (info == nullptr) return {};
        const uint8_t* record = nullptr;
        info->GetRecord(&record);
        namespace L = MachineInfoLayout;
        return {ReadU32(record, L::kSecondFlag), ReadU32(record, L::kSizeA),
                ReadU32(record, L::kSizeB), ReadU32(record, L::kSizeC), ReadU32(record, L::kSizeD)};
    }
};

TEST_F(SimMemoryFigures, FollowTheDrivesAtEachReading) {
    fs::create_directories(root / "D");
    fs::create_directories(root / "E");
    WriteSettings(R"(
[drives.C]
total_size = 100000
[drives.D]
total_size = 300000
free_space = 250000
[drives.E]
total_size = 20000
)");
    WriteFile(root / "C" / "notes" / "a.txt", std::string(1234, 'a'));
    // Free memory is 100000 - 1234 = 98766. D's free space is fixed at 250000 and E is still
    // empty, so free storage is 250000 + 20000 = 270000.
    EXPECT_EQ(FiguresOf(Server()), (Figures{1, 100000, 98766, 320000, 270000}));

    WriteFile(root / "C" / "b.txt", std::string(766, 'b'));
    WriteFile(root / "E" / "c.txt", std::string(5000, 'c'));
    // C now holds 2000 bytes and E 5000. D keeps its fixed figure, so free storage is 250000 +
    // 15000 = 265000.
    EXPECT_EQ(FiguresOf(Server()), (Figures{1, 100000, 98000, 320000, 265000}));
}

// Figures set in the settings win over the drives, even a card flag with no card drive. Sums too
// large for 32 bits stop at the highest value: D and E together make 0x1FFFFFFFE and show as
// 0xFFFFFFFF.
TEST_F(SimMemoryFigures, SettingsFixSomeAndTheRestFollowWithinThirtyTwoBits) {
    struct Case {
        const char* name;
        const char* cards;  // the drives besides C:
        const char* toml;
        Figures expected;
    } cases[] = {
        {"no card", "", "[drives.C]\ntotal_size = 8192\n", {0, 8192, 8192, 0, 0}},
        {"two set",
         "",
         "[machine]\nfree_memory = 7\nstorage_card = 1\n[drives.C]\ntotal_size = 8192\n",
         {1, 8192, 7, 0, 0}},
        {"past 32 bits",
         "DE",
         "[drives.C]\ntotal_size = 0x123456789\n[drives.D]\ntotal_size = 0xFFFFFFFF\n"
         "[drives.E]\ntotal_size = 0xFFFFFFFF\n",
         {1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folders stay for the cases that follow, so those without a card have to come before
        // the one that makes D and E.
        for (const char* letter = c.cards; *letter != 0; ++letter)
            fs::create_directories(root / std::string(1, *letter));
        WriteSettings(c.toml);
        // A new server for each case, made after its settings were written.
        DeviceServer* server = Create();
        ASSERT_NE(server, nullptr) << factoryError;
        ASSERT_EQ(server->Connect(0), 0);
        EXPECT_EQ(FiguresOf(*server), c.expected);
        server->Release();
    }
}

}  // namespace
