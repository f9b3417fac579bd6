/*
 * Answers the host's plug-in calls from a tree of folders in memory. Each entry point turns its
 * handle back into the FakeFolderPlugin and passes the call to Log before acting on it, so calls
 * that then fail are logged too. SetDirectory moves `current`, and listing, putting and deleting
 * work on the folder it names at that moment. GetFindData allocates the array that FreeFindData
 * must take back, and listingsNotFreed holds the difference. Only GetFiles and PutFiles reach the
 * real disk, the first to write files and the second to read their sizes.
 */
#include "host/tests/fake_folder_plugin.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

FakeFolderPlugin& Of(HANDLE handle) {
    return *static_cast<FakeFolderPlugin*>(handle);
}

void Log(FakeFolderPlugin& plugin, const std::string& call) {
    // The filter looks at the word before the first blank, so "GetFindData 2" is matched as
    // "GetFindData". With no blank, as in "ClosePlugin", substr takes the whole text.
    const std::string name = call.substr(0, call.find(' '));
    if (plugin.logged.empty() || plugin.logged.count(name) != 0) plugin.calls.push_back(call);
}

std::string Names(const PluginPanelItem* items, int count) {
    std::string names;
    for (int i = 0; i < count; ++i)
        names += (i ? "," : "") + std::string(items[i].FindData.cFileName);
    return names;
}

// A PC path as the host hands it over ("Z:\\tmp\\x", the whole disk as Z:, as wine maps it) on
// the disk it names.
std::filesystem::path OnDisk(const std::string& pcPath) {
#ifdef _WIN32
    return std::filesystem::path(pcPath);
#else
    // "Z:\\tmp\\x" loses its first two characters and becomes "/tmp/x". A bare "Z:" leaves
    // nothing, which the return below turns into the root.
    std::string path = pcPath.size() >= 2 && pcPath[1] == ':' ? pcPath.substr(2) : pcPath;
    for (char& c : path)
        if (c == '\\') c = '/';
    return std::filesystem::path(path.empty() ? "/" : path);
#endif
}

std::vector<FakeEntry>& Here(FakeFolderPlugin& plugin) {
    // The index operator adds an empty folder when `current` has none, so a put or delete there
    // also makes that path one SetDirectory can enter.
    return plugin.folders[plugin.current];
}

int FAR_API FakeGetFiles(HANDLE handle, PluginPanelItem* items, int count, int move, char* destPath,
                         int opMode) {
    FakeFolderPlugin& plugin = Of(handle);
    Log(plugin, "GetFiles " + Names(items, count) + " Move " + std::to_string(move) + " to " +
                    destPath + " OpMode " + std::to_string(opMode));
    // The items are taken from the caller without a look into `folders`, and Move is only logged:
    // the entries stay listed.
    for (int i = 0; i < count; ++i) {
        const std::string name = items[i].FindData.cFileName;
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the host gets its answer.
        std::ofstream(OnDisk(destPath) / name, std::ios::binary)
            << FakeFolderPlugin::kFileText << name;
    }
    return 1;
}

int FAR_API FakePutFiles(HANDLE handle, PluginPanelItem* items, int count, int move, int opMode) {
    FakeFolderPlugin& plugin = Of(handle);
    const std::filesystem::path from = std::filesystem::current_path();
    Log(plugin, "PutFiles " + Names(items, count) + " Move " + std::to_string(move) + " from " +
                    from.string() + " OpMode " + std::to_string(opMode));
    for (int i = 0; i < count; ++i) {
        const std::string name = items[i].FindData.cFileName;
        std::error_code error;
        const auto size = std::filesystem::file_size(from / name, error);
        // A file that cannot be measured ends the call with 0, but the items before it stay in the
        // listing.
        if (error) return 0;
        Here(plugin).push_back({name, false, size});
    }
    return 1;
}

int FAR_API FakeDeleteFiles(HANDLE handle, PluginPanelItem* items, int count, int opMode) {
    FakeFolderPlugin& plugin = Of(handle);
    Log(plugin, "DeleteFiles " + Names(items, count) + " OpMode " + std::to_string(opMode));
    std::vector<FakeEntry>& entries = Here(plugin);
    for (int i = 0; i < count; ++i)
        for (std::size_t e = 0; e < entries.size(); ++e)
            if (entries[e].name == items[i].FindData.cFileName) {
                // One item removes one entry. The break matters because erasing shifts the entries
                // behind it; a name that is not found is passed over.
                entries.erase(entries.begin() + static_cast<long>(e));
                break;
            }
    return 1;
}

void FAR_API FakeClosePlugin(HANDLE handle) {
    Log(Of(handle), "ClosePlugin");
}

// "C:\\Docs" gives "C:", and "C:" gives "", the top level, whose parent is again "".
std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int FAR_API FakeSetDirectory(HANDLE handle, const char* dir, int opMode) {
    FakeFolderPlugin& plugin = Of(handle);
    Log(plugin, "SetDirectory \"" + std::string(dir) + "\" " + std::to_string(opMode));
    const std::string name = dir;
    if (name.empty()) return 1;
    if (name == "..") {
        plugin.current = Parent(plugin.current);
        return 1;
    }
    // A colon in second place marks a full path. Any other name is joined to the current one,
    // "Docs" in "C:" becoming "C:\\Docs"; at the top level it stands alone.
    const bool absolute = name.size() >= 2 && name[1] == ':';
    const std::string target =
        absolute || plugin.current.empty() ? name : plugin.current + "\\" + name;
    // Checked before `current` changes, so a refusal leaves the panel where it was.
    if (plugin.folders.count(target) == 0 || plugin.refused.count(target) != 0) return 0;
    plugin.current = target;
    return 1;
}

int FAR_API FakeGetFindData(HANDLE handle, PluginPanelItem** items, int* count, int opMode) {
    FakeFolderPlugin& plugin = Of(handle);
    Log(plugin, "GetFindData " + std::to_string(opMode));
    *items = nullptr;
    *count = 0;
    // Runs before the folder is looked up, so whatever it changes in the tree or in `current`
    // shows in this listing.
    if (plugin.whileListing) plugin.whileListing();
    if (plugin.unlistable.count(plugin.current) != 0) return 0;
    static const std::vector<FakeEntry> kNone;
    const auto found = plugin.folders.find(plugin.current);
    // A folder without a path of its own lists as empty and still succeeds; kNone is static so
    // that the reference has something lasting to bind to.
    const std::vector<FakeEntry>& entries = found != plugin.folders.end() ? found->second : kNone;
    *items = new PluginPanelItem[entries.size() + 1]();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FarFindData& data = (*items)[i].FindData;
        std::snprintf(data.cFileName, sizeof data.cFileName, "%s", entries[i].name.c_str());
        data.dwFileAttributes =
            entries[i].folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
        // The size is split into 32-bit halves: 4294967301 gives 1 here and 5 below.
        data.nFileSizeHigh = static_cast<DWORD>(entries[i].size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(entries[i].size);
    }
    *count = static_cast<int>(entries.size());
    // Raised only on success; the failing return above hands out nothing to free.
    ++plugin.listingsNotFreed;
    return 1;
}

void FAR_API FakeFreeFindData(HANDLE handle, PluginPanelItem* items, int count) {
    FakeFolderPlugin& plugin = Of(handle);
    Log(plugin, "FreeFindData " + std::to_string(count));
    delete[] items;
    --plugin.listingsNotFreed;
}

void FAR_API FakeGetOpenPluginInfo(HANDLE handle, OpenPluginInfo* info) {
    FakeFolderPlugin& plugin = Of(handle);
    Log(plugin, "GetOpenPluginInfo");
    info->StructSize = sizeof *info;
    info->Flags = OPIF_ADDDOTS;
    // Points into the plug-in's own string, so it holds only until the panel moves.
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
    exports.GetFiles = FakeGetFiles;
    exports.PutFiles = FakePutFiles;
    exports.DeleteFiles = FakeDeleteFiles;
    exports.ClosePlugin = FakeClosePlugin;
    return exports;
}
