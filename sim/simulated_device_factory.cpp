/*
 * Turns a folder on disk into a COM class factory for simulated servers.
 * CreateSimulatedDeviceFactory checks the folder and loads its settings, and builds the factory
 * when both succeed; CreateInstance then makes one server per call from that stored pair. The
 * settings object is const and shared, so servers from one factory work from the same values,
 * while each gets its own copy of the path.
 */
#include <memory>
#include <new>

#include "device/com_object.h"
#include "device/device_server.h"
#include "sim/native_text.h"
#include "sim/settings.h"
#include "sim/simulated_device.h"
#include "sim/simulated_server.h"

namespace sim {

namespace {

// Each instance is a fresh server (its own connection and sink) over the same folder and
// settings, read once when the factory is made so that a bad settings file shows at once.
class SimulatedDeviceFactory final
    : public ComObject<SimulatedDeviceFactory, IClassFactory, IID_IClassFactory> {
public:
    SimulatedDeviceFactory(std::filesystem::path root,
                           std::shared_ptr<const DeviceSettings> settings)
        : root_(std::move(root)), settings_(std::move(settings)) {}

    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        try {
            SimulatedServer* server = SimulatedServer::Create(root_, settings_);
            if (server == nullptr) return E_OUTOFMEMORY;
            // Create hands over one reference and a successful QueryInterface adds the caller's,
            // so the Release leaves the caller as owner. When the interface is refused, the same
            // Release drops the last reference and no server is left behind.
            HRESULT result = server->QueryInterface(iid, object);
            server->Release();
            return result;
        } catch (...) {  // copying the folder's path ran out of memory
            return E_OUTOFMEMORY;
        }
    }

    HRESULT TRELLON_COM_CALL LockServer(BOOL) override { return S_OK; }

private:
    friend Unknown;
    ~SimulatedDeviceFactory() = default;

    std::filesystem::path root_;
    std::shared_ptr<const DeviceSettings> settings_;
};

}  // namespace

}  // namespace sim

IClassFactory* CreateSimulatedDeviceFactory(const std::string& deviceRoot, std::string* error) {
    std::string ignored;
    // A caller may pass no error string; messages then go to a local one, and the code below needs
    // no null checks.
    std::string& message = error != nullptr ? *error : ignored;
    message.clear();
    try {
        std::filesystem::path root = sim::PathFromHostText(deviceRoot);
        std::error_code status;
        if (deviceRoot.empty() || !std::filesystem::is_directory(root, status)) {
            message = "the device folder " + deviceRoot + " does not exist or is no folder";
            return nullptr;
        }
        std::optional<sim::DeviceSettings> settings = sim::LoadDeviceSettings(root, &message);
        if (!settings) return nullptr;
        return new sim::SimulatedDeviceFactory(
            root, std::make_shared<const sim::DeviceSettings>(std::move(*settings)));
    } catch (const std::exception& problem) {
        message = std::string("the simulated device could not start: ") + problem.what();
        return nullptr;
    }
}
