// A listed item's PPIF_USERDATA block as Far treats it: copied whole when the listing is taken
// (the plug-in may free its own at once), a fresh heap copy in the items of every operation call,
// a size out of bounds reported as the plug-in's fault, and a value without the flag passed on
// as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/far/operation_items.h"
#include "host/far/panel_view.h"

namespace {

// A block as a plug-in lays it out: its size field, then what it carries. `sizeField` may lie.
std::vector<unsigned char> Block(const std::string& carried, DWORD sizeField) {
    std::vector<unsigned char> block(sizeof(DWORD) + carried.size() + 1, 0);
    std::memcpy(block.data(), &sizeField, sizeof sizeField);
    std::memcpy(block.data() + sizeof(DWORD), carried.c_str(), carried.size() + 1);
    return block;
}

std::vector<unsigned char> Block(const std::string& carried) {
    return Block(carried, static_cast<DWORD>(sizeof(DWORD) + carried.size() + 1));
}

PluginPanelItem ItemOfPlugin(const char* oemName, DWORD flags, DWORD_PTR userData) {
    PluginPanelItem item;
    std::memset(&item, 0, sizeof item);
    std::snprintf(item.FindData.cFileName, sizeof item.FindData.cFileName, "%s", oemName);
    item.Flags = flags;
    item.UserData = userData;
    return item;
}

DWORD_PTR Address(std::vector<unsigned char>& block) {
    return reinterpret_cast<DWORD_PTR>(block.data());
}

ListedItem Listed(const PluginPanelItem& item) {
    std::string fault;
    ListedItem listed = CopyListedItem(item, fault);
    EXPECT_EQ("", fault);
    return listed;
}

// By value: the items are 2-byte packed, so their fields may not be bound by reference.
DWORD_PTR UserDataOf(OperationItems& items, int index) {
    return items.Data()[index].UserData;
}

DWORD FlagsOf(OperationItems& items, int index) {
    return items.Data()[index].Flags;
}

std::vector<unsigned char> BytesAt(DWORD_PTR address, std::size_t size) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(address);
    return std::vector<unsigned char>(bytes, bytes + size);
}

TEST(UserDataBlockTest, TheListingKeepsExactlyTheBytesTheSizeFieldNames) {
    // "\xC0nna.txt" is "Ànna.txt" in code page 1252: the kind of exact name a block carries.
    std::vector<unsigned char> whole = Block("\xC0nna.txt");
    // A size field shorter than the plug-in's buffer: Far copies what the field says, no more.
    std::vector<unsigned char> longBuffer = Block("Anna.txt", 6);
    const std::vector<unsigned char> wholeBefore = whole;

    ListedItem first = Listed(ItemOfPlugin("Anna.txt", PPIF_USERDATA, Address(whole)));
    ListedItem second = Listed(ItemOfPlugin("Anna.txt", PPIF_USERDATA, Address(longBuffer)));

    // FreeFindData may free or reuse the plug-in's blocks right after the listing.
    std::memset(whole.data(), 0xEE, whole.size());
    std::memset(longBuffer.data(), 0xEE, longBuffer.size());
    EXPECT_EQ(wholeBefore, first.userBlock);
    ASSERT_EQ(6u, second.userBlock.size());
    EXPECT_EQ(0, std::memcmp(second.userBlock.data() + sizeof(DWORD), "An", 2));
    EXPECT_EQ(PPIF_USERDATA, first.flags);
}

TEST(UserDataBlockTest, EveryCallGetsAFreshCopyThatTheNextCallDoesNotSee) {
    std::vector<unsigned char> block = Block("R\xE9sum\xE9.txt");
    std::vector<unsigned char> other = Block("nul.txt");
    ListedItem resume = Listed(ItemOfPlugin("Resume.txt", PPIF_USERDATA, Address(block)));
    ListedItem reserved = Listed(ItemOfPlugin("nul.txt", PPIF_USERDATA, Address(other)));
    resume.selected = true;
    const std::vector<unsigned char> expected = resume.userBlock;

    OperationItems firstCall(std::vector<ListedItem*>{&resume, &reserved});
    ASSERT_EQ(2, firstCall.Count());
    const DWORD_PTR handed = UserDataOf(firstCall, 0);
    EXPECT_EQ(PPIF_USERDATA | PPIF_SELECTED, FlagsOf(firstCall, 0));
    EXPECT_NE(Address(block), handed);
    EXPECT_NE(reinterpret_cast<DWORD_PTR>(resume.userBlock.data()), handed);
    EXPECT_EQ(expected, BytesAt(handed, expected.size()));
    EXPECT_EQ(reserved.userBlock, BytesAt(UserDataOf(firstCall, 1), reserved.userBlock.size()));
    // A plug-in that writes into the copy it was handed changes nothing the host keeps.
    std::memset(reinterpret_cast<unsigned char*>(handed) + sizeof(DWORD), 'X', 3);

    OperationItems secondCall(resume);
    ASSERT_EQ(1, secondCall.Count());
    EXPECT_NE(handed, UserDataOf(secondCall, 0));
    EXPECT_EQ(expected, BytesAt(UserDataOf(secondCall, 0), expected.size()));
    EXPECT_EQ(expected, resume.userBlock);
}

#if defined(__SANITIZE_ADDRESS__)
// The copy lives for its call only: a plug-in that keeps its address reads freed memory after.
TEST(UserDataBlockDeathTest, AnAddressKeptAfterTheCallIsAUseAfterFree) {
    std::vector<unsigned char> block = Block("Anna.txt");
    ListedItem listed = Listed(ItemOfPlugin("Anna.txt", PPIF_USERDATA, Address(block)));
    DWORD_PTR kept = 0;
    {
        OperationItems call(listed);
        kept = UserDataOf(call, 0);
    }
    EXPECT_DEATH(
        {
            volatile unsigned char first = *reinterpret_cast<const unsigned char*>(kept);
            (void)first;
        },
        "heap-use-after-free");
}
#endif

TEST(UserDataBlockTest, ASizeOutOfBoundsIsTheFaultOfThePlugInAndLeavesNoBlock) {
    struct Case {
        DWORD sizeField;
        bool taken;
    };
    const Case cases[] = {
        {0, false},
        {kUserBlockSizeMinimum - 1, false},
        {kUserBlockSizeMinimum, true},
        {kUserBlockSizeLimit, true},
        {kUserBlockSizeLimit + 1, false},
        {0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeField);
        // Room for what a taken size reads; a refused one reads no further than its size field.
        std::vector<unsigned char> block(c.taken ? c.sizeField : sizeof(DWORD), 'n');
        std::memcpy(block.data(), &c.sizeField, sizeof c.sizeField);
        std::string fault;
        ListedItem listed =
            CopyListedItem(ItemOfPlugin("Bad.txt", PPIF_USERDATA, Address(block)), fault);
        OperationItems call(listed);
        if (c.taken) {
            EXPECT_EQ("", fault);
            EXPECT_EQ(block, listed.userBlock);
            EXPECT_EQ(block, BytesAt(UserDataOf(call, 0), block.size()));
        } else {
            EXPECT_NE(std::string::npos, fault.find("\"Bad.txt\"")) << fault;
            EXPECT_NE(std::string::npos, fault.find(std::to_string(c.sizeField))) << fault;
            EXPECT_TRUE(listed.userBlock.empty());
            EXPECT_EQ(0u, UserDataOf(call, 0));
        }
    }
}

TEST(UserDataBlockTest, WithoutABlockTheValueGoesToEveryCallUnchanged) {
    struct Case {
        DWORD flags;
        DWORD_PTR userData;
    };
    // A plain value is opaque to Far, whatever it looks like; a null block is no block.
    const Case cases[] = {
        {0, 0x12345678u},
        {0, 0},
        {PPIF_SELECTED, 0xFFFFFFFFu},
        {PPIF_USERDATA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userData);
        ListedItem listed = Listed(ItemOfPlugin("plain.txt", c.flags, c.userData));
        EXPECT_TRUE(listed.userBlock.empty());
        OperationItems first(listed);
        OperationItems second(listed);
        EXPECT_EQ(c.userData, UserDataOf(first, 0));
        EXPECT_EQ(c.userData, UserDataOf(second, 0));
        EXPECT_EQ(c.flags & ~PPIF_SELECTED, FlagsOf(first, 0));
    }
}

}  // namespace
