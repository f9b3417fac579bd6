// The IUnknown every COM object of ours answers the same way: QueryInterface for IUnknown and the
// object's own identifiers, and one reference count. Used by the servers behind the plug-in (the
// simulated device, the DLL's counted one, the benchmarks' and the tests' fakes); the plug-in
// itself holds only its sink, which keeps a count of its own.
//
// `Derived` is the object's own class (the base calls it back, without a virtual function of its
// own, so that the interface's table of slots stays exactly the interface's). What happens when
// a Release leaves a count is `Derived::Released(left)`: by default the last one deletes the
// object; an object owned by someone else declares its own, which need not delete anything. A
// class that keeps its destructor private names the base as a friend (`friend Unknown;`).
#pragma once

#include <atomic>

#include "platform/win32.h"

// A reference count that several threads may change at once: a server may add and release
// references on a thread of its own while the caller's thread does the same.
class ReferenceCount {
public:
    ULONG Add() { return ++count_; }
    // The count left.
    ULONG Drop() { return --count_; }
    ULONG Count() const { return count_; }
    // Starts the count again at one, for an object used again after its last Release.
    void Restart() { count_ = 1; }

private:
    // Made with the one reference its maker hands on.
    std::atomic<ULONG> count_{1};
};

template <class Derived, class Interface, const IID&... Answered>
class ComObject : public Interface {
public:
    using Unknown = ComObject;

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid == IID_IUnknown || ((iid == Answered) || ...)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG TRELLON_COM_CALL AddRef() override { return references_.Add(); }
    ULONG TRELLON_COM_CALL Release() override {
        ULONG left = references_.Drop();
        static_cast<Derived*>(this)->Released(left);
        return left;
    }

protected:
    ComObject() = default;
    ~ComObject() = default;

    void Released(ULONG left) {
        if (left == 0) delete static_cast<Derived*>(this);
    }

    ReferenceCount references_;
};
