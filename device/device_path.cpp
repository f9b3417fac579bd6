#include "device/device_path.h"

#include <cstring>

DevicePathBuilder::DevicePathBuilder(uint16_t location) : path_() {
    // The server is handed the whole record: nothing of the stack goes with it.
    path_.Location = location;
}

DevicePath DriveRootPath(char letter) {
    const char root[] = {letter, ':', '\\', '\0'};
    DevicePathBuilder path(kLocationDevice);
    path.Exact(root);
    return path.Path();
}

void DevicePathBuilder::Refuse(HRESULT result) {
    if (result_ != kServerOk) return;
    result_ = result;
    path_.Path[0] = '\0';
    length_ = 0;
}

void DevicePathBuilder::Append(const char* text, size_t length) {
    if (result_ != kServerOk) return;
    if (length_ + length > kMaxDevicePathLength) {
        Refuse(kErrorPathTooLong);
        return;
    }
    std::memcpy(path_.Path + length_, text, length);
    length_ += length;
    path_.Path[length_] = '\0';
}

DevicePathBuilder& DevicePathBuilder::Exact(const char* ansiText) {
    Append(ansiText, std::strlen(ansiText));
    return *this;
}

void DevicePathBuilder::AppendIfTaken(HRESULT check, const char* text) {
    if (check != kServerOk)
        Refuse(check);
    else
        Append(text, std::strlen(text));
}

DevicePathBuilder& DevicePathBuilder::FromOem(const char* oemText) {
    char ansi[sizeof(DevicePath::Path)];
    AppendIfTaken(ServerFormOfOemText(oemText, ansi, sizeof ansi), ansi);
    return *this;
}

DevicePathBuilder& DevicePathBuilder::ExactName(const char* ansiName) {
    AppendIfTaken(CheckExactName(ansiName), ansiName);
    return *this;
}

DevicePathBuilder& DevicePathBuilder::NameFromOem(const char* oemName) {
    char ansi[sizeof(DevicePath::Path)];
    AppendIfTaken(ServerFormOfOemName(oemName, ansi, sizeof ansi), ansi);
    return *this;
}

DevicePathBuilder& DevicePathBuilder::Separator() {
    if (length_ == 0 || path_.Path[length_ - 1] != '\\') Append("\\", 1);
    return *this;
}

DevicePathBuilder& DevicePathBuilder::Pattern() {
    Separator();
    Append("*.*", 3);
    return *this;
}
