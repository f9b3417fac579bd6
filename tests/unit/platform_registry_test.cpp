// The registry calls as the host writes a setting and the plug-in reads it: the same results on
// the stand-in as under wine's real registry.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"

namespace {

// Takes a setting through its whole life under HKEY_CURRENT_USER: keys are created, a text is
// written, queried and deleted, and the errors along the way are compared. These calls return
// their status directly instead of through GetLastError, so results are checked against kOk or an
// error code cast to the same type. Keys outlast the process, so the fixture works in a subtree
// named after the process ID and removes it from the deepest key upwards.
constexpr LSTATUS kOk = ERROR_SUCCESS;

// A key of this test's own under HKEY_CURRENT_USER, removed with what is below it afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = "Software\\Trellon Tests\\" + std::to_string(GetCurrentProcessId()) + "\\registry";
    }
    void TearDown() override {
        // Deepest first, because a key that still has subkeys is refused. The results are ignored,
        // as a test may not have made these keys or may have deleted them already.
        for (const std::string& key : {base + "\\a\\b", base + "\\a", base}) {
            RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
        }
        // This level was made only as a parent of base, and can go once base is gone.
        std::string process = "Software\\Trellon Tests\\" + std::to_string(GetCurrentProcessId());
        RegDeleteKeyA(HKEY_CURRENT_USER, process.c_str());
        // "Software\Trellon Tests" stays: the tests of the other locale may be writing below it.
    }

    // Opens the key or makes it along with missing parents, so creating base\a\b also makes base
    // and base\a; disposition tells which happened. The caller closes the handle.
    HKEY Create(const std::string& path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key, disposition),
            kOk);
        return key;
    }

    std::string base;
};

TEST_F(RegistryTest, ATextSetIsReadBackWithoutRegardToCase) {
    DWORD disposition = 0;
    HKEY made = Create(base + "\\a\\b", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const char text[] = "Z:\\tmp\\trace.txt";
    // The size of a REG_SZ value includes its null: 16 characters and the null make the 17 bytes
    // that the queries below report.
    EXPECT_EQ(RegSetValueExA(made, "TraceFile", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             sizeof text),
              kOk);
    EXPECT_EQ(RegCloseKey(made), kOk);

    HKEY key = nullptr;
    std::string upper = base + "\\A\\B";
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, upper.c_str(), 0, KEY_QUERY_VALUE, &key), kOk);
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer, the size it takes.
    EXPECT_EQ(RegQueryValueExA(key, "tracefile", nullptr, &type, nullptr, &size), kOk);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, sizeof text);
    char small[4] = {};
    // size goes in as the buffer's capacity and comes out as the size of the data: 4 becomes 17.
    // It must therefore be set again before the next query.
    size = sizeof small;
    EXPECT_EQ(
        RegQueryValueExA(key, "TraceFile", nullptr, &type, reinterpret_cast<BYTE*>(small), &size),
        static_cast<LSTATUS>(ERROR_MORE_DATA));
    EXPECT_EQ(size, sizeof text);
    char whole[64] = {};
    size = sizeof whole;
    EXPECT_EQ(
        RegQueryValueExA(key, "TraceFile", nullptr, &type, reinterpret_cast<BYTE*>(whole), &size),
        kOk);
    EXPECT_EQ(size, sizeof text);
    EXPECT_STREQ(whole, text);
    EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, &type, nullptr, &size),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegCloseKey(key), kOk);

    // Closing the handles did not remove the key, so the same call now opens it.
    HKEY again = Create(base + "\\a\\b", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(RegDeleteValueA(again, "TraceFile"), kOk);
    EXPECT_EQ(RegDeleteValueA(again, "TraceFile"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegCloseKey(again), kOk);
}

TEST_F(RegistryTest, KeysGoOnlyFromTheBottomUp) {
    // Only the keys are wanted, so the handle is closed at once.
    RegCloseKey(Create(base + "\\a\\b"));
    HKEY key = nullptr;
    std::string missing = base + "\\missing";
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, missing.c_str(), 0, KEY_READ, &key),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    // a still holds b, and the deletion does not reach into subkeys; it succeeds below once b is
    // gone.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, (base + "\\a").c_str()),
              static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, (base + "\\a\\b").c_str()), kOk);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, (base + "\\a\\b").c_str()),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, (base + "\\a").c_str()), kOk);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (base + "\\a").c_str(), 0, KEY_READ, &key),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, AHandleToADeletedKeyNoLongerReadsIt) {
    // This handle stays open while the key is deleted and made again under the same name.
    HKEY key = Create(base + "\\a");
    const char text[] = "x";
    RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, (base + "\\a").c_str()), kOk);
    // Made anew, it is another key: the old handle does not see the new one.
    RegCloseKey(Create(base + "\\a"));
    DWORD size = 0;
    // The handle belongs to the deleted key, not to its path: the code is "key deleted", not the
    // "file not found" that a new key without the value would give.
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size),
              static_cast<LSTATUS>(ERROR_KEY_DELETED));
    // A handle to a deleted key still has to be closed, and closing it succeeds.
    EXPECT_EQ(RegCloseKey(key), kOk);
}

}  // namespace
