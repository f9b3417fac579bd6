// The items Far hands to one operation call (GetFiles, PutFiles, DeleteFiles) from a panel's
// listing. An item with a PPIF_USERDATA block gets a fresh heap copy of it, made for this call
// and freed when the call is over, as Far does: a plug-in that keeps the block's address, or
// compares it with one it handed out, is caught (under ASan the kept address is a use after
// free).
#pragma once

#include <vector>

#include "far/plugin_interface.h"
#include "host/far/panel_view.h"

class OperationItems {
public:
    // Description and Owner point into the listed items, which must outlive the call.
    explicit OperationItems(const std::vector<ListedItem*>& listed);
    explicit OperationItems(ListedItem& listed);
    ~OperationItems();
    OperationItems(const OperationItems&) = delete;
    OperationItems& operator=(const OperationItems&) = delete;

    PluginPanelItem* Data() { return items_.data(); }
    int Count() const { return static_cast<int>(items_.size()); }
    // After the call: the items as the plug-in left them (PPIF_SELECTED cleared on those done).
    const std::vector<PluginPanelItem>& Items() const { return items_; }

private:
    void Add(ListedItem& listed);

    std::vector<PluginPanelItem> items_;
    // The copies made for this call, freed by the host whatever the plug-in wrote into the items.
    std::vector<void*> blockCopies_;
};
