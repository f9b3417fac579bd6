/*
 * Reads a trace file back, checks the form of its lines and splits them into calls the tests can
 * compare, with helpers that build the expected hex, paths and log. A line passes through the
 * checks for its line end, separator and time stamp; one that fails them goes to Faults. The
 * others are kept twice, as written and with their zero runs written out.
 */
#include "tests/support/trace_file.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/pc_path.h"

namespace {

const std::regex kTimeStamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
// The length of what kTimeStamp matches: 10 for the date, 1 for the T, 12 for the time, then the Z
// and the space. The two must change together.
constexpr size_t kTimeStampLength = 25;
const std::regex kZeroRun(R"(\((\d+)x00\))");

// "(12x00)" back to 24 zeros; a run shorter than the trace writes so is a fault of its form.
std::string WithZerosWrittenOut(const std::string& line, std::vector<std::string>& faults) {
    std::string out;
    size_t at = 0;
    // Copies the text between runs as it is and replaces each run: "A(12x00)B" becomes A, 24 zeros
    // and B. A line without runs comes back unchanged.
    for (std::sregex_iterator run(line.begin(), line.end(), kZeroRun), end; run != end; ++run) {
        const size_t count = std::stoul((*run)[1].str());
        if (count < kTraceZeroRun) faults.push_back("a zero run shorter than a run: " + line);
        out += line.substr(at, static_cast<size_t>(run->position()) - at);
        out += std::string(2 * count, '0');
        at = static_cast<size_t>(run->position() + run->length());
    }
    return out + line.substr(at);
}

}  // namespace

TraceFile ReadTraceFile(const std::string& nativePath) {
    TraceFile trace;
    // Binary mode keeps the CR LF pairs as they are in the file, which the checks below depend on.
    std::ifstream file(nativePath, std::ios::binary);
    if (!file) return trace;
    trace.Exists = true;
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        if (end == std::string::npos) {
            // What follows the last CR LF is an unfinished line: it is reported and not taken as a
            // call.
            trace.Faults.push_back("no CR LF at the end: " + all.substr(start));
            break;
        }
        std::string line = all.substr(start, end - start);
        start = end + 2;
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
            trace.Faults.push_back("a line end inside: " + line);
            continue;
        }
        // The line between two sessions is the only one without a time stamp.
        if (line == kTraceSessionSeparator) {
            trace.Written.push_back(line);
            trace.Calls.push_back(line);
            continue;
        }
        if (!std::regex_search(line, kTimeStamp)) {
            trace.Faults.push_back("no time stamp: " + line);
            continue;
        }
        trace.Written.push_back(line.substr(kTimeStampLength));
        // Written and Calls grow together, so the same index in both means the same line. A run
        // that is too short adds a fault but keeps the line.
        trace.Calls.push_back(WithZerosWrittenOut(trace.Written.back(), trace.Faults));
    }
    return trace;
}

std::string HexOf(const void* bytes, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    const uint8_t* byte = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        // The high half comes first, so 0x0A gives "0A".
        hex += digits[byte[i] >> 4];
        hex += digits[byte[i] & 0xF];
    }
    return hex;
}

std::string HexOf(const std::vector<uint8_t>& bytes) {
    return HexOf(bytes.data(), bytes.size());
}

DevicePath PathArgument(uint16_t location, const char* text) {
    DevicePath path = {};
    path.Location = location;
    // Copies at most one byte less than the field; the structure was zeroed, so even a cut text
    // ends in a zero.
    std::strncpy(path.Path, text, sizeof path.Path - 1);
    return path;
}

std::vector<WCHAR> WidePath(const std::string& ansiPath) {
    // The length of -1 makes the count include the final zero. If the conversion fails, the result
    // is a single zero unit, an empty path.
    int units = MultiByteToWideChar(CP_ACP, 0, ansiPath.c_str(), -1, nullptr, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(units > 0 ? units : 1), 0);
    if (units > 0) MultiByteToWideChar(CP_ACP, 0, ansiPath.c_str(), -1, wide.data(), units);
    return wide;
}

TraceLog* OpenTraceAt(const std::string& nativePath, DWORD* error) {
    return TraceLog::Open(WidePath(PcPathFromNative(nativePath)).data(), error);
}
