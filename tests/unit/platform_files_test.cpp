// Appending to a file by its Windows path, and the clock that stamps each line of the trace: the
// same results on the stand-in as under wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/temporary_folder.h"
#include "platform/pc_path.h"
#include "platform/win32.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The ANSI path in UTF-16, as the trace opens its file.
std::vector<WCHAR> Wide(const std::string& ansi) {
    int units = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(units > 0 ? units : 1));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), units), units);
    return wide;
}

HANDLE OpenForAppending(const std::string& path) {
    return CreateFileW(Wide(path).data(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

void WriteText(HANDLE file, const std::string& text) {
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    EXPECT_EQ(written, text.size());
}

std::string Contents(const std::filesystem::path& path) {
    // Binary mode keeps "\r\n" as two characters on Windows too, so the comparison sees the exact
    // bytes.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(PlatformFiles, AppendAddsToTheEndOfAFileMadeIfMissing) {
    TemporaryFolder folder;
    std::filesystem::path native = std::filesystem::path(folder.path) / "trace.txt";
    std::string path = PcPathFromNative(native.string());

    HANDLE file = OpenForAppending(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "a new file";
    WriteText(file, "first\r\n");
    WriteText(file, "");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    file = OpenForAppending(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "an existing file";
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_DISK));
    LARGE_INTEGER size;
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 7);
    WriteText(file, "second\r\n");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(Contents(native), "first\r\nsecond\r\n");
}

TEST(PlatformFiles, APlaceThatCannotHoldTheFileGivesTheCodeWindowsGives) {
    TemporaryFolder folder;
    std::string root = PcPathFromNative(folder.path);
    const struct {
        std::string path;
        DWORD code;
    } cases[] = {
        {root + "\\missing\\trace.txt", ERROR_PATH_NOT_FOUND},
        {root, ERROR_ACCESS_DENIED},
        {root + "\\what?.txt", ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(OpenForAppending(c.path), INVALID_HANDLE_VALUE) << c.path;
        EXPECT_EQ(GetLastError(), c.code) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

// Every ANSI byte is one UTF-16 unit: the characters the code page has, and for a byte it
// leaves undefined the character of the same number.
TEST(PlatformFiles, AnsiTextWidensByteForByte) {
    const bool russian = GetACP() == 1251;
    const std::string ansi = russian ? "a\xB2\xE0\x98" : "a\xC0\x80\x81";
    const std::vector<WCHAR> expected = russian
                                            ? std::vector<WCHAR>{'a', 0x0406, 0x0430, 0x0098, 0}
                                            : std::vector<WCHAR>{'a', 0x00C0, 0x20AC, 0x0081, 0};
    EXPECT_EQ(Wide(ansi), expected);

    WCHAR room[2] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, room, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, room, 2), 2);
    EXPECT_EQ(room[1], 'b');
}

// A name beyond ASCII names the file of that very name on the disk.
TEST(PlatformFiles, AWideNameOpensTheFileOfThatName) {
    TemporaryFolder folder;
    const bool russian = GetACP() == 1251;
    const std::string ansiName = russian ? "\xB2\xE0.txt" : "\xC0\xE9.txt";
    const char* utf8Name = russian ? "\xD0\x86\xD0\xB0.txt" : "\xC3\x80\xC3\xA9.txt";
    HANDLE file = OpenForAppending(PcPathFromNative(folder.path) + "\\" + ansiName);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.path) /
                                        std::filesystem::u8path(utf8Name)));
}

// The trace refuses whatever is no file on a disk; telling them apart is GetFileType's work.
TEST(PlatformFiles, ADeviceIsNoDiskFile) {
    HANDLE file = OpenForAppending(PcPathFromNative("/dev/null"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_CHAR));
    EXPECT_TRUE(CloseHandle(file));
}

#ifndef _WIN32
// Opening never waits for a reader: a FIFO nobody reads fails at once, and one with a reader is
// told as a pipe.
TEST(PlatformFiles, AFifoOpensWithoutWaiting) {
    TemporaryFolder folder;
    std::string fifo = (std::filesystem::path(folder.path) / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(OpenForAppending(PcPathFromNative(fifo)), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPEN_FAILED));

    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    HANDLE file = OpenForAppending(PcPathFromNative(fifo));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_PIPE));
    EXPECT_TRUE(CloseHandle(file));
    close(reader);
}
#endif

// Days since 1970-01-01 of a date in the Gregorian calendar.
long DaysSinceEpoch(long year, long month, long day) {
    // The year is counted from March, so that a leap day comes last; January and February belong
    // to the year before.
    year -= month <= 2;
    long era = (year >= 0 ? year : year - 399) / 400;
    long yearOfEra = year - era * 400;
    // Days since 1 March: 1 March gives (0 + 2) / 5 + 0 = 0, and 1 January, the tenth month after
    // it, gives (1530 + 2) / 5 = 306.
    long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days. 1970-01-01 falls in era 4, year 369, so 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + dayOfEra - 719468;
}

TEST(PlatformClock, SystemTimeIsNowInUtc) {
    SYSTEMTIME now;
    GetSystemTime(&now);
    auto reference = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    long days = DaysSinceEpoch(now.wYear, now.wMonth, now.wDay);
    long long told = ((days * 24LL + now.wHour) * 60 + now.wMinute) * 60 + now.wSecond;
    told = told * 1000 + now.wMilliseconds;
    // The two clocks are read one after the other, so they may differ a little; five seconds still
    // catches local time given as UTC.
    EXPECT_LT(std::llabs(told - reference), 5000LL);
    EXPECT_LT(now.wMilliseconds, 1000);
    // 1970-01-01 was a Thursday.
    EXPECT_EQ(now.wDayOfWeek, (days % 7 + 4) % 7);
}

}  // namespace
