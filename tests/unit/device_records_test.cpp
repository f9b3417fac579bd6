// Reading the server's byte-packed records at their fixed offsets.
#include <gtest/gtest.h>

#include <vector>

#include "device/records.h"

namespace {

TEST(DeviceRecords, ReadLittleEndianFieldsAtAnyAlignment) {
    // The fields start at odd offsets. From offset 1 the bytes 78 56 34 12 read as 0x12345678, and
    // the first two as 0x5678. The last byte, 0x80, is -128 when signed.
    std::vector<uint8_t> bytes = {0x00, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x80};
    EXPECT_EQ(ReadU32(bytes.data(), 1), 0x12345678u);
    EXPECT_EQ(ReadU16(bytes.data(), 1), 0x5678u);
    EXPECT_EQ(ReadI32(bytes.data(), 5), -1);
    EXPECT_EQ(ReadU32(bytes.data(), 5), 0xFFFFFFFFu);
    EXPECT_EQ(ReadI8(bytes.data(), 9), -128);
}

TEST(DeviceRecords, TextFieldsAreCutToFieldAndTarget) {
    struct Case {
        const char* Field;  // the field's bytes, not necessarily terminated
        size_t FieldSize;
        size_t TargetSize;
        const char* Expected;
    };
    // A target of 5 holds four characters and the terminator, hence "ABCD".
    const Case cases[] = {
        {"C:\0junk", 8, 260, "C:"},
        {"ABCDEFGH", 8, 260, "ABCDEFGH"},  // no terminator in the field
        {"ABCDEFGH", 8, 5, "ABCD"},        // target smaller than the text
        {"\0", 1, 260, ""},
    };
    for (const Case& c : cases) {
        // Two Z bytes stand on each side of the field, so reading past an unterminated one would
        // show up as "ABCDEFGHZ".
        std::vector<uint8_t> record(c.FieldSize + 4, 'Z');
        std::copy(c.Field, c.Field + c.FieldSize, record.begin() + 2);
        char target[260];
        CopyTextField(target, c.TargetSize, record.data(), 2, c.FieldSize);
        EXPECT_STREQ(target, c.Expected);
    }
}

TEST(DeviceRecords, WritersProduceWhatReadersRead) {
    // The fill is not zero, so the zeros checked after "C:" and at the end of the name field must
    // have been written.
    std::vector<uint8_t> record(DriveRecordLayout::kSize, 0xEE);
    WriteU32(record.data(), DriveRecordLayout::kFreeSpace, 0xA1B2C3D4u);
    WriteTextField(record.data(), DriveRecordLayout::kName, DriveRecordLayout::kNameSize, "C:");
    DriveRecord drive;
    std::copy(record.begin(), record.end(), drive.Bytes);
    EXPECT_EQ(DriveFreeSpace(drive), 0xA1B2C3D4u);
    // The lowest byte comes first: 0xA1B2C3D4 begins with D4.
    EXPECT_EQ(record[DriveRecordLayout::kFreeSpace], 0xD4);
    EXPECT_EQ(record[DriveRecordLayout::kName + 2], 0);
    EXPECT_EQ(record[DriveRecordLayout::kName + DriveRecordLayout::kNameSize - 1], 0);
}

}  // namespace
