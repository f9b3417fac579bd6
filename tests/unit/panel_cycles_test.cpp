// Many panels opened, listed, described and closed one after the other leave the heap as it was.
#ifndef _WIN32
#include <malloc.h>

#include <cstring>

#include "tests/support/plugin_fixture.h"

namespace {

using PanelCycles = PluginTest;

void Cycle(FakeHost& host, FakeServer& server) {
    HANDLE panel = OpenPlugin(OPEN_DISKMENU, 0);
    PluginPanelItem* items = nullptr;
    int count = 0;
    GetFindData(panel, &items, &count, 0);
    FreeFindData(panel, items, count);
    SetDirectory(panel, "C:", 0);
    GetFindData(panel, &items, &count, 0);
    OpenPluginInfo info;
    std::memset(&info, 0, sizeof info);
    GetOpenPluginInfo(panel, &info);
    FreeFindData(panel, items, count);
    ClosePlugin(panel);
    // The fakes' own logs are not the plug-in's memory.
    host.Calls.clear();
    server.Calls.clear();
    server.Objects.clear();
}

TEST_F(PanelCycles, TenThousandCyclesKeepTheHeapFlat) {
    SetLetters(server, "CD", 2);
    server.DriveRecords['C'] = MakeDriveRecord("C:", "Main memory");
    server.DriveRecords['D'] = MakeDriveRecord("D:", "Storage card");
    server.Directories["C:\\*.*"] = {MakeEntryRecord("a.txt", "A.TXT"),
                                     MakeEntryRecord("Old", "OLD", 0x10)};
    server.MachineInfo.assign(138, 0);
    StartPlugin();
    for (int i = 0; i < 100; ++i) Cycle(host, server);  // let every container reach its size
    size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 10000; ++i) Cycle(host, server);
    size_t after = mallinfo2().uordblks;
    // A leak of a single byte per cycle would show as 10,000 bytes.
    EXPECT_LT(after, before + 4096) << "heap grew from " << before << " to " << after;
}

}  // namespace
#endif
