// The trace of server calls that a user turns on for a bug report: one line per call, written to
// the file as the call returns, so that what the server said is on disk even if Far goes down.
//
// The one description of the file:
//
//   ----                                                      (from the second session on)
//   <time> trace started: trellon=<version> far=<version> ansi=<code page> oem=<code page>
//          class=<CLSID> server=<DLL>                        (one line)
//   <time> <call> -> <result>[ <output>...]
//   ...
//
// A session of the plug-in starts its part of the file with the header line, and, when the file
// already holds something, with the line "----" (no time stamp) before it, so that where one
// session ends and the next begins reads at a glance. The header says what ran:
//
//   trellon   the plug-in's version: trellon=0.1.0
//   far       the Far that loaded it, major.minor.build as Far reports it: far=1.70.2087;
//             far=unknown when Far gives no version
//   ansi, oem the process's code pages, which the paths and names are in: ansi=1252 oem=437
//   class     the server's class the plug-in creates: class={3C476920-F450-11CF-885E-0020AFC04E78}
//   server    the DLL registered for that class (the InprocServer32 default value under
//             HKEY_CLASSES_ROOT\CLSID), as a quoted text like a path's: server="C:\x\y.dll";
//             server=none when no DLL is registered (a server registered only in the process),
//             server=unreadable when the value cannot be read, is no text or is longer than
//             MAX_PATH
//
// A line of a call:
//
//   <time>    when the call returned, in UTC, to the millisecond: 2024-05-01T09:15:02.117Z
//   <call>    the operation and its arguments. A call on an object the server handed out starts
//             with that object's number: #3.Next(count=12). A path argument is its location
//             (device, pc, or the tag's number) and its text in quotes, followed by
//             [hex ...] of the text when it holds a byte outside 0x20..0x7E:
//             FileCopy(source=device:"C:\Notes.txt", target=pc:"P:\pc\Notes.txt", overwrite=0)
//   <result>  the code the call returned: decimal up to 65535, else 0x%08X. AddRef and Release
//             return counts.
//   <output>  name=value, what came back and the plug-in reads, after a successful call (Next
//             and GetRecord whatever their result): objects by their numbers (drive=#1,
//             enumerator=#3, entries=#4..#15 numbered in the array's order, null=#7 for a slot
//             left empty), counts (count=12, fetched=12), and bytes in hex: letters=<the
//             buffer>, record=<size>:<hex> (record=null when none came). In the hex a run of
//             kTraceZeroRun or more zero bytes reads (<count>x00): a record's text fields are
//             mostly zeros after their text, and a day's trace would otherwise be megabytes of
//             them. An object that could not be wrapped for want of memory reads "untraced", and
//             its own calls are not traced.
//
//             Then, on a call of the server itself during which the server called the plug-in's
//             progress sink (whatever the call's result), a summary of the callbacks in place of
//             a line for each, every part only when there is something to count:
//               progress=<OnProgress calls> last=<the last one's percent>%
//               texts=<OnProgressText calls>
//               cancelled-at=<n>@<percent>%[,...] for every OnProgress the plug-in answered
//                 with a stop, n numbering the call's OnProgress calls from 1; the first eight
//                 are listed and ",+<more>" counts the rest
//             FileCopy(...) -> 995 progress=12 last=37% cancelled-at=12@37%. A call without
//             callbacks has none of these. A sink that could not be wrapped for want of memory
//             reads "RegisterSink(sink) -> 0 sink=untraced", and its callbacks are not counted.
//
// Lines end in CR LF. A line longer than kTraceLineRoom is cut and ends in "...". Object numbers
// count from 1 in each session of the plug-in; a session appends to what the file holds.
//
// The file never grows past kTraceFileLimit: the line that would take it near the limit is
// replaced by one last line, "<time> trace stopped: 64 MiB reached", and nothing more is written
// to it, in this session or a later one, until the file is emptied or removed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/device_server.h"

constexpr size_t kTraceLineRoom = 4096;
// The shortest run of zero bytes that the hex shows by its count: "(4x00)" is shorter than
// "00000000" from here on.
constexpr size_t kTraceZeroRun = 4;
// A trace left on for weeks must not fill the disk; a bug report needs far less.
constexpr uint64_t kTraceFileLimit = uint64_t{64} << 20;
// The line between one session's part of the file and the next, without a time stamp.
constexpr char kTraceSessionSeparator[] = "----";

// One line being built, without its time stamp.
class TraceLine {
public:
    void Text(const char* text);
    void Number(uint32_t value);
    // A result code: decimal up to 65535, else 0x%08X.
    void Code(HRESULT code);
    void Hex(const uint8_t* bytes, size_t count);
    // location:"text" and, when the text holds a byte outside 0x20..0x7E, [hex ...].
    void Path(const DevicePath* path);
    // "text" and, when it holds a byte outside 0x20..0x7E, [hex ...]; `length` bytes.
    void Quoted(const char* text, size_t length);
    // {3C476920-F450-11CF-885E-0020AFC04E78}
    void Guid(const GUID& guid);
    // #N
    void Object(uint32_t number);

    const char* Data() const { return text_; }
    size_t Length() const { return length_; }
    bool Cut() const { return cut_; }

private:
    void Append(const char* bytes, size_t count);

    char text_[kTraceLineRoom];
    size_t length_ = 0;
    bool cut_ = false;
};

// The open trace file, shared by the server's wrapper and the enumerators it hands out; the last
// of them to let go closes it.
class TraceLog {
public:
    // Opens `path` for appending, made if missing. Only a file on a disk is taken: a FIFO would
    // hang Far at the first line and a device (CON, COM1, /dev/tty) would block or write over
    // Far's screen, so those are closed again and refused with ERROR_OPEN_FAILED. Null when
    // refused or when it cannot be opened, with the Win32 code in `error`.
    static TraceLog* Open(const WCHAR* path, DWORD* error);

    // The first line of a session: the separator when the file holds something, then `header`.
    void StartSession(const TraceLine& header);

    void Hold() { ++users_; }
    void Drop();

    // The number for the next object handed out: 1, 2, ...
    uint32_t NextObjectNumber() { return ++lastObject_; }

    // Writes the time stamp, the line and CR LF in one write. A write that fails is passed over:
    // the trace must never change what the panel does.
    void Write(const TraceLine& line);

private:
    // The time stamp (25 characters with its blank), the longest line and its end.
    static constexpr size_t kOutputRoom = kTraceLineRoom + 32;

    TraceLog(HANDLE file, uint64_t size);
    ~TraceLog();

    // The time stamp and its blank into output_; its length.
    size_t StampOutput();
    // `length` bytes of output_ to the end of the file, counted, or the last line in their
    // place when they would take the file near the limit.
    void PutWithinLimit(size_t length);
    // `length` bytes of output_ to the end of the file, counted.
    void Put(size_t length);
    // The last line, when it fits; after it nothing is written.
    void Stop();

    HANDLE file_;
    // How large the file is as far as this session knows: what it held when opened and what the
    // session added since.
    uint64_t size_;
    bool stopped_;
    int users_ = 1;
    uint32_t lastObject_ = 0;
    char output_[kOutputRoom];
};
