#include "host/run/trace_setting.h"

#include <vector>

#include "platform/win32.h"

namespace {

constexpr char kSettingsKeyName[] = "Trellon";
constexpr char kTraceFileValue[] = "TraceFile";
constexpr char kRunKeyParent[] = "Software\\Trellon Host";

bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// "a\b\c" -> "a", "a\b", "a\b\c".
std::vector<std::string> KeysOnTheWay(const std::string& path) {
    std::vector<std::string> keys;
    for (size_t end = path.find('\\'); end != std::string::npos; end = path.find('\\', end + 1))
        keys.push_back(path.substr(0, end));
    keys.push_back(path);
    return keys;
}

}  // namespace

bool TraceSetting::Write(const std::string& rootKey, const std::string& pcPath,
                         std::string* error) {
    Remove();
    std::string settingsKey = rootKey + "\\" + kSettingsKeyName;
    // The keys above the run's own one (the root key's parent, named for the process) are shared
    // with the runs going on beside this one: they are made when missing but never removed, or
    // one run's tidying could delete a key while another is writing below it.
    const size_t runKeyLength = rootKey.rfind('\\');
    std::string firstMade;
    for (const std::string& key : KeysOnTheWay(settingsKey)) {
        if (runKeyLength != std::string::npos && key.size() < runKeyLength) continue;
        if (KeyExists(key)) continue;
        firstMade = key;
        break;
    }
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey.c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        *error =
            "cannot make the registry key " + settingsKey + " (" + std::to_string(status) + ")";
        return false;
    }
    settingsKey_ = settingsKey;
    firstMadeKey_ = firstMade;
    // The terminator is stored too, as regedit stores a text.
    status = RegSetValueExA(key, kTraceFileValue, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(pcPath.c_str()),
                            static_cast<DWORD>(pcPath.size() + 1));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        *error = "cannot set " + settingsKey + "\\" + kTraceFileValue + " (" +
                 std::to_string(status) + ")";
        Remove();
        return false;
    }
    return true;
}

void TraceSetting::Remove() {
    if (settingsKey_.empty()) return;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settingsKey_.c_str(), 0, KEY_WRITE, &key) ==
        ERROR_SUCCESS) {
        RegDeleteValueA(key, kTraceFileValue);
        RegCloseKey(key);
    }
    if (!firstMadeKey_.empty()) {
        std::vector<std::string> keys = KeysOnTheWay(settingsKey_);
        // From the deepest up to the first one made; each is empty once the one below it goes.
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            RegDeleteKeyA(HKEY_CURRENT_USER, key->c_str());
            if (*key == firstMadeKey_) break;
        }
    }
    settingsKey_.clear();
    firstMadeKey_.clear();
}

std::string RunRootKey() {
    return std::string(kRunKeyParent) + "\\" + std::to_string(GetCurrentProcessId()) + "\\Plugins";
}
