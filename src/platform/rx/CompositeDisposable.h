#pragma once
#include "platform/rx/Disposable.h"

#include <cstddef>
#include <vector>

namespace rx {

// The subscriptions of one owner (a view, a service), ended together. Once
// disposed it stays disposed: anything added later is disposed at once, so a
// late callback cannot re-attach to an owner that is going away.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override;

    void Add(Disposable item);
    // Disposes every item, in the order they were added, and refuses new ones.
    void Dispose() override;
    // Disposes every item but stays usable.
    void Clear();
    bool IsDisposed() const override { return disposed_; }
    size_t Count() const { return items_.size(); }

private:
    void DisposeItems();

    std::vector<Disposable> items_;
    bool disposed_ = false;
};

} // namespace rx
