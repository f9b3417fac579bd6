/*
 * Recognises the parent entry by its exact name ".." and leaves it out of both the count and the
 * search, so null comes back exactly when the count is 0.
 */
#include "fileops/operation_items.h"

#include <cstring>

bool IsParentEntry(const PluginPanelItem& item) {
    return std::strcmp(item.FindData.cFileName, "..") == 0;
}

int CountOperationItems(const PluginPanelItem* items, int count) {
    int operationItems = 0;
    for (int i = 0; i < count; ++i) operationItems += IsParentEntry(items[i]) ? 0 : 1;
    return operationItems;
}

const PluginPanelItem* FirstOperationItem(const PluginPanelItem* items, int count) {
    for (int i = 0; i < count; ++i)
        if (!IsParentEntry(items[i])) return &items[i];
    return nullptr;
}
