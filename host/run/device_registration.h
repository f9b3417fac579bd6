// The connectivity server the plug-in finds through COM: the simulated device over a folder,
// registered in-process before the plug-in loads, or (with --system-server) whatever server the
// system has registered.
#pragma once

#include <string>

class DeviceRegistration {
public:
    DeviceRegistration() = default;
    ~DeviceRegistration();
    DeviceRegistration(const DeviceRegistration&) = delete;
    DeviceRegistration& operator=(const DeviceRegistration&) = delete;

    // Starts COM on this thread and, unless `systemServer`, registers the simulated device over
    // `deviceFolder` (a native path).
    bool Start(const std::string& deviceFolder, bool systemServer, std::string* error);
    // Revokes the registration, releases the factory and ends COM on this thread.
    void Stop();

private:
    bool comStarted_ = false;
    void* factory_ = nullptr;  // IClassFactory*
    unsigned long cookie_ = 0;
    bool registered_ = false;
};
