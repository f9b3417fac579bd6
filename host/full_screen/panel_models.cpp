/*
 * Turns folder entries and plug-in listings into the rows a panel draws, and a cursor position
 * back into a listing index. Each row keeps in `listed` the position it was built at, so
 * ListingIndexAt still finds its item when the rows stand in another order. Plug-in names and key
 * labels are converted from OEM on the way.
 */
#include "host/full_screen/panel_models.h"

#include "host/far/display_text.h"
#include "host/far/panel_view.h"

void PanelDateAndTime(const FILETIME& time, std::string& date, std::string& time_) {
    // FormatFileTime gives "2006-03-28 14:05"; Far's panel shows "28.03.06" and "14:05".
    const std::string whole = FormatFileTime(time);
    // A drive's row has no time at all: its columns stay blank.
    const bool noTime = time.dwLowDateTime == 0 && time.dwHighDateTime == 0;
    // The cuts below read up to character 16, so a shorter string also leaves both columns blank.
    if (noTime || whole.size() < 16) {
        date.clear();
        time_.clear();
        return;
    }
    // For "2006-03-28 14:05" the cuts at 8, 5 and 2 give "28", "03" and "06".
    date = whole.substr(8, 2) + "." + whole.substr(5, 2) + "." + whole.substr(2, 2);
    time_ = whole.substr(11, 5);
}

namespace {

// Joins the halves into one number that compares in time order. The cast comes first because
// shifting a 32-bit value by 32 is undefined.
uint64_t FileTimeCount(const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

PanelModel PcPanelModel(const std::vector<PcEntry>& entries, const std::string& path) {
    PanelModel model;
    model.path = path;
    for (const PcEntry& entry : entries) {
        PanelRow row;
        row.listed = static_cast<int>(model.rows.size());
        row.modified = FileTimeCount(entry.lastWrite);
        row.name = entry.name;
        const std::string shown = DisplayThroughAnsi(entry.name);
        // `shownName` is set only where the displayed form differs from the real name, which
        // `name` keeps.
        if (shown != entry.name) row.shownName = shown;
        row.size = entry.size;
        row.directory = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        PanelDateAndTime(entry.lastWrite, row.date, row.time);
        model.rows.push_back(row);
    }
    return model;
}

PanelModel PluginPanelModel(const PanelSlot& slot, const std::string& path) {
    PanelModel model;
    model.path = path;
    model.parentRow = slot.withDots;
    for (const ListedItem& item : slot.listing) {
        PanelRow row;
        row.listed = static_cast<int>(model.rows.size());
        row.modified = FileTimeCount(item.lastWrite);
        row.name = DisplayFromOem(item.name);
        row.size = item.size;
        row.directory = (item.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        row.selected = item.selected;
        row.sizeKnown = item.sizeFromWalk;
        PanelDateAndTime(item.lastWrite, row.date, row.time);
        model.rows.push_back(row);
    }
    return model;
}

namespace {

// A null entry leaves its label as it was, empty in a new KeyBarLabels.
void CopyLabels(char* const* from, std::array<std::string, kFunctionKeys>& to) {
    for (int key = 0; key < kFunctionKeys; ++key)
        if (from[key] != nullptr) to[key] = DisplayFromOem(from[key]);
}

}  // namespace

KeyBarLabels KeyBarFromPlugin(const KeyBarTitles* titles) {
    KeyBarLabels labels;
    if (titles == nullptr) return labels;
    CopyLabels(titles->Titles, labels.normal);
    CopyLabels(titles->ShiftTitles, labels.shift);
    CopyLabels(titles->AltTitles, labels.alt);
    CopyLabels(titles->CtrlTitles, labels.ctrl);
    return labels;
}

// With a parent row, cursor 0 gives row -1 and so -1, and cursor 3 reads rows[2]. The last check
// guards against a model older than the slot's listing.
int ListingIndexAt(const PanelSlot& slot, const PanelModel& panel, int cursor) {
    const int row = cursor - (panel.parentRow ? 1 : 0);
    if (row < 0 || row >= static_cast<int>(panel.rows.size())) return -1;
    const int index = panel.rows[static_cast<std::size_t>(row)].listed;
    return index >= 0 && index < static_cast<int>(slot.listing.size()) ? index : -1;
}
