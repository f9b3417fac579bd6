// The console input queue that the host feeds and the plug-in's stop check reads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/win32.h"

namespace {

// Exercises the console input calls from two sides: how they refuse a handle that is not the
// console's input and, off Windows, the exact contents of the queue behind the standard input
// handle. KeyDown builds the records that go in; the fixture writes them, counts what is queued
// and reduces records read back to their key codes, so that a test compares plain lists. The queue
// outlives a single test, so the fixture flushes it before and after each one.
INPUT_RECORD KeyDown(WORD virtualKey) {
    INPUT_RECORD record = {};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    return record;
}

// No call here should report this many events, so a variable still at 99 shows that nothing was
// stored, and a stored 0 can be told apart from that.
constexpr DWORD kUntouchedCount = 99;

// Wine's console answers like Windows to a handle that is not its input.
TEST(ConsoleInputHandle, WrongHandleFailsWithInvalidHandle) {
    // The address of an ordinary object makes a handle that is neither null nor
    // INVALID_HANDLE_VALUE, yet names no console.
    static char notAConsole;
    const HANDLE wrongHandles[] = {nullptr, INVALID_HANDLE_VALUE, &notAConsole};
    INPUT_RECORD record = KeyDown('A');
    for (HANDLE handle : wrongHandles) {
        DWORD count = kUntouchedCount;
        // Cleared before every call, so the code checked next cannot be left over from the call
        // before.
        SetLastError(0);
        EXPECT_FALSE(PeekConsoleInputA(handle, &record, 1, &count));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        SetLastError(0);
        EXPECT_FALSE(ReadConsoleInputA(handle, &record, 1, &count));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        SetLastError(0);
        EXPECT_FALSE(WriteConsoleInputA(handle, &record, 1, &count));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        SetLastError(0);
        EXPECT_FALSE(GetNumberOfConsoleInputEvents(handle, &count));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        SetLastError(0);
        EXPECT_FALSE(FlushConsoleInputBuffer(handle));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        // One check covers the four calls given &count: a failing call must not store through it.
        EXPECT_EQ(count, kUntouchedCount);
    }
}

#ifndef _WIN32
// Wine's console under a pty adds events of its own (terminal replies) to the queue, so the
// exact contents are checked on the stand-in only.
class ConsoleInputQueue : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a missing
    // handle or a queue with leftovers.
    void SetUp() override {
        input = GetStdHandle(STD_INPUT_HANDLE);
        ASSERT_NE(input, nullptr);
        ASSERT_NE(input, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(FlushConsoleInputBuffer(input));
    }
    void TearDown() override { FlushConsoleInputBuffer(input); }

    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
    // carries on.
    void Write(const std::vector<WORD>& keys) {
        std::vector<INPUT_RECORD> records;
        for (WORD key : keys) records.push_back(KeyDown(key));
        DWORD written = 0;
        ASSERT_TRUE(WriteConsoleInputA(input, records.data(), static_cast<DWORD>(records.size()),
                                       &written));
        ASSERT_EQ(written, records.size());
    }
    DWORD Count() {
        DWORD count = kUntouchedCount;
        EXPECT_TRUE(GetNumberOfConsoleInputEvents(input, &count));
        return count;
    }
    // Reads the KeyEvent member without looking at EventType, so it suits only key records, and
    // count must not exceed the array.
    static std::vector<WORD> Keys(const INPUT_RECORD* records, DWORD count) {
        std::vector<WORD> keys;
        for (DWORD i = 0; i < count; ++i) keys.push_back(records[i].Event.KeyEvent.wVirtualKeyCode);
        return keys;
    }

    HANDLE input = nullptr;
};

TEST_F(ConsoleInputQueue, StandardInputIsOneFixedHandle) {
    EXPECT_EQ(GetStdHandle(STD_INPUT_HANDLE), input);
}

TEST_F(ConsoleInputQueue, PeekCopiesFromTheFrontAndLeavesTheQueue) {
    Write({'A', 'B', 'C'});
    INPUT_RECORD records[4] = {};
    DWORD read = kUntouchedCount;
    ASSERT_TRUE(PeekConsoleInputA(input, records, 2, &read));
    EXPECT_EQ(Keys(records, read), (std::vector<WORD>{'A', 'B'}));
    EXPECT_EQ(Count(), 3u);

    // Asks for 4 with 3 queued: the call gives what there is, starting from 'A' again because the
    // first peek removed nothing.
    ASSERT_TRUE(PeekConsoleInputA(input, records, 4, &read));
    EXPECT_EQ(Keys(records, read), (std::vector<WORD>{'A', 'B', 'C'}));
}

TEST_F(ConsoleInputQueue, ReadTakesInOrderAndWriteAppends) {
    Write({'A', 'B'});
    INPUT_RECORD records[4] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadConsoleInputA(input, records, 1, &read));
    EXPECT_EQ(Keys(records, read), std::vector<WORD>{'A'});
    Write({VK_ESCAPE});
    // The queue now holds 'B' and then the appended escape; a read with room for 4 returns these 2
    // without waiting for more.
    ASSERT_TRUE(ReadConsoleInputA(input, records, 4, &read));
    EXPECT_EQ(Keys(records, read), (std::vector<WORD>{'B', VK_ESCAPE}));
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ConsoleInputQueue, EmptyQueuePeeksNothingAndFlushEmpties) {
    INPUT_RECORD record = {};
    DWORD read = kUntouchedCount;
    ASSERT_TRUE(PeekConsoleInputA(input, &record, 1, &read));
    EXPECT_EQ(read, 0u);
    Write({'A', 'B'});
    ASSERT_TRUE(FlushConsoleInputBuffer(input));
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ConsoleInputQueue, ReadOnAnEmptyQueueWaitsForInput) {
    INPUT_RECORD record = {};
    DWORD read = 0;
    std::thread reader([&] { ReadConsoleInputA(input, &record, 1, &read); });
    // Gives the reader time to block on the empty queue. If it starts late it finds the key
    // already queued, and the results are the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Write({VK_RETURN});
    // The reader fills read and record without a lock, so they may be looked at only after the
    // join.
    reader.join();
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(record.Event.KeyEvent.wVirtualKeyCode, VK_RETURN);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ConsoleInputQueue, QueueIsSharedByAllThreads) {
    std::thread writer([this] { Write({'X'}); });
    writer.join();
    EXPECT_EQ(Count(), 1u);
}
#endif

}  // namespace
