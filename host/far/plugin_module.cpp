/*
 * Opens a plug-in library, looks up its entry points by name and keeps the pointers together with
 * the module's paths. Load opens the file, records the paths and then resolves the names; Unload
 * closes the handle and clears the pointers. A pointer copied out of Exports must not be called
 * once the module is unloaded or the object destroyed. The two platform branches differ in the
 * loader calls and in how the full path is found.
 */
#include "host/far/plugin_module.h"

#include "platform/win32.h"

#ifdef _WIN32
#include <vector>
#else
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include "platform/pc_path.h"
#endif

namespace {

void* FindSymbol(void* handle, const char* name) {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
    return dlsym(handle, name);
#endif
}

// The pointer type is deduced from the slot. A missing name leaves null in it, so a caller must
// test an entry point before calling it.
template <typename Function>
void Resolve(void* handle, const char* name, Function& slot, int& resolved) {
    void* found = FindSymbol(handle, name);
    slot = reinterpret_cast<Function>(found);
    if (found != nullptr) ++resolved;
}

// Both slashes count as separators. A bare file name gives ".", the current folder.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Only the last extension goes: "dir/a.b.dll" gives "a.b".
std::string StemOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

PluginModule::~PluginModule() {
    Unload();
}

bool PluginModule::Load(const std::string& path, std::string* error) {
#ifdef _WIN32
    // For an absolute path this flag makes the search for the module's own dependent libraries
    // start in its folder.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        if (error)
            *error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    handle_ = module;
    char fullPath[MAX_PATH] = {};
    GetModuleFileNameA(module, fullPath, sizeof fullPath);
    farPath_ = fullPath;
    folder_ = FolderOf(farPath_);
#else
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols from serving libraries loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        if (error) *error = std::string("cannot load ") + path + ": " + dlerror();
        return false;
    }
    char resolvedPath[PATH_MAX] = {};
    // If the path cannot be resolved, it is used as given.
    std::string nativePath = realpath(path.c_str(), resolvedPath) ? resolvedPath : path;
    folder_ = FolderOf(nativePath);
    farPath_ = PcPathFromNative(nativePath);
#endif
    // Uses the path as passed in, so a symbolic link keeps its own name here.
    stem_ = StemOf(path);

    resolved_ = 0;
    Resolve(handle_, "SetStartupInfo", exports_.SetStartupInfo, resolved_);
    Resolve(handle_, "GetPluginInfo", exports_.GetPluginInfo, resolved_);
    Resolve(handle_, "OpenPlugin", exports_.OpenPlugin, resolved_);
    Resolve(handle_, "ClosePlugin", exports_.ClosePlugin, resolved_);
    Resolve(handle_, "GetFindData", exports_.GetFindData, resolved_);
    Resolve(handle_, "FreeFindData", exports_.FreeFindData, resolved_);
    Resolve(handle_, "GetOpenPluginInfo", exports_.GetOpenPluginInfo, resolved_);
    Resolve(handle_, "SetDirectory", exports_.SetDirectory, resolved_);
    Resolve(handle_, "GetFiles", exports_.GetFiles, resolved_);
    Resolve(handle_, "PutFiles", exports_.PutFiles, resolved_);
    Resolve(handle_, "DeleteFiles", exports_.DeleteFiles, resolved_);
    Resolve(handle_, "MakeDirectory", exports_.MakeDirectory, resolved_);
    Resolve(handle_, "ProcessKey", exports_.ProcessKey, resolved_);
    Resolve(handle_, "ProcessEvent", exports_.ProcessEvent, resolved_);
    Resolve(handle_, "ExitFAR", exports_.ExitFAR, resolved_);
    Resolve(handle_, "GetMinFarVersion", exports_.GetMinFarVersion, resolved_);
    if (resolved_ == 0) {
        // Far, too, drops a module that offers none of the names it knows.
        if (error) *error = path + " has none of the plug-in entry points";
        Unload();
        return false;
    }
    return true;
}

void PluginModule::Unload() {
    // Makes a repeated call harmless, as when the destructor follows a Load that failed.
    if (handle_ == nullptr) return;
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
    // The old addresses lie in the library just released, so none may stay behind.
    exports_ = PluginExports{};
}
