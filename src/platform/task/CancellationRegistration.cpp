#include "platform/task/CancellationRegistration.h"

#include "platform/task/CancellationState.h"

namespace task {

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state,
                                                   std::shared_ptr<detail::CancellationNode> node)
    : state_(std::move(state)), node_(std::move(node)) {}

void CancellationRegistration::Dispose() {
    if (!node_) return;
    if (auto state = state_.lock()) {
        state->Unregister(*node_);
    } else {
        node_->alive = false;
        node_->callback = nullptr;
    }
    node_.reset();
    state_.reset();
}

bool CancellationRegistration::active() const { return node_ && node_->alive; }

} // namespace task
