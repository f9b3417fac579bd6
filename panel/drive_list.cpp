// The device's drives, read once per panel from the letters the server reports.
#include <cstring>
#include <new>

#include "device/device_path.h"
#include "hostlink/error_report.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"

namespace {

constexpr DWORD kLetterBufferSize = 32;

bool IsDriveLetter(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z';
}

}  // namespace

void DevicePanel::FillDriveList(bool quiet) {
    std::vector<DriveRecord>().swap(Drives);
    // The records read now hold the freshest free space of all.
    for (DriveSpace& space : LastDriveSpace) space = DriveSpace{};

    DevicePath root = DriveRootPath('C');

    char letters[kLetterBufferSize] = {};
    HRESULT result = ServerInterface->GetDriveLetters(&root, letters, kLetterBufferSize);
    if (result != kServerOk) {
        if (!quiet) ShowErrorBox(MErrorDriveLetters, result);
        return;
    }
    // A pair of zero bytes ends the list; a single zero between letters does not.
    for (DWORD i = 0; i < kLetterBufferSize; ++i) {
        unsigned char byte = static_cast<unsigned char>(letters[i]);
        if (i + 1 < kLetterBufferSize && byte == 0 && letters[i + 1] == 0) break;
        if (!IsDriveLetter(byte)) continue;
        root = DriveRootPath(static_cast<char>(byte));
        DeviceRecordObject* drive = nullptr;
        if (ServerInterface->GetDrive(&root, &drive) != kServerOk || drive == nullptr) continue;
        const uint8_t* record = nullptr;
        drive->GetRecord(&record);
        if (record == nullptr) continue;
        DriveRecord copy;
        std::memcpy(copy.Bytes, record, sizeof copy.Bytes);
        copy.Letter = static_cast<char>(byte);
        // Without memory for another drive the list holds the drives read so far.
        try {
            Drives.push_back(copy);
        } catch (const std::bad_alloc&) {
            return;
        }
    }
}
