#include "device/traced_server.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "device/counting_sink.h"
#include "device/records.h"

namespace {

// How much of each record the trace shows: what the plug-in itself reads of it.
constexpr size_t kDriveRecordShown = DriveRecordLayout::kSize;
constexpr size_t kEntryRecordShown = DirEntryLayout::kRecordSize;
constexpr size_t kMachineInfoShown = MachineInfoLayout::kRecordSize;

// Object number 0 stands for the server itself, whose calls carry no number.
constexpr uint32_t kServerItself = 0;

// One argument as a call's line shows it: name=value, or a word of its own.
struct Argument {
    enum class Kind { Number, Path, Guid, Word };

    Argument(const char* name, uint32_t number) : name(name), kind(Kind::Number), number(number) {}
    Argument(const char* name, const DevicePath* path) : name(name), kind(Kind::Path), path(path) {}
    Argument(const char* name, const GUID& guid) : name(name), kind(Kind::Guid), guid(&guid) {}
    explicit Argument(const char* word) : name(word), kind(Kind::Word) {}

    const char* name;
    Kind kind;
    uint32_t number = 0;
    const DevicePath* path = nullptr;
    const GUID* guid = nullptr;
};

using Arguments = std::initializer_list<Argument>;

void WriteArgument(TraceLine& line, const Argument& argument) {
    line.Text(argument.name);
    if (argument.kind == Argument::Kind::Word) return;
    line.Text("=");
    if (argument.kind == Argument::Kind::Number) line.Number(argument.number);
    if (argument.kind == Argument::Kind::Path) line.Path(argument.path);
    if (argument.kind == Argument::Kind::Guid) line.Guid(*argument.guid);
}

// What a call's line shows after its result when the call gives nothing back.
constexpr auto kNoOutputs = [](TraceLine&, HRESULT) {};

// "#N." for an object the server handed out, nothing for the server itself; then the call.
void Begin(TraceLine& line, uint32_t object, const char* call) {
    if (object != kServerItself) {
        line.Object(object);
        line.Text(".");
    }
    line.Text(call);
}

// "[#N.]call(arguments) -> result": how every line of a call starts.
void StartCallLine(TraceLine& line, uint32_t object, const char* call, Arguments arguments,
                   HRESULT result) {
    Begin(line, object, call);
    line.Text("(");
    const char* separator = "";
    for (const Argument& argument : arguments) {
        line.Text(separator);
        WriteArgument(line, argument);
        separator = ", ";
    }
    line.Text(") -> ");
    line.Code(result);
}

// The three calls every COM object answers, the same for each wrapper.
void TraceQueryInterface(TraceLog* log, uint32_t object, REFIID iid, HRESULT result) {
    TraceLine line;
    StartCallLine(line, object, "QueryInterface", {{"iid", iid}}, result);
    log->Write(line);
}

void TraceReferenceCount(TraceLog* log, uint32_t object, const char* call, ULONG count) {
    TraceLine line;
    Begin(line, object, call);
    line.Text("() -> ");
    line.Number(count);
    log->Write(line);
}

// A drive, entry or machine-information object. It is kept by whoever made it and never deletes
// itself: the plug-in does not release these objects.
class TracedRecord final : public DeviceRecordObject {
public:
    // Setup is apart from construction because an enumerator makes these in arrays. Until it has
    // run, inner_ and log_ are null and no call but Number may be made.
    void Wrap(DeviceRecordObject* inner, size_t shown, uint32_t number, TraceLog* log) {
        inner_ = inner;
        shown_ = shown;
        number_ = number;
        log_ = log;
    }
    uint32_t Number() const { return number_; }

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        HRESULT result = inner_->QueryInterface(iid, object);
        TraceQueryInterface(log_, number_, iid, result);
        return result;
    }
    ULONG TRELLON_COM_CALL AddRef() override {
        ULONG count = inner_->AddRef();
        TraceReferenceCount(log_, number_, "AddRef", count);
        return count;
    }
    ULONG TRELLON_COM_CALL Release() override {
        ULONG count = inner_->Release();
        TraceReferenceCount(log_, number_, "Release", count);
        return count;
    }
    HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) override {
        HRESULT result = inner_->GetRecord(record);
        TraceLine line;
        StartCallLine(line, number_, "GetRecord", {}, result);
        line.Text(" record=");
        if (record == nullptr || *record == nullptr) {
            line.Text("null");
        } else {
            line.Number(static_cast<uint32_t>(shown_));
            line.Text(":");
            line.Hex(*record, shown_);
        }
        log_->Write(line);
        return result;
    }

private:
    DeviceRecordObject* inner_ = nullptr;
    size_t shown_ = 0;
    uint32_t number_ = 0;
    TraceLog* log_ = nullptr;
};

// The IUnknown of a wrapper that lives as long as the references to it (the enumerators and the
// server): each call goes through to the inner object and is traced under the wrapper's number,
// and the last Release deletes the wrapper; the inner object keeps its own count.
//
// Traced is the one way every other slot goes through: it makes the call on the inner object
// with the slot's own arguments and writes its line, "call(arguments) -> result" and what
// `outputs(line, result)` adds. How the call is made and the line written is the wrapper's
// (Wrapper::Make and Wrapper::Finish): the server counts the progress callbacks in between.
template <class Interface, class Wrapper>
class SelfCountedWrapper : public Interface {
public:
    uint32_t Number() const { return number_; }

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        HRESULT result = inner_->QueryInterface(iid, object);
        TraceQueryInterface(log_, number_, iid, result);
        return result;
    }
    ULONG TRELLON_COM_CALL AddRef() override {
        ULONG count = inner_->AddRef();
        ++references_;
        TraceReferenceCount(log_, number_, "AddRef", count);
        return count;
    }
    ULONG TRELLON_COM_CALL Release() override {
        ULONG count = inner_->Release();
        TraceReferenceCount(log_, number_, "Release", count);
        if (--references_ == 0) delete static_cast<Wrapper*>(this);
        return count;
    }

protected:
    SelfCountedWrapper(Interface* inner, TraceLog* log, uint32_t number)
        : inner_(inner), log_(log), number_(number) {}

    template <class Slot, class Outputs, class... Args>
    HRESULT Traced(const char* call, Arguments arguments, Outputs outputs, Slot slot,
                   Args... args) {
        Wrapper& self = static_cast<Wrapper&>(*this);
        HRESULT result = self.Make([&] { return (inner_->*slot)(args...); });
        TraceLine line;
        StartCallLine(line, number_, call, arguments, result);
        outputs(line, result);
        self.Finish(line);
        return result;
    }
    template <class Call>
    HRESULT Make(Call call) {
        return call();
    }
    void Finish(TraceLine& line) { log_->Write(line); }

    Interface* inner_;
    TraceLog* log_;
    const uint32_t number_;

private:
    // Starts at 1 for the reference on the inner object that the wrapper takes over; no AddRef is
    // made for it.
    ULONG references_ = 1;
};

class TracedEnumerator final : public SelfCountedWrapper<DeviceEnumerator, TracedEnumerator> {
public:
    // Takes over the caller's reference on `inner`; null when there is no memory.
    static TracedEnumerator* Create(DeviceEnumerator* inner, TraceLog* log) {
        TracedEnumerator* wrapper = new (std::nothrow) TracedEnumerator(inner, log);
        if (wrapper != nullptr) log->Hold();
        return wrapper;
    }
    HRESULT TRELLON_COM_CALL Next(ULONG count, DeviceRecordObject** entries,
                                  ULONG* fetched) override {
        auto given = [&](TraceLine& line, HRESULT result) {
            // Without a fetched count, a COM enumerator's S_OK says that all were given.
            ULONG delivered = fetched != nullptr ? *fetched : (result == S_OK ? count : 0);
            line.Text(" fetched=");
            if (fetched != nullptr)
                line.Number(*fetched);
            else
                line.Text("-");
            // The plug-in reads no more than it asked for, however many the server says it gave.
            ULONG slots = entries == nullptr ? 0 : (delivered < count ? delivered : count);
            if (slots > 0) WrapEntries(line, entries, slots);
        };
        return Traced("Next", {{"count", count}}, given, &DeviceEnumerator::Next, count, entries,
                      fetched);
    }
    HRESULT TRELLON_COM_CALL Skip(ULONG count) override {
        return Traced("Skip", {{"count", count}}, kNoOutputs, &DeviceEnumerator::Skip, count);
    }
    HRESULT TRELLON_COM_CALL Reset() override {
        return Traced("Reset", {}, kNoOutputs, &DeviceEnumerator::Reset);
    }
    HRESULT TRELLON_COM_CALL Clone(DeviceEnumerator** copy) override {
        auto copied = [&](TraceLine& line, HRESULT result) {
            if (result == S_OK && copy != nullptr && *copy != nullptr)
                WrapEnumerator(line, " enumerator=", copy, log_);
        };
        return Traced("Clone", {}, copied, &DeviceEnumerator::Clone, copy);
    }

    // Puts the wrapper of the enumerator the server gave in its place. Without memory the
    // enumerator stays the server's own and is not traced.
    static void WrapEnumerator(TraceLine& line, const char* name, DeviceEnumerator** given,
                               TraceLog* log) {
        line.Text(name);
        TracedEnumerator* wrapper = Create(*given, log);
        if (wrapper == nullptr) {
            line.Text("untraced");
            return;
        }
        *given = wrapper;
        line.Object(wrapper->Number());
    }

private:
    friend class SelfCountedWrapper<DeviceEnumerator, TracedEnumerator>;

    TracedEnumerator(DeviceEnumerator* inner, TraceLog* log)
        : SelfCountedWrapper(inner, log, log->NextObjectNumber()) {}
    ~TracedEnumerator() {
        // The entries' wrappers use the log without a hold of their own: they go before it may.
        entryBlocks_.clear();
        log_->Drop();
    }

    // Puts a wrapper in place of every entry given, numbered in the order given; the numbers of
    // slots the server left empty are listed as null. Without memory the entries stay the
    // server's own and are not traced.
    void WrapEntries(TraceLine& line, DeviceRecordObject** entries, ULONG slots) {
        std::unique_ptr<TracedRecord[]> block(new (std::nothrow) TracedRecord[slots]);
        bool kept = false;
        if (block) {
            try {
                // If push_back throws, nothing has been moved out yet: `block` still owns the
                // array and frees it on return, and the caller's entries are untouched.
                entryBlocks_.push_back(std::move(block));
                kept = true;
            } catch (const std::bad_alloc&) {
            }
        }
        if (!kept) {
            line.Text(" entries=untraced");
            return;
        }
        TracedRecord* wrappers = entryBlocks_.back().get();
        uint32_t first = 0;
        for (ULONG i = 0; i < slots; ++i) {
            // A null slot uses up a number too. Nothing else takes numbers during the loop, so
            // they run without gaps and slot i is first + i.
            uint32_t number = log_->NextObjectNumber();
            if (i == 0) first = number;
            if (entries[i] == nullptr) continue;
            wrappers[i].Wrap(entries[i], kEntryRecordShown, number, log_);
            entries[i] = &wrappers[i];
        }
        line.Text(" entries=");
        line.Object(first);
        if (slots > 1) {
            line.Text("..");
            line.Object(first + slots - 1);
        }
        bool anyNull = false;
        for (ULONG i = 0; i < slots; ++i) {
            // A wrapped slot now points at its own wrapper, so a mismatch is a slot that was null.
            // With five slots from #20 and the second and fourth empty, the text is "
            // entries=#20..#24 null=#21,#23".
            if (entries[i] != &wrappers[i]) {
                line.Text(anyNull ? "," : " null=");
                line.Object(first + i);
                anyNull = true;
            }
        }
    }

    // One block for each Next whose entries were wrapped, kept until the enumerator goes, because
    // the caller holds pointers into it. A wrapped entry must therefore not be used after the
    // enumerator's last Release. Growth of the vector moves only the owning pointers, never the
    // wrappers.
    std::vector<std::unique_ptr<TracedRecord[]>> entryBlocks_;
};

class TracedServer final : public SelfCountedWrapper<DeviceServer, TracedServer> {
public:
    // Takes over the caller's reference on `inner` and its use of `log`. There is no Hold here,
    // unlike in TracedEnumerator::Create, yet the destructor drops the log: that drop pairs with
    // the count of 1 the log starts with.
    TracedServer(DeviceServer* inner, TraceLog* log)
        : SelfCountedWrapper(inner, log, kServerItself) {}

    HRESULT TRELLON_COM_CALL RegisterSink(ProgressSinkInterface* sink) override {
        // The server is given the counting wrapper; without memory for one, the plug-in's own.
        CountingSink* counting = sink != nullptr ? CountingSink::Create(sink) : nullptr;
        auto untraced = [&](TraceLine& line, HRESULT) {
            if (sink != nullptr && counting == nullptr) line.Text(" sink=untraced");
        };
        ProgressSinkInterface* given = counting != nullptr ? counting : sink;
        HRESULT result = Traced("RegisterSink", {Argument(sink != nullptr ? "sink" : "null")},
                                untraced, &DeviceServer::RegisterSink, given);
        if (counting == nullptr) return result;
        // The latest sink the server took is the one it calls back.
        if (result != kServerOk) {
            counting->Drop();
            return result;
        }
        if (sink_ != nullptr) sink_->Drop();
        sink_ = counting;
        return result;
    }
    HRESULT TRELLON_COM_CALL Unused4() override {
        return Traced("Unused4", {}, kNoOutputs, &DeviceServer::Unused4);
    }
    HRESULT TRELLON_COM_CALL Unused5() override {
        return Traced("Unused5", {}, kNoOutputs, &DeviceServer::Unused5);
    }
    HRESULT TRELLON_COM_CALL Connect(DWORD timeout) override {
        return Traced("Connect", {{"timeout", timeout}}, kNoOutputs, &DeviceServer::Connect,
                      timeout);
    }
    HRESULT TRELLON_COM_CALL Disconnect() override {
        return Traced("Disconnect", {}, kNoOutputs, &DeviceServer::Disconnect);
    }
    HRESULT TRELLON_COM_CALL GetDriveLetters(const DevicePath* where, char* letters,
                                             DWORD size) override {
        auto shown = [&](TraceLine& line, HRESULT result) {
            if (result != kServerOk || letters == nullptr) return;
            line.Text(" letters=");
            line.Hex(reinterpret_cast<const uint8_t*>(letters), size);
        };
        return Traced("GetDriveLetters", {{"where", where}, {"size", size}}, shown,
                      &DeviceServer::GetDriveLetters, where, letters, size);
    }
    HRESULT TRELLON_COM_CALL GetDrive(const DevicePath* root, DeviceRecordObject** drive) override {
        return Traced("GetDrive", {{"root", root}}, RecordOut(" drive=", drive, kDriveRecordShown),
                      &DeviceServer::GetDrive, root, drive);
    }
    HRESULT TRELLON_COM_CALL Unused10() override {
        return Traced("Unused10", {}, kNoOutputs, &DeviceServer::Unused10);
    }
    HRESULT TRELLON_COM_CALL Unused11() override {
        return Traced("Unused11", {}, kNoOutputs, &DeviceServer::Unused11);
    }
    HRESULT TRELLON_COM_CALL Unused12() override {
        return Traced("Unused12", {}, kNoOutputs, &DeviceServer::Unused12);
    }
    HRESULT TRELLON_COM_CALL FileCopy(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override {
        return Transfer("FileCopy", &DeviceServer::FileCopy, source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL FileDelete(const DevicePath* path) override {
        return Traced("FileDelete", {{"path", path}}, kNoOutputs, &DeviceServer::FileDelete, path);
    }
    HRESULT TRELLON_COM_CALL Unused15() override {
        return Traced("Unused15", {}, kNoOutputs, &DeviceServer::Unused15);
    }
    HRESULT TRELLON_COM_CALL FileMove(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override {
        return Transfer("FileMove", &DeviceServer::FileMove, source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL Unused17() override {
        return Traced("Unused17", {}, kNoOutputs, &DeviceServer::Unused17);
    }
    HRESULT TRELLON_COM_CALL ListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                           uint16_t* count) override {
        auto listed = [&](TraceLine& line, HRESULT result) {
            if (result != kServerOk) return;
            if (entries != nullptr && *entries != nullptr)
                TracedEnumerator::WrapEnumerator(line, " enumerator=", entries, log_);
            if (count != nullptr) {
                line.Text(" count=");
                line.Number(*count);
            }
        };
        return Traced("ListDirectory", {{"pattern", pattern}}, listed, &DeviceServer::ListDirectory,
                      pattern, entries, count);
    }
    HRESULT TRELLON_COM_CALL DirCreate(const DevicePath* path) override {
        return Traced("DirCreate", {{"path", path}}, kNoOutputs, &DeviceServer::DirCreate, path);
    }
    HRESULT TRELLON_COM_CALL DirRemove(const DevicePath* path) override {
        return Traced("DirRemove", {{"path", path}}, kNoOutputs, &DeviceServer::DirRemove, path);
    }
    HRESULT TRELLON_COM_CALL DirCopy(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override {
        return Transfer("DirCopy", &DeviceServer::DirCopy, source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL DirMove(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override {
        return Transfer("DirMove", &DeviceServer::DirMove, source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL Unused23() override {
        return Traced("Unused23", {}, kNoOutputs, &DeviceServer::Unused23);
    }
    HRESULT TRELLON_COM_CALL Unused24() override {
        return Traced("Unused24", {}, kNoOutputs, &DeviceServer::Unused24);
    }
    HRESULT TRELLON_COM_CALL GetMachineInfo(DWORD kind, DeviceRecordObject** info) override {
        return Traced("GetMachineInfo", {{"kind", kind}},
                      RecordOut(" info=", info, kMachineInfoShown), &DeviceServer::GetMachineInfo,
                      kind, info);
    }

private:
    friend class SelfCountedWrapper<DeviceServer, TracedServer>;

    using TransferSlot = HRESULT (TRELLON_COM_CALL DeviceServer::*)(const DevicePath*,
                                                                    const DevicePath*, uint16_t);

    ~TracedServer() {
        // The records' wrappers use the log without a hold of their own: they go before it may.
        records_.clear();
        // The server may keep the sink's wrapper longer; it goes with the server's last hold.
        if (sink_ != nullptr) sink_->Drop();
        log_->Drop();
    }

    // Makes a call of the server itself, whose callbacks count from its start.
    template <class Call>
    HRESULT Make(Call call) {
        if (sink_ != nullptr) sink_->StartCall();
        return call();
    }

    // The line of a call of the server itself, with the callbacks that came during it.
    void Finish(TraceLine& line) {
        if (sink_ != nullptr) sink_->WriteCounts(line);
        log_->Write(line);
    }

    HRESULT Transfer(const char* call, TransferSlot slot, const DevicePath* source,
                     const DevicePath* target, uint16_t overwrite) {
        return Traced(call, {{"source", source}, {"target", target}, {"overwrite", overwrite}},
                      kNoOutputs, slot, source, target, overwrite);
    }

    // The outputs of a call that hands out a record object: the wrapper's number in its place.
    struct RecordOutputs {
        TracedServer* server;
        const char* name;
        DeviceRecordObject** object;
        size_t shown;
        void operator()(TraceLine& line, HRESULT result) const {
            if (result == kServerOk && object != nullptr)
                server->WrapRecord(line, name, object, shown);
        }
    };
    RecordOutputs RecordOut(const char* name, DeviceRecordObject** object, size_t shown) {
        return {this, name, object, shown};
    }

    // Puts the wrapper of the object the server gave in its place. The server may give the same
    // object again (a drive asked for at every refresh), which then keeps its wrapper and number.
    // Without memory the object stays the server's own and is not traced.
    void WrapRecord(TraceLine& line, const char* name, DeviceRecordObject** object, size_t shown) {
        line.Text(name);
        if (*object == nullptr) {
            line.Text("null");
            return;
        }
        TracedRecord* wrapper = nullptr;
        try {
            // The map is searched by the server's own pointer, before `*object` is overwritten. A
            // new key gets an empty pointer, which tells a first meeting from a repeat: a drive
            // wrapped as #1 reads #1 the next time, and no number is used.
            std::unique_ptr<TracedRecord>& kept = records_[{*object, shown}];
            if (!kept) {
                // Plain new, not the nothrow form: a failure here or in the map's insertion then
                // lands in the one handler below. The number is drawn only after the allocation
                // has worked.
                kept.reset(new TracedRecord);
                kept->Wrap(*object, shown, log_->NextObjectNumber(), log_);
            }
            wrapper = kept.get();
        } catch (const std::bad_alloc&) {
            // If the insertion worked and only the wrapper failed, an empty entry is left behind
            // and is removed here; if the insertion itself failed, there is nothing to erase.
            // `*object` is still the server's, as it is replaced last.
            records_.erase({*object, shown});
            line.Text("untraced");
            return;
        }
        *object = wrapper;
        line.Object(wrapper->Number());
    }

    // Keyed by the size shown too: an object freed and another of another kind made at its
    // address must not be shown with the first one's size.
    std::map<std::pair<DeviceRecordObject*, size_t>, std::unique_ptr<TracedRecord>> records_;
    // The wrapper the server calls back, with the traced server's hold; null before a sink is
    // registered or when there was no memory for it.
    CountingSink* sink_ = nullptr;
};

}  // namespace

// On success the result owns the caller's reference on `server` and its use of `log`, and the last
// Release gives up both. On null neither was taken, as the constructor did not run, and the caller
// still has to let go of them.
DeviceServer* MakeTracedServer(DeviceServer* server, TraceLog* log) {
    return new (std::nothrow) TracedServer(server, log);
}
