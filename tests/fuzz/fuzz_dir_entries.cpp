// Directory entry records and the counts around them, as a listing converts them to items.
#include <cstring>

#include "tests/fuzz/fuzz_plugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlugin& plugin = ThePlugin();
    DevicePanel* panel = plugin.Begin();
    panel->StandAt("C:\\", "C:\\");
    std::vector<uint8_t> counts = Slice(data, size, 0, 4);
    std::vector<std::vector<uint8_t>>& entries = plugin.server.Directories["C:\\*.*"];
    for (size_t offset = 4; offset < size && entries.size() < 512;
         offset += DirEntryLayout::kRecordSize)
        entries.push_back(Slice(data, size, offset, DirEntryLayout::kRecordSize));
    // Counts that disagree with the entries delivered, above and below.
    if (counts[0] & 1) plugin.server.AnnouncedCount = ReadU16(counts.data(), 0) % 600;
    if (counts[2] & 1) plugin.server.FetchedCount = ReadU16(counts.data(), 2) % 600;
    ListOnce(plugin.panel);
    plugin.Finish();
    return 0;
}
