// The first line of each session in the trace, which tells whoever reads a bug report what ran:
// the plug-in's version, Far's, the code pages, and the server's class with the DLL registered
// for it (device/trace_log.h describes the line).
#pragma once

#include "device/trace_log.h"
#include "platform/win32.h"

// Writes the session's start into `log`: the separator when the file holds an earlier session,
// then the header. Far's version is asked through HostInfo, so it runs after SetStartupInfo has
// kept its copy.
void StartTraceSession(TraceLog* log);

// server="<DLL>" for the InprocServer32 default value under HKEY_CLASSES_ROOT\CLSID\<server>,
// server=none when there is none, server=unreadable when it cannot be read, is no text or is
// longer than MAX_PATH.
void WriteRegisteredServer(TraceLine& line, const CLSID& server);
