/*
 * Turns a folder path into a class factory: the folder is checked in its wide form, converted to
 * ANSI and given to the simulator, whose factory CountedFactory then wraps. A step runs only if
 * the one before it succeeded, and *factory is null on every failure.
 */
#include "sim/com_dll/device_factory.h"

#include "sim/com_dll/counted_factory.h"
#include "sim/simulated_device.h"

namespace comdll {

namespace {

const char kDebugPrefix[] = "TrellonDevice.dll: ";
const wchar_t kWideDebugPrefix[] = L"TrellonDevice.dll: ";

// The folder in the ANSI code page, as the simulator takes a path from its host; false when
// some character of it has no place there.
bool AnsiPath(const std::wstring& wide, std::string* ansi) {
    ansi->clear();
    if (wide.empty()) return false;
    BOOL lossy = FALSE;
    // This first call only measures. Without WC_NO_BEST_FIT_CHARS a character could turn into a
    // lookalike with lossy still FALSE, and the path would name a different folder.
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                     static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
    if (length <= 0 || lossy) return false;
    ansi->assign(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        &(*ansi)[0], length, nullptr, &lossy);
    return !lossy;
}

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory test alone would accept a
    // missing path.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void TellDebugger(const std::string& message) {
    OutputDebugStringA((kDebugPrefix + message + "\n").c_str());
}

void TellDebugger(const std::wstring& message) {
    OutputDebugStringW((kWideDebugPrefix + message + L"\n").c_str());
}

}  // namespace

HRESULT OpenDeviceFactory(const std::wstring& folder, IClassFactory** factory) {
    *factory = nullptr;
    std::string ansiFolder;
    if (!IsFolder(folder) || !AnsiPath(folder, &ansiFolder)) {
        // Told in wide text, since the name may be the very one that has no ANSI form.
        TellDebugger(L"the device folder " + folder +
                     L" does not exist or its name does not fit the ANSI code page");
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    }
    std::string message;
    IClassFactory* simulator = CreateSimulatedDeviceFactory(ansiFolder, &message);
    if (simulator == nullptr) {
        TellDebugger(message);
        return E_FAIL;
    }
    *factory = CountedFactory::Wrap(simulator);
    return *factory != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace comdll
