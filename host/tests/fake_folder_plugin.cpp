#include "host/tests/fake_folder_plugin.h"

#include <cstdio>
#include <cstring>

namespace {

FakeFolderPlugin& Of(HANDLE handle) {
    return *static_cast<FakeFolderPlugin*>(handle);
}

std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int FAR_API FakeSetDirectory(HANDLE handle, const char* dir, int opMode) {
    FakeFolderPlugin& plugin = Of(handle);
    plugin.calls.push_back("SetDirectory \"" + std::string(dir) + "\" " + std::to_string(opMode));
    const std::string name = dir;
    if (name.empty()) return 1;
    if (name == "..") {
        plugin.current = Parent(plugin.current);
        return 1;
    }
    const bool absolute = name.size() >= 2 && name[1] == ':';
    const std::string target =
        absolute || plugin.current.empty() ? name : plugin.current + "\\" + name;
    if (plugin.folders.count(target) == 0 || plugin.refused.count(target) != 0) return 0;
    plugin.current = target;
    return 1;
}

int FAR_API FakeGetFindData(HANDLE handle, PluginPanelItem** items, int* count, int opMode) {
    FakeFolderPlugin& plugin = Of(handle);
    plugin.calls.push_back("GetFindData " + std::to_string(opMode));
    *items = nullptr;
    *count = 0;
    if (plugin.whileListing) plugin.whileListing();
    if (plugin.unlistable.count(plugin.current) != 0) return 0;
    static const std::vector<FakeEntry> kNone;
    const auto found = plugin.folders.find(plugin.current);
    const std::vector<FakeEntry>& entries = found != plugin.folders.end() ? found->second : kNone;
    *items = new PluginPanelItem[entries.size() + 1]();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FarFindData& data = (*items)[i].FindData;
        std::snprintf(data.cFileName, sizeof data.cFileName, "%s", entries[i].name.c_str());
        data.dwFileAttributes =
            entries[i].folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
        data.nFileSizeHigh = static_cast<DWORD>(entries[i].size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(entries[i].size);
    }
    *count = static_cast<int>(entries.size());
    ++plugin.listingsNotFreed;
    return 1;
}

void FAR_API FakeFreeFindData(HANDLE handle, PluginPanelItem* items, int count) {
    FakeFolderPlugin& plugin = Of(handle);
    plugin.calls.push_back("FreeFindData " + std::to_string(count));
    delete[] items;
    --plugin.listingsNotFreed;
}

void FAR_API FakeGetOpenPluginInfo(HANDLE handle, OpenPluginInfo* info) {
    FakeFolderPlugin& plugin = Of(handle);
    plugin.calls.push_back("GetOpenPluginInfo");
    info->StructSize = sizeof *info;
    info->Flags = OPIF_ADDDOTS;
    info->CurDir = plugin.current.c_str();
    info->PanelTitle = "Fake";
}

}  // namespace

PluginExports FakeFolderPlugin::Exports() {
    PluginExports exports;
    exports.SetDirectory = FakeSetDirectory;
    exports.GetFindData = FakeGetFindData;
    exports.FreeFindData = FakeFreeFindData;
    exports.GetOpenPluginInfo = FakeGetOpenPluginInfo;
    return exports;
}
