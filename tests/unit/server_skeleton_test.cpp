// The skeleton under every server of ours: each slot of the interface reaches its own handler
// through the server's Answer, a slot a server does not serve answers E_NOTIMPL, and IUnknown
// answers for the object's identifiers with one count, the last Release deleting the object
// unless it says otherwise.
#include "device/server_skeleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Serves every slot that has a handler, and names which handler each call reached.
class NamingServer final : public ServerSkeleton<NamingServer> {
public:
    // Handler names in the order the calls reached them. The slot test clears it before each call,
    // so it then holds just what that one call reached.
    std::vector<std::string> Reached;
    // Runs on across calls and is not reset, so the test compares it with a running total.
    int Answered = 0;

private:
    // Answer, Released and the handlers are private, so the skeleton's code can call them only
    // through these friendships.
    friend Skeleton;
    friend Unknown;

    // Counts before it runs the call and hands the result back unchanged. A slot that bypassed it
    // would still reach its handler but leave Answered one behind.
    template <class Call>
    HRESULT Answer(Call call) {
        ++Answered;
        return call();
    }
    // The test keeps this server on the stack, so nothing here may delete it, whatever the count.
    void Released(ULONG) {}
    HRESULT Named(const char* handler) {
        Reached.push_back(handler);
        return S_OK;
    }
    // Finds the name by comparing member pointers, since one handler stands for all the unserved
    // slots. A slot missing from the table adds no name, which leaves Reached empty and fails the
    // test's comparison.
    HRESULT NotServed(UnusedSlot slot) {
        const std::pair<UnusedSlot, const char*> unused[] = {
            {&DeviceServer::Unused4, "Unused4"},   {&DeviceServer::Unused5, "Unused5"},
            {&DeviceServer::Unused10, "Unused10"}, {&DeviceServer::Unused11, "Unused11"},
            {&DeviceServer::Unused12, "Unused12"}, {&DeviceServer::Unused15, "Unused15"},
            {&DeviceServer::Unused17, "Unused17"}, {&DeviceServer::Unused23, "Unused23"},
            {&DeviceServer::Unused24, "Unused24"}};
        for (const auto& [known, name] : unused)
            if (slot == known) Reached.push_back(name);
        return E_NOTIMPL;
    }
    // The handlers from here on ignore their arguments, which is why EverySlot can pass null
    // pointers and zeros.
    HRESULT ServeRegisterSink(ProgressSinkInterface*) { return Named("RegisterSink"); }
    HRESULT ServeConnect(DWORD) { return Named("Connect"); }
    HRESULT ServeDisconnect() { return Named("Disconnect"); }
    HRESULT ServeGetDriveLetters(const DevicePath*, char*, DWORD) {
        return Named("GetDriveLetters");
    }
    HRESULT ServeGetDrive(const DevicePath*, DeviceRecordObject**) { return Named("GetDrive"); }
    HRESULT ServeFileCopy(const DevicePath*, const DevicePath*, uint16_t) {
        return Named("FileCopy");
    }
    HRESULT ServeFileDelete(const DevicePath*) { return Named("FileDelete"); }
    HRESULT ServeFileMove(const DevicePath*, const DevicePath*, uint16_t) {
        return Named("FileMove");
    }
    HRESULT ServeListDirectory(const DevicePath*, DeviceEnumerator**, uint16_t*) {
        return Named("ListDirectory");
    }
    HRESULT ServeDirCreate(const DevicePath*) { return Named("DirCreate"); }
    HRESULT ServeDirRemove(const DevicePath*) { return Named("DirRemove"); }
    HRESULT ServeDirCopy(const DevicePath*, const DevicePath*, uint16_t) {
        return Named("DirCopy");
    }
    HRESULT ServeDirMove(const DevicePath*, const DevicePath*, uint16_t) {
        return Named("DirMove");
    }
    HRESULT ServeGetMachineInfo(DWORD, DeviceRecordObject**) { return Named("GetMachineInfo"); }
};

// Serves nothing at all; made with `new`, it tells when it is deleted.
class NothingServed final : public ServerSkeleton<NothingServed> {
public:
    // The flag belongs to the caller and must outlive the object, because the destructor writes to
    // it.
    explicit NothingServed(bool* deleted) : deleted_(deleted) {}
    ~NothingServed() { *deleted_ = true; }

private:
    bool* deleted_;
};

// Adds no handlers, so each answer comes from the skeleton's own defaults; the same holds for the
// record below.
class NothingListed final : public EnumeratorSkeleton<NothingListed> {};
class NoRecord final : public RecordSkeleton<NoRecord> {};

// Every slot of the interface, in slot order, by name.
std::vector<std::pair<const char*, std::function<HRESULT(DeviceServer&)>>> EverySlot() {
    // The calls go through a DeviceServer reference, so they take the interface's route and not a
    // handler directly. An entry's index plus 3, for the IUnknown methods ahead of it, is its slot
    // number: Unused4 has index 1, and 1 + 3 = 4. A new slot needs an entry here to be tested.
    return {
        {"RegisterSink", [](DeviceServer& s) { return s.RegisterSink(nullptr); }},
        {"Unused4", [](DeviceServer& s) { return s.Unused4(); }},
        {"Unused5", [](DeviceServer& s) { return s.Unused5(); }},
        {"Connect", [](DeviceServer& s) { return s.Connect(0); }},
        {"Disconnect", [](DeviceServer& s) { return s.Disconnect(); }},
        {"GetDriveLetters", [](DeviceServer& s) { return s.GetDriveLetters(nullptr, nullptr, 0); }},
        {"GetDrive", [](DeviceServer& s) { return s.GetDrive(nullptr, nullptr); }},
        {"Unused10", [](DeviceServer& s) { return s.Unused10(); }},
        {"Unused11", [](DeviceServer& s) { return s.Unused11(); }},
        {"Unused12", [](DeviceServer& s) { return s.Unused12(); }},
        {"FileCopy", [](DeviceServer& s) { return s.FileCopy(nullptr, nullptr, 0); }},
        {"FileDelete", [](DeviceServer& s) { return s.FileDelete(nullptr); }},
        {"Unused15", [](DeviceServer& s) { return s.Unused15(); }},
        {"FileMove", [](DeviceServer& s) { return s.FileMove(nullptr, nullptr, 0); }},
        {"Unused17", [](DeviceServer& s) { return s.Unused17(); }},
        {"ListDirectory",
         [](DeviceServer& s) { return s.ListDirectory(nullptr, nullptr, nullptr); }},
        {"DirCreate", [](DeviceServer& s) { return s.DirCreate(nullptr); }},
        {"DirRemove", [](DeviceServer& s) { return s.DirRemove(nullptr); }},
        {"DirCopy", [](DeviceServer& s) { return s.DirCopy(nullptr, nullptr, 0); }},
        {"DirMove", [](DeviceServer& s) { return s.DirMove(nullptr, nullptr, 0); }},
        {"Unused23", [](DeviceServer& s) { return s.Unused23(); }},
        {"Unused24", [](DeviceServer& s) { return s.Unused24(); }},
        {"GetMachineInfo", [](DeviceServer& s) { return s.GetMachineInfo(0, nullptr); }},
    };
}

bool IsUnused(const std::string& name) {
    // Searching backwards from position 0 can match only at the start: "Unused15" gives 0,
    // "FileCopy" gives npos.
    return name.rfind("Unused", 0) == 0;
}

TEST(ServerSkeleton, EverySlotReachesItsOwnHandlerThroughAnswer) {
    NamingServer server;
    int calls = 0;
    for (const auto& [name, call] : EverySlot()) {
        server.Reached.clear();
        HRESULT result = call(server);
        // Comparing the whole list catches a wrong handler, a missing one and one reached twice.
        EXPECT_EQ(server.Reached, std::vector<std::string>{name});
        EXPECT_EQ(result, IsUnused(name) ? E_NOTIMPL : S_OK) << name;
        EXPECT_EQ(server.Answered, ++calls) << name << " answered past Answer";
    }
}

TEST(ServerSkeleton, SlotsAServerDoesNotServeAnswerNotImplemented) {
    bool deleted = false;
    // Made with new because the last Release deletes it; a stack object would be destroyed twice.
    DeviceServer* server = new NothingServed(&deleted);
    for (const auto& [name, call] : EverySlot()) EXPECT_EQ(call(*server), E_NOTIMPL) << name;

    DeviceEnumerator* enumerator = new NothingListed;
    EXPECT_EQ(enumerator->Next(1, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(enumerator->Skip(1), E_NOTIMPL);
    EXPECT_EQ(enumerator->Reset(), E_NOTIMPL);
    EXPECT_EQ(enumerator->Clone(nullptr), E_NOTIMPL);
    // A new object starts with a count of 1, so a single Release returns 0 and ends it.
    EXPECT_EQ(enumerator->Release(), 0u);
    DeviceRecordObject* record = new NoRecord;
    EXPECT_EQ(record->GetRecord(nullptr), E_NOTIMPL);
    EXPECT_EQ(record->Release(), 0u);

    // The slot calls above must leave the count alone: the object is still alive here, and the one
    // Release that follows deletes it.
    EXPECT_FALSE(deleted);
    server->Release();
    EXPECT_TRUE(deleted);
}

TEST(ServerSkeleton, AnswersForItsIdentifiersWithOneCount) {
    bool deleted = false;
    DeviceServer* server = new NothingServed(&deleted);
    struct Case {
        const IID* iid;
        HRESULT result;
    } cases[] = {
        {&IID_IUnknown, S_OK},
        {&IID_DeviceServer, S_OK},
        {&IID_ProgressSink, E_NOINTERFACE},
        {&IID_IClassFactory, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Starts as a non-null dummy so that a refusal has to write null itself; a pointer that
        // began as null would pass even if left untouched.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(server->QueryInterface(*c.iid, &object), c.result);
        EXPECT_EQ(object, c.result == S_OK ? static_cast<void*>(server) : nullptr);
        if (c.result == S_OK) {
            // A granted query raises the count from 1 to 2, and this Release brings it back to 1.
            // Without it the counts checked after the loop would be off.
            EXPECT_EQ(server->Release(), 1u) << "the answer held a reference";
        }
    }
    // IID_IUnknown is an identifier the object answers for, so the error can come only from the
    // null pointer.
    EXPECT_EQ(server->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    EXPECT_EQ(server->AddRef(), 2u);
    EXPECT_EQ(server->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(server->Release(), 0u);
    EXPECT_TRUE(deleted);

    // An enumerator has no identifier of its own.
    DeviceEnumerator* enumerator = new NothingListed;
    void* object = nullptr;
    EXPECT_EQ(enumerator->QueryInterface(IID_DeviceServer, &object), E_NOINTERFACE);
    EXPECT_EQ(enumerator->QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(object, static_cast<void*>(enumerator));
    // Two references are held, one from new and one from the granted query; the refused query
    // added none.
    enumerator->Release();
    enumerator->Release();
}

}  // namespace
