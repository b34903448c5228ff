/*
 * Keeps the scene tree: a node owns its children and components, stores its local transform and
 * derives the world one when asked. A change of tree, activation or transform updates the stored
 * state and then runs component hooks inside a ComponentRunner::Scope. Hooks may change the tree
 * again, so the walks that call them go over snapshots and recheck each entry. Counts of transform
 * listeners kept up the parent chain let a move skip subtrees that are already dirty. The
 * process-wide counters at the end let readers notice that something changed.
 */
#include "platform/scene/Node.h"

#include "platform/scene/ExtensionChanges.h"
#include "platform/scene/LiveComponentTypes.h"
#include "platform/scene/SceneAdditions.h"
#include "platform/scene/TransformChanges.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRunner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

namespace {

constexpr float kRadToDeg = 57.2957795f;

float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

} // namespace

WorldContext& Node::world() const { return scene_->manager().frameLoop().world(); }

// An ordinary node starts inactive in the hierarchy, whatever its own flag says, because it has no
// parent yet; RefreshActive settles that later. A scene root is active from the start.
Node::Node(Scene* scene, std::string name, bool isSceneRoot)
    : scene_(scene), name_(std::move(name)), isSceneRoot_(isSceneRoot), activeInHierarchy_(isSceneRoot) {
    // InvalidateWorld stops at a scene root, so its matrix stays clean for good and children build
    // on `world_` as initialized.
    if (isSceneRoot_) worldDirty_ = false;
}

Node::~Node() = default;

std::unique_ptr<Node> Node::Make(Scene* scene, std::string name, bool isSceneRoot) {
    return std::unique_ptr<Node>(new Node(scene, std::move(name), isSceneRoot));
}

ComponentRunner& Node::runner() const { return scene_->runner(); }

// Goes up through parent(), which hides the scene root, so a node C under B under the top-level
// node A gives "A/B/C".
std::string Node::path() const {
    std::string result = name_;
    for (const Node* n = parent(); n; n = n->parent()) result = n->name_ + "/" + result;
    return result;
}

// Plain pointers without ownership, for walks whose hooks may add, remove or move children while
// the loop runs.
std::vector<Node*> Node::ChildSnapshot() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& child : children_) out.push_back(child.get());
    return out;
}

std::vector<Component*> Node::ComponentSnapshot() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

// ---- activation

void Node::SetActive(bool active) {
    if (activeSelf_ == active || isSceneRoot_) return;
    activeSelf_ = active;
    NoteChildChanged();
    NoteExtensionChange(*this);
    // A destroyed node still records the flag but runs no hooks.
    if (destroyed_) return;
    ComponentRunner::Scope scope(runner());
    RefreshActive();
}

void Node::RefreshActive() {
    // Reads the parent's derived flag, so parents must be refreshed before their children. A node
    // switched on under an inactive parent stays inactive here, and the walk ends at the next line
    // without visiting its subtree.
    const bool now = isSceneRoot_ || (activeSelf_ && parent_ && parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) NoteSceneAddition();
    // Every hook below may flip this node again; the nested call has then
    // brought the whole subtree up to date and this pass must stop.
    for (Component* c : ComponentSnapshot()) {
        if (activeInHierarchy_ != now) return;
        if (c->node_ == this && !c->destroyed_) runner().Sync(*c);
    }
    for (Node* child : ChildSnapshot()) {
        if (activeInHierarchy_ != now) return;
        if (child->parent_ == this && !child->destroyed_) child->RefreshActive();
    }
}

// ---- hierarchy

Node* Node::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

Node* Node::CreateChild(std::string name) { return scene_->CreateNode(std::move(name), this); }

Node* Node::GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is clamped to the siblings there are, so a negative one means first and one too large
// means last.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (target == current) return;
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    // Rotating only the range between the two places keeps the others in order. In {A, B, C, D},
    // moving D to 1 gives {A, D, B, C}, and moving A to 2 gives {B, C, A, D}.
    if (target < current)
        std::rotate(to, from, from + 1);
    else
        std::rotate(from, from + 1, to + 1);
    ++parent_->childrenVersion_;
    NoteExtensionChange(*this);
    ComponentRunner::Scope scope(runner());
    parent_->NotifyChildrenChanged();
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

// Follows direct children one segment at a time and takes the first of each name, active or not,
// without backtracking. An empty path gives null, not the node itself.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        current = next;
    }
    return current == this ? nullptr : const_cast<Node*>(current);
}

// Depth first: a child is compared before its own descendants, and those before its next sibling.
// The node itself is not compared, and inactive nodes are found too.
Node* Node::FindChildRecursive(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindChildRecursive(name)) return found;
    }
    return nullptr;
}

// A node counts as a child of itself here. Reparent relies on this to refuse both a move under
// itself and a move under a descendant, either of which would close a loop.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// A null parent makes the node top-level in the scene it is in now.
void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (isSceneRoot_) return;
    Reparent(parent ? parent : &scene_->root(), worldPositionStays);
}

void Node::Reparent(Node* target, bool worldPositionStays) {
    if (target == parent_) return;
    if (destroyed_ || target->destroyed_) {
        Log::Error("[Scene] SetParent of '{}' involves a destroyed node", path());
        return;
    }
    if (target->IsChildOf(this)) {
        Log::Error("[Scene] SetParent: '{}' cannot go under itself or its own child '{}'", path(), target->path());
        return;
    }
    ComponentRunner::Scope scope(runner());
    // Copied before anything moves, as the matrix is about to be derived anew. The call also
    // refreshes `worldZ_` and `scaleProduct_`, so it has to come before the two lines that read
    // them.
    const Affine2D world = worldMatrix();
    const float worldZ = worldZ_;
    const Vector3 product = scaleProduct_;

    Node* oldParent = parent_;
    // The subtree's listeners are counted in every ancestor, so they are taken off the old chain
    // and put on the new one.
    const int listeners = subtreeListeners_;
    if (listeners) oldParent->AddListenerCount(-listeners);
    std::unique_ptr<Node> owned = oldParent->DetachChild(this);
    if (target->scene_ != scene_) SetSceneRecursive(target->scene_);
    target->AttachChild(std::move(owned), target->children_.size());
    if (listeners) target->AddListenerCount(listeners);

    if (worldPositionStays) {
        // New local = parent⁻¹ · world, split back into translation,
        // rotation and scale. Shear that a rotated non-uniform parent would
        // need cannot be expressed and is dropped.
        const Affine2D& parentWorld = target->worldMatrix();
        const Affine2D local = parentWorld.Inverse() * world;
        float sx = std::sqrt(local.a * local.a + local.b * local.b);
        float degrees = std::atan2(local.b, local.a) * kRadToDeg;
        // A matrix cannot tell a negative x scale from a half turn, so the sign the node had
        // decides. With a = -2 and b = 0, a node already mirrored in x gets scale -2 at 0 degrees,
        // another one scale 2 at 180.
        if (localScale_.x < 0) {
            sx = -sx;
            degrees = std::atan2(-local.b, -local.a) * kRadToDeg;
        }
        // The determinant carries the sign of both scales: with sx = 2 and a determinant of -6, sy
        // is -3. Near a zero sx the division means nothing, and the old y scale stays.
        const float sy = std::fabs(sx) > 1e-12f ? local.Determinant() / sx : localScale_.y;
        const float parentZScale = target->scaleProduct_.z;
        const float sz = std::fabs(parentZScale) > 1e-12f ? product.z / parentZScale : localScale_.z;
        localPosition_ = {local.tx, local.ty, worldZ - target->worldZ_};
        localRotation_ = degrees;
        localScale_ = {sx, sy, sz};
    }
    worldDirty_ = false; // force the walk below to reach the whole subtree
    InvalidateWorld();
    RefreshActive();
    // Tree, transform and activation are brought up to date before these hooks announce the move,
    // first to the moved subtree, then to the old parent and the new one.
    NotifyParentChangedRecursive();
    oldParent->NotifyChildrenChanged();
    target->NotifyChildrenChanged();
}

// Only links the child in; an index past the end appends. Listener counts, activation and the
// world matrix are left to the caller, as Reparent shows.
Node* Node::AttachChild(std::unique_ptr<Node> child, size_t index) {
    Node* raw = child.get();
    // Set before the notes below, because NoteExtensionChange also looks at the node's parent.
    raw->parent_ = this;
    ++childrenVersion_;
    NoteTransformChange();
    NoteSceneAddition();
    NoteExtensionChange(*raw);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     std::move(child));
    return raw;
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    // Noted while `parent_` is still set: afterwards a child that counts only through its parent's
    // extension would go unnoticed.
    NoteExtensionChange(*owned);
    NoteTransformChange();
    children_.erase(it);
    ++childrenVersion_;
    owned->parent_ = nullptr;
    return owned;
}

// The runner and the world are reached through `scene_`, so every node of a moved subtree needs
// the new scene before hooks run on it.
void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::NotifyParentChangedRecursive() {
    for (Component* c : ComponentSnapshot())
        if (c->node_ == this && !c->destroyed_) c->OnTransformParentChanged();
    for (Node* child : ChildSnapshot())
        if (child->parent_ == this && !child->destroyed_) child->NotifyParentChangedRecursive();
}

void Node::NotifyChildrenChanged() {
    // Neither the scene root nor a node being destroyed hears about its children.
    if (isSceneRoot_ || destroying_) return;
    for (Component* c : ComponentSnapshot())
        if (c->node_ == this && !c->destroyed_) c->OnTransformChildrenChanged();
}

// ---- transform

void Node::setLocalPosition(Vector3 position) {
    // An equal value ends here, so setting the same position again moves no counter and wakes no
    // listener.
    if (position == localPosition_) return;
    localPosition_ = position;
    NoteChildChanged();
    NoteExtensionMove(*this);
    InvalidateWorld();
}

void Node::setLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    NoteChildChanged();
    NoteExtensionMove(*this);
    InvalidateWorld();
}

void Node::setLocalScale(Vector3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    NoteChildChanged();
    NoteExtensionMove(*this);
    InvalidateWorld();
}

// Sets all three with a single walk to the listeners, where three setters could make three. It
// does not compare first, so the change is noted even if the values are the same.
void Node::SetLocalTransform(Vector3 position, float degrees, Vector3 scale) {
    localPosition_ = position;
    localRotation_ = degrees;
    localScale_ = scale;
    NoteChildChanged();
    NoteExtensionMove(*this);
    InvalidateWorld();
}

Vector3 Node::position() const {
    // Must come before `worldZ_` is read, since updating the matrix is what refreshes it.
    const Affine2D& m = worldMatrix();
    return {m.tx, m.ty, worldZ_};
}

void Node::setPosition(Vector3 worldPosition) {
    if (!parent_) return;
    const Affine2D& parentWorld = parent_->worldMatrix();
    const Vector2 local = parentWorld.Inverse().TransformPoint(worldPosition.xy());
    // Depth only adds up along the chain, untouched by the parent's rotation or scale: under a
    // parent at z 5, a world z of 8 is a local 3. The parent's `worldZ_` is current because its
    // matrix was asked for above.
    setLocalPosition({local.x, local.y, worldPosition.z - parent_->worldZ_});
}

float Node::rotation() const { return worldMatrix().RotationDegrees(); }

void Node::setRotation(float worldDegrees) {
    if (!parent_) return;
    const float parentDegrees = parent_->rotation();
    // Under a mirrored parent a local turn shows as the opposite world turn.
    const bool mirrored = parent_->worldMatrix().Determinant() < 0;
    // With a parent at 30 degrees and 90 wanted, the local angle is 60, or -60 if the parent is
    // mirrored.
    setLocalRotation(mirrored ? parentDegrees - worldDegrees : worldDegrees - parentDegrees);
}

// Lengths taken from the matrix have no sign, so the signs come from the product of the local
// scales down the chain: -2 above 3 gives a length of 6 and a result of -6.
Vector3 Node::lossyScale() const {
    const Affine2D& m = worldMatrix();
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return {sx * SignOf(scaleProduct_.x), sy * SignOf(scaleProduct_.y), scaleProduct_.z};
}

const Affine2D& Node::worldMatrix() const {
    if (worldDirty_) UpdateWorld();
    return world_;
}

void Node::UpdateWorld() const {
    const Affine2D local = Affine2D::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
    if (parent_) {
        // Asking the parent for its matrix first updates every dirty ancestor, which makes the
        // parent's `worldZ_` and `scaleProduct_` valid for the two lines after it.
        world_ = parent_->worldMatrix() * local;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        scaleProduct_ = Vector3::Scale(parent_->scaleProduct_, localScale_);
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
        scaleProduct_ = localScale_;
    }
    worldDirty_ = false;
}

void Node::InvalidateWorld() {
    NoteTransformChange();
    if (isSceneRoot_) return;
    std::vector<Node*>& listeners = runner().transformListenerScratch();
    // Nested calls append behind this call's entries and cut the list back to their own start. If
    // this call holds entries 0 to 2, a nested one starts at 3 and leaves the size at 3 again. The
    // loop goes by index because appending may reallocate the list.
    const size_t start = listeners.size();
    CollectTransformListeners(listeners);
    if (listeners.size() == start) return;
    // Listeners are told after the whole subtree is dirty, so one that reads
    // a world position sees the new value, and one that moves nodes cannot
    // cut the walk short. The scratch list is shared with nested calls.
    ComponentRunner::Scope scope(runner());
    for (size_t i = start; i < listeners.size(); ++i) {
        Node* node = listeners[i];
        if (node->destroyed_) continue;
        for (Component* c : node->ComponentSnapshot())
            if (c->listens_ && !c->destroyed_) c->OnTransformChanged();
    }
    listeners.resize(start);
}

// Lists a parent before its children. A dirty subtree that has listeners is still walked, since
// they are to hear of every move even when nobody has read a world position in between.
void Node::CollectTransformListeners(std::vector<Node*>& out) {
    // A dirty node has only dirty nodes below it; without listeners there is
    // nothing left to do.
    if (worldDirty_ && subtreeListeners_ == 0) return;
    worldDirty_ = true;
    if (ownListeners_ > 0) out.push_back(this);
    for (auto& child : children_) child->CollectTransformListeners(out);
}

// Counts the node itself and every ancestor, scene root included, so `subtreeListeners_` covers a
// node and all below it.
void Node::AddListenerCount(int delta) {
    for (Node* n = this; n; n = n->parent_) n->subtreeListeners_ += delta;
}

// ---- components

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (destroyed_ || isSceneRoot_) {
        Log::Error("[Scene] AddComponent on destroyed node '{}'", name_);
        return nullptr;
    }
    if (component->node_) {
        Log::Error("[Scene] AddComponent on '{}': the component already belongs to another node", path());
        return nullptr;
    }
    Component* raw = component.get();
    raw->node_ = this;
    live_types::Enter(*raw);
    components_.push_back(std::move(component));
    ++componentsVersion_;
    NoteSceneAddition();
    NoteChildChanged();
    NoteExtensionChange(*this);
    // Asked once, when attaching: `listens_` keeps the answer, and the counts rest on it from then
    // on.
    if (raw->wantsTransformChanged()) {
        raw->listens_ = true;
        ++ownListeners_;
        AddListenerCount(1);
    }
    ComponentRunner::Scope scope(runner());
    // Last, because it may run hooks: by now the component is in the list and counted.
    runner().Sync(*raw);
    return raw;
}

Component* Node::GetComponentAt(size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

namespace {
// Offset 0 is a real answer, for a sought type that begins where the component does, so a failed
// cast needs a value of its own.
constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
} // namespace

// Answers a cast from the memo without running it. Within one dynamic type the sought part lies at
// a fixed distance from the component, so if it was once found 16 bytes in, the next component of
// that type answers with its own address plus 16.
Node::CastLook Node::LookUpCast(Component* component, const CastMemo& memo) {
    // Not attached yet, or being taken apart: its dynamic type may be a base's
    // for the moment, so it is cast afresh and nothing is remembered.
    if (!component->node_ || component->destroying_ || component->destroyed_) return {};
    const std::type_info* type = &typeid(*component);
    // The infos lie side by side, some sizes apart: mixed, so that neighbours
    // spread over the whole memo.
    const size_t at = static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);
    static_assert(CastMemo::kSize == 64, "the mix keeps six bits");
    // Two types may share a slot, so the stored type has to match. On a miss the slot goes back to
    // the caller, for RememberCast to fill.
    if (memo.types[at] != type) return {false, nullptr, at};
    if (memo.offsets[at] == kNoCast) return {true, nullptr, at};
    return {true, reinterpret_cast<char*>(component) + memo.offsets[at], at};
}

// Overwrites whatever type held the slot; the type that lost it is simply cast again next time.
void Node::RememberCast(Component* component, CastMemo& memo, size_t slot, void* found) {
    memo.types[slot] = &typeid(*component);
    memo.offsets[slot] = found ? static_cast<char*>(found) - reinterpret_cast<char*>(component) : kNoCast;
}

// Goes by the order of attachment. Components that are only pending destruction are still found;
// the destroyed ones are skipped.
void* Node::FindOwn(ComponentCast cast) const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (void* found = cast(c.get())) return found;
    return nullptr;
}

void* Node::FindInChildren(ComponentCast cast, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (void* found = FindOwn(cast)) return found;
    for (const auto& child : children_)
        if (void* found = child->FindInChildren(cast, includeInactive)) return found;
    return nullptr;
}

// Starts at the node itself and stops below the scene root. An inactive node is passed over, but
// the climb goes on, since an ancestor of it may be active.
void* Node::FindInParent(ComponentCast cast, bool includeInactive) const {
    for (const Node* n = this; n && !n->isSceneRoot_; n = n->parent_) {
        if (!includeInactive && !n->activeInHierarchy_) continue;
        if (void* found = n->FindOwn(cast)) return found;
    }
    return nullptr;
}

void Node::CollectOwn(ComponentCast cast, bool, std::vector<void*>& out) const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (void* found = cast(c.get())) out.push_back(found);
}

// Appends to `out` without clearing it, a node's own components before those of its children. An
// inactive node ends the walk for its whole subtree unless inactive ones are wanted.
void Node::CollectInChildren(ComponentCast cast, bool includeInactive, std::vector<void*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    CollectOwn(cast, includeInactive, out);
    for (const auto& child : children_) child->CollectInChildren(cast, includeInactive, out);
}

// ---- destruction

void Node::DestroyDeferred() {
    if (isSceneRoot_) return;
    MarkDestroyPendingRecursive();
    runner().QueueDestroy(*this);
}

void Node::MarkDestroyPendingRecursive() {
    destroyPending_ = true;
    for (auto& c : components_) c->destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyPendingRecursive();
}

void Node::DestroyNow() {
    // The mark is set on the whole subtree before any hook runs, so a hook that destroys this node
    // or a child already marked returns here.
    if (isSceneRoot_ || destroying_) return;
    ComponentRunner& r = runner();
    ComponentRunner::Scope scope(r);
    MarkDestroyingRecursive();
    // The whole subtree is synced before the first OnDestroy runs, so no component gets that call
    // while others below still wait for their sync.
    DisableForDestroy();
    RunOnDestroy();
    Node* oldParent = parent_;
    if (!oldParent) return;
    if (subtreeListeners_) oldParent->AddListenerCount(-subtreeListeners_);
    std::unique_ptr<Node> owned = oldParent->DetachChild(this);
    MarkDestroyedRecursive();
    oldParent->NotifyChildrenChanged();
    // Ownership passes to the runner. Letting `owned` go out of scope here would free the node
    // while its own method, and perhaps hooks further up the call stack, are still running on it.
    r.Bury(std::move(owned));
}

void Node::MarkDestroyingRecursive() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& child : children_) child->MarkDestroyingRecursive();
}

void Node::DisableForDestroy() {
    for (Component* c : ComponentSnapshot())
        if (c->node_ == this) runner().Sync(*c);
    for (Node* child : ChildSnapshot())
        if (child->parent_ == this) child->DisableForDestroy();
}

void Node::RunOnDestroy() {
    for (Component* c : ComponentSnapshot())
        if (c->node_ == this && !c->destroyed_) {
            // Marked before its hook runs, so the component already counts as destroyed during the
            // call and is not handled a second time.
            c->MarkDestroyed();
            runner().RunOnDestroy(*c);
        }
    for (Node* child : ChildSnapshot())
        if (child->parent_ == this) child->RunOnDestroy();
}

void Node::MarkDestroyedRecursive() {
    MarkDestroyed();
    for (auto& child : children_) child->MarkDestroyedRecursive();
}

} // namespace platform::scene

namespace platform::scene {
namespace {
// Shared by all scenes and only ever counted up. A reader keeps the value it saw and compares it
// later; the amount by which it grew has no meaning.
uint64_t extensionChanges = 0;
uint64_t extensionStructureChanges = 0;
ExtensionMoveOwner extensionMoveOwner = nullptr;
uint64_t sceneAdditions = 0;
uint64_t transformChanges = 0;
}

uint64_t TransformChanges() { return transformChanges; }

void NoteTransformChange() { ++transformChanges; }

uint64_t ExtensionChanges() { return extensionChanges; }

uint64_t SceneAdditions() { return sceneAdditions; }

void NoteSceneAddition() { ++sceneAdditions; }

uint64_t ExtensionStructureChanges() { return extensionStructureChanges; }

namespace {
// Looks one level up and no further: a grandchild of a node with an extension does not count
// unless it or its parent carries one too.
bool NearAnExtension(const Node& node) {
    const Node* parent = node.parent();
    return node.extension() || (parent && parent->extension());
}
} // namespace

void NoteExtensionChange(const Node& node) {
    if (!NearAnExtension(node)) return;
    ++extensionChanges;
    ++extensionStructureChanges;
}

void NoteExtensionMove(const Node& node) {
    if (!NearAnExtension(node)) return;
    ++extensionChanges;
    // The owner is asked on every such move. If it takes the move, only the first counter
    // advances; without an owner, or when it returns false, both do.
    if (!extensionMoveOwner || !extensionMoveOwner(node)) ++extensionStructureChanges;
}

// Replaces the owner set before; null leaves every move counted as structure.
void SetExtensionMoveOwner(ExtensionMoveOwner owner) { extensionMoveOwner = owner; }

} // namespace platform::scene
