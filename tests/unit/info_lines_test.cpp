// The information panel: the device's properties and each drive's space, cached per panel.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Checks the information panel's lines by asking the plugin for them and flattening each to a
// string. The server holds one machine record with known values; drives are put straight into the
// panel's list or come from a listing. The lines are cached in the panel: Shift+F3 or a new
// listing asks for a refresh, and the next request for the lines reads the device again. The tests
// therefore count server reads as well as comparing texts, and the order of key presses, listings
// and Describe calls matters.
std::vector<uint8_t> MachineRecord() {
    using namespace MachineInfoLayout;
    std::vector<uint8_t> record(kRecordSize, 0);
    WriteTextField(record.data(), kFirstText, kFirstTextSize, "Trellon Field Unit");
    WriteU32(record.data(), kUniqueIdLow, 0xAB);
    WriteU32(record.data(), kUniqueIdHigh, 0x12);
    WriteTextField(record.data(), kSecondText, kSecondTextSize, "Vendor OEM");
    record[kVersionMajor] = 4;
    record[kVersionMinor] = 0xFF;  // a signed 8-bit -1
    WriteU32(record.data(), kVersionBuild, 1234);
    WriteU32(record.data(), kWidth, 240);
    WriteU32(record.data(), kHeight, 320);
    WriteU32(record.data(), kStateIndex, 3);
    WriteU32(record.data(), kCurrentMilliamps, static_cast<uint32_t>(-250));
    WriteU32(record.data(), kFirstFlag, 5);
    // Sizes show in whole kilobytes, rounded down: 1536 gives 1K, 1023 gives 0K and 8192 gives 8K.
    // 0xFFFFFFFF gives 4194303K, which holds only if the value is treated as unsigned.
    WriteU32(record.data(), kSizeA, 1536);
    WriteU32(record.data(), kSizeB, 1023);
    WriteU32(record.data(), kSizeC, 8192);
    WriteU32(record.data(), kSizeD, 0xFFFFFFFFu);
    WriteU32(record.data(), kSecondFlag, 0);
    return record;
}

class InfoLines : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        server.MachineInfo = MachineRecord();
    }
    // Each line as "label|value", separators as "--label".
    std::vector<std::string> Describe() {
        OpenPluginInfo info;
        std::memset(&info, 0, sizeof info);
        GetOpenPluginInfo(handle, &info);
        std::vector<std::string> lines;
        for (int i = 0; i < Copy(info.InfoLinesNumber); ++i) {
            const InfoPanelLine& line = info.InfoLines[i];
            lines.push_back(line.Separator ? "--" + std::string(line.Text)
                                           : std::string(line.Text) + "|" + line.Data);
            if (line.Separator) {
                EXPECT_STREQ(line.Data, "");
            }
        }
        return lines;
    }
    // Puts three drives straight into the panel's list without a letter scan; E: has an empty
    // name. Each record must hold at least sizeof drive.Bytes bytes for the copy.
    void AddDrives() {
        panel->Drives.clear();
        const char* names[][2] = {{"C:", "Main memory"}, {"D:", "Storage card"}, {"E:", ""}};
        for (auto& n : names) {
            DriveRecord drive;
            std::vector<uint8_t> bytes = MakeDriveRecord(n[0], n[1], 0x12AB, 8192, 1024);
            std::memcpy(drive.Bytes, bytes.data(), sizeof drive.Bytes);
            panel->Drives.push_back(drive);
        }
    }
    size_t Reads() { return server.CallsOf("GetMachineInfo").size(); }
};

TEST_F(InfoLines, TheSixteenFixedLines) {
    // State 3 picks msg40, three after the msg37 that state 0 picks further down. The first flag
    // holds 5, not 1, and still counts as set. The unique ID is the high half 0x12 followed by the
    // low half 0xAB, eight hex digits each.
    EXPECT_EQ(Describe(),
              (std::vector<std::string>{
                  "--msg45", "msg46|Trellon Field Unit", "msg47|00000012000000AB",
                  "msg48|Vendor OEM", "msg49|4.-1 build 1234", "msg50|240x320", "--msg51",
                  "msg52|msg40", "msg54|-250 mA", "msg55|msg41", "--msg56", "msg57|0K",
                  "msg58|msg44", "msg59|1K", "msg61|8K", "msg62|4194303K"}));
    ASSERT_EQ(Reads(), 1u);
    EXPECT_EQ(server.CallsOf("GetMachineInfo")[0].Number, 2u);
    EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(InfoLines, ThreeLinesPerDrive) {
    AddDrives();
    std::vector<std::string> lines = Describe();
    // Sixteen fixed lines come first, so the drives start at index 16, and 16 + 3 * 3 makes 25.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 16, lines.end()),
              (std::vector<std::string>{"--C: (Main memory)", "Unique ID|000012AB",
                                        "Free space|1K of 8K", "--D: (Storage card)",
                                        "Unique ID|000012AB", "Free space|1K of 8K", "--E: ()",
                                        "Unique ID|000012AB", "Free space|1K of 8K"}));
}

TEST_F(InfoLines, TextsThatDoNotFitAreCut) {
    using namespace MachineInfoLayout;
    host.Messages[MInfoFirstText] = std::string(200, 'L');
    std::memset(server.MachineInfo.data() + kFirstText, 'T', kFirstTextSize);  // no terminator
    WriteU32(server.MachineInfo.data(), kStateIndex, 7);
    panel->Drives.clear();
    DriveRecord drive;
    std::vector<uint8_t> bytes = MakeDriveRecord("C:", std::string(300, 'd'));
    std::memcpy(drive.Bytes, bytes.data(), sizeof drive.Bytes);
    panel->Drives.push_back(drive);
    std::vector<std::string> lines = Describe();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], std::string(79, 'L') + "|" + std::string(32, 'T'));
    EXPECT_EQ(lines[7], "msg52|? (7)");
    // The separator text stops at 39 characters: "C: (" takes 4, which leaves 35 of the name and
    // no room for the closing bracket. The leading "--" is added by Describe.
    EXPECT_EQ(lines[16], "--C: (" + std::string(39 - 4, 'd'));
}

TEST_F(InfoLines, TheDeviceIsAskedOncePerRefresh) {
    Describe();
    Describe();
    Describe();
    EXPECT_EQ(Reads(), 1u);
    // The key asks for one refresh: of the two Describe calls that follow, one reads the device
    // and the other uses the cache, so the count rises by one.
    ProcessKey(handle, 114, PKF_SHIFT);
    EXPECT_EQ(Describe().size(), 16u);
    Describe();
    EXPECT_EQ(Reads(), 2u);
    PluginPanelItem* items = nullptr;
    int count = 0;
    GetFindData(handle, &items, &count, 0);
    FreeFindData(handle, items, count);
    Describe();
    Describe();
    EXPECT_EQ(Reads(), 3u);
}

TEST_F(InfoLines, AFailedFirstBuildIsSilentAndGivesNoLinesUntilTheNextRefresh) {
    server.Results["GetMachineInfo"] = {1167};
    EXPECT_TRUE(Describe().empty());
    EXPECT_TRUE(Describe().empty());
    // The failure is remembered: the second call gives no lines without asking the device again,
    // although the one queued failure is used up by then.
    EXPECT_EQ(Reads(), 1u);
    EXPECT_TRUE(host.MessageTexts().empty());
    ProcessKey(handle, 114, PKF_SHIFT);
    EXPECT_EQ(Describe().size(), 16u);
}

TEST_F(InfoLines, AFailedLaterBuildKeepsTheEarlierLines) {
    std::vector<std::string> first = Describe();
    const InfoPanelLine* cached = panel->InfoLineCache;
    server.Results["GetMachineInfo"] = {1167};
    ProcessKey(handle, 114, PKF_SHIFT);
    // Only the call that meets the failure comes back empty; the next one shows the earlier lines
    // from the same array.
    EXPECT_TRUE(Describe().empty());
    EXPECT_EQ(Describe(), first);
    EXPECT_EQ(panel->InfoLineCache, cached);
}

// Far redraws the other panel inside Control: an information panel there shows the values read
// afresh at once.
TEST_F(InfoLines, ShiftF3RedrawsTheInformationPanelAtOnce) {
    Describe();
    std::vector<std::vector<std::string>> redrawn;
    host.OnControl = [&](HANDLE plugin, int command) {
        EXPECT_EQ(plugin, handle);
        EXPECT_EQ(command, FCTL_REDRAWANOTHERPANEL);
        // Runs inside ProcessKey, so the refresh has to be marked before the plugin calls Control;
        // otherwise this would describe the cached state 3.
        redrawn.push_back(Describe());
    };
    WriteU32(server.MachineInfo.data(), MachineInfoLayout::kStateIndex, 0);
    EXPECT_EQ(ProcessKey(handle, 114, PKF_SHIFT), 1);
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_EQ(redrawn[0][7], "msg52|msg37");
    EXPECT_EQ(Reads(), 2u);
    EXPECT_EQ(ProcessKey(handle, 115, PKF_SHIFT), 0);  // other keys ask for nothing
    EXPECT_EQ(redrawn.size(), 1u);
}

// The device panel with two listed drives, as Far shows the drive list, and the information
// panel opposite it or not.
class DriveSpaceLines : public InfoLines {
protected:
    void SetUp() override {
        InfoLines::SetUp();
        SetDriveFree('C', 1024);
        SetDriveFree('D', 2048);
        SetLetters(server, "C\0D", 3);
        List();
        Forget();
    }
    void SetDriveFree(char letter, uint32_t freeBytes) {
        const char name[] = {letter, ':', '\0'};
        const char* description = letter == 'C' ? "Main memory" : "Storage card";
        server.DriveRecords[letter] = MakeDriveRecord(name, description, 0x12AB, 8192, freeBytes);
    }
    // A listing, as at every folder entered: it asks for fresh lines.
    void List() {
        PluginPanelItem* items = nullptr;
        int count = 0;
        GetFindData(handle, &items, &count, 0);
        FreeFindData(handle, items, count);
    }
    void ShowInformationPanel(bool shown) {
        host.Opposite[handle].Type = shown ? PTYPE_INFOPANEL : PTYPE_FILEPANEL;
    }
    // The "Free space" values of C: and D:.
    std::vector<std::string> FreeSpace() {
        std::vector<std::string> lines = Describe();
        EXPECT_EQ(lines.size(), 22u);
        if (lines.size() != 22) return {};
        return {lines[18], lines[21]};
    }
    size_t Queries() {
        size_t queries = 0;
        for (const HostCall& call : host.CallsOf("Control"))
            if (call.ItemsNumber == FCTL_GETANOTHERPANELSHORTINFO) ++queries;
        return queries;
    }
};

const std::vector<std::string> kFreeAsListed = {"Free space|1K of 8K", "Free space|2K of 8K"};

// A listing while no information panel shows the lines costs the machine's call alone; the
// drives keep the figures last read, however often the host asks.
TEST_F(DriveSpaceLines, ARefreshWhileNotShownAsksOnlyForTheMachine) {
    SetDriveFree('C', 4096);
    EXPECT_EQ(FreeSpace(), kFreeAsListed);
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"GetMachineInfo"}));
    EXPECT_EQ(panel->DriveSpaceStale, 1);
    EXPECT_EQ(FreeSpace(), kFreeAsListed);
    List();
    EXPECT_EQ(FreeSpace(), kFreeAsListed);
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"GetMachineInfo", "GetMachineInfo"}));
    // Asked at every description while the figures are stale: Far gives no other sign that its
    // information panel has opened.
    EXPECT_EQ(Queries(), 3u);
    for (const HostCall& call : host.CallsOf("Control"))
        EXPECT_EQ(call.Handle, reinterpret_cast<intptr_t>(handle));
}

TEST_F(DriveSpaceLines, TheFirstDescriptionWhileShownReadsEveryDriveAfreshAndRebuildsTheLines) {
    std::vector<std::string> before = Describe();
    const InfoPanelLine* stale = panel->InfoLineCache;
    SetDriveFree('C', 4096);
    SetDriveFree('D', 3072);
    ShowInformationPanel(true);
    Forget();
    std::vector<std::string> lines = Describe();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 16),
              std::vector<std::string>(before.begin(), before.begin() + 16));
    EXPECT_EQ(lines[18], "Free space|4K of 8K");
    EXPECT_EQ(lines[21], "Free space|3K of 8K");
    EXPECT_NE(panel->InfoLineCache, stale);
    EXPECT_EQ(panel->DriveSpaceStale, 0);
    std::vector<ServerCall> reads = server.CallsOf("GetDrive");
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].Path, "C:\\");
    EXPECT_EQ(reads[1].Path, "D:\\");
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"GetDrive", "GetDrive"}));

    // Fresh figures: the host is not asked again, nor the device, until the next refresh.
    Forget();
    EXPECT_EQ(Describe(), lines);
    EXPECT_TRUE(server.Calls.empty());
    EXPECT_EQ(Queries(), 0u);
    // A refresh while shown reads both again, as every Ctrl+R and Shift+F3 does.
    List();
    SetDriveFree('C', 8192);
    EXPECT_EQ(FreeSpace()[0], "Free space|8K of 8K");
    EXPECT_EQ(server.Operations(),
              (std::vector<std::string>{"GetMachineInfo", "GetDrive", "GetDrive"}));
}

// What stays is what was last read, not the drive list's figures; the list's records, into
// which the drive items' descriptions point, never change.
TEST_F(DriveSpaceLines, AHiddenRefreshKeepsTheFiguresLastReadAndAnUnreadableDriveKeepsItsOwn) {
    PluginPanelItem* items = nullptr;
    int count = 0;
    GetFindData(handle, &items, &count, 0);
    ASSERT_EQ(count, 2);
    const std::string description = items[0].Description;
    ShowInformationPanel(true);
    SetDriveFree('C', 4096);
    server.Results["GetDrive"] = {0, 1167};  // D: cannot be read this time
    EXPECT_EQ(FreeSpace(), (std::vector<std::string>{"Free space|4K of 8K", kFreeAsListed[1]}));

    ShowInformationPanel(false);
    SetDriveFree('C', 8192);
    List();
    EXPECT_EQ(FreeSpace(), (std::vector<std::string>{"Free space|4K of 8K", kFreeAsListed[1]}));
    EXPECT_EQ(std::string(items[0].Description), description);
    EXPECT_EQ(DriveFreeSpace(panel->Drives[0]), 1024u);
    FreeFindData(handle, items, count);
}

TEST_F(DriveSpaceLines, AFailedQueryCountsAsNotShown) {
    ShowInformationPanel(true);
    host.ShortInfoFails = true;
    SetDriveFree('C', 4096);
    EXPECT_EQ(FreeSpace(), kFreeAsListed);
    EXPECT_TRUE(server.CallsOf("GetDrive").empty());
    EXPECT_EQ(panel->DriveSpaceStale, 1);
    host.ShortInfoFails = false;
    EXPECT_EQ(FreeSpace()[0], "Free space|4K of 8K");
}

// Far's file search describes the panel on a thread of its own: Far is not asked from there, and
// the drives are read only once the description comes from Far's own thread.
TEST_F(DriveSpaceLines, ADescriptionOffFarsThreadAsksNothing) {
    ShowInformationPanel(true);
    SetDriveFree('C', 4096);
    std::vector<std::string> lines;
    std::thread search([&] { lines = Describe(); });
    search.join();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ((std::vector<std::string>{lines[18], lines[21]}), kFreeAsListed);
    EXPECT_EQ(Queries(), 0u);
    EXPECT_TRUE(server.CallsOf("GetDrive").empty());
    EXPECT_EQ(FreeSpace()[0], "Free space|4K of 8K");
}

// Shift+F3 asks for fresh lines as before; the information panel it redraws reads the drives.
TEST_F(DriveSpaceLines, ShiftF3WhileShownReadsEverythingInsideTheRedraw) {
    Describe();
    ShowInformationPanel(true);
    SetDriveFree('C', 4096);
    std::vector<std::string> redrawn;
    host.OnControl = [&](HANDLE, int) { redrawn = Describe(); };
    Forget();
    EXPECT_EQ(ProcessKey(handle, 114, PKF_SHIFT), 1);
    ASSERT_EQ(redrawn.size(), 22u);
    EXPECT_EQ(redrawn[18], "Free space|4K of 8K");
    EXPECT_EQ(server.Operations(),
              (std::vector<std::string>{"GetMachineInfo", "GetDrive", "GetDrive"}));
}

// Two of our panels side by side: Far describes the panel opposite inside the query, so the
// description is entered again, for the other panel, before the first one's ends.
TEST_F(DriveSpaceLines, TwoPanelsSideBySideAreDescribedInsideEachOthersQuery) {
    HANDLE other = OpenPanel();
    DevicePanel* otherPanel = static_cast<DevicePanel*>(other);
    {
        PluginPanelItem* items = nullptr;
        int count = 0;
        GetFindData(other, &items, &count, 0);
        FreeFindData(other, items, count);
    }
    PlaceAt(*panel, "C:\\");
    PlaceAt(*otherPanel, "D:\\");
    ProcessKey(other, 114, PKF_SHIFT);  // its key label differs from ours
    host.Opposite[handle] = {PTYPE_FILEPANEL, other};
    host.Opposite[other] = {PTYPE_FILEPANEL, handle};
    Forget();

    OpenPluginInfo info;
    std::memset(&info, 0, sizeof info);
    GetOpenPluginInfo(handle, &info);
    // Ours asked once and was told of the other panel's folder; the other panel, described
    // inside, took the lines it was due without asking back.
    std::vector<HostCall> queries = host.CallsOf("Control");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].Handle, reinterpret_cast<intptr_t>(handle));
    EXPECT_EQ(queries[0].Text, "D:\\");
    EXPECT_EQ(otherPanel->InfoRefresh, 0);
    EXPECT_EQ(otherPanel->InfoLineCount, 22);
    EXPECT_EQ(otherPanel->DriveSpaceStale, 1);
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"GetMachineInfo", "GetMachineInfo"}));
    // The module-wide title and key bar hold ours, written after the other panel's.
    EXPECT_STREQ(info.PanelTitle, "Device: C:\\");
    EXPECT_STREQ(info.KeyBar->ShiftTitles[2], "msg65");
    EXPECT_EQ(Copy(info.InfoLinesNumber), 22);

    Forget();
    std::memset(&info, 0, sizeof info);
    GetOpenPluginInfo(other, &info);
    queries = host.CallsOf("Control");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].Handle, reinterpret_cast<intptr_t>(other));
    EXPECT_EQ(queries[0].Text, "C:\\");
    EXPECT_STREQ(info.PanelTitle, "Device: D:\\");
    EXPECT_STREQ(info.KeyBar->ShiftTitles[2], "msg64");
    EXPECT_TRUE(server.Calls.empty());
    ClosePlugin(other);
}

}  // namespace
