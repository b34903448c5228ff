/*
 * Joins callers' tokens to the object's own source and ends them all in OnDestroy. The linked
 * sources are kept until then, each in its own allocation, so a returned reference stays valid
 * while the list grows.
 */
#include "core/behaviour/ReactiveBehavior.h"

namespace Orchardy::Scripts::Core {

task::CancellationTokenSource& ReactiveBehavior::GetLinkedTokenSource(const task::CancellationToken& token) {
    if (!token.CanBeCanceled()) return cts;
    auto linked = std::make_unique<task::CancellationTokenSource>(
        task::CancellationTokenSource::CreateLinkedTokenSource(token, cts.Token()));
    linkedSources_.push_back(std::move(linked));
    return *linkedSources_.back();
}

task::CancellationToken ReactiveBehavior::AddToken(const task::CancellationToken& token) {
    return GetLinkedTokenSource(token).Token();
}

void ReactiveBehavior::OnDestroy() {
    isDestroyed_ = true;
    collector.Dispose();
    // Cancelling comes before disposing, so work on the linked tokens hears the cancel while its
    // source still exists.
    if (!cts.IsCancellationRequested()) cts.Cancel();
    cts.Dispose();
    for (auto& linked : linkedSources_) linked->Dispose();
    linkedSources_.clear();
}

} // namespace Orchardy::Scripts::Core
