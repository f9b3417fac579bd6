// The Windows API as Trellon uses it. On Windows these are the real headers; elsewhere a small
// layer of our own offers the same names and signatures, with real behaviour, for exactly the
// calls the plug-in, the stand-in host and the simulated device make.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>
// COM methods use the COM calling convention; on Linux there is only one.
#define TRELLON_COM_CALL __stdcall
#else
#include "platform/posix/win32_api.h"
#define TRELLON_COM_CALL
#endif
