// The tracing wrapper of the server on its own, over the scripted fake server: one line per call
// with its arguments, its result, what came back and a summary of the progress callbacks it
// brought, and every call and callback handed on unchanged.
#include "device/traced_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/records.h"
#include "device/trace_log.h"
#include "host/tests/temporary_folder.h"
#include "platform/pc_path.h"
#include "tests/support/fake_server.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/trace_file.h"

namespace {

// The plug-in's sink as the wrapper meets it: every callback kept, a stop answered from a given
// percent on, references counted. Callbacks may come on two threads at once.
class RecordingSink final : public ProgressSinkInterface {
public:
    // Both accepted ids give the same pointer. Any other id leaves the caller's pointer null, as
    // it is cleared before the check.
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0 &&
            std::memcmp(&iid, &IID_ProgressSink, sizeof iid) != 0)
            return E_NOINTERFACE;
        *object = static_cast<ProgressSinkInterface*>(this);
        // The pointer handed out carries a reference of its own, which the caller gives back with
        // Release. The tests compare exact counts, so leaving this out would show there.
        AddRef();
        return S_OK;
    }
    // Refs is a plain count: reaching zero destroys nothing, since each sink is a local variable
    // of its test. It starts at 1 for the test itself, so a count of 2 means one reference is held
    // elsewhere.
    ULONG TRELLON_COM_CALL AddRef() override { return ++Refs; }
    ULONG TRELLON_COM_CALL Release() override { return --Refs; }
    HRESULT TRELLON_COM_CALL OnProgress(uint16_t percent, int32_t* cancel) override {
        std::lock_guard<std::mutex> guard(lock);
        Percents.push_back(percent);
        *cancel = percent >= StopFrom ? 1 : 0;
        return S_OK;
    }
    HRESULT TRELLON_COM_CALL OnProgressText(const char* text) override {
        std::lock_guard<std::mutex> guard(lock);
        // The text is copied into a string, so the caller's buffer need not outlive the callback.
        Texts.push_back(text);
        return S_OK;
    }
    // The last two methods answer with success and leave no mark in Percents or Texts.
    HRESULT TRELLON_COM_CALL ReportZero(DWORD, DWORD* out) override {
        *out = 0;
        return S_OK;
    }
    HRESULT TRELLON_COM_CALL Ignore(DWORD, DWORD) override { return S_OK; }

    std::atomic<ULONG> Refs{1};
    // The default lies above every percent the tests send, so a sink stops nothing until a test
    // lowers it; 0 stops at every callback. Tests set it between calls, not while callbacks run.
    uint16_t StopFrom = 0xFFFF;
    // Guards Percents and Texts, which two threads may extend at once. Refs is atomic instead, as
    // references are counted without the lock.
    std::mutex lock;
    std::vector<uint16_t> Percents;
    std::vector<std::string> Texts;
};

// Puts the wrapper between a test and the fake server. SetUp opens a trace file in a temporary
// folder and wraps the server, the test calls through `traced`, and Finish releases the wrapper
// and reads the file back. Lines are therefore compared only after the last call, and a test can
// call nothing on `traced` after Finish.
class TracedServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        native = (std::filesystem::path(folder.path) / "trace.txt").string();
        DWORD error = 0;
        TraceLog* log = OpenTraceAt(native, &error);
        ASSERT_NE(log, nullptr) << "error " << error;
        // The wrapper takes over a reference of the caller's, as the plug-in hands it the one
        // that CoCreateInstance gave.
        server.AddRef();
        // The log goes to the wrapper as well: nothing in this fixture drops it, and the file is
        // closed when the wrapper is released.
        traced = MakeTracedServer(&server, log);
        ASSERT_NE(traced, nullptr);
    }
    // Releases the wrapper only when Finish did not, as when a fatal assertion ends the test
    // early. GoogleTest also runs TearDown after a SetUp that failed, and then `traced` may still
    // be null.
    void TearDown() override {
        if (traced != nullptr) traced->Release();
    }

    // Lets go of the wrapper, which closes the file, and gives the calls the file holds.
    // The calls, their zero runs written out; `written`: as the file holds them.
    std::vector<std::string> Finish(bool written = false) {
        traced->Release();
        // Keeps TearDown from releasing the wrapper a second time.
        traced = nullptr;
        // SetUp raised the count from 1 to 2, and the wrapper's release brings it back to 1. The
        // same number stands in the trace's last line, "Release() -> 1".
        EXPECT_EQ(server.Refs, 1u) << "the wrapper gives back every reference it took";
        TraceFile trace = ReadTraceFile(native);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(trace.Faults.empty()) << trace.Faults.front();
        return written ? trace.Written : trace.Calls;
    }

    TemporaryFolder folder;
    std::string native;
    FakeServer server;
    // The fixture's one reference to the wrapper; null before SetUp has made it and again after
    // Finish.
    DeviceServer* traced = nullptr;
};

// Goes through the server's methods once or twice each and compares the whole trace, so the
// expected list must keep the order of the calls. Objects that come back are numbered in order of
// appearance, the drive #1 and the machine info #2, and their own calls are written under that
// number.
TEST_F(TracedServerTest, WritesEveryCallWithItsArgumentsItsResultAndWhatCameBack) {
    // The length is passed because the text holds a zero byte: C, zero, D make three bytes, where
    // strlen would stop after one.
    SetLetters(server, "C\0D", 3);
    server.DriveRecords['C'] = MakeDriveRecord("C:", "Main memory", 0x1A2B3C4D, 32768, 4096);
    server.MachineInfo.assign(MachineInfoLayout::kRecordSize, 0x5A);
    // Results are used up one per call: the first GetDriveLetters succeeds and the second answers
    // 5. An operation with no result listed succeeds.
    server.Results["GetDriveLetters"] = {0, 5};
    server.Results["FileCopy"] = {183};
    server.Results["DirRemove"] = {995};
    server.Results["Disconnect"] = {1167};

    DevicePath root = PathArgument(kLocationDevice, "C:\\");
    DevicePath missing = PathArgument(kLocationDevice, "X:\\");
    DevicePath notes = PathArgument(kLocationDevice, "C:\\Notes.txt");
    DevicePath pcNotes = PathArgument(kLocationPc, "P:\\pc\\Notes.txt");
    DevicePath pcFolder = PathArgument(kLocationPc, "P:\\pc");
    // A byte outside ASCII makes the trace add the path's bytes in hex after the text, here 52 E9
    // 73 for the start of the name.
    DevicePath resume = PathArgument(kLocationDevice, "C:\\R\xE9sum\xE9.txt");
    // Two oddities in one path: a location that is neither the device nor the PC is written as its
    // number, and the tab is written as "?" with the real byte, 09, in the hex that follows.
    DevicePath oddTag = PathArgument(7, "a\tb");

    char letters[32] = {};
    DeviceRecordObject* drive = nullptr;
    DeviceRecordObject* info = nullptr;
    const uint8_t* record = nullptr;
    void* object = nullptr;
    EXPECT_EQ(traced->Connect(10000), S_OK);
    EXPECT_EQ(traced->GetDriveLetters(&root, letters, sizeof letters), S_OK);
    EXPECT_EQ(std::string(letters, 3), std::string("C\0D", 3));
    // The letters of the first call are still in the buffer, yet the trace line for this one ends
    // at "-> 5": what came back is written only after a success. Codes such as 5 are positive, so
    // SUCCEEDED would accept them; success here means S_OK.
    EXPECT_EQ(traced->GetDriveLetters(&root, letters, sizeof letters), 5);
    ASSERT_EQ(traced->GetDrive(&root, &drive), S_OK);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->GetRecord(&record), S_OK);
    // The caller reads the server's own record in place, as without the trace.
    EXPECT_EQ(record, server.Objects.back()->Bytes.data());
    // `drive` still points to the first object, so the null expected next shows that a failed call
    // clears the caller's pointer.
    EXPECT_EQ(traced->GetDrive(&missing, &drive), static_cast<HRESULT>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(drive, nullptr);
    EXPECT_EQ(traced->FileCopy(&notes, &pcNotes, 1), 183);
    EXPECT_EQ(traced->FileMove(&pcNotes, &root, 0), S_OK);
    EXPECT_EQ(traced->DirCopy(&root, &pcFolder, 0), S_OK);
    EXPECT_EQ(traced->DirMove(&root, &pcFolder, 1), S_OK);
    EXPECT_EQ(traced->FileDelete(&resume), S_OK);
    EXPECT_EQ(traced->DirCreate(&oddTag), S_OK);
    EXPECT_EQ(traced->DirRemove(&root), 995);
    // A result with the high bit set is written in hex, 0x80004001, while small codes such as 995
    // stay decimal.
    EXPECT_EQ(traced->Unused17(), E_NOTIMPL);
    ASSERT_EQ(traced->GetMachineInfo(2, &info), S_OK);
    EXPECT_EQ(info->GetRecord(&record), S_OK);
    EXPECT_EQ(record, server.Objects.back()->Bytes.data());
    EXPECT_EQ(traced->Disconnect(), 1167);
    ASSERT_EQ(traced->QueryInterface(IID_DeviceServer, &object), S_OK);
    EXPECT_EQ(object, static_cast<DeviceServer*>(&server)) << "what it gives is the server's own";
    // QueryInterface added a reference to the server itself, not to the wrapper. It is given back
    // directly, which writes no trace line; without this Finish would find a count of 2.
    server.Release();

    const std::string driveHex = HexOf(server.DriveRecords['C']);
    // The buffer has 32 bytes and the server filled three, so 29 zero bytes follow, two digits
    // each. They are spelled out because Finish gives the lines with zero runs expanded by
    // default.
    const std::string lettersHex = "430044" + std::string(2 * 29, '0');
    EXPECT_EQ(Finish(),
              (std::vector<std::string>{
                  "Connect(timeout=10000) -> 0",
                  "GetDriveLetters(where=device:\"C:\\\", size=32) -> 0 letters=" + lettersHex,
                  "GetDriveLetters(where=device:\"C:\\\", size=32) -> 5",
                  "GetDrive(root=device:\"C:\\\") -> 0 drive=#1",
                  "#1.GetRecord() -> 0 record=572:" + driveHex,
                  "GetDrive(root=device:\"X:\\\") -> 3",
                  "FileCopy(source=device:\"C:\\Notes.txt\", target=pc:\"P:\\pc\\Notes.txt\", "
                  "overwrite=1) -> 183",
                  "FileMove(source=pc:\"P:\\pc\\Notes.txt\", target=device:\"C:\\\", "
                  "overwrite=0) -> 0",
                  "DirCopy(source=device:\"C:\\\", target=pc:\"P:\\pc\", overwrite=0) -> 0",
                  "DirMove(source=device:\"C:\\\", target=pc:\"P:\\pc\", overwrite=1) -> 0",
                  "FileDelete(path=device:\"C:\\R\xE9sum\xE9.txt\"[hex 433A5C52E973756DE92E747874])"
                  " -> 0",
                  "DirCreate(path=7:\"a?b\"[hex 610962]) -> 0",
                  "DirRemove(path=device:\"C:\\\") -> 995",
                  "Unused17() -> 0x80004001",
                  "GetMachineInfo(kind=2) -> 0 info=#2",
                  "#2.GetRecord() -> 0 record=138:" + HexOf(server.MachineInfo),
                  "Disconnect() -> 1167",
                  "QueryInterface(iid={C7FDCD80-4E38-11D2-A7C6-0060087AC800}) -> 0",
                  "Release() -> 1",
              }));
}

// One counter numbers the enumerator and the entries it gives: the enumerator is #1 and the four
// slots of the first Next are #2 to #5. Empty slots use up numbers too, so entries[1] is #3 and
// the nulls are #4 and #5.
TEST_F(TracedServerTest, NumbersTheEntriesItWrapsAndReadsNoMoreThanWasAskedFor) {
    server.Directories["C:\\*.*"] = {MakeEntryRecord("Notes.txt", "NOTES.TXT", 0x20, 52),
                                     MakeEntryRecord("Old", "OLD", 0x10)};
    DevicePath pattern = PathArgument(kLocationDevice, "C:\\*.*");
    DeviceEnumerator* enumerator = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(traced->ListDirectory(&pattern, &enumerator, &count), S_OK);
    EXPECT_EQ(count, 2);

    // Two given, four asked for, six claimed: the caller's array holds four, two stay empty.
    server.FetchedCount = 6;
    DeviceRecordObject* entries[4] = {};
    ULONG fetched = 0;
    EXPECT_EQ(enumerator->Reset(), S_OK);
    EXPECT_EQ(enumerator->Next(4, entries, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 6u);
    ASSERT_NE(entries[1], nullptr);
    EXPECT_EQ(entries[2], nullptr);
    EXPECT_EQ(entries[3], nullptr);
    const uint8_t* record = nullptr;
    EXPECT_EQ(entries[1]->GetRecord(&record), S_OK);
    EXPECT_EQ(record, server.Objects[1]->Bytes.data());
    // Back to the true count: both entries have been given, so the next call reports 0 and its
    // line names no entries.
    server.FetchedCount.reset();
    EXPECT_EQ(enumerator->Next(1, entries, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    DeviceEnumerator* copy = nullptr;
    EXPECT_EQ(enumerator->Clone(&copy), E_NOTIMPL);
    EXPECT_EQ(enumerator->Skip(1), E_NOTIMPL);

    // The enumerator starts with one reference, so these counts run 2, 1, 0. The server's own
    // enumerator must survive the first Release and go exactly once, with the second.
    EXPECT_EQ(enumerator->AddRef(), 2u);
    EXPECT_EQ(enumerator->Release(), 1u);
    EXPECT_EQ(server.EnumeratorsReleased, 0);
    EXPECT_EQ(enumerator->Release(), 0u);
    EXPECT_EQ(server.EnumeratorsReleased, 1) << "the server's enumerator goes with the last one";

    EXPECT_EQ(Finish(), (std::vector<std::string>{
                            "ListDirectory(pattern=device:\"C:\\*.*\") -> 0 enumerator=#1 count=2",
                            "#1.Reset() -> 0",
                            "#1.Next(count=4) -> 1 fetched=6 entries=#2..#5 null=#4,#5",
                            "#3.GetRecord() -> 0 record=304:" + HexOf(server.Objects[1]->Bytes),
                            "#1.Next(count=1) -> 1 fetched=0",
                            "#1.Clone() -> 0x80004001",
                            "#1.Skip(count=1) -> 0x80004001",
                            "#1.AddRef() -> 2",
                            "#1.Release() -> 1",
                            "#1.Release() -> 0",
                            "Release() -> 1",
                        }));
}

TEST_F(TracedServerTest, CutsALineTooLongForItsRoom) {
    SetLetters(server, "C", 1);
    DevicePath root = PathArgument(kLocationDevice, "C:\\");
    // Bytes that no zero run shortens.
    std::vector<char> letters(3000, 'x');
    // The server writes only the first byte, 43 in hex, and the other 2999 stay "x", 78 in hex.
    // That makes 6000 digits, more than a line has room for.
    EXPECT_EQ(traced->GetDriveLetters(&root, letters.data(), 3000), S_OK);

    // Asks for the lines as the file holds them, since it is the length in the file that is
    // checked.
    std::vector<std::string> calls = Finish(true);
    ASSERT_EQ(calls.size(), 2u);
    const std::string& cut = calls[0];
    EXPECT_EQ(cut.size(), kTraceLineRoom);
    EXPECT_EQ(cut.rfind("GetDriveLetters(where=device:\"C:\\\", size=3000) -> 0 letters=43", 0),
              0u);
    // The dots count towards the room, and the cut falls after a whole byte, not between its two
    // digits.
    EXPECT_EQ(cut.substr(cut.size() - 5), "78...");
    // The cut ends with its line: the next call is written whole on a line of its own.
    EXPECT_EQ(calls[1], "Release() -> 1");
}

TEST_F(TracedServerTest, SumsUpTheProgressCallbacksOfEachCallOnItsLine) {
    RecordingSink sink;
    ASSERT_EQ(traced->RegisterSink(&sink), S_OK);
    ASSERT_NE(server.Sink, nullptr);
    EXPECT_NE(server.Sink, &sink) << "the server calls back through the wrapper";
    EXPECT_EQ(sink.Refs, 2u) << "the server's reference is the plug-in's sink's";
    void* asked = nullptr;
    ASSERT_EQ(server.Sink->QueryInterface(IID_ProgressSink, &asked), S_OK);
    EXPECT_EQ(asked, server.Sink) << "what the server asks for leads back to the wrapper";
    // The wrapper passes reference counting on to the plug-in's sink: QueryInterface took its
    // count from 2 to 3, and this Release answers 2.
    EXPECT_EQ(static_cast<ProgressSinkInterface*>(asked)->Release(), 2u);

    // Five callbacks with two texts between them, the last two answered with a stop.
    std::vector<int32_t> answers;
    std::vector<uint16_t> percents;
    // Both vectors are captured by reference, so the test changes the callbacks of later calls by
    // filling `percents` anew.
    server.DuringTransfer = [&answers, &percents](FakeServer& s) {
        for (uint16_t percent : percents) {
            if (percent == 20 || percent == 60) s.Sink->OnProgressText("Music\\one.mp3");
            // Neither 0 nor 1, so an answer that was never written would show up in `answers`.
            int32_t cancel = 7;
            s.Sink->OnProgress(percent, &cancel);
            answers.push_back(cancel);
        }
    };
    DevicePath notes = PathArgument(kLocationDevice, "C:\\Notes.txt");
    DevicePath pcNotes = PathArgument(kLocationPc, "P:\\pc\\Notes.txt");
    DevicePath music = PathArgument(kLocationDevice, "C:\\Music");
    DevicePath pcFolder = PathArgument(kLocationPc, "P:\\pc");
    percents = {20, 40, 60, 80, 100};
    // Stops are listed as number@percent, counting progress callbacks from 1 and leaving texts
    // out: 80 is the fourth and 100 the fifth, hence "4@80%,5@100%".
    sink.StopFrom = 80;
    server.Results["FileCopy"] = {995};
    EXPECT_EQ(traced->FileCopy(&notes, &pcNotes, 0), 995);
    EXPECT_EQ(sink.Percents, percents);
    EXPECT_EQ(sink.Texts, (std::vector<std::string>{"Music\\one.mp3", "Music\\one.mp3"}));
    EXPECT_EQ(answers, (std::vector<int32_t>{0, 0, 0, 1, 1})) << "the answers reach the server";

    // A call without callbacks shows nothing of the one before it.
    percents.clear();
    EXPECT_EQ(traced->FileMove(&pcNotes, &notes, 1), S_OK);

    // A server that goes on after the stops: eight are listed, the rest counted.
    percents = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    // Every callback is now answered with a stop: of the eleven, eight are listed and the
    // remaining three become "+3".
    sink.StopFrom = 0;
    EXPECT_EQ(traced->DirCopy(&music, &pcFolder, 0), S_OK);

    EXPECT_EQ(Finish(),
              (std::vector<std::string>{
                  "RegisterSink(sink) -> 0",
                  "FileCopy(source=device:\"C:\\Notes.txt\", target=pc:\"P:\\pc\\Notes.txt\", "
                  "overwrite=0) -> 995 progress=5 last=100% texts=2 cancelled-at=4@80%,5@100%",
                  "FileMove(source=pc:\"P:\\pc\\Notes.txt\", target=device:\"C:\\Notes.txt\", "
                  "overwrite=1) -> 0",
                  "DirCopy(source=device:\"C:\\Music\", target=pc:\"P:\\pc\", overwrite=0) -> 0 "
                  "progress=11 last=100% texts=2 cancelled-at=1@0%,2@10%,3@20%,4@30%,5@40%,6@50%,"
                  "7@60%,8@70%,+3",
                  "Release() -> 1",
              }));
    EXPECT_EQ(sink.Refs, 1u) << "the server gave back its reference to the plug-in's sink";
}

// A server may call back on a thread of its own while Far's thread is in the call as well.
TEST_F(TracedServerTest, CountsCallbacksThatComeOnTwoThreadsAtOnce) {
    constexpr int kCallsPerThread = 2000;
    RecordingSink sink;
    ASSERT_EQ(traced->RegisterSink(&sink), S_OK);
    server.DuringTransfer = [](FakeServer& s) {
        ProgressSinkInterface* callbacks = s.Sink;
        auto callBack = [callbacks] {
            for (int call = 0; call < kCallsPerThread; ++call) {
                int32_t cancel = 0;
                // Both threads send the same percent, so "last=50%" holds whichever of them comes
                // last.
                callbacks->OnProgress(50, &cancel);
                callbacks->OnProgressText("Music\\two.mp3");
            }
        };
        std::thread other(callBack);
        callBack();
        // The join comes before the transfer returns, so all callbacks are counted when the
        // FileCopy line is written. It also lets the test read Percents below without the lock.
        other.join();
    };
    DevicePath notes = PathArgument(kLocationDevice, "C:\\Notes.txt");
    DevicePath pcNotes = PathArgument(kLocationPc, "P:\\pc\\Notes.txt");
    EXPECT_EQ(traced->FileCopy(&notes, &pcNotes, 0), S_OK);
    std::vector<std::string> calls = Finish();
    ASSERT_EQ(calls.size(), 3u);
    // Two threads with 2000 rounds each give 4000 progress callbacks and 4000 texts; a lost update
    // in the wrapper's counts would make either number smaller. The sink asks for no stop, so the
    // line has no "cancelled-at" part.
    EXPECT_EQ(calls[1],
              "FileCopy(source=device:\"C:\\Notes.txt\", target=pc:\"P:\\pc\\Notes.txt\", "
              "overwrite=0) -> 0 progress=4000 last=50% texts=4000");
    EXPECT_EQ(sink.Percents.size(), 4000u);
}

}  // namespace
