/*
 * Keeps an enabled collider in its world's list of colliders, adding it on enable and removing it
 * on disable or destruction.
 */
#include "platform/input/Collider2D.h"

#include "platform/core/WorldContext.h"
#include "platform/input/Physics2D.h"
#include "platform/scene/Node.h"

namespace platform::input {

Collider2D::~Collider2D() { Unlist(); }

void Collider2D::OnEnable() {
    // A repeated enable keeps the existing entry and serial.
    if (listedIn_) return;
    auto& registry = node().world().Get<Physics2D::Registry>();
    serial_ = registry.nextSerial++;
    listedIn_ = &registry.colliders;
    listedIn_->push_back(this);
}

void Collider2D::OnDisable() { Unlist(); }

void Collider2D::Unlist() {
    if (!listedIn_) return;
    std::erase(*listedIn_, this);
    listedIn_ = nullptr;
}

} // namespace platform::input
