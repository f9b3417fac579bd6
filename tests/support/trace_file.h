// A trace file as the tests read it: each line's call, its time stamp checked and taken off.
#pragma once

#include <string>
#include <vector>

#include "device/device_server.h"
#include "device/trace_log.h"

struct TraceFile {
    bool Exists = false;
    std::vector<std::string> Calls;   // the lines without "<time> " and CR LF, runs of zero
                                      // bytes written out in full; the separator between
                                      // sessions as it is
    std::vector<std::string> Written;  // the same lines as the file holds them
    std::vector<std::string> Faults;  // every line that breaks the form, with what is wrong
};

// Reads the file at a native path.
TraceFile ReadTraceFile(const std::string& nativePath);

// Bytes as the trace shows them once its runs of zeros are written out: two upper-case hex
// digits each, nothing between.
std::string HexOf(const std::vector<uint8_t>& bytes);
std::string HexOf(const void* bytes, size_t count);

// A DevicePath for a call.
DevicePath PathArgument(uint16_t location, const char* text);

// The PC path in UTF-16, as the plug-in hands the trace's path to TraceLog::Open.
std::vector<WCHAR> WidePath(const std::string& ansiPath);

// TraceLog::Open on the file at a native path.
TraceLog* OpenTraceAt(const std::string& nativePath, DWORD* error);
