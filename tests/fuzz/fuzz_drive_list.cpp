// The drive-letter buffer and the drive records, as the top-level listing and the information
// panel read them.
#include <cstring>

#include "tests/fuzz/fuzz_plugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlugin& plugin = ThePlugin();
    plugin.Begin();
    std::vector<uint8_t> letters = Slice(data, size, 0, sizeof plugin.server.Letters);
    std::memcpy(plugin.server.Letters, letters.data(), letters.size());
    size_t offset = sizeof plugin.server.Letters;
    for (char letter = 'A'; letter <= 'Z' && offset < size; ++letter) {
        plugin.server.DriveRecords[letter] = Slice(data, size, offset, DriveRecordLayout::kSize);
        offset += DriveRecordLayout::kSize;
    }
    plugin.server.MachineInfo.assign(MachineInfoLayout::kRecordSize, 0);
    ListOnce(plugin.panel);
    DescribeOnce(plugin.panel);
    plugin.Finish();
    return 0;
}
