#include "hostlink/error_report.h"

#include <cstring>

#include "hostlink/host_services.h"
#include "hostlink/text_format.h"
#include "lang/message_ids.h"

namespace {

constexpr DWORD kSystemTextFlags =
    FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;

// System texts run long and may have several lines, so the box gets more room than a single
// line needs; a text longer still is cut at the end.
constexpr int kErrorTextSize = 1024;
char ErrorTextBuffer[kErrorTextSize];

// A code the system has no text for still needs a text in the box and in the questions.
void DescribeUnknownCode(int32_t code, char* buffer, size_t size) {
    uint32_t bits = static_cast<uint32_t>(code);
    if (bits <= 0xFFFF)
        FormatText(buffer, size, "Error %u", static_cast<unsigned>(bits));
    else
        FormatText(buffer, size, "Error 0x%08X", static_cast<unsigned>(bits));
}

}  // namespace

void TidySystemText(char* text) {
    size_t length = std::strlen(text);
    while (length > 0) {
        unsigned char last = static_cast<unsigned char>(text[length - 1]);
        if (last < 1 || last > 32) break;
        --length;
    }
    text[length] = '\0';
    for (char* c = text; *c; ++c)
        if (*c == '\r') *c = ' ';
}

SystemText SystemErrorText(int32_t code) {
    SystemText result;
    if (code == kNoErrorCode) {
        CopyText(result.Text, sizeof result.Text, GetMsg(MNoSystemText));
        return result;
    }
    char* systemText = nullptr;
    DWORD length =
        FormatMessageA(kSystemTextFlags, nullptr, static_cast<DWORD>(code), LANG_USER_DEFAULT,
                       reinterpret_cast<LPSTR>(&systemText), 0, nullptr);
    if (length == 0 || systemText == nullptr) {
        DescribeUnknownCode(code, result.Text, sizeof result.Text);
        return result;
    }
    CharToOemA(systemText, systemText);
    TidySystemText(systemText);
    CopyText(result.Text, sizeof result.Text, systemText);
    LocalFree(systemText);
    return result;
}

void ShowErrorBox(int messageId, int32_t code) {
    SystemText systemText = SystemErrorText(code);
    FormatText(ErrorTextBuffer, sizeof ErrorTextBuffer, GetMsg(MErrorBoxFormat),
               GetMsg(MPluginMenu), GetMsg(messageId), systemText.Text);
    ShowTextBox(FMSG_WARNING | FMSG_ALLINONE | FMSG_MB_OK, ErrorTextBuffer, 0);
}
