// FormatMessageA for the one form the plug-in uses: the system's text, allocated for the caller.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/posix/iconv_text.h"
#include "platform/posix/locale_choice.h"
#include "platform/posix/no_exceptions.h"
#include "platform/posix/system_message_texts.h"
#include "platform/posix/win32_api.h"

namespace {

constexpr DWORD kSupportedFlags =
    FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;

// An HRESULT that wraps a Win32 code (failure bit set, facility 7) reads as that code.
constexpr DWORD kFailureBit = 0x80000000u;
constexpr DWORD kFacilityShift = 16;
constexpr DWORD kFacilityMask = 0x1FFFu;
constexpr DWORD kFacilityWin32 = 7;
constexpr DWORD kWin32CodeMask = 0xFFFFu;

DWORD SystemCodeOf(DWORD messageId) {
    bool failure = (messageId & kFailureBit) != 0;
    DWORD facility = (messageId >> kFacilityShift) & kFacilityMask;
    return failure && facility == kFacilityWin32 ? messageId & kWin32CodeMask : messageId;
}

std::optional<std::string> TextInAnsiCodePage(const SystemMessageText& entry) {
    if (!LocaleIsRussian()) return std::string(entry.english);
    return ConvertText("UTF-8", "CP1251", entry.russianUtf8);
}

}  // namespace

namespace {

DWORD FormatSystemMessage(DWORD flags, DWORD messageId, LPSTR buffer, DWORD size) {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER, `buffer` is really where the text's address goes.
    char** allocated = reinterpret_cast<char**>(buffer);
    if (flags != kSupportedFlags || allocated == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    *allocated = nullptr;

    const SystemMessageText* entry = FindSystemMessageText(SystemCodeOf(messageId));
    std::optional<std::string> text;
    if (entry != nullptr) text = TextInAnsiCodePage(*entry);
    if (!text) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }

    // `size` is the least the caller wants allocated, as on Windows.
    size_t capacity = std::max<size_t>(text->size() + 1, size);
    char* copy = static_cast<char*>(std::calloc(capacity, 1));
    if (copy == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    std::memcpy(copy, text->data(), text->size());
    *allocated = copy;
    return static_cast<DWORD>(text->size());
}

}  // namespace

DWORD FormatMessageA(DWORD flags, const void* /*source*/, DWORD messageId, DWORD /*languageId*/,
                     LPSTR buffer, DWORD size, va_list* /*arguments*/) {
    return WithoutExceptions(0u,
                             [&] { return FormatSystemMessage(flags, messageId, buffer, size); });
}

HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
