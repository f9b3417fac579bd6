// The simulated device as a program that hosts it sees it: a class factory to register under
// the connectivity server's class identifier.
#pragma once

#include <string>

#include "platform/win32.h"

// A class factory whose instances are connectivity servers over the device folder `deviceRoot`
// (a native path). Its reference count starts at 1. Null, with a message in `error`, when the
// folder or its settings file cannot be used.
IClassFactory* CreateSimulatedDeviceFactory(const std::string& deviceRoot, std::string* error);
