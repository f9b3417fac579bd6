// The exact-name blocks of the item arrays a panel has handed out, kept until Far gives each
// array back to FreeFindData.
#pragma once

#include <utility>
#include <vector>

struct PluginPanelItem;

// The block allocation behind each item array the panel has handed out and Far not yet given
// back (Far may hold a few: the panel's own, a search's).
struct OutstandingBlocks {
    std::vector<std::pair<const PluginPanelItem*, unsigned char*>> Listings;

    // False when there is no memory to keep it.
    bool Keep(const PluginPanelItem* items, unsigned char* blocks);
    // The blocks of `items`, forgotten here; null when it has none.
    unsigned char* Take(const PluginPanelItem* items);
    ~OutstandingBlocks();
};
