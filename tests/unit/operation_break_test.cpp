// Ctrl+Break and the operations: Far reports every press to every panel, whether an operation
// runs or not, so only a press during an operation may stop it.
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "hostlink/module_state.h"
#include "tests/support/plugin_fixture.h"

namespace {

struct Operation {
    const char* Name;
    // The server call made once per item.
    const char* ServerCall;
    // What the operation reports when stopped after its first item: a copy that did not do
    // every item says so; a delete reports that it ran.
    int StoppedResult;
    std::function<int(HANDLE, std::vector<PluginPanelItem>&)> Run;
};

const Operation kOperations[] = {
    {"copy to the PC", "FileCopy", 0,
     [](HANDLE handle, std::vector<PluginPanelItem>& items) {
         char dest[kFarPathSize] = "D:\\Temp";
         return GetFiles(handle, items.data(), static_cast<int>(items.size()), 0, dest, OPM_SILENT);
     }},
    {"copy to the device", "FileCopy", 0,
     [](HANDLE handle, std::vector<PluginPanelItem>& items) {
         return PutFiles(handle, items.data(), static_cast<int>(items.size()), 0, OPM_SILENT);
     }},
    {"delete", "FileDelete", 1,
     [](HANDLE handle, std::vector<PluginPanelItem>& items) {
         return DeleteFiles(handle, items.data(), static_cast<int>(items.size()), OPM_SILENT);
     }},
};

class OperationBreak : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        PlaceAt(*panel, "C:\\Docs\\");
    }
    // The server calls that one run of `operation` on three files made.
    size_t CallsOfARun(const Operation& operation, int expectedResult) {
        Forget();
        std::vector<PluginPanelItem> items = {MakeItem("a"), MakeItem("b"), MakeItem("c")};
        EXPECT_EQ(operation.Run(handle, items), expectedResult) << operation.Name;
        return server.CallsOf(operation.ServerCall).size();
    }
    void BreakWhileTheServerWorks() {
        auto pressBreak = [](FakeServer&) { ProcessEvent(nullptr, FE_BREAK, nullptr); };
        server.DuringTransfer = pressBreak;
        server.DuringDelete = pressBreak;
    }
};

TEST_F(OperationBreak, APressBeforeTheOperationDoesNotStopIt) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.Name);
        // Pressed twice while the panel only stood there.
        ProcessEvent(nullptr, FE_BREAK, nullptr);
        ProcessEvent(nullptr, FE_BREAK, nullptr);
        EXPECT_EQ(CallsOfARun(operation, 1), 3u);
    }
}

TEST_F(OperationBreak, APressDuringTheOperationStopsItAfterTheCurrentItem) {
    BreakWhileTheServerWorks();
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.Name);
        EXPECT_EQ(CallsOfARun(operation, operation.StoppedResult), 1u);
        EXPECT_EQ(BreakRequested.load(), 0) << "the stop used the press up";
    }
}

// A press while a question is open: answered Skip, the question lets the operation go on, but
// the press stops it before the next item is touched.
TEST_F(OperationBreak, APressWhileAQuestionIsOpenStopsBeforeTheNextItem) {
    // Pressed while the last scripted question is open, not at an earlier confirmation.
    host.WhileAsking = [this] {
        if (host.MessageAnswers.empty()) ProcessEvent(nullptr, FE_BREAK, nullptr);
    };
    struct Case {
        const char* What;
        std::function<int(HANDLE, std::vector<PluginPanelItem>&)> Run;
        const char* FailingCall;
        const char* ItemCall;
        int Result;
    };
    const Case cases[] = {
        {"copy, error question", kOperations[0].Run, "FileCopy", "FileCopy", 0},
        {"delete, error question", [](HANDLE handle, std::vector<PluginPanelItem>& items) {
             return DeleteFiles(handle, items.data(), static_cast<int>(items.size()), 0);
         }, "FileDelete", "FileDelete", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Forget();
        server.Results[c.FailingCall] = {5, 0, 0};
        // Delete's confirmation first (Yes), then Skip in the error question.
        host.MessageAnswers = c.Result == 1 ? std::deque<int>{0, 0} : std::deque<int>{0};
        std::vector<PluginPanelItem> items = {MakeItem("a"), MakeItem("b"), MakeItem("c")};
        if (c.Result == 0) {
            // Not silent: the error question is asked.
            char dest[kFarPathSize] = "D:\\Temp";
            host.InputAnswers.push_back({1, "D:\\Temp"});
            EXPECT_EQ(GetFiles(handle, items.data(), 3, 0, dest, 0), 0);
        } else {
            EXPECT_EQ(c.Run(handle, items), 1);
        }
        EXPECT_EQ(server.CallsOf(c.ItemCall).size(), 1u);
        server.Results.clear();
    }

    // The non-empty question answered Skip: the next item is not deleted either.
    Forget();
    server.Directories["C:\\Docs\\Old\\*.*"] = {MakeEntryRecord("x", "X")};
    host.MessageAnswers = {0, 2};  // delete? yes; not empty: skip
    std::vector<PluginPanelItem> items = {MakeItem("Old", true), MakeItem("b")};
    EXPECT_EQ(DeleteFiles(handle, items.data(), 2, 0), 1);
    EXPECT_TRUE(server.CallsOf("DirRemove").empty());
    EXPECT_TRUE(server.CallsOf("FileDelete").empty());
}

}  // namespace
