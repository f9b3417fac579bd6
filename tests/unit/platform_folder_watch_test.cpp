// The kernel's reports of what became of a watched folder's entries, which keep the name indexes
// true without reading their folders again. (Windows reports nothing through it.)
#ifndef _WIN32
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/folder_watch.h"

namespace {

namespace fs = std::filesystem;

// Runs FolderWatch against a real folder on disk. Each test registers the folder with Add, changes
// files with ordinary filesystem calls, then collects what the watch noticed as short strings that
// are easy to compare. Add has to come before the changes that are to be reported, and collecting
// takes the reports away, so a second collection shows only what came later. The watched folder
// lies one level below the temporary base, which gives the tests a place outside the watch to move
// files from and to.
class FolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp here with `base` still empty; TearDown relies on that to know there
        // is nothing to delete.
        if (!watch.Works()) GTEST_SKIP() << "the kernel gives no watch here";
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // not a literal.
        char pattern[] = "/tmp/trellon-folder-watch-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        folder = base / "watched";
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!base.empty()) fs::remove_all(base, ignored);
    }

    // Each report as "+name", "-name", "~name" (written) or "gone", in order.
    std::vector<std::string> Reports(int expectedWatch) {
        std::vector<FolderEvent> events;
        EXPECT_TRUE(watch.Collect(events));
        std::vector<std::string> shown;
        for (const FolderEvent& event : events) {
            EXPECT_EQ(event.watch, expectedWatch);
            switch (event.kind) {
                case FolderEvent::Kind::Added:
                    shown.push_back("+" + event.name);
                    break;
                case FolderEvent::Kind::Removed:
                    shown.push_back("-" + event.name);
                    break;
                case FolderEvent::Kind::FolderGone:
                    shown.push_back("gone");
                    break;
                case FolderEvent::Kind::Written:
                    shown.push_back("~" + event.name);
                    break;
            }
        }
        return shown;
    }

    FolderWatch watch;
    fs::path base, folder;
};

TEST_F(FolderWatchTest, ReportsEveryNameMadeRemovedOrMovedInOrder) {
    int number = watch.Add(folder.string());
    ASSERT_GE(number, 0);
    EXPECT_EQ(Reports(number), std::vector<std::string>{}) << "nothing happened yet";

    std::ofstream(folder / "a.txt") << "x";
    fs::rename(folder / "a.txt", folder / "B.TXT");
    fs::create_directory(folder / "Sub");
    // The watch covers one level only: neither this file nor its later removal together with Sub
    // appears among the expected reports.
    std::ofstream(folder / "Sub" / "inner.txt") << "not in the watched folder itself";
    std::ofstream(base / "outside.txt") << "y";
    fs::rename(base / "outside.txt", folder / "in.txt");
    // A move within the folder gives a removal and an addition; a move across its border gives
    // only the half that happened inside, here "-B.TXT".
    fs::rename(folder / "B.TXT", base / "out.txt");
    fs::remove_all(folder / "Sub");
    std::ofstream(folder / "in.txt", std::ios::app) << "a change of contents is no change of names";
    EXPECT_EQ(Reports(number), (std::vector<std::string>{"+a.txt", "-a.txt", "+B.TXT", "+Sub",
                                                         "+in.txt", "-B.TXT", "-Sub"}));
    EXPECT_EQ(Reports(number), std::vector<std::string>{}) << "each report is given once";
}

TEST_F(FolderWatchTest, WritesAndFactsAreReportedOnlyWhereAskedFor) {
    std::ofstream(folder / "kept.txt") << "x";
    int number = watch.Add(folder.string(), FolderWatch::Reports::NamesAndFacts);
    ASSERT_GE(number, 0);
    std::ofstream(folder / "kept.txt", std::ios::app) << "more";
    // The file holds "x" and "more", 5 bytes, and is cut to 1, so this is a real change of size.
    fs::resize_file(folder / "kept.txt", 1);
    fs::permissions(folder / "kept.txt", fs::perms::owner_read, fs::perm_options::remove);
    std::vector<std::string> reports = Reports(number);
    ASSERT_FALSE(reports.empty());
    // The number of reports per change is left open; what counts is that there is at least one and
    // that none speaks of a name added or removed.
    for (const std::string& report : reports) EXPECT_EQ(report, "~kept.txt");
}

TEST_F(FolderWatchTest, SaysWhenTheFolderItselfIsGone) {
    int number = watch.Add(folder.string());
    ASSERT_GE(number, 0);
    std::ofstream(folder / "last.txt") << "x";
    fs::remove_all(folder);
    std::vector<std::string> reports = Reports(number);
    // Other reports may stand between the file's removal and the end, so only the first two and
    // the last are pinned down.
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports[0], "+last.txt");
    EXPECT_EQ(reports[1], "-last.txt");
    EXPECT_EQ(reports.back(), "gone");
}

TEST_F(FolderWatchTest, AFolderAddedTwiceIsWatchedUntilRemovedTwice) {
    int first = watch.Add(folder.string());
    // The same folder spelt with an extra "." in its path, so equal numbers can't come from
    // comparing the path strings alone.
    int second = watch.Add((base / "." / "watched").string());
    ASSERT_GE(first, 0);
    EXPECT_EQ(second, first) << "one folder, one watch";
    watch.Remove(first);
    std::ofstream(folder / "still.txt") << "x";
    EXPECT_EQ(Reports(first), std::vector<std::string>{"+still.txt"});

    watch.Remove(first);
    std::ofstream(folder / "unwatched.txt") << "x";
    std::vector<std::string> reports = Reports(first);
    // Letting the watch go may be reported as the end of the watch, and nothing else.
    for (const std::string& report : reports) EXPECT_EQ(report, "gone");
}

TEST_F(FolderWatchTest, APathThatIsNoFolderCannotBeWatched) {
    std::ofstream(base / "file.txt") << "x";
    EXPECT_EQ(watch.Add((base / "file.txt").string()), -1);
    EXPECT_EQ(watch.Add((base / "missing").string()), -1);
}

}  // namespace

#endif
