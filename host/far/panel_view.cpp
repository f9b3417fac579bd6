/*
 * Copies a plug-in's panel items into memory the host owns and turns listings and panel
 * descriptions into plain text. CopyListedItem has to run while the plug-in's item and the texts
 * and block it points to are still alive; FormatListing then needs just the copies.
 * FormatPanelDescription and FormatInfoLines read the plug-in's own structures directly, so those
 * must stay valid for the call. Copied texts stay in OEM and are converted when a line is built,
 * and columns are measured by display width rather than bytes. The functions share no changing
 * state.
 */
#include "host/far/panel_view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/far/display_text.h"

namespace {

// Far's information panel takes half of the 80-column screen; the frame takes one column on
// each side and the text keeps one more from it.
constexpr std::size_t kInfoPanelTextWidth = 80 / 2 - 4;
constexpr std::size_t kNameColumnMinimum = 12;
constexpr std::size_t kNameColumnMaximum = 40;
constexpr std::size_t kSizeColumnWidth = 12;

// A FILETIME counts 100-nanosecond ticks from 1601, so a second holds ten million of them.
constexpr uint64_t kFileTimeTicksPerSecond = 10000000;
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;

const char kDirectoryMark[] = "<DIR>";
const char kDotDot[] = "..";

struct FlagName {
    DWORD flag;
    const char* name;
};

// The order here is the order in which FormatPanelDescription prints the names.
constexpr FlagName kOpenPluginFlags[] = {
    {0x1, "USEFILTER"},          {0x2, "USESORTGROUPS"},
    {0x4, "USEHIGHLIGHTING"},    {0x8, "ADDDOTS"},
    {0x10, "RAWSELECTION"},      {0x20, "REALNAMES"},
    {0x40, "SHOWNAMESONLY"},     {0x80, "SHOWRIGHTALIGNNAMES"},
    {0x100, "SHOWPRESERVECASE"}, {0x200, "FINDFOLDERS"},
    {0x400, "COMPAREFATTIME"},   {0x800, "EXTERNALGET"},
    {0x1000, "EXTERNALPUT"},     {0x2000, "EXTERNALDELETE"},
    {0x4000, "EXTERNALMKDIR"},   {0x8000, "USEATTRHIGHLIGHTING"},
};

struct AttributeLetter {
    DWORD attribute;
    char letter;
};

constexpr AttributeLetter kAttributeLetters[] = {
    {FILE_ATTRIBUTE_READONLY, 'R'},  {FILE_ATTRIBUTE_HIDDEN, 'H'},  {0x4, 'S'},
    {FILE_ATTRIBUTE_DIRECTORY, 'D'}, {FILE_ATTRIBUTE_ARCHIVE, 'A'},
};

// Pairs a modifier prefix with a function that picks the matching label array, so that one loop
// can walk them all. Each array is read for kKeyBarKeys entries and must hold at least that many.
struct KeyGroup {
    const char* prefix;
    char* const* (*labels)(const KeyBarTitles&);
};

constexpr int kKeyBarKeys = 12;

const KeyGroup kKeyGroups[] = {
    {"", [](const KeyBarTitles& bar) -> char* const* { return bar.Titles; }},
    {"Ctrl+", [](const KeyBarTitles& bar) -> char* const* { return bar.CtrlTitles; }},
    {"Alt+", [](const KeyBarTitles& bar) -> char* const* { return bar.AltTitles; }},
    {"Shift+", [](const KeyBarTitles& bar) -> char* const* { return bar.ShiftTitles; }},
    {"Ctrl+Shift+", [](const KeyBarTitles& bar) -> char* const* { return bar.CtrlShiftTitles; }},
    {"Alt+Shift+", [](const KeyBarTitles& bar) -> char* const* { return bar.AltShiftTitles; }},
    {"Ctrl+Alt+", [](const KeyBarTitles& bar) -> char* const* { return bar.CtrlAltTitles; }},
};

// Cuts a text that is too wide, then fills with blanks. The unsigned subtraction relies on
// DisplayPrefix returning no more than `width` columns.
std::string PadRight(const std::string& text, std::size_t width) {
    std::string shown = DisplayPrefix(text, width);
    return shown + std::string(width - DisplayWidth(shown), ' ');
}

// Unlike PadRight this never cuts: a size of 13 digits in the 12-column field shifts the rest of
// its row but keeps its digits.
std::string PadLeft(const std::string& text, std::size_t width) {
    std::size_t used = DisplayWidth(text);
    return used >= width ? text : std::string(width - used, ' ') + text;
}

// Each attribute has a fixed place, with a dot when it is absent, so the column lines up:
// read-only plus archive gives "R...A".
std::string Attributes(DWORD attributes) {
    std::string letters;
    for (const AttributeLetter& entry : kAttributeLetters)
        letters += (attributes & entry.attribute) ? entry.letter : '.';
    return letters;
}

std::string Quoted(const char* oemText) {
    return oemText == nullptr ? std::string("(none)") : "\"" + DisplayFromOem(oemText) + "\"";
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t days, int& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so month
    // lengths need no leap-year case. Day 0 becomes 719468: era 4, day 135080 of the era, year
    // 369, day 306 of the year, month index 10, which comes out as 1970-01-01.
    days += 719468;
    // Division truncates toward zero, so negative days are lowered first to round down; dayOfEra
    // then stays within 0 to 146096.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Five months from March on hold 153 days, which lets this formula find the month without a
    // table; index 0 is March, 10 January and 11 February.
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February belong to the March-based year before, hence the added one.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

ListedItem CopyListedItem(const PluginPanelItem& item, std::string& fault) {
    fault.clear();
    ListedItem copy;
    const FarFindData& data = item.FindData;
    // The length is bounded because a name that fills the array may have no terminator.
    copy.name.assign(data.cFileName, strnlen(data.cFileName, sizeof data.cFileName));
    copy.attributes = data.dwFileAttributes;
    copy.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Field by field: the item is 2-byte packed, so its FILETIME may not be bound by reference.
    copy.lastWrite.dwLowDateTime = data.ftLastWriteTime.dwLowDateTime;
    copy.lastWrite.dwHighDateTime = data.ftLastWriteTime.dwHighDateTime;
    if (item.Description != nullptr) copy.description = item.Description;
    // The whole structure is kept besides the fields taken above, because OperationItems hands it
    // back to the plug-in unchanged.
    std::memcpy(&copy.findData, &item.FindData, sizeof copy.findData);
    copy.packSizeHigh = item.PackSizeHigh;
    copy.packSize = item.PackSize;
    // Selection is the host's own state, held in `selected`; ItemForPlugin puts the flag back from
    // there.
    copy.flags = item.Flags & ~PPIF_SELECTED;
    copy.numberOfLinks = item.NumberOfLinks;
    if (item.Owner != nullptr) copy.owner = item.Owner;
    copy.crc32 = item.CRC32;
    // Far takes the value as it is unless the flag says it points at a block (a null pointer
    // stays null); the block it copies at once, since FreeFindData may free it.
    if ((item.Flags & PPIF_USERDATA) == 0 || item.UserData == 0) {
        copy.userData = item.UserData;
        return copy;
    }
    const unsigned char* block = reinterpret_cast<const unsigned char*>(item.UserData);
    DWORD blockSize = 0;
    // The size is copied out bytewise, since the block's address need not be aligned for a DWORD.
    std::memcpy(&blockSize, block, sizeof blockSize);
    // Checked before any more of the block is read, as a wrong size would make the copy run past
    // its end. On this path userData stays 0 and userBlock empty.
    if (blockSize < kUserBlockSizeMinimum || blockSize > kUserBlockSizeLimit) {
        fault = "GetFindData's item \"" + DisplayFromOem(copy.name) +
                "\" has PPIF_USERDATA and a block whose size says " + std::to_string(blockSize) +
                " bytes (not " + std::to_string(kUserBlockSizeMinimum) + " to " +
                std::to_string(kUserBlockSizeLimit) + "): the host keeps no block for it";
        return copy;
    }
    copy.userBlock.assign(block, block + blockSize);
    return copy;
}

std::string FormatFileTime(const FILETIME& time) {
    uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // An unset time becomes 16 blanks, the width of "2006-03-28 14:05", so the attributes column
    // stays in place.
    if (ticks == 0) return std::string(16, ' ');
    int64_t seconds =
        static_cast<int64_t>(ticks / kFileTimeTicksPerSecond) - kSecondsFrom1601To1970;
    // Rounds down for times before 1970: second -1 gives day -1 and second 86399 of it, shown as
    // 1969-12-31 23:59.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t secondOfDay = seconds - days * 86400;
    int year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    char text[48];  // room for any year and a negative time, as the optimiser reckons it
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", year, month, day,
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60));
    return text;
}

std::string FormatListing(const std::vector<ListedItem>& items, bool withDots) {
    std::vector<std::string> names;
    std::size_t nameWidth = kNameColumnMinimum;
    for (const ListedItem& item : items) {
        names.push_back(DisplayFromOem(item.name));
        nameWidth = std::max(nameWidth, DisplayWidth(names.back()));
    }
    // The column fits the widest name but stays within 12 to 40 display columns; PadRight cuts
    // longer names.
    nameWidth = std::min(nameWidth, kNameColumnMaximum);

    std::string text;
    if (withDots) text += "  " + std::string(kDotDot) + "\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ListedItem& item = items[i];
        std::string size = (item.attributes & FILE_ATTRIBUTE_DIRECTORY)
                               ? std::string(kDirectoryMark)
                               : std::to_string(item.size);
        std::string line = (item.selected ? "* " : "  ") + PadRight(names[i], nameWidth) + " " +
                           PadLeft(size, kSizeColumnWidth) + "  " + FormatFileTime(item.lastWrite) +
                           "  " + Attributes(item.attributes);
        if (!item.description.empty()) line += "  " + DisplayFromOem(item.description);
        text += line + "\n";
    }
    if (items.empty() && !withDots) text += "  (no items)\n";
    return text;
}

std::string FormatInfoLines(const InfoPanelLine* lines, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const InfoPanelLine& line = lines[i];
        std::string label =
            DisplayFromOem(std::string(line.Text, strnlen(line.Text, sizeof line.Text)));
        if (line.Separator) {
            std::string shown = label.empty() ? label : " " + label + " ";
            shown = DisplayPrefix(shown, kInfoPanelTextWidth);
            std::size_t used = DisplayWidth(shown);
            // An odd column left over goes to the right: a three-column label takes 5 with its
            // blanks, leaving 15 before and 16 after.
            std::size_t left = (kInfoPanelTextWidth - used) / 2;
            std::string rule;
            for (std::size_t c = 0; c < left; ++c) rule += "─";
            rule += shown;
            for (std::size_t c = left + used; c < kInfoPanelTextWidth; ++c) rule += "─";
            text += "    " + rule + "\n";
            continue;
        }
        std::string value =
            DisplayFromOem(std::string(line.Data, strnlen(line.Data, sizeof line.Data)));
        std::size_t used = DisplayWidth(label) + DisplayWidth(value);
        // A row that is too wide keeps both texts whole with one blank between them; the test also
        // keeps the unsigned subtraction from wrapping.
        std::string gap = used < kInfoPanelTextWidth ? std::string(kInfoPanelTextWidth - used, ' ')
                                                     : std::string(" ");
        text += "    " + label + gap + value + "\n";
    }
    return text;
}

std::string FormatPanelDescription(const OpenPluginInfo& info) {
    std::string text;
    // A missing CurDir is shown as empty text, whereas a missing title or format reads "(none)".
    text += "  CurDir:      " + Quoted(info.CurDir != nullptr ? info.CurDir : "") + "\n";
    text += "  Title:       " + Quoted(info.PanelTitle) + "\n";
    text += "  Format:      " + Quoted(info.Format) + "\n";

    std::string flags;
    for (const FlagName& entry : kOpenPluginFlags)
        if (info.Flags & entry.flag) flags += (flags.empty() ? "" : " ") + std::string(entry.name);
    // The raw value is printed too, so bits without a name in the table still show.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(info.Flags));
    text += "  Flags:       " + (flags.empty() ? std::string("none") : flags) + " (" + hex + ")\n";

    text += "  Key bar:";
    bool anyLabel = false;
    if (info.KeyBar != nullptr) {
        for (const KeyGroup& group : kKeyGroups) {
            char* const* labels = group.labels(*info.KeyBar);
            for (int key = 0; key < kKeyBarKeys; ++key) {
                if (labels[key] == nullptr) continue;
                // The first label follows the heading on its line; later ones start new lines,
                // indented to the same column.
                text += std::string(anyLabel ? "\n               " : "     ") + group.prefix + "F" +
                        std::to_string(key + 1) + " " + Quoted(labels[key]);
                anyLabel = true;
            }
        }
    }
    text += anyLabel ? "\n" : "     (Far's own labels)\n";

    text += "  Information panel:";
    if (info.InfoLinesNumber <= 0 || info.InfoLines == nullptr) {
        text += " (no lines)\n";
    } else {
        text += "\n" + FormatInfoLines(info.InfoLines, info.InfoLinesNumber);
    }
    return text;
}
