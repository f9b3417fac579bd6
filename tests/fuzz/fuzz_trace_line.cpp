// The trace's line writing, with any texts and arguments: lines are cut to their room and never
// overrun it, and a path's bytes never put a control character into the file. The bytes are a
// program, one piece of a line at a time:
//
//   op % 7:  0 Text    length (1 byte), then its bytes (a zero ends the text early)
//            1 Number  4 bytes         2 Code    4 bytes        5 Object  4 bytes
//            3 Hex     length (2 bytes), then its bytes
//            4 Path    location (2 bytes), then 260 bytes of path with or without a zero;
//                      or none (location 0xFFFF)
//            6 Write   the line so far, and a new line begins
//
// Each input writes a fresh file; the last line is written whatever the program says.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "device/trace_log.h"
#include "platform/pc_path.h"
#include "tests/fuzz/fuzz_program.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOperations = 7;
constexpr uint16_t kNoPath = 0xFFFF;
constexpr char kCutMark[] = "...";
constexpr char kLineEnd[] = "\r\n";
constexpr size_t kTimeStampLength = 25;
// Room for the time stamp, the longest line with its cut mark and its end.
constexpr size_t kLongestLine = kTimeStampLength + kTraceLineRoom + 2;

// The trace file of this process, in a folder of its own, removed at exit.
struct TraceFolder {
    TraceFolder() {
        const char* temp = std::getenv("TMPDIR");
        folder = fs::path(temp != nullptr && temp[0] != '\0' ? temp : "/tmp") /
                 ("trellon-fuzz-trace-" + std::to_string(getpid()));
        fs::create_directories(folder);
        native = (folder / "trace.txt").string();
        std::string pc = PcPathFromNative(native);
        for (char c : pc) wide.push_back(static_cast<unsigned char>(c));
        wide.push_back(0);
    }
    ~TraceFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::string native;
    // The folder's path is plain ASCII, so each byte is its own UTF-16 unit.
    std::vector<WCHAR> wide;
};

TraceFolder& Folder() {
    static TraceFolder folder;
    return folder;
}

void CheckLine(const TraceLine& line) {
    if (line.Length() > kTraceLineRoom - (sizeof kCutMark - 1)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TraceFolder& folder = Folder();
    std::error_code ignored;
    fs::remove(folder.native, ignored);
    DWORD error = 0;
    TraceLog* log = TraceLog::Open(folder.wide.data(), &error);
    if (log == nullptr) __builtin_trap();

    FuzzProgram program{data, size};
    auto line = std::make_unique<TraceLine>();
    bool withText = false;
    size_t lines = 0;
    while (!program.Done()) {
        switch (program.Byte() % kOperations) {
            case 0: {
                std::vector<uint8_t> bytes = program.Bytes(program.Byte());
                bytes.push_back(0);
                line->Text(reinterpret_cast<const char*>(bytes.data()));
                withText = true;
                break;
            }
            case 1:
                line->Number(program.Long());
                break;
            case 2:
                line->Code(static_cast<HRESULT>(program.Long()));
                break;
            case 3: {
                std::vector<uint8_t> bytes = program.Bytes(program.Word());
                line->Hex(bytes.data(), bytes.size());
                break;
            }
            case 4: {
                uint16_t location = program.Word();
                if (location == kNoPath) {
                    line->Path(nullptr);
                    break;
                }
                // A block of exactly the record's size, so that a read past the field shows.
                auto path = std::make_unique<DevicePath>();
                path->Location = location;
                std::vector<uint8_t> bytes = program.Bytes(sizeof path->Path);
                std::memcpy(path->Path, bytes.data(), sizeof path->Path);
                line->Path(path.get());
                break;
            }
            case 5:
                line->Object(program.Long());
                break;
            case 6:
                CheckLine(*line);
                log->Write(*line);
                ++lines;
                line = std::make_unique<TraceLine>();
                break;
        }
    }
    CheckLine(*line);
    log->Write(*line);
    ++lines;
    log->Drop();

    std::ifstream file(folder.native, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (written.size() > lines * kLongestLine) __builtin_trap();
    if (written.size() < lines * (kTimeStampLength + 2)) __builtin_trap();
    if (written.compare(written.size() - 2, 2, kLineEnd) != 0) __builtin_trap();
    // Without texts of the caller's own, the only line ends are those the writer puts.
    if (!withText) {
        size_t ends = 0;
        for (size_t i = 0; i < written.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(written[i]);
            if (byte == '\r' && i + 1 < written.size() && written[i + 1] == '\n') {
                ++ends;
                ++i;
            } else if (byte < 0x20) {
                __builtin_trap();
            }
        }
        if (ends != lines) __builtin_trap();
    }
    return 0;
}
