#include "device/trace_log.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "device/guid_text.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kCutMark[] = "...";
constexpr char kLineEnd[] = "\r\n";
constexpr uint64_t kBytesPerMiB = uint64_t{1} << 20;
constexpr char kStoppedFormat[] = "trace stopped: %lu MiB reached";
// The last line with its time stamp and its end, and room to spare: every line but the last
// leaves this much of the limit free, so that the last one always fits.
constexpr size_t kStopLineRoom = 80;
// Codes up to this read as Win32 codes; above it they are HRESULTs.
constexpr uint32_t kLargestDecimalCode = 0xFFFF;

bool IsPlainTextByte(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

const char* LocationName(uint16_t location) {
    switch (location) {
        case kLocationPc:
            return "pc";
        case kLocationDevice:
            return "device";
        default:
            return nullptr;
    }
}

}  // namespace

// With 4090 bytes held, the room is 4096 - 3 - 4090 = 3, so a piece of 5 bytes loses two and sets
// cut_. length_ thus stops at 4093 and the subtraction can't wrap below zero; later pieces add
// nothing.
void TraceLine::Append(const char* bytes, size_t count) {
    // Room is kept for the cut mark.
    size_t room = kTraceLineRoom - (sizeof kCutMark - 1) - length_;
    if (count > room) {
        count = room;
        cut_ = true;
    }
    std::memcpy(text_ + length_, bytes, count);
    length_ += count;
}

void TraceLine::Text(const char* text) {
    Append(text, std::strlen(text));
}

void TraceLine::Number(uint32_t value) {
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(value));
    Append(digits, static_cast<size_t>(length));
}

void TraceLine::Code(HRESULT code) {
    uint32_t bits = static_cast<uint32_t>(code);
    // Read as unsigned, a failing HRESULT is a large number: 5 gives "5", while 0x80004005 goes on
    // to the hex form.
    if (bits <= kLargestDecimalCode) {
        Number(bits);
        return;
    }
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "0x%08lX", static_cast<unsigned long>(bits));
    Append(digits, static_cast<size_t>(length));
}

void TraceLine::Hex(const uint8_t* bytes, size_t count) {
    size_t i = 0;
    while (i < count && !cut_) {
        size_t zeros = 0;
        while (i + zeros < count && bytes[i + zeros] == 0) ++zeros;
        if (zeros >= kTraceZeroRun) {
            Text("(");
            Number(static_cast<uint32_t>(zeros));
            Text("x00)");
            i += zeros;
            continue;
        }
        // Fewer zeros than a run, or none: written as they are, one byte at a time.
        const size_t plain = zeros > 0 ? zeros : 1;
        for (size_t end = i + plain; i < end && !cut_; ++i) {
            const char pair[2] = {kHexDigits[bytes[i] >> 4], kHexDigits[bytes[i] & 0xF]};
            Append(pair, sizeof pair);
        }
    }
}

void TraceLine::Path(const DevicePath* path) {
    if (path == nullptr) {
        Text("null");
        return;
    }
    const char* location = LocationName(path->Location);
    if (location != nullptr)
        Text(location);
    else
        Number(path->Location);
    Text(":");
    // The plug-in always terminates its paths; a path that fills the field is shown whole.
    const void* end = std::memchr(path->Path, 0, sizeof path->Path);
    size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - path->Path)
                                   : sizeof path->Path;
    Quoted(path->Path, length);
}

void TraceLine::Quoted(const char* text, size_t length) {
    Text("\"");
    bool plain = true;
    for (size_t i = 0; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        plain = plain && IsPlainTextByte(byte);
        // A control character would break the line; the hex shows what it was.
        char shown = byte < 0x20 ? '?' : static_cast<char>(byte);
        Append(&shown, 1);
    }
    Text("\"");
    if (plain) return;
    Text("[hex ");
    Hex(reinterpret_cast<const uint8_t*>(text), length);
    Text("]");
}

void TraceLine::Guid(const GUID& guid) {
    char text[kGuidTextSize];
    FormatGuid(guid, text);
    Text(text);
}

void TraceLine::Object(uint32_t number) {
    Text("#");
    Number(number);
}

TraceLog* TraceLog::Open(const WCHAR* path, DWORD* error) {
    // Others may read the trace while Far runs, and a second Far may trace into the same file:
    // every write goes to the end. The wide name is the file the user named, whatever code page
    // Far has set the file functions to.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return nullptr;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        *error = ERROR_OPEN_FAILED;
        return nullptr;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        *error = GetLastError();
        CloseHandle(file);
        return nullptr;
    }
    TraceLog* log = new (std::nothrow) TraceLog(file, static_cast<uint64_t>(size.QuadPart));
    if (log == nullptr) {
        CloseHandle(file);
        *error = ERROR_NOT_ENOUGH_MEMORY;
    }
    return log;
}

// A file this full has had its last line already, or has no room for one more line and it.
TraceLog::TraceLog(HANDLE file, uint64_t size)
    : file_(file), size_(size), stopped_(size + kStopLineRoom + kOutputRoom > kTraceFileLimit) {}

TraceLog::~TraceLog() {
    CloseHandle(file_);
}

// At zero the object is gone, so a caller must not touch the log after its own Drop.
void TraceLog::Drop() {
    if (--users_ == 0) delete this;
}

size_t TraceLog::StampOutput() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    int stamp = std::snprintf(output_, sizeof output_, "%04u-%02u-%02uT%02u:%02u:%02u.%03uZ ",
                              unsigned{now.wYear}, unsigned{now.wMonth}, unsigned{now.wDay},
                              unsigned{now.wHour}, unsigned{now.wMinute}, unsigned{now.wSecond},
                              unsigned{now.wMilliseconds});
    return stamp > 0 ? static_cast<size_t>(stamp) : 0;
}

void TraceLog::Put(size_t length) {
    DWORD written = 0;
    WriteFile(file_, output_, static_cast<DWORD>(length), &written, nullptr);
    size_ += written;
}

void TraceLog::Stop() {
    stopped_ = true;
    size_t length = StampOutput();
    int text = std::snprintf(output_ + length, sizeof output_ - length, kStoppedFormat,
                             static_cast<unsigned long>(kTraceFileLimit / kBytesPerMiB));
    length += text > 0 ? static_cast<size_t>(text) : 0;
    std::memcpy(output_ + length, kLineEnd, sizeof kLineEnd - 1);
    length += sizeof kLineEnd - 1;
    // Every line before it left kStopLineRoom free; another program writing to the file may not.
    if (size_ + length <= kTraceFileLimit) Put(length);
}

void TraceLog::PutWithinLimit(size_t length) {
    if (size_ + length + kStopLineRoom > kTraceFileLimit) {
        Stop();
        return;
    }
    Put(length);
}

void TraceLog::Write(const TraceLine& line) {
    if (stopped_) return;
    size_t length = StampOutput();
    std::memcpy(output_ + length, line.Data(), line.Length());
    length += line.Length();
    if (line.Cut()) {
        std::memcpy(output_ + length, kCutMark, sizeof kCutMark - 1);
        length += sizeof kCutMark - 1;
    }
    std::memcpy(output_ + length, kLineEnd, sizeof kLineEnd - 1);
    length += sizeof kLineEnd - 1;
    PutWithinLimit(length);
}

void TraceLog::StartSession(const TraceLine& header) {
    if (stopped_) return;
    if (size_ > 0) {
        size_t length = sizeof kTraceSessionSeparator - 1;
        std::memcpy(output_, kTraceSessionSeparator, length);
        std::memcpy(output_ + length, kLineEnd, sizeof kLineEnd - 1);
        PutWithinLimit(length + sizeof kLineEnd - 1);
    }
    Write(header);
}
