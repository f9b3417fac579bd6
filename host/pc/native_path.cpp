/*
 * Converts between filesystem paths and the narrow spellings used around them: UTF-8, the command
 * line's, the PC form and OEM names. On Windows each conversion goes through UTF-16 with an
 * explicit code page; elsewhere the path's own bytes serve as UTF-8 and only the PC form needs a
 * mapping.
 */
#include "host/pc/native_path.h"

#include "host/far/display_text.h"
#include "platform/pc_path.h"
#include "platform/win32.h"

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

std::wstring WideFrom(UINT codePage, const std::string& text) {
    // The API treats a source length of zero as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only measures, the second fills. With an explicit source length no terminator
    // is counted, so the string gets exactly the converted characters.
    int length =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::string NarrowFrom(UINT codePage, const std::wstring& wide) {
    if (wide.empty()) return {};
    // The last two arguments must stay null: CP_UTF8 accepts no default character.
    int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                     nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &text[0], length,
                        nullptr, nullptr);
    return text;
}

}  // namespace

fs::path PathFromUtf8(const std::string& utf8) {
    return fs::path(WideFrom(CP_UTF8, utf8));
}

std::string Utf8FromPath(const fs::path& path) {
    return NarrowFrom(CP_UTF8, path.wstring());
}

fs::path PathFromArgument(const std::string& argument) {
    return fs::path(WideFrom(CP_ACP, argument));
}

std::string PcFormOf(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // If the path can't be made absolute, it is converted as given.
    return NarrowFrom(CP_ACP, (error ? path : absolute).wstring());
}

#else

fs::path PathFromUtf8(const std::string& utf8) {
    return fs::path(utf8);
}

std::string Utf8FromPath(const fs::path& path) {
    return path.string();
}

fs::path PathFromArgument(const std::string& argument) {
    return fs::path(argument);
}

std::string PcFormOf(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // Normalising first resolves dots by text alone: "/tmp/a/../pc" is mapped as "/tmp/pc".
    return PcPathFromNative((error ? path : absolute).lexically_normal().string());
}

#endif

std::string OemNameOf(const fs::path& name) {
    return OemFromDisplay(Utf8FromPath(name));
}
