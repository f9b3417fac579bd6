// user_classes_link create|remove
//
// Windows merges each user's HKEY_CURRENT_USER\Software\Classes into what COM reads, so a
// per-user registration is found by CoCreateInstance. Wine's COM reads the machine's classes
// only. For the registration tests this tool links the machine's key for the device server's
// class to the user's: COM then finds exactly what regsvr32 wrote for the user, and nothing once
// regsvr32 /u has removed it. `remove` takes the link away again (the user's key is not touched).
//
// Exit code 0 on success, 1 with a message on failure, 2 on usage errors.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32.h"
// After <windows.h>, whose types it uses.
#include <sddl.h>

namespace {

const wchar_t kClassKey[] = L"Software\\Classes\\CLSID\\{3C476920-F450-11CF-885E-0020AFC04E78}";
const wchar_t kUserHivesRoot[] = L"\\Registry\\User\\";
// The value that makes a key a link, as the kernel's registry names it.
const wchar_t kLinkValueName[] = L"SymbolicLinkValue";
// Large enough for a TOKEN_USER with the longest SID.
constexpr DWORD kTokenUserBytes = 256;

// The registry path of the user's hive, as links name their target; empty on failure.
std::wstring UserHivePath() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    alignas(TOKEN_USER) BYTE buffer[kTokenUserBytes];
    DWORD needed = 0;
    bool known = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &needed) != 0;
    CloseHandle(token);
    if (!known) return {};
    wchar_t* sidText = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sidText))
        return {};
    std::wstring path = std::wstring(kUserHivesRoot) + sidText;
    LocalFree(sidText);
    return path;
}

int Fail(const char* what, LONG code) {
    std::fprintf(stderr, "user_classes_link: %s failed with %ld\n", what, code);
    return 1;
}

int CreateLink() {
    std::wstring hive = UserHivePath();
    if (hive.empty()) return Fail("finding the user's hive", static_cast<LONG>(GetLastError()));
    std::wstring target = hive + L"\\" + kClassKey;
    HKEY link = nullptr;
    DWORD disposition = 0;
    LONG result = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kClassKey, 0, nullptr, REG_OPTION_CREATE_LINK,
                                  KEY_SET_VALUE | KEY_CREATE_LINK, nullptr, &link, &disposition);
    if (result != ERROR_SUCCESS) return Fail("creating the link key", result);
    if (disposition != REG_CREATED_NEW_KEY) {
        RegCloseKey(link);
        std::fprintf(stderr, "user_classes_link: the machine already has the class key\n");
        return 1;
    }
    // A link's target is stored without a terminator.
    result = RegSetValueExW(link, kLinkValueName, 0, REG_LINK,
                            reinterpret_cast<const BYTE*>(target.c_str()),
                            static_cast<DWORD>(target.size() * sizeof(wchar_t)));
    RegCloseKey(link);
    return result == ERROR_SUCCESS ? 0 : Fail("pointing the link at the user's key", result);
}

bool IsLink(HKEY key) {
    DWORD type = 0;
    return RegQueryValueExW(key, kLinkValueName, nullptr, &type, nullptr, nullptr) ==
               ERROR_SUCCESS &&
           type == REG_LINK;
}

// A class key of the machine's that is no link is some test's own fixture, and stays.
int RemoveLink() {
    HKEY link = nullptr;
    LONG result = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kClassKey, REG_OPTION_OPEN_LINK,
                                KEY_QUERY_VALUE | DELETE, &link);
    if (result == ERROR_FILE_NOT_FOUND) return 0;
    if (result != ERROR_SUCCESS) return Fail("opening the link key", result);
    if (!IsLink(link)) {
        RegCloseKey(link);
        return 0;
    }
    // RegDeleteKey would follow the link and delete the user's key; the link itself goes only
    // through its own handle.
    using DeleteKeyFunction = LONG(WINAPI*)(HANDLE);
    auto deleteKey = reinterpret_cast<DeleteKeyFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
    LONG status = deleteKey != nullptr ? deleteKey(link) : -1;
    RegCloseKey(link);
    return status == 0 ? 0 : Fail("deleting the link key", status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "create") == 0) return CreateLink();
    if (argc == 2 && std::strcmp(argv[1], "remove") == 0) return RemoveLink();
    std::fprintf(stderr, "usage: user_classes_link create|remove\n");
    return 2;
}
