// The enumerator a listing hands out: it owns its entry objects, which live as long as it (or a
// clone of it) does.
#pragma once

#include <memory>
#include <vector>

#include "device/device_server.h"
#include "sim/com_object.h"
#include "sim/record_object.h"

namespace sim {

class EntryEnumerator final : public DeviceEnumerator {
public:
    using Entries = std::vector<ComRef<RecordObject>>;

    // Made with one reference, for the caller.
    static EntryEnumerator* Create(std::shared_ptr<const Entries> entries);

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
    ULONG TRELLON_COM_CALL Release() override;
    // Hands out the objects without adding references: they stay the enumerator's.
    HRESULT TRELLON_COM_CALL Next(ULONG count, DeviceRecordObject** entries,
                                  ULONG* fetched) override;
    HRESULT TRELLON_COM_CALL Skip(ULONG count) override;
    HRESULT TRELLON_COM_CALL Reset() override;
    HRESULT TRELLON_COM_CALL Clone(DeviceEnumerator** copy) override;

private:
    explicit EntryEnumerator(std::shared_ptr<const Entries> entries)
        : entries_(std::move(entries)) {}
    ~EntryEnumerator() = default;

    ReferenceCount references_;
    std::shared_ptr<const Entries> entries_;
    size_t position_ = 0;
};

}  // namespace sim
