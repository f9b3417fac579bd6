#include "exports/trace_header.h"

#include <cstring>

#include "device/guid_text.h"
#include "hostlink/module_state.h"
#include "hostlink/text_format.h"

#ifndef TRELLON_VERSION
#error "TRELLON_VERSION, the plug-in's version, comes from the project's version in CMakeLists.txt"
#endif

namespace {

constexpr char kStartText[] = "trace started: trellon=" TRELLON_VERSION;
// The class's key under HKEY_CLASSES_ROOT, around its GUID.
constexpr char kClassKeyStart[] = "CLSID\\";
constexpr char kClassKeyEnd[] = "\\InprocServer32";
constexpr size_t kServerKeySize =
    sizeof kClassKeyStart - 1 + kGuidTextSize - 1 + sizeof kClassKeyEnd;
// A path longer than this is no DLL that Windows would load.
constexpr DWORD kServerPathRoom = MAX_PATH;

// far=1.70.2087 from (build << 16) | (major << 8) | minor.
void WriteFarVersion(TraceLine& line) {
    line.Text(" far=");
    int version = HostInfo.AdvControl != nullptr
                      ? HostInfo.AdvControl(HostInfo.ModuleNumber, ACTL_GETFARVERSION, nullptr)
                      : 0;
    // No Far gives 0.0 build 0; a host that answers so, or has no such service, gives nothing.
    if (version == 0) {
        line.Text("unknown");
        return;
    }
    const uint32_t bits = static_cast<uint32_t>(version);
    line.Number((bits >> 8) & 0xFF);
    line.Text(".");
    line.Number(bits & 0xFF);
    line.Text(".");
    line.Number(bits >> 16);
}

}  // namespace

void WriteRegisteredServer(TraceLine& line, const CLSID& server) {
    line.Text(" server=");
    char guid[kGuidTextSize];
    FormatGuid(server, guid);
    char keyName[kServerKeySize];
    FormatText(keyName, sizeof keyName, "%s%s%s", kClassKeyStart, guid, kClassKeyEnd);
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName, 0, KEY_QUERY_VALUE, &key);
    if (status == ERROR_FILE_NOT_FOUND) {
        line.Text("none");
        return;
    }
    char path[kServerPathRoom] = {};
    DWORD type = 0;
    DWORD size = sizeof path;
    if (status == ERROR_SUCCESS) {
        // The default value has no name.
        status =
            RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
        RegCloseKey(key);
    }
    if (status == ERROR_FILE_NOT_FOUND) {
        line.Text("none");
        return;
    }
    // A DLL named with %SystemRoot% and the like is shown as it is stored.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        line.Text("unreadable");
        return;
    }
    // The stored text need not end in its terminator, nor end at it.
    const void* end = std::memchr(path, 0, size);
    line.Quoted(path,
                end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - path) : size);
}

void StartTraceSession(TraceLog* log) {
    TraceLine header;
    header.Text(kStartText);
    WriteFarVersion(header);
    header.Text(" ansi=");
    header.Number(GetACP());
    header.Text(" oem=");
    header.Number(GetOEMCP());
    header.Text(" class=");
    header.Guid(CLSID_DeviceServer);
    WriteRegisteredServer(header, CLSID_DeviceServer);
    log->StartSession(header);
}
