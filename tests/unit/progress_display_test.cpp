// The progress box drawn from the server's callbacks during a transfer.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fileops/transfer_progress.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Plays a server's progress callbacks into the plug-in and checks the boxes it asks the host to
// draw. A test stores its callbacks in server.DuringTransfer, then calls GetFiles, which runs the
// copy; the host records each Message call, and those flagged FMSG_ALLINONE are the progress
// boxes. The callbacks must be in place before GetFiles starts. Expected bars are built here from
// filled and empty cells, and a user's stop request is imitated by setting the shared
// BreakRequested flag.
std::string Bar(int done, int todo) {
    return std::string(done, '\xDB') + std::string(todo, '\xB0');
}

// A cell stands for two percent and the half is rounded down: 1 gives no cell, 99 gives 49.
// Anything above 100 counts as 100, so even 65535 fills no more than the 50 cells.
TEST(ProgressBar, FillsFiftyCellsByPercent) {
    struct Case {
        uint16_t Percent;
        int Done;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{99, 49}, Case{100, 50},
                          Case{150, 50}, Case{65535, 50}}) {
        // Fifty cells and the terminator take bytes 0 to 50; the 8 bytes after them keep their 'x'
        // unless the function writes too far.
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
        PlaceAt(*panel, "C:\\Docs\\");
    }
    // Copies `names` silently to `target`; the server reports `percent` once per item, after
    // `beforeReport` when given.
    std::vector<std::string> Boxes(std::vector<const char*> names, const char* target,
                                   uint16_t percent, std::vector<int32_t>* cancels = nullptr,
                                   std::function<void()> beforeReport = nullptr) {
        // The captures are copies because the server keeps this function after Boxes returns.
        // `cancels` is copied only as a pointer, so the caller's vector must outlive the transfer.
        server.DuringTransfer = [percent, cancels, beforeReport](FakeServer& s) {
            if (beforeReport) beforeReport();
            // 7 is neither of the answers the tests expect, 0 or 1, so a callback that leaves the
            // value unwritten is noticed.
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
        // The host records other messages too; the flag picks out the progress boxes, in the order
        // they were drawn.
        for (const HostCall& call : host.CallsOf("Message"))
            if (call.Flags == FMSG_ALLINONE) boxes.push_back(call.Text);
        return boxes;
    }
};

TEST_F(Progress, ShowsNameTargetItemBarCountAndOverallBar) {
    std::vector<std::string> boxes = Boxes({"a.txt"}, "D:\\Temp", 50);
    ASSERT_EQ(boxes.size(), 1u);
    // The item's own bar stands at 50 percent, 25 cells, while the overall bar is already full:
    // with a single item, the first is also the last.
    EXPECT_EQ(boxes[0],
              "copy file\na.txt\nD:\\Temp\\a.txt\n" + Bar(25, 25) + "\n\x01\n1\n" + Bar(50, 0));
}

TEST_F(Progress, TheOverallBarCountsItemsFromFirstToLast) {
    std::vector<std::string> boxes = Boxes({"a", "b", "c", "d"}, "D:\\T", 0);
    ASSERT_EQ(boxes.size(), 4u);
    // The overall percentage is the item's index over the last index, rounded down: for the third
    // of four, 2 * 100 / 3 = 66, which fills 33 cells.
    const int done[] = {0, 16, 33, 50};  // 0, 33, 66 and 100 percent
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes[i].substr(boxes[i].rfind('\n') + 1), Bar(done[i], 50 - done[i]));
}

TEST_F(Progress, AtSignsBecomeSeparatorMarksEvenInNames) {
    std::vector<std::string> boxes = Boxes({"me@home"}, "D:\\@", 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find('@'), std::string::npos);
    // The target path is the folder joined with the name, so D:\@ and me@home put two marks on
    // that line, besides the one on the name's line.
    EXPECT_NE(boxes[0].find("me\x01home\nD:\\\x01\\me\x01home"), std::string::npos);
}

TEST_F(Progress, ALongTargetIsShortenedByTheHostAndTheNameIsNot) {
    std::string name(60, 'n');
    std::vector<std::string> boxes = Boxes({name.c_str()}, "D:\\Temp", 0);
    ASSERT_EQ(boxes.size(), 1u);
    std::vector<HostCall> cuts = host.CallsOf("TruncPathStr");
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].ItemsNumber, 50);
    // The whole target is 8 + 60 = 68 characters. Cut to 50 it keeps "D:\...", which is 6, and the
    // last 44 of the name, while the name's own line still has all 60.
    EXPECT_NE(boxes[0].find("\n" + name + "\nD:\\..." + std::string(44, 'n') + "\n"),
              std::string::npos);
}

TEST_F(Progress, CancelIsAnsweredFromTheUsersRequest) {
    std::vector<int32_t> cancels;
    // The copy ends with error 995, Windows' code for an aborted operation, as a server does that
    // obeyed the stop.
    server.Results["FileCopy"] = {995};
    // Ctrl+Break while the server copies the first item.
    Boxes({"a", "b"}, "D:\\T", 10, &cancels, [] { BreakRequested = 1; });
    // Two names were given but there is one answer: after the stop the second item is not copied,
    // so no callback comes for it.
    EXPECT_EQ(cancels, std::vector<int32_t>{1});

    cancels.clear();
    Forget();
    Boxes({"a"}, "D:\\T", 10, &cancels);
    // The earlier request must not leak into the next operation, which is told to go on.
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
    // For a folder the target line is the destination as given, D:\T, without the name that a
    // file's target line gets.
    EXPECT_EQ(texts[1], "copy dir\nMusic\nD:\\T\nMusic\\track01.mp3\n\x01\n1\n" + Bar(50, 0));
}

// The server calls back every 64 KiB; the box is drawn only when what it shows changes.
class ProgressRedraw : public Progress {
protected:
    // Copies one file silently while `during` plays the server's callbacks; the boxes drawn.
    std::vector<std::string> CopyOne(std::function<void(ProgressSinkInterface*)> during) {
        server.DuringTransfer = [during](FakeServer& s) { during(s.Sink); };
        PluginPanelItem item = MakeItem("a.txt");
        char dest[kFarPathSize] = "D:\\T";
        GetFiles(handle, &item, 1, 0, dest, OPM_SILENT);
        // This collects every box the host still has on record, so without a Forget in between the
        // boxes of earlier copies are counted again.
        return ProgressBoxes();
    }
    std::vector<std::string> ProgressBoxes() const {
        std::vector<std::string> boxes;
        for (const HostCall& call : host.CallsOf("Message"))
            if (call.Flags == FMSG_ALLINONE) boxes.push_back(call.Text);
        return boxes;
    }
    // Counts lines from 0: heading, name and target come first, so this is the text after the
    // third newline, where the item's bar or the server's text stands.
    static std::string ThirdLine(const std::string& box) {
        size_t start = 0;
        for (int line = 0; line < 3; ++line) start = box.find('\n', start) + 1;
        return box.substr(start, box.find('\n', start) - start);
    }
};

TEST_F(ProgressRedraw, RepeatedCallbacksDrawOnceAndStillHearTheStopRequest) {
    std::vector<int32_t> cancels;
    std::vector<std::string> boxes = CopyOne([&cancels](ProgressSinkInterface* sink) {
        for (int call = 0; call < 1000; ++call) {
            // Ctrl+Break arrives while the box stands unchanged.
            if (call == 600) BreakRequested = 1;
            int32_t cancel = 7;
            sink->OnProgress(40, &cancel);
            cancels.push_back(cancel);
        }
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ThirdLine(boxes[0]), Bar(20, 30));
    ASSERT_EQ(cancels.size(), 1000u);
    // The request is answered once: call 600 gets 1, and the calls after it get 0 again.
    EXPECT_EQ(std::count(cancels.begin(), cancels.end(), 0), 999);
    EXPECT_EQ(cancels[600], 1);
}

TEST_F(ProgressRedraw, EveryBarCellDrawsOneBox) {
    std::vector<std::string> boxes = CopyOne([](ProgressSinkInterface* sink) {
        // Every percent three times, as a large file's chunks arrive.
        for (uint16_t percent = 0; percent <= 100; ++percent)
            for (int chunk = 0; chunk < 3; ++chunk) {
                int32_t cancel = 0;
                sink->OnProgress(percent, &cancel);
            }
    });
    // 303 callbacks give 51 boxes, one for each state from 0 to 50 filled cells. Percents 0 and 1
    // share the empty bar, 2 and 3 the next, and 100 alone fills the last cell.
    ASSERT_EQ(boxes.size(), 51u);
    for (int done = 0; done <= 50; ++done)
        EXPECT_EQ(ThirdLine(boxes[static_cast<size_t>(done)]), Bar(done, 50 - done)) << done;
}

TEST_F(ProgressRedraw, TheServersTextDrawsWhenItDiffersFromTheBoxShown) {
    std::vector<std::string> boxes = CopyOne([](ProgressSinkInterface* sink) {
        int32_t cancel = 0;
        sink->OnProgressText("Music\\one.mp3");
        sink->OnProgressText("Music\\one.mp3");
        sink->OnProgress(0, &cancel);
        sink->OnProgress(1, &cancel);  // the same bar
        sink->OnProgressText("Music\\two.mp3");
        sink->OnProgressText("Music\\one.mp3");
        sink->OnProgress(1, &cancel);
    });
    std::vector<std::string> thirds;
    for (const std::string& box : boxes) thirds.push_back(ThirdLine(box));
    // Seven callbacks give five boxes. The repeated one.mp3 and the 1 percent with its still empty
    // bar are dropped. The later one.mp3 is drawn again because only the box now shown is
    // compared, and the last empty bar because a text had taken its place.
    EXPECT_EQ(thirds, (std::vector<std::string>{"Music\\one.mp3", Bar(0, 50), "Music\\two.mp3",
                                                "Music\\one.mp3", Bar(0, 50)}));
}

TEST_F(ProgressRedraw, EachServerCallDrawsItsFirstBoxEvenWhenItReadsTheSame) {
    auto sameEveryTime = [](ProgressSinkInterface* sink) {
        int32_t cancel = 0;
        sink->OnProgress(50, &cancel);
    };
    // The same item in a second operation: the same record, texts and buffers.
    EXPECT_EQ(CopyOne(sameEveryTime).size(), 1u);
    // Two counts the first copy's box as well, so the second copy drew exactly one of its own.
    EXPECT_EQ(CopyOne(sameEveryTime).size(), 2u);

    // The item sent again after the overwrite question, which covered the box.
    Forget();
    // The first FileCopy fails with 183, Windows' code for a file that already exists; after the
    // question is answered the second succeeds. Each attempt plays the same callback, hence two
    // equal boxes.
    server.Results["FileCopy"] = {183, 0};
    host.MessageAnswers = {0};
    host.InputAnswers = {{1, "D:\\T"}};
    server.DuringTransfer = [sameEveryTime](FakeServer& s) { sameEveryTime(s.Sink); };
    PluginPanelItem item = MakeItem("a.txt");
    char dest[kFarPathSize] = "D:\\T";
    // Called without OPM_SILENT, unlike CopyOne, so that the questions are asked and the prepared
    // answers used.
    GetFiles(handle, &item, 1, 0, dest, 0);
    EXPECT_EQ(ProgressBoxes().size(), 2u);
}

TEST_F(Progress, OutsideATransferNothingIsDrawnAndTheAnswerIsGoOn) {
    int32_t cancel = 7;
    // A pending stop request makes no difference here: with no transfer running the answer is
    // still 0, written over the 7.
    BreakRequested = 1;
    EXPECT_EQ(server.Sink->OnProgress(40, &cancel), S_OK);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(server.Sink->OnProgressText("x"), S_OK);
    EXPECT_TRUE(host.Calls.empty());
    // The flag is shared state that outlives this test body, so it is lowered by hand.
    BreakRequested = 0;
}

}  // namespace
