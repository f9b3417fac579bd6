// The items as Far keeps them: a listing is copied item by item right after GetFindData (with the
// block at UserData when PPIF_USERDATA is set: its first DWORD is its size) and given back with
// FreeFindData; every operation then receives fresh copies of the items it works on, each with a
// fresh copy of its block, freed when the call returns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "far/plugin_interface.h"

namespace randomized {

// The flag that says UserData points at a block (the plug-in sets it for the device's names).
constexpr DWORD kItemHasUserBlock = 0x20000000;

struct ListedItem {
    PluginPanelItem item;              // the block pointer left null; see `block`
    std::vector<unsigned char> block;  // the copied block, when the flag is set
};

// GetFindData, Far's copies of its items, FreeFindData. False, with `trouble` set, when a block
// had a size no block can have (Far would copy that many bytes).
bool TakeListing(HANDLE panel, std::vector<ListedItem>& listed, std::string& trouble);

// The items handed to one operation call; their blocks live as long as this object.
class OperationItems {
public:
    explicit OperationItems(const std::vector<const ListedItem*>& picked, bool selection);
    // Items of PC files: no block.
    explicit OperationItems(std::vector<PluginPanelItem> items);
    ~OperationItems();
    OperationItems(const OperationItems&) = delete;
    OperationItems& operator=(const OperationItems&) = delete;

    PluginPanelItem* Data() { return items_.empty() ? nullptr : items_.data(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const PluginPanelItem& operator[](size_t i) const { return items_[i]; }

private:
    std::vector<PluginPanelItem> items_;
    std::vector<std::pair<void*, size_t>> blocks_;
};

}  // namespace randomized
