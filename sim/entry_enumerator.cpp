/*
 * Walks a fixed list of entry objects for a caller, with one position that next, skip, reset and
 * clone all work from. The list is shared and const, so clones hold the same objects and differ
 * only in position. The position never passes the end of the list, which keeps the subtractions
 * that find what is left from wrapping.
 */
#include "sim/entry_enumerator.h"

#include <algorithm>
#include <new>

namespace sim {

EntryEnumerator* EntryEnumerator::Create(std::shared_ptr<const Entries> entries,
                                         CallLatency latency) {
    return new EntryEnumerator(std::move(entries), latency);
}

HRESULT EntryEnumerator::ServeNext(ULONG count, DeviceRecordObject** entries, ULONG* fetched) {
    if (fetched != nullptr) *fetched = 0;
    if (count == 0) return S_OK;
    if (entries == nullptr) return E_POINTER;
    // As with every COM enumerator, the fetched count may be left out when one entry is asked.
    if (fetched == nullptr && count != 1) return E_POINTER;
    // With 5 entries, position 3 and a count of 4, 2 are given, the position becomes 5 and S_FALSE
    // says the list ran short.
    size_t available = entries_->size() - position_;
    size_t given = std::min<size_t>(count, available);
    for (size_t i = 0; i < given; ++i) entries[i] = (*entries_)[position_ + i].get();
    position_ += given;
    if (fetched != nullptr) *fetched = static_cast<ULONG>(given);
    return given == count ? S_OK : S_FALSE;
}

HRESULT EntryEnumerator::ServeSkip(ULONG count) {
    size_t available = entries_->size() - position_;
    size_t skipped = std::min<size_t>(count, available);
    position_ += skipped;
    return skipped == count ? S_OK : S_FALSE;
}

HRESULT EntryEnumerator::ServeReset() {
    position_ = 0;
    return S_OK;
}

HRESULT EntryEnumerator::ServeClone(DeviceEnumerator** copy) {
    if (copy == nullptr) return E_POINTER;
    EntryEnumerator* clone = new (std::nothrow) EntryEnumerator(entries_, latency_);
    if (clone == nullptr) return E_OUTOFMEMORY;
    clone->position_ = position_;
    *copy = clone;
    return S_OK;
}

}  // namespace sim
