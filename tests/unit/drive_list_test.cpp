// Filling a panel's drive list from the letters the device reports.
#include <string>
#include <vector>

#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

class DriveList : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            server.DriveRecords[letter] =
                MakeDriveRecord(std::string(1, letter) + ":", std::string("Drive ") + letter);
        StartPlugin();
        // Has to follow StartPlugin, so that the exact call counts and empty message lists below
        // cover only the test's own calls.
        Forget();
    }
    std::string Names(const DevicePanel& panel) {
        std::string names;
        for (const DriveRecord& drive : panel.Drives) {
            char name[kFarPathSize];
            CopyTextField(name, sizeof name, drive.Bytes, DriveRecordLayout::kName,
                          DriveRecordLayout::kNameSize);
            names += name;
        }
        return names;
    }
};

struct LetterCase {
    std::string Bytes;  // the 32-byte buffer's start; the rest is zero
    std::string Drives;
};

TEST_F(DriveList, ScansTheLetterBufferUpToAPairOfZeros) {
    // A single zero is skipped and two in a row end the scan, so "C\0D" gives both drives and
    // "A\0\0C" only the first. Lower case, digits and bytes above 0x7F are passed over. With 32
    // letters no zeros follow, and the scan has to stop at the buffer's end; repeated letters are
    // listed again.
    const LetterCase cases[] = {
        {std::string("C\0D", 3), "C:D:"},
        {std::string("\0\0C", 3), ""},
        {std::string("A\0\0C", 4), "A:"},
        {std::string("cC1\x80\xC4Z", 6), "C:Z:"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF",
         "A:B:C:D:E:F:G:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z:"
         "A:B:C:D:E:F:"},
        {std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE\0", 32),
         "A:B:C:D:E:F:G:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z:A:B:C:D:E:"},
    };
    for (const LetterCase& c : cases) {
        SetLetters(server, c.Bytes.data(), c.Bytes.size());
        DevicePanel panel;
        panel.FillDriveList();
        EXPECT_EQ(Names(panel), c.Drives) << "letters: " << c.Bytes;
    }
    EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(DriveList, AsksForEachDriveByItsRootOnTheDevice) {
    SetLetters(server, "CD", 2);
    DevicePanel panel;
    panel.FillDriveList();
    std::vector<ServerCall> letters = server.CallsOf("GetDriveLetters");
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_EQ(letters[0].Location, 2);
    EXPECT_EQ(letters[0].Path, "C:\\");
    EXPECT_EQ(letters[0].Number, 32u);
    std::vector<ServerCall> drives = server.CallsOf("GetDrive");
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].Path, "C:\\");
    EXPECT_EQ(drives[1].Path, "D:\\");
    EXPECT_EQ(drives[1].Location, 2);
}

TEST_F(DriveList, ADriveThatCannotBeReadIsLeftOutSilently) {
    SetLetters(server, "CDE", 3);
    // One result is used up per call, in order: C: succeeds, D: fails with 21, E: succeeds.
    server.Results["GetDrive"] = {0, 21, 0};
    DevicePanel panel;
    panel.FillDriveList();
    EXPECT_EQ(Names(panel), "C:E:");
    EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(DriveList, FailedLettersAreShownAndLeaveTheListEmpty) {
    SetLetters(server, "C", 1);
    server.Results["GetDriveLetters"] = {1167};
    DevicePanel panel;
    panel.FillDriveList();
    EXPECT_TRUE(panel.Drives.empty());
    EXPECT_EQ(host.MessageTexts(),
              std::vector<std::string>{"msg2\nmsg11\n" + OneLineSystemText(1167)});
    EXPECT_TRUE(server.CallsOf("GetDrive").empty());
}

TEST_F(DriveList, RecordsAreCopiedWhole) {
    SetLetters(server, "C", 1);
    server.DriveRecords['C'] = MakeDriveRecord("C:", "Main memory", 0x12AB, 8192, 1024);
    DevicePanel panel;
    panel.FillDriveList();
    ASSERT_EQ(panel.Drives.size(), 1u);
    EXPECT_EQ(DriveUniqueId(panel.Drives[0]), 0x12ABu);
    EXPECT_EQ(DriveTotalSize(panel.Drives[0]), 8192u);
    EXPECT_EQ(DriveFreeSpace(panel.Drives[0]), 1024u);
    // Compares all 572 bytes, so parts of the record that the accessors above do not read count
    // too.
    EXPECT_EQ(std::vector<uint8_t>(panel.Drives[0].Bytes, panel.Drives[0].Bytes + 572),
              server.DriveRecords['C']);
}

}  // namespace
