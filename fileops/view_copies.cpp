#include "fileops/view_copies.h"

#include <cstring>

#include "far/plugin_interface.h"
#include "hostlink/text_format.h"

namespace {

struct ViewCopy {
    char PcPath[kFarPathSize];
    char DevicePath[kFarPathSize];
};

// Far keeps one temporary copy per viewer or editor open, and a user has a few of them at once.
constexpr int kRemembered = 32;
ViewCopy copies[kRemembered];
int nextSlot;

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// PC paths name the same file in any case; Far may hand the folder back spelt otherwise.
bool SamePcPath(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (FoldCase(*a) != FoldCase(*b)) return false;
    return *a == *b;
}

}  // namespace

void RememberViewCopy(const char* pcPath, const char* devicePath) {
    // A copy fetched again into the same place takes the place of the earlier one.
    for (ViewCopy& copy : copies)
        if (copy.PcPath[0] != '\0' && SamePcPath(copy.PcPath, pcPath)) {
            CopyText(copy.DevicePath, sizeof copy.DevicePath, devicePath);
            return;
        }
    ViewCopy& slot = copies[nextSlot];
    nextSlot = (nextSlot + 1) % kRemembered;
    CopyText(slot.PcPath, sizeof slot.PcPath, pcPath);
    CopyText(slot.DevicePath, sizeof slot.DevicePath, devicePath);
}

bool FindViewCopy(const char* pcPath, char* devicePath) {
    for (const ViewCopy& copy : copies)
        if (copy.PcPath[0] != '\0' && SamePcPath(copy.PcPath, pcPath)) {
            CopyText(devicePath, kFarPathSize, copy.DevicePath);
            return true;
        }
    return false;
}

void ForgetViewCopies() {
    std::memset(copies, 0, sizeof copies);
    nextSlot = 0;
}
