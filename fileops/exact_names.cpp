#include "fileops/exact_names.h"

#include <cstring>

#include "device/path_text.h"
#include "hostlink/text_format.h"

namespace {

// "TRLN": a block another plug-in handed to Far is never read as ours.
constexpr uint32_t kBlockMark = 0x4E4C5254;
constexpr size_t kHeaderSize = 8;  // the size Far reads, then our mark
constexpr size_t kLongestName = kFarPathSize - 1;

uint32_t ReadWord(const uint8_t* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}  // namespace

size_t ExactNameBlockSize(size_t nameLength) {
    return (kHeaderSize + nameLength + 1 + 3) & ~static_cast<size_t>(3);
}

void AttachExactNameBlock(PluginPanelItem& item, uint8_t* block, const char* name,
                          size_t nameLength) {
    uint32_t size = static_cast<uint32_t>(ExactNameBlockSize(nameLength));
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + 4, &kBlockMark, sizeof kBlockMark);
    std::memcpy(block + kHeaderSize, name, nameLength);
    std::memset(block + kHeaderSize + nameLength, 0, size - kHeaderSize - nameLength);
    item.Flags |= PPIF_USERDATA;
    item.UserData = reinterpret_cast<uintptr_t>(block);
}

const char* ExactNameOf(const PluginPanelItem& item) {
    if ((item.Flags & PPIF_USERDATA) == 0 || item.UserData == 0) return nullptr;
    const uint8_t* block = reinterpret_cast<const uint8_t*>(item.UserData);
    // Far's copy holds as many bytes as the block's first word says, and no more: the mark is
    // read only when it lies within them, and the name must end within them.
    uint32_t size = ReadWord(block);
    if (size < ExactNameBlockSize(0) || size > ExactNameBlockSize(kLongestName)) return nullptr;
    if (ReadWord(block + 4) != kBlockMark) return nullptr;
    const char* name = reinterpret_cast<const char*>(block + kHeaderSize);
    if (std::memchr(name, 0, size - kHeaderSize) == nullptr) return nullptr;
    return name;
}

ItemName NameOfItem(const PluginPanelItem& item) {
    ItemName name;
    name.Shown = item.FindData.cFileName;
    const char* exact = ExactNameOf(item);
    if (exact != nullptr) {
        CopyText(name.Exact, sizeof name.Exact, exact);
        name.Refusal = CheckExactName(name.Exact);
    } else {
        name.Refusal = ServerFormOfOemName(name.Shown, name.Exact, sizeof name.Exact);
    }
    return name;
}
