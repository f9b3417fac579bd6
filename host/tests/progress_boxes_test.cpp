// The progress boxes of an operation as the transcript keeps them, and the scripted Esc and
// Ctrl+Break that fire at a given box.
#include "host/far/progress_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "host/sessions/transcript.h"
#include "platform/win32.h"

namespace {

// The tests draw numbered boxes through the progress functions, capture standard output and
// compare it with the expected transcript. A stop is armed first, then the operation begins, draws
// its boxes and ends; scripted keys are observed in the console input queue. The policy and that
// queue are shared by the whole process, so the fixture resets both before each test.
std::string Box(int number) {
    return "box " + std::to_string(number) + "\n";
}

// Runs one operation that draws `count` boxes, `between` shown after box `betweenAfter`.
std::string RunOperation(int count, std::function<void()> deliverBreak = nullptr,
                         int betweenAfter = 0, const std::string& between = std::string()) {
    ::testing::internal::CaptureStdout();
    BeginOperation(std::move(deliverBreak));
    for (int i = 1; i <= count; ++i) {
        ShowProgressBox(Box(i));
        if (i == betweenAfter) Show(between);
    }
    // The end comes before the captured text is taken, because closing lines, such as the word
    // about a stop that was not reached, belong to the operation's output.
    EndOperation();
    return ::testing::internal::GetCapturedStdout();
}

int QueuedEscapes() {
    INPUT_RECORD records[16];
    DWORD count = 0;
    // Peeking leaves the records queued, so counting does not disturb what a later read or the end
    // of the operation finds. The count looks at no more than 16 records and skips key releases.
    PeekConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), records, 16, &count);
    int escapes = 0;
    for (DWORD i = 0; i < count; ++i)
        if (records[i].EventType == KEY_EVENT && records[i].Event.KeyEvent.bKeyDown &&
            records[i].Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE)
            ++escapes;
    return escapes;
}

class ProgressBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
        // Tests that set no policy of their own rely on this one for their expected text.
        SetProgressPolicy(ProgressPolicy::Ends);
    }
};

TEST_F(ProgressBoxesTest, EachPolicyKeepsItsPartOfARun) {
    struct Case {
        ProgressPolicy policy;
        int boxes;
        const char* shown;
    };
    // Ends keeps the first and last box and counts those between: 6 boxes leave 4 for the count
    // line, while 2 leave none and so no line. None gives just the total.
    const Case cases[] = {
        {ProgressPolicy::All, 3, "box 1\nbox 2\nbox 3\n"},
        {ProgressPolicy::Ends, 1, "box 1\n"},
        {ProgressPolicy::Ends, 2, "box 1\nbox 2\n"},
        {ProgressPolicy::Ends, 3, "box 1\n(1 more progress box)\nbox 3\n"},
        {ProgressPolicy::Ends, 6, "box 1\n(4 more progress boxes)\nbox 6\n"},
        {ProgressPolicy::None, 1, "(1 progress box)\n"},
        {ProgressPolicy::None, 4, "(4 progress boxes)\n"},
    };
    for (const Case& c : cases) {
        SetProgressPolicy(c.policy);
        EXPECT_EQ(c.shown, RunOperation(c.boxes)) << c.boxes;
    }
}

TEST_F(ProgressBoxesTest, OtherOutputEndsARunInItsPlace) {
    // The frame closes the run of boxes 1 to 3, so box 3 is shown as its last. Boxes 4 and 5 form
    // a new run with nothing between them to count.
    EXPECT_EQ("box 1\n(1 more progress box)\nbox 3\nframe\nbox 4\nbox 5\n",
              RunOperation(5, nullptr, 3, "frame\n"));
}

TEST_F(ProgressBoxesTest, BoxesOutsideAnOperationAreShownAsTheyCome) {
    ::testing::internal::CaptureStdout();
    // No operation has begun, so box 2 appears in full although the policy is Ends.
    ShowProgressBox(Box(1));
    ShowProgressBox(Box(2));
    ShowProgressBox(Box(3));
    EXPECT_EQ("box 1\nbox 2\nbox 3\n", ::testing::internal::GetCapturedStdout());
}

TEST_F(ProgressBoxesTest, EscapeIsQueuedWhenItsBoxIsDrawn) {
    ArmStop({ScriptedStop::Kind::Escape, 3});
    // Boxes count from 1, so index 0 stays unused.
    int escapesAtBox[4] = {};
    ::testing::internal::CaptureStdout();
    BeginOperation(nullptr);
    for (int i = 1; i <= 3; ++i) {
        ShowProgressBox(Box(i));
        // Looking after each box shows when the key arrives: none is queued after box 2, one after
        // box 3.
        escapesAtBox[i] = QueuedEscapes();
    }
    // The plug-in's check reads the key: take it, as CheckForCancel would.
    INPUT_RECORD record;
    DWORD read = 0;
    // Without this read the Esc would still be queued at the end, and the report of an unread key
    // would spoil the exact text expected below.
    ReadConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &read);
    EndOperation();
    std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, escapesAtBox[2]);
    EXPECT_EQ(1, escapesAtBox[3]);
    EXPECT_EQ("box 1\n(1 more progress box)\nbox 3\n(Esc pressed at progress box 3)\n", shown);
}

TEST_F(ProgressBoxesTest, BreakRunsOnceAtItsBox) {
    ArmStop({ScriptedStop::Kind::Break, 2});
    int breaks = 0;
    int boxesBeforeBreak = -1;
    int drawn = 0;
    ::testing::internal::CaptureStdout();
    BeginOperation([&] {
        ++breaks;
        // The callback captures the loop's counter by reference, so it records which box was being
        // drawn when the break ran.
        boxesBeforeBreak = drawn;
    });
    for (drawn = 1; drawn <= 4; ++drawn) ShowProgressBox(Box(drawn));
    EndOperation();
    ::testing::internal::GetCapturedStdout();
    // Boxes 3 and 4 are drawn after the break, so a stop that stayed armed could run it again.
    EXPECT_EQ(1, breaks);
    EXPECT_EQ(2, boxesBeforeBreak);
    EXPECT_EQ(0, QueuedEscapes());
}

TEST_F(ProgressBoxesTest, AStopNotReachedIsToldAndDropped) {
    ArmStop({ScriptedStop::Kind::Escape, 9});
    // The operation ends at box 2 with the stop still waiting for box 9, and the message gives
    // both numbers.
    EXPECT_EQ("box 1\nbox 2\n(Esc not pressed: the operation drew 2 progress boxes, not 9)\n",
              RunOperation(2));
    // The next operation starts without it.
    RunOperation(10);
    EXPECT_EQ(0, QueuedEscapes());
}

TEST_F(ProgressBoxesTest, AnEscapeLeftUnreadIsReportedAndCleared) {
    ArmStop({ScriptedStop::Kind::Escape, 1});
    std::string shown = RunOperation(1);
    // RunOperation takes no keys, so the Esc from box 1 is still there at the end. It is cleared
    // as well as reported, which keeps it from reaching a later operation.
    EXPECT_NE(std::string::npos, shown.find("left the Esc in the console input unread")) << shown;
    EXPECT_EQ(0, QueuedEscapes());
}

}  // namespace
