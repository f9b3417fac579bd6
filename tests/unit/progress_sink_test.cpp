// The COM side of the callback object the server holds.
#include "fileops/progress_sink.h"

#include "exports/connectivity.h"
#include "hostlink/module_state.h"
#include "tests/support/plugin_fixture.h"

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

TEST_F(Sink, CountsReferences) {
    LONG before = Count();
    EXPECT_EQ(sink->AddRef(), static_cast<ULONG>(before + 1));
    EXPECT_EQ(sink->Release(), static_cast<ULONG>(before));
}

TEST_F(Sink, ReportsZeroAndIgnoresWhatItIsNotAskedFor) {
    DWORD out = 77;
    EXPECT_EQ(sink->ReportZero(5, &out), S_OK);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(sink->Ignore(1, 2), S_OK);
}

}  // namespace
