// The full-screen host's menus and information panel: the menu box and the information panel as
// text, the menu's keys, the disk menu's entries and digits, and what Ctrl+L, Tab, the disk menu
// and the plug-in's redraw request do to the screen's state.
#include <gtest/gtest.h>

#include <cstring>

#include "host/far/display_text.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/info_side.h"
#include "host/full_screen/menus.h"
#include "host/screen/info_panel.h"
#include "host/screen/menu_box.h"
#include "host/screen/panel_screen.h"
#include "host/tests/screen_text.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace {

MenuModel DiskMenu(int cursor) {
    MenuModel menu;
    menu.title = "Disk";
    menu.place = MenuPlace::LeftPanel;
    menu.items = {{"Z: PC folder", 0, false}, {"", -1, true}, {"1: Trellon handheld", 0, false}};
    menu.cursor = cursor;
    return menu;
}

TEST(MenuBoxTest, FramedOverItsPanelWithTheCursorRowAndHotKeysInTheirColours) {
    ScreenBuffer screen = MakeScreen(80, 25);
    const Rect box = DrawMenuBox(screen, DiskMenu(2));
    EXPECT_EQ(LinesOf(screen, box), (std::vector<std::string>{
                                        "╔═══════ Disk ════════╗",
                                        "║ Z: PC folder        ║",
                                        "╟─────────────────────╢",
                                        "║ 1: Trellon handheld ║",
                                        "╚═════════════════════╝",
                                    }));
    // Centred over the left panel, not over the screen.
    const Rect panel = LeftPanelArea(screen);
    EXPECT_EQ(box.left, panel.left + (panel.width - box.width) / 2);
    EXPECT_EQ(box.top, (panel.height - box.height) / 2);
    const int pcRow = box.top + 1;
    const int pluginRow = box.top + 3;
    EXPECT_EQ(RoleAt(screen, box.left + 2, pcRow), ColourRole::MenuHotKey);
    EXPECT_EQ(RoleAt(screen, box.left + 3, pcRow), ColourRole::MenuText);
    EXPECT_EQ(RoleAt(screen, box.left + 2, pluginRow), ColourRole::MenuCursorHotKey);
    // The cursor runs across the row, blanks included.
    EXPECT_EQ(RoleAt(screen, box.left + 1, pluginRow), ColourRole::MenuCursor);
    EXPECT_EQ(RoleAt(screen, box.left + box.width - 2, pluginRow), ColourRole::MenuCursor);

    MenuModel right = DiskMenu(0);
    right.place = MenuPlace::RightPanel;
    ScreenBuffer other = MakeScreen(80, 25);
    EXPECT_GE(DrawMenuBox(other, right).left, RightPanelArea(other).left);
}

TEST(MenuBoxTest, AMenuTallerThanItsPlaceShowsTheItemsRoundTheCursor) {
    MenuModel menu;
    menu.title = "Plugin commands";
    for (int i = 0; i < 40; ++i) menu.items.push_back({"entry " + std::to_string(i), -1, false});
    menu.cursor = 39;
    ScreenBuffer screen = MakeScreen(80, 25);
    const Rect box = DrawMenuBox(screen, menu);
    EXPECT_EQ(box.height, 25);
    const std::vector<std::string> lines = LinesOf(screen, box);
    EXPECT_EQ(lines[23].substr(0, std::strlen("║ entry 39")), "║ entry 39");
    EXPECT_EQ(lines[1].substr(0, std::strlen("║ entry 17")), "║ entry 17");
}

TEST(RunMenuTest, KeysMoveOverSeparatorsChooseAndClose) {
    struct Case {
        const char* what;
        std::vector<KeyPress> keys;
        int chosen;
    };
    const Case cases[] = {
        {"Enter takes the first item", {Press(Key::Enter)}, 0},
        {"Down skips the separator", {Press(Key::Down), Press(Key::Enter)}, 2},
        {"Down stops at the end", {Press(Key::End), Press(Key::Down), Press(Key::Enter)}, 2},
        {"Up stops at the top", {Press(Key::Up), Press(Key::Enter)}, 0},
        {"Home after End", {Press(Key::End), Press(Key::Home), Press(Key::Enter)}, 0},
        {"Esc chooses nothing", {Press(Key::Down), Press(Key::Escape)}, -1},
        {"a hot key chooses at once", {Typed(U'1')}, 2},
        {"hot keys ignore case", {Typed(U'z')}, 0},
        {"Alt with the hot key", {Typed(U'1', kAlt)}, 2},
        {"Ctrl with it is no hot key", {Typed(U'1', kCtrl), Press(Key::Escape)}, -1},
        {"a letter no item has", {Typed(U'q'), Press(Key::Enter)}, 0},
    };
    for (const Case& c : cases) {
        ScriptedScreenIo io;
        io.keys.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(RunMenu(io, nullptr, DiskMenu(0)), c.chosen) << c.what;
        EXPECT_FALSE(io.ranOut) << c.what;
        EXPECT_EQ(io.shown.size(), c.keys.size()) << c.what << ": a picture before every key";
    }
}

TEST(RunMenuTest, ACursorOnASeparatorStartsOnTheFirstItem) {
    ScriptedScreenIo io;
    io.keys = {Press(Key::Enter)};
    EXPECT_EQ(RunMenu(io, nullptr, DiskMenu(1)), 0);
}

TEST(DiskMenuTest, PluginEntriesKeepTheirDigitsAndTheRestAreNumberedFromOne) {
    struct Case {
        std::vector<int> hotkeys;
        std::vector<int> digits;
    };
    const Case cases[] = {
        {{0}, {1}},
        {{0, 0}, {1, 2}},
        {{2, 0, 0}, {2, 1, 3}},
        {{0, 1}, {2, 1}},
        {{12, 0}, {1, 2}},  // no digit: numbered as if 0
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiskMenuDigits(c.hotkeys), c.digits) << ::testing::PrintToString(c.hotkeys);
}

TEST(DiskMenuTest, ThePcFolderWithItsLetterThenThePluginsEntriesFromOem) {
    MenuEntries menus;
    // "Café Trellon" in the OEM code page (437, the English one).
    menus.disk = {"Caf\x82 Trellon", "Other"};
    menus.diskHotkeys = {0, 0};
    const std::vector<MenuItem> items = DiskMenuItems("Z:\\tmp\\pc", menus);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "Z: PC folder  Z:\\tmp\\pc");
    EXPECT_EQ(MenuHotKey(items[0]), U'z');
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[kFirstPluginDiskItem].text, "1: Café Trellon");
    EXPECT_EQ(MenuHotKey(items[kFirstPluginDiskItem]), U'1');
    EXPECT_EQ(MenuHotKey(items[3]), U'2');

    // No plug-in entries: no separator under the PC folder either.
    const std::vector<MenuItem> alone = DiskMenuItems("\\\\server\\share", MenuEntries{});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(MenuHotKey(alone[0]), U'p');

    // Past nine entries an entry has no hot key, as Far shows it: blanks where the digit goes.
    menus.disk.assign(10, "x");
    menus.diskHotkeys.assign(10, 0);
    const std::vector<MenuItem> many = DiskMenuItems("Z:\\", menus);
    EXPECT_EQ(many.back().text, "   x");
    EXPECT_EQ(MenuHotKey(many.back()), 0u);
}

TEST(InfoPanelTest, SeparatorsCentredAcrossLabelsLeftValuesRightAndCutAtTheBottom) {
    ScreenBuffer screen = MakeScreen(34, 10);
    const Rect area = {2, 1, 30, 7};
    const std::vector<InfoRow> rows = {
        {"Trellon stand-in host", "", false},
        {"Device", "", true},
        {"Name", "Trellon Demo Handheld", false},
        {"A label far too long for it", "240x320", false},
        {"Free", "a value wider than the whole panel", false},
        {"never shown", "", false},
    };
    DrawInfoPanel(screen, area, rows);
    EXPECT_EQ(LinesOf(screen, area), (std::vector<std::string>{
                                         "╔═══════ Information ════════╗",
                                         "║ Trellon stand-in host      ║",
                                         "╟────────── Device ──────────╢",
                                         "║ Name Trellon Demo Handheld ║",
                                         "║ A label far too lo 240x320 ║",
                                         "║ a value wider than the who ║",
                                         "╚════════════════════════════╝",
                                     }));
    EXPECT_EQ(RoleAt(screen, area.left + 2, area.top + 3), ColourRole::PanelText);
    EXPECT_EQ(RoleAt(screen, area.left + 26, area.top + 3), ColourRole::InfoValue);
    // Nothing drawn outside the area.
    EXPECT_EQ(LinesOf(screen, {0, 0, 34, 1})[0], std::string(34, ' '));
}

InfoPanelLine Line(const char* text, const char* data, int separator) {
    InfoPanelLine line;
    std::memset(&line, 0, sizeof line);
    std::strncpy(line.Text, text, sizeof line.Text);
    std::strncpy(line.Data, data, sizeof line.Data);
    line.Separator = separator;
    return line;
}

TEST(InfoPanelTest, ThePluginsLinesFromOemAndAFieldThatFillsItsArray) {
    InfoPanelLine lines[3] = {Line("Propri\x82t\x82s", "ignored", 1), Line("Battery", "High", 0),
                              Line("", "", 0)};
    std::memset(lines[2].Text, 'x', sizeof lines[2].Text);  // no terminating zero
    const std::vector<InfoRow> rows = PluginInfoRows(lines, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].separator);
    EXPECT_EQ(rows[0].label, "Propriétés");
    EXPECT_EQ(rows[0].value, "");  // a separator's data is not shown
    EXPECT_FALSE(rows[1].separator);
    EXPECT_EQ(rows[1].label, "Battery");
    EXPECT_EQ(rows[1].value, "High");
    EXPECT_EQ(rows[2].label, std::string(sizeof lines[2].Text, 'x'));
    EXPECT_TRUE(PluginInfoRows(nullptr, 5).empty());
}

// A full screen over a session without a plug-in module: the PC folder on both sides unless a
// test puts a made-up handle into a slot (no entry point is ever called with it).
class FullScreenStateTest : public ::testing::Test {
protected:
    FullScreenStateTest() : talk(io), session(module, talk), screen(session, talk) {
        std::string error;
        EXPECT_TRUE(places.pc.Start(folder.path, false, &error)) << error;
        session.SetPlaces(&places);
        session.SetActive(0);
        TakeBothSides(screen);
    }
    ~FullScreenStateTest() override {
        StopFollowingAnotherPanel(session);
        for (int side = 0; side < kPanelCount; ++side) session.Slot(side) = PanelSlot{};
    }

    std::vector<std::string> ShownRightPanel() {
        ScreenBuffer buffer = MakeScreen(80, 25);
        DrawMainScreen(screen, buffer);
        return LinesOf(buffer, RightPanelArea(buffer));
    }

    TemporaryFolder folder;
    HostPlaces places;
    ScriptedScreenIo io;
    ScreenConversation talk;
    PluginModule module;
    HostSession session;
    FullScreen screen;
};

TEST_F(FullScreenStateTest, CtrlLShowsTheInformationPanelBesideTheActiveSideTabStaysCtrlLCloses) {
    InformationKey(screen);
    EXPECT_EQ(screen.informationOf, 0);
    std::vector<std::string> right = ShownRightPanel();
    EXPECT_NE(right[0].find(" Information "), std::string::npos) << right[0];
    EXPECT_NE(right[1].find("Trellon stand-in host"), std::string::npos) << right[1];
    EXPECT_NE(right[2].find(" PC folder "), std::string::npos) << right[2];
    // The folder's path, cut at the frame.
    const std::string path = DisplayFromOem(places.pc.OemForm());
    EXPECT_NE(right[3].find(path.substr(0, 20)), std::string::npos) << right[3];

    // The side it describes stays the active one: Tab is not taken while it is shown.
    TakeFullScreenKey(screen, Press(Key::Tab));
    EXPECT_EQ(session.Active(), 0);

    InformationKey(screen);
    EXPECT_EQ(screen.informationOf, -1);
    right = ShownRightPanel();
    EXPECT_EQ(right[0].find("Information"), std::string::npos) << right[0];
    EXPECT_NE(right[1].find("Name"), std::string::npos) << right[1];
    TakeFullScreenKey(screen, Press(Key::Tab));
    EXPECT_EQ(session.Active(), 1);
}

TEST_F(FullScreenStateTest, ThePluginsRedrawRequestRetakesTheLinesOnlyForThePanelDescribed) {
    int fake = 0;
    HANDLE plugin = &fake;
    session.Slot(1).handle = plugin;
    FollowAnotherPanelRedraws(screen);
    const std::vector<InfoRow> stale = {{"stale", "", false}};

    // The panel describes the other side: the request leaves it alone.
    screen.informationOf = 0;
    screen.information = stale;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(session.RedrawAnotherPanel(plugin));
    EXPECT_EQ(screen.information.size(), 1u);
    EXPECT_EQ(screen.information[0].label, "stale");

    // It describes the asking plug-in's side: its lines are taken afresh (this description has
    // none, so only the host's line is left).
    screen.informationOf = 1;
    EXPECT_TRUE(session.RedrawAnotherPanel(plugin));
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(screen.information.size(), 1u);
    EXPECT_EQ(screen.information[0].label, "Trellon stand-in host");
    // The line host's information panel is not printed instead.
    EXPECT_EQ(said.find("information panel:"), std::string::npos) << said;
}

// Control's FCTL_GETANOTHERPANELSHORTINFO as Far answers it: the information panel the moment it
// describes the asking side, else the panel beside it, a plug-in's (described inside the call) or
// the PC folder.
TEST_F(FullScreenStateTest, ThePluginIsToldWhatStandsBesideItsSide) {
    int fake = 0;
    int otherFake = 0;
    HANDLE plugin = &fake;
    session.Slot(1).handle = plugin;
    FollowAnotherPanelRedraws(screen);
    PanelInfo info;

    screen.informationOf = 1;
    ASSERT_TRUE(session.AnotherPanelShortInfo(plugin, info));
    EXPECT_EQ(info.PanelType, PTYPE_INFOPANEL);
    // It describes the other side, over the asking one: beside that stands the PC folder.
    screen.informationOf = 0;
    ASSERT_TRUE(session.AnotherPanelShortInfo(plugin, info));
    EXPECT_EQ(info.PanelType, PTYPE_FILEPANEL);
    EXPECT_EQ(info.Plugin, 0);
    EXPECT_EQ(std::string(info.CurDir), places.pc.OemForm());
    screen.informationOf = -1;
    session.Slot(0).handle = &otherFake;
    ASSERT_TRUE(session.AnotherPanelShortInfo(plugin, info));
    EXPECT_EQ(info.PanelType, PTYPE_FILEPANEL);
    EXPECT_EQ(info.Plugin, 1);

    testing::internal::CaptureStdout();
    int unknown = 0;
    EXPECT_FALSE(session.AnotherPanelShortInfo(&unknown, info));
    // The line host keeps its own record: shown from the moment the information panel asks.
    StopFollowingAnotherPanel(session);
    session.Slot(0).handle = nullptr;
    session.ShowInformationPanel(1);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("fault: Control(FCTL_GETANOTHERPANELSHORTINFO)"), std::string::npos)
        << said;
    ASSERT_TRUE(session.AnotherPanelShortInfo(plugin, info));
    EXPECT_EQ(info.PanelType, PTYPE_INFOPANEL);
    session.CloseInformationPanel();
    ASSERT_TRUE(session.AnotherPanelShortInfo(plugin, info));
    EXPECT_EQ(info.PanelType, PTYPE_FILEPANEL);
}

TEST_F(FullScreenStateTest, TheDiskMenusChoiceMakesItsSideActiveEscLeavesItAndCoveredSidesReturn) {
    session.SetActive(1);
    io.keys = {Press(Key::Escape)};
    DiskMenuKey(screen, 0);
    EXPECT_EQ(session.Active(), 1);
    ASSERT_FALSE(io.shown.empty());
    const std::vector<std::string> lines = ScreenLines(io.Last());
    bool listed = false;
    for (const std::string& line : lines)
        listed = listed || line.find("PC folder") != std::string::npos;
    EXPECT_TRUE(listed) << "the disk menu lists the PC folder";

    // Chosen by its hot key: the left side becomes the active one, and the information panel that
    // covered it gives it back.
    screen.informationOf = 1;
    TakeInformation(screen);
    const std::u32string letter = DecodeUtf8(DisplayFromOem(places.pc.OemForm()).substr(0, 1));
    io.keys = {Typed(letter[0])};
    DiskMenuKey(screen, 0);
    EXPECT_FALSE(io.ranOut);
    EXPECT_EQ(session.Active(), 0);
    EXPECT_EQ(screen.informationOf, -1);
}

}  // namespace
