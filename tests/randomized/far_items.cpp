/*
 * Plays Far's part for a plug-in's items: it takes a listing into memory of its own and later
 * builds the item arrays that operation calls get. TakeListing turns the plug-in's array into
 * ListedItem values whose blocks are byte vectors, so the plug-in's array can be freed at once. An
 * OperationItems object copies those items, gives each stored block new memory, and has its
 * destructor overwrite and free it. It therefore has to stay alive until the operation call has
 * returned.
 */
#include "tests/randomized/far_items.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace randomized {

namespace {

// More than any block of names could need; a larger size is a fault, not a block.
constexpr DWORD kLargestBlock = 64 * 1024;
// Four of these bytes read as a size give 0xDDDDDDDD, far above kLargestBlock, so a stale block
// does not look like a valid one while the pattern lasts.
constexpr unsigned char kFreedBlockByte = 0xDD;

using UserDataField = decltype(PluginPanelItem::UserData);

// The field may be Far's 32-bit value or, in a 64-bit build, a pointer-sized one.
template <class Field>
const void* AddressIn(Field value) {
    if constexpr (std::is_pointer_v<Field>)
        return value;
    else
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(value));
}

template <class Field>
Field FieldFor(void* address) {
    // A 32-bit field keeps only the low half of an address: 0x7F0012345678 would be stored as
    // 0x12345678. That is why kLowBlocks exists.
    if constexpr (std::is_pointer_v<Field>)
        return static_cast<Field>(address);
    else
        return static_cast<Field>(reinterpret_cast<uintptr_t>(address));
}

// Far's copy of a block must fit the field: a 32-bit field in a 64-bit process gets memory
// below 4 GiB.
#if !defined(_WIN32) && defined(MAP_32BIT)
constexpr bool kLowBlocks = sizeof(UserDataField) < sizeof(void*);
#else
constexpr bool kLowBlocks = false;
#endif

void* AllocateBlock(size_t size) {
#if !defined(_WIN32) && defined(MAP_32BIT)
    if (kLowBlocks) {
        void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        // mmap reports failure as MAP_FAILED, not null; turning it into null gives callers one
        // test for both kinds of memory.
        return memory == MAP_FAILED ? nullptr : memory;
    }
#endif
    return std::malloc(size);
}

void FreeBlock(void* memory, size_t size) {
    // A plug-in that kept the address reads this, or faults, afterwards.
    std::memset(memory, kFreedBlockByte, size);
#ifndef _WIN32
    // Must choose the same branch as AllocateBlock, and munmap needs the size that was mapped,
    // which is why blocks_ keeps sizes.
    if (kLowBlocks) {
        munmap(memory, size);
        return;
    }
#endif
    std::free(memory);
}

}  // namespace

bool TakeListing(HANDLE panel, std::vector<ListedItem>& listed, std::string& trouble) {
    listed.clear();
    PluginPanelItem* items = nullptr;
    int count = 0;
    if (!GetFindData(panel, &items, &count, 0)) {
        trouble = "GetFindData returned 0";
        return false;
    }
    // A bad block does not end the loop: the listing is still copied and freed in full, and
    // `trouble` keeps the message of the last bad item.
    bool whole = true;
    for (int i = 0; i < count; ++i) {
        ListedItem copy;
        copy.item = items[i];
        copy.item.Description = nullptr;
        copy.item.Owner = nullptr;
        copy.item.CustomColumnData = nullptr;
        copy.item.CustomColumnNumber = 0;
        copy.item.UserData = 0;
        if (items[i].Flags & kItemHasUserBlock) {
            const void* address = AddressIn(items[i].UserData);
            DWORD size = 0;
            if (address != nullptr) std::memcpy(&size, address, sizeof size);
            // The size counts its own DWORD, so 4 is the smallest accepted and 65,536 the largest.
            if (address == nullptr || size < sizeof size || size > kLargestBlock) {
                trouble = "item \"" + std::string(items[i].FindData.cFileName) +
                          "\" has a block of " + std::to_string(size) + " bytes";
                whole = false;
                copy.item.Flags &= ~kItemHasUserBlock;
            } else {
                const unsigned char* bytes = static_cast<const unsigned char*>(address);
                copy.block.assign(bytes, bytes + size);
            }
        }
        listed.push_back(copy);
    }
    // Only after the loop, since the blocks are read through the plug-in's own array.
    FreeFindData(panel, items, count);
    return whole;
}

OperationItems::OperationItems(const std::vector<const ListedItem*>& picked, bool selection) {
    for (const ListedItem* listed : picked) {
        PluginPanelItem item = listed->item;
        if (selection) item.Flags |= PPIF_SELECTED;
        if (!listed->block.empty()) {
            void* copy = AllocateBlock(listed->block.size());
            if (copy != nullptr) {
                std::memcpy(copy, listed->block.data(), listed->block.size());
                blocks_.emplace_back(copy, listed->block.size());
                item.UserData = FieldFor<UserDataField>(copy);
            } else {
                // Without a block UserData is still the 0 set by TakeListing, so the flag must go
                // too.
                item.Flags &= ~kItemHasUserBlock;
            }
        }
        items_.push_back(item);
    }
}

OperationItems::OperationItems(std::vector<PluginPanelItem> items) : items_(std::move(items)) {}

OperationItems::~OperationItems() {
    for (const auto& block : blocks_) FreeBlock(block.first, block.second);
}

}  // namespace randomized
