#include "platform/scene/ComponentRunner.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::scene {

namespace {
constexpr size_t kNone = static_cast<size_t>(-1);

void Append(std::vector<Component*>& list, Component& c, size_t& index) {
    if (index != kNone) return;
    index = list.size();
    list.push_back(&c);
}

// A hole rather than an erase: the frame may be iterating the list.
void Remove(std::vector<Component*>& list, size_t& index, size_t& holes) {
    if (index == kNone) return;
    list[index] = nullptr;
    index = kNone;
    ++holes;
}

void Compacted(std::vector<Component*>& list, size_t Component::*index, size_t& holes) {
    if (holes == 0) return;
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*index = out;
        list[out++] = c;
    }
    list.resize(out);
    holes = 0;
}
} // namespace

ComponentRunner::~ComponentRunner() = default;

ComponentRunner::Scope::Scope(ComponentRunner& runner) : runner_(runner) { ++runner_.depth_; }

ComponentRunner::Scope::~Scope() {
    if (--runner_.depth_ == 0) runner_.Flush();
}

void ComponentRunner::Flush() {
    // Moved out first: a destructor is no hook, but nothing here should see
    // a half-cleared list either.
    auto nodes = std::move(buriedNodes_);
    auto components = std::move(buriedComponents_);
    buriedNodes_.clear();
    buriedComponents_.clear();
}

void ComponentRunner::Sync(Component& c) {
    if (c.destroyed_ || !c.node_) return;
    const Node& node = *c.node_;
    if (!c.awoken_ && !c.destroying_ && node.activeInHierarchy_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have changed anything; read the state again.
    const bool want = c.awoken_ && c.enabled_ && !c.destroying_ && !c.destroyed_ && c.node_->activeInHierarchy_;
    if (want && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        AddTicking(c);
        if (!c.started_) QueueStart(c);
        c.OnEnable();
    } else if (!want && c.enabledNotified_) {
        c.enabledNotified_ = false;
        RemoveTicking(c);
        c.OnDisable();
    }
}

void ComponentRunner::RunOnDestroy(Component& c) {
    UnqueueStart(c);
    RemoveTicking(c);
    if (c.awoken_) c.OnDestroy();
}

void ComponentRunner::QueueDestroy(Object& object) { destroyQueue_.emplace_back(&object); }

void ComponentRunner::Bury(std::unique_ptr<Node> node) {
    buriedNodes_.push_back(std::move(node));
    if (depth_ == 0) Flush();
}

void ComponentRunner::Bury(std::unique_ptr<Component> component) {
    buriedComponents_.push_back(std::move(component));
    if (depth_ == 0) Flush();
}

void ComponentRunner::AddTicking(Component& c) {
    if (c.ticking_) return;
    c.ticking_ = true;
    ++tickingCount_;
    if (c.updates_) Append(updating_, c, c.updateIndex_);
    if (c.lateUpdates_) Append(lateUpdating_, c, c.lateUpdateIndex_);
}

void ComponentRunner::RemoveTicking(Component& c) {
    if (!c.ticking_) return;
    c.ticking_ = false;
    --tickingCount_;
    Remove(updating_, c.updateIndex_, updateHoles_);
    Remove(lateUpdating_, c.lateUpdateIndex_, lateUpdateHoles_);
}

void ComponentRunner::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    c.startIndex_ = startQueue_.size();
    startQueue_.push_back(&c);
}

void ComponentRunner::UnqueueStart(Component& c) {
    if (!c.startQueued_) return;
    startQueue_[c.startIndex_] = nullptr;
    c.startQueued_ = false;
    c.startIndex_ = kNone;
}

void ComponentRunner::RunPendingStarts() {
    // Index loop: a Start that enables another component appends to the
    // queue, and that one starts in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        c->startIndex_ = kNone;
        // Disabled again before its first frame: it starts when re-enabled.
        if (c->started_ || !c->enabledNotified_ || c->destroyPending_) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void ComponentRunner::RunUpdate() {
    Scope scope(*this);
    RunPendingStarts();
    iterating_ = true;
    // Components enabled during this pass wait for the next frame.
    const size_t count = updating_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (!c || !c->started_ || c->destroyPending_) continue;
        c->Update();
        // The base's no-op ran: nothing to call next frame. Read through the
        // list again, as the hook may have destroyed or removed the component.
        if (updating_[i] == c && !c->updates_) Remove(updating_, c->updateIndex_, updateHoles_);
    }
    iterating_ = false;
    Compact();
}

void ComponentRunner::RunLateUpdate() {
    Scope scope(*this);
    iterating_ = true;
    const size_t count = lateUpdating_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdating_[i];
        if (!c || !c->started_ || c->destroyPending_) continue;
        c->LateUpdate();
        if (lateUpdating_[i] == c && !c->lateUpdates_) Remove(lateUpdating_, c->lateUpdateIndex_, lateUpdateHoles_);
    }
    iterating_ = false;
    Compact();
}

void ComponentRunner::HoldUntilEndOfFrame() {
    if (frameHeld_) return;
    frameHeld_ = true;
    ++depth_;
}

void ComponentRunner::RunEndOfFrame() {
    {
        Scope scope(*this);
        for (size_t i = 0; i < destroyQueue_.size(); ++i) {
            // A copy: OnDestroy may queue more and grow the list under us.
            Ref<Object> target = destroyQueue_[i];
            if (Object* object = target.get()) Object::DestroyImmediate(object);
        }
        destroyQueue_.clear();
        Compact();
    }
    if (!frameHeld_) return;
    frameHeld_ = false;
    if (--depth_ == 0) Flush();
}

void ComponentRunner::Compact() {
    if (iterating_) return;
    Compacted(updating_, &Component::updateIndex_, updateHoles_);
    Compacted(lateUpdating_, &Component::lateUpdateIndex_, lateUpdateHoles_);
}

} // namespace platform::scene
