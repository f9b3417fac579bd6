// The COM side of the callback object the server holds: its interfaces, its count and its life
// beside the server's references, and what it does with pointers and texts the server passes.
#include "fileops/progress_sink.h"

#include <cstring>
#include <string>
#include <vector>

#include "exports/connectivity.h"
#include "hostlink/module_state.h"
#include "tests/support/plugin_fixture.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

class Sink : public PluginTest {
protected:
    void SetUp() override {
        // The order matters: the fake server receives the sink only when StartPlugin registers it.
        PluginTest::SetUp();
        StartPlugin();
        sink = server.Sink;
        ASSERT_NE(sink, nullptr);
    }
    // Reads the counter directly, so that looking at it does not change it.
    LONG Count() { return SinkObject->RefCount; }
    ProgressSinkInterface* sink = nullptr;
};

TEST_F(Sink, AnswersForItsTwoInterfacesOnly) {
    LONG before = Count();
    for (const IID* iid : {&IID_IUnknown, &IID_ProgressSink}) {
        // A non-null start value shows that the call writes the pointer on both paths: the sink on
        // success, null on refusal.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(sink->QueryInterface(*iid, &object), S_OK);
        EXPECT_EQ(object, static_cast<void*>(sink));
        // Gives back the reference that a successful QueryInterface adds.
        sink->Release();
    }
    EXPECT_EQ(Count(), before);

    void* object = reinterpret_cast<void*>(1);
    // E_NOINTERFACE. A refusal must leave the count as it was.
    EXPECT_EQ(sink->QueryInterface(IID_DeviceServer, &object), static_cast<HRESULT>(0x80004002u));
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(Count(), before);
}

TEST_F(Sink, CountsReferencesInTheWordAfterItsTable) {
    EXPECT_EQ(Count(), 2) << "the module's reference and the server's";
    EXPECT_EQ(sink->AddRef(), 3u);
    EXPECT_EQ(sink->Release(), 2u);
    // A server written against the interface reads the count where COM objects keep it.
    const char* object = reinterpret_cast<const char*>(SinkObject);
    const char* count = reinterpret_cast<const char*>(&SinkObject->RefCount);
    EXPECT_EQ(count - object, static_cast<std::ptrdiff_t>(sizeof(void*)));
}

TEST_F(Sink, ReportsZeroAndIgnoresWhatItIsNotAskedFor) {
    DWORD out = 77;
    EXPECT_EQ(sink->ReportZero(5, &out), S_OK);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(sink->Ignore(1, 2), S_OK);
}

// A null out pointer is refused with E_POINTER, and nothing is counted or drawn for it.
TEST_F(Sink, ANullOutPointerIsRefusedAndTouchesNothing) {
    const HRESULT pointerError = static_cast<HRESULT>(0x80004003u);
    LONG before = Count();
    EXPECT_EQ(sink->QueryInterface(IID_ProgressSink, nullptr), pointerError);
    EXPECT_EQ(sink->QueryInterface(IID_DeviceServer, nullptr), pointerError);
    EXPECT_EQ(sink->ReportZero(5, nullptr), pointerError);
    EXPECT_EQ(sink->OnProgress(50, nullptr), pointerError);
    EXPECT_EQ(Count(), before);

    // Within a transfer too: no box, and the copy goes on.
    HANDLE panel = OpenPanel();
    PlaceAt(*static_cast<DevicePanel*>(panel), "C:\\Docs\\");
    std::vector<HRESULT> results;
    server.DuringTransfer = [&results](FakeServer& s) {
        results.push_back(s.Sink->OnProgress(50, nullptr));
    };
    PluginPanelItem items[] = {MakeItem("a"), MakeItem("b")};
    char dest[kFarPathSize] = "D:\\T";
    Forget();
    EXPECT_EQ(GetFiles(panel, items, 2, 0, dest, OPM_SILENT), 1);
    EXPECT_EQ(results, (std::vector<HRESULT>{pointerError, pointerError}));
    EXPECT_EQ(server.CallsOf("FileCopy").size(), 2u);
    for (const HostCall& call : host.CallsOf("Message")) EXPECT_NE(call.Flags, FMSG_ALLINONE);
    ClosePlugin(panel);
}

// ExitFAR lets go of the server, which gives back its reference, then gives back the module's:
// the sink is freed by the last release, and a server that still holds it after ExitFAR reaches
// a live object until its own release. (The AddressSanitizer build catches a sink freed too
// early or reached after it was freed; its leak check catches one never freed.)
class SinkLife : public PluginTest {};

TEST_F(SinkLife, AServerStillHoldingTheSinkAfterExitFarKeepsItAlive) {
    StartPlugin();
    ProgressSinkInterface* held = server.Sink;
    ASSERT_NE(held, nullptr);
    // A reference the server takes for a thread of its own and gives back late.
    EXPECT_EQ(held->AddRef(), 3u);
    ExitFAR();
    started = false;
    EXPECT_EQ(SinkObject, nullptr);

    EXPECT_EQ(held->AddRef(), 2u) << "one reference left: the server's";
    EXPECT_EQ(held->Release(), 1u);
    DWORD out = 9;
    EXPECT_EQ(held->ReportZero(0, &out), S_OK);
    EXPECT_EQ(out, 0u);
    int32_t cancel = 7;
    EXPECT_EQ(held->OnProgress(10, &cancel), S_OK);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(held->Release(), 0u);
}

// Readable bytes that end where an unreadable page starts: a read past the end faults.
class GuardedBytes {
public:
    GuardedBytes() {
#ifdef _WIN32
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        page_ = system.dwPageSize;
        void* pages = VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        DWORD previous = 0;
        if (pages != nullptr &&
            VirtualProtect(static_cast<char*>(pages) + page_, page_, PAGE_NOACCESS, &previous))
            pages_ = static_cast<char*>(pages);
#else
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* pages =
            mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages != MAP_FAILED &&
            mprotect(static_cast<char*>(pages) + page_, page_, PROT_NONE) == 0)
            pages_ = static_cast<char*>(pages);
#endif
    }
    ~GuardedBytes() {
        if (pages_ == nullptr) return;
#ifdef _WIN32
        VirtualFree(pages_, 0, MEM_RELEASE);
#else
        munmap(pages_, 2 * page_);
#endif
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    bool Made() const {
        return pages_ != nullptr;
    }
    // `length` copies of `fill`, without a terminator, the last one right before the guard.
    const char* Text(size_t length, char fill) {
        char* start = pages_ + page_ - length;
        std::memset(start, fill, length);
        return start;
    }

private:
    char* pages_ = nullptr;
    size_t page_ = 0;
};

class ServerText : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        PlaceAt(*panel, "C:\\Docs\\");
    }
    // The progress box drawn for one OnProgressText with `text` during a copy.
    std::string BoxFor(const char* text) {
        Forget();
        server.DuringTransfer = [text](FakeServer& s) {
            EXPECT_EQ(s.Sink->OnProgressText(text), S_OK);
        };
        PluginPanelItem item = MakeItem("a");
        char dest[kFarPathSize] = "D:\\T";
        GetFiles(handle, &item, 1, 0, dest, OPM_SILENT);
        for (const HostCall& call : host.CallsOf("Message"))
            if (call.Flags == FMSG_ALLINONE) return call.Text;
        return "";
    }
};

// A server text without a terminator is read no further than the 260 bytes of a path: what is
// shown is its first 259, as if it ended there.
TEST_F(ServerText, AnUnterminatedTextIsReadWithinItsField) {
    GuardedBytes guarded;
    if (!guarded.Made()) GTEST_SKIP() << "no unreadable page can be placed here";
    const std::string expected = BoxFor(std::string(259, 'x').c_str());
    ASSERT_NE(expected, "");
    for (size_t length : {size_t{260}, size_t{261}, size_t{4000}}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(BoxFor(guarded.Text(length, 'x')), expected);
    }
    // A short text that ends right before the guard, as a text should.
    const char* shortText = guarded.Text(6, 'y');
    const_cast<char*>(shortText)[5] = '\0';
    EXPECT_NE(BoxFor(shortText).find("\nyyyyy\n"), std::string::npos);
}

}  // namespace
