#include "platform/input/Collider2D.h"

#include "platform/input/Physics2D.h"

namespace platform::input {
namespace {
uint64_t nextSerial = 1;
}

Collider2D::~Collider2D() { Physics2D::Remove(this); }

void Collider2D::OnEnable() {
    serial_ = nextSerial++;
    Physics2D::Add(this);
}

void Collider2D::OnDisable() { Physics2D::Remove(this); }

} // namespace platform::input
