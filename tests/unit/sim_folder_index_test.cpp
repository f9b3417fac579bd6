// The simulated device finds a name that is not spelt as on disk (another case, the listed form
// of a name the code page cannot spell) through an index of each folder's names. These cases
// change the folder after the index was made, by the server and from outside, and check that
// every name is found, or not found, as a search of the folder would find it.
#include "platform/folder_watch.h"
#include "sim/testing/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::Pc;
using simtest::ReadFile;
using simtest::SimTest;
using simtest::TreeOf;
using simtest::WriteFile;

class SimFolderIndex : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        folder = root / "C" / "In";
        fs::create_directories(folder);
        WriteFile(pc / "a.txt", "from the PC");
    }

    // Copies the PC's a.txt to a device path; the target's name, not on disk, makes the folder's
    // index.
    HRESULT CopyIn(const std::string& target, uint16_t overwrite = 0) {
        DevicePath source = Pc(pc / "a.txt"), to = Device(target);
        return Server().FileCopy(&source, &to, overwrite);
    }
    HRESULT Delete(const std::string& path) {
        DevicePath file = Device(path);
        return Server().FileDelete(&file);
    }
    HRESULT MakeFolder(const std::string& path) {
        DevicePath made = Device(path);
        return Server().DirCreate(&made);
    }

    fs::path folder;
};

TEST_F(SimFolderIndex, NamesTheServerMakesAreFoundWhateverTheirCase) {
    ASSERT_EQ(CopyIn("C:\\In\\First.txt"), 0);
    ASSERT_EQ(CopyIn("C:\\In\\Report.TXT"), 0);
    ASSERT_EQ(MakeFolder("C:\\In\\Sub"), 0);

    EXPECT_EQ(CopyIn("C:\\in\\REPORT.txt"), 183) << "the copy's target exists";
    EXPECT_EQ(MakeFolder("C:\\IN\\report.txt"), 183);
    EXPECT_EQ(MakeFolder("C:\\In\\SUB"), 183);
    EXPECT_EQ(CopyIn("C:\\IN\\sub\\Inner.txt"), 0) << "a folder the server made is entered";
    EXPECT_EQ(ReadFile(folder / "Sub" / "Inner.txt"), "from the PC");

    EXPECT_EQ(Delete("c:\\In\\report.txt"), 0);
    EXPECT_EQ(Delete("C:\\In\\REPORT.TXT"), 2) << "deleted, so no longer found";
    EXPECT_EQ(CopyIn("C:\\In\\rePort.txt"), 0) << "a new file, under the name as given";
    EXPECT_EQ(TreeOf(folder),
              (std::vector<std::string>{"First.txt", "Sub", "Sub/Inner.txt", "rePort.txt"}));
}

TEST_F(SimFolderIndex, FoldersTheServerRemovesAndMakesAgainAreReadAfresh) {
    ASSERT_EQ(MakeFolder("C:\\In\\Box"), 0);
    ASSERT_EQ(CopyIn("C:\\In\\Box\\Item.txt"), 0);
    DevicePath box = Device("C:\\in\\box");
    ASSERT_EQ(Server().DirRemove(&box), 0);
    EXPECT_EQ(Delete("C:\\In\\BOX\\item.txt"), 2);

    ASSERT_EQ(MakeFolder("C:\\In\\box"), 0);
    EXPECT_EQ(CopyIn("C:\\In\\BOX\\ITEM.TXT"), 0) << "the old folder's names are not in the new";
    EXPECT_EQ(TreeOf(folder), (std::vector<std::string>{"box", "box/ITEM.TXT"}));
}

TEST_F(SimFolderIndex, ChangesFromOutsideAreSeen) {
    ASSERT_EQ(CopyIn("C:\\In\\Mine.txt"), 0);
    WaitForTheFileClockToMove();
    WriteFile(folder / "Outside.TXT", "made beside the server");

    EXPECT_EQ(CopyIn("C:\\in\\outside.txt"), 183);
    DevicePath source = Device("C:\\IN\\OUTSIDE.txt"), target = Pc(pc / "fetched.txt");
    ASSERT_EQ(Server().FileCopy(&source, &target, 0), 0);
    EXPECT_EQ(ReadFile(pc / "fetched.txt"), "made beside the server");

    WaitForTheFileClockToMove();
    fs::rename(folder / "Outside.TXT", folder / "Renamed.txt");
    fs::remove(folder / "Mine.txt");
    EXPECT_EQ(Delete("C:\\In\\OUTSIDE.TXT"), 2);
    EXPECT_EQ(Delete("C:\\In\\mine.TXT"), 2);
    EXPECT_EQ(Delete("C:\\In\\RENAMED.TXT"), 0);
    EXPECT_EQ(TreeOf(folder), std::vector<std::string>{});
}

TEST_F(SimFolderIndex, NameTheCodePageCannotSpellIsFoundAfterItArrivedFromOutside) {
    if (GetACP() != 1252) GTEST_SKIP() << "the name is spelt exactly under this code page";
    ASSERT_EQ(CopyIn("C:\\In\\Mine.txt"), 0);
    WaitForTheFileClockToMove();
    WriteFile(folder / fs::u8path(u8"Отчёт.txt"), "report");
    EXPECT_EQ(Delete("C:\\In\\?????.TXT"), 0);
    EXPECT_EQ(TreeOf(folder), std::vector<std::string>{"Mine.txt"});
}

// Where the kernel reports every change, the index needs no clock to move: a change from outside
// right after the server's own is seen.
TEST_F(SimFolderIndex, ChangesFromOutsideAreSeenAtOnceWhereTheSystemReportsThem) {
    if (!FolderWatch().Works()) GTEST_SKIP() << "no reports of changes here";
    ASSERT_EQ(CopyIn("C:\\In\\Mine.txt"), 0);
    WriteFile(folder / "Outside.TXT", "made beside the server");
    EXPECT_EQ(CopyIn("C:\\in\\outside.txt"), 183);
    fs::rename(folder / "Outside.TXT", folder / "Renamed.txt");
    EXPECT_EQ(Delete("C:\\In\\OUTSIDE.TXT"), 2);
    EXPECT_EQ(Delete("C:\\In\\RENAMED.TXT"), 0);
    fs::remove(folder / "Mine.txt");
    EXPECT_EQ(Delete("C:\\In\\mine.TXT"), 2);
    EXPECT_EQ(TreeOf(folder), std::vector<std::string>{});
}

TEST_F(SimFolderIndex, AFolderReplacedFromOutsideIsReadAnew) {
    ASSERT_EQ(MakeFolder("C:\\In\\Box"), 0);
    ASSERT_EQ(CopyIn("C:\\In\\Box\\Item.txt"), 0);
    ASSERT_EQ(CopyIn("C:\\In\\Box\\ITEM.TXT"), 183);
    WaitForTheFileClockToMove();
    fs::rename(folder / "Box", folder / "Before");
    WriteFile(folder / "Box" / "Fresh.TXT", "in the new folder");
    EXPECT_EQ(Delete("C:\\In\\Box\\item.txt"), 2) << "the old folder's name";
    EXPECT_EQ(Delete("C:\\In\\Box\\FRESH.txt"), 0);
    EXPECT_EQ(Delete("C:\\In\\before\\item.TXT"), 0) << "the old folder, renamed";
    EXPECT_EQ(TreeOf(folder), (std::vector<std::string>{"Before", "Box"}));
}

// The PC side's folders are indexed too: a name made there behind the index's back is the file
// a copy finds, never one beside it differing in case.
TEST_F(SimFolderIndex, ANameMadeOnThePcBehindTheIndexIsNeverMadeTwice) {
    WriteFile(root / "C" / "Report.txt", "from the device");
    DevicePath source = Device("C:\\Report.txt");
    for (const char* name : {"first.txt", "second.txt"}) {
        DevicePath target = Pc(pc / name);
        ASSERT_EQ(Server().FileCopy(&source, &target, 0), 0) << name;
    }
    WaitForTheFileClockToMove();
    WriteFile(pc / "THIRD.TXT", "made on the PC");
    DevicePath third = Pc(pc / "third.txt");
    EXPECT_EQ(Server().FileCopy(&source, &third, 0), 183);
    EXPECT_EQ(Server().FileCopy(&source, &third, 1), 0);
    EXPECT_EQ(ReadFile(pc / "THIRD.TXT"), "from the device");
    EXPECT_EQ(TreeOf(pc),
              (std::vector<std::string>{"THIRD.TXT", "a.txt", "first.txt", "second.txt"}));
}

#ifndef _WIN32
// Only a disk that tells the case of letters apart holds both; Windows and wine do not.
TEST_F(SimFolderIndex, NamesThatDifferOnlyInCaseAreFoundOneAfterTheOther) {
    WriteFile(folder / "README", "upper");
    WriteFile(folder / "readme", "lower");
    EXPECT_EQ(Delete("C:\\In\\ReadMe"), 0);
    EXPECT_EQ(TreeOf(folder).size(), 1u);
    EXPECT_EQ(Delete("C:\\In\\ReadMe"), 0) << "the other one";
    EXPECT_EQ(Delete("C:\\In\\ReadMe"), 2);
    EXPECT_EQ(TreeOf(folder), std::vector<std::string>{});
}
#endif

}  // namespace
