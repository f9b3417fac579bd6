// Far unloads a plug-in that lets a C++ exception out of an entry point. This sweep plays one
// session (start-up, open, list, describe, copy, put an edit back, delete, make a folder, Shift+F3,
// close, ExitFAR) once for every allocation the plug-in makes in it, with that one allocation
// failing: no exception may leave an entry point, every saved screen is restored, nothing is
// leaked, a start-up that fails says so, an edit is never reported saved when it was not, and the
// module works as before afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fileops/transfer_progress.h"
#include "host/run/trace_setting.h"
#include "host/tests/temporary_folder.h"
#include "hostlink/module_state.h"
#include "hostlink/text_format.h"
#include "panel/device_panel.h"
#include "platform/pc_path.h"
#include "tests/allocation_sweep/failing_allocator.h"
#include "tests/support/allocation_side.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_server.h"
#include "tests/support/plugin_fixture.h"

namespace {

struct SessionRun {
    std::vector<std::string> Results;     // "entry point=result", in call order
    std::vector<std::string> Escaped;     // entry points an exception left
    std::vector<std::string> Violations;  // broken promises, each with its step
};

PluginPanelItem Item(const char* name, bool directory) {
    PluginPanelItem item;
    std::memset(&item, 0, sizeof item);
    std::strcpy(item.FindData.cFileName, name);
    item.FindData.dwFileAttributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    item.Flags = PPIF_SELECTED;
    return item;
}

// Runs one entry point as Far calls it: the plug-in's side of the heap, and any exception that
// leaves it recorded instead of passed on.
template <typename Call>
auto Enter(SessionRun& run, const char* name, Call call) -> decltype(call()) {
    AllocationSideScope plugin(AllocationSide::Plugin);
    try {
        return call();
    } catch (...) {
        run.Escaped.push_back(name);
        return decltype(call())();
    }
}

void Note(SessionRun& run, const char* name, long result) {
    run.Results.push_back(std::string(name) + "=" + std::to_string(result));
}

void Expect(SessionRun& run, bool promise, const std::string& what) {
    if (!promise) run.Violations.push_back(what);
}

void SetUpDevice(FakeServer& server, FakeHost& host) {
    SetLetters(server, "C\0D", 3);
    server.DriveRecords['C'] = MakeDriveRecord("C:", "Main memory", 0x1A2B, 32768, 4096);
    server.DriveRecords['D'] = MakeDriveRecord("D:", "Storage card", 0x3C4D, 65536, 8192);
    server.Directories["C:\\*.*"] = {
        MakeEntryRecord("Notes.txt", "NOTES.TXT", FILE_ATTRIBUTE_ARCHIVE, 52),
        MakeEntryRecord("R\xE9sum\xE9.txt", "RSUM~1.TXT", FILE_ATTRIBUTE_ARCHIVE, 64),
        MakeEntryRecord("Old", "OLD", FILE_ATTRIBUTE_DIRECTORY)};
    server.Directories["C:\\Old\\*.*"] = {MakeEntryRecord("a", "A")};
    server.MachineInfo.assign(MachineInfoLayout::kRecordSize, 0);
    WriteTextField(server.MachineInfo.data(), MachineInfoLayout::kFirstText,
                   MachineInfoLayout::kFirstTextSize, "Trellon Field Unit");
    // The copy finds Notes.txt on the PC (overwritten) and cannot copy Old (skipped); the
    // edited file goes back.
    server.Results["FileCopy"] = {183, 0, 0};
    server.Results["DirCopy"] = {5};
    // The progress box, drawn from inside the server's call as the real server draws it.
    server.DuringTransfer = [](FakeServer& self) {
        if (self.Sink == nullptr) return;
        AllocationSideScope plugin(AllocationSide::Plugin);
        int32_t cancel = 0;
        self.Sink->OnProgress(50, &cancel);
        self.Sink->OnProgressText("Copying");
    };
    // Every question is answered with its first button; a plain notice takes one too.
    host.MessageAnswers.assign(24, 0);
    host.InputAnswers = {{1, "D:\\Temp"}, {1, "New"}};
}

void PlaySession(FakeHost& host, FakeServer& server, SessionRun& run) {
    FarStandardFunctions functions;
    PluginStartupInfo info = host.StartupInfo(&functions);
    Enter(run, "SetStartupInfo", [&] { SetStartupInfo(&info); });
    if (!StartupSucceeded)
        Expect(run, !host.CallsOf("Message").empty(), "a failed start-up is told in a box");
    PluginInfo pluginInfo = {};
    Enter(run, "GetPluginInfo", [&] { GetPluginInfo(&pluginInfo); });

    HANDLE panel = Enter(run, "OpenPlugin", [] { return OpenPlugin(OPEN_DISKMENU, 0); });
    Expect(run, panel != nullptr, "OpenPlugin never gives a null handle");
    Note(run, "OpenPlugin", panel == INVALID_HANDLE_VALUE ? 0 : 1);
    if (panel != INVALID_HANDLE_VALUE && panel != nullptr) {
        for (const char* dir : {"", "C:"}) {
            if (dir[0] != '\0')
                Note(run, "SetDirectory",
                     Enter(run, "SetDirectory", [&] { return SetDirectory(panel, dir, 0); }));
            PluginPanelItem* items = nullptr;
            int count = -1;
            int listed =
                Enter(run, "GetFindData", [&] { return GetFindData(panel, &items, &count, 0); });
            Expect(run, listed == 1, "a listing never fails towards Far");
            Expect(run, count >= 0 && (count == 0 || items != nullptr), "a listing is whole");
            Note(run, "GetFindData", count);
            Enter(run, "FreeFindData", [&] { FreeFindData(panel, items, count); });
        }
        OpenPluginInfo description = {};
        Enter(run, "GetOpenPluginInfo", [&] { GetOpenPluginInfo(panel, &description); });
        Note(run, "InfoLines", description.InfoLinesNumber);

        std::vector<PluginPanelItem> copied = {Item("Notes.txt", false), Item("Old", true)};
        char dest[kFarPathSize] = "D:\\Proposed";
        int got =
            Enter(run, "GetFiles", [&] { return GetFiles(panel, copied.data(), 2, 0, dest, 0); });
        Expect(run, got >= -1 && got <= 1, "GetFiles gives 1, 0 or -1");
        Note(run, "GetFiles", got);

        PluginPanelItem edited = Item("Notes.txt", false);
        size_t callsBefore = server.CallsOf("FileCopy").size();
        int put = Enter(run, "PutFiles", [&] { return PutFiles(panel, &edited, 1, 0, OPM_EDIT); });
        // Far deletes the only copy of the user's edit when the put-back says 1.
        if (put == 1)
            Expect(run, server.CallsOf("FileCopy").size() == callsBefore + 1,
                   "an edit reported saved went to the device");
        Note(run, "PutFiles", put);

        std::vector<PluginPanelItem> deleted = {Item("Old", true), Item("Notes.txt", false)};
        Note(run, "DeleteFiles",
             Enter(run, "DeleteFiles", [&] { return DeleteFiles(panel, deleted.data(), 2, 0); }));

        char name[kFarPathSize] = "";
        int made = Enter(run, "MakeDirectory", [&] { return MakeDirectory(panel, name, 0); });
        Expect(run, made == 1 || made == -1, "MakeDirectory gives 1 or -1");
        Note(run, "MakeDirectory", made);

        Note(run, "ProcessKey",
             Enter(run, "ProcessKey", [&] { return ProcessKey(panel, kFarVkF3, PKF_SHIFT); }));
        Enter(run, "GetOpenPluginInfo", [&] { GetOpenPluginInfo(panel, &description); });
        Note(run, "InfoLines", description.InfoLinesNumber);
        Enter(run, "ClosePlugin", [&] { ClosePlugin(panel); });
    }
    Enter(run, "ExitFAR", [] { ExitFAR(); });

    Expect(run, host.CallsOf("SaveScreen").size() == host.CallsOf("RestoreScreen").size(),
           "every saved screen is restored");
    Expect(run, TransferProgress.SourceName == nullptr && TransferProgress.TargetPath == nullptr,
           "no transfer is left running");
}

// A whole session between a fresh fake host and server; `failAt` as for FailAt.
SessionRun Play(long failAt, long* counted = nullptr) {
    SessionRun run;
    // What the run records lives on after it; its room is taken before the count.
    run.Results.reserve(32);
    run.Escaped.reserve(32);
    run.Violations.reserve(32);
    long blocksBefore = FailingAllocator::LiveBlocks();
    {
        FakeHost host;
        FakeServer server;
        SetUpDevice(server, host);
        ServerRegistration registration(&server);
        FailingAllocator::FailAt(failAt);
        PlaySession(host, server, run);
        if (counted != nullptr) *counted = FailingAllocator::Counted();
        FailingAllocator::FailAt(0);
    }
    long leaked = FailingAllocator::LiveBlocks() - blocksBefore;
    Expect(run, leaked == 0, "nothing is leaked (" + std::to_string(leaked) + " blocks)");
    return run;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += text + " ";
    return all;
}

// The session's texts all fit a WholeText's own room; a longer one needs the heap, and without
// it the text is refused whole rather than cut.
TEST(AllocationSweep, ATextTooLongForItsRoomIsRefusedWholeWithoutMemory) {
    const std::string longName(WholeText::kInlineSize + 100, 'n');
    long blocksBefore = FailingAllocator::LiveBlocks();
    {
        AllocationSideScope plugin(AllocationSide::Plugin);
        WholeText text;
        FailingAllocator::FailAt(1);
        EXPECT_FALSE(FormatWhole(text, "copy %s", longName.c_str()));
        EXPECT_TRUE(FailingAllocator::Failed());
        EXPECT_EQ(text.Length(), 0u);
        EXPECT_STREQ(text.Text(), "");

        // The next text with memory is whole again.
        FailingAllocator::FailAt(0);
        ASSERT_TRUE(FormatWhole(text, "copy %s", longName.c_str()));
        EXPECT_EQ(std::string(text.Text()), "copy " + longName);
    }
    EXPECT_EQ(FailingAllocator::LiveBlocks(), blocksBefore);
}

// Plays the session once for every allocation the plug-in makes in it, with that one failing.
void Sweep() {
    CoInitialize(nullptr);
    // Once without failures, twice: the first warms what the platform layer keeps for the
    // process, the second is the session as it should go.
    Play(0);
    long allocations = 0;
    SessionRun reference = Play(0, &allocations);
    ASSERT_TRUE(reference.Escaped.empty()) << Joined(reference.Escaped);
    ASSERT_TRUE(reference.Violations.empty()) << Joined(reference.Violations);
    // GetFiles reports 0: the folder's copy fails on purpose, so not every item was done.
    EXPECT_EQ(Joined(reference.Results),
              "OpenPlugin=1 GetFindData=2 SetDirectory=1 GetFindData=3 InfoLines=22 "
              "GetFiles=0 PutFiles=1 DeleteFiles=1 MakeDirectory=1 ProcessKey=1 InfoLines=22 ");
    // The session must reach the allocations the sweep is about: the drive list, both listings'
    // arrays, the information lines twice. (Its questions and progress boxes fit their texts'
    // own room and take none; a text too long for it is the test above.)
    ASSERT_GE(allocations, 6);
    std::printf("the session makes %ld allocations in the plug-in\n", allocations);

    for (long n = 1; n <= allocations; ++n) {
        SessionRun failing = Play(n);
        EXPECT_TRUE(failing.Escaped.empty())
            << "allocation " << n << ": " << Joined(failing.Escaped);
        EXPECT_TRUE(failing.Violations.empty())
            << "allocation " << n << ": " << Joined(failing.Violations);
        // The module is as good as before for the next session.
        SessionRun after = Play(0);
        EXPECT_EQ(Joined(after.Results), Joined(reference.Results)) << "after allocation " << n;
    }
    CoUninitialize();
}

TEST(AllocationSweep, NoFailedAllocationEverLeavesAnEntryPoint) {
    Sweep();
}

// The trace's wrappers allocate for every object the server hands out; when they cannot, the
// call goes on untraced, and the session is the same.
TEST(AllocationSweep, NorWithTheTraceOn) {
    TemporaryFolder folder;
    std::string tracePath = PcPathFromNative(folder.path + "/trace.txt");
    TraceSetting setting;
    std::string error;
    ASSERT_TRUE(setting.Write(FakeHost().RootKey, tracePath, &error)) << error;
    Sweep();
    EXPECT_FALSE(std::filesystem::is_empty(folder.path)) << "the sessions were traced";
}

}  // namespace
