// The plug-in module as Far holds it: loaded by path, its entry points found by their
// undecorated names (any of them may be missing), unloaded at the end.
#pragma once

#include <string>

#include "far/plugin_interface.h"

struct PluginExports {
    decltype(&::SetStartupInfo) SetStartupInfo = nullptr;
    decltype(&::GetPluginInfo) GetPluginInfo = nullptr;
    decltype(&::OpenPlugin) OpenPlugin = nullptr;
    decltype(&::ClosePlugin) ClosePlugin = nullptr;
    decltype(&::GetFindData) GetFindData = nullptr;
    decltype(&::FreeFindData) FreeFindData = nullptr;
    decltype(&::GetOpenPluginInfo) GetOpenPluginInfo = nullptr;
    decltype(&::SetDirectory) SetDirectory = nullptr;
    decltype(&::GetFiles) GetFiles = nullptr;
    decltype(&::PutFiles) PutFiles = nullptr;
    decltype(&::DeleteFiles) DeleteFiles = nullptr;
    decltype(&::MakeDirectory) MakeDirectory = nullptr;
    decltype(&::ProcessKey) ProcessKey = nullptr;
    decltype(&::ProcessEvent) ProcessEvent = nullptr;
    decltype(&::ExitFAR) ExitFAR = nullptr;
    decltype(&::GetMinFarVersion) GetMinFarVersion = nullptr;
};

constexpr int kPluginExportCount = 16;

class PluginModule {
public:
    PluginModule() = default;
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Loads the module at `path` (a native path) and resolves its entry points.
    bool Load(const std::string& path, std::string* error);
    void Unload();
    // For the host's own tests: the entry points of a plug-in built into the test, in place of
    // a loaded module's.
    void UseExports(const PluginExports& exports) { exports_ = exports; }

    const PluginExports& Exports() const { return exports_; }
    int ResolvedCount() const { return resolved_; }
    // The module's full path as Far spells it for the plug-in (a Windows path).
    const std::string& FarPath() const { return farPath_; }
    // The native folder that holds the module, where its language files are.
    const std::string& Folder() const { return folder_; }
    // The file name without its folder and extension ("Trellon"), the same on both targets.
    const std::string& Stem() const { return stem_; }

private:
    void* handle_ = nullptr;
    PluginExports exports_;
    int resolved_ = 0;
    std::string farPath_;
    std::string folder_;
    std::string stem_;
};
