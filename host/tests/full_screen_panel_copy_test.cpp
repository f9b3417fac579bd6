// F5 and F6 with the plug-in's panels on both sides: Far's own copy box first, then, with the
// target left as offered, the steps through a temporary folder (GetFiles there silently, PutFiles
// from it on the other panel, DeleteFiles on the source for a move); with a PC path typed
// instead, one ordinary GetFiles to it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/far/host_session.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/pc/native_path.h"
#include "host/tests/fake_folder_plugin.h"
#include "host/tests/host_language_for.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

class FullScreenPanelCopyTest : public ::testing::Test {
protected:
    FullScreenPanelCopyTest() : talk(io), session(module, talk), screen(session, talk) {
        std::string error;
        EXPECT_TRUE(places.pc.Start(pcFolder.path, false, &error)) << error;
        places.tempRoot = fs::path(tempRoot.path);
        session.SetPlaces(&places);
        module.UseExports(FakeFolderPlugin::Exports());
        source.folders["C:"] = {{"a.txt", false, 5}, {"b.txt", false, 7}};
        source.current = "C:";
        target.folders["D:"] = {};
        target.current = "D:";
        for (FakeFolderPlugin* plugin : {&source, &target})
            plugin->logged = {"GetFiles", "PutFiles", "DeleteFiles"};
        session.Slot(0).handle = source.Handle();
        session.Slot(1).handle = target.Handle();
        EXPECT_TRUE(session.Read(0));
        EXPECT_TRUE(session.Read(1));
        session.SetActive(0);
        TakeBothSides(screen);
    }
    ~FullScreenPanelCopyTest() override {
        for (int side = 0; side < kPanelCount; ++side) session.Slot(side) = PanelSlot{};
        fs::current_path(startedIn);
    }

    // The key on a.txt (the row under ".."), the box answered with `answer`.
    void PressOnFirstFile(const KeyPress& key, const std::vector<KeyPress>& answer) {
        screen.sides[0].cursor = 1;
        io.keys.assign(answer.begin(), answer.end());
        TakeFullScreenKey(screen, key);
    }

    // The last box the screen showed holds this text.
    bool Shown(const std::string& text) {
        for (const std::string& line : ScreenLines(io.Last()))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> Names(const FakeFolderPlugin& plugin, const std::string& folder) {
        std::vector<std::string> names;
        for (const FakeEntry& entry : plugin.folders.at(folder)) names.push_back(entry.name);
        return names;
    }

    fs::path startedIn = fs::current_path();
    TemporaryFolder pcFolder;
    TemporaryFolder tempRoot;
    HostPlaces places;
    FakeFolderPlugin source;
    FakeFolderPlugin target;
    ScriptedScreenIo io;
    ScreenConversation talk;
    PluginModule module;
    HostSession session;
    FullScreen screen;
};

TEST_F(FullScreenPanelCopyTest, LeftAsOfferedTheItemsGoThroughATemporaryFolder) {
    const struct {
        Key key;
        const char* title;
        const char* prompt;
        bool deleted;
    } cases[] = {
        {Key::F5, "Copy", "Copy \"a.txt\" to:", false},
        {Key::F6, "Rename/Move", "Rename or move \"a.txt\" to:", true},
    };
    for (const auto& each : cases) {
        source.calls.clear();
        target.calls.clear();
        target.folders["D:"].clear();
        bool asked = false;
        io.onShow = [&] { asked = asked || (Shown(each.title) && Shown(each.prompt)); };
        // The box offers the other panel's folder; Enter leaves it so.
        PressOnFirstFile(Press(each.key), {Press(Key::Enter)});
        io.onShow = nullptr;
        EXPECT_TRUE(asked) << each.title;

        ASSERT_GE(source.calls.size(), 1u) << each.title;
        // GetFiles into a fresh FTMP folder under the temporary root, silently...
        const std::string got = source.calls[0];
        const std::string root = PcFormOf(tempRoot.path);
        EXPECT_EQ(0u, got.find("GetFiles a.txt Move 0 to " + root + "\\FTMP")) << got;
        EXPECT_NE(std::string::npos, got.find(" OpMode 1")) << got;
        // ...PutFiles of the source's item from that folder, OpMode 0...
        ASSERT_EQ(1u, target.calls.size()) << each.title;
        EXPECT_EQ(0u, target.calls[0].find("PutFiles a.txt Move 0 from " + tempRoot.path))
            << target.calls[0];
        EXPECT_NE(std::string::npos, target.calls[0].find(" OpMode 0"));
        const uint64_t size = std::string(FakeFolderPlugin::kFileText).size() + 5;
        ASSERT_EQ(1u, target.folders["D:"].size());
        EXPECT_EQ(size, target.folders["D:"][0].size);
        // ...and for a move, DeleteFiles on the source, silently.
        if (each.deleted) {
            ASSERT_EQ(2u, source.calls.size());
            EXPECT_EQ("DeleteFiles a.txt OpMode 1", source.calls[1]);
            EXPECT_EQ(Names(source, "C:"), std::vector<std::string>{"b.txt"});
        } else {
            EXPECT_EQ(1u, source.calls.size());
        }
        EXPECT_TRUE(fs::is_empty(tempRoot.path)) << "the temporary folder is removed";
        // Both panels are read again: the target's new file is listed.
        EXPECT_EQ(1u, session.Slot(1).listing.size());
        EXPECT_FALSE(io.ranOut);
    }
}

TEST_F(FullScreenPanelCopyTest, APcPathTypedInsteadIsAnOrdinaryGetFilesToIt) {
    const std::string pcPath = PcFormOf(pcFolder.path);
    std::vector<KeyPress> typed;
    for (char c : pcPath) typed.push_back(Typed(static_cast<char32_t>(c)));
    typed.push_back(Press(Key::Enter));
    PressOnFirstFile(Press(Key::F5), typed);
    EXPECT_EQ(source.calls,
              std::vector<std::string>{"GetFiles a.txt Move 0 to " + pcPath + " OpMode 0"});
    EXPECT_TRUE(target.calls.empty());
    EXPECT_TRUE(fs::exists(fs::path(pcFolder.path) / "a.txt"));
    EXPECT_FALSE(io.ranOut);
}

TEST_F(FullScreenPanelCopyTest, EscInTheBoxCopiesNothing) {
    PressOnFirstFile(Press(Key::F5), {Press(Key::Escape)});
    EXPECT_TRUE(source.calls.empty());
    EXPECT_TRUE(target.calls.empty());
}

// In Russian the box asks in Russian, the name or the number where its words put them; Esc
// leaves each box.
TEST_F(FullScreenPanelCopyTest, InRussianTheBoxAsksInRussian) {
    HostLanguageFor russian("Russian");
    const struct {
        Key key;
        bool both;
        const char* title;
        const char* prompt;
    } cases[] = {
        {Key::F5, false, "═ Копирование ═", "Копировать \"a.txt\" в:"},
        {Key::F6, false, "═ Переименование/Перенос ═", "Переименовать или перенести \"a.txt\" в:"},
        {Key::F5, true, "═ Копирование ═", "Копировать элементы (2) в:"},
        {Key::F6, true, "═ Переименование/Перенос ═",
         "Переименовать или перенести элементы (2) в:"},
    };
    for (const auto& each : cases) {
        for (ListedItem& item : session.Slot(0).listing) item.selected = each.both;
        PressOnFirstFile(Press(each.key), {Press(Key::Escape)});
        EXPECT_TRUE(Shown(each.title)) << each.title;
        EXPECT_TRUE(Shown(each.prompt)) << each.prompt;
    }
    EXPECT_TRUE(source.calls.empty());
    EXPECT_FALSE(io.ranOut);
}

}  // namespace
