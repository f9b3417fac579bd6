#include "sim/com_dll/server_registration.h"

#include <olectl.h>

#include <cwchar>
#include <optional>
#include <vector>

#include "device/device_server.h"
#include "platform/win32.h"
#include "sim/com_dll/running_under_wine.h"

namespace comdll {

const wchar_t kServerDescription[] =
    L"Trellon simulated handheld device (stands in for the vendor's connectivity server)";

namespace {

const wchar_t kClassesFolder[] = L"Software\\Classes\\CLSID\\";
const wchar_t kInprocKeyName[] = L"InprocServer32";
const wchar_t kThreadingModelName[] = L"ThreadingModel";
// The simulator's objects count their references without locking: one thread at a time.
const wchar_t kThreadingModel[] = L"Apartment";
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and its terminator.
constexpr int kClassIdTextSize = 39;

std::wstring ClassKeyPath() {
    wchar_t classId[kClassIdTextSize] = {};
    StringFromGUID2(CLSID_DeviceServer, classId, kClassIdTextSize);
    return std::wstring(kClassesFolder) + classId;
}

std::wstring InprocKeyPath() {
    return ClassKeyPath() + L"\\" + kInprocKeyName;
}

// Closes the key it holds when it goes.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The key's default value as text, environment references expanded; nothing when the key or
// the value is missing or is no text.
std::optional<std::wstring> DefaultText(HKEY root, const std::wstring& path) {
    OpenKey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // One character more than asked for: a stored value need not end in a terminator.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD filled = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(&text[0]),
                         &filled) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(wcsnlen(text.c_str(), filled / sizeof(wchar_t)));
    if (type == REG_EXPAND_SZ) {
        DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
        if (size == 0) return text;
        std::wstring expanded(size, L'\0');
        DWORD written = ExpandEnvironmentStringsW(text.c_str(), &expanded[0], size);
        if (written == 0 || written > size) return text;
        expanded.resize(written - 1);
        return expanded;
    }
    return text;
}

// Windows compares file names without case.
bool SameFile(const std::wstring& first, const std::wstring& second) {
    return _wcsicmp(first.c_str(), second.c_str()) == 0;
}

bool NamesAnotherDll(HKEY root, const std::wstring& modulePath) {
    std::optional<std::wstring> registered = DefaultText(root, InprocKeyPath());
    return registered && !registered->empty() && !SameFile(*registered, modulePath);
}

bool SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          bytes) == ERROR_SUCCESS;
}

// Where this DLL writes its registration: the user's classes, which Windows' COM reads before
// the machine's; under wine also the machine's, the only ones its COM reads.
std::vector<HKEY> RegistrationRoots() {
    if (RunningUnderWine()) return {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    return {HKEY_CURRENT_USER};
}

// Removes the class key when nothing but what this DLL writes is left in it; a key that holds
// more belongs to someone else as well and stays.
void RemoveClassKeys(HKEY root) {
    RegDeleteKeyW(root, InprocKeyPath().c_str());
    RegDeleteKeyW(root, ClassKeyPath().c_str());
}

bool WriteRegistration(HKEY root, const std::wstring& modulePath) {
    OpenKey classKey;
    if (RegCreateKeyExW(root, ClassKeyPath().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        classKey.out(), nullptr) != ERROR_SUCCESS ||
        !SetText(classKey.get(), nullptr, kServerDescription))
        return false;
    OpenKey inprocKey;
    return RegCreateKeyExW(root, InprocKeyPath().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                           inprocKey.out(), nullptr) == ERROR_SUCCESS &&
           SetText(inprocKey.get(), nullptr, modulePath) &&
           SetText(inprocKey.get(), kThreadingModelName, kThreadingModel);
}

}  // namespace

HRESULT RegisterServer(const std::wstring& modulePath) {
    if (modulePath.empty()) return SELFREG_E_CLASS;
    // The machine's registration counts too, on Windows as well: the user's would hide it from
    // this user.
    if (NamesAnotherDll(HKEY_CURRENT_USER, modulePath) ||
        NamesAnotherDll(HKEY_LOCAL_MACHINE, modulePath))
        return SELFREG_E_CLASS;
    const std::vector<HKEY> roots = RegistrationRoots();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (WriteRegistration(roots[i], modulePath)) continue;
        // Half a registration would find the DLL in one place and not in the other: none at all.
        for (size_t written = 0; written <= i; ++written) RemoveClassKeys(roots[written]);
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT UnregisterServer(const std::wstring& modulePath) {
    if (modulePath.empty()) return SELFREG_E_CLASS;
    bool allGone = true;
    for (HKEY root : RegistrationRoots()) {
        std::optional<std::wstring> registered = DefaultText(root, InprocKeyPath());
        // A key that names no DLL holds nothing of this one's.
        if (!registered || registered->empty()) continue;
        if (!SameFile(*registered, modulePath)) {
            allGone = false;  // another DLL's registration stays as it is
            continue;
        }
        RemoveClassKeys(root);
        if (DefaultText(root, InprocKeyPath())) allGone = false;
    }
    return allGone ? S_OK : SELFREG_E_CLASS;
}

}  // namespace comdll
