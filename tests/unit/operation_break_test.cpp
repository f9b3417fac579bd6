// Ctrl+Break and the operations: Far reports every press to every panel, whether an operation
// runs or not, so only a press during an operation may stop it.
#include <cstring>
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

}  // namespace
