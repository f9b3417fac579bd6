// F3 on a folder of the full screen's panels: the folder's row shows its size in the Size
// column in place of "<Folder>", found through the plug-in's find mode on the plug-in's side and
// from the disk on the PC side, until the panel is read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "host/far/host_session.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/screen/panel_screen.h"
#include "host/tests/fake_folder_plugin.h"
#include "host/tests/screen_text.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPluginSide = 1;

class FullScreenFolderSizeTest : public ::testing::Test {
protected:
    FullScreenFolderSizeTest() : talk(io), session(module, talk), screen(session, talk) {
        std::string error;
        EXPECT_TRUE(places.pc.Start(folder.path, false, &error)) << error;
        session.SetPlaces(&places);

        plugin.folders["C:"] = {{"Docs", true, 0}, {"Locked", true, 0}, {"note.txt", false, 5}};
        plugin.folders["C:\\Docs"] = {{"a.txt", false, 1000}, {"Sub", true, 0}};
        plugin.folders["C:\\Docs\\Sub"] = {{"b.txt", false, 234}};
        plugin.folders["C:\\Locked"] = {{"c.txt", false, 1}};
        plugin.refused = {"C:\\Locked"};
        plugin.current = "C:";
        module.UseExports(FakeFolderPlugin::Exports());
        session.Slot(kPluginSide).handle = plugin.Handle();
        EXPECT_TRUE(session.Read(kPluginSide));
        session.SetActive(kPluginSide);
        TakeBothSides(screen);
    }
    ~FullScreenFolderSizeTest() override {
        for (int side = 0; side < kPanelCount; ++side) session.Slot(side) = PanelSlot{};
        fs::current_path(startedIn);
    }

    // The line of `side`'s panel that shows `name`, as drawn now.
    std::string ShownRow(int side, const std::string& name) {
        ScreenBuffer buffer = MakeScreen(80, 25);
        DrawMainScreen(screen, buffer);
        const Rect area = side == 0 ? LeftPanelArea(buffer) : RightPanelArea(buffer);
        for (const std::string& line : LinesOf(buffer, area))
            if (line.find("║" + name + " ") == 0) return line;
        ADD_FAILURE() << "no row " << name;
        return std::string();
    }

    void PressOn(const std::string& name, const KeyPress& press) {
        PutCursorOn(screen, ActiveSide(screen), name);
        TakeFullScreenKey(screen, press);
    }

    fs::path startedIn = fs::current_path();
    TemporaryFolder folder;
    HostPlaces places;
    FakeFolderPlugin plugin;
    ScriptedScreenIo io;
    ScreenConversation talk;
    PluginModule module;
    HostSession session;
    FullScreen screen;
};

bool ShowsSize(const std::string& row, const std::string& size) {
    return row.find("│" + std::string(9 - size.size(), ' ') + size + "│") != std::string::npos;
}

TEST_F(FullScreenFolderSizeTest, F3OnADeviceFolderShowsItsSizeUntilThePanelIsReadAgain) {
    ASSERT_TRUE(ShowsSize(ShownRow(kPluginSide, "Docs"), "<Folder>"));
    plugin.calls.clear();
    PressOn("Docs", Press(Key::F3));
    EXPECT_TRUE(ShowsSize(ShownRow(kPluginSide, "Docs"), "1234")) << ShownRow(kPluginSide, "Docs");
    EXPECT_TRUE(ShowsSize(ShownRow(kPluginSide, "Locked"), "<Folder>"));
    // Walked in find mode and put back, the panel not read.
    EXPECT_EQ("C:", plugin.current);
    const auto called = [&](const std::string& call) {
        return std::count(plugin.calls.begin(), plugin.calls.end(), call);
    };
    EXPECT_EQ(1, called("SetDirectory \"Docs\" 2"));
    EXPECT_EQ(1, called("SetDirectory \"Sub\" 2"));
    EXPECT_EQ(0, called("GetFindData 0"));
    EXPECT_TRUE(io.shown.empty()) << "no box";

    // A folder the plug-in will not enter keeps its mark, and says nothing.
    PressOn("Locked", Press(Key::F3));
    EXPECT_TRUE(ShowsSize(ShownRow(kPluginSide, "Locked"), "<Folder>"));
    EXPECT_TRUE(io.shown.empty());

    // Another key the plug-in's side is drawn again for keeps the size; Ctrl+R reads the panel
    // afresh, and the size goes.
    TakeFullScreenKey(screen, Press(Key::Tab));
    TakeFullScreenKey(screen, Press(Key::Tab));
    EXPECT_TRUE(ShowsSize(ShownRow(kPluginSide, "Docs"), "1234"));
    TakeFullScreenKey(screen, Typed(U'R', kCtrl));
    EXPECT_TRUE(ShowsSize(ShownRow(kPluginSide, "Docs"), "<Folder>"));
}

TEST_F(FullScreenFolderSizeTest, F3OnAPcFolderShowsTheBytesOfItsFilesAtAnyDepth) {
    const fs::path pc = fs::path(folder.path);
    fs::create_directories(pc / "Photos" / "2006");
    std::ofstream(pc / "Photos" / "a.jpg") << "12345";
    std::ofstream(pc / "Photos" / "2006" / "b.jpg") << "678";
    TakeBothSides(screen);
    session.SetActive(0);
    PressOn("Photos", Press(Key::F3));
    EXPECT_TRUE(ShowsSize(ShownRow(0, "Photos"), "8")) << ShownRow(0, "Photos");
    EXPECT_TRUE(io.shown.empty());
}

}  // namespace
