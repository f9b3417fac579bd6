// The server's own spelling of a listed name, carried with the panel item. Far shows names in
// its OEM code page, and the conversion from the server's ANSI one is lossy: "Ànna.txt" shows
// as "Anna.txt" in code page 437, which is another file's name. So a listed item whose name is
// not plain 7-bit text carries a block of ours (PPIF_USERDATA) with the name as the server
// gave it; Far copies the block and hands the copy back with the item to every operation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "far/plugin_interface.h"

// The bytes one block takes for a name of `nameLength` characters: a multiple of four, so that
// blocks laid one after another stay aligned.
size_t ExactNameBlockSize(size_t nameLength);

// Writes a block for the name (`nameLength` characters, no terminator needed) at `block`, which
// has room for ExactNameBlockSize(nameLength) bytes, and points the item at it.
void AttachExactNameBlock(PluginPanelItem& item, uint8_t* block, const char* name,
                          size_t nameLength);

// The exact name the item carries, or null when it carries no block of ours (a PC item, a
// name that needed none, or another plug-in's block). Never keeps the block's address: Far
// hands a fresh copy with every call.
const char* ExactNameOf(const PluginPanelItem& item);

// One item's name for an operation: as the user sees it (OEM), and as the server spells it
// (ANSI), or why it cannot be sent.
struct ItemName {
    const char* Shown;
    char Exact[kFarPathSize];
    // 0, or kErrorInvalidName: a name that is no plain name, or an OEM name without a block
    // whose ANSI form would name another file.
    int32_t Refusal;
};

ItemName NameOfItem(const PluginPanelItem& item);
