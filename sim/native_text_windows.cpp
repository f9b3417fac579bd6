// Windows: names on disk are UTF-16; the ANSI code page is the system's (CP_ACP).
#include "platform/pc_path.h"
#include "platform/win32.h"
#include "sim/native_text.h"

namespace sim {

namespace {

// Converts in two calls: the first has no output buffer and returns the length in UTF-16 units,
// the second fills a string of that size. The source length is passed explicitly, so no terminator
// is counted or written.
std::wstring WideFrom(UINT codePage, std::string_view text) {
    // MultiByteToWideChar treats a source length of zero as an error, so empty text is answered
    // here.
    if (text.empty()) return {};
    int length =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// The same two-call pattern the other way round. Both calls must use the same code page and flags,
// or the measured length would not fit what the second call writes.
std::string AnsiFromWide(const std::wstring& wide) {
    if (wide.empty()) return {};
    // Without WC_NO_BEST_FIT_CHARS the system picks look-alikes, then the default '?'.
    int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                     0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string ansi(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0], length,
                        nullptr, nullptr);
    return ansi;
}

}  // namespace

std::filesystem::path NativeFromAnsi(std::string_view ansi) {
    return std::filesystem::path(WideFrom(CP_ACP, ansi));
}

std::string AnsiFromNative(const std::filesystem::path& name) {
    return AnsiFromWide(name.wstring());
}

// Windows converts only to or from UTF-16, so the text passes through it on the way.
std::string AnsiFromUtf8(const std::string& utf8) {
    return AnsiFromWide(WideFrom(CP_UTF8, utf8));
}

// NativePathFromPc's answer is still ANSI here, so it is widened; an empty answer stays an empty
// path.
std::filesystem::path NativeFromPcPath(const std::string& ansiPcPath) {
    std::string pc = NativePathFromPc(ansiPcPath);
    if (pc.empty()) return {};
    return NativeFromAnsi(pc);
}

std::filesystem::path PathFromHostText(const std::string& text) {
    return NativeFromAnsi(text);
}

std::string HostTextFromPath(const std::filesystem::path& path) {
    return AnsiFromNative(path);
}

}  // namespace sim
