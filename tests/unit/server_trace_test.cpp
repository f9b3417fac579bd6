// The trace as the user turns it on: TraceFile in Far's settings key for the plug-in. A session
// with it on starts with a header of what ran, writes every server call in order and sees the
// same panel as one with it off; with it off nothing is traced or written; a file that cannot be
// opened is told once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "exports/trace_header.h"
#include "host/run/trace_setting.h"
#include "host/tests/temporary_folder.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "platform/pc_path.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/trace_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The header's fields up to the server's DLL, with Far's version as the fake host gives it.
std::string HeaderStart(const std::string& farVersion) {
    return "trace started: trellon=" TRELLON_VERSION " far=" + farVersion +
           " ansi=" + std::to_string(GetACP()) + " oem=" + std::to_string(GetOEMCP()) +
           " class={3C476920-F450-11CF-885E-0020AFC04E78} server=";
}

// The header of a session in which no DLL is registered for the server's class. Under wine the
// prefix is shared with the test that registers the device DLL, which may have done so just
// then: there the DLL is any quoted text.
void ExpectHeaderWithoutDll(const std::string& line, const std::string& farVersion = "1.70.2087") {
    const std::string start = HeaderStart(farVersion);
    ASSERT_EQ(line.substr(0, start.size()), start);
    const std::string dll = line.substr(start.size());
#ifdef _WIN32
    EXPECT_TRUE(dll == "none" || (dll.size() > 2 && dll.front() == '"')) << dll;
#else
    EXPECT_EQ(dll, "none");
#endif
}

// What the host and the server see of a session, and what the panel showed.
struct SessionSeen {
    bool Traced = false;  // the plug-in called the server through a wrapper
    std::vector<std::string> HostCalls;
    std::vector<std::string> ServerCalls;
    std::vector<std::string> Items;
    // Traced is left out on purpose: a traced and an untraced session differ in it and must still
    // compare equal.
    bool operator==(const SessionSeen& other) const {
        return HostCalls == other.HostCalls && ServerCalls == other.ServerCalls &&
               Items == other.Items;
    }
};

class ServerTrace : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // The letters are separated by a zero byte, so the length is passed; a plain C string
        // would end after the C.
        SetLetters(server, "C\0D", 3);
        server.DriveRecords['C'] = MakeDriveRecord("C:", "Main memory", 0x1A2B3C4D, 32768, 4096);
        server.DriveRecords['D'] = MakeDriveRecord("D:", "Storage card", 0x5E6F7081, 65536, 8192);
        // The key is the search pattern the plug-in sends for the root of C, not a folder name.
        server.Directories["C:\\*.*"] = {
            MakeEntryRecord("Notes.txt", "NOTES.TXT", FILE_ATTRIBUTE_ARCHIVE, 52),
            MakeEntryRecord("R\xE9sum\xE9.txt", "RSUM~1.TXT", FILE_ATTRIBUTE_ARCHIVE, 64)};
        server.MachineInfo.assign(MachineInfoLayout::kRecordSize, 0);
        WriteTextField(server.MachineInfo.data(), MachineInfoLayout::kFirstText,
                       MachineInfoLayout::kFirstTextSize, "Trellon Field Unit");
        // The plug-in gets the path in PC form through the setting, while the test reads the same
        // file back under its native path.
        tracePath = PcPathFromNative(TraceNative());
    }
    void TearDown() override {
        // The setting lives in the registry and outlasts the process; left there, it would switch
        // the trace on for later tests.
        setting.Remove();
        PluginTest::TearDown();
    }

    std::string TraceNative() const { return (fs::path(folder.path) / "trace.txt").string(); }

    void SetTraceFile(const std::string& pcPath) {
        std::string error;
        // A failed ASSERT leaves only this helper, so the calling test would carry on.
        ASSERT_TRUE(setting.Write(host.RootKey, pcPath, &error)) << error;
    }

    // The plug-in's settings key, open for writing; the setting must have been written.
    HKEY SettingsKey() {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (host.RootKey + "\\Trellon").c_str(), 0,
                                KEY_WRITE, &key),
                  static_cast<LSTATUS>(ERROR_SUCCESS));
        // The caller closes the key.
        return key;
    }

    // Start-up, the drive list, drive C, the information panel, a silent copy, close, ExitFAR.
    SessionSeen PlaySession() {
        SessionSeen seen;
        StartPlugin();
        seen.Traced = ServerInterface != static_cast<DeviceServer*>(&server);
        HANDLE panel = OpenPanel();
        for (const char* directory : {"", "C:"}) {
            if (directory[0] != '\0') {
                EXPECT_EQ(SetDirectory(panel, directory, 0), 1);
            }
            PluginPanelItem* items = nullptr;
            int count = 0;
            EXPECT_EQ(GetFindData(panel, &items, &count, 0), 1);
            for (int i = 0; i < count; ++i) seen.Items.push_back(items[i].FindData.cFileName);
            FreeFindData(panel, items, count);
        }
        // Far's information panel beside it, which reads the drives' free space too.
        host.Opposite[panel].Type = PTYPE_INFOPANEL;
        OpenPluginInfo info = {};
        GetOpenPluginInfo(panel, &info);
        for (int i = 0; i < info.InfoLinesNumber; ++i)
            seen.Items.push_back(std::string(info.InfoLines[i].Text) + "=" +
                                 info.InfoLines[i].Data);
        PluginPanelItem item = MakeItem("Notes.txt");
        char destination[kFarPathSize] = "D:\\Temp";
        EXPECT_EQ(GetFiles(panel, &item, 1, 0, destination, OPM_SILENT), 1);
        ClosePlugin(panel);
        ExitFAR();
        started = false;

        for (const HostCall& call : host.Calls)
            seen.HostCalls.push_back(call.Service + ":" + call.Text);
        for (const ServerCall& call : server.Calls)
            seen.ServerCalls.push_back(call.Operation + ":" + call.Path + ":" + call.Target);
        host.Calls.clear();
        server.Calls.clear();
        EXPECT_EQ(server.Refs, 1u) << "the plug-in gave back the server it was given";
        EXPECT_EQ(server.EnumeratorsReleased, server.EnumeratorsCreated);
        return seen;
    }

    // The names in the scratch folder.
    std::vector<std::string> FolderContents() const {
        // Directory iteration has no fixed order, so callers should look at the number of names
        // and not at their positions.
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TemporaryFolder folder;
    TraceSetting setting;
    std::string tracePath;
};

TEST_F(ServerTrace, NamesEveryCallInOrderWithItsResultAndLeavesThePanelAsItIs) {
    SessionSeen untraced = PlaySession();
    EXPECT_FALSE(untraced.Traced);
    SetTraceFile(tracePath);
    SessionSeen traced = PlaySession();
    EXPECT_TRUE(traced.Traced);
    EXPECT_EQ(traced, untraced) << "the trace changes nothing the host or the server sees";
    EXPECT_TRUE(host.MessageTexts().empty());

    TraceFile trace = ReadTraceFile(TraceNative());
    ASSERT_TRUE(trace.Exists);
    EXPECT_TRUE(trace.Faults.empty()) << trace.Faults.front();
    ASSERT_FALSE(trace.Calls.empty());
    ExpectHeaderWithoutDll(trace.Calls.front());
    trace.Calls.erase(trace.Calls.begin());
    const std::string letters = HexOf("C\0D", 3) + std::string(2 * 29, '0');
    const std::string driveC = HexOf(server.DriveRecords['C']);
    const std::string driveD = HexOf(server.DriveRecords['D']);
    const std::vector<std::vector<uint8_t>>& entries = server.Directories["C:\\*.*"];
    EXPECT_EQ(trace.Calls,
              (std::vector<std::string>{
                  "RegisterSink(sink) -> 0",
                  "Connect(timeout=10000) -> 0",
                  "GetDriveLetters(where=device:\"C:\\\", size=32) -> 0 letters=" + letters,
                  "GetDrive(root=device:\"C:\\\") -> 0 drive=#1",
                  "#1.GetRecord() -> 0 record=572:" + driveC,
                  "GetDrive(root=device:\"D:\\\") -> 0 drive=#2",
                  "#2.GetRecord() -> 0 record=572:" + driveD,
                  "ListDirectory(pattern=device:\"C:\\*.*\") -> 0 enumerator=#3 count=2",
                  "#3.Reset() -> 0",
                  "#3.Next(count=2) -> 0 fetched=2 entries=#4..#5",
                  "#4.GetRecord() -> 0 record=304:" + HexOf(entries[0]),
                  "#5.GetRecord() -> 0 record=304:" + HexOf(entries[1]),
                  "#3.Release() -> 0",
                  "GetMachineInfo(kind=2) -> 0 info=#6",
                  "#6.GetRecord() -> 0 record=138:" + HexOf(server.MachineInfo),
                  // The fake server makes a new drive object at every call.
                  "GetDrive(root=device:\"C:\\\") -> 0 drive=#7",
                  "#7.GetRecord() -> 0 record=572:" + driveC,
                  "GetDrive(root=device:\"D:\\\") -> 0 drive=#8",
                  "#8.GetRecord() -> 0 record=572:" + driveD,
                  "FileCopy(source=device:\"C:\\Notes.txt\", target=pc:\"D:\\Temp\\Notes.txt\", "
                  "overwrite=1) -> 0",
                  "Disconnect() -> 0",
                  "Release() -> 1",
              }));

    // A second session adds to the file after the separator, with a header of its own; its
    // objects count from 1 again.
    PlaySession();
    TraceFile twice = ReadTraceFile(TraceNative());
    EXPECT_TRUE(twice.Faults.empty()) << twice.Faults.front();
    const size_t first = trace.Calls.size() + 1;
    ASSERT_EQ(twice.Calls.size(), 2 * first + 1);
    EXPECT_EQ(twice.Calls[first], kTraceSessionSeparator);
    ExpectHeaderWithoutDll(twice.Calls[first + 1]);
    EXPECT_EQ(std::vector<std::string>(twice.Calls.begin() + first + 2, twice.Calls.end()),
              trace.Calls);
}

TEST_F(ServerTrace, TheHeaderNamesFarsVersionAsFarGivesIt) {
    struct Case {
        int Version;
        const char* Shown;
    };
    const Case cases[] = {
        {0x08270146, "1.70.2087"},
        {0x0A4A014B, "1.75.2634"},
        // A host that gives no version.
        {0, "unknown"},
    };
    SetTraceFile(tracePath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        fs::remove(TraceNative());
        host.FarVersion = c.Version;
        PlaySession();
        TraceFile trace = ReadTraceFile(TraceNative());
        ASSERT_FALSE(trace.Calls.empty());
        ExpectHeaderWithoutDll(trace.Calls.front(), c.Shown);
        EXPECT_EQ(trace.Calls[1], "RegisterSink(sink) -> 0") << "the header is one line";
    }
}

#ifndef _WIN32
// Natively the registry is the process's own, so the server's class can be registered here
// without meeting another test.
TEST_F(ServerTrace, TheHeaderNamesTheDllRegisteredForTheServersClass) {
    const char key[] = "CLSID\\{3C476920-F450-11CF-885E-0020AFC04E78}\\InprocServer32";
    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &made, nullptr),
              static_cast<LSTATUS>(ERROR_SUCCESS));
    const char dll[] = "C:\\Program Files\\Trellon Demo\\DemoServer.dll";
    RegSetValueExA(made, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(dll), sizeof dll);
    RegCloseKey(made);
    SetTraceFile(tracePath);
    PlaySession();
    RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID\\{3C476920-F450-11CF-885E-0020AFC04E78}");

    TraceFile trace = ReadTraceFile(TraceNative());
    ASSERT_FALSE(trace.Calls.empty());
    EXPECT_EQ(trace.Calls.front(), HeaderStart("1.70.2087") + "\"" + dll + "\"");
}
#endif

// The DLL as the registry holds it under a class of the test's own, made for this process so
// that no other test meets it.
TEST(RegisteredServer, IsShownAsStoredOrSaysWhyNot) {
    const CLSID testClass = {static_cast<uint32_t>(GetCurrentProcessId()),
                             0x7E11,
                             0x0A5D,
                             {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "CLSID\\{%08lX-7E11-0A5D-8000-000000000001}",
                  static_cast<unsigned long>(testClass.Data1));
    const std::string classKey = buffer;
    const std::string inproc = classKey + "\\InprocServer32";
    const std::string longPath(MAX_PATH + 10, 'p');

    enum class Stored { NoKey, NoValue, Value };
    struct Case {
        const char* What;
        Stored Kind;
        DWORD Type;
        std::string Bytes;
        std::string Shown;
    };
    const Case cases[] = {
        {"no class key", Stored::NoKey, 0, "", "none"},
        {"a key without its default value", Stored::NoValue, 0, "", "none"},
        {"a path", Stored::Value, REG_SZ, std::string("C:\\Demo\\Server.dll") + '\0',
         "\"C:\\Demo\\Server.dll\""},
        {"a path beyond ASCII", Stored::Value, REG_SZ, std::string("C:\\R\xE9sum\xE9.dll") + '\0',
         "\"C:\\R\xE9sum\xE9.dll\"[hex 433A5C52E973756DE92E646C6C]"},
        {"a path without its terminator", Stored::Value, REG_SZ, "C:\\x.dll", "\"C:\\x.dll\""},
        {"a path with a variable", Stored::Value, REG_EXPAND_SZ,
         std::string("%SystemRoot%\\x.dll") + '\0', "\"%SystemRoot%\\x.dll\""},
        {"a number", Stored::Value, 4 /* REG_DWORD */, std::string("\x01\0\0\0", 4), "unreadable"},
        {"a path too long for any DLL", Stored::Value, REG_SZ, longPath + '\0', "unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Kind != Stored::NoKey) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, inproc.c_str(), 0, nullptr,
                                      REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
                      static_cast<LSTATUS>(ERROR_SUCCESS));
            if (c.Kind == Stored::Value)
                RegSetValueExA(key, nullptr, 0, c.Type,
                               reinterpret_cast<const BYTE*>(c.Bytes.data()),
                               static_cast<DWORD>(c.Bytes.size()));
            RegCloseKey(key);
        }
        TraceLine line;
        WriteRegisteredServer(line, testClass);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, inproc.c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, classKey.c_str());
        EXPECT_EQ(std::string(line.Data(), line.Length()), " server=" + c.Shown);
    }
}

TEST_F(ServerTrace, WithoutAPathNothingIsTracedOrWritten) {
    // NoKey must stay first in the loop: its session becomes the reference for the other three.
    enum class Stored { NoKey, NoValue, Empty, NotText };
    SessionSeen reference;
    for (Stored stored : {Stored::NoKey, Stored::NoValue, Stored::Empty, Stored::NotText}) {
        SCOPED_TRACE(static_cast<int>(stored));
        // Writing the setting also creates the key, so NoValue and NotText start from a written
        // path and then take the value away again.
        if (stored != Stored::NoKey) SetTraceFile(stored == Stored::Empty ? "" : tracePath);
        if (stored == Stored::NoValue || stored == Stored::NotText) {
            HKEY key = SettingsKey();
            RegDeleteValueA(key, "TraceFile");
            if (stored == Stored::NotText) {
                DWORD number = 1;
                // The value exists under the right name but holds a number, which must count as no
                // path rather than be read as text.
                RegSetValueExA(key, "TraceFile", 0, 4 /* REG_DWORD */,
                               reinterpret_cast<const BYTE*>(&number), sizeof number);
            }
            RegCloseKey(key);
        }
        // Nothing may land in the current directory either.
        char previous[MAX_PATH] = {};
        // A file opened under an empty or relative name would land in the current directory. With
        // that set to the scratch folder, FolderContents would show it.
        GetCurrentDirectoryA(MAX_PATH, previous);
        ASSERT_TRUE(SetCurrentDirectoryA(PcPathFromNative(folder.path).c_str()));
        SessionSeen seen = PlaySession();
        // The current directory belongs to the whole process, so it is put back before anything
        // else runs.
        SetCurrentDirectoryA(previous);
        setting.Remove();

        EXPECT_FALSE(seen.Traced);
        EXPECT_TRUE(FolderContents().empty());
        // In the NoKey round the comparison below is with itself; it starts to mean something from
        // the second round on.
        if (stored == Stored::NoKey) reference = seen;
        EXPECT_EQ(seen, reference);
    }
}

TEST_F(ServerTrace, AFileThatCannotBeOpenedIsToldOnceAndTracesNothing) {
    struct Case {
        const char* What;
        std::string Path;
        DWORD Code;
    };
    const std::string folderPath = PcPathFromNative(folder.path);
    const Case cases[] = {
        {"in a folder that does not exist", folderPath + "\\missing\\trace.txt",
         ERROR_PATH_NOT_FOUND},
        {"a folder", folderPath, ERROR_ACCESS_DENIED},
        {"longer than a path can be", folderPath + "\\" + std::string(300, 'a'),
         ERROR_FILENAME_EXCED_RANGE},
        // No file on a disk: writing to a device could block or land on Far's screen.
        {"a device", PcPathFromNative("/dev/null"), ERROR_OPEN_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetTraceFile(c.Path);
        StartPlugin();
        EXPECT_EQ(host.MessageTexts(),
                  std::vector<std::string>{"msg2\nmsg" + std::to_string(MErrorTraceFile) + "\n" +
                                           OneLineSystemText(c.Code)});
        EXPECT_EQ(StartupSucceeded, 1) << "the plug-in starts all the same";
        EXPECT_EQ(ServerInterface, static_cast<DeviceServer*>(&server));
        HANDLE panel = OpenPanel();
        ClosePlugin(panel);
        EXPECT_EQ(server.Operations(),
                  (std::vector<std::string>{"RegisterSink", "Connect", "Disconnect"}));
        ExitFAR();
        started = false;
        EXPECT_TRUE(FolderContents().empty());
        setting.Remove();
        Forget();
    }
}

// Far has the file functions take OEM names, while the registry gives the path in ANSI, and OEM
// lacks some ANSI characters: the file must still be the one the path names, not a look-alike.
TEST_F(ServerTrace, OpensTheFileOfTheNameTheRegistryHolds) {
    const bool russian = GetACP() == 1251;
    // A Ukrainian capital I, and a capital A with a grave accent: neither has an OEM form.
    const std::string ansiName = russian ? "\xB2nfo trace.txt" : "R\xC0sum\xC0 trace.txt";
    const char* utf8Name = russian ? "\xD0\x86nfo trace.txt" : "R\xC3\x80sum\xC3\x80 trace.txt";
    SetTraceFile(PcPathFromNative(folder.path) + "\\" + ansiName);
#ifdef _WIN32
    SetFileApisToOEM();
#endif
    SessionSeen seen = PlaySession();
#ifdef _WIN32
    SetFileApisToANSI();
#endif
    EXPECT_TRUE(seen.Traced);
    fs::path expected = fs::path(folder.path) / fs::u8path(utf8Name);
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_GT(fs::file_size(expected), 0u);
    EXPECT_EQ(FolderContents().size(), 1u);
}

#ifndef _WIN32
// A FIFO would hang start-up at the open while nobody reads it, and later writes once its
// reader stops reading: it is refused either way, at once.
TEST_F(ServerTrace, AFifoIsRefusedWithoutWaiting) {
    TemporaryFolder fifoFolder;
    const std::string fifo = (fs::path(fifoFolder.path) / "trace.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (bool withReader : {false, true}) {
        SCOPED_TRACE(withReader ? "with a reader" : "without a reader");
        int reader = withReader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        SetTraceFile(PcPathFromNative(fifo));
        StartPlugin();
        EXPECT_EQ(host.MessageTexts(),
                  std::vector<std::string>{"msg2\nmsg" + std::to_string(MErrorTraceFile) + "\n" +
                                           OneLineSystemText(ERROR_OPEN_FAILED)});
        EXPECT_EQ(ServerInterface, static_cast<DeviceServer*>(&server));
        ExitFAR();
        started = false;
        if (reader >= 0) {
            char byte = 0;
            EXPECT_LE(read(reader, &byte, 1), 0) << "nothing was written into the FIFO";
            close(reader);
        }
        setting.Remove();
        Forget();
    }
}
#endif

}  // namespace
