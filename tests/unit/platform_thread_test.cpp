// The thread's identity, by which the plug-in tells Far's thread from a server's own: the same
// on both targets.
#include <gtest/gtest.h>

#include <thread>

#include "platform/win32.h"

namespace {

TEST(PlatformThread, EachThreadHasItsOwnLastingId) {
    DWORD mine = GetCurrentThreadId();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(GetCurrentThreadId(), mine);
    DWORD other = 0;
    DWORD otherAgain = 1;
    std::thread([&] {
        other = GetCurrentThreadId();
        otherAgain = GetCurrentThreadId();
    }).join();
    EXPECT_NE(other, 0u);
    EXPECT_EQ(otherAgain, other);
    EXPECT_NE(other, mine);
}

}  // namespace
