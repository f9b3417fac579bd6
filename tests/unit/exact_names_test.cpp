// Every device name reaches the server as the server gave it, every PC name only when it leads
// back to the same file, and no name Windows cannot hold as a file reaches the PC.
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "device/path_text.h"
#include "fileops/exact_names.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

// What Far hands an operation: a copy of the listed item, with a fresh copy of its block.
struct FarItems {
    std::vector<PluginPanelItem> Items;
    std::vector<std::unique_ptr<uint8_t[]>> Blocks;

    void Add(const PluginPanelItem& listed) {
        PluginPanelItem copy = listed;
        if ((copy.Flags & PPIF_USERDATA) != 0) {
            const uint8_t* block = reinterpret_cast<const uint8_t*>(listed.UserData);
            uint32_t size;
            std::memcpy(&size, block, sizeof size);
            Blocks.emplace_back(new uint8_t[size]);
            std::memcpy(Blocks.back().get(), block, size);
            copy.UserData = reinterpret_cast<uintptr_t>(Blocks.back().get());
        }
        copy.Flags |= PPIF_SELECTED;
        Items.push_back(copy);
    }
    PluginPanelItem* Data() { return Items.data(); }
    int Count() const { return static_cast<int>(Items.size()); }
};

class ExactNames : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        lookAlike = FindLookAlike();
        if (!lookAlike.Found) GTEST_SKIP() << "this code-page pair has no look-alike letters";
        exact = std::string(1, lookAlike.Ansi) + "nna.txt";
        shown = std::string(1, lookAlike.Oem) + "nna.txt";
        PlaceAt(*panel, "C:\\Docs\\");
        // The best-fit name first, the real file it looks like after it.
        server.Directories["C:\\Docs\\*.*"] = {MakeEntryRecord(exact, "ANNA~1.TXT"),
                                               MakeEntryRecord(shown, "ANNA.TXT"),
                                               MakeEntryRecord("plain.txt", "PLAIN.TXT")};
        ASSERT_EQ(GetFindData(handle, &listed, &listedCount, 0), 1);
        ASSERT_EQ(listedCount, 3);
        Forget();
    }
    void TearDown() override {
        if (listed != nullptr) FreeFindData(handle, listed, listedCount);
        PanelTest::TearDown();
    }
    FarItems Pick(std::initializer_list<int> indexes) {
        FarItems items;
        for (int i : indexes) items.Add(listed[i]);
        return items;
    }

    LookAlike lookAlike = {};
    std::string exact, shown;
    PluginPanelItem* listed = nullptr;
    int listedCount = 0;
    char dest[kFarPathSize] = "D:\\Temp";
};

TEST_F(ExactNames, OnlyNamesThatAreNot7BitCarryTheirServerSpelling) {
    EXPECT_STREQ(listed[0].FindData.cFileName, shown.c_str());
    EXPECT_STREQ(listed[1].FindData.cFileName, shown.c_str());
    ASSERT_NE(ExactNameOf(listed[0]), nullptr);
    EXPECT_EQ(ExactNameOf(listed[0]), exact);
    EXPECT_EQ(ExactNameOf(listed[1]), nullptr);
    EXPECT_EQ(ExactNameOf(listed[2]), nullptr);
    EXPECT_EQ(listed[1].Flags & PPIF_USERDATA, 0u);
}

// F8, F5 and F6 of the look-alike reach the look-alike itself, never the file it shows as.
TEST_F(ExactNames, EachOperationSendsTheExactName) {
    const std::string device = "C:\\Docs\\" + exact;
    FarItems deleted = Pick({0});
    host.MessageAnswers = {0};
    EXPECT_EQ(DeleteFiles(handle, deleted.Data(), 1, 0), 1);
    ASSERT_EQ(server.CallsOf("FileDelete").size(), 1u);
    EXPECT_EQ(server.CallsOf("FileDelete")[0].Path, device);

    FarItems copied = Pick({0, 1});
    EXPECT_EQ(GetFiles(handle, copied.Data(), 2, 0, dest, OPM_SILENT), 1);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].Path, device);
    EXPECT_EQ(copies[0].Target, "D:\\Temp\\" + exact);  // the PC file keeps the device's name
    EXPECT_EQ(copies[1].Path, "C:\\Docs\\" + shown);
    EXPECT_EQ(copies[1].Target, "D:\\Temp\\" + shown);

    FarItems moved = Pick({0});
    EXPECT_EQ(GetFiles(handle, moved.Data(), 1, 1, dest, OPM_SILENT), 1);
    ASSERT_EQ(server.CallsOf("FileMove").size(), 1u);
    EXPECT_EQ(server.CallsOf("FileMove")[0].Path, device);
}

// Far's viewer and editor open their copy by the OEM name, so the copy is written under that
// name's ANSI form; the editor's put-back then goes to the look-alike it came from, not to the
// file whose name it shows.
TEST_F(ExactNames, TheViewersCopyIsNamedAsFarLooksForItAndGoesBackToItsOrigin) {
    char temporary[kFarPathSize];
    ASSERT_GT(GetCurrentDirectoryA(sizeof temporary, temporary), 0u);
    std::string folder = temporary;
    if (folder.back() == '\\') folder.pop_back();
    std::strcpy(dest, folder.c_str());
    FarItems edited = Pick({0});
    ASSERT_EQ(GetFiles(handle, edited.Data(), 1, 0, dest, OPM_SILENT | OPM_EDIT), 1);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    std::string asFarLooks = shown;
    OemToCharA(shown.c_str(), &asFarLooks[0]);
    EXPECT_EQ(copies[0].Path, "C:\\Docs\\" + exact);
    EXPECT_EQ(copies[0].Target, folder + "\\" + asFarLooks);

    Forget();
    PluginPanelItem saved = MakeItem(shown.c_str());  // Far's item for its temporary file
    EXPECT_EQ(PutFiles(handle, &saved, 1, 0, OPM_EDIT), 1);
    copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Path, folder + "\\" + asFarLooks);
    EXPECT_EQ(copies[0].Target, "C:\\Docs\\" + exact);
    EXPECT_EQ(copies[0].Number, 1u);
}

// Far's copy between two panels of ours fetches into a temporary folder and hands the source
// panel's items to PutFiles: the block names both the temporary PC file and the device target.
TEST_F(ExactNames, PutFilesTakesTheNameFromOurBlock) {
    char pcFolder[kFarPathSize];
    ASSERT_GT(GetCurrentDirectoryA(sizeof pcFolder, pcFolder), 0u);
    std::string folder = pcFolder;
    if (folder.back() == '\\') folder.pop_back();
    PlaceAt(*panel, "C:\\Other\\");
    FarItems fromOtherPanel = Pick({0});
    EXPECT_EQ(PutFiles(handle, fromOtherPanel.Data(), 1, 0, 0), 1);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Path, folder + "\\" + exact);
    EXPECT_EQ(copies[0].Target, "C:\\Other\\" + exact);
}

// Without a block of ours (none, or another plug-in's), a name is sent only when its OEM form
// survives OEM to ANSI to OEM; otherwise the item is refused with 123 and the next goes on.
TEST_F(ExactNames, WithoutOurBlockANameThatWouldReachAnotherFileIsRefused) {
    const char lossy = FindLossyOemCharacter();
    if (lossy == 0) GTEST_SKIP() << "every OEM character of this pair has an ANSI form";
    const std::string lossyName = std::string("a") + lossy + "b.txt";
    uint8_t foreign[16] = {16, 0, 0, 0, 'X', 'Y', 'Z', 'W', 'a', 0};
    struct Case {
        const char* What;
        bool Foreign;
    };
    for (const Case& c : {Case{"no block", false}, Case{"another plug-in's block", true}}) {
        Forget();
        std::vector<PluginPanelItem> items = {MakeItem(lossyName.c_str()), MakeItem("fine.txt")};
        if (c.Foreign) {
            items[0].Flags |= PPIF_USERDATA;
            items[0].UserData = reinterpret_cast<uintptr_t>(foreign);
        }
        host.MessageAnswers = {0};
        EXPECT_EQ(PutFiles(handle, items.data(), 2, 0, 0), 0) << c.What;
        std::vector<ServerCall> copies = server.CallsOf("FileCopy");
        ASSERT_EQ(copies.size(), 1u) << c.What;
        EXPECT_NE(copies[0].Path.find("fine.txt"), std::string::npos);
        std::vector<std::string> texts = host.MessageTexts();
        bool told = false;
        for (const std::string& text : texts)
            told = told || text.find(OneLineSystemText(123)) != std::string::npos;
        EXPECT_TRUE(told) << c.What;
    }
}

TEST(IsReservedPcName, KnowsWindowsDeviceNamesAndNamesWindowsWouldChange) {
    for (const char* reserved : {"nul.txt", "CON", "aux.h", "COM1.log", "LPT9", "prn", "Nul",
                                 "com9", "lpt1.tar.gz", "name.", "name ", "con .txt"})
        EXPECT_TRUE(IsReservedPcName(reserved)) << reserved;
    for (const char* ordinary : {"console", "nul_", "COM0", "COM10", "LPT", "auxiliary.h",
                                 "a.nul", ".profile", "Résumé.txt", "CO", "NULL"})
        EXPECT_FALSE(IsReservedPcName(ordinary)) << ordinary;
}

// A device file Windows cannot hold is refused on its way to the PC, for a copy and a move
// alike, through the error question; the next item goes on.
class ReservedOnThePc : public PanelTest {};

TEST_F(ReservedOnThePc, AreRefusedWith123AndTheNextItemGoesOn) {
    PlaceAt(*panel, "C:\\Docs\\");
    char dest[kFarPathSize];
    for (const char* name : {"nul.txt", "CON", "aux.h", "COM1.log", "LPT9", "dot.", "blank "}) {
        for (int move : {0, 1}) {
            Forget();
            std::strcpy(dest, "D:\\Temp");
            std::vector<PluginPanelItem> items = {MakeItem(name), MakeItem("fine.txt")};
            EXPECT_EQ(GetFiles(handle, items.data(), 2, move, dest, OPM_SILENT), 0) << name;
            std::vector<std::string> operations = server.Operations();
            ASSERT_EQ(operations.size(), 1u) << name;
            EXPECT_NE(server.Calls[0].Path.find("fine.txt"), std::string::npos) << name;
        }
        Forget();
        std::vector<PluginPanelItem> one = {MakeItem(name)};
        host.InputAnswers.push_back({1, "D:\\Temp\\"});
        host.MessageAnswers = {0};
        EXPECT_EQ(GetFiles(handle, one.data(), 1, 0, dest, 0), 0) << name;
        EXPECT_TRUE(server.Calls.empty()) << name;
        std::vector<std::string> texts = host.MessageTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts.back().find(OneLineSystemText(123)), std::string::npos) << name;
    }
}

}  // namespace
