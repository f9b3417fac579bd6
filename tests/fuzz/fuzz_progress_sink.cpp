// The progress sink as a server may call it: any order of its operations, any percents, texts of
// any length with or without a terminator, unknown interface ids, null out pointers, within a
// copy and outside one. The bytes are a program, one operation at a time:
//
//   op % 9:  0 OnProgress    percent (2 bytes), cancel pointer or null (1 byte)
//            1 OnProgressText length (1 byte, times 4 when flagged), terminated or not (then a
//                             whole field of 260 bytes longer), or null; its bytes follow
//            2 QueryInterface one of the sink's ids or 16 bytes of one, out pointer or null
//            3 AddRef         4 Release (only of what this input added)
//            5 ReportZero     out pointer or null    6 Ignore
//            7 Ctrl+Break     as Far reports it
//            8 a copy         items (1 byte): the operations that follow run inside the server's
//                             copy of each item, until the next 8 ends that server call
//
// A text is handed over in a block of exactly its own length, so that a read past its end shows.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exports/connectivity.h"
#include "fileops/progress_sink.h"
#include "hostlink/module_state.h"
#include "tests/fuzz/fuzz_plugin.h"
#include "tests/fuzz/fuzz_program.h"

namespace {

constexpr int kOperations = 9;
constexpr int kCopyOperation = 8;
constexpr size_t kLongTextFactor = 4;
constexpr int kMostItems = 3;
// One server call plays at most this many operations, so that an input stays quick.
constexpr int kMostPerCall = 256;
constexpr HRESULT kPointerError = static_cast<HRESULT>(0x80004003u);

struct Player {
    ProgressSinkInterface* sink;
    // References this input added and has not given back.
    int added = 0;

    void Play(uint8_t op, FuzzProgram& program) {
        switch (op % kOperations) {
            case 0: {
                uint16_t percent = program.Word();
                bool withPointer = program.Byte() & 1;
                int32_t cancel = 7;
                HRESULT result = sink->OnProgress(percent, withPointer ? &cancel : nullptr);
                if (!withPointer && result != kPointerError) __builtin_trap();
                if (withPointer && (result != S_OK || (cancel != 0 && cancel != 1)))
                    __builtin_trap();
                break;
            }
            case 1:
                PlayText(program);
                break;
            case 2: {
                uint8_t choice = program.Byte();
                IID iid = (choice & 3) == 0 ? IID_IUnknown : IID_ProgressSink;
                if ((choice & 3) >= 2)
                    for (size_t i = 0; i < sizeof iid; ++i)
                        reinterpret_cast<uint8_t*>(&iid)[i] = program.Byte();
                bool withPointer = (choice & 4) == 0;
                void* object = reinterpret_cast<void*>(1);
                HRESULT result = sink->QueryInterface(iid, withPointer ? &object : nullptr);
                if (!withPointer && result != kPointerError) __builtin_trap();
                if (withPointer && result == S_OK) {
                    if (object != static_cast<void*>(sink)) __builtin_trap();
                    ++added;
                } else if (withPointer && object != nullptr) {
                    __builtin_trap();
                }
                break;
            }
            case 3:
                sink->AddRef();
                ++added;
                break;
            case 4:
                if (added > 0) {
                    sink->Release();
                    --added;
                }
                break;
            case 5: {
                bool withPointer = program.Byte() & 1;
                DWORD out = 7;
                HRESULT result = sink->ReportZero(program.Word(), withPointer ? &out : nullptr);
                if (withPointer ? (result != S_OK || out != 0) : result != kPointerError)
                    __builtin_trap();
                break;
            }
            case 6:
                if (sink->Ignore(program.Word(), program.Word()) != S_OK) __builtin_trap();
                break;
            case 7:
                ProcessEvent(nullptr, FE_BREAK, nullptr);
                break;
        }
    }

    void PlayText(FuzzProgram& program) {
        uint8_t form = program.Byte();
        if ((form & 3) == 3) {
            if (sink->OnProgressText(nullptr) != S_OK) __builtin_trap();
            return;
        }
        size_t length = program.Byte() * ((form & 4) ? kLongTextFactor : 1);
        bool terminated = (form & 1) == 0;
        // A text without its terminator still fills its field: the sink may read all of that,
        // and not a byte more.
        if (!terminated) length += kFarPathSize;
        std::unique_ptr<char[]> text(new char[length + (terminated ? 1 : 0)]);
        for (size_t i = 0; i < length; ++i) {
            char byte = static_cast<char>(program.Byte());
            text[i] = byte != '\0' ? byte : 'z';
        }
        if (terminated) text[length] = '\0';
        if (sink->OnProgressText(text.get()) != S_OK) __builtin_trap();
    }
};

void PlayCopy(FuzzPlugin& plugin, FuzzProgram& program, Player& player) {
    int itemCount = 1 + program.Byte() % kMostItems;
    std::vector<std::string> names;
    for (int i = 0; i < itemCount; ++i)
        names.push_back(std::string(1 + program.Byte() % 200, static_cast<char>('a' + i)));
    std::vector<PluginPanelItem> items;
    for (const std::string& name : names) {
        PluginPanelItem item;
        std::memset(&item, 0, sizeof item);
        std::memcpy(item.FindData.cFileName, name.c_str(), name.size() + 1);
        items.push_back(item);
    }
    plugin.server.DuringTransfer = [&program, &player](FakeServer&) {
        for (int played = 0; played < kMostPerCall && !program.Done(); ++played) {
            uint8_t op = program.Byte();
            if (op % kOperations == kCopyOperation) return;
            player.Play(op, program);
        }
    };
    char dest[kFarPathSize] = "D:\\Temp";
    GetFiles(plugin.panel, items.data(), static_cast<int>(items.size()), 0, dest, OPM_SILENT);
    plugin.server.DuringTransfer = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlugin& plugin = ThePlugin();
    DevicePanel* panel = plugin.Begin();
    panel->StandAt("C:\\Docs\\", "C:\\Docs\\");
    const LONG startingCount = SinkObject->RefCount.load();
    FuzzProgram program{data, size};
    Player player{plugin.server.Sink};
    while (!program.Done()) {
        uint8_t op = program.Byte();
        if (op % kOperations == kCopyOperation)
            PlayCopy(plugin, program, player);
        else
            player.Play(op, program);
    }
    // Every progress box holds the item's texts and at most 259 bytes of the server's.
    for (const HostCall& call : plugin.host.Calls)
        if (call.Service == "Message" && call.Text.size() > 2048) __builtin_trap();
    if (SinkObject->RefCount.load() != startingCount + player.added) __builtin_trap();
    while (player.added > 0) {
        player.sink->Release();
        --player.added;
    }
    BreakRequested = 0;
    plugin.Finish();
    return 0;
}
