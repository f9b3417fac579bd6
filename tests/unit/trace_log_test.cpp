// The trace file's sessions and its bound: each session starts with its header, after a separator
// when the file holds an earlier one; a trace left on never grows its file past kTraceFileLimit,
// and says so in one last line.
#include "device/trace_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/temporary_folder.h"
#include "tests/support/trace_file.h"

namespace fs = std::filesystem;

namespace {

constexpr char kStopLine[] = "trace stopped: 64 MiB reached\r\n";
constexpr size_t kTimeStampLength = 25;

// The last `count` bytes of a file.
std::string Tail(const fs::path& path, size_t count) {
    std::ifstream file(path, std::ios::binary);
    file.seekg(-static_cast<std::streamoff>(count), std::ios::end);
    std::string tail(count, '\0');
    file.read(&tail[0], static_cast<std::streamsize>(count));
    return tail;
}

class TraceLimit : public ::testing::Test {
protected:
    void SetUp() override { native = (fs::path(folder.path) / "trace.txt").string(); }
    // Opens the trace, starts a session and writes `count` lines of about 4 KiB, as long calls
    // would.
    void WriteLines(int count) {
        DWORD error = 0;
        TraceLog* log = OpenTraceAt(native, &error);
        ASSERT_NE(log, nullptr) << "error " << error;
        TraceLine header;
        header.Text("trace started: a session");
        log->StartSession(header);
        TraceLine line;
        line.Text(std::string(4000, 'r').c_str());
        for (int i = 0; i < count; ++i) log->Write(line);
        log->Drop();
    }
    TemporaryFolder folder;
    std::string native;
};

TEST_F(TraceLimit, StopsBelowTheLimitWithOneLastLine) {
    static_assert(kTraceFileLimit == 64u << 20, "the last line names the limit");
    // More lines than the limit holds.
    const int lines = static_cast<int>(kTraceFileLimit / 4000) + 100;
    WriteLines(lines);
    uintmax_t size = fs::file_size(native);
    EXPECT_LE(size, kTraceFileLimit);
    EXPECT_GT(size, kTraceFileLimit - 2 * kTraceLineRoom) << "stopped near the limit";

    // Every line whole up to the last one, which tells why the trace ends there.
    const std::string tail = Tail(native, 2 * (kTimeStampLength + 4000 + 2));
    const size_t last = tail.rfind('\n', tail.size() - 2) + 1;
    EXPECT_EQ(tail.substr(last + kTimeStampLength), kStopLine);
    const size_t previous = tail.rfind('\n', last - 2) + 1;
    EXPECT_EQ(tail.substr(previous + kTimeStampLength, last - previous - kTimeStampLength),
              std::string(4000, 'r') + "\r\n");

    // A later session writes nothing more, not even its separator and header or a second last
    // line.
    WriteLines(10);
    EXPECT_EQ(fs::file_size(native), size);
}

TEST_F(TraceLimit, AFileWithRoomLeftTakesLinesUpToTheLimit) {
    // A file that an earlier session left just under the point where the trace stops.
    {
        std::ofstream file(native, std::ios::binary);
        file << std::string(static_cast<size_t>(kTraceFileLimit) - 3 * kTraceLineRoom, 'x');
    }
    WriteLines(10);
    uintmax_t size = fs::file_size(native);
    EXPECT_LE(size, kTraceFileLimit);
    EXPECT_EQ(Tail(native, sizeof kStopLine - 1), kStopLine);
    EXPECT_EQ(Tail(native, 3 * kTraceLineRoom).find(kStopLine),
              3 * kTraceLineRoom - (sizeof kStopLine - 1))
        << "one last line only";
}

// Each session opens the file anew and writes a few lines, as the plug-in does from start-up to
// ExitFAR.
// Records are mostly zeros after their texts: a run of them reads by its count, anything
// shorter as it is, so that every byte can still be told from the line.
TEST(TraceHex, WritesARunOfZerosByItsCount) {
    struct Case {
        std::vector<uint8_t> Bytes;
        const char* Written;
    };
    const Case cases[] = {
        {{0x4D, 0x53, 0x00}, "4D5300"},
        {{0x00, 0x00, 0x00, 0x01}, "00000001"},
        {{0x00, 0x00, 0x00, 0x00}, "(4x00)"},
        {{0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00}, "0A(5x00)0B00"},
        {std::vector<uint8_t>(260, 0), "(260x00)"},
        {{0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, "FF000000FF(4x00)"},
    };
    for (const Case& c : cases) {
        TraceLine line;
        line.Hex(c.Bytes.data(), c.Bytes.size());
        EXPECT_EQ(std::string(line.Data(), line.Length()), c.Written);
    }
}

TEST(TraceSessions, TheSeparatorStandsBetweenTwoSessionsOnly) {
    TemporaryFolder folder;
    const std::string native = (fs::path(folder.path) / "trace.txt").string();
    auto session = [&native](const char* header, const char* call) {
        DWORD error = 0;
        TraceLog* log = OpenTraceAt(native, &error);
        ASSERT_NE(log, nullptr) << "error " << error;
        TraceLine first;
        first.Text(header);
        log->StartSession(first);
        TraceLine line;
        line.Text(call);
        log->Write(line);
        log->Drop();
    };
    session("trace started: one", "A() -> 0");
    EXPECT_EQ(ReadTraceFile(native).Calls,
              (std::vector<std::string>{"trace started: one", "A() -> 0"}));

    session("trace started: two", "B() -> 0");
    session("trace started: three", "C() -> 0");
    TraceFile trace = ReadTraceFile(native);
    EXPECT_TRUE(trace.Faults.empty()) << trace.Faults.front();
    EXPECT_EQ(trace.Calls, (std::vector<std::string>{"trace started: one", "A() -> 0", "----",
                                                     "trace started: two", "B() -> 0", "----",
                                                     "trace started: three", "C() -> 0"}));

    // A file that holds something of another program's gets the separator too.
    fs::remove(native);
    {
        std::ofstream file(native, std::ios::binary);
        file << "notes\r\n";
    }
    session("trace started: four", "D() -> 0");
    std::ifstream file(native, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.substr(0, 13), "notes\r\n----\r\n");
}

}  // namespace
