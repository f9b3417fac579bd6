// The registry as the stand-in host and the plug-in use it: HKEY_CURRENT_USER, with
// HKEY_CLASSES_ROOT as its Software\Classes, kept in memory for the life of the process. A handle
// names its key by path and by the key's own number, so that a key deleted and made anew is not
// the one an old handle was opened on.
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/posix/no_exceptions.h"
#include "platform/posix/win32_api.h"

// Keeps the key tree as one flat map from full folded path to key, so a parent and its children
// are tied only by the shared start of their paths. Each exported call runs its worker inside
// WithoutExceptions; the worker takes the registry's lock, turns the handle into a live key and
// its path through KeyOf, adds the sub-key's levels where it takes a sub-key, and then works on
// the map. Closing is the exception: it looks only at the set of open handles. A handle must come
// from an open or create call and stays allocated until it is closed.
struct HKEY__ {
    std::string path;  // folded, levels joined by '\'; "" is HKEY_CURRENT_USER itself
    uint64_t key;      // the number of the key it was opened on
};

namespace {

struct RegistryValue {
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct RegistryKey {
    // 0 marks an entry that operator[] has just inserted, which is how the creating code tells a
    // new key from an old one. Real numbers start at 1 and are not used twice.
    uint64_t number = 0;
    std::map<std::string, RegistryValue> values;  // by folded name; "" is the default value
};

// The lock guards all the other members. It is not recursive, so the helpers that are handed a
// Registry rely on their caller holding it and must not take it themselves.
struct Registry {
    std::mutex lock;
    std::map<std::string, RegistryKey> keys;  // by folded path
    // The open handles, owned by this layer. A caller's pointer is looked up here by value before
    // it is dereferenced, so a stray one is refused without being read.
    std::set<HKEY> handles;
    uint64_t lastNumber = 0;

    // The root key exists from the start with number 1, and DeleteKey refuses to remove it, so
    // KeyOf can hand it out without a check.
    Registry() { keys[""].number = ++lastNumber; }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string Folded(const char* text) {
    std::string folded = text != nullptr ? text : "";
    // tolower is undefined for negative values other than EOF, so a byte above 127 must pass
    // through unsigned char first.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// The folded levels of a sub-key path.
std::vector<std::string> Levels(const char* subKey) {
    // Empty levels are dropped: "\A\\B\" gives "a" and "b". A null or empty path gives no levels,
    // which makes open and create act on the handle's own key.
    std::vector<std::string> levels;
    std::string level;
    for (const char* c = subKey != nullptr ? subKey : ""; *c != '\0'; ++c) {
        if (*c != '\\') {
            level += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
            continue;
        }
        if (!level.empty()) levels.push_back(level);
        level.clear();
    }
    if (!level.empty()) levels.push_back(level);
    return levels;
}

std::string Joined(const std::string& parent, const std::string& level) {
    // The root's path is empty, so its children get no leading backslash; with one, the same key
    // would have two spellings in the map.
    return parent.empty() ? level : parent + "\\" + level;
}

// Where HKEY_CLASSES_ROOT stands, folded.
constexpr char kClassesPath[] = "software\\classes";

bool IsRootKey(HKEY handle) {
    return handle == HKEY_CURRENT_USER || handle == HKEY_CLASSES_ROOT;
}

// The key at `path` with every level on the way, made where missing; the caller holds the lock.
RegistryKey& MadeKey(Registry& registry, const std::string& path) {
    std::string level;
    for (const std::string& name : Levels(path.c_str())) {
        level = Joined(level, name);
        RegistryKey& key = registry.keys[level];
        if (key.number == 0) key.number = ++registry.lastNumber;
    }
    // `path` must already be folded and free of empty levels, as kClassesPath is. Otherwise this
    // lookup would add a second entry, with number 0, beside the one the loop made.
    return registry.keys[path];
}

// The key a handle stands for, or null with the reason; the caller holds the lock.
RegistryKey* KeyOf(Registry& registry, HKEY handle, LSTATUS* status, std::string* path) {
    // `status` is written only on failure, so callers set it to ERROR_SUCCESS beforehand. The
    // returned pointer holds only under the lock, since another thread could erase the key once it
    // is released.
    if (handle == HKEY_CURRENT_USER) {
        *path = "";
        return &registry.keys[""];
    }
    // Always there, as on Windows, also after the key below HKEY_CURRENT_USER was deleted.
    if (handle == HKEY_CLASSES_ROOT) {
        *path = kClassesPath;
        return &MadeKey(registry, *path);
    }
    if (registry.handles.count(handle) == 0) {
        *status = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    auto found = registry.keys.find(handle->path);
    // A path match is not enough: if key 5 is deleted and the same path is made again as key 9, a
    // handle that carries 5 ends here.
    if (found == registry.keys.end() || found->second.number != handle->key) {
        *status = ERROR_KEY_DELETED;
        return nullptr;
    }
    *path = handle->path;
    return &found->second;
}

HKEY NewHandle(Registry& registry, const std::string& path, const RegistryKey& key) {
    // The unique_ptr frees the handle if the insertion throws; ownership passes to the caller only
    // once the set knows the handle.
    std::unique_ptr<HKEY__> handle(new HKEY__{path, key.number});
    registry.handles.insert(handle.get());
    return handle.release();
}

bool HasKeysBelow(const Registry& registry, const std::string& path) {
    // The search starts at the path plus a backslash, not at the next entry after the path: a
    // sibling "a b" sorts between "a" and "a\c" and would hide the child.
    std::string prefix = path + "\\";
    auto next = registry.keys.lower_bound(prefix);
    return next != registry.keys.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

LSTATUS OpenKey(HKEY key, LPCSTR subKey, PHKEY result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    LSTATUS status = ERROR_SUCCESS;
    std::string path;
    if (KeyOf(registry, key, &status, &path) == nullptr) return status;
    for (const std::string& level : Levels(subKey)) path = Joined(path, level);
    auto found = registry.keys.find(path);
    if (found == registry.keys.end()) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(registry, path, found->second);
    return ERROR_SUCCESS;
}

LSTATUS CreateKey(HKEY key, LPCSTR subKey, PHKEY result, LPDWORD disposition) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    LSTATUS status = ERROR_SUCCESS;
    std::string path;
    if (KeyOf(registry, key, &status, &path) == nullptr) return status;
    bool made = false;
    for (const std::string& level : Levels(subKey)) {
        path = Joined(path, level);
        RegistryKey& levelKey = registry.keys[path];
        // Overwritten at each level, so the last one decides. With only "a" present, "a\b" reports
        // a new key; asked again, or with an empty sub-key, it reports an existing one.
        made = levelKey.number == 0;
        if (made) levelKey.number = ++registry.lastNumber;
    }
    *result = NewHandle(registry, path, registry.keys[path]);
    if (disposition != nullptr) *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LSTATUS QueryValue(HKEY key, LPCSTR name, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    LSTATUS status = ERROR_SUCCESS;
    std::string path;
    RegistryKey* found = KeyOf(registry, key, &status, &path);
    if (found == nullptr) return status;
    auto value = found->values.find(Folded(name));
    if (value == found->values.end()) return ERROR_FILE_NOT_FOUND;
    // The type is given before the size is checked, so a caller whose buffer proves too small
    // still learns it.
    if (type != nullptr) *type = value->second.type;
    DWORD needed = static_cast<DWORD>(value->second.data.size());
    if (size == nullptr) return ERROR_SUCCESS;
    if (data != nullptr && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr && needed > 0) std::memcpy(data, value->second.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS SetValue(HKEY key, LPCSTR name, DWORD type, const BYTE* data, DWORD size) {
    if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    LSTATUS status = ERROR_SUCCESS;
    std::string path;
    RegistryKey* found = KeyOf(registry, key, &status, &path);
    if (found == nullptr) return status;
    // The new value is built in full before the map is touched, so running out of memory while
    // copying the data leaves the old value as it was.
    RegistryValue value;
    value.type = type;
    if (size > 0) value.data.assign(data, data + size);
    found->values[Folded(name)] = std::move(value);
    return ERROR_SUCCESS;
}

LSTATUS DeleteValue(HKEY key, LPCSTR name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    LSTATUS status = ERROR_SUCCESS;
    std::string path;
    RegistryKey* found = KeyOf(registry, key, &status, &path);
    if (found == nullptr) return status;
    return found->values.erase(Folded(name)) == 1 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS DeleteKey(HKEY key, LPCSTR subKey) {
    // Null is refused here, while an empty string means the handle's own key.
    if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    LSTATUS status = ERROR_SUCCESS;
    std::string path;
    if (KeyOf(registry, key, &status, &path) == nullptr) return status;
    std::vector<std::string> levels = Levels(subKey);
    // A root key itself is not the caller's to delete.
    if (levels.empty() && (path.empty() || key == HKEY_CLASSES_ROOT)) return ERROR_ACCESS_DENIED;
    for (const std::string& level : levels) path = Joined(path, level);
    auto found = registry.keys.find(path);
    if (found == registry.keys.end()) return ERROR_FILE_NOT_FOUND;
    if (HasKeysBelow(registry, path)) return ERROR_ACCESS_DENIED;
    // The key's values go with it. Handles still open on it stay in the set, fail in KeyOf from
    // now on, and still have to be closed.
    registry.keys.erase(found);
    return ERROR_SUCCESS;
}

LSTATUS CloseKey(HKEY key) {
    if (IsRootKey(key)) return ERROR_SUCCESS;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // KeyOf is not used here, so a handle whose key was deleted can still be closed. The set is
    // asked first, so a second close of the same handle is refused before anything is freed.
    if (registry.handles.erase(key) == 0) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

}  // namespace

// The registry reports running out of memory by its result, as Windows does.
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
    return WithoutExceptions<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY,
                                      [&] { return OpenKey(key, subKey, result); });
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                        PHKEY result, LPDWORD disposition) {
    return WithoutExceptions<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY,
                                      [&] { return CreateKey(key, subKey, result, disposition); });
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    return WithoutExceptions<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY,
                                      [&] { return QueryValue(key, name, type, data, size); });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    return WithoutExceptions<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY,
                                      [&] { return SetValue(key, name, type, data, size); });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name) {
    return WithoutExceptions<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY,
                                      [&] { return DeleteValue(key, name); });
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    return WithoutExceptions<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY,
                                      [&] { return DeleteKey(key, subKey); });
}

LSTATUS RegCloseKey(HKEY key) {
    return WithoutExceptions<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY, [&] { return CloseKey(key); });
}
