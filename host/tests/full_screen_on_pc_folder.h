// The full-screen host on a PC folder of the test's own, both sides showing it and no plug-in
// loaded: the base of the tests that press keys on the PC side.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/far/host_session.h"
#include "host/full_screen/full_screen_state.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

class FullScreenOnPcFolder : public ::testing::Test {
protected:
    FullScreenOnPcFolder() : session(module, replies), talk(io), screen(session, talk) {}

    // Once the test has put its files into the folder: the PC side starts there and both sides
    // are read, the cursor on each side's first row.
    void ShowPcFolder() {
        std::string error;
        EXPECT_TRUE(places.pc.Start(folder.path, false, &error)) << error;
        session.SetPlaces(&places);
        talk.SetBackground(MainScreenBackground(screen));
        TakeBothSides(screen);
    }

    // The name of the active side's row under the cursor, ".." for the parent row.
    std::string UnderCursor() {
        const PanelModel& panel = screen.sides[ActiveSide(screen)];
        const int index = panel.cursor - (panel.parentRow ? 1 : 0);
        return index < 0 ? std::string("..") : panel.rows[static_cast<std::size_t>(index)].name;
    }

    TemporaryFolder folder;
    HostPlaces places;
    PluginModule module;
    ScriptedReplies replies;
    HostSession session;
    ScriptedScreenIo io;
    ScreenConversation talk;
    FullScreen screen;
};
