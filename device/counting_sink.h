// The progress sink the traced server hands to the server in place of the plug-in's: every
// callback goes on, unchanged, to the plug-in's sink, and is counted for the line of the server
// call it came during (device/trace_log.h describes the summary). A large copy calls back after
// every chunk, so a line per callback would make a trace of megabytes out of one file.
//
// Callbacks may come on a thread of the server's own while Far's thread starts or ends a call:
// the counts are atomic, and a callback that comes between two calls counts for the next one
// or is forgotten as it starts.
//
// References: AddRef and Release are handed on one for one, so the plug-in's sink counts
// exactly what it would count without the wrapper, and stays alive as long as the server holds
// the wrapper. The traced server holds the wrapper too, with a hold of its own that is not
// handed on; the wrapper goes when the last of them lets go, also after the traced server has
// gone, if the server keeps the sink longer.
#pragma once

#include <atomic>
#include <cstdint>

#include "device/device_server.h"
#include "device/trace_log.h"

class CountingSink final : public ProgressSinkInterface {
public:
    // Wraps `inner`, with the caller's hold on the wrapper; null when there is no memory.
    static CountingSink* Create(ProgressSinkInterface* inner);
    // Gives back the hold that Create gave.
    void Drop();

    // A server call starts: what came before it is forgotten.
    void StartCall();
    // The callbacks since StartCall as outputs of the call's line, nothing when none came.
    void WriteCounts(TraceLine& line) const;

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
    ULONG TRELLON_COM_CALL Release() override;
    HRESULT TRELLON_COM_CALL OnProgress(uint16_t percent, int32_t* cancel) override;
    HRESULT TRELLON_COM_CALL OnProgressText(const char* text) override;
    HRESULT TRELLON_COM_CALL ReportZero(DWORD first, DWORD* out) override;
    HRESULT TRELLON_COM_CALL Ignore(DWORD first, DWORD second) override;

    // How many stops a line lists one by one; the rest are counted.
    static constexpr uint32_t kListedCancels = 8;

private:
    explicit CountingSink(ProgressSinkInterface* inner) : inner_(inner) {}
    ~CountingSink() = default;
    // Takes one hold off; the last one deletes the wrapper.
    void LetGo();

    ProgressSinkInterface* const inner_;
    std::atomic<LONG> holds_{1};
    std::atomic<uint32_t> progressCalls_{0};
    std::atomic<uint32_t> lastPercent_{0};
    std::atomic<uint32_t> textCalls_{0};
    std::atomic<uint32_t> cancels_{0};
    // Each listed stop: the number of the OnProgress call that was answered so, and its percent.
    std::atomic<uint32_t> cancelCall_[kListedCancels] = {};
    std::atomic<uint32_t> cancelPercent_[kListedCancels] = {};
};
