// The one builder of paths for the server: what fits, what does not, and which names it takes.
#include <gtest/gtest.h>

#include <string>

#include "device/device_path.h"
#include "device/path_text.h"
#include "tests/support/plugin_fixture.h"

namespace {

TEST(DevicePathBuilder, SaysWhenAPathOrAPatternWouldNotFit) {
    struct Case {
        size_t FolderLength;  // "C:\" and then this many characters, without a backslash
        size_t NameLength;
        bool Pattern;
        HRESULT Result;
    };
    const Case cases[] = {
        {200, 55, false, kServerOk},          // 259 characters
        {200, 56, false, kErrorPathTooLong},  // 260
        {252, 0, true, kServerOk},            // C:\ + 252 + \*.* = 259
        {253, 0, true, kErrorPathTooLong},    // 260
        {200, 51, true, kServerOk},           // the folder's own path and its pattern: 259
        {200, 52, true, kErrorPathTooLong},   // the path fits (256), its pattern (260) does not
        {300, 1, false, kErrorPathTooLong},
    };
    for (const Case& c : cases) {
        DevicePathBuilder path(kLocationDevice);
        path.Exact(("C:\\" + std::string(c.FolderLength, 'f')).c_str());
        if (c.NameLength > 0) path.Separator().ExactName(std::string(c.NameLength, 'n').c_str());
        if (c.Pattern) path.Pattern();
        EXPECT_EQ(path.Result(), c.Result) << c.FolderLength << "+" << c.NameLength;
        if (path.Fits()) {
            EXPECT_EQ(path.Length(), std::string(path.Text()).size());
            EXPECT_LE(path.Length(), kMaxDevicePathLength);
        } else {
            EXPECT_STREQ(path.Text(), "");  // nothing cut ever reaches the server
        }
        EXPECT_EQ(path.Path().Location, kLocationDevice);
    }
}

TEST(DevicePathBuilder, JoinsWithOneBackslashAndEndsPatternsInStarDotStar) {
    DevicePathBuilder root(kLocationDevice);
    root.Exact("C:\\").Separator().Pattern();
    EXPECT_STREQ(root.Text(), "C:\\*.*");
    DevicePathBuilder item(kLocationPc);
    item.FromOem("D:\\Temp").Separator().ExactName("Notes.txt");
    EXPECT_STREQ(item.Text(), "D:\\Temp\\Notes.txt");
    EXPECT_EQ(item.Path().Location, kLocationPc);
}

// The name rule: a name the server gave must be one plain name; a text from the host must also
// survive OEM to ANSI to OEM. The first refusal stands.
TEST(DevicePathBuilder, TakesOnlyNamesThatNameWhatWasMeant) {
    for (const char* hostile : {"", ".", "..", "a\\b", "a/b", "C:x", "*", "a?", "a\x01"}) {
        DevicePathBuilder path(kLocationDevice);
        path.Exact("C:\\").ExactName(hostile);
        EXPECT_EQ(path.Result(), kErrorInvalidName) << hostile;
        DevicePathBuilder typed(kLocationDevice);
        typed.Exact("C:\\").NameFromOem(hostile);
        EXPECT_EQ(typed.Result(), kErrorInvalidName) << hostile;
    }
    const char lossy = FindLossyOemCharacter();
    if (lossy == 0) GTEST_SKIP() << "every OEM character of this pair has an ANSI form";
    const std::string name = std::string("x") + lossy;
    DevicePathBuilder folder(kLocationPc);
    folder.FromOem(("D:\\" + name).c_str()).Separator().ExactName(std::string(300, 'n').c_str());
    EXPECT_EQ(folder.Result(), kErrorInvalidName);  // the first refusal, not the later length
    DevicePathBuilder typed(kLocationDevice);
    typed.Exact("C:\\").NameFromOem(name.c_str());
    EXPECT_EQ(typed.Result(), kErrorInvalidName);
}

}  // namespace
