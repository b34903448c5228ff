#include "platform/scene/Object.h"

namespace platform::scene {

Object::~Object() {
    if (alive_) *alive_ = false;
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
}

} // namespace platform::scene
