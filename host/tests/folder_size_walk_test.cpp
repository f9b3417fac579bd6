// F3 on a folder of a plug-in panel: the walk Far makes through the plug-in in find mode, call
// by call, what it counts, where it leaves the panel, and the services the plug-in may not call
// meanwhile.
#include "host/far/folder_size_walk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/far/far_services.h"
#include "host/tests/fake_folder_plugin.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/temporary_folder.h"

namespace {

// The low 32 bits hold just 3, so a sum that dropped the high half would count 3 bytes here
// instead of 4,294,967,299.
constexpr uint64_t kBeyond32Bits = (uint64_t{1} << 32) + 3;

// Runs the walk against a fake plug-in that keeps its folders in memory and records its calls, so
// a test can compare the exact order of them. The order of the members matters: session is built
// from module and talk, so both stand before it and outlive it.
class FolderSizeWalkTest : public ::testing::Test {
protected:
    FolderSizeWalkTest() : session(module, talk) {
        // Written before the services are pointed at this folder; its one message, number 0, is
        // the "Fake" that GetMsg gives back in a later test.
        std::ofstream(language.path + "/fake.lng") << ".Language=English,English\n\"Fake\"\n";
        ServiceSetup setup;
        setup.moduleFolder = language.path;
        setup.language = "English";
        setup.conversation = &talk;
        SetUpServices(setup);
        FillStartupInfo(info, functions, false);
        module.UseExports(FakeFolderPlugin::Exports());
        session.Slot(0).handle = plugin.Handle();

        // Each key is a full path, "" being the level above the drives. An item is its name,
        // whether it is a folder, and its size.
        plugin.folders[""] = {{"C:", true, 0}};
        plugin.folders["C:"] = {{"Docs", true, 0}, {"top.txt", false, 1}};
        // The "." and ".." items must be neither counted nor entered: following ".." would take
        // the walk back up to C:.
        plugin.folders["C:\\Docs"] = {{".", true, 0},        {"..", true, 0},
                                      {"a.txt", false, 100}, {"Big.bin", false, kBeyond32Bits},
                                      {"Sub", true, 0},      {"Locked", true, 0},
                                      {"Broken", true, 0}};
        plugin.folders["C:\\Docs\\Sub"] = {{"c.txt", false, 7}, {"Deeper", true, 0}};
        // An empty folder still lists successfully, so the walk has a listing of no items to free
        // and a level to leave again.
        plugin.folders["C:\\Docs\\Sub\\Deeper"] = {};
        plugin.folders["C:\\Docs\\Locked"] = {{"hidden.txt", false, 1000}};
        plugin.folders["C:\\Docs\\Broken"] = {{"lost.txt", false, 1000}};
        // Two ways to fail. Locked fails at SetDirectory, so the plug-in has not moved; Broken is
        // entered and fails at GetFindData, so the walk still has to step out of it. The 1000
        // bytes in each would show in the total if they were reached.
        plugin.refused = {"C:\\Docs\\Locked"};
        plugin.unlistable = {"C:\\Docs\\Broken"};
    }

    // The panel read at `where` as Far shows it, and the item named `name` of its listing.
    const ListedItem& ReadAt(const std::string& where, const std::string& name) {
        plugin.current = where;
        EXPECT_TRUE(session.Read(0));
        // Reading the panel makes calls of its own; they are dropped so that the recorded ones are
        // those of the walk.
        plugin.calls.clear();
        // The result refers into the slot's own listing, so it must not be used after the panel is
        // read again; a copy is needed for that.
        for (const ListedItem& item : session.Slot(0).listing)
            if (item.name == name) return item;
        ADD_FAILURE() << "no item " << name;
        return session.Slot(0).listing.front();
    }

    TemporaryFolder language;
    FakeFolderPlugin plugin;
    PluginModule module;
    ScriptedReplies talk;
    HostSession session;
    PluginStartupInfo info;
    FarStandardFunctions functions;
};

TEST_F(FolderSizeWalkTest, EveryFolderIsEnteredInFindModeAndThePanelIsPutBackUnread) {
    const ListedItem& docs = ReadAt("C:", "Docs");
    // The count belongs to no object of the fixture, so it is compared with its value before the
    // walk and not with zero.
    const int faultsBefore = PluginFaultCount();
    const FolderSize size = WalkFolderSize(session, 0, docs);

    EXPECT_TRUE(size.entered);
    EXPECT_EQ(3u, size.files) << "a.txt, Big.bin, c.txt: the refused and unlistable folders' "
                                 "files are not reached";
    // A folder counts once its parent lists it, so Locked and Broken are in the 4 although neither
    // yields an item. Docs itself, the folder asked about, is left out.
    EXPECT_EQ(4u, size.folders) << "Sub, Locked, Broken, Deeper; never \".\" or \"..\"";
    EXPECT_EQ(100 + kBeyond32Bits + 7, size.bytes) << "the high half of a size counts";
    // The 2 at the end of a call is find mode; the number after FreeFindData is how many items
    // were listed, 7 for Docs with its "." and "..". Each listing is freed before the walk goes
    // deeper. Locked has no ".." after it and Broken has one. The last call returns to the
    // directory that GetOpenPluginInfo gave before the first move.
    const std::vector<std::string> expected = {
        "GetOpenPluginInfo",
        "SetDirectory \"Docs\" 2",
        "GetFindData 2",
        "FreeFindData 7",
        "SetDirectory \"Sub\" 2",
        "GetFindData 2",
        "FreeFindData 2",
        "SetDirectory \"Deeper\" 2",
        "GetFindData 2",
        "FreeFindData 0",
        "SetDirectory \"..\" 2",
        "SetDirectory \"..\" 2",
        "SetDirectory \"Locked\" 2",  // refused: passed over
        "SetDirectory \"Broken\" 2",
        "GetFindData 2",  // fails: passed over, nothing to free
        "SetDirectory \"..\" 2",
        "SetDirectory \"..\" 2",
        "SetDirectory \"C:\" 2",
    };
    EXPECT_EQ(expected, plugin.calls);
    EXPECT_EQ("C:", plugin.current);
    EXPECT_EQ(0, plugin.listingsNotFreed);
    EXPECT_EQ(faultsBefore, PluginFaultCount());
    EXPECT_TRUE(talk.questions.empty());
    // Not read again: the host's listing is the one of C:, and the folder shows no size yet.
    ASSERT_EQ(2u, session.Slot(0).listing.size());
    EXPECT_EQ("Docs", session.Slot(0).listing[0].name);
    EXPECT_FALSE(session.Slot(0).listing[0].sizeFromWalk);
}

TEST_F(FolderSizeWalkTest, AFolderThatCannotBeEnteredHasNoSizeAndTheWalkStopsThere) {
    const ListedItem& locked = ReadAt("C:\\Docs", "Locked");
    const FolderSize size = WalkFolderSize(session, 0, locked);
    EXPECT_FALSE(size.entered);
    EXPECT_EQ(0u, size.files + size.folders + size.bytes);
    // The refusal left the plug-in where it was, so there is neither a ".." nor a return to the
    // kept directory.
    EXPECT_EQ((std::vector<std::string>{"GetOpenPluginInfo", "SetDirectory \"Locked\" 2"}),
              plugin.calls);
    EXPECT_EQ("C:\\Docs", plugin.current);

    // A copy, because ReadAt gives a const reference and KeepFolderSize writes to the item.
    ListedItem shown = locked;
    KeepFolderSize(shown, size);
    EXPECT_FALSE(shown.sizeFromWalk);
}

// At the top level the kept CurDir is empty, which moves the plug-in nowhere: the ".." out of
// the drive is what brings it back.
TEST_F(FolderSizeWalkTest, FromTheTopLevelThePanelComesBackToIt) {
    const ListedItem& drive = ReadAt("", "C:");
    const FolderSize size = WalkFolderSize(session, 0, drive);
    EXPECT_TRUE(size.entered);
    // One more of each than from Docs: top.txt makes 4 files, and Docs itself, now an item of C:,
    // makes 5 folders.
    EXPECT_EQ(4u, size.files);
    EXPECT_EQ(5u, size.folders);
    // Stops the test here if there are too few calls, since the next line indexes the last but
    // one.
    ASSERT_GE(plugin.calls.size(), 2u);
    EXPECT_EQ("SetDirectory \"..\" 2", plugin.calls[plugin.calls.size() - 2]);
    EXPECT_EQ("SetDirectory \"\" 2", plugin.calls.back());
    EXPECT_EQ("", plugin.current);
}

TEST_F(FolderSizeWalkTest, ServicesThatDrawOrTouchPanelsAreFaultsDuringTheWalkOnly) {
    const char* items[] = {"Title", "Text", "Ok"};
    char answer[16] = {};
    // Each name is the one expected at the start of the fault's text, and each call is made with
    // arguments as a plug-in would pass them.
    const struct {
        const char* what;
        std::function<void()> call;
    } services[] = {
        {"Message", [&] { info.Message(kModuleNumber, 0, nullptr, items, 3, 1); }},
        {"InputBox",
         [&] { info.InputBox("T", "P", nullptr, "x", answer, sizeof answer, nullptr, 0); }},
        {"SaveScreen", [&] { info.SaveScreen(0, 0, -1, -1); }},
        {"RestoreScreen", [&] { info.RestoreScreen(nullptr); }},
        {"Control", [&] { info.Control(plugin.Handle(), FCTL_REDRAWANOTHERPANEL, nullptr); }},
    };
    const ListedItem docs = ReadAt("C:", "Docs");
    for (const auto& service : services) {
        // The fake runs this within GetFindData, which puts the service call in the middle of the
        // walk.
        plugin.whileListing = service.call;
        const int before = PluginFaultCount();
        ::testing::internal::CaptureStdout();
        WalkFolderSize(session, 0, docs);
        const std::string shown = ::testing::internal::GetCapturedStdout();
        // One fault for each of the walk's four listings, and no box.
        EXPECT_EQ(before + 4, PluginFaultCount()) << service.what;
        EXPECT_NE(std::string::npos, shown.find(std::string(service.what) + " called while Far"))
            << service.what;
        EXPECT_EQ(std::string::npos, shown.find("╔")) << service.what;
        EXPECT_TRUE(talk.questions.empty()) << service.what;
    }
    // The refused SaveScreen calls must leave no saved screen behind.
    EXPECT_EQ(0, OpenScreenCount());

    // GetMsg draws nothing; and once the walk is over the services are the plug-in's again.
    std::string text;
    plugin.whileListing = [&] { text = info.GetMsg(kModuleNumber, 0); };
    const int before = PluginFaultCount();
    WalkFolderSize(session, 0, docs);
    EXPECT_EQ("Fake", text);
    EXPECT_EQ(before, PluginFaultCount());
    EXPECT_TRUE(talk.questions.empty());
    // The same call that was a fault within the walk now saves a screen.
    info.SaveScreen(0, 0, -1, -1);
    EXPECT_EQ(1, OpenScreenCount());
}

TEST(FolderSizeTextTest, CountsInWordsAndBytesGrouped) {
    FolderSize size;
    size.entered = true;
    EXPECT_EQ("0 files, 0 folders, 0 bytes", FolderSizeText(size));
    size.files = 1;
    size.folders = 1;
    size.bytes = 1;
    EXPECT_EQ("1 file, 1 folder, 1 byte", FolderSizeText(size));
    // The folder count stays 1 from above, so singular and plural appear in one text.
    size.files = 1234;
    size.bytes = kBeyond32Bits;
    EXPECT_EQ("1,234 files, 1 folder, 4,294,967,299 bytes", FolderSizeText(size));
}

}  // namespace
