// Moving the panel into directories and back up.
#include <cstring>
#include <string>

#include "device/path_text.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

class Navigation : public PanelTest {
protected:
    std::string Move(const std::string& from, const char* dir, int opMode, int expected) {
        PlaceAt(*panel, from.c_str());
        EXPECT_EQ(SetDirectory(handle, dir, opMode), expected) << from << " + " << dir;
        return panel->CurrentPath;
    }
};

TEST_F(Navigation, GoesUpOneLevel) {
    EXPECT_EQ(Move("C:\\Docs\\", "..", 0, 1), "C:\\");
    EXPECT_EQ(Move("C:\\Docs\\Old\\", "..", 0, 1), "C:\\Docs\\");
    // Going up from a drive's root empties the path, and going up from the drive list succeeds
    // without moving.
    EXPECT_EQ(Move("C:\\", "..", 0, 1), "");
    EXPECT_EQ(Move("", "..", 0, 1), "");
}

TEST_F(Navigation, JoinsNamesAndEndsInOneBackslash) {
    EXPECT_EQ(Move("", "C:", 0, 1), "C:\\");
    EXPECT_EQ(Move("C:\\", "Docs", 0, 1), "C:\\Docs\\");
    EXPECT_EQ(Move("C:\\", "Docs\\", 0, 1), "C:\\Docs\\");
    EXPECT_EQ(Move("C:\\", "a\\b", 0, 1), "C:\\a\\b\\");
    // None of them was shown by a listing: each is listed once before the panel goes there.
    std::vector<std::string> listed;
    for (const ServerCall& call : server.CallsOf("ListDirectory")) listed.push_back(call.Path);
    EXPECT_EQ(listed, (std::vector<std::string>{"C:\\*.*", "C:\\Docs\\*.*", "C:\\Docs\\*.*",
                                                "C:\\a\\b\\*.*"}));
    EXPECT_EQ(server.EnumeratorsReleased, 4);
}

// A typed path or name that the device cannot list leaves the panel where it was, with the
// listing's error box, so that the panel never stands in a folder that does not exist.
TEST_F(Navigation, APlaceTheDeviceCannotListIsRefused) {
    for (const char* dir : {"C:\\Nope", "Nope2", "D:"}) {
        Forget();
        server.Results["ListDirectory"] = {3};
        EXPECT_EQ(Move("C:\\Docs\\", dir, 0, 0), "C:\\Docs\\") << dir;
        EXPECT_STREQ(panel->CurrentDevicePath, "C:\\Docs\\");
        EXPECT_EQ(host.MessageTexts(),
                  std::vector<std::string>{"msg2\nmsg12\n" + OneLineSystemText(3)})
            << dir;
    }
}

// Folders of the last listing are entered without asking the device, by the name the server
// gave: one whose OEM form stands for another name is still reached as itself.
TEST_F(Navigation, AListedFolderIsEnteredByItsExactName) {
    LookAlike lookAlike = FindLookAlike();
    if (!lookAlike.Found) GTEST_SKIP() << "this code-page pair has no look-alike letters";
    const std::string exact = std::string(1, lookAlike.Ansi) + "nna";
    const std::string shown = std::string(1, lookAlike.Oem) + "nna";
    PlaceAt(*panel, "C:\\Docs\\");
    server.Directories["C:\\Docs\\*.*"] = {
        MakeEntryRecord(exact, "ANNA~1", FILE_ATTRIBUTE_DIRECTORY),
        MakeEntryRecord(shown, "ANNA", FILE_ATTRIBUTE_DIRECTORY)};
    PluginPanelItem* items = nullptr;
    int count = 0;
    ASSERT_EQ(GetFindData(handle, &items, &count, 0), 1);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(items[0].FindData.cFileName, shown.c_str());
    FreeFindData(handle, items, count);
    Forget();

    EXPECT_EQ(SetDirectory(handle, shown.c_str(), 0), 1);
    EXPECT_STREQ(panel->CurrentPath, ("C:\\Docs\\" + shown + "\\").c_str());
    EXPECT_STREQ(panel->CurrentDevicePath, ("C:\\Docs\\" + exact + "\\").c_str());
    EXPECT_TRUE(server.Calls.empty());
    ASSERT_EQ(GetFindData(handle, &items, &count, 0), 1);
    FreeFindData(handle, items, count);
    EXPECT_EQ(server.CallsOf("ListDirectory")[0].Path, "C:\\Docs\\" + exact + "\\*.*");
    EXPECT_EQ(SetDirectory(handle, "..", 0), 1);
    EXPECT_STREQ(panel->CurrentDevicePath, "C:\\Docs\\");
}

// What Far really sends: "\\" for Ctrl+\\ and "cd \\", whole device paths from its command
// line, and whatever a user types.
TEST_F(Navigation, TheDriveListWholePathsAndNamesThatAreNoNames) {
    struct Case {
        const char* From;
        const char* Dir;
        int Result;
        const char* To;
    };
    const Case cases[] = {
        {"C:\\Docs\\", "\\", 1, ""},
        {"", "\\", 1, ""},
        {"D:\\Music\\", "C:\\My Documents", 1, "C:\\My Documents\\"},
        {"", "C:\\My Documents\\Letters", 1, "C:\\My Documents\\Letters\\"},
        {"C:\\Docs\\", "D:", 1, "D:\\"},
        {"C:\\Docs\\", "d:\\", 1, "D:\\"},
        {"C:\\Docs\\", "C:\\a*b", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", "C:\\..\\x", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", "C:\\a\\\\b", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", "a*b", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", "a?", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", "a\tb", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", ".", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", "a\\..\\b", 0, "C:\\Docs\\"},
        {"C:\\Docs\\", "", 1, "C:\\Docs\\"},  // Far putting the panel back: it stays
        {"", "Docs", 0, ""},  // the drive list holds drives only
        {"C:\\Docs\\", "..", 1, "C:\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(Move(c.From, c.Dir, 0, c.Result), c.To) << c.Dir;
    // The four whole paths taken were listed first; nothing else was asked of the device.
    EXPECT_EQ(server.Operations(), std::vector<std::string>(4, "ListDirectory"));
}

TEST_F(Navigation, ADriveOfTheListIsEnteredByItsName) {
    server.DriveRecords['C'] = MakeDriveRecord("Main", "Main memory");
    SetLetters(server, "C", 1);
    PluginPanelItem* items = nullptr;
    int count = 0;
    // The listing brings the record named "Main" into the panel's drives. The name has no colon,
    // so only a match with a listed drive lets it in, while "Other" is refused.
    GetFindData(handle, &items, &count, 0);
    FreeFindData(handle, items, count);
    EXPECT_EQ(Move("", "Main", 0, 1), "Main\\");
    EXPECT_EQ(Move("", "Other", 0, 0), "");
}

// Far's F3 on a folder and Alt+F7 walk the device in find mode, on a thread of their own: the
// panel moves as in any mode, a folder that cannot be listed is skipped without a word, no Far
// service is called at all, and Far's restoring calls ("\", its CurDir, an empty text) put the
// panel back.
TEST_F(Navigation, FindModeWalksTheDeviceWithoutAWord) {
    PlaceAt(*panel, "C:\\Docs\\");
    server.Directories["C:\\Docs\\*.*"] = {
        MakeEntryRecord("Sub", "SUB", FILE_ATTRIBUTE_DIRECTORY),
        MakeEntryRecord("Gone", "GONE", FILE_ATTRIBUTE_DIRECTORY),
        MakeEntryRecord("a.txt", "A.TXT", 0, 10)};
    server.Directories["C:\\Docs\\Sub\\*.*"] = {MakeEntryRecord("b.txt", "B.TXT", 0, 20)};
    auto list = [this](int opMode) {
        PluginPanelItem* items = nullptr;
        int count = 0;
        EXPECT_EQ(GetFindData(handle, &items, &count, opMode), 1);
        FreeFindData(handle, items, count);
        return count;
    };
    panel->InfoRefresh = 0;
    EXPECT_EQ(list(OPM_FIND), 3);
    EXPECT_EQ(SetDirectory(handle, "Sub", OPM_FIND), 1);
    EXPECT_STREQ(panel->CurrentPath, "C:\\Docs\\Sub\\");
    EXPECT_EQ(list(OPM_FIND), 1);
    EXPECT_EQ(SetDirectory(handle, "..", OPM_FIND), 1);
    // A folder the device cannot list: listed once, refused, and nothing said.
    server.Results["ListDirectory"] = {0, 3};
    EXPECT_EQ(list(OPM_FIND), 3);
    EXPECT_EQ(SetDirectory(handle, "C:\\Docs\\Nope", OPM_FIND), 0);
    EXPECT_EQ(SetDirectory(handle, "\\", OPM_FIND), 1);
    EXPECT_EQ(SetDirectory(handle, "C:\\Docs", OPM_FIND), 1);
    EXPECT_EQ(SetDirectory(handle, "", OPM_FIND), 1);
    EXPECT_STREQ(panel->CurrentPath, "C:\\Docs\\");
    // A text search fetches quietly: no screen saved, no box.
    PluginPanelItem item = MakeItem("a.txt");
    char dest[kFarPathSize] = "D:\\Temp";
    EXPECT_EQ(GetFiles(handle, &item, 1, 0, dest, OPM_SILENT | OPM_FIND), 1);
    EXPECT_EQ(server.CallsOf("FileCopy").size(), 1u);
    server.Results["ListDirectory"] = {5};
    EXPECT_EQ(list(OPM_FIND), 0);  // a failed listing: nothing, and no box either

    EXPECT_TRUE(host.Calls.empty()) << host.Calls.front().Service;
    EXPECT_EQ(panel->InfoRefresh, 0);  // the information panel's lines stay as they were
}

// Far's walk lists folders of its own, then puts the panel back with the CurDir it read before
// and shows the panel's old listing without reading it again: the panel's folders, and its exact
// place, stay those Far shows, also where the OEM text stands for a look-alike folder.
TEST_F(Navigation, AFindModeWalkLeavesThePanelAsFarShowsIt) {
    LookAlike lookAlike = FindLookAlike();
    if (!lookAlike.Found) GTEST_SKIP() << "this code-page pair has no look-alike letters";
    const std::string exact = std::string(1, lookAlike.Ansi) + "nna";
    const std::string shown = std::string(1, lookAlike.Oem) + "nna";
    const std::string exactInner = std::string(1, lookAlike.Ansi) + "x";
    const std::string shownInner = std::string(1, lookAlike.Oem) + "x";
    const std::string place = "C:\\" + exact + "\\";
    server.Directories["C:\\*.*"] = {MakeEntryRecord(exact, "ANNA~1", FILE_ATTRIBUTE_DIRECTORY)};
    server.Directories[place + "*.*"] = {
        MakeEntryRecord(exactInner, "X~1", FILE_ATTRIBUTE_DIRECTORY)};
    server.Directories[place + exactInner + "\\*.*"] = {MakeEntryRecord("a.txt", "A.TXT", 0, 1)};
    auto list = [this](int opMode) {
        PluginPanelItem* items = nullptr;
        int count = 0;
        EXPECT_EQ(GetFindData(handle, &items, &count, opMode), 1);
        FreeFindData(handle, items, count);
        return count;
    };
    PlaceAt(*panel, "C:\\");
    list(0);
    ASSERT_EQ(SetDirectory(handle, shown.c_str(), 0), 1);
    EXPECT_EQ(list(0), 1);
    OpenPluginInfo info = {};
    GetOpenPluginInfo(handle, &info);
    const std::string curDir = info.CurDir;
    EXPECT_EQ(curDir, "C:\\" + shown);

    // F3 on the inner folder.
    ASSERT_EQ(SetDirectory(handle, shownInner.c_str(), OPM_FIND), 1);
    EXPECT_EQ(list(OPM_FIND), 1);
    EXPECT_EQ(SetDirectory(handle, "..", OPM_FIND), 1);
    Forget();
    EXPECT_EQ(SetDirectory(handle, curDir.c_str(), OPM_FIND), 1);
    EXPECT_STREQ(panel->CurrentDevicePath, place.c_str());
    // Enter on the inner folder of the listing Far still shows: reached as itself, unasked.
    EXPECT_EQ(SetDirectory(handle, shownInner.c_str(), 0), 1);
    EXPECT_STREQ(panel->CurrentDevicePath, (place + exactInner + "\\").c_str());
    EXPECT_TRUE(server.Calls.empty());
    EXPECT_TRUE(host.Calls.empty());
}

TEST_F(Navigation, APathThatWouldNotFitIsRefusedAndThePanelStaysPut) {
    // The current path leaves room for the listing pattern's three characters.
    std::string deep = "C:\\" + std::string(240, 'd') + "\\";  // 244 characters
    // 244 + 11 letters + 1 backslash = 256, and the pattern's three characters make 259, leaving
    // one place for the terminator in 260. Twelve letters would need one more.
    EXPECT_EQ(Move(deep, std::string(11, 'n').c_str(), 0, 1).size(), 256u);
    EXPECT_EQ(Move(deep, std::string(12, 'n').c_str(), 0, 0), deep);
    // A backslash the caller supplies takes the place of the added one, so the limit stays at
    // eleven letters.
    EXPECT_EQ(Move(deep, (std::string(11, 'n') + "\\").c_str(), 0, 1).size(), 256u);
    EXPECT_EQ(Move(deep, (std::string(12, 'n') + "\\").c_str(), 0, 0), deep);
    EXPECT_EQ(Move(deep, std::string(300, 'n').c_str(), 0, 0), deep);
}

TEST(StripTrailingBackslash, RemovesOneBackslashAtMost) {
    struct Case {
        const char* Text;
        const char* Stripped;
    };
    // The empty text has no last character to look at, and of two trailing backslashes only the
    // last goes.
    for (const Case& c : {Case{"", ""}, Case{"C:\\", "C:"}, Case{"D:\\Temp\\", "D:\\Temp"},
                          Case{"a\\\\", "a\\"}, Case{"name", "name"}}) {
        char text[16];
        std::strcpy(text, c.Text);
        StripTrailingBackslash(text);
        EXPECT_STREQ(text, c.Stripped);
    }
}

TEST(IsPlainItemName, RefusesWhatWouldChangeAPath) {
    // Dots are refused only when "." or ".." is the whole name. Bytes above 0x7F are negative
    // where char is signed and must not pass for control characters.
    for (const char* plain : {"a", "Report.txt", "..a", "a..", "My Documents", "\x82t\xE9"})
        EXPECT_TRUE(IsPlainItemName(plain)) << plain;
    for (const char* hostile : {"", ".", "..", "a\\b", "a/b", "C:", "*.*", "?", "a\tb", "\x7f?"})
        EXPECT_FALSE(IsPlainItemName(hostile)) << hostile;
}

}  // namespace
