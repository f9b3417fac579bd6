// The trace of server calls, which the user turns on in Far's settings for the plug-in: the text
// value TraceFile under HKEY_CURRENT_USER\<RootKey>\Trellon names the file. Without it nothing
// is traced and nothing is written.
#pragma once

// Called once the server object exists. When TraceFile is set, puts a tracing wrapper in place
// of ServerInterface and starts the session's part of the file with its header line
// (exports/trace_header.h); a file that cannot be opened, or is no file on a disk (a FIFO, a
// device), is shown once in the error box, and the server then stays as it was, untraced.
void StartServerTrace();
