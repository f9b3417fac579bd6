// A GUID as the registry writes it: {3C476920-F450-11CF-885E-0020AFC04E78}. The trace shows the
// interfaces asked for in this form, and the server's class is looked up under it.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// 32 hex digits, four dashes, two braces and the terminator.
constexpr size_t kGuidTextSize = 39;

void FormatGuid(const GUID& guid, char (&text)[kGuidTextSize]);
