/*
 * Owns each block array from a successful Keep until Take passes it to the caller; the destructor
 * frees the rest.
 */
#include "panel/outstanding_blocks.h"

#include <cstddef>
#include <new>

bool OutstandingBlocks::Keep(const PluginPanelItem* items, unsigned char* blocks) {
    try {
        Listings.emplace_back(items, blocks);
        return true;
    } catch (const std::bad_alloc&) {
        // The failed insertion left the list unchanged, so the caller still owns `blocks`.
        return false;
    }
}

unsigned char* OutstandingBlocks::Take(const PluginPanelItem* items) {
    for (size_t i = 0; i < Listings.size(); ++i) {
        if (Listings[i].first != items) continue;
        unsigned char* blocks = Listings[i].second;
        // Without this the destructor would free the caller's blocks again.
        Listings.erase(Listings.begin() + static_cast<std::ptrdiff_t>(i));
        return blocks;
    }
    return nullptr;
}

OutstandingBlocks::~OutstandingBlocks() {
    for (auto& listing : Listings) delete[] listing.second;
}
