#include "device/counting_sink.h"

#include <new>

CountingSink* CountingSink::Create(ProgressSinkInterface* inner) {
    return new (std::nothrow) CountingSink(inner);
}

void CountingSink::LetGo() {
    // Only the hold that reached zero deletes, and nothing of the object is read after it.
    if (holds_.fetch_sub(1) == 1) delete this;
}

void CountingSink::Drop() {
    LetGo();
}

void CountingSink::StartCall() {
    progressCalls_ = 0;
    lastPercent_ = 0;
    textCalls_ = 0;
    cancels_ = 0;
}

void CountingSink::WriteCounts(TraceLine& line) const {
    const uint32_t progressCalls = progressCalls_;
    if (progressCalls > 0) {
        line.Text(" progress=");
        line.Number(progressCalls);
        line.Text(" last=");
        line.Number(lastPercent_);
        line.Text("%");
    }
    const uint32_t textCalls = textCalls_;
    if (textCalls > 0) {
        line.Text(" texts=");
        line.Number(textCalls);
    }
    const uint32_t cancels = cancels_;
    if (cancels == 0) return;
    line.Text(" cancelled-at=");
    const uint32_t listed = cancels < kListedCancels ? cancels : kListedCancels;
    for (uint32_t i = 0; i < listed; ++i) {
        if (i > 0) line.Text(",");
        line.Number(cancelCall_[i]);
        line.Text("@");
        line.Number(cancelPercent_[i]);
        line.Text("%");
    }
    if (cancels > listed) {
        line.Text(",+");
        line.Number(cancels - listed);
    }
}

HRESULT TRELLON_COM_CALL CountingSink::QueryInterface(REFIID iid, void** object) {
    HRESULT result = inner_->QueryInterface(iid, object);
    // The sink's own interfaces lead back to the wrapper, so that a server that asks for them
    // still calls back through it; the inner sink has counted the reference already.
    if (result == S_OK && object != nullptr &&
        *object == static_cast<ProgressSinkInterface*>(inner_)) {
        *object = static_cast<ProgressSinkInterface*>(this);
        ++holds_;
    }
    return result;
}

ULONG TRELLON_COM_CALL CountingSink::AddRef() {
    ULONG count = inner_->AddRef();
    ++holds_;
    return count;
}

ULONG TRELLON_COM_CALL CountingSink::Release() {
    ULONG count = inner_->Release();
    LetGo();
    return count;
}

HRESULT TRELLON_COM_CALL CountingSink::OnProgress(uint16_t percent, int32_t* cancel) {
    const uint32_t call = ++progressCalls_;
    lastPercent_ = percent;
    HRESULT result = inner_->OnProgress(percent, cancel);
    if (cancel != nullptr && *cancel != 0) {
        const uint32_t index = cancels_++;
        if (index < kListedCancels) {
            cancelCall_[index] = call;
            cancelPercent_[index] = percent;
        }
    }
    return result;
}

HRESULT TRELLON_COM_CALL CountingSink::OnProgressText(const char* text) {
    ++textCalls_;
    return inner_->OnProgressText(text);
}

HRESULT TRELLON_COM_CALL CountingSink::ReportZero(DWORD first, DWORD* out) {
    return inner_->ReportZero(first, out);
}

HRESULT TRELLON_COM_CALL CountingSink::Ignore(DWORD first, DWORD second) {
    return inner_->Ignore(first, second);
}
