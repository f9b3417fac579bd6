// What keeps TrellonDevice.dll in use: the objects it has handed out and the locks taken on its
// class factory. COM unloads the DLL only when DllCanUnloadNow says neither is left.
#pragma once

namespace comdll {

// One of the DLL's objects for as long as it lives: each object that leaves the DLL holds one.
class LiveObject {
public:
    LiveObject();
    ~LiveObject();
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
};

void TakeServerLock();
// A release without a lock taken is ignored, so that the count never goes below zero.
void DropServerLock();

bool ModuleInUse();

}  // namespace comdll
