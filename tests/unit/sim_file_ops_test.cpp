// The simulated device's delete, remove and make-folder operations.
#include "sim/testing/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::SimTest;
using simtest::TreeOf;
using simtest::WriteFile;

using SimFileOps = SimTest;

// A folder is refused with 5 and stays, while a name that is not there gives 2. Deleting the same
// file twice shows the change from 0 to 2.
TEST_F(SimFileOps, FileDeleteRemovesFilesOnly) {
    WriteFile(root / "C" / "Docs" / "old.txt", "x");
    DevicePath file = Device("C:\\Docs\\old.txt"), folder = Device("C:\\Docs");
    DevicePath missing = Device("C:\\Docs\\gone.txt");
    EXPECT_EQ(Server().FileDelete(&folder), 5);
    EXPECT_EQ(Server().FileDelete(&file), 0);
    EXPECT_EQ(Server().FileDelete(&file), 2);
    EXPECT_EQ(Server().FileDelete(&missing), 2);
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"Docs"}));
}

// Each refusal has its own code: 267 for a file, 5 for the drive's root, 3 for a missing folder.
// The folder that is removed is named with a trailing backslash, which must not matter.
TEST_F(SimFileOps, DirRemoveTakesTheContentsWithIt) {
    WriteFile(root / "C" / "Old" / "a.txt", "x");
    WriteFile(root / "C" / "Old" / "Deep" / "b.txt", "x");
    WriteFile(root / "C" / "keep.txt", "x");
    DevicePath old = Device("C:\\Old\\"), file = Device("C:\\keep.txt");
    DevicePath driveRoot = Device("C:\\"), missing = Device("C:\\Gone");
    EXPECT_EQ(Server().DirRemove(&file), 267);
    EXPECT_EQ(Server().DirRemove(&driveRoot), 5);
    EXPECT_EQ(Server().DirRemove(&missing), 3);
    EXPECT_EQ(Server().DirRemove(&old), 0);
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"keep.txt"}));
}

// The rows build on each other: the first makes New, so the next two find the name taken, in
// either case, and Inner finds its parent. A ".." step gives 123 before any question of whether
// its folders exist.
TEST_F(SimFileOps, DirCreateNeedsTheParentAndANewName) {
    WriteFile(root / "C" / "file.txt", "x");
    struct Case {
        const char* path;
        HRESULT expected;
    } cases[] = {
        {"C:\\New", 0},          {"C:\\New", 183},     {"C:\\new", 183},
        {"C:\\New\\Inner\\", 0}, {"C:\\No\\Inner", 3}, {"C:\\file.txt", 183},
        {"C:\\", 183},           {"Q:\\New", 3},       {"C:\\a\\..\\b", 123},
    };
    // Must run in table order on one server, because later results depend on the folders made
    // earlier.
    for (const Case& c : cases) {
        DevicePath path = Device(c.path);
        EXPECT_EQ(Server().DirCreate(&path), c.expected) << c.path;
    }
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"New", "New/Inner", "file.txt"}));
}

// Forward slashes are taken as separators too, and the drive letter may be in lower case.
TEST_F(SimFileOps, PathsAreFoundWhateverTheCaseOfTheirLetters) {
    WriteFile(root / "C" / "Docs" / "Report.TXT", "x");
    DevicePath file = Device("c:/docs/report.txt");
    EXPECT_EQ(Server().FileDelete(&file), 0);
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"Docs"}));
}

TEST_F(SimFileOps, PathsMayNotClimbOutOfTheirDrive) {
    fs::create_directories(root / "D");
    WriteFile(root / "D" / "victim.txt", "x");
    // The second path puts a "." step before the climb, so a check of the first step alone would
    // let it through.
    for (const char* text : {"C:\\..\\D\\victim.txt", "C:\\.\\..\\D\\victim.txt"}) {
        DevicePath path = Device(text);
        EXPECT_EQ(Server().FileDelete(&path), 123) << text;
    }
    EXPECT_TRUE(fs::exists(root / "D" / "victim.txt"));
}

TEST_F(SimFileOps, PathWithoutTerminatorIsReadToTheEndOfItsField) {
    DevicePath path = Device("");
    const std::string parent(100, 'p');
    // The 4 stands for "C:\" and the separator between the two names. With a field of 260 bytes,
    // say, the name would get 156 characters and the whole text exactly 260.
    const std::string name(sizeof path.Path - parent.size() - 4, 'n');
    fs::create_directories(root / "C" / parent);
    std::string text = "C:\\" + parent + "\\" + name;
    ASSERT_EQ(text.size(), sizeof path.Path);
    // Copies exactly the field's size, so no zero byte is left in it and the server has to stop at
    // the field's end by itself.
    std::memcpy(path.Path, text.data(), sizeof path.Path);  // no terminator
    EXPECT_EQ(Server().DirCreate(&path), 0);
    EXPECT_TRUE(fs::is_directory(root / "C" / parent / name));
}

}  // namespace
