#include "platform/scene/Object.h"

#include "platform/task/CancellationTokenSource.h"

namespace platform::scene {

Object::Object() = default;

Object::~Object() {
    if (alive_) *alive_ = false;
    // Freed without a destroy (a tree torn down as a whole): owned work must
    // still let go rather than resume into freed memory later.
    CancelOwnedWork();
}

task::CancellationToken Object::destroyCancellationToken() const {
    if (!destroySource_) {
        destroySource_ = std::make_unique<task::CancellationTokenSource>();
        if (destroyed_) destroySource_->Cancel();
    }
    return destroySource_->Token();
}

void Object::CancelOwnedWork() {
    if (destroySource_) destroySource_->Cancel();
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    object->DestroyDeferred();
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->destroyed_) return;
    object->DestroyNow();
}

std::shared_ptr<const bool> Object::aliveFlag() const {
    if (!alive_) alive_ = std::make_shared<bool>(!destroyed_);
    return alive_;
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    if (alive_) *alive_ = false;
    CancelOwnedWork();
}

} // namespace platform::scene
