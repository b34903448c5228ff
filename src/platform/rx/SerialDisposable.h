#pragma once
#include "platform/rx/Disposable.h"

namespace rx {

// Holds at most one subscription: setting a new one disposes the previous, as
// when a view is re-bound to another model. After Dispose, whatever is set is
// disposed at once.
class SerialDisposable final : public IDisposable {
public:
    SerialDisposable() = default;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    ~SerialDisposable() override;

    void Set(Disposable next);
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }
    // True while it holds a subscription that has not ended.
    bool HasCurrent() const { return !current_.IsDisposed(); }

private:
    Disposable current_;
    bool disposed_ = false;
};

} // namespace rx
