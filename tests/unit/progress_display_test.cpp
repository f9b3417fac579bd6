// The progress box drawn from the server's callbacks during a transfer.
#include <cstring>
#include <string>
#include <vector>

#include "fileops/transfer_progress.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

std::string Bar(int done, int todo) {
    return std::string(done, '\xDB') + std::string(todo, '\xB0');
}

TEST(ProgressBar, FillsFiftyCellsByPercent) {
    struct Case {
        uint16_t Percent;
        int Done;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{99, 49}, Case{100, 50},
                          Case{150, 50}, Case{65535, 50}}) {
        char bar[51 + 8];
        std::memset(bar, 'x', sizeof bar);
        MakeProgressBar(bar, 50, c.Percent);
        EXPECT_EQ(std::string(bar), Bar(c.Done, 50 - c.Done)) << c.Percent;
        EXPECT_EQ(bar[51], 'x');  // nothing written past the terminator
    }
}

class Progress : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        std::strcpy(panel->CurrentPath, "C:\\Docs\\");
    }
    // Copies `names` silently to `target`; the server reports `percent` once per item.
    std::vector<std::string> Boxes(std::vector<const char*> names, const char* target,
                                   uint16_t percent, std::vector<int32_t>* cancels = nullptr) {
        server.DuringTransfer = [percent, cancels](FakeServer& s) {
            int32_t cancel = 7;
            s.Sink->OnProgress(percent, &cancel);
            if (cancels) cancels->push_back(cancel);
        };
        std::vector<PluginPanelItem> items;
        for (const char* name : names) {
            PluginPanelItem item;
            std::memset(&item, 0, sizeof item);
            std::strcpy(item.FindData.cFileName, name);
            items.push_back(item);
        }
        char dest[kFarPathSize];
        std::strcpy(dest, target);
        GetFiles(handle, items.data(), static_cast<int>(items.size()), 0, dest, OPM_SILENT);
        std::vector<std::string> boxes;
        for (const HostCall& call : host.CallsOf("Message"))
            if (call.Flags == FMSG_ALLINONE) boxes.push_back(call.Text);
        return boxes;
    }
};

TEST_F(Progress, ShowsNameTargetItemBarCountAndOverallBar) {
    std::vector<std::string> boxes = Boxes({"a.txt"}, "D:\\Temp", 50);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "copy file\na.txt\nD:\\Temp\\a.txt\n" + Bar(25, 25) + "\n\x01\n1\n" + Bar(50, 0));
}

TEST_F(Progress, TheOverallBarCountsItemsFromFirstToLast) {
    std::vector<std::string> boxes = Boxes({"a", "b", "c", "d"}, "D:\\T", 0);
    ASSERT_EQ(boxes.size(), 4u);
    const int done[] = {0, 16, 33, 50};  // 0, 33, 66 and 100 percent
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes[i].substr(boxes[i].rfind('\n') + 1), Bar(done[i], 50 - done[i]));
}

TEST_F(Progress, AtSignsBecomeSeparatorMarksEvenInNames) {
    std::vector<std::string> boxes = Boxes({"me@home"}, "D:\\@", 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find('@'), std::string::npos);
    EXPECT_NE(boxes[0].find("me\x01home\nD:\\\x01\\me\x01home"), std::string::npos);
}

TEST_F(Progress, ALongTargetIsShortenedByTheHostAndTheNameIsNot) {
    std::string name(60, 'n');
    std::vector<std::string> boxes = Boxes({name.c_str()}, "D:\\Temp", 0);
    ASSERT_EQ(boxes.size(), 1u);
    std::vector<HostCall> cuts = host.CallsOf("TruncPathStr");
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].ItemsNumber, 50);
    EXPECT_NE(boxes[0].find("\n" + name + "\nD:\\..." + std::string(44, 'n') + "\n"),
              std::string::npos);
}

TEST_F(Progress, CancelIsAnsweredFromTheUsersRequest) {
    std::vector<int32_t> cancels;
    server.Results["FileCopy"] = {995};
    BreakRequested = 1;
    Boxes({"a", "b"}, "D:\\T", 10, &cancels);
    EXPECT_EQ(cancels, std::vector<int32_t>{1});

    cancels.clear();
    Forget();
    Boxes({"a"}, "D:\\T", 10, &cancels);
    EXPECT_EQ(cancels, std::vector<int32_t>{0});
}

TEST_F(Progress, TheServersTextTakesTheItemBarsPlace) {
    server.DuringTransfer = [](FakeServer& s) { s.Sink->OnProgressText("Music\\track01.mp3"); };
    std::vector<PluginPanelItem> items(1);
    std::memset(items.data(), 0, sizeof(PluginPanelItem));
    std::strcpy(items[0].FindData.cFileName, "Music");
    items[0].FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    char dest[kFarPathSize] = "D:\\T";
    GetFiles(handle, items.data(), 1, 0, dest, OPM_SILENT);
    std::vector<std::string> texts = host.MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "copy dir\nMusic\nD:\\T\nMusic\\track01.mp3\n\x01\n1\n" + Bar(50, 0));
}

TEST_F(Progress, OutsideATransferNothingIsDrawnAndTheAnswerIsGoOn) {
    int32_t cancel = 7;
    BreakRequested = 1;
    EXPECT_EQ(server.Sink->OnProgress(40, &cancel), S_OK);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(server.Sink->OnProgressText("x"), S_OK);
    EXPECT_TRUE(host.Calls.empty());
    BreakRequested = 0;
}

}  // namespace
