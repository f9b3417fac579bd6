// Start-up, the menu entries, opening and closing panels on one shared connection, shut-down.
#include <cstring>

#include "exports/connectivity.h"
#include "fileops/progress_sink.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "tests/support/plugin_fixture.h"

namespace {

using Lifecycle = PluginTest;

TEST_F(Lifecycle, StartUpKeepsItsOwnCopiesOfTheHostTables) {
    StartPlugin();
    EXPECT_EQ(StartupSucceeded, 1);
    // Start-up makes exactly one server call. Connect is left out on purpose: it comes with the
    // first panel, as PanelsShareOneConnection shows.
    EXPECT_EQ(server.Operations(), std::vector<std::string>{"RegisterSink"});
    ASSERT_NE(server.Sink, nullptr);

    // The host's stack copies are garbage now; the plug-in still reaches the host.
    PluginInfo info;
    std::memset(&info, 0, sizeof info);
    GetPluginInfo(&info);
    EXPECT_STREQ(info.DiskMenuStrings[0], "msg0");
    EXPECT_EQ(Copy(HostInfo.FSF), &HostFunctions);
    EXPECT_EQ(Copy(HostInfo.ModuleNumber), 7);
}

TEST_F(Lifecycle, PluginInfoOffersOneDiskAndOnePluginMenuEntry) {
    StartPlugin();
    PluginInfo info;
    // The fill makes the fields non-zero beforehand, so the zero Flags, zero
    // PluginConfigStringsNumber and null CommandPrefix expected below can only come from
    // GetPluginInfo writing them.
    std::memset(&info, 0xAB, sizeof info);
    GetPluginInfo(&info);
    EXPECT_EQ(Copy(info.StructSize),
              static_cast<int>(sizeof(PluginInfo)));  // 44 on the DLL's target
    EXPECT_EQ(Copy(info.Flags), 0u);
    // An ASSERT, since the next lines index the arrays; with a wrong count those pointers could
    // still hold the fill pattern.
    ASSERT_EQ(info.DiskMenuStringsNumber, 1);
    EXPECT_STREQ(info.DiskMenuStrings[0], "msg0");
    EXPECT_EQ(info.DiskMenuNumbers[0], 0);
    ASSERT_EQ(info.PluginMenuStringsNumber, 1);
    EXPECT_STREQ(info.PluginMenuStrings[0], "msg2");
    EXPECT_EQ(Copy(info.PluginConfigStringsNumber), 0);
    EXPECT_EQ(Copy(info.CommandPrefix), nullptr);
    // Fields the plug-in has no business with stay as the host gave them.
    PluginInfo untouched;
    // The same fill in a second struct gives the value a field has when nothing wrote to it,
    // whatever its type.
    std::memset(&untouched, 0xAB, sizeof untouched);
    EXPECT_EQ(Copy(info.Reserved), Copy(untouched.Reserved));
    EXPECT_EQ(Copy(info.PluginConfigStrings), Copy(untouched.PluginConfigStrings));
}

TEST_F(Lifecycle, PanelsShareOneConnection) {
    StartPlugin();
    // Drops the RegisterSink call recorded during start-up, so the lists below hold only what the
    // panels cause.
    Forget();
    HANDLE first = OpenPanel();
    HANDLE second = OpenPanel();
    EXPECT_NE(first, second);
    // Two opens, one Connect: the second panel finds the connection already made. An ASSERT,
    // because Calls[0] is read next.
    ASSERT_EQ(server.Operations(), std::vector<std::string>{"Connect"});
    EXPECT_EQ(server.Calls[0].Number, 10000u);

    // The count goes from 2 to 1 here and nothing is sent. Disconnect follows only when the second
    // close brings it to 0.
    ClosePlugin(first);
    EXPECT_EQ(server.Operations(), std::vector<std::string>{"Connect"});
    ClosePlugin(second);
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"Connect", "Disconnect"}));
    EXPECT_EQ(OpenPanelCount, 0);
    EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(Lifecycle, AlreadyConnectedCountsAsConnected) {
    // Results queues answers per operation, one for each call. This non-zero Connect answer must
    // still open the panel without a box, unlike the 1167 in the next test.
    server.Results["Connect"] = {2402};
    StartPlugin();
    HANDLE panel = OpenPanel();
    EXPECT_TRUE(host.MessageTexts().empty());
    ClosePlugin(panel);
}

TEST_F(Lifecycle, FailedConnectIsShownAndRetriedByTheNextPanel) {
    server.Results["Connect"] = {1167};
    StartPlugin();
    Forget();
    EXPECT_EQ(OpenPlugin(OPEN_PLUGINSMENU, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(host.MessageTexts(),
              std::vector<std::string>{"msg2\nmsg8\n" + OneLineSystemText(1167)});
    // A failed open must not stay counted: with the count left at 1, the next panel would pass for
    // a second one and skip Connect.
    EXPECT_EQ(OpenPanelCount, 0);

    HANDLE panel = OpenPanel();
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"Connect", "Connect"}));
    ClosePlugin(panel);
}

TEST_F(Lifecycle, FailedDisconnectIsShownAndTheNextPanelConnectsAnew) {
    server.Results["Disconnect"] = {5};
    StartPlugin();
    ClosePlugin(OpenPanel());
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"msg2\nmsg9\n" + OneLineSystemText(5)});
    // After this only the second round is recorded. Its Connect proves that the failed Disconnect
    // still ended the first connection as far as the plug-in is concerned.
    Forget();
    ClosePlugin(OpenPanel());
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"Connect", "Disconnect"}));
}

TEST_F(Lifecycle, ClosingANullHandleWithNothingOpenMakesNoServerCall) {
    StartPlugin();
    Forget();
    ClosePlugin(nullptr);
    EXPECT_TRUE(server.Calls.empty());
    // A full round after the null close shows that the panel count was not pushed below zero,
    // which would keep this panel from being the first one.
    ClosePlugin(OpenPanel());
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"Connect", "Disconnect"}));
}

struct StartupFailure {
    const char* Name;
    bool Registered;
    HRESULT RegisterSinkResult;
    std::string Box;
};

class StartupFailures : public PluginTest, public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(StartupFailures, AreShownOnceAndLeaveTheMenusButOpenNothing) {
    const StartupFailure& failure = GetParam();
    // Has to happen before StartPlugin, which then finds no server class, so RegisterSink is not
    // reached and its queued result plays no part.
    if (!failure.Registered) registration.reset();
    server.Results["RegisterSink"] = {failure.RegisterSinkResult};
    StartPlugin();
    EXPECT_EQ(StartupSucceeded, 0);
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{failure.Box});
    EXPECT_EQ(host.Calls[0].Flags, FMSG_WARNING | FMSG_ALLINONE | FMSG_MB_OK);

    // Clears the start-up box and calls, so the empty lists below show that the refused OpenPlugin
    // neither repeats the message nor touches the server.
    Forget();
    PluginInfo info;
    std::memset(&info, 0, sizeof info);
    GetPluginInfo(&info);
    EXPECT_EQ(Copy(info.DiskMenuStringsNumber), 1);
    EXPECT_EQ(Copy(info.PluginMenuStringsNumber), 1);
    EXPECT_EQ(OpenPlugin(OPEN_DISKMENU, 0), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(host.MessageTexts().empty());
    EXPECT_TRUE(server.Calls.empty());
    EXPECT_EQ(GetMinFarVersion(), 326);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, StartupFailures,
    ::testing::Values(StartupFailure{"NoServerClass", false, 0, "msg2\nmsg6\nError 0x80040154"},
                      StartupFailure{"SinkRefused", true, 5,
                                     "msg2\nmsg7\n" + OneLineSystemText(5)}),
    [](const ::testing::TestParamInfo<StartupFailure>& info) { return info.param.Name; });

TEST_F(Lifecycle, ExitLetsGoOfTheServerBeforeFreeingTheSink) {
    StartPlugin();
    // One reference is the plug-in's own; ExitFAR gives it back, which leaves 1.
    EXPECT_EQ(server.Refs, 2u);
    ExitFAR();
    // The test has shut the plug-in down itself, so the flag is brought into line by hand.
    started = false;
    EXPECT_EQ(server.Refs, 1u);
    EXPECT_EQ(server.Sink, nullptr);  // released while the sink was still alive
    EXPECT_EQ(ServerInterface, nullptr);
    EXPECT_EQ(SinkObject, nullptr);
}

TEST_F(Lifecycle, EveryEventIsLeftToTheHostAndOnlyBreakIsNoted) {
    StartPlugin();
    for (int event : {FE_CHANGEVIEWMODE, FE_REDRAW, FE_IDLE, FE_CLOSE, FE_COMMAND}) {
        EXPECT_EQ(ProcessEvent(nullptr, event, nullptr), 0);
        EXPECT_EQ(BreakRequested.load(), 0);
    }
    // Comes last because the flag stays raised afterwards. The return value is 0 here too, so the
    // host still handles the break itself.
    EXPECT_EQ(ProcessEvent(nullptr, FE_BREAK, nullptr), 0);
    EXPECT_EQ(BreakRequested.load(), 1);
}

TEST_F(Lifecycle, MinimumFarVersionIs170) {
    // The major version sits in the high byte and the minor in the low one: 1 * 256 + 70 = 326.
    // Asked before and after StartPlugin, since the answer must not depend on start-up.
    EXPECT_EQ(GetMinFarVersion(), 326);
    StartPlugin();
    EXPECT_EQ(GetMinFarVersion(), 326);
}

}  // namespace
