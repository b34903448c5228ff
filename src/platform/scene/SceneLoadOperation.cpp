/*
 * Tells listeners how a scene operation gets on and settles its result once; later `Complete`
 * calls change nothing.
 */
#include "platform/scene/SceneLoadOperation.h"

namespace platform::scene {

void SceneLoadOperation::OnCompleted(std::function<void(const SceneLoadOperation&)> handler) {
    if (done_) {
        handler(*this);
        return;
    }
    completedHandlers_.push_back(std::move(handler));
}

void SceneLoadOperation::ReportProgress(float progress) {
    progress_ = progress;
    for (size_t i = 0; i < progressHandlers_.size(); ++i) progressHandlers_[i](progress);
}

void SceneLoadOperation::Complete(Scene* scene, std::string error) {
    if (done_) return;
    done_ = true;
    scene_ = scene;
    error_ = std::move(error);
    // The result is already set, so a handler that calls `OnCompleted` runs the new one at once
    // and leaves this list alone.
    auto handlers = std::move(completedHandlers_);
    completedHandlers_.clear();
    for (auto& handler : handlers) handler(*this);
}

} // namespace platform::scene
