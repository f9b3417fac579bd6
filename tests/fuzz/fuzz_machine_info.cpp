// The machine-information record, as the information panel's lines show it.
#include "tests/fuzz/fuzz_plugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlugin& plugin = ThePlugin();
    plugin.Begin();
    plugin.server.MachineInfo = Slice(data, size, 0, MachineInfoLayout::kRecordSize);
    DescribeOnce(plugin.panel);
    plugin.Finish();
    return 0;
}
