// Appending to a file by its Windows path, and the clock that stamps each line of the trace: the
// same results on the stand-in as under wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/tests/temporary_folder.h"
#include "platform/pc_path.h"
#include "platform/win32.h"

namespace {

// Checks appending to a file through its Windows path, and the system clock. The file tests make
// their calls with the PC path and look at the outcome through the standard library with the
// native path, so what was written is judged independently of the calls that wrote it. The clock
// test turns the SYSTEMTIME fields into milliseconds since 1970 with its own calendar arithmetic
// and compares them with std::chrono.
HANDLE OpenForAppending(const std::string& path) {
    // Append access without general write access sends each write to the end of the file, and
    // OPEN_ALWAYS creates the file if it is missing.
    return CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    // OPEN_ALWAYS tells a new file from an existing one through the last error even on success, so
    // it is read before any other call.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "a new file";
    WriteText(file, "first\r\n");
    // An empty write must succeed, report 0 bytes and add nothing.
    WriteText(file, "");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    file = OpenForAppending(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "an existing file";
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
