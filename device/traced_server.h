// A DeviceServer that writes every call it is given into the trace (device/trace_log.h describes
// a line) and hands the call on, unchanged, to the server it wraps. The enumerators and record
// objects the server hands out are wrapped the same way, so that what they give back is traced
// too; the caller sees the same results, counts and records it would see without the trace.
//
// References: every AddRef and Release is handed on one for one, so the server counts exactly
// what it would count without the wrapper; a wrapper of the server or of an enumerator goes when
// its last reference does. The plug-in never releases record objects, so their wrappers live as
// long as whatever keeps the server's objects alive for the plug-in: a drive's or the machine
// information's as long as the server's wrapper (one wrapper per object the server hands out),
// an entry's as long as the wrapper of the enumerator that gave it out.
//
// QueryInterface is traced and handed on; what it gives back is the server's own, unwrapped.
//
// The sink registered with the server is wrapped too (device/counting_sink.h): its callbacks are
// not lines of their own but counted into the line of the server call they came during.
#pragma once

#include "device/device_server.h"
#include "device/trace_log.h"

// Wraps `server`, taking over one reference the caller holds on it and the caller's hold on
// `log`. Null when there is no memory for the wrapper; the caller then keeps both.
DeviceServer* MakeTracedServer(DeviceServer* server, TraceLog* log);
