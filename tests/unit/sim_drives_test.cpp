// The simulated device's connection and drives: letters, drive records at their offsets, sizes
// from the settings or from the folder.
#include <cstring>
#include <fstream>

#include "device/records.h"
#include "sim/testing/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::SimTest;
using simtest::WriteFile;

// Checks what the simulated server says about its drives, and when it may be asked. A test lays
// out folders and files below root, writes the settings before its first question, and then asks
// the fixture's server through Letters and DriveRecordOf or directly. That server answers without
// a Connect in the test; the tests of the connection and of the sink make their own with Create,
// because they need one that starts unconnected or that they can release themselves. Several tests
// change the disk between two questions, to show that figures the server keeps do not go stale.
class SimDrives : public SimTest {
protected:
    std::string Letters() {
        char letters[32];
        // Filled with a non-zero byte so that any byte the server fails to write is caught by the
        // zero check below.
        std::memset(letters, 'x', sizeof letters);
        DevicePath where = Device("C:\\");
        EXPECT_EQ(Server().GetDriveLetters(&where, letters, sizeof letters), 0);
        size_t count = 0;
        while (count < sizeof letters && letters[count] != 0) ++count;
        // Everything after the letters is zero.
        for (size_t i = count; i < sizeof letters; ++i) EXPECT_EQ(letters[i], 0) << i;
        return std::string(letters, count);
    }
    // The bytes returned belong to the drive's object, and a later question about the same drive
    // rewrites them in place. Null comes back if the server gave no object or the object gave no
    // record.
    const uint8_t* DriveRecordOf(const std::string& root) {
        DevicePath path = Device(root);
        DeviceRecordObject* drive = nullptr;
        EXPECT_EQ(Server().GetDrive(&path, &drive), 0);
        if (drive == nullptr) return nullptr;
        const uint8_t* record = nullptr;
        EXPECT_EQ(drive->GetRecord(&record), S_OK);
        return record;
    }
};

TEST_F(SimDrives, SingleLetterUpperCaseFoldersAreDrivesInOrder) {
    // Made out of alphabetical order, so the expected CDM shows sorting and not the order of
    // creation. The C folder is not made here; it comes with the fixture.
    fs::create_directories(root / "M");
    fs::create_directories(root / "D");
    fs::create_directories(root / "lower");  // not one upper-case letter: no drive
    fs::create_directories(root / "e");
    fs::create_directories(root / "XY");
    WriteFile(root / "F", "a file named like a drive is no drive");
    WriteSettings("");
    EXPECT_EQ(Letters(), "CDM");
}

// The letters are read again only when the root changes, and every change of its drives is one.
TEST_F(SimDrives, DrivesMadeOrRemovedFromOutsideAreSeen) {
    WriteSettings("");
    ASSERT_EQ(Letters(), "C");
    DevicePath onD = Device("D:\\"), onE = Device("E:\\");
    DeviceRecordObject* drive = nullptr;
    EXPECT_EQ(Server().GetDrive(&onD, &drive), 3);

    // A change within the same tick of the file clock could leave the root's time stamp as it was,
    // and the kept letters would then look current.
    WaitForTheFileClockToMove();
    fs::create_directories(root / "D");
    fs::create_directories(root / "E");
    EXPECT_EQ(Letters(), "CDE");
    // The same path was refused above, so a refusal must not be remembered once the folder exists.
    EXPECT_EQ(Server().GetDrive(&onD, &drive), 0);

    WaitForTheFileClockToMove();
    fs::remove(root / "D");
    // A rename takes one drive away and brings another: with D removed as well, CDE becomes CF.
    fs::rename(root / "E", root / "F");
    EXPECT_EQ(Letters(), "CF");
    EXPECT_EQ(Server().GetDrive(&onD, &drive), 3);
    EXPECT_EQ(Server().GetDrive(&onE, &drive), 3);
}

TEST_F(SimDrives, RecordCarriesSettingsAtTheirOffsets) {
    fs::create_directories(root / "D");
    WriteSettings(R"(
[drives.D]
description = "Storage card"
unique_id = 0xCAFEF00D
total_size = 0x123456789
free_space = 0x100000002
)");
    const uint8_t* record = DriveRecordOf("D:\\");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ReadU32(record, DriveRecordLayout::kUniqueId), 0xCAFEF00Du);
    // The field holds the low 32 bits only: 0x123456789 splits into 0x23456789 here and 0x1 in the
    // high half, and 0x100000002 into 0x2 and 0x1.
    EXPECT_EQ(ReadU32(record, DriveRecordLayout::kTotalSize), 0x23456789u);
    EXPECT_EQ(ReadU32(record, DriveRecordLayout::kFreeSpace), 0x00000002u);
    // The high halves of the 64-bit sizes follow in the bytes the plug-in skips.
    EXPECT_EQ(ReadU32(record, 24), 0x1u);
    EXPECT_EQ(ReadU32(record, 32), 0x1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DriveRecordLayout::kName), "D:");
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DriveRecordLayout::kDescription),
                 "Storage card");
    // Nothing but the fields: the first 16 bytes and the rest of the name field stay zero.
    for (size_t i = 0; i < DriveRecordLayout::kUniqueId; ++i) EXPECT_EQ(record[i], 0) << i;
    // Starts after the two characters of "D:", so the zero that ends the name is checked too.
    for (size_t i = DriveRecordLayout::kName + 2; i < DriveRecordLayout::kDescription; ++i)
        EXPECT_EQ(record[i], 0) << i;
}

TEST_F(SimDrives, FreeSpaceIsTotalLessTheBytesOfTheDrivesFiles) {
    WriteSettings("[drives.C]\ntotal_size = 100000\n");
    WriteFile(root / "C" / "a.bin", std::string(1000, 'a'));
    WriteFile(root / "C" / "sub" / "deeper" / "b.bin", std::string(234, 'b'));
    // The drive is asked for in lower case here and in upper case further down; both must reach
    // the same object.
    const uint8_t* record = DriveRecordOf("c:\\");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ReadU32(record, DriveRecordLayout::kTotalSize), 100000u);
    // No free_space is set, so it is worked out: 1000 bytes in a.bin and 234 two folders down make
    // 1234, which leaves 98766.
    EXPECT_EQ(ReadU32(record, DriveRecordLayout::kFreeSpace), 100000u - 1234u);
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DriveRecordLayout::kDescription),
                 "Main memory");

    // The same object shows the drive as it is at the next call.
    WriteFile(root / "C" / "c.bin", std::string(766, 'c'));
    const uint8_t* again = DriveRecordOf("C:\\");
    // The record is refreshed in its old place, so a pointer kept from the first call now shows
    // the new figure: 1234 + 766 = 2000 bytes used, 98000 free.
    EXPECT_EQ(again, record);
    EXPECT_EQ(ReadU32(record, DriveRecordLayout::kFreeSpace), 100000u - 2000u);
}

// The drive's bytes are counted once and kept while nothing in the drive changes: every change
// from outside, anywhere below the drive, is in the next figure.
TEST_F(SimDrives, FreeSpaceFollowsEveryChangeOfTheDrivesFiles) {
    WriteSettings("[drives.C]\ntotal_size = 100000\n");
    WriteFile(root / "C" / "sub" / "a.bin", std::string(1000, 'a'));
    auto freeSpace = [&] {
        const uint8_t* record = DriveRecordOf("C:\\");
        // Zero stands for a missing record; no step expects it, so a failure cannot pass for a
        // figure.
        return record == nullptr ? 0u : ReadU32(record, DriveRecordLayout::kFreeSpace);
    };
    ASSERT_EQ(freeSpace(), 99000u);
    ASSERT_EQ(freeSpace(), 99000u) << "asked again, unchanged";

    struct Step {
        const char* what;
        // A plain function pointer, so the steps capture nothing and get the drive's folder as
        // their argument.
        void (*change)(const fs::path& drive);
        uint32_t freeAfter;
    };
    // Each step builds on the one before. The bytes on the drive go from 1000 to 1500, 100, 2100,
    // 3100 and back to 100, and each expected figure is 100000 less that.
    const Step steps[] = {
        {"a file grown",
         [](const fs::path& c) {
             // The temporary stream is closed at the end of the statement, so the bytes are in the
             // file before the next question.
             std::ofstream(c / "sub" / "a.bin", std::ios::app) << std::string(500, 'a');
         },
         98500u},
        {"a file cut short", [](const fs::path& c) { fs::resize_file(c / "sub" / "a.bin", 100); },
         99900u},
        {"a file made in a new folder",
         [](const fs::path& c) { WriteFile(c / "sub" / "new" / "b.bin", std::string(2000, 'b')); },
         97900u},
        {"a file grown in that folder",
         [](const fs::path& c) {
             // The folder did not exist when the drive was first counted, so changes inside
             // folders added later must be noticed too.
             std::ofstream(c / "sub" / "new" / "b.bin", std::ios::app) << std::string(1000, 'b');
         },
         96900u},
        {"a folder removed", [](const fs::path& c) { fs::remove_all(c / "sub" / "new"); }, 99900u},
    };
    for (const Step& step : steps) {
        // The steps follow each other with no wait for the file clock, unlike the test of the
        // drive letters.
        step.change(root / "C");
        EXPECT_EQ(freeSpace(), step.freeAfter) << step.what;
    }
}

#ifndef _WIN32
// A file of the drive that is also reachable from elsewhere may change with no report from the
// drive's folders: such a drive is counted afresh at every question.
TEST_F(SimDrives, FreeSpaceFollowsFilesReachedFromOutsideTheDrive) {
    WriteSettings("[drives.C]\ntotal_size = 100000\n");
    WriteFile(base / "outside" / "linked.bin", std::string(1000, 'l'));
    WriteFile(base / "outside" / "named twice.bin", std::string(2000, 'n'));
    fs::create_symlink(base / "outside" / "linked.bin", root / "C" / "link.bin");
    fs::create_hard_link(base / "outside" / "named twice.bin", root / "C" / "second name.bin");
    auto freeSpace = [&] {
        const uint8_t* record = DriveRecordOf("C:\\");
        return record == nullptr ? 0u : ReadU32(record, DriveRecordLayout::kFreeSpace);
    };
    // The symbolic link counts with the size of the file it points to: 1000 + 2000 bytes leave
    // 97000.
    ASSERT_EQ(freeSpace(), 97000u);
    std::ofstream(base / "outside" / "linked.bin", std::ios::app) << std::string(100, 'l');
    EXPECT_EQ(freeSpace(), 96900u);
    // With the symbolic link gone, the hard link alone must keep the drive from being answered out
    // of a kept count. Only its 2000 + 200 bytes remain, which gives 97800.
    fs::remove(root / "C" / "link.bin");
    std::ofstream(base / "outside" / "named twice.bin", std::ios::app) << std::string(200, 'n');
    EXPECT_EQ(freeSpace(), 97800u);
}
#endif

TEST_F(SimDrives, FullDriveShowsNoFreeSpaceRatherThanWrapping) {
    WriteSettings("[drives.C]\ntotal_size = 100\n");
    WriteFile(root / "C" / "big.bin", std::string(500, 'x'));
    const uint8_t* record = DriveRecordOf("C:\\");
    ASSERT_NE(record, nullptr);
    // Unsigned 100 - 500 would wrap to 4294966896 and show a full drive as almost empty.
    EXPECT_EQ(ReadU32(record, DriveRecordLayout::kFreeSpace), 0u);
}

TEST_F(SimDrives, UnknownDriveOrPathBelowARootIsRefused) {
    for (const char* text : {"Q:\\", "C:\\sub", "", "\\"}) {
        DevicePath path = Device(text);
        // A pointer that is neither null nor valid, never followed: it shows that the server
        // itself sets the result to null when it refuses.
        DeviceRecordObject* drive = reinterpret_cast<DeviceRecordObject*>(1);
        EXPECT_NE(Server().GetDrive(&path, &drive), 0) << text;
        EXPECT_EQ(drive, nullptr) << text;
    }
}

TEST_F(SimDrives, ConnectionRules) {
    DeviceServer* fresh = Create();
    ASSERT_NE(fresh, nullptr) << factoryError;
    char letters[32] = {};
    DevicePath where = Device("C:\\");
    // 1167 is the answer whenever there is no connection: before the first Connect, for a
    // Disconnect with nothing to end, and again after Disconnect.
    EXPECT_EQ(fresh->GetDriveLetters(&where, letters, sizeof letters), 1167);
    EXPECT_EQ(fresh->Disconnect(), 1167);
    EXPECT_EQ(fresh->Connect(10000), 0);
    EXPECT_EQ(fresh->Connect(10000), 2402);
    // The refused second Connect must leave the first connection working.
    EXPECT_EQ(fresh->GetDriveLetters(&where, letters, sizeof letters), 0);
    EXPECT_STREQ(letters, "C");
    EXPECT_EQ(fresh->Disconnect(), 0);
    EXPECT_EQ(fresh->GetDriveLetters(&where, letters, sizeof letters), 1167);
    EXPECT_EQ(fresh->Connect(10000), 0);  // a new connection after the old one ended
    fresh->Release();
}

TEST_F(SimDrives, ServerHoldsTheSinkUntilItGoes) {
    DeviceServer* fresh = Create();
    ASSERT_NE(fresh, nullptr) << factoryError;
    simtest::RecordingSink other;
    EXPECT_EQ(fresh->RegisterSink(&sink), 0);
    // One reference is the sink's own and one the server's. Replacing the sink must give the
    // server's back, or the old sink would stay at 2.
    EXPECT_EQ(sink.references, 2u);
    EXPECT_EQ(fresh->RegisterSink(&other), 0);  // a new sink replaces the old one
    EXPECT_EQ(sink.references, 1u);
    EXPECT_EQ(other.references, 2u);
    // The server must go before other leaves the scope, since it holds a pointer to that local
    // object.
    fresh->Release();
    EXPECT_EQ(other.references, 1u);
}

TEST_F(SimDrives, ShortLetterBufferTakesWhatFitsAndSaysSo) {
    fs::create_directories(root / "D");
    fs::create_directories(root / "E");
    char letters[2] = {};
    DevicePath where = Device("C:\\");
    EXPECT_EQ(Server().GetDriveLetters(&where, letters, sizeof letters), 122);
    // Three drives do not fit into two bytes. The buffer is filled to its end with no closing
    // zero, so the length has to be given here.
    EXPECT_EQ(std::string(letters, 2), "CD");
}

TEST_F(SimDrives, FactoryRefusesAMissingFolder) {
    EXPECT_EQ(CreateSimulatedDeviceFactory(sim::HostTextFromPath(base / "nowhere"), &factoryError),
              nullptr);
    // The message must name the folder that was not found.
    EXPECT_NE(factoryError.find("nowhere"), std::string::npos) << factoryError;
}

TEST_F(SimDrives, ClassRegisteredByAHostIsFoundByCoCreateInstance) {
    IClassFactory* factory =
        CreateSimulatedDeviceFactory(sim::HostTextFromPath(root), &factoryError);
    ASSERT_NE(factory, nullptr) << factoryError;
    DWORD cookie = 0;
    // COM keeps its own reference to a registered factory, so the one held here is still the
    // test's to release at the end.
    ASSERT_EQ(CoRegisterClassObject(CLSID_DeviceServer, factory, CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_DeviceServer, nullptr, CLSCTX_INPROC_SERVER, IID_DeviceServer,
                               &object),
              S_OK);
    ASSERT_NE(object, nullptr);
    auto* created = static_cast<DeviceServer*>(object);
    EXPECT_EQ(created->Connect(10000), 0);
    created->Release();
    // A registration left in place would go on handing out servers for this test's folder to later
    // code in the process.
    CoRevokeClassObject(cookie);
    factory->Release();
}

}  // namespace
