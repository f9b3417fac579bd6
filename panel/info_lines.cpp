// The information panel's lines: the device's properties, then three lines per drive. Built
// only when the panel asks for fresh lines; in between the cached ones are handed over. Each
// drive's free space is one more server call, so it is read only while Far's information panel
// shows the lines: a refresh while none does keeps the figures last read and marks them stale.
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

// Set while a panel of ours asks the host whether the information panel stands opposite it.
// Inside that question the host may describe the panel opposite; for a panel of ours described
// then, the panel opposite is the asking one, no information panel, and asking again would only
// go round between the two.
bool askingTheHost = false;

// The slot of a drive's figures; null for a record without a drive letter.
DriveSpace* LastSpaceOf(DevicePanel& panel, const DriveRecord& drive) {
    if (drive.Letter < 'A' || drive.Letter > 'Z') return nullptr;
    return &panel.LastDriveSpace[drive.Letter - 'A'];
}

// What the lines show of a drive that is not read now: the figures last read, or else those of
// its record in the drive list, read when the list was filled.
DriveSpace KnownSpace(DevicePanel& panel, const DriveRecord& drive) {
    const DriveSpace* last = LastSpaceOf(panel, drive);
    if (last != nullptr && last->Read) return *last;
    return {true, DriveFreeSpace(drive), DriveTotalSize(drive)};
}

// The free space changes with every copy, so it is asked for afresh. The record in the drive
// list stays as it was: the drive items' descriptions point into it. A drive that cannot be read
// now shows what was known of it.
DriveSpace ReadDriveSpace(DevicePanel& panel, const DriveRecord& drive) {
    DriveSpace* last = LastSpaceOf(panel, drive);
    if (last == nullptr) return KnownSpace(panel, drive);
    DevicePath root = DriveRootPath(drive.Letter);
    DeviceRecordObject* fresh = nullptr;
    if (ServerInterface->GetDrive(&root, &fresh) != kServerOk || fresh == nullptr)
        return KnownSpace(panel, drive);
    const uint8_t* record = nullptr;
    fresh->GetRecord(&record);
    if (record == nullptr) return KnownSpace(panel, drive);
    *last = {true, ReadU32(record, DriveRecordLayout::kFreeSpace),
             ReadU32(record, DriveRecordLayout::kTotalSize)};
    return *last;
}

void FillDriveLines(InfoPanelLine* lines, const DriveRecord& drive, const DriveSpace& space) {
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
    SetInfoLine(lines[2], "Free space", "%dK of %dK", KiB(space.Free), KiB(space.Total));
}

int LineCount(const DevicePanel& panel) {
    return kFixedLines + kLinesPerDrive * static_cast<int>(panel.Drives.size());
}

// The drives' lines after the machine's, each drive read afresh or shown as last known.
void FillAllDriveLines(DevicePanel& panel, InfoPanelLine* lines, bool readAfresh) {
    for (size_t d = 0; d < panel.Drives.size(); ++d) {
        const DriveRecord& drive = panel.Drives[d];
        const DriveSpace space =
            readAfresh ? ReadDriveSpace(panel, drive) : KnownSpace(panel, drive);
        FillDriveLines(lines + kFixedLines + kLinesPerDrive * d, drive, space);
    }
}

// The new lines replace the cached ones, which go only now that the new ones are complete.
void KeepLines(DevicePanel& panel, InfoPanelLine* lines, bool readAfresh) {
    delete[] panel.InfoLineCache;
    panel.InfoLineCache = lines;
    panel.InfoLineCount = LineCount(panel);
    panel.DriveSpaceStale = !readAfresh && !panel.Drives.empty() ? 1 : 0;
}

// The machine's lines read afresh, then the drives'. False, with the cache as it was, when the
// machine cannot be read.
bool BuildLines(DevicePanel& panel, bool readDrives) {
    DeviceRecordObject* machine = nullptr;
    if (ServerInterface->GetMachineInfo(kMachineInfoKind, &machine) != kServerOk ||
        machine == nullptr)
        return false;
    const char* states[kStateTexts] = {GetMsg(MState0), GetMsg(MState1), GetMsg(MState2),
                                       GetMsg(MState3)};
    const uint8_t* record = nullptr;
    machine->GetRecord(&record);
    if (record == nullptr) return false;

    InfoPanelLine* lines = new (std::nothrow) InfoPanelLine[LineCount(panel)]();
    if (lines == nullptr) return false;
    FillMachineLines(lines, record, states);
    FillAllDriveLines(panel, lines, readDrives);
    KeepLines(panel, lines, readDrives);
    return true;
}

// The cached machine lines as they are, the drives' read afresh. Without memory for the new
// lines the cached ones stay, still stale.
void RereadDriveLines(DevicePanel& panel) {
    InfoPanelLine* lines = new (std::nothrow) InfoPanelLine[LineCount(panel)]();
    if (lines == nullptr) return;
    std::memcpy(lines, panel.InfoLineCache, sizeof(InfoPanelLine) * kFixedLines);
    FillAllDriveLines(panel, lines, true);
    KeepLines(panel, lines, true);
}

}  // namespace

bool DevicePanel::InformationPanelShown() {
    // Without drives, or between refreshes with fresh figures, the answer changes nothing.
    const bool matters = !Drives.empty() && (InfoRefresh || DriveSpaceStale);
    if (!matters || askingTheHost) return false;
    askingTheHost = true;
    const bool shown = InformationPanelOpposite(this);
    askingTheHost = false;
    return shown;
}

void DevicePanel::DescribeInfoLines(OpenPluginInfo* info, bool shown) {
    if (InfoRefresh) {
        // Whatever happens next, the following calls use the cache until the flag is set again.
        InfoRefresh = 0;
        // A failed build hands over no lines this time.
        if (!BuildLines(*this, shown)) return;
    } else if (DriveSpaceStale && shown && InfoLineCache != nullptr) {
        RereadDriveLines(*this);
    }
    info->InfoLines = InfoLineCache;
    info->InfoLinesNumber = InfoLineCount;
}
