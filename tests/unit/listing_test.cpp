// The panel's items: drives at the top level, a directory's entries inside a drive.
#include <cstring>
#include <string>
#include <vector>

#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Checks what the plug-in hands the host as panel items, with a scripted server behind it. Each
// test sets up drives or directory entries on the fake server, places the panel, and calls List,
// which fetches the items, copies them and frees them through the plug-in's own exports. Names
// come back as the return value, while the other fields are read from the copies in last. The
// server's call log and enumerator counters and the host's message log then show how the listing
// was made.
class Listing : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Records alone give no drives: the top level stays empty until a test also calls
        // SetLetters.
        server.DriveRecords['C'] = MakeDriveRecord("C:", "Main memory");
        server.DriveRecords['D'] = MakeDriveRecord("D:", "Storage card");
    }
    // Lists the panel's current directory and keeps the items' names.
    std::vector<std::string> List() {
        // Both outputs start with values no good listing returns, so a call that leaves either
        // unset is noticed: an empty listing must give a null pointer, not 1.
        PluginPanelItem* items = reinterpret_cast<PluginPanelItem*>(1);
        int count = -1;
        EXPECT_EQ(GetFindData(handle, &items, &count, 0), 1);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(items[i].FindData.cFileName);
        // The copy has to be made before FreeFindData. It is shallow, so a Description pointer in
        // it is usable afterwards only because it points into panel->Drives. An empty listing
        // leaves last as it was.
        if (count > 0)
            last = std::vector<PluginPanelItem>(items, items + count);
        else
            EXPECT_EQ(items, nullptr);
        FreeFindData(handle, items, count);
        return names;
    }
    void EnterDirectory(const char* path) { PlaceAt(*panel, path); }
    std::vector<PluginPanelItem> last;
};

TEST_F(Listing, TopLevelShowsTheDrivesReadOnce) {
    SetLetters(server, "CD", 2);
    EXPECT_EQ(List(), (std::vector<std::string>{"C:", "D:"}));
    for (size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(Copy(last[i].FindData.dwFileAttributes), 0x10u);
        // Compares addresses, not text: the item borrows the description from the drive record the
        // panel keeps.
        EXPECT_EQ(
            Copy(last[i].Description),
            reinterpret_cast<char*>(panel->Drives[i].Bytes + DriveRecordLayout::kDescription));
        EXPECT_EQ(Copy(last[i].FindData.nFileSizeLow), 0u);
        EXPECT_EQ(last[i].FindData.cAlternateFileName[0], '\0');
    }
    EXPECT_STREQ(last[1].Description, "Storage card");

    // The second listing comes from the drives the panel already holds, so the totals stay at one
    // letters call and one GetDrive for each of the two drives.
    EXPECT_EQ(List().size(), 2u);
    EXPECT_EQ(server.CallsOf("GetDriveLetters").size(), 1u);
    EXPECT_EQ(server.CallsOf("GetDrive").size(), 2u);
}

TEST_F(Listing, TopLevelWithoutDrivesIsEmptyAndAsksAgainNextTime) {
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(List().empty());
    // An empty answer is not remembered as a finished read, so each of the two listings asks
    // again.
    EXPECT_EQ(server.CallsOf("GetDriveLetters").size(), 2u);
    EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(Listing, EveryItemRequestAsksForFreshInformationLines) {
    // Cleared first, so that the 1 seen afterwards can only come from the listing.
    panel->InfoRefresh = 0;
    List();
    EXPECT_EQ(panel->InfoRefresh, 1);
}

TEST_F(Listing, ADirectoryIsListedThroughItsPattern) {
    EnterDirectory("C:\\Docs\\");
    server.Directories["C:\\Docs\\*.*"] = {
        MakeEntryRecord("Report.txt", "REPORT.TXT", 0x20, 1234, 0x01D2000012345678ull),
        MakeEntryRecord("Old", "OLD", 0x10)};
    EXPECT_EQ(List(), (std::vector<std::string>{"Report.txt", "Old"}));
    std::vector<ServerCall> calls = server.CallsOf("ListDirectory");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Location, 2);
    EXPECT_EQ(calls[0].Path, "C:\\Docs\\*.*");

    const FarFindData& report = last[0].FindData;
    EXPECT_EQ(Copy(report.dwFileAttributes), 0x20u);
    EXPECT_EQ(Copy(report.nFileSizeLow), 1234u);
    EXPECT_EQ(Copy(report.nFileSizeHigh), 0u);
    // The 64-bit time 0x01D2000012345678 splits into low half 0x12345678 and high half 0x01D20000.
    EXPECT_EQ(Copy(report.ftLastWriteTime.dwLowDateTime), 0x12345678u);
    EXPECT_EQ(Copy(report.ftLastWriteTime.dwHighDateTime), 0x01D20000u);
    EXPECT_EQ(Copy(report.ftCreationTime.dwLowDateTime), 0u);
    EXPECT_EQ(Copy(report.ftLastAccessTime.dwHighDateTime), 0u);
    EXPECT_STREQ(report.cAlternateFileName, "REPORT.TXT");
    EXPECT_EQ(Copy(last[0].Description), nullptr);
    EXPECT_EQ(Copy(last[1].FindData.dwFileAttributes), 0x10u);
    EXPECT_EQ(server.EnumeratorsReleased, 1);
    EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(Listing, AnEntryOf4GiBOrMoreShowsItsLow32Bits) {
    EnterDirectory("C:\\");
    // The largest size the record's four-byte field can hold; the high half must stay 0, with no
    // sign extension.
    server.Directories["C:\\*.*"] = {MakeEntryRecord("big.iso", "BIG.ISO", 0x20, 0xFFFFFFFFu)};
    List();
    EXPECT_EQ(Copy(last[0].FindData.nFileSizeLow), 0xFFFFFFFFu);
    EXPECT_EQ(Copy(last[0].FindData.nFileSizeHigh), 0u);
}

TEST_F(Listing, AnEmptyDirectoryStillReleasesItsEnumerator) {
    EnterDirectory("C:\\Empty\\");
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(server.EnumeratorsCreated, 1);
    EXPECT_EQ(server.EnumeratorsReleased, 1);
    EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(Listing, AFailedListingIsShownAndGivesNoItems) {
    EnterDirectory("C:\\Gone\\");
    server.Results["ListDirectory"] = {3};
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(host.MessageTexts(),
              std::vector<std::string>{"msg2\nmsg12\n" + OneLineSystemText(3)});
    // A failed listing reports the error but does not move the panel.
    EXPECT_STREQ(panel->CurrentPath, "C:\\Gone\\");
}

TEST_F(Listing, AFetchThatDiffersFromTheCountIsShownAndTheEntriesFetchedAreKept) {
    EnterDirectory("C:\\");
    server.Directories["C:\\*.*"] = {MakeEntryRecord("a", "A"), MakeEntryRecord("b", "B"),
                                     MakeEntryRecord("c", "C")};
    struct Case {
        ULONG Fetched;
        std::vector<std::string> Shown;
    };
    // Three entries are counted each time. Fetching 2 keeps a and b, a claimed 9 is limited to the
    // three, and 0 gives none; each mismatch shows the box.
    for (const Case& c : {Case{2, {"a", "b"}}, Case{9, {"a", "b", "c"}}, Case{0, {}}}) {
        // Clears the previous pass's box; the enumerator count is left to add up to 3.
        host.Calls.clear();
        server.FetchedCount = c.Fetched;
        EXPECT_EQ(List(), c.Shown) << "fetched " << c.Fetched;
        EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"msg2\nmsg13\nno code"});
    }
    EXPECT_EQ(server.EnumeratorsReleased, 3);
}

TEST_F(Listing, NamesWithoutTerminatorsAreCutToTheHostFields) {
    EnterDirectory("C:\\");
    std::vector<uint8_t> record = MakeEntryRecord("", "");
    // Fills the whole field, leaving no zero byte: 260 characters are cut to 259 and the short
    // name's 14 to 13, which leaves room for the host's terminator.
    std::memset(record.data() + DirEntryLayout::kLongName, 'L', DirEntryLayout::kLongNameSize);
    std::memset(record.data() + DirEntryLayout::kShortName, 'S', DirEntryLayout::kShortNameSize);
    server.Directories["C:\\*.*"] = {record};
    ASSERT_EQ(List().size(), 1u);
    EXPECT_EQ(std::string(last[0].FindData.cFileName), std::string(259, 'L'));
    EXPECT_EQ(std::string(last[0].FindData.cAlternateFileName), std::string(13, 'S'));
}

TEST_F(Listing, NationalCharactersCrossTheCodePageBoundaryBothWays) {
    // The directory's OEM name goes to the server in ANSI; entry names come back in OEM.
    const bool russian = GetOEMCP() == 866;
    // The same letter has different bytes on each side: in the Western pair, é is 0x82 in OEM and
    // 0xE9 in ANSI, so a skipped or doubled conversion changes the path or name.
    const char* oemDir = russian ? "C:\\\x84\xAE\xAA\\" : "C:\\Caf\x82\\";
    const char* ansiPattern = russian ? "C:\\\xC4\xEE\xEA\\*.*" : "C:\\Caf\xE9\\*.*";
    const char* ansiName = russian ? "\xCF\xF0\xE8\xE2\xE5\xF2.txt" : "R\xE9sum\xE9.txt";
    const char* oemName = russian ? "\x8F\xE0\xA8\xA2\xA5\xE2.txt" : "R\x82sum\x82.txt";
    EnterDirectory(oemDir);
    server.Directories[ansiPattern] = {MakeEntryRecord(ansiName, "X.TXT")};
    EXPECT_EQ(List(), std::vector<std::string>{oemName});
    ASSERT_EQ(server.CallsOf("ListDirectory").size(), 1u);
    EXPECT_EQ(server.CallsOf("ListDirectory")[0].Path, ansiPattern);
}

TEST_F(Listing, The16BitCountIsServedInFull) {
    EnterDirectory("C:\\Many\\");
    std::vector<std::vector<uint8_t>>& entries = server.Directories["C:\\Many\\*.*"];
    // 65535 is the most an unsigned 16-bit count can hold; read as signed it would be -1. The last
    // name, f65534, shows the end was reached.
    for (int i = 0; i < 65535; ++i) entries.push_back(MakeEntryRecord("f" + std::to_string(i), ""));
    std::vector<std::string> names = List();
    ASSERT_EQ(names.size(), 65535u);
    EXPECT_EQ(names.back(), "f65534");
    EXPECT_TRUE(host.MessageTexts().empty());
}

}  // namespace
