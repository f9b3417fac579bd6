// A server that calls the sink on a thread of its own: Far's services are single-threaded and the
// transfer loop's records belong to Far's thread, so such a callback draws nothing, changes
// nothing the loop uses and answers the stop request from the break flag alone. The native-tsan
// build runs these tests too, where any shared write shows as a race.
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "exports/connectivity.h"
#include "fileops/progress_sink.h"
#include "hostlink/module_state.h"
#include "tests/support/plugin_fixture.h"

namespace {

class SinkThreads : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        PlaceAt(*panel, "C:\\Docs\\");
    }
    // Copies one file with a long name silently while `during` plays the server's part; the
    // progress boxes drawn.
    std::vector<std::string> CopyOne(std::function<void(ProgressSinkInterface*)> during) {
        server.DuringTransfer = [during](FakeServer& s) { during(s.Sink); };
        PluginPanelItem item = MakeItem(std::string(70, 'n').c_str());
        char dest[kFarPathSize] = "D:\\Temp";
        EXPECT_EQ(GetFiles(handle, &item, 1, 0, dest, OPM_SILENT), 1);
        std::vector<std::string> boxes;
        for (const HostCall& call : host.CallsOf("Message"))
            if (call.Flags == FMSG_ALLINONE) boxes.push_back(call.Text);
        return boxes;
    }
};

TEST_F(SinkThreads, ACallbackFromAnotherThreadDrawsNothingAndAnswersFromTheFlag) {
    struct Seen {
        int32_t CancelWithoutBreak = 7;
        int32_t CancelWithBreak = 7;
        HRESULT NullCancel = S_OK;
        size_t HostCalls = 99;
        int32_t FlagAfter = 0;
    } seen;
    std::vector<std::string> boxes = CopyOne([this, &seen](ProgressSinkInterface* sink) {
        size_t before = host.Calls.size();
        std::thread other([sink, &seen] {
            sink->OnProgress(40, &seen.CancelWithoutBreak);
            sink->OnProgressText("Music\\one.mp3");
            BreakRequested = 1;
            sink->OnProgress(40, &seen.CancelWithBreak);
            seen.NullCancel = sink->OnProgress(40, nullptr);
        });
        other.join();
        seen.HostCalls = host.Calls.size() - before;
        seen.FlagAfter = BreakRequested.load();
        BreakRequested = 0;
        // Far's thread then draws its box as if nothing had come before: the text the other
        // thread sent was not taken for the box on screen.
        sink->OnProgressText("Music\\one.mp3");
    });
    EXPECT_EQ(seen.CancelWithoutBreak, 0);
    EXPECT_EQ(seen.CancelWithBreak, 1);
    EXPECT_EQ(seen.NullCancel, static_cast<HRESULT>(0x80004003u));
    EXPECT_EQ(seen.HostCalls, 0u) << "no Far service from another thread, TruncPathStr included";
    EXPECT_EQ(seen.FlagAfter, 1) << "the flag is left for the loop to clear";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\nMusic\\one.mp3\n"), std::string::npos);
    // The target shortened once, by Far's thread, from the loop's own text.
    std::vector<std::string> targetCuts;
    for (const HostCall& call : host.CallsOf("TruncPathStr"))
        if (call.Text.rfind("D:\\", 0) == 0) targetCuts.push_back(call.Text);
    EXPECT_EQ(targetCuts, std::vector<std::string>{"D:\\Temp\\" + std::string(70, 'n')});
}

// Both threads at once: the count stays exact, and the only thing they share is the flag.
TEST_F(SinkThreads, CallbacksOnTwoThreadsAtOnceShareOnlyTheCountAndTheFlag) {
    constexpr int kCalls = 2000;
    std::atomic<int> stopsSeen{0};
    CopyOne([&stopsSeen](ProgressSinkInterface* sink) {
        std::thread other([sink, &stopsSeen] {
            for (int call = 0; call < kCalls; ++call) {
                sink->AddRef();
                int32_t cancel = 0;
                sink->OnProgress(static_cast<uint16_t>(call % 101), &cancel);
                stopsSeen += cancel;
                sink->OnProgressText("Music\\two.mp3");
                void* object = nullptr;
                if (sink->QueryInterface(IID_ProgressSink, &object) == S_OK) sink->Release();
                sink->Release();
            }
        });
        for (int call = 0; call < kCalls; ++call) {
            sink->AddRef();
            int32_t cancel = 0;
            sink->OnProgress(static_cast<uint16_t>(call % 101), &cancel);
            sink->OnProgressText(call % 2 ? "Music\\one.mp3" : "Music\\three.mp3");
            sink->Release();
        }
        other.join();
    });
    EXPECT_EQ(stopsSeen.load(), 0);
    EXPECT_EQ(SinkObject->RefCount.load(), 2) << "the module's reference and the server's";
}

}  // namespace
