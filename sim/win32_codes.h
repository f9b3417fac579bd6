// The Win32 result codes the simulated device answers with, named once, and the step from the
// C++ library's errors to them.
#pragma once

#include <system_error>

#include "platform/win32.h"

namespace sim {

constexpr HRESULT kOk = 0;
constexpr HRESULT kFileNotFound = 2;
constexpr HRESULT kPathNotFound = 3;
constexpr HRESULT kAccessDenied = 5;
constexpr HRESULT kNotEnoughMemory = 8;
constexpr HRESULT kInvalidParameter = 87;
constexpr HRESULT kDiskFull = 112;
constexpr HRESULT kInsufficientBuffer = 122;
constexpr HRESULT kInvalidName = 123;
constexpr HRESULT kDirectoryNotEmpty = 145;
constexpr HRESULT kAlreadyExists = 183;
constexpr HRESULT kNameTooLong = 206;
constexpr HRESULT kNotADirectory = 267;
constexpr HRESULT kOperationAborted = 995;
constexpr HRESULT kDeviceNotConnected = 1167;
constexpr HRESULT kInternalError = 1359;
constexpr HRESULT kActiveConnections = 2402;

// The Win32 code for a failed file-system call; `fallback` when the error has no closer match.
HRESULT Win32CodeFrom(const std::error_code& error, HRESULT fallback);

}  // namespace sim
