// The server's record layouts pinned to their byte offsets. The offsets are written out here as
// plain numbers, not taken from device/records.h or device/device_server.h: the plug-in, the
// simulated device and the tests' fake server all read those headers, so a wrong constant there
// would leave the three agreeing with each other and with no real server. Each user is checked
// against the one table below: what the plug-in shows of a record built here byte by byte, and
// which bytes the simulator and the fake server write. The host's PanelInfo, which the hosts and
// the plug-in all take from far/plugin_interface.h, is pinned the same way at the end.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "sim/memory_figures.h"
#include "sim/record_layouts.h"
#include "sim/testing/sim_fixture.h"
#include "tests/support/plugin_fixture.h"

namespace {

enum class Record { Drive, DirEntry, MachineInfo };

// How a field's bytes read. Every number is little-endian.
enum class Kind {
    Number,          // u32
    Signed,          // i32
    Signed8,         // i8
    ByteCount,       // u32, a size in bytes
    Flag,            // u32, zero or not
    FileTime,        // u64 as a FILETIME: the low 32 bits first
    Text,            // ANSI text that may fill the field without a terminator
    TerminatedText,  // ANSI text that always leaves room for its terminator
};

struct PinnedField {
    Record record;
    const char* name;
    size_t offset;
    size_t size;
    Kind kind;
};

constexpr PinnedField kPinnedFields[] = {
    {Record::Drive, "UniqueId", 16, 4, Kind::Number},
    {Record::Drive, "TotalSize", 20, 4, Kind::ByteCount},
    {Record::Drive, "FreeSpace", 28, 4, Kind::ByteCount},
    {Record::Drive, "Name", 36, 260, Kind::Text},
    {Record::Drive, "Description", 296, 276, Kind::Text},

    {Record::DirEntry, "Attributes", 2, 4, Kind::Number},
    {Record::DirEntry, "LastWriteTime", 6, 8, Kind::FileTime},
    {Record::DirEntry, "Size", 14, 4, Kind::Number},
    {Record::DirEntry, "LongName", 30, 260, Kind::Text},
    {Record::DirEntry, "ShortName", 290, 14, Kind::TerminatedText},

    {Record::MachineInfo, "FirstText", 0, 32, Kind::Text},
    {Record::MachineInfo, "UniqueIdLow", 32, 4, Kind::Number},
    {Record::MachineInfo, "UniqueIdHigh", 36, 4, Kind::Number},
    {Record::MachineInfo, "SecondText", 44, 36, Kind::Text},
    {Record::MachineInfo, "VersionMajor", 80, 1, Kind::Signed8},
    {Record::MachineInfo, "VersionMinor", 81, 1, Kind::Signed8},
    {Record::MachineInfo, "VersionBuild", 82, 4, Kind::Signed},
    {Record::MachineInfo, "Width", 86, 4, Kind::Signed},
    {Record::MachineInfo, "Height", 90, 4, Kind::Signed},
    {Record::MachineInfo, "StateIndex", 94, 4, Kind::Number},
    {Record::MachineInfo, "CurrentMilliamps", 102, 4, Kind::Signed},
    {Record::MachineInfo, "FirstFlag", 106, 4, Kind::Flag},
    {Record::MachineInfo, "SizeA", 110, 4, Kind::ByteCount},
    {Record::MachineInfo, "SizeB", 114, 4, Kind::ByteCount},
    {Record::MachineInfo, "SizeC", 122, 4, Kind::ByteCount},
    {Record::MachineInfo, "SizeD", 126, 4, Kind::ByteCount},
    {Record::MachineInfo, "SecondFlag", 134, 4, Kind::Flag},
};

constexpr size_t kDriveRecordSize = 572;
constexpr size_t kDirEntryLeastSize = 290 + 14;  // up to the end of the short name
constexpr size_t kMachineInfoLeastSize = 138;

constexpr size_t kDevicePathSize = 262;
constexpr size_t kDevicePathTextAt = 2;
constexpr uint16_t kPcTag = 1;
constexpr uint16_t kDeviceTag = 2;

// The bytes around the field under test, and past a record's end: no field's value has them, and
// no text ends in them, so a reader at a wrong offset shows something else.
constexpr uint8_t kFiller = 0xA5;
constexpr size_t kSlackPastTheEnd = 8;

const char* RecordName(Record record) {
    switch (record) {
        case Record::Drive: return "DriveRecord";
        case Record::DirEntry: return "DirEntryRecord";
        case Record::MachineInfo: return "MachineInfoRecord";
    }
    return "?";
}

size_t RecordSize(Record record) {
    switch (record) {
        case Record::Drive: return kDriveRecordSize;
        case Record::DirEntry: return kDirEntryLeastSize;
        case Record::MachineInfo: return kMachineInfoLeastSize;
    }
    return 0;
}

std::string Where(const PinnedField& field) {
    return std::string(RecordName(field.record)) + "." + field.name + " at " +
           std::to_string(field.offset);
}

bool IsText(const PinnedField& field) {
    return field.kind == Kind::Text || field.kind == Kind::TerminatedText;
}

// A field's value: its bits for the number kinds, its characters for the texts.
struct Value {
    uint64_t number = 0;
    std::string text;
};

// A value for each field that no other field has: four bytes from four ranges that do not meet,
// moved on by the field's row, a FILETIME's high half their mirror; texts of a rotating alphabet
// that fill the field. A reader one byte off, or at another field, reads other bytes.
Value SampleOf(const PinnedField& field) {
    const auto row = static_cast<uint32_t>(&field - kPinnedFields);
    const uint32_t bytes[4] = {0x11 + row, 0x31 + row, 0x51 + row, 0x71 + row};
    const uint32_t low = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    const uint32_t mirror = bytes[3] | bytes[2] << 8 | bytes[1] << 16 | bytes[0] << 24;
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    Value value;
    switch (field.kind) {
        case Kind::Signed8: value.number = bytes[3]; break;
        case Kind::FileTime: value.number = static_cast<uint64_t>(mirror) << 32 | low; break;
        case Kind::Text:
        case Kind::TerminatedText: {
            size_t length = field.kind == Kind::Text ? field.size : field.size - 1;
            for (size_t i = 0; i < length; ++i)
                value.text += kAlphabet[(i + row) % (sizeof kAlphabet - 1)];
            break;
        }
        default: value.number = low; break;
    }
    return value;
}

// Writes the value at the field's pinned offset, byte by byte; a shorter text is followed by
// zeros to the field's end.
void Put(std::vector<uint8_t>& record, const PinnedField& field, const Value& value) {
    for (size_t i = 0; i < field.size; ++i) {
        uint8_t byte = 0;
        if (!IsText(field))
            byte = static_cast<uint8_t>(value.number >> (8 * i));
        else if (i < value.text.size())
            byte = static_cast<uint8_t>(value.text[i]);
        record[field.offset + i] = byte;
    }
}

// Reads the field at its pinned offset: a text up to its terminator or the field's end.
Value Take(const std::vector<uint8_t>& record, const PinnedField& field) {
    Value value;
    if (field.offset + field.size > record.size()) return value;
    for (size_t i = 0; i < field.size; ++i) {
        uint8_t byte = record[field.offset + i];
        if (!IsText(field))
            value.number |= static_cast<uint64_t>(byte) << (8 * i);
        else if (byte == 0)
            break;
        else
            value.text += static_cast<char>(byte);
    }
    return value;
}

// Every field of `record` as a user of the layout wrote it, against the values it was given.
void ExpectWritten(const char* user, Record record, const std::vector<uint8_t>& bytes,
                   const std::map<std::string, Value>& given) {
    for (const PinnedField& field : kPinnedFields) {
        if (field.record != record) continue;
        Value written = Take(bytes, field);
        const Value& expected = given.at(field.name);
        EXPECT_EQ(written.number, expected.number) << user << ": " << Where(field);
        EXPECT_EQ(written.text, expected.text) << user << ": " << Where(field);
    }
}

std::map<std::string, Value> SamplesOf(Record record) {
    std::map<std::string, Value> samples;
    for (const PinnedField& field : kPinnedFields)
        if (field.record == record) samples[field.name] = SampleOf(field);
    return samples;
}

// ---- The plug-in ------------------------------------------------------------------------------

// What the plug-in shows of a field: a number as it prints it, or a text, which the place that
// shows it may cut to `room` characters.
struct Shown {
    uint64_t number = 0;
    std::string text;
    size_t room = std::string::npos;
};

// The bits of a signed number as the field holds them.
uint64_t FieldBits(long long shown, size_t size) {
    return static_cast<uint64_t>(shown) & (size >= 8 ? ~0ull : (1ull << (8 * size)) - 1);
}

constexpr char kFlagSet[] = "flag set";
constexpr char kFlagClear[] = "flag clear";

uint64_t FlagShown(const char* text) {
    if (std::strcmp(text, kFlagClear) == 0) return 0;
    return std::strcmp(text, kFlagSet) == 0 ? 1 : 2;
}

class PinnedLayoutsInThePlugin : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        host.Messages[MFirstFlagSet] = host.Messages[MSecondFlagSet] = kFlagSet;
        host.Messages[MFirstFlagClear] = host.Messages[MSecondFlagClear] = kFlagClear;
        // The drive's lines follow the machine's: the machine record must be there to read.
        server.MachineInfo = FilledRecord(Record::MachineInfo);
    }

    static std::vector<uint8_t> FilledRecord(Record record) {
        return std::vector<uint8_t>(RecordSize(record) + kSlackPastTheEnd, kFiller);
    }

    std::vector<InfoPanelLine> InfoLines() {
        OpenPluginInfo info;
        std::memset(&info, 0, sizeof info);
        GetOpenPluginInfo(handle, &info);
        return std::vector<InfoPanelLine>(info.InfoLines, info.InfoLines + info.InfoLinesNumber);
    }

    // The top level with the one drive: its item, then its lines in the information panel.
    std::map<std::string, Shown> ShowDrive(const std::vector<uint8_t>& record) {
        std::map<std::string, Shown> shown;
        server.DriveRecords['C'] = record;
        SetLetters(server, "C", 1);
        panel->Drives.clear();
        PlaceAt(*panel, "");
        PluginPanelItem* items = nullptr;
        int count = 0;
        GetFindData(handle, &items, &count, 0);
        EXPECT_EQ(count, 1);
        if (count != 1) return shown;
        const FarFindData& data = items[0].FindData;
        shown["Name"] = {0, data.cFileName, sizeof data.cFileName - 1};
        shown["Description"] = {0, items[0].Description};
        FreeFindData(handle, items, count);

        std::vector<InfoPanelLine> lines = InfoLines();
        constexpr size_t kDriveLines = 16;  // after the machine's
        EXPECT_EQ(lines.size(), kDriveLines + 3);
        if (lines.size() != kDriveLines + 3) return shown;
        unsigned uniqueId = 0;
        int freeKiB = -1, totalKiB = -1;
        EXPECT_EQ(std::sscanf(lines[kDriveLines + 1].Data, "%8X", &uniqueId), 1);
        EXPECT_EQ(std::sscanf(lines[kDriveLines + 2].Data, "%dK of %dK", &freeKiB, &totalKiB), 2);
        shown["UniqueId"].number = uniqueId;
        shown["FreeSpace"].number = static_cast<uint64_t>(freeKiB);
        shown["TotalSize"].number = static_cast<uint64_t>(totalKiB);
        return shown;
    }

    // A folder with the one entry: its item.
    std::map<std::string, Shown> ShowEntry(const std::vector<uint8_t>& record) {
        std::map<std::string, Shown> shown;
        PlaceAt(*panel, "C:\\");
        server.Directories["C:\\*.*"] = {record};
        PluginPanelItem* items = nullptr;
        int count = 0;
        GetFindData(handle, &items, &count, 0);
        EXPECT_EQ(count, 1);
        if (count != 1) return shown;
        const FarFindData& data = items[0].FindData;
        shown["Attributes"].number = data.dwFileAttributes;
        shown["LastWriteTime"].number =
            static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
            data.ftLastWriteTime.dwLowDateTime;
        shown["Size"].number = data.nFileSizeLow;
        shown["LongName"] = {0, data.cFileName, sizeof data.cFileName - 1};
        shown["ShortName"] = {0, data.cAlternateFileName, sizeof data.cAlternateFileName - 1};
        FreeFindData(handle, items, count);
        return shown;
    }

    // The information panel's sixteen lines of the machine.
    std::map<std::string, Shown> ShowMachine(const std::vector<uint8_t>& record) {
        std::map<std::string, Shown> shown;
        server.MachineInfo = record;
        panel->Drives.clear();
        panel->InfoRefresh = 1;
        std::vector<InfoPanelLine> lines = InfoLines();
        EXPECT_EQ(lines.size(), 16u);
        if (lines.size() != 16) return shown;
        shown["FirstText"].text = lines[1].Data;
        shown["SecondText"].text = lines[3].Data;
        unsigned high = 0, low = 0, state = 0;
        EXPECT_EQ(std::sscanf(lines[2].Data, "%8X%8X", &high, &low), 2);
        shown["UniqueIdHigh"].number = high;
        shown["UniqueIdLow"].number = low;
        int major = 0, minor = 0, build = 0, width = 0, height = 0, milliamps = 0;
        EXPECT_EQ(std::sscanf(lines[4].Data, "%d.%d build %d", &major, &minor, &build), 3);
        EXPECT_EQ(std::sscanf(lines[5].Data, "%dx%d", &width, &height), 2);
        EXPECT_EQ(std::sscanf(lines[8].Data, "%d mA", &milliamps), 1);
        // A state the device does not name shows as its number.
        EXPECT_EQ(std::sscanf(lines[7].Data, "? (%u)", &state), 1) << lines[7].Data;
        shown["VersionMajor"].number = FieldBits(major, 1);
        shown["VersionMinor"].number = FieldBits(minor, 1);
        shown["VersionBuild"].number = FieldBits(build, 4);
        shown["Width"].number = FieldBits(width, 4);
        shown["Height"].number = FieldBits(height, 4);
        shown["CurrentMilliamps"].number = FieldBits(milliamps, 4);
        shown["StateIndex"].number = state;
        shown["FirstFlag"].number = FlagShown(lines[9].Data);
        shown["SecondFlag"].number = FlagShown(lines[12].Data);
        const std::pair<const char*, int> sizes[] = {
            {"SizeB", 11}, {"SizeA", 13}, {"SizeC", 14}, {"SizeD", 15}};
        for (const auto& [name, line] : sizes) {
            int kib = -1;
            EXPECT_EQ(std::sscanf(lines[line].Data, "%dK", &kib), 1) << name;
            shown[name].number = static_cast<uint64_t>(kib);
        }
        return shown;
    }

    std::map<std::string, Shown> Show(Record record, const std::vector<uint8_t>& bytes) {
        switch (record) {
            case Record::Drive: return ShowDrive(bytes);
            case Record::DirEntry: return ShowEntry(bytes);
            case Record::MachineInfo: return ShowMachine(bytes);
        }
        return {};
    }
};

// One record per field: the field holds its sample, every other byte the filler. A flag is
// given as clear, the one value that shows the plug-in read its own four bytes, as every other
// byte around is set.
TEST_F(PinnedLayoutsInThePlugin, EachFieldShowsWhatItsPinnedBytesHold) {
    for (const PinnedField& field : kPinnedFields) {
        Value given = field.kind == Kind::Flag ? Value{} : SampleOf(field);
        std::vector<uint8_t> record = FilledRecord(field.record);
        Put(record, field, given);
        std::map<std::string, Shown> shown = Show(field.record, record);
        ASSERT_EQ(shown.count(field.name), 1u) << Where(field);
        const Shown& seen = shown[field.name];
        switch (field.kind) {
            case Kind::Text:
            case Kind::TerminatedText:
                EXPECT_EQ(seen.text, given.text.substr(0, seen.room)) << Where(field);
                break;
            case Kind::ByteCount:  // shown in whole KiB
                EXPECT_EQ(seen.number, given.number >> 10) << Where(field);
                break;
            default: EXPECT_EQ(seen.number, given.number) << Where(field); break;
        }
    }
}

// The paths the plug-in sends: the tag at 0, the path from 2, the record 262 bytes long.
TEST_F(PinnedLayoutsInThePlugin, ACopyToThePcSendsBothPathsAtTheirPinnedOffsets) {
    PlaceAt(*panel, "C:\\Docs\\");
    PluginPanelItem item = MakeItem("Report.txt");
    char destination[kFarPathSize] = "D:\\Temp\\";
    ASSERT_EQ(GetFiles(handle, &item, 1, 0, destination, OPM_SILENT), 1);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    const struct {
        const std::vector<uint8_t>& bytes;
        uint16_t tag;
        std::string path;
    } sent[] = {{copies[0].PathBytes, kDeviceTag, "C:\\Docs\\Report.txt"},
                {copies[0].TargetBytes, kPcTag, "D:\\Temp\\Report.txt"}};
    for (const auto& s : sent) {
        ASSERT_EQ(s.bytes.size(), kDevicePathSize) << s.path;
        EXPECT_EQ(s.bytes[0] | s.bytes[1] << 8, s.tag) << s.path;
        std::string path(s.bytes.begin() + kDevicePathTextAt, s.bytes.end());
        EXPECT_EQ(path.substr(0, path.find('\0')), s.path);
        EXPECT_NE(path.find('\0'), std::string::npos) << s.path;
    }
}

// ---- The simulator and the fake server ---------------------------------------------------------

// A DevicePath laid out by hand: the tag's two bytes, the path and zeros to 262 bytes.
std::vector<uint8_t> PinnedDevicePath(uint16_t tag, const std::string& path) {
    std::vector<uint8_t> bytes(kDevicePathSize, 0);
    bytes[0] = static_cast<uint8_t>(tag);
    bytes[1] = static_cast<uint8_t>(tag >> 8);
    std::memcpy(bytes.data() + kDevicePathTextAt, path.data(), path.size());
    return bytes;
}

const DevicePath* AsDevicePath(const std::vector<uint8_t>& bytes) {
    return reinterpret_cast<const DevicePath*>(bytes.data());
}

TEST(PinnedLayoutsInTheSimulator, ItsRecordsHoldEachFieldAtItsPinnedOffset) {
    using R = Record;
    // The drive is named by its letter, and an entry's attributes by what the file is.
    std::map<std::string, Value> drive = SamplesOf(R::Drive);
    drive["Name"] = {0, "C:"};
    sim::DriveFacts facts;
    facts.letter = 'C';
    facts.uniqueId = static_cast<uint32_t>(drive["UniqueId"].number);
    // The high halves lie in bytes the plug-in does not read.
    facts.totalSize = 0x700000000ull | drive["TotalSize"].number;
    facts.freeSpace = 0x500000000ull | drive["FreeSpace"].number;
    facts.description = drive["Description"].text;
    std::vector<uint8_t> driveRecord = sim::MakeDriveRecord(facts, true);
    EXPECT_EQ(driveRecord.size(), kDriveRecordSize);
    ExpectWritten("simulator", R::Drive, driveRecord, drive);

    std::map<std::string, Value> entry = SamplesOf(R::DirEntry);
    entry["Attributes"] = {0x21, ""};  // a read-only file, archived
    sim::FileFacts file;
    file.readOnly = true;
    file.size = 0x300000000ull | entry["Size"].number;
    file.lastWriteFileTime = entry["LastWriteTime"].number;
    std::vector<uint8_t> entryRecord =
        sim::MakeDirEntryRecord(file, entry["LongName"].text, entry["ShortName"].text, true);
    EXPECT_GE(entryRecord.size(), kDirEntryLeastSize);
    ExpectWritten("simulator", R::DirEntry, entryRecord, entry);

    std::map<std::string, Value> machine = SamplesOf(R::MachineInfo);
    auto number = [&machine](const char* name) { return machine[name].number; };
    sim::MachineSettings settings;
    settings.name = machine["FirstText"].text;
    settings.platform = machine["SecondText"].text;
    settings.uniqueId = number("UniqueIdHigh") << 32 | number("UniqueIdLow");
    settings.versionMajor = static_cast<int8_t>(number("VersionMajor"));
    settings.versionMinor = static_cast<int8_t>(number("VersionMinor"));
    settings.versionBuild = static_cast<int32_t>(number("VersionBuild"));
    settings.width = static_cast<int32_t>(number("Width"));
    settings.height = static_cast<int32_t>(number("Height"));
    settings.stateIndex = static_cast<uint32_t>(number("StateIndex"));
    settings.currentMilliamps = static_cast<int32_t>(number("CurrentMilliamps"));
    settings.externalPower = static_cast<uint32_t>(number("FirstFlag"));
    sim::MemoryFigures figures;
    figures.storageCard = static_cast<uint32_t>(number("SecondFlag"));
    figures.totalMemory = static_cast<uint32_t>(number("SizeA"));
    figures.freeMemory = static_cast<uint32_t>(number("SizeB"));
    figures.totalStorage = static_cast<uint32_t>(number("SizeC"));
    figures.freeStorage = static_cast<uint32_t>(number("SizeD"));
    std::vector<uint8_t> machineRecord = sim::MakeMachineInfoRecord(settings, figures);
    EXPECT_GE(machineRecord.size(), kMachineInfoLeastSize);
    ExpectWritten("simulator", R::MachineInfo, machineRecord, machine);
}

class PinnedDevicePathInTheSimulator : public simtest::SimTest {};

TEST_F(PinnedDevicePathInTheSimulator, ACopyToThePcReadsBothTagsAndPaths) {
    simtest::WriteFile(root / "C" / "Report.txt", "pinned bytes");
    std::vector<uint8_t> source = PinnedDevicePath(kDeviceTag, "C:\\Report.txt");
    std::vector<uint8_t> target =
        PinnedDevicePath(kPcTag, PcPathFromNative(sim::HostTextFromPath(pc / "Copy.txt")));
    ASSERT_EQ(Server().FileCopy(AsDevicePath(source), AsDevicePath(target), 0), 0);
    EXPECT_EQ(simtest::ReadFile(pc / "Copy.txt"), "pinned bytes");
}

TEST(PinnedLayoutsInTheFakeServer, ItsRecordsHoldEachFieldAtItsPinnedOffset) {
    using R = Record;
    std::map<std::string, Value> drive = SamplesOf(R::Drive);
    std::vector<uint8_t> driveRecord = MakeDriveRecord(
        drive["Name"].text, drive["Description"].text,
        static_cast<uint32_t>(drive["UniqueId"].number),
        static_cast<uint32_t>(drive["TotalSize"].number),
        static_cast<uint32_t>(drive["FreeSpace"].number));
    EXPECT_EQ(driveRecord.size(), kDriveRecordSize);
    ExpectWritten("fake server", R::Drive, driveRecord, drive);

    std::map<std::string, Value> entry = SamplesOf(R::DirEntry);
    std::vector<uint8_t> entryRecord = MakeEntryRecord(
        entry["LongName"].text, entry["ShortName"].text,
        static_cast<uint32_t>(entry["Attributes"].number),
        static_cast<uint32_t>(entry["Size"].number), entry["LastWriteTime"].number);
    EXPECT_GE(entryRecord.size(), kDirEntryLeastSize);
    ExpectWritten("fake server", R::DirEntry, entryRecord, entry);
}

TEST(PinnedLayoutsInTheFakeServer, ItReadsBothTagsAndPathsAtTheirPinnedOffsets) {
    FakeServer server;
    std::vector<uint8_t> source = PinnedDevicePath(kDeviceTag, "C:\\Docs\\Report.txt");
    std::vector<uint8_t> target = PinnedDevicePath(kPcTag, "D:\\Temp\\Report.txt");
    server.FileCopy(AsDevicePath(source), AsDevicePath(target), 1);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Location, kDeviceTag);
    EXPECT_EQ(copies[0].Path, "C:\\Docs\\Report.txt");
    EXPECT_EQ(copies[0].TargetLocation, kPcTag);
    EXPECT_EQ(copies[0].Target, "D:\\Temp\\Report.txt");
}

// ---- The host's PanelInfo ----------------------------------------------------------------------

// Control fills Far's PanelInfo, of which the plug-in reads the type. Each field's offset in the
// i686 module Far loads, and the pointers before it: the workbench's pointers are wider, and under
// the host's 2-byte packing every field after one moves on by the difference, no more.
struct PinnedHostField {
    const char* name;
    size_t declaredAt;
    size_t i686Offset;
    size_t pointersBefore;
};

#define PANEL_INFO_FIELD(field, at, pointers) {#field, offsetof(PanelInfo, field), at, pointers}

constexpr PinnedHostField kPanelInfoFields[] = {
    PANEL_INFO_FIELD(PanelType, 0, 0),
    PANEL_INFO_FIELD(Plugin, 4, 0),
    PANEL_INFO_FIELD(PanelRect, 8, 0),
    PANEL_INFO_FIELD(PanelItems, 24, 0),
    PANEL_INFO_FIELD(ItemsNumber, 28, 1),
    PANEL_INFO_FIELD(SelectedItems, 32, 1),
    PANEL_INFO_FIELD(SelectedItemsNumber, 36, 2),
    PANEL_INFO_FIELD(CurrentItem, 40, 2),
    PANEL_INFO_FIELD(TopPanelItem, 44, 2),
    PANEL_INFO_FIELD(Visible, 48, 2),
    PANEL_INFO_FIELD(Focus, 52, 2),
    PANEL_INFO_FIELD(ViewMode, 56, 2),
    PANEL_INFO_FIELD(ColumnTypes, 60, 2),
    PANEL_INFO_FIELD(ColumnWidths, 140, 2),
    PANEL_INFO_FIELD(CurDir, 220, 2),
    PANEL_INFO_FIELD(ShortNames, 480, 2),
    PANEL_INFO_FIELD(SortMode, 484, 2),
    PANEL_INFO_FIELD(Flags, 488, 2),
    PANEL_INFO_FIELD(Reserved, 492, 2),
};

#undef PANEL_INFO_FIELD

constexpr size_t kPanelInfoI686Size = 496;
constexpr size_t kPanelInfoPointers = 2;
constexpr size_t kI686PointerSize = 4;

TEST(PinnedHostLayouts, PanelInfoHoldsEachFieldAtFarsOffset) {
    const size_t wider = sizeof(void*) - kI686PointerSize;
    for (const PinnedHostField& field : kPanelInfoFields)
        EXPECT_EQ(field.declaredAt, field.i686Offset + wider * field.pointersBefore)
            << "PanelInfo." << field.name << " at " << field.i686Offset;
    EXPECT_EQ(sizeof(PanelInfo), kPanelInfoI686Size + wider * kPanelInfoPointers);
}

}  // namespace
