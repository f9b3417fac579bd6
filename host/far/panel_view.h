// What the host shows of a panel: the file list, and the description that GetOpenPluginInfo
// gives (current directory, title, flags, key bar and the information panel of Ctrl+L).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "far/plugin_interface.h"

// A PPIF_USERDATA block's size is its first DWORD. One too small to hold that DWORD, or far beyond
// what an item could need, is a wrong pointer or a wrong count rather than a block.
constexpr DWORD kUserBlockSizeMinimum = sizeof(DWORD);
constexpr DWORD kUserBlockSizeLimit = 64 * 1024;

// One item of a listing as the host keeps it: Far copies what it needs out of the plug-in's
// items before FreeFindData, and so does the host. Texts stay OEM.
// What Far hands back to the plug-in in the items of GetFiles and DeleteFiles is kept too.
struct ListedItem {
    std::string name;
    DWORD attributes = 0;
    uint64_t size = 0;
    FILETIME lastWrite = {0, 0};
    std::string description;
    FarFindData findData = {};
    DWORD packSizeHigh = 0;
    DWORD packSize = 0;
    DWORD flags = 0;  // as the plug-in gave them, without the selection
    DWORD numberOfLinks = 0;
    std::string owner;
    DWORD_PTR userData = 0;  // the plug-in's value, for an item without a block
    // The host's own copy of the item's PPIF_USERDATA block, size field included; empty when
    // the item has none. Operations get a fresh copy of it (OperationItems), never this one.
    std::vector<unsigned char> userBlock;
    DWORD crc32 = 0;
    bool selected = false;  // the host's selection (Insert in Far)
    // A folder whose size Far found by walking it (F3 on a folder): `size` holds that size, which
    // the panel shows in place of the folder mark until it is read again.
    bool sizeFromWalk = false;
};

// The item's data copied, its PPIF_USERDATA block among it. A block whose size is out of bounds
// is the plug-in's fault: `fault` says so, and the item keeps no block and no value.
ListedItem CopyListedItem(const PluginPanelItem& item, std::string& fault);

// The listing as lines: ".." first when `withDots`, then the items in the plug-in's order, a
// selected one marked with '*'.
std::string FormatListing(const std::vector<ListedItem>& items, bool withDots);

// The description lines of `info` as the host shows them for the `info` command.
std::string FormatPanelDescription(const OpenPluginInfo& info);

// The information panel's plug-in lines as Ctrl+L shows them, in a panel of Far's half-screen
// width: separators with their text centred, label on the left and value on the right.
std::string FormatInfoLines(const InfoPanelLine* lines, int count);

// "2006-03-28 14:05" (UTC, so that transcripts do not depend on the machine's time zone).
std::string FormatFileTime(const FILETIME& time);
