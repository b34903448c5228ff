#pragma once

namespace rx {

// Anything that ends a subscription or frees what it holds. Dispose is
// idempotent: a second call does nothing.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

} // namespace rx
