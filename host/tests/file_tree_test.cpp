// The trees the transcripts compare: the checksum, and the layout of a small folder.
#include "host/pc/file_tree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "host/tests/temporary_folder.h"

namespace {

// The third argument of Fnv1a64 is the value so far, so hashing can go on from where an earlier
// call ended.
TEST(FileTree, ChecksumIsFnv1a64) {
    struct Case {
        const char* bytes;
        uint64_t hash;
    };
    const Case cases[] = {
        {"", 0xCBF29CE484222325ULL},
        {"a", 0xAF63DC4C8601EC8CULL},
        {"foobar", 0x85944171F73967E8ULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hash, Fnv1a64(c.bytes, std::strlen(c.bytes))) << c.bytes;
    // A running value over pieces equals the value of the whole.
    EXPECT_EQ(Fnv1a64("foobar", 6), Fnv1a64("bar", 3, Fnv1a64("foo", 3)));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps line ends as given, as sizes and checksums depend on each byte. The
    // temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sizes share one column at both depths: indent, name and blanks take 17 characters for x as well
// as for b.txt.
TEST(FileTree, EntriesSortedAndIndentedWithSizesAndChecksums) {
    TemporaryFolder folder;
    std::filesystem::path root(folder.path);
    std::filesystem::create_directories(root / "A" / "Empty");
    WriteFile(root / "A" / "x", "x");
    WriteFile(root / "b.txt", "abc");
    EXPECT_EQ(
        "  A\\\n"
        "    Empty\\\n"
        "      (empty)\n"
        "    x            1  fnv1a af63f54c86021707\n"
        "  b.txt          3  fnv1a e71fa2190541574b\n",
        FormatTree(root));
}

TEST(FileTree, AnEmptyFolderSaysSo) {
    TemporaryFolder folder;
    EXPECT_EQ("  (empty)\n", FormatTree(folder.path));
}

}  // namespace
