// A PC name is found whatever the case of its ASCII letters, through an index of its folder's
// names once two names have been looked for there that were not on disk as spelt. These cases
// change the folder behind the index's back, as another program would, and look at once: every
// name must be found, or not found, as a search of the folder would find it.
#ifndef _WIN32
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/pc_path.h"

namespace {

namespace fs = std::filesystem;

class PcNameIndex : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* prefix = std::getenv("WINEPREFIX")) previousPrefix = prefix;
        unsetenv("WINEPREFIX");
        char pattern[] = "/tmp/trellon-pc-names-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        folder = base / "Folder";
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (previousPrefix) setenv("WINEPREFIX", previousPrefix->c_str(), 1);
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    // The native file the PC path of `relative` (below the base folder, '\' between names)
    // names, relative to the base folder again.
    std::string Found(const std::string& relative) {
        std::string native = NativePathFromPc(PcPathFromNative(base.string()) + "\\" + relative);
        return fs::path(native).lexically_relative(base).generic_string();
    }

    // Two names looked for that are not there: the folder is indexed from now on.
    void Index() {
        ASSERT_EQ(Found("Folder\\absent-1.txt"), "Folder/absent-1.txt");
        ASSERT_EQ(Found("Folder\\absent-2.txt"), "Folder/absent-2.txt");
    }

    void Make(const std::string& name) { std::ofstream(folder / name) << name; }

    fs::path base, folder;
    std::optional<std::string> previousPrefix;
};

TEST_F(PcNameIndex, ChangesBehindItsBackAreSeenAtOnce) {
    Make("First.TXT");
    Index();
    ASSERT_EQ(Found("Folder\\FIRST.txt"), "Folder/First.TXT");

    struct Step {
        const char* what;
        void (*change)(const fs::path& folder);
        const char* asked;
        const char* found;
    };
    const Step steps[] = {
        {"a new file", [](const fs::path& f) { std::ofstream(f / "Made Outside.txt") << "x"; },
         "Folder\\made OUTSIDE.TXT", "Folder/Made Outside.txt"},
        {"a removed file", [](const fs::path& f) { fs::remove(f / "First.TXT"); },
         "Folder\\first.txt", "Folder/first.txt"},
        {"a renamed file, under its old name",
         [](const fs::path& f) { fs::rename(f / "Made Outside.txt", f / "Renamed.Txt"); },
         "Folder\\made outside.txt", "Folder/made outside.txt"},
        {"the same, under its new one", [](const fs::path&) {}, "Folder\\RENAMED.TXT",
         "Folder/Renamed.Txt"},
        {"a file moved in from elsewhere",
         [](const fs::path& f) {
             std::ofstream(f.parent_path() / "Elsewhere.TXT") << "x";
             fs::rename(f.parent_path() / "Elsewhere.TXT", f / "Moved In.TXT");
         },
         "Folder\\moved in.txt", "Folder/Moved In.TXT"},
        {"a folder made", [](const fs::path& f) { fs::create_directory(f / "Inner"); },
         "Folder\\INNER\\new.txt", "Folder/Inner/new.txt"},
        {"a name made again in another case",
         [](const fs::path& f) { std::ofstream(f / "FIRST.txt") << "x"; }, "Folder\\First.txt",
         "Folder/FIRST.txt"},
    };
    for (const Step& step : steps) {
        step.change(folder);
        EXPECT_EQ(Found(step.asked), step.found) << step.what;
    }
}

TEST_F(PcNameIndex, AFolderMadeAnewWhereAnotherWasIsReadAnew) {
    Make("Old.TXT");
    Index();
    ASSERT_EQ(Found("Folder\\old.txt"), "Folder/Old.TXT");
    fs::rename(folder, base / "Before");
    fs::create_directories(folder);
    Make("New.TXT");
    EXPECT_EQ(Found("Folder\\old.txt"), "Folder/old.txt") << "the old folder's name";
    EXPECT_EQ(Found("Folder\\new.txt"), "Folder/New.TXT");
    EXPECT_EQ(Found("before\\OLD.txt"), "Before/Old.TXT") << "the old folder, renamed";
}

// What the folder's own order gives first: the rule for two names that differ only in case,
// neither of them spelt as asked.
std::string FirstInFolderOrder(const fs::path& folder, const std::string& name) {
    DIR* listing = opendir(folder.c_str());
    std::string first;
    while (const dirent* entry = readdir(listing))
        if (first.empty() && strcasecmp(entry->d_name, name.c_str()) == 0) first = entry->d_name;
    closedir(listing);
    return first;
}

// Only a disk that tells the case of letters apart holds both.
TEST_F(PcNameIndex, NamesThatDifferOnlyInCaseAreFoundAsBefore) {
    Make("README");
    Make("readme");
    Index();
    EXPECT_EQ(Found("Folder\\README"), "Folder/README") << "the name as spelt wins";
    EXPECT_EQ(Found("Folder\\readme"), "Folder/readme");
    const std::string first = FirstInFolderOrder(folder, "ReadMe");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Found("Folder\\ReadMe"), "Folder/" + first);
    EXPECT_EQ(Found("Folder\\ReadMe"), "Folder/" + first) << "and again the same";

    fs::remove(folder / first);
    const std::string other = first == "README" ? "readme" : "README";
    EXPECT_EQ(Found("Folder\\ReadMe"), "Folder/" + other) << "the one left";
}

}  // namespace

#endif
