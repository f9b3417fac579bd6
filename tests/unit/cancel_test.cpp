// The user's stop request: Ctrl+Break from the host, or Esc in the console's input queue.
#include "hostlink/cancel.h"

#include <vector>

#include "hostlink/module_state.h"
#include "tests/support/plugin_fixture.h"

namespace {

// One key record; a release differs from a press in bKeyDown alone, so Esc carries character 27 in
// both.
INPUT_RECORD Key(WORD virtualKey, bool down = true) {
    INPUT_RECORD record = {};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    record.Event.KeyEvent.uChar.AsciiChar = virtualKey == VK_ESCAPE ? 27 : 'a';
    return record;
}

INPUT_RECORD Mouse() {
    INPUT_RECORD record = {};
    record.EventType = MOUSE_EVENT;
    record.Event.MouseEvent.dwMousePosition = {3, 4};
    return record;
}

// Works on the process's real console input queue, which is emptied before and after each test so
// that no record leaks into the next one.
class CancelCheck : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        input = GetStdHandle(STD_INPUT_HANDLE);
        DWORD count = 0;
        // This fails when standard input is not a console. The skip leaves SetUp before
        // StartPlugin, so started stays false and TearDown does not call ExitFAR.
        if (!GetNumberOfConsoleInputEvents(input, &count))
            GTEST_SKIP() << "no console input queue here";
        FlushConsoleInputBuffer(input);
        StartPlugin();
    }
    void TearDown() override {
        if (input != nullptr) FlushConsoleInputBuffer(input);
        PluginTest::TearDown();
    }
    void Queue(const std::vector<INPUT_RECORD>& records) {
        DWORD written = 0;
        ASSERT_TRUE(WriteConsoleInputA(input, records.data(), static_cast<DWORD>(records.size()),
                                       &written));
        ASSERT_EQ(written, records.size());
    }
    // Peeks instead of reading, so looking at the queue does not change it. A record that is not a
    // key shows as 0xFFFF.
    std::vector<WORD> QueuedKeys() {
        DWORD count = 0;
        GetNumberOfConsoleInputEvents(input, &count);
        // The spare element keeps the vector from being empty when nothing is queued.
        std::vector<INPUT_RECORD> records(count + 1);
        DWORD read = 0;
        if (count) PeekConsoleInputA(input, records.data(), count, &read);
        std::vector<WORD> keys;
        for (DWORD i = 0; i < read; ++i)
            keys.push_back(records[i].EventType == KEY_EVENT
                               ? records[i].Event.KeyEvent.wVirtualKeyCode
                               : static_cast<WORD>(0xFFFF));
        return keys;
    }
    HANDLE input = nullptr;
};

TEST_F(CancelCheck, BreakStopsOnceWithoutTouchingTheConsole) {
    Queue({Key('X')});
    ProcessEvent(nullptr, FE_BREAK, nullptr);
    // The flag alone answers this check and is cleared by it, which is why X is still queued
    // afterwards.
    EXPECT_EQ(CheckForCancel(), 1);
    EXPECT_EQ(BreakRequested.load(), 0);
    EXPECT_EQ(QueuedKeys(), std::vector<WORD>{'X'});
    EXPECT_EQ(CheckForCancel(), 0);  // now the console is read, and X is consumed
    EXPECT_TRUE(QueuedKeys().empty());
}

TEST_F(CancelCheck, EscapeStopsAndWhatFollowsItStaysQueued) {
    Queue({Key('X'), Mouse(), Key(VK_ESCAPE), Key('Z')});
    // Records are taken from the front up to and including the Esc: X, the mouse record and Esc
    // go, Z stays.
    EXPECT_EQ(CheckForCancel(), 1);
    EXPECT_EQ(QueuedKeys(), std::vector<WORD>{'Z'});
}

// The release of an Esc that closed a question is still queued when the loop checks next.
TEST_F(CancelCheck, OnlyThePressOfEscapeStops) {
    struct Case {
        std::vector<INPUT_RECORD> Queued;
        int Stops;
        std::vector<WORD> Left;
    };
    // In the third case the release is passed over, the press stops and Z stays. In the fourth the
    // press stops at once, so the VK_ESCAPE left behind is the release.
    const Case cases[] = {
        {{Key(VK_ESCAPE, false)}, 0, {}},
        {{Key(VK_ESCAPE, false), Key('X')}, 0, {}},
        {{Key(VK_ESCAPE, false), Key(VK_ESCAPE), Key('Z')}, 1, {'Z'}},
        {{Key(VK_ESCAPE), Key(VK_ESCAPE, false)}, 1, {VK_ESCAPE}},
    };
    for (const Case& c : cases) {
        // A case may leave records behind, as the fourth does, and they would be read by the next
        // one.
        FlushConsoleInputBuffer(input);
        Queue(c.Queued);
        EXPECT_EQ(CheckForCancel(), c.Stops) << c.Queued.size() << " records";
        EXPECT_EQ(QueuedKeys(), c.Left) << c.Queued.size() << " records";
    }
}

TEST_F(CancelCheck, AQueueWithoutEscapeIsConsumedAndDoesNotStop) {
    Queue({Key('X'), Key('Y')});
    EXPECT_EQ(CheckForCancel(), 0);
    EXPECT_TRUE(QueuedKeys().empty());
    EXPECT_EQ(CheckForCancel(), 0);  // an empty queue answers at once
}

}  // namespace
