#include "host/far/operation_items.h"

#include <cstdlib>
#include <cstring>

namespace {

// The item as Far gives it to the plug-in: its copies of the plug-in's data, PPIF_SELECTED for a
// selected item, the flags otherwise as the plug-in gave them (PPIF_USERDATA among them).
PluginPanelItem ItemForPlugin(ListedItem& item) {
    PluginPanelItem plugin;
    std::memset(&plugin, 0, sizeof plugin);
    std::memcpy(&plugin.FindData, &item.findData, sizeof plugin.FindData);
    plugin.PackSizeHigh = item.packSizeHigh;
    plugin.PackSize = item.packSize;
    plugin.Flags = item.flags | (item.selected ? PPIF_SELECTED : 0);
    plugin.NumberOfLinks = item.numberOfLinks;
    plugin.Description = item.description.empty() ? nullptr : &item.description[0];
    plugin.Owner = item.owner.empty() ? nullptr : &item.owner[0];
    plugin.UserData = item.userData;
    plugin.CRC32 = item.crc32;
    return plugin;
}

}  // namespace

OperationItems::OperationItems(const std::vector<ListedItem*>& listed) {
    items_.reserve(listed.size());
    for (ListedItem* item : listed) Add(*item);
}

OperationItems::OperationItems(ListedItem& listed) {
    Add(listed);
}

OperationItems::~OperationItems() {
    for (void* copy : blockCopies_) std::free(copy);
}

void OperationItems::Add(ListedItem& listed) {
    PluginPanelItem item = ItemForPlugin(listed);
    if (!listed.userBlock.empty()) {
        void* copy = std::malloc(listed.userBlock.size());
        if (copy != nullptr) {
            std::memcpy(copy, listed.userBlock.data(), listed.userBlock.size());
            blockCopies_.push_back(copy);
        }
        item.UserData = reinterpret_cast<DWORD_PTR>(copy);
    }
    items_.push_back(item);
}
