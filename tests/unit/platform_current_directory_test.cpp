// The current directory in Windows form: what SetCurrentDirectoryA takes and refuses, and what
// GetCurrentDirectoryA gives back, and what GetFileAttributesA finds from it, the same on the
// stand-in as under wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc_path.h"
#include "platform/win32.h"

namespace {

namespace fs = std::filesystem;

// Expects the returned length to leave out the terminator, so it must equal strlen of the buffer.
// The zero fill keeps that strlen within bounds even if the call writes nothing. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string CurrentDirectory() {
    char buffer[MAX_PATH] = {};
    DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
    EXPECT_GT(length, 0u);
    EXPECT_LT(length, static_cast<DWORD>(MAX_PATH));
    EXPECT_EQ(length, std::strlen(buffer));
    return buffer;
}

// A scratch tree, root\sub\deeper and root\file.txt, with root made current; the current
// directory of the process comes back afterwards.
class CurrentDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the move below, since TearDown goes back to it.
        previous = CurrentDirectory();
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // The clock count in the name keeps runs from sharing a tree.
        native = fs::temp_directory_path() / ("trellon-cwd-" + std::to_string(stamp));
        fs::create_directories(native / "sub" / "deeper");
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // any test looks for it.
        std::ofstream(native / "file.txt") << "x";
        std::ofstream(native / "sub" / "marker.txt") << "x";
        ASSERT_TRUE(SetCurrentDirectoryA(PcPathFromNative(native.string()).c_str()));
        // Read back rather than built from native, so that later comparisons use the API's own
        // spelling.
        root = CurrentDirectory();
    }
    void TearDown() override {
        // Leave the tree before deleting it: Windows does not remove a directory that is some
        // process's current one.
        SetCurrentDirectoryA(previous.c_str());
        std::error_code ignored;
        // The error_code overload reports failure without throwing, so a failed cleanup does not
        // fail the test.
        fs::remove_all(native, ignored);
    }

    std::string previous;
    fs::path native;
    std::string root;  // the scratch root as GetCurrentDirectoryA spells it
};

TEST_F(CurrentDirectoryTest, MovesTheProcessAndReadsBackInWindowsForm) {
    EXPECT_EQ(root.substr(1, 2), ":\\");
    ASSERT_TRUE(SetCurrentDirectoryA("sub"));
    EXPECT_EQ(CurrentDirectory(), root + "\\sub");
    EXPECT_TRUE(std::ifstream("marker.txt").good());  // relative opens see the move
    ASSERT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_EQ(CurrentDirectory(), root);
}

TEST_F(CurrentDirectoryTest, KeepsTheSpellingItWasGivenTidied) {
    struct Case {
        std::string given;
        std::string read;
    };
    // Slashes turn into backslashes, doubled and trailing ones go, and dots are resolved, but
    // letter case stays as given: /SUB/ reads back as \SUB although the folder on disk is sub.
    const Case cases[] = {
        {root + "/SUB/", root + "\\SUB"},
        {root + "\\sub\\deeper\\..\\.", root + "\\sub"},
        {root + "\\\\sub\\\\deeper", root + "\\sub\\deeper"},
        {root + "\\sub.", root + "\\sub"},
        {root + "\\sub\\ ", root + "\\sub"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SetCurrentDirectoryA(c.given.c_str())) << c.given;
        EXPECT_EQ(CurrentDirectory(), c.read) << c.given;
        // Going back to root keeps cases apart. The last two both expect root\sub, so without this
        // a call that did nothing could still pass.
        SetCurrentDirectoryA(root.c_str());
    }
    // The first three characters are the drive, colon and backslash, as in C:\.
    ASSERT_TRUE(SetCurrentDirectoryA(root.substr(0, 3).c_str()));
    EXPECT_EQ(CurrentDirectory(), root.substr(0, 3));  // a drive's root keeps its backslash
}

TEST_F(CurrentDirectoryTest, TooSmallBufferGetsTheSizeNeededAndStaysUntouched) {
    const DWORD length = static_cast<DWORD>(root.size());
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
    char buffer[MAX_PATH];
    std::memset(buffer, '#', sizeof buffer);
    // The size must cover the terminator: for a 10-character root, a size of 10 returns 11 and
    // writes nothing, while 11 succeeds and returns 10.
    EXPECT_EQ(GetCurrentDirectoryA(length, buffer), length + 1);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetCurrentDirectoryA(length + 1, buffer), length);
    EXPECT_EQ(std::string(buffer), root);
}

TEST_F(CurrentDirectoryTest, RefusalsSayWhyAndLeaveTheDirectory) {
    struct Case {
        std::string path;
        DWORD error;
    };
    // A missing last component gives FILE_NOT_FOUND, but a missing or non-folder parent gives
    // PATH_NOT_FOUND. A file as the last component gives ERROR_DIRECTORY.
    const Case cases[] = {
        {root + "\\missing", ERROR_FILE_NOT_FOUND},
        {root + "\\missing\\deeper", ERROR_PATH_NOT_FOUND},
        {root + "\\file.txt", ERROR_DIRECTORY},
        {root + "\\file.txt\\deeper", ERROR_PATH_NOT_FOUND},
        {"", ERROR_INVALID_NAME},
        {"\\\\server\\share", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Cleared so that a code left by an earlier call cannot pass for this one's.
        SetLastError(0);
        EXPECT_FALSE(SetCurrentDirectoryA(c.path.c_str())) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
        EXPECT_EQ(CurrentDirectory(), root) << c.path;
    }
}

// Whether a typed destination names a folder is all the plug-in asks of a PC path.
TEST_F(CurrentDirectoryTest, AttributesTellAFolderFromAFileAndSayWhyNothingIsThere) {
    struct Case {
        std::string path;
        bool folder;
    };
    // The relative entries resolve against root, which SetUp made current.
    const Case there[] = {{root, true}, {"sub", true}, {root + "\\SUB\\deeper", true},
                          {"file.txt", false}, {root + "\\sub\\Marker.TXT", false}};
    for (const Case& c : there) {
        DWORD attributes = GetFileAttributesA(c.path.c_str());
        // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without this
        // check a missing path would look like a folder.
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << c.path;
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, c.folder) << c.path;
    }
    struct Missing {
        std::string path;
        DWORD error;
    };
    const Missing missing[] = {{root + "\\missing", ERROR_FILE_NOT_FOUND},
                               {"missing\\deeper", ERROR_PATH_NOT_FOUND}};
    for (const Missing& c : missing) {
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesA(c.path.c_str()), INVALID_FILE_ATTRIBUTES) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
}

}  // namespace
