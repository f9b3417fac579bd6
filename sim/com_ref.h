// A holder that keeps one reference to a COM object, for the simulator and its DLL.
#pragma once

#include <utility>

#include "platform/win32.h"

namespace sim {

// Holds one reference to a COM object and gives it back when it goes.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller already holds.
    explicit ComRef(Interface* adopted) : object_(adopted) {}
    ComRef(const ComRef& other) : object_(other.object_) {
        if (object_ != nullptr) object_->AddRef();
    }
    ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComRef() {
        if (object_ != nullptr) object_->Release();
    }

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    Interface* object_ = nullptr;
};

}  // namespace sim
