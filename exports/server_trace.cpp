#include "exports/server_trace.h"

#include "device/trace_log.h"
#include "device/traced_server.h"
#include "exports/trace_header.h"
#include "hostlink/error_report.h"
#include "hostlink/module_state.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"

namespace {

constexpr char kSettingsKeyName[] = "Trellon";
constexpr char kTraceFileValue[] = "TraceFile";
// Far's own key and ours below it; Far's is "Software\Far\Plugins" or a user's key like it.
constexpr int kSettingsKeySize = 512;

enum class TraceSetting { Off, Path, TooLong };

// The path the user set. Off without the key, the value, or with one that is empty or not text:
// the trace is asked for only by a path.
TraceSetting ReadTraceFile(char (&path)[MAX_PATH + 1]) {
    if (HostInfo.RootKey == nullptr) return TraceSetting::Off;
    char keyName[kSettingsKeySize];
    int length = FormatText(keyName, sizeof keyName, "%s\\%s", HostInfo.RootKey, kSettingsKeyName);
    if (length < 0 || length >= kSettingsKeySize) return TraceSetting::Off;

    HKEY settings = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyName, 0, KEY_QUERY_VALUE, &settings) != ERROR_SUCCESS)
        return TraceSetting::Off;
    DWORD type = 0;
    // One byte is kept back for a terminator the stored text may lack.
    DWORD size = MAX_PATH;
    LSTATUS status = RegQueryValueExA(settings, kTraceFileValue, nullptr, &type,
                                      reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(settings);
    // No file name that Windows can open is this long.
    if (status == ERROR_MORE_DATA) return TraceSetting::TooLong;
    if (status != ERROR_SUCCESS || type != REG_SZ) return TraceSetting::Off;
    path[size <= MAX_PATH ? size : MAX_PATH] = '\0';
    return path[0] != '\0' ? TraceSetting::Path : TraceSetting::Off;
}

}  // namespace

void StartServerTrace() {
    char path[MAX_PATH + 1] = {};
    TraceSetting setting = ReadTraceFile(path);
    if (setting == TraceSetting::Off) return;
    if (setting == TraceSetting::TooLong) {
        ShowErrorBox(MErrorTraceFile, static_cast<int32_t>(ERROR_FILENAME_EXCED_RANGE));
        return;
    }
    // The registry gives the path in the ANSI code page, while Far has the file functions take
    // OEM, which lacks some of its characters: a name converted to OEM could name another file.
    // The wide form is the very name the registry holds.
    WCHAR widePath[MAX_PATH + 1];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH + 1) == 0) {
        ShowErrorBox(MErrorTraceFile, static_cast<int32_t>(GetLastError()));
        return;
    }

    DWORD error = ERROR_SUCCESS;
    TraceLog* log = TraceLog::Open(widePath, &error);
    if (log == nullptr) {
        ShowErrorBox(MErrorTraceFile, static_cast<int32_t>(error));
        return;
    }
    DeviceServer* traced = MakeTracedServer(ServerInterface, log);
    if (traced == nullptr) {
        log->Drop();
        ShowErrorBox(MErrorTraceFile, static_cast<int32_t>(ERROR_NOT_ENOUGH_MEMORY));
        return;
    }
    // What ran heads the session's lines, before the first call of the server.
    StartTraceSession(log);
    ServerInterface = traced;
}
