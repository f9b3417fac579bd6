// The panel keys around the files: ".." over the plug-in's root and Ctrl+PgUp / Ctrl+PgDn,
// Ctrl+U, Ctrl+F1 / Ctrl+F2 and Ctrl+O, F10's question, F2's empty user menu, F9's menu bar, and
// Enter on a file; the PC folder on the left, a plug-in panel on the right.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/far/host_session.h"
#include "host/far/text_box.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/menu_bar.h"
#include "host/screen/panel_screen.h"
#include "host/tests/fake_folder_plugin.h"
#include "host/tests/screen_text.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPcSide = 0;
constexpr int kPluginSide = 1;

class PanelKeysTest : public ::testing::Test {
protected:
    PanelKeysTest() : talk(io), session(module, talk), screen(session, talk) {
        const fs::path root = fs::path(folder.path);
        fs::create_directory(root / "inner");
        std::ofstream(root / "letter.txt") << "from the PC\n";
        std::string error;
        EXPECT_TRUE(places.pc.Start(folder.path, false, &error)) << error;
        session.SetPlaces(&places);
        plugin.folders[""] = {{"C:", true, 0}, {"D:", true, 0}};
        plugin.folders["C:"] = {{"Docs", true, 0}, {"note.txt", false, 5}};
        plugin.folders["C:\\Docs"] = {{"a.txt", false, 1}};
        module.UseExports(FakeFolderPlugin::Exports());
        session.Slot(kPluginSide).handle = plugin.Handle();
        EXPECT_TRUE(session.Read(kPluginSide));
        session.SetActive(kPluginSide);
        talk.SetBackground(MainScreenBackground(screen));
        TakeBothSides(screen);
    }
    ~PanelKeysTest() override {
        for (int side = 0; side < kPanelCount; ++side) session.Slot(side) = PanelSlot{};
        fs::current_path(startedIn);
    }

    void Keys(const std::vector<KeyPress>& keys) {
        for (const KeyPress& press : keys) TakeFullScreenKey(screen, press);
    }

    std::vector<std::string> Rows(int side) {
        std::vector<std::string> rows;
        if (screen.sides[side].parentRow) rows.push_back("..");
        for (const PanelRow& row : screen.sides[side].rows) rows.push_back(row.name);
        return rows;
    }

    std::string UnderCursor(int side) {
        const PanelModel& panel = screen.sides[side];
        const int index = panel.cursor - (panel.parentRow ? 1 : 0);
        return index < 0 ? std::string("..") : panel.rows[static_cast<std::size_t>(index)].name;
    }

    std::vector<std::string> Drawn() {
        ScreenBuffer buffer = MakeScreen(80, 25);
        DrawMainScreen(screen, buffer);
        return ScreenLines(buffer);
    }

    // Some picture shown since the test began had this text.
    bool EverShown(const std::string& text) {
        for (const ScreenBuffer& shown : io.shown)
            for (const std::string& line : ScreenLines(shown))
                if (line.find(text) != std::string::npos) return true;
        return false;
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

TEST_F(PanelKeysTest, DotsOverTheDrivesLeaveThePlugInForThePcFolderItWasOpenedFrom) {
    EXPECT_EQ(Rows(kPluginSide), (std::vector<std::string>{"..", "C:", "D:"}));
    EXPECT_EQ(UnderCursor(kPluginSide), "..");
    // The left side goes into a folder meanwhile; leaving the plug-in brings the right side
    // back to the folder it was opened from, which the left side, on the same PC folder, shows
    // too.
    session.SetActive(kPcSide);
    PutCursorOn(screen, kPcSide, "inner");
    Keys({Press(Key::Enter)});
    ASSERT_EQ(places.pc.Folder(), fs::path(folder.path) / "inner");
    session.SetActive(kPluginSide);
    Keys({Press(Key::Enter)});
    EXPECT_FALSE(session.IsOpen(kPluginSide));
    EXPECT_EQ(plugin.calls.back(), "ClosePlugin");
    EXPECT_EQ(places.pc.Folder(), fs::path(folder.path));
    EXPECT_EQ(Rows(kPluginSide), (std::vector<std::string>{"..", "inner", "letter.txt"}));
}

TEST_F(PanelKeysTest, CtrlPgDnGoesIntoAFolderAndCtrlPgUpComesBackOntoItOrLeaves) {
    PutCursorOn(screen, kPluginSide, "C:");
    Keys({Press(Key::PageDown, kCtrl)});
    EXPECT_EQ(plugin.current, "C:");
    PutCursorOn(screen, kPluginSide, "note.txt");
    Keys({Press(Key::PageDown, kCtrl)});
    EXPECT_EQ(plugin.current, "C:") << "a file is not entered";
    PutCursorOn(screen, kPluginSide, "Docs");
    Keys({Press(Key::PageDown, kCtrl)});
    EXPECT_EQ(plugin.current, "C:\\Docs");
    Keys({Press(Key::PageUp, kCtrl)});
    EXPECT_EQ(plugin.current, "C:");
    EXPECT_EQ(UnderCursor(kPluginSide), "Docs");
    Keys({Press(Key::PageUp, kCtrl), Press(Key::PageUp, kCtrl)});
    EXPECT_FALSE(session.IsOpen(kPluginSide)) << "from the drives Ctrl+PgUp leaves the plug-in";
    // On the PC side it goes up a folder.
    session.SetActive(kPcSide);
    PutCursorOn(screen, kPcSide, "inner");
    Keys({Press(Key::PageDown, kCtrl), Press(Key::PageUp, kCtrl)});
    EXPECT_EQ(places.pc.Folder(), fs::path(folder.path));
    EXPECT_EQ(UnderCursor(kPcSide), "inner");
}

TEST_F(PanelKeysTest, CtrlUSwapsThePanelsAndTheActiveOneMovesWithIt) {
    Keys({Press(Key::F6, kCtrl), Typed(U'U', kCtrl)});
    EXPECT_TRUE(session.IsOpen(kPcSide));
    EXPECT_FALSE(session.IsOpen(kPluginSide));
    EXPECT_EQ(ActiveSide(screen), kPcSide) << "the plug-in's panel stays the active one";
    EXPECT_EQ(Rows(kPcSide), (std::vector<std::string>{"..", "C:", "D:"}));
    EXPECT_EQ(screen.sorts[kPcSide].mode, SortMode::Size) << "its sort goes with it";
    const std::vector<std::string> lines = Drawn();
    EXPECT_EQ(0u, lines[0].find("╔s")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("Fake")) << "the plug-in's title on the left";
    // The keys work on it where it is now.
    PutCursorOn(screen, kPcSide, "C:");
    Keys({Press(Key::Enter)});
    EXPECT_EQ(plugin.current, "C:");
    Keys({Typed(U'U', kCtrl)});
    EXPECT_TRUE(session.IsOpen(kPluginSide));
    EXPECT_EQ(ActiveSide(screen), kPluginSide);
}

TEST_F(PanelKeysTest, CtrlF1AndCtrlF2HideAPanelAndCtrlOShowsTheTerminalsOwnScreen) {
    Keys({Press(Key::F2, kCtrl)});
    EXPECT_EQ(ActiveSide(screen), kPcSide) << "the hidden panel gives the other the keys";
    std::vector<std::string> lines = Drawn();
    EXPECT_EQ(lines[0].substr(lines[0].find("╗") + 3), std::string(40, ' ')) << lines[0];
    Keys({Press(Key::Tab)});
    EXPECT_EQ(ActiveSide(screen), kPcSide) << "Tab goes to no hidden panel";
    Keys({Press(Key::F2, kCtrl), Press(Key::Tab)});
    EXPECT_EQ(ActiveSide(screen), kPluginSide);
    EXPECT_NE(std::string::npos, Drawn()[0].find("Fake"));
    Keys({Press(Key::F1, kCtrl)});
    EXPECT_EQ(Drawn()[0].substr(0, 40), std::string(40, ' '));
    Keys({Press(Key::F1, kCtrl)});

    io.keys = {Press(Key::Escape)};
    Keys({Typed(U'O', kCtrl)});
    EXPECT_EQ(io.ownScreens, 1);
    EXPECT_TRUE(io.keys.empty()) << "the key that brings the panels back is taken";
    EXPECT_FALSE(screen.quit);
}

TEST_F(PanelKeysTest, F10AsksWhetherToQuitAndF2ShowsTheEmptyUserMenu) {
    io.keys = {Typed(U'n')};
    Keys({Press(Key::F10)});
    EXPECT_FALSE(screen.quit);
    EXPECT_TRUE(EverShown("Do you want to quit FAR?"));
    io.keys = {Press(Key::Escape)};
    Keys({Press(Key::F10)});
    EXPECT_FALSE(screen.quit) << "Esc stays";
    io.keys = {Press(Key::Enter)};
    Keys({Press(Key::F10)});
    EXPECT_TRUE(screen.quit) << "Yes is the first button";
    // Under the size notice the question could not be seen: F10 quits at once.
    screen.quit = false;
    io.width = 60;
    Keys({Press(Key::F10)});
    EXPECT_TRUE(screen.quit);
    io.width = 80;

    io.keys = {Press(Key::Enter), Press(Key::Escape)};
    Keys({Press(Key::F2)});
    EXPECT_TRUE(io.keys.empty());
    EXPECT_TRUE(EverShown(" Main menu "));
    EXPECT_FALSE(io.ranOut);
}

TEST_F(PanelKeysTest, TheMenuBarOpensOnTheActiveSideAndDoesWhatTheHostDoes) {
    // Every menu has its items, and each has one the host does and ones it does not, but
    // Options, of which the host does nothing.
    ASSERT_EQ(MenuBarTitles(),
              (std::vector<std::string>{"&Left", "&Files", "&Commands", "&Options", "&Right"}));
    for (int menu = 0; menu < 5; ++menu) {
        int done = 0;
        int dimmed = 0;
        for (const KeyedMenuLine& line : MenuBarLines(menu))
            if (line.label != nullptr) (line.done ? done : dimmed) += 1;
        EXPECT_EQ(done > 0, menu != 3) << menu;
        EXPECT_GT(dimmed, 0) << menu;
    }
    // F9 on the right: the Right menu hangs under its title; Left takes the bar to Options,
    // whose items are all dimmed, Enter does nothing there; Esc closes the bar.
    io.keys = {Press(Key::Left), Press(Key::Enter), Press(Key::Escape)};
    Keys({Press(Key::F9)});
    EXPECT_TRUE(io.keys.empty());
    const std::vector<std::string> first = ScreenLines(io.shown[io.shown.size() - 3]);
    std::size_t at = 0;
    for (const std::string& title : MenuBarTitles()) {
        at = first[0].find("  " + ButtonLabel(title) + "  ", at);
        EXPECT_NE(std::string::npos, at) << title << " in " << first[0];
    }
    EXPECT_TRUE(EverShown("Re-read"));
    EXPECT_TRUE(EverShown("System settings"));

    // Files → the last item the host does (Invert selection) turns the PC side's selection
    // round; the letter F opens Files.
    session.SetActive(kPcSide);
    io.keys = {Typed(U'f'), Press(Key::End), Press(Key::Enter)};
    Keys({Press(Key::F9)});
    for (const PanelRow& row : screen.sides[kPcSide].rows) EXPECT_TRUE(row.selected) << row.name;
    // Right → Re-read (the item above Change drive, the last) reads the plug-in's panel again.
    session.SetActive(kPluginSide);
    plugin.folders[""].push_back({"E:", true, 0});
    io.keys = {Press(Key::End), Press(Key::Up), Press(Key::Enter)};
    Keys({Press(Key::F9)});
    EXPECT_EQ(Rows(kPluginSide), (std::vector<std::string>{"..", "C:", "D:", "E:"}));
    EXPECT_FALSE(io.ranOut);
}

TEST_F(PanelKeysTest, InTheMenuBarAnItemsLetterDoesItAndATitlesLetterOpensItsMenu) {
    // Right: r is Re-read's letter before it is Right's.
    session.SetActive(kPluginSide);
    plugin.folders[""].push_back({"E:", true, 0});
    io.keys = {Typed(U'r')};
    Keys({Press(Key::F9)});
    EXPECT_EQ(Rows(kPluginSide), (std::vector<std::string>{"..", "C:", "D:", "E:"}));
    EXPECT_TRUE(io.keys.empty());

    // f is the letter of Full, which is dimmed, so it opens Files, where i inverts the selection;
    // with Alt a letter opens a title's menu even where an item has it (i: Info panel).
    session.SetActive(kPcSide);
    io.keys = {Typed(U'f'), Typed(U'i')};
    Keys({Press(Key::F9)});
    for (const PanelRow& row : screen.sides[kPcSide].rows) EXPECT_TRUE(row.selected) << row.name;
    // (Left's c is Change drive, Commands' s Swap panels.)
    io.keys = {Typed(U'c', kAlt), Typed(U's')};
    Keys({Press(Key::F9)});
    EXPECT_TRUE(io.keys.empty());
    EXPECT_EQ(Rows(kPcSide), (std::vector<std::string>{"..", "C:", "D:", "E:"}))
        << "Alt+C opened Commands, and its s swapped the panels";
    EXPECT_FALSE(io.ranOut);
}

TEST_F(PanelKeysTest, EnterOnAFileShowsItInTheViewerSayingOnceThatNoProgramRuns) {
    session.SetActive(kPcSide);
    PutCursorOn(screen, kPcSide, "letter.txt");
    io.keys = {Press(Key::Enter), Press(Key::Escape)};  // the notice, then the viewer
    Keys({Press(Key::Enter)});
    EXPECT_TRUE(EverShown("The stand-in host runs no programs:"));
    EXPECT_TRUE(EverShown("from the PC"));
    io.shown.clear();
    io.keys = {Press(Key::Escape)};
    Keys({Press(Key::Enter)});
    EXPECT_FALSE(EverShown("runs no programs")) << "said once";
    EXPECT_TRUE(EverShown("from the PC"));
    EXPECT_FALSE(io.ranOut);
}

}  // namespace
