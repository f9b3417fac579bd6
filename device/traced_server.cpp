#include "device/traced_server.h"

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

void Begin(TraceLine& line, uint32_t object, const char* call) {
    if (object != kServerItself) {
        line.Object(object);
        line.Text(".");
    }
    line.Text(call);
}

void Result(TraceLine& line, HRESULT result) {
    line.Text(" -> ");
    line.Code(result);
}

void Count(TraceLine& line, ULONG count) {
    line.Text(" -> ");
    line.Number(count);
}

void TransferArguments(TraceLine& line, const DevicePath* source, const DevicePath* target,
                       uint16_t overwrite) {
    line.Text("(source=");
    line.Path(source);
    line.Text(", target=");
    line.Path(target);
    line.Text(", overwrite=");
    line.Number(overwrite);
    line.Text(")");
}

void OnePath(TraceLine& line, const char* name, const DevicePath* path) {
    line.Text("(");
    line.Text(name);
    line.Text("=");
    line.Path(path);
    line.Text(")");
}

// The three calls every COM object answers, the same for each wrapper.
void TraceQueryInterface(TraceLog* log, uint32_t object, REFIID iid, HRESULT result) {
    TraceLine line;
    Begin(line, object, "QueryInterface(iid=");
    line.Guid(iid);
    line.Text(")");
    Result(line, result);
    log->Write(line);
}

void TraceReferenceCount(TraceLog* log, uint32_t object, const char* call, ULONG count) {
    TraceLine line;
    Begin(line, object, call);
    Count(line, count);
    log->Write(line);
}

// A drive, entry or machine-information object. It is kept by whoever made it and never deletes
// itself: the plug-in does not release these objects.
class TracedRecord final : public DeviceRecordObject {
public:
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
        TraceReferenceCount(log_, number_, "AddRef()", count);
        return count;
    }
    ULONG TRELLON_COM_CALL Release() override {
        ULONG count = inner_->Release();
        TraceReferenceCount(log_, number_, "Release()", count);
        return count;
    }
    HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) override {
        HRESULT result = inner_->GetRecord(record);
        TraceLine line;
        Begin(line, number_, "GetRecord()");
        Result(line, result);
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
        TraceReferenceCount(log_, number_, "AddRef()", count);
        return count;
    }
    ULONG TRELLON_COM_CALL Release() override {
        ULONG count = inner_->Release();
        TraceReferenceCount(log_, number_, "Release()", count);
        if (--references_ == 0) delete static_cast<Wrapper*>(this);
        return count;
    }

protected:
    SelfCountedWrapper(Interface* inner, TraceLog* log, uint32_t number)
        : inner_(inner), log_(log), number_(number) {}

    Interface* inner_;
    TraceLog* log_;
    const uint32_t number_;

private:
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
        HRESULT result = inner_->Next(count, entries, fetched);
        TraceLine line;
        Begin(line, number_, "Next(count=");
        line.Number(count);
        line.Text(")");
        Result(line, result);
        // Without a fetched count, a COM enumerator's S_OK says that all were given.
        ULONG given = fetched != nullptr ? *fetched : (result == S_OK ? count : 0);
        line.Text(" fetched=");
        if (fetched != nullptr)
            line.Number(*fetched);
        else
            line.Text("-");
        // The plug-in reads no more than it asked for, however many the server says it gave.
        ULONG slots = entries == nullptr ? 0 : (given < count ? given : count);
        if (slots > 0) WrapEntries(line, entries, slots);
        log_->Write(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL Skip(ULONG count) override {
        HRESULT result = inner_->Skip(count);
        TraceLine line;
        Begin(line, number_, "Skip(count=");
        line.Number(count);
        line.Text(")");
        Result(line, result);
        log_->Write(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL Reset() override {
        HRESULT result = inner_->Reset();
        TraceLine line;
        Begin(line, number_, "Reset()");
        Result(line, result);
        log_->Write(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL Clone(DeviceEnumerator** copy) override {
        HRESULT result = inner_->Clone(copy);
        TraceLine line;
        Begin(line, number_, "Clone()");
        Result(line, result);
        if (result == S_OK && copy != nullptr && *copy != nullptr) {
            line.Text(" enumerator=");
            TracedEnumerator* wrapper = Create(*copy, log_);
            if (wrapper != nullptr) {
                *copy = wrapper;
                line.Object(wrapper->Number());
            } else {
                line.Text("untraced");
            }
        }
        log_->Write(line);
        return result;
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
            if (entries[i] != &wrappers[i]) {
                line.Text(anyNull ? "," : " null=");
                line.Object(first + i);
                anyNull = true;
            }
        }
    }

    std::vector<std::unique_ptr<TracedRecord[]>> entryBlocks_;
};

class TracedServer final : public SelfCountedWrapper<DeviceServer, TracedServer> {
public:
    TracedServer(DeviceServer* inner, TraceLog* log)
        : SelfCountedWrapper(inner, log, kServerItself) {}

    HRESULT TRELLON_COM_CALL RegisterSink(ProgressSinkInterface* sink) override {
        // The server is given the counting wrapper; without memory for one, the plug-in's own.
        CountingSink* counting = sink != nullptr ? CountingSink::Create(sink) : nullptr;
        HRESULT result = Counted([&] { return inner_->RegisterSink(counting ? counting : sink); });
        TraceLine line;
        line.Text(sink != nullptr ? "RegisterSink(sink)" : "RegisterSink(null)");
        Result(line, result);
        if (sink != nullptr && counting == nullptr) line.Text(" sink=untraced");
        WriteCall(line);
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
        return Unused(&DeviceServer::Unused4, "Unused4()");
    }
    HRESULT TRELLON_COM_CALL Unused5() override {
        return Unused(&DeviceServer::Unused5, "Unused5()");
    }
    HRESULT TRELLON_COM_CALL Connect(DWORD timeout) override {
        HRESULT result = Counted([&] { return inner_->Connect(timeout); });
        TraceLine line;
        line.Text("Connect(timeout=");
        line.Number(timeout);
        line.Text(")");
        Result(line, result);
        WriteCall(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL Disconnect() override {
        HRESULT result = Counted([&] { return inner_->Disconnect(); });
        TraceLine line;
        line.Text("Disconnect()");
        Result(line, result);
        WriteCall(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL GetDriveLetters(const DevicePath* where, char* letters,
                                             DWORD size) override {
        HRESULT result = Counted([&] { return inner_->GetDriveLetters(where, letters, size); });
        TraceLine line;
        line.Text("GetDriveLetters(where=");
        line.Path(where);
        line.Text(", size=");
        line.Number(size);
        line.Text(")");
        Result(line, result);
        if (result == kServerOk && letters != nullptr) {
            line.Text(" letters=");
            line.Hex(reinterpret_cast<const uint8_t*>(letters), size);
        }
        WriteCall(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL GetDrive(const DevicePath* root, DeviceRecordObject** drive) override {
        HRESULT result = Counted([&] { return inner_->GetDrive(root, drive); });
        TraceLine line;
        line.Text("GetDrive");
        OnePath(line, "root", root);
        Result(line, result);
        if (result == kServerOk && drive != nullptr)
            WrapRecord(line, " drive=", drive, kDriveRecordShown);
        WriteCall(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL Unused10() override {
        return Unused(&DeviceServer::Unused10, "Unused10()");
    }
    HRESULT TRELLON_COM_CALL Unused11() override {
        return Unused(&DeviceServer::Unused11, "Unused11()");
    }
    HRESULT TRELLON_COM_CALL Unused12() override {
        return Unused(&DeviceServer::Unused12, "Unused12()");
    }
    HRESULT TRELLON_COM_CALL FileCopy(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override {
        return Transfer(&DeviceServer::FileCopy, "FileCopy", source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL FileDelete(const DevicePath* path) override {
        return OnPath(&DeviceServer::FileDelete, "FileDelete", path);
    }
    HRESULT TRELLON_COM_CALL Unused15() override {
        return Unused(&DeviceServer::Unused15, "Unused15()");
    }
    HRESULT TRELLON_COM_CALL FileMove(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override {
        return Transfer(&DeviceServer::FileMove, "FileMove", source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL Unused17() override {
        return Unused(&DeviceServer::Unused17, "Unused17()");
    }
    HRESULT TRELLON_COM_CALL ListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                           uint16_t* count) override {
        HRESULT result = Counted([&] { return inner_->ListDirectory(pattern, entries, count); });
        TraceLine line;
        line.Text("ListDirectory");
        OnePath(line, "pattern", pattern);
        Result(line, result);
        if (result == kServerOk && entries != nullptr && *entries != nullptr) {
            line.Text(" enumerator=");
            TracedEnumerator* wrapper = TracedEnumerator::Create(*entries, log_);
            if (wrapper != nullptr) {
                *entries = wrapper;
                line.Object(wrapper->Number());
            } else {
                line.Text("untraced");
            }
        }
        if (result == kServerOk && count != nullptr) {
            line.Text(" count=");
            line.Number(*count);
        }
        WriteCall(line);
        return result;
    }
    HRESULT TRELLON_COM_CALL DirCreate(const DevicePath* path) override {
        return OnPath(&DeviceServer::DirCreate, "DirCreate", path);
    }
    HRESULT TRELLON_COM_CALL DirRemove(const DevicePath* path) override {
        return OnPath(&DeviceServer::DirRemove, "DirRemove", path);
    }
    HRESULT TRELLON_COM_CALL DirCopy(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override {
        return Transfer(&DeviceServer::DirCopy, "DirCopy", source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL DirMove(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override {
        return Transfer(&DeviceServer::DirMove, "DirMove", source, target, overwrite);
    }
    HRESULT TRELLON_COM_CALL Unused23() override {
        return Unused(&DeviceServer::Unused23, "Unused23()");
    }
    HRESULT TRELLON_COM_CALL Unused24() override {
        return Unused(&DeviceServer::Unused24, "Unused24()");
    }
    HRESULT TRELLON_COM_CALL GetMachineInfo(DWORD kind, DeviceRecordObject** info) override {
        HRESULT result = Counted([&] { return inner_->GetMachineInfo(kind, info); });
        TraceLine line;
        line.Text("GetMachineInfo(kind=");
        line.Number(kind);
        line.Text(")");
        Result(line, result);
        if (result == kServerOk && info != nullptr)
            WrapRecord(line, " info=", info, kMachineInfoShown);
        WriteCall(line);
        return result;
    }

private:
    friend class SelfCountedWrapper<DeviceServer, TracedServer>;

    using UnusedCall = HRESULT (TRELLON_COM_CALL DeviceServer::*)();
    using PathCall = HRESULT (TRELLON_COM_CALL DeviceServer::*)(const DevicePath*);
    using TransferCall = HRESULT (TRELLON_COM_CALL DeviceServer::*)(const DevicePath*,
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
    HRESULT Counted(Call call) {
        if (sink_ != nullptr) sink_->StartCall();
        return call();
    }

    // The line of a call of the server itself, with the callbacks that came during it.
    void WriteCall(TraceLine& line) {
        if (sink_ != nullptr) sink_->WriteCounts(line);
        log_->Write(line);
    }

    HRESULT Unused(UnusedCall call, const char* name) {
        HRESULT result = Counted([&] { return (inner_->*call)(); });
        TraceLine line;
        line.Text(name);
        Result(line, result);
        WriteCall(line);
        return result;
    }

    HRESULT OnPath(PathCall call, const char* operation, const DevicePath* path) {
        HRESULT result = Counted([&] { return (inner_->*call)(path); });
        TraceLine line;
        line.Text(operation);
        OnePath(line, "path", path);
        Result(line, result);
        WriteCall(line);
        return result;
    }

    HRESULT Transfer(TransferCall call, const char* operation, const DevicePath* source,
                     const DevicePath* target, uint16_t overwrite) {
        HRESULT result = Counted([&] { return (inner_->*call)(source, target, overwrite); });
        TraceLine line;
        line.Text(operation);
        TransferArguments(line, source, target, overwrite);
        Result(line, result);
        WriteCall(line);
        return result;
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
            std::unique_ptr<TracedRecord>& kept = records_[{*object, shown}];
            if (!kept) {
                kept.reset(new TracedRecord);
                kept->Wrap(*object, shown, log_->NextObjectNumber(), log_);
            }
            wrapper = kept.get();
        } catch (const std::bad_alloc&) {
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

DeviceServer* MakeTracedServer(DeviceServer* server, TraceLog* log) {
    return new (std::nothrow) TracedServer(server, log);
}
