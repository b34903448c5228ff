#pragma once
#include <memory>

namespace task {

namespace detail {
class CancellationState;
struct CancellationNode;
}

// A callback registered on a token. Dropping the object leaves the callback
// registered (so a registration can be fire-and-forget); Dispose removes it.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::shared_ptr<detail::CancellationNode> node);

    // Removes the callback; it will not run even if cancellation is under way.
    // Safe to call twice and after the source is gone.
    void Dispose();
    // True while the callback is registered and has not run yet.
    bool active() const;

private:
    std::weak_ptr<detail::CancellationState> state_;
    std::shared_ptr<detail::CancellationNode> node_;
};

} // namespace task
