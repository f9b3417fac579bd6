// The files the host makes itself: Far's temporary folders for F3 and F4, generated files for
// the long transfers, and the fixed time a session gives them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "host/pc/native_path.h"
#include "host/pc/pc_entries.h"
#include "host/pc/pc_side.h"
#include "host/pc/written_files.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// The tests write through the host's file functions into a temporary folder that each test makes
// for itself, then check the disk by reading names, sizes, bytes and times back. The reading is
// binary, so line ends and pattern bytes compare exactly as stored.
std::string ReadAll(const fs::path& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

TEST(HostFiles, FarTempFoldersAreFreshUpperCaseAndHoldADot) {
    TemporaryFolder folder;
    fs::path first = MakeFarTempFolder(folder.path);
    fs::path second = MakeFarTempFolder(folder.path);
    // regex_match must cover the whole name, so a lower-case hex digit or an extra character
    // fails.
    const std::regex farName("FTMP[0-9A-F]{4}\\.[0-9A-F]{3}");
    for (const fs::path& made : {first, second}) {
        EXPECT_TRUE(std::regex_match(Utf8FromPath(made.filename()), farName)) << made;
        EXPECT_TRUE(fs::is_directory(made)) << made;
    }
    EXPECT_NE(first, second);
    // With no parent folder the result is an empty path, and the parent is not created.
    EXPECT_TRUE(MakeFarTempFolder(fs::path(folder.path) / "missing").empty());
}

TEST(HostFiles, PatternFilesAreRepeatableAndDifferByName) {
    TemporaryFolder folder;
    fs::path root(folder.path);
    std::string error;
    ASSERT_TRUE(WritePatternFile(root / "One.bin", 100000, &error)) << error;
    ASSERT_TRUE(WritePatternFile(root / "Again.bin", 100000, &error)) << error;
    std::string one = ReadAll(root / "One.bin");
    EXPECT_EQ(100000u, one.size());
    // Both files have the same size, so the difference must come from their bytes, which depend on
    // the name.
    EXPECT_NE(one, ReadAll(root / "Again.bin"));
    // Writing the same name again must replace the file: appended bytes would double its size and
    // break the comparison.
    ASSERT_TRUE(WritePatternFile(root / "One.bin", 100000, &error)) << error;
    EXPECT_EQ(one, ReadAll(root / "One.bin"));
    ASSERT_TRUE(WritePatternFile(root / "Empty.bin", 0, &error)) << error;
    EXPECT_EQ(0u, fs::file_size(root / "Empty.bin"));
}

TEST(HostFiles, WrittenFilesCarryTheFixedTime) {
    constexpr int64_t kSessionTime = 1143547200;  // 2006-03-28 12:00 UTC
    // A FILETIME counts 100-nanosecond ticks from 1601, hence the 11644473600 seconds between 1601
    // and 1970 and the ten million ticks per second.
    constexpr uint64_t kTicks = (1143547200ULL + 11644473600ULL) * 10000000ULL;
    TemporaryFolder folder;
    fs::path file = fs::path(folder.path) / "note.txt";
    SetWrittenFileTime(kSessionTime);
    std::string error;
    ASSERT_TRUE(WriteHostFile(file, "text\r\n", &error)) << error;
    // The fixed time is set through a free function and outlives this test's objects, so it is
    // taken away again before other tests write files.
    SetWrittenFileTime(std::nullopt);
    PcEntry entry;
    ASSERT_TRUE(ReadPcEntry(file, entry));
    uint64_t written = (static_cast<uint64_t>(entry.lastWrite.dwHighDateTime) << 32) |
                       entry.lastWrite.dwLowDateTime;
    EXPECT_EQ(kTicks, written);
    // Four letters plus CR and LF make 6 bytes, so the line end was stored unchanged.
    EXPECT_EQ(6u, entry.size);
    EXPECT_EQ("text\r\n", ReadAll(file));
}

}  // namespace
