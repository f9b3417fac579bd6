// The panel's description to the host, its key bar and Shift+F3.
#include <algorithm>
#include <cstring>
#include <string>

#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "panel/panel_description.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Checks how a panel answers the host: GetOpenPluginInfo fills a structure with flags, directory,
// title and key bar, and ProcessKey takes Shift+F3, which changes what the next description says.
// The tests set up a panel, ask for its description and compare the result, sometimes by address
// as well as by text. The directory text lives in the panel itself, while the title and key bar
// are shared by the open panels. A description therefore has to be read before another panel is
// asked for its own.
class Description : public PanelTest {
protected:
    // Returns the structure by value, but its strings and key bar are still pointers into the
    // plug-in's buffers, so a later call can change what an earlier result shows.
    OpenPluginInfo Describe(HANDLE which) {
        OpenPluginInfo info;
        std::memset(&info, 0, sizeof info);
        GetOpenPluginInfo(which, &info);
        return info;
    }
    // The titles count from zero, so F3 is index 2. The label is copied into a string and stays as
    // it was when the shared key bar changes.
    std::string ShiftF3Label(const OpenPluginInfo& info) { return info.KeyBar->ShiftTitles[2]; }
};

TEST_F(Description, FixedFieldsAndTheTopLevel) {
    OpenPluginInfo info;
    // A non-zero fill makes an untouched field differ from one that was set to zero; the copy in
    // before is what the untouched fields are compared with.
    std::memset(&info, 0x5A, sizeof info);
    OpenPluginInfo before = info;
    panel->InfoRefresh = 0;  // nothing built yet: no information lines to hand over
    GetOpenPluginInfo(handle, &info);
    EXPECT_EQ(Copy(info.StructSize), static_cast<int>(sizeof(OpenPluginInfo)));  // 72 in the DLL
    EXPECT_EQ(Copy(info.Flags), 0x10Fu);
    EXPECT_EQ(Copy(info.HostFile), nullptr);
    EXPECT_STREQ(info.Format, "msg0");
    EXPECT_STREQ(info.CurDir, "");
    EXPECT_STREQ(info.PanelTitle, "Device: msg3");
    EXPECT_EQ(Copy(info.PanelTitle), PanelTitleBuffer);
    EXPECT_EQ(Copy(info.InfoLines), nullptr);
    EXPECT_EQ(Copy(info.InfoLinesNumber), 0);
    EXPECT_EQ(Copy(info.KeyBar), &PanelKeyBar);
    // The fields this panel does not describe keep what the host put there.
    EXPECT_EQ(Copy(info.DescrFiles), Copy(before.DescrFiles));
    EXPECT_EQ(Copy(info.DescrFilesNumber), Copy(before.DescrFilesNumber));
    EXPECT_EQ(Copy(info.PanelModesArray), Copy(before.PanelModesArray));
    EXPECT_EQ(Copy(info.StartSortMode), Copy(before.StartSortMode));
    EXPECT_EQ(Copy(info.ShortcutData), Copy(before.ShortcutData));
    EXPECT_EQ(Copy(info.Reserverd), Copy(before.Reserverd));
    // Describing the panel must not cost a GetMachineInfo call to the server.
    EXPECT_TRUE(server.CallsOf("GetMachineInfo").empty());
}

TEST_F(Description, CurrentDirectoryKeepsOnlyARootsBackslash) {
    struct Case {
        const char* Path;
        const char* CurDir;
        const char* Title;
    };
    for (const Case& c : {Case{"C:\\", "C:\\", "Device: C:\\"},
                          Case{"C:\\Docs\\", "C:\\Docs", "Device: C:\\Docs\\"}}) {
        PlaceAt(*panel, c.Path);
        OpenPluginInfo info = Describe(handle);
        EXPECT_STREQ(info.CurDir, c.CurDir);
        // Unlike the title, the directory points into this panel's own buffer.
        EXPECT_EQ(Copy(info.CurDir), panel->CurDirBuffer);
        EXPECT_STREQ(info.PanelTitle, c.Title);
    }
}

TEST_F(Description, ALongTitleIsCutToItsBuffer) {
    host.Messages[MPanelTitle] = std::string(100, 't') + "%s";
    // The path has 3 + 250 + 1 = 254 characters, so with the 100 of the format the full title
    // would be 354, and the result must stop one short of the buffer size to leave room for the
    // terminator.
    PlaceAt(*panel, ("C:\\" + std::string(250, 'p') + "\\").c_str());
    OpenPluginInfo info = Describe(handle);
    EXPECT_EQ(std::strlen(info.PanelTitle), static_cast<size_t>(kPanelTitleSize - 1));
}

TEST_F(Description, KeyBarBlanksNineKeysAndLabelsShiftF3) {
    OpenPluginInfo info = Describe(handle);
    // The order must match names below, because one index picks both the group and its key prefix.
    char* const* groups[] = {info.KeyBar->Titles,          info.KeyBar->CtrlTitles,
                             info.KeyBar->AltTitles,       info.KeyBar->ShiftTitles,
                             info.KeyBar->CtrlShiftTitles, info.KeyBar->AltShiftTitles,
                             info.KeyBar->CtrlAltTitles};
    const char* names[] = {"", "Ctrl+", "Alt+", "Shift+", "CtrlShift+", "AltShift+", "CtrlAlt+"};
    const std::string blank[] = {"Alt+F6",  "Alt+F7",   "Alt+F8",   "Alt+F10", "Alt+F11",
                                 "Alt+F12", "Shift+F1", "Shift+F2", "Shift+F7"};
    for (int g = 0; g < 7; ++g) {
        for (int f = 1; f <= 12; ++f) {
            std::string key = std::string(names[g]) + "F" + std::to_string(f);
            const char* label = groups[g][f - 1];
            if (key == "Shift+F3") {
                EXPECT_STREQ(label, "msg65");
            } else if (std::find(std::begin(blank), std::end(blank), key) != std::end(blank)) {
                // An empty label and a null one are different answers, so null is ruled out before
                // the text is compared.
                ASSERT_NE(label, nullptr) << key;
                EXPECT_STREQ(label, "") << key;
            } else {
                EXPECT_EQ(label, nullptr) << key;
            }
        }
    }
}

TEST_F(Description, ShiftF3FlipsTheLabelAndAsksForFreshInformation) {
    EXPECT_EQ(ShiftF3Label(Describe(handle)), "msg65");
    // Cleared first, so that the 1 expected below can only come from the key press.
    panel->InfoRefresh = 0;
    EXPECT_EQ(ProcessKey(handle, 114, PKF_SHIFT), 1);
    EXPECT_EQ(panel->InfoRefresh, 1);
    EXPECT_EQ(ShiftF3Label(Describe(handle)), "msg64");
    EXPECT_EQ(ProcessKey(handle, 114, PKF_SHIFT), 1);
    EXPECT_EQ(ShiftF3Label(Describe(handle)), "msg65");
}

TEST_F(Description, OnlyF3WithShiftIsClaimed) {
    struct Case {
        int Key;
        unsigned State;
        int Claimed;
    };
    // Key 114 is F3. Shift is required, and Ctrl or Alt beside it changes nothing; the preprocess
    // flag is part of the key value, so that key no longer equals 114.
    const Case cases[] = {
        {114, PKF_SHIFT, 1},
        {114, PKF_SHIFT | PKF_CONTROL, 1},
        {114, PKF_SHIFT | PKF_ALT, 1},
        {114, PKF_SHIFT | PKF_ALT | PKF_CONTROL, 1},
        {114, 0, 0},
        {114, PKF_CONTROL, 0},
        {114, PKF_ALT, 0},
        {115, PKF_SHIFT, 0},
        {13, PKF_SHIFT, 0},
        {114 | PKF_PREPROCESS, PKF_SHIFT, 0},  // Far's first delivery of every key
    };
    for (const Case& c : cases) {
        // The toggle carries over from case to case, so each case compares it with its own
        // starting value, not with a fixed one.
        int toggle = panel->ShiftF3Toggle;
        panel->InfoRefresh = 0;
        EXPECT_EQ(ProcessKey(handle, c.Key, c.State), c.Claimed) << c.Key << "/" << c.State;
        EXPECT_EQ(panel->ShiftF3Toggle != toggle, c.Claimed == 1);
        EXPECT_EQ(panel->InfoRefresh, c.Claimed);
    }
}

TEST_F(Description, TwoPanelsShareTheTitleAndKeyBarOfWhicheverWasAskedLast) {
    HANDLE other = OpenPanel();
    PlaceAt(*panel, "C:\\");
    // Flips the label of the other panel only; the first panel must still show msg65.
    ProcessKey(other, 114, PKF_SHIFT);
    OpenPluginInfo first = Describe(handle);
    EXPECT_STREQ(first.PanelTitle, "Device: C:\\");
    EXPECT_EQ(ShiftF3Label(first), "msg65");
    OpenPluginInfo second = Describe(other);
    // The first description is not asked for again, yet its title and label now read as the second
    // panel's, because both point to the same buffers.
    EXPECT_EQ(Copy(first.PanelTitle), second.PanelTitle);
    EXPECT_STREQ(first.PanelTitle, "Device: msg3");
    EXPECT_EQ(ShiftF3Label(first), "msg64");
    ClosePlugin(other);
}

}  // namespace
