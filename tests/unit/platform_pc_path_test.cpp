// PC paths on Linux map drive letters to folders as wine does: Z: is /, and a wine prefix's
// dosdevices links give the other letters. (On Windows both conversions change nothing.)
#ifndef _WIN32
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/pc_path.h"
#include "platform/win32.h"

namespace {

namespace fs = std::filesystem;

// Checks the conversions between PC and native paths in both directions, first with plain tables
// of pairs and then inside a scratch folder, where the current directory, the names on disk, the
// ANSI code page and a wine prefix's drive links decide the result. An empty native path stands
// for a PC path that leads nowhere. The current directory and WINEPREFIX belong to the whole
// process, so the fixture saves both, starts each test without a prefix and puts them back.
struct PathCase {
    const char* pc;
    const char* native;
};

TEST(NativePathFromPc, MapsDriveZToTheRoot) {
    // In the fourth case "." and the doubled separator vanish and ".." takes x away, leaving
    // /tmp/y/b; in the fifth, ".." at the root stays at the root.
    const PathCase cases[] = {
        {"Z:\\tmp\\a.txt", "/tmp/a.txt"},
        {"z:/tmp", "/tmp"},
        {"Z:\\", "/"},
        {"Z:\\tmp\\.\\x\\..\\y\\\\b", "/tmp/y/b"},
        {"Z:\\..\\..\\tmp", "/tmp"},
        {"Z:\\tmp\\name. ", "/tmp/name"},  // Windows drops trailing dots and spaces
        {"Q:\\x", ""},                     // a drive without a folder
        {"\\\\server\\share\\x", ""},
        {"", ""},
    };
    for (const PathCase& c : cases) EXPECT_EQ(NativePathFromPc(c.pc), c.native) << c.pc;
}

TEST(PcPathFromNative, GivesTheZDrivePath) {
    // Here the native side is the input and the pc side the expected result; a doubled or trailing
    // slash does not survive.
    const PathCase cases[] = {
        {"Z:\\tmp\\a.txt", "/tmp/a.txt"},
        {"Z:\\", "/"},
        {"Z:\\tmp\\y", "/tmp/./x/../y"},
        {"Z:\\tmp", "//tmp/"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(PcPathFromNative(c.native), c.pc) << c.native;
}

// A scratch folder made current for the test; the current folder and WINEPREFIX come back after.
class PcPathInFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/trellon-pc-path-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::create_directories(folder / "Sub");
        std::ofstream(folder / "Sub" / "Mixed.TXT") << "x";
        previousDirectory = fs::current_path();
        fs::current_path(folder);
        // The value is copied because the pointer from getenv need not outlive the unsetenv below;
        // the optional stays empty if the variable was not set, so TearDown can tell unset from
        // empty.
        if (const char* prefix = std::getenv("WINEPREFIX")) previousPrefix = prefix;
        unsetenv("WINEPREFIX");
    }
    void TearDown() override {
        // Goes back before the folder is removed; otherwise the process would be left in a
        // directory that no longer exists.
        fs::current_path(previousDirectory);
        if (previousPrefix) {
            setenv("WINEPREFIX", previousPrefix->c_str(), 1);
        } else {
            unsetenv("WINEPREFIX");
        }
        // remove_all deletes a symbolic link itself and does not follow it. That matters here, as
        // one test leaves a link to / in this tree.
        fs::remove_all(folder);
    }
    std::string Native(const fs::path& relative) { return (folder / relative).string(); }

    fs::path folder;
    fs::path previousDirectory;
    std::optional<std::string> previousPrefix;
};

TEST_F(PcPathInFolder, RelativePathsHangFromTheCurrentDirectory) {
    const PathCase cases[] = {
        {"Sub\\Mixed.TXT", "Sub/Mixed.TXT"},
        {".\\Sub\\..\\new.txt", "new.txt"},
        {"Z:Sub", "Sub"},  // drive-relative, on the current drive
    };
    for (const PathCase& c : cases) EXPECT_EQ(NativePathFromPc(c.pc), Native(c.native)) << c.pc;
    EXPECT_EQ(NativePathFromPc("\\tmp\\x"), "/tmp/x");  // from the current drive's root
    EXPECT_EQ(PcPathFromNative("Sub"), PcPathFromNative(Native("Sub")));
    EXPECT_EQ(NativePathFromPc(PcPathFromNative(Native("Sub"))), Native("Sub"));
}

TEST_F(PcPathInFolder, NamesMatchTheDiskWhateverTheirCase) {
    EXPECT_EQ(NativePathFromPc("sub\\MIXED.txt"), Native("Sub/Mixed.TXT"));
    // Only the part found on disk takes the disk's spelling: SUB becomes Sub, while the missing
    // absent.TXT stays as given.
    EXPECT_EQ(NativePathFromPc("SUB\\absent.TXT"), Native("Sub/absent.TXT"));
}

TEST_F(PcPathInFolder, NonAsciiNamesAreAnsiOnThePcSideAndUtf8OnDisk) {
    // ANSI 0xE9 is é under 1252 and й under 1251.
    const std::string utf8 = GetACP() == 1251 ? "\xD0\xB9" : "\xC3\xA9";
    // One byte on the PC side becomes two on disk, and the file need not exist. The \xE9 escape
    // ends at the dot, which is not a hex digit.
    EXPECT_EQ(NativePathFromPc("caf\xE9.txt"), Native("caf" + utf8 + ".txt"));
    EXPECT_EQ(PcPathFromNative(Native("caf" + utf8 + ".txt")),
              PcPathFromNative(folder.string()) + "\\caf\xE9.txt");
}

TEST_F(PcPathInFolder, WinePrefixLinksGiveTheOtherDrives) {
    fs::path prefix = folder / "prefix";
    fs::create_directories(prefix / "dosdevices");
    fs::create_directories(prefix / "drive_c" / "windows");
    // A relative link target counts from the folder that holds the link, so from dosdevices this
    // reaches prefix/drive_c.
    fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
    fs::create_symlink(folder / "Sub", prefix / "dosdevices" / "d:");
    fs::create_symlink("/", prefix / "dosdevices" / "z:");
    fs::create_symlink(prefix / "drive_c", folder / "alias");
    setenv("WINEPREFIX", prefix.c_str(), 1);
    // The expected paths are spelled with links resolved, as the drive's link leads to the real
    // folder.
    std::string driveC = fs::canonical(prefix / "drive_c").string();

    EXPECT_EQ(NativePathFromPc("C:\\windows\\a.ini"), driveC + "/windows/a.ini");
    // Matching without regard to case also works below a linked drive.
    EXPECT_EQ(NativePathFromPc("d:\\mixed.txt"), Native("Sub/Mixed.TXT"));
    EXPECT_EQ(NativePathFromPc("Z:\\tmp"), "/tmp");
    EXPECT_EQ(NativePathFromPc("Y:\\x"), "");
    // The deepest folder that is a drive's wins, however the path reaches it.
    EXPECT_EQ(PcPathFromNative(driveC + "/windows/a.ini"), "C:\\windows\\a.ini");
    // The alias is not among the drive links, so it can give C: only once it is resolved to
    // drive_c.
    EXPECT_EQ(PcPathFromNative(Native("alias/windows")), "C:\\windows");
    // Z: holds this file too, being the root, but D: leads to the deeper folder Sub and wins.
    EXPECT_EQ(PcPathFromNative(Native("Sub/Mixed.TXT")), "D:\\Mixed.TXT");
    EXPECT_EQ(PcPathFromNative("/tmp"), "Z:\\tmp");
}

TEST_F(PcPathInFolder, PrefixWithoutZLinkStillHasZAsRoot) {
    // dosdevices exists but is empty, so Z: cannot come from a link here.
    fs::create_directories(folder / "bare" / "dosdevices");
    setenv("WINEPREFIX", (folder / "bare").c_str(), 1);
    EXPECT_EQ(NativePathFromPc("Z:\\tmp"), "/tmp");
    EXPECT_EQ(PcPathFromNative("/tmp"), "Z:\\tmp");
}

}  // namespace

#endif
