// The information panel's lines: the device's properties, then three lines per drive. Built
// only when the panel asks for fresh lines; in between the cached ones are handed over.
#include <cstdarg>
#include <cstring>
#include <new>

#include "device/records.h"
#include "device/device_path.h"
#include "hostlink/host_services.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"

namespace {

constexpr DWORD kMachineInfoKind = 2;
constexpr int kFixedLines = 16;
constexpr int kLinesPerDrive = 3;
constexpr int kHeadingSize = 40;
constexpr int kStateTexts = 4;

void SetInfoLine(InfoPanelLine& line, const char* label, const char* format, ...) {
    CopyText(line.Text, sizeof line.Text, label);
    va_list values;
    va_start(values, format);
    FormatTextV(line.Data, sizeof line.Data, format, values);
    va_end(values);
    line.Separator = 0;
}

void SetInfoSeparator(InfoPanelLine& line, const char* text) {
    CopyText(line.Text, sizeof line.Text, text);
    line.Data[0] = '\0';
    line.Separator = 1;
}

// Whole KiB, rounded down; fits in 22 bits, so it prints as a positive number.
int KiB(uint32_t bytes) {
    return static_cast<int>(bytes >> 10);
}

void FillMachineLines(InfoPanelLine* lines, const uint8_t* record, const char* const* states) {
    using namespace MachineInfoLayout;
    char firstText[kFirstTextSize + 1];
    char secondText[kSecondTextSize + 1];
    CopyTextField(firstText, sizeof firstText, record, kFirstText, kFirstTextSize);
    CopyTextField(secondText, sizeof secondText, record, kSecondText, kSecondTextSize);

    uint32_t stateIndex = ReadU32(record, kStateIndex);
    char unknownState[16];
    const char* state = unknownState;
    if (stateIndex < kStateTexts)
        state = states[stateIndex];
    else  // the device knows four states; any other shows as the number it sent
        FormatText(unknownState, sizeof unknownState, "? (%u)", static_cast<unsigned>(stateIndex));

    SetInfoSeparator(lines[0], GetMsg(MInfoDeviceSection));
    SetInfoLine(lines[1], GetMsg(MInfoFirstText), "%s", firstText);
    SetInfoLine(lines[2], GetMsg(MInfoUniqueId), "%08X%08X",
                static_cast<unsigned>(ReadU32(record, kUniqueIdHigh)),
                static_cast<unsigned>(ReadU32(record, kUniqueIdLow)));
    SetInfoLine(lines[3], GetMsg(MInfoSecondText), "%s", secondText);
    SetInfoLine(lines[4], GetMsg(MInfoVersion), "%d.%d build %d", ReadI8(record, kVersionMajor),
                ReadI8(record, kVersionMinor), ReadI32(record, kVersionBuild));
    SetInfoLine(lines[5], GetMsg(MInfoScreen), "%dx%d", ReadI32(record, kWidth),
                ReadI32(record, kHeight));
    SetInfoSeparator(lines[6], GetMsg(MInfoPowerSection));
    SetInfoLine(lines[7], GetMsg(MInfoPowerState), "%s", state);
    SetInfoLine(lines[8], GetMsg(MInfoCurrent), "%d mA", ReadI32(record, kCurrentMilliamps));
    SetInfoLine(lines[9], GetMsg(MInfoExternalPower), "%s",
                GetMsg(ReadU32(record, kFirstFlag) ? MFirstFlagSet : MFirstFlagClear));
    SetInfoSeparator(lines[10], GetMsg(MInfoMemorySection));
    SetInfoLine(lines[11], GetMsg(MInfoMemoryFree), "%dK", KiB(ReadU32(record, kSizeB)));
    SetInfoLine(lines[12], GetMsg(MInfoStorageCard), "%s",
                GetMsg(ReadU32(record, kSecondFlag) ? MSecondFlagSet : MSecondFlagClear));
    SetInfoLine(lines[13], GetMsg(MInfoMemoryTotal), "%dK", KiB(ReadU32(record, kSizeA)));
    SetInfoLine(lines[14], GetMsg(MInfoStorageTotal), "%dK", KiB(ReadU32(record, kSizeC)));
    SetInfoLine(lines[15], GetMsg(MInfoStorageFree), "%dK", KiB(ReadU32(record, kSizeD)));
}

struct DriveSpace {
    uint32_t Free;
    uint32_t Total;
};

// The free space changes with every copy, so it is asked for at every refresh. The record in the
// drive list stays as it was: the drive items' descriptions point into it. A drive that cannot be
// read now shows what the list holds.
DriveSpace ReadDriveSpace(const DriveRecord& drive) {
    DriveSpace space = {DriveFreeSpace(drive), DriveTotalSize(drive)};
    if (drive.Letter == 0) return space;
    DevicePath root = DriveRootPath(drive.Letter);
    DeviceRecordObject* fresh = nullptr;
    if (ServerInterface->GetDrive(&root, &fresh) != kServerOk || fresh == nullptr) return space;
    const uint8_t* record = nullptr;
    fresh->GetRecord(&record);
    if (record == nullptr) return space;
    return {ReadU32(record, DriveRecordLayout::kFreeSpace),
            ReadU32(record, DriveRecordLayout::kTotalSize)};
}

void FillDriveLines(InfoPanelLine* lines, const DriveRecord& drive) {
    char name[DriveRecordLayout::kNameSize + 1];
    char description[DriveRecordLayout::kDescriptionSize + 1];
    CopyTextField(name, sizeof name, drive.Bytes, DriveRecordLayout::kName,
                  DriveRecordLayout::kNameSize);
    CopyTextField(description, sizeof description, drive.Bytes, DriveRecordLayout::kDescription,
                  DriveRecordLayout::kDescriptionSize);
    char heading[kHeadingSize];
    FormatText(heading, sizeof heading, "%s (%s)", name, description);
    SetInfoSeparator(lines[0], heading);
    SetInfoLine(lines[1], "Unique ID", "%08X", static_cast<unsigned>(DriveUniqueId(drive)));
    DriveSpace space = ReadDriveSpace(drive);
    SetInfoLine(lines[2], "Free space", "%dK of %dK", KiB(space.Free), KiB(space.Total));
}

}  // namespace

void DevicePanel::DescribeInfoLines(OpenPluginInfo* info) {
    if (!InfoRefresh) {
        info->InfoLines = InfoLineCache;
        info->InfoLinesNumber = InfoLineCount;
        return;
    }
    // Whatever happens next, the following calls use the cache until the flag is set again.
    InfoRefresh = 0;

    DeviceRecordObject* machine = nullptr;
    if (ServerInterface->GetMachineInfo(kMachineInfoKind, &machine) != kServerOk ||
        machine == nullptr)
        return;
    const char* states[kStateTexts] = {GetMsg(MState0), GetMsg(MState1), GetMsg(MState2),
                                       GetMsg(MState3)};
    const uint8_t* record = nullptr;
    machine->GetRecord(&record);
    if (record == nullptr) return;

    const int count = kFixedLines + kLinesPerDrive * static_cast<int>(Drives.size());
    InfoPanelLine* lines = new (std::nothrow) InfoPanelLine[count]();
    if (lines == nullptr) return;  // the cache stays as it was
    FillMachineLines(lines, record, states);
    for (size_t d = 0; d < Drives.size(); ++d)
        FillDriveLines(lines + kFixedLines + kLinesPerDrive * d, Drives[d]);

    // The previous lines go only now that the new ones are complete.
    delete[] InfoLineCache;
    InfoLineCache = lines;
    InfoLineCount = count;
    info->InfoLines = lines;
    info->InfoLinesNumber = count;
}
