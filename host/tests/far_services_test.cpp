// The host services as the plug-in meets them through the startup tables: what Message and
// InputBox show, what they return, and the faults the host catches.
#include "host/far/far_services.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/tests/scripted_replies.h"

namespace {

// The services are shared by the process, not owned by the fixture. SetUp sets them up again
// before each test, and the exact fault and screen counts expected below rely on that starting
// from zero.
class FarServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSetup setup;
        setup.moduleFarPath = "Z:\\plugins\\Trellon.dll";
        setup.moduleFolder = folder;
        setup.language = language;
        setup.conversation = &talk;
        SetUpServices(setup);
        // False gives tables that stay usable; the death test below passes true to get ones that
        // were overwritten after the copy.
        FillStartupInfo(info, functions, false);
    }

    // Runs a Message call and keeps what it drew.
    int Message(DWORD flags, const char* const* items, int itemsNumber, int buttonsNumber) {
        ::testing::internal::CaptureStdout();
        int result = info.Message(kModuleNumber, flags, nullptr, items, itemsNumber, buttonsNumber);
        drawn = ::testing::internal::GetCapturedStdout();
        return result;
    }

    // With FMSG_ALLINONE the items pointer is really one text with line feeds between the items,
    // hence the cast and the item count of 0.
    int MessageText(DWORD flags, const char* text, int buttonsNumber) {
        return Message(flags | FMSG_ALLINONE, reinterpret_cast<const char* const*>(text), 0,
                       buttonsNumber);
    }

    int InputBox(const char* initial, char* buffer, int size, DWORD flags) {
        ::testing::internal::CaptureStdout();
        int result =
            info.InputBox("Title", "Prompt", nullptr, initial, buffer, size, nullptr, flags);
        drawn = ::testing::internal::GetCapturedStdout();
        return result;
    }

    std::string folder = ".";
    std::string language = "English";
    ScriptedReplies talk;
    PluginStartupInfo info;
    FarStandardFunctions functions;
    std::string drawn;
};

// Neither a null item list nor a title without a single line gets a box: the result is -1, nothing
// is drawn and nobody is asked.
TEST_F(FarServicesTest, MessageRefusesWhatFarRefusesAndShowsNothing) {
    const char* one[] = {"Title"};
    EXPECT_EQ(-1, Message(0, nullptr, 2, 0));
    EXPECT_EQ("", drawn);
    EXPECT_EQ(-1, Message(0, one, 1, 0));
    EXPECT_EQ("", drawn);
    EXPECT_TRUE(talk.questions.empty());
}

TEST_F(FarServicesTest, MessageWithoutButtonsReturnsAtOnce) {
    const char* items[] = {"Copying", "file.txt"};
    EXPECT_EQ(0, Message(0, items, 2, 0));
    EXPECT_NE(std::string::npos, drawn.find("file.txt"));
    EXPECT_TRUE(talk.questions.empty());
}

TEST_F(FarServicesTest, AllInOneSplitsAtLineFeedsAndTakesTheLastLinesAsButtons) {
    // Replies and results count buttons from 0, while the box numbers them from 1: reply 1 is
    // "No", drawn as [2 No].
    talk.replies.push_back(ButtonReply(1));
    EXPECT_EQ(1, MessageText(0, "Title\nfirst\n\nlast\nYes\nNo\n", 2));
    ASSERT_EQ(1u, talk.questions.size());
    // The button row sets the width of the box drawn below: 7 characters, a blank and 6 make 14,
    // or 16 with a blank at each side. "first" leaves 9 of the 14 free, 4 on its left and 5 on its
    // right, so the odd blank goes to the right.
    EXPECT_EQ((std::vector<std::string>{"Yes", "No"}), talk.questions[0].buttons);
    // The empty item stays a line; the final line feed adds none.
    EXPECT_EQ(
        "╔════ Title ═════╗\n"
        "║     first      ║\n"
        "║                ║\n"
        "║      last      ║\n"
        "║ [1 Yes] [2 No] ║\n"
        "╚════════════════╝\n",
        drawn);
}

TEST_F(FarServicesTest, AllInOneWithALeadingLineFeedHasAnEmptyTitle) {
    EXPECT_EQ(0, MessageText(0, "\nbody", 0));
    EXPECT_EQ(
        "╔══════╗\n"
        "║ body ║\n"
        "╚══════╝\n",
        drawn);
}

TEST_F(FarServicesTest, BodyLinesStartingWithOneOrTwoAreSeparatorsWithTheirTextCentred) {
    // The literal is broken after \x01 because a hex escape takes in every hex digit that follows,
    // and "abcd" is made of them.
    const char items[] =
        "T\nabcd\n\x01"
        "abcd\n\x02";
    // Byte 1 draws a single line and byte 2 a double one, each joined to the frame. Text after the
    // marker sits within the line; without text the line runs the full width.
    EXPECT_EQ(0, MessageText(0, items, 0));
    // The marker byte counts into the width as Far counts it: the box is 5 wide, not 4.
    EXPECT_EQ(
        "╔══ T ══╗\n"
        "║ abcd  ║\n"
        "╟ abcd ─╢\n"
        "╠═══════╣\n"
        "╚═══════╝\n",
        drawn);
}

TEST_F(FarServicesTest, HostButtonsReplaceTheCountAndEscapeGivesMinusOne) {
    struct Case {
        DWORD flags;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {FMSG_MB_OK, {"&Ok"}},
        {FMSG_MB_YESNO, {"&Yes", "&No"}},
        {0x20000, {"&Ok", "&Cancel"}},
        {0x30000, {"&Abort", "&Retry", "&Ignore"}},
        {0x50000, {"&Yes", "&No", "&Cancel"}},
        {0x60000, {"&Retry", "&Cancel"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count of 1 below belongs to this call alone.
        talk.questions.clear();
        // A Reply with neither a button nor a text stands for Escape.
        talk.replies.push_back(Reply{});
        // ButtonsNumber is ignored: "Line" stays a body line.
        EXPECT_EQ(-1, MessageText(c.flags, "Title\nLine", 1)) << c.flags;
        ASSERT_EQ(1u, talk.questions.size());
        // The labels reach the conversation with their "&" still in them.
        EXPECT_EQ(c.buttons, talk.questions[0].buttons);
        EXPECT_NE(std::string::npos, drawn.find("Line"));
    }
}

TEST_F(FarServicesTest, WarningBoxesAreMarked) {
    EXPECT_EQ(0, MessageText(FMSG_WARNING, "Oops\ntext", 0));
    EXPECT_NE(std::string::npos, drawn.find(" ! Oops "));
}

TEST_F(FarServicesTest, InputBoxCopiesAtMostDestLengthMinusOneCharacters) {
    char buffer[8];
    // Filled with a visible character, so that a write past the size given would show.
    std::memset(buffer, 'x', sizeof buffer);
    talk.replies.push_back(TextReply("abcdefgh"));
    // Size 4 leaves room for 3 characters and the terminator: "abcdefgh" is stored as "abc", and
    // the byte at index 4 keeps its 'x'.
    EXPECT_EQ(TRUE, InputBox("", buffer, 4, 0));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ('x', buffer[4]);
}

TEST_F(FarServicesTest, InputBoxEmptyInputCancelsUnlessAllowed) {
    char buffer[16] = "keep";
    talk.replies.push_back(TextReply(""));
    EXPECT_EQ(FALSE, InputBox("", buffer, sizeof buffer, 0));
    talk.replies.push_back(TextReply(""));
    // The buffer began as "keep", so finding it empty afterwards shows that the empty answer was
    // really copied and not just accepted.
    EXPECT_EQ(TRUE, InputBox("", buffer, sizeof buffer, FIB_ENABLEEMPTY));
    EXPECT_STREQ("", buffer);
}

TEST_F(FarServicesTest, InputBoxButtonsOkKeepsTheTextCancelAndEscapeRefuse) {
    char buffer[16] = "";
    // The reply carries a button and no text of its own, so Ok takes the initial text "start".
    talk.replies.push_back(ButtonReply(0));
    EXPECT_EQ(TRUE, InputBox("start", buffer, sizeof buffer, FIB_BUTTONS));
    EXPECT_STREQ("start", buffer);
    EXPECT_EQ((std::vector<std::string>{"&Ok", "&Cancel"}), talk.questions.back().buttons);
    // Buttons do not replace the text field: the same question offers both.
    EXPECT_TRUE(talk.questions.back().wantsText);
    talk.replies.push_back(ButtonReply(1));
    EXPECT_EQ(FALSE, InputBox("start", buffer, sizeof buffer, FIB_BUTTONS));
    talk.replies.push_back(Reply{});
    EXPECT_EQ(FALSE, InputBox("start", buffer, sizeof buffer, FIB_BUTTONS));
}

TEST_F(FarServicesTest, EachSavedScreenIsRestoredOnce) {
    HANDLE first = info.SaveScreen(0, 0, -1, -1);
    HANDLE second = info.SaveScreen(0, 0, -1, -1);
    EXPECT_NE(nullptr, first);
    EXPECT_NE(first, second);
    // Each SaveScreen gives a handle of its own, open until it is restored.
    EXPECT_EQ(2, OpenScreenCount());
    ::testing::internal::CaptureStdout();
    info.RestoreScreen(first);
    info.RestoreScreen(nullptr);  // repaints: no handle to free, no fault
    EXPECT_EQ(0, PluginFaultCount());
    // The handle was given up by the first restore, so this one is counted as a fault and named in
    // the output, and the second screen stays open.
    info.RestoreScreen(first);
    std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, PluginFaultCount());
    EXPECT_NE(std::string::npos, shown.find("RestoreScreen"));
    EXPECT_EQ(1, OpenScreenCount());
}

TEST_F(FarServicesTest, StandardFunctionsAreFarsOwn) {
    char text[64];
    // The result is the length without the terminator: "abc-42" has 6 characters.
    EXPECT_EQ(6, functions.sprintf(text, "%s-%d", "abc", 42));
    EXPECT_STREQ("abc-42", text);
    char path[64] = "C:\\dir";
    EXPECT_EQ(TRUE, functions.AddEndSlash(path));
    EXPECT_STREQ("C:\\dir\\", path);
    char longPath[64] = "C:\\a very long folder name\\file.txt";
    // The 20 are made up of 3 for "C:\\", 3 for the dots and the last 14 of the path, "
    // name\\file.txt".
    functions.TruncPathStr(longPath, 20);
    // Root, dots and the last characters, cut in mid-name: exactly 20 characters.
    EXPECT_STREQ("C:\\... name\\file.txt", longPath);
}

// The record goes to the session, which answers as Far does; without one to fill, Far would
// write through the null pointer.
TEST_F(FarServicesTest, ControlTellsOfTheOtherPanelThroughTheSessionAndNeedsARecord) {
    // Its address serves only as a handle that can be recognised when it comes back; the value is
    // never read.
    int panel = 0;
    HANDLE asked = nullptr;
    ServiceSetup setup;
    setup.moduleFolder = folder;
    setup.language = language;
    setup.conversation = &talk;
    // The callback notes which handle it was asked with and fills in one field, which shows that
    // both the caller's handle and the caller's record reach the session.
    setup.anotherPanelShortInfo = [&asked](HANDLE plugin, PanelInfo& other) {
        asked = plugin;
        other.PanelType = PTYPE_INFOPANEL;
        return true;
    };
    // Sets the services up a second time, now with the callback, in place of what SetUp did; the
    // tables are filled again after it.
    SetUpServices(setup);
    FillStartupInfo(info, functions, false);
    PanelInfo other = {};
    EXPECT_EQ(TRUE, info.Control(&panel, FCTL_GETANOTHERPANELSHORTINFO, &other));
    EXPECT_EQ(&panel, asked);
    EXPECT_EQ(PTYPE_INFOPANEL, other.PanelType);
    EXPECT_EQ(0, PluginFaultCount());
    // Reset so that finding it still null below proves the session was not asked at all when the
    // record was missing.
    asked = nullptr;
    ::testing::internal::CaptureStdout();
    // A missing record is a fault that is counted and reported with the command's name, and the
    // call still returns FALSE to the plug-in.
    EXPECT_EQ(FALSE, info.Control(&panel, FCTL_GETANOTHERPANELSHORTINFO, nullptr));
    const std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(nullptr, asked);
    EXPECT_EQ(1, PluginFaultCount());
    EXPECT_NE(std::string::npos, shown.find("FCTL_GETANOTHERPANELSHORTINFO")) << shown;
}

TEST_F(FarServicesTest, ModuleNumberIsCheckedAndStartupInfoIsFilled) {
    EXPECT_EQ(static_cast<int>(sizeof(PluginStartupInfo)), info.StructSize);
    EXPECT_EQ(static_cast<int>(sizeof(FarStandardFunctions)), functions.StructSize);
    EXPECT_EQ(&functions,
              static_cast<const FarStandardFunctions*>(info.FSF));  // copied: packed field
    EXPECT_STREQ("Z:\\plugins\\Trellon.dll", info.ModuleName);
    const char* items[] = {"T", "x"};
    ::testing::internal::CaptureStdout();
    // Any number but kModuleNumber is a fault; the output is caught only to keep it out of the
    // test's own, and the count is what matters.
    info.Message(kModuleNumber + 1, 0, nullptr, items, 2, 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, PluginFaultCount());
}

// Far 1.70 build 2087, as its AdvControl answers; any other command gets 0, as from Far.
TEST_F(FarServicesTest, AdvControlGivesFarsVersionAndZeroForOtherCommands) {
    // The upper half is the build, 0x0827 being 2087. The lower half is the version, 0x01 for 1
    // and 0x46 for 70.
    EXPECT_EQ(0x08270146, info.AdvControl(kModuleNumber, ACTL_GETFARVERSION, nullptr));
    EXPECT_EQ(0, info.AdvControl(kModuleNumber, 7, nullptr));
    EXPECT_EQ(0, PluginFaultCount());
    ::testing::internal::CaptureStdout();
    info.AdvControl(kModuleNumber + 1, ACTL_GETFARVERSION, nullptr);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, PluginFaultCount());
}

using FarServicesDeathTest = FarServicesTest;

// The alias gives the same fixture a suite name ending in DeathTest, which GoogleTest runs ahead
// of the other suites.
TEST_F(FarServicesDeathTest, TheOverwrittenStackCopyStopsAPlugInThatKeptIt) {
    PluginStartupInfo staleInfo;
    FarStandardFunctions staleFunctions;
    // True leaves both tables as a plug-in would find them had it kept pointers instead of
    // copying: calling through them ends the process with kExitPluginFault. EXPECT_EXIT makes each
    // call in a child process, so the second check still runs after the first has exited, and its
    // empty pattern accepts any error output.
    FillStartupInfo(staleInfo, staleFunctions, true);
    // The reason goes to the transcript (see the shallow_copy session); the code is fixed.
    EXPECT_EXIT(staleInfo.GetMsg(kModuleNumber, 0), ::testing::ExitedWithCode(kExitPluginFault),
                "");
    EXPECT_EXIT(staleInfo.FSF->AddEndSlash(nullptr), ::testing::ExitedWithCode(kExitPluginFault),
                "");
}

TEST_F(FarServicesDeathTest, AServiceTheHostDoesNotOfferStopsTheRun) {
    using Control = int(FAR_API*)(HANDLE, int, void*);
    // Command 0 is not one the host offers, and it ends the run at once, unlike the missing record
    // above, which is counted and answered with FALSE.
    EXPECT_EXIT(reinterpret_cast<Control>(info.Control)(nullptr, 0, nullptr),
                ::testing::ExitedWithCode(kExitPluginFault), "");
}

}  // namespace
