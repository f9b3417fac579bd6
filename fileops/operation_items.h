// The items of an operation as the host hands them over. Far 1.75 passes ".." when the cursor
// stands on it; that entry is never something to copy, move or delete.
#pragma once

#include "far/plugin_interface.h"

bool IsParentEntry(const PluginPanelItem& item);

// The number of items that are not "..".
int CountOperationItems(const PluginPanelItem* items, int count);

// The first item that is not "..", or null.
const PluginPanelItem* FirstOperationItem(const PluginPanelItem* items, int count);
