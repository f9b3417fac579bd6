// A drive, entry or machine-information object: it hands out a record of bytes that it owns.
#pragma once

#include <cstdint>
#include <vector>

#include "device/device_server.h"
#include "sim/com_object.h"

namespace sim {

// The plug-in reads the record in place and never releases the object, so whoever hands one out
// keeps a reference until it goes away itself; a caller that does follow the COM rules may
// AddRef and Release as it likes.
class RecordObject final : public DeviceRecordObject {
public:
    // Made with one reference, for the caller.
    static RecordObject* Create(std::vector<uint8_t> bytes);

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
    ULONG TRELLON_COM_CALL Release() override;
    HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) override;

    // Rewrites the record in place: a pointer handed out before stays valid and shows the news.
    // The new bytes must be as many as the old.
    void Refresh(const std::vector<uint8_t>& bytes);

private:
    explicit RecordObject(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    ~RecordObject() = default;

    ReferenceCount references_;
    std::vector<uint8_t> bytes_;
};

}  // namespace sim
