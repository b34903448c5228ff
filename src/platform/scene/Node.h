#pragma once
#include "platform/core/WorldContext.h"
#include "platform/math/Affine2D.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform::scene {

class Scene;

// A game object and its 2D transform in one. Nodes live in a scene's tree:
// the scene owns its top-level nodes, every node owns its children and its
// components. Local transform: position (z is a sorting hint, added up the
// tree but never rotated or scaled), rotation in degrees about z
// (counter-clockwise), scale. World values are computed on demand from a
// cached world matrix that is only rebuilt after something above changed.
class Node final : public Object {
public:
    ~Node() override;

    // ---- identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    Scene* scene() const { return scene_; }
    // The world of the game whose scenes hold this node (its frame loop's).
    WorldContext& world() const;
    // "Root/Child/Node", for logs and error messages.
    std::string path() const;

    // ---- activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- hierarchy
    // Null for a top-level node of its scene.
    Node* parent() const;
    // Null parent: top level of this node's scene. A parent in another scene
    // moves the node (and everything below it) to that scene. With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    Node* CreateChild(std::string name);
    size_t childCount() const { return children_.size(); }
    Node* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    // Clamped to the valid range, as negative or too large indices are in views.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a path of names below this node ("Panel/Button");
    // inactive children are found too.
    Node* Find(std::string_view path) const;
    // First node named `name` anywhere below this one, depth first.
    Node* FindChildRecursive(std::string_view name) const;
    bool IsChildOf(const Node* ancestor) const;

    // ---- transform
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 position);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale);
    void SetLocalTransform(Vector3 position, float degrees, Vector3 scale);

    Vector3 position() const;
    void setPosition(Vector3 worldPosition);
    float rotation() const;
    void setRotation(float worldDegrees);
    // World scale as the lengths of the world axes; exact only without shear.
    Vector3 lossyScale() const;
    const Affine2D& worldMatrix() const;
    Affine2D worldToLocalMatrix() const { return worldMatrix().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return worldMatrix().TransformPoint(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocalMatrix().TransformPoint(world); }

    // ---- components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponent(std::move(owned));
        return raw;
    }
    // Takes ownership; runs Awake and OnEnable at once when the node is active.
    Component* AddComponent(std::unique_ptr<Component> component);
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const;

    // Lookups match by dynamic type, so interfaces a component implements
    // are found too. "InChildren" includes this node and, like "InParent",
    // skips inactive nodes unless told otherwise.
    template <typename T>
    T* GetComponent() const { return static_cast<T*>(FindOwn(&CastTo<T>)); }
    template <typename T>
    std::vector<T*> GetComponents() const { return Collect<T>(&Node::CollectOwn, true); }
    // The same components as GetComponents, handed to `f` one by one without
    // collecting them: for paths that run every frame.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (T* found = dynamic_cast<T*>(c)) f(*found);
        }
    }
    // Changes whenever a component is added to or removed from this node, so
    // a cache of this node's components knows when to look again.
    uint32_t componentsVersion() const { return componentsVersion_; }
    // Changes whenever a child is added, removed, reordered, activated or
    // deactivated, gains or loses a component, or changes its local
    // transform, so a cache of where the children sit knows when to look again.
    uint32_t childrenVersion() const { return childrenVersion_; }

    // A slot for what the interface layer looks up on this node every frame
    // (its rect, canvas, groups, mask and graphics); it lives and dies with
    // the node, and its owner checks componentsVersion() to refresh it. One
    // owner only: nothing else may set it.
    class Extension {
    public:
        virtual ~Extension() = default;
    };
    Extension* extension() const { return extension_.get(); }
    void setExtension(std::unique_ptr<Extension> extension) { extension_ = std::move(extension); }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindInChildren(&CastTo<T>, includeInactive));
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Collect<T>(&Node::CollectInChildren, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(FindInParent(&CastTo<T>, includeInactive));
    }

    using ComponentCast = void* (*)(Component*);
    // What dynamic_cast<T*> gives, remembered per dynamic type: a search casts
    // every component of every node it passes, mostly the same few types, and
    // a cast across a deep hierarchy compares type names all the way up.
    template <typename T>
    static void* CastTo(Component* component) {
        static CastMemo memo;
        // The cast itself stays in this one function per type: a second one
        // for it alone, called on the first sight of each type, put hundreds
        // of small functions of their own across the code, and the pages
        // they lie on count in the resident set.
        const CastLook look = LookUpCast(component, memo);
        if (look.known) return look.found;
        void* const found = dynamic_cast<T*>(component);
        if (look.slot != kNoSlot) RememberCast(component, memo, look.slot, found);
        return found;
    }
    void* FindOwn(ComponentCast cast) const;
    void* FindInChildren(ComponentCast cast, bool includeInactive) const;
    void* FindInParent(ComponentCast cast, bool includeInactive) const;
    void CollectOwn(ComponentCast cast, bool includeInactive, std::vector<void*>& out) const;
    void CollectInChildren(ComponentCast cast, bool includeInactive, std::vector<void*>& out) const;

protected:
    void DestroyDeferred() override;
    void DestroyNow() override;

private:
    friend class Scene;
    friend class ComponentRunner;
    friend class SceneManager;
    friend class Component;

    Node(Scene* scene, std::string name, bool isSceneRoot);
    static std::unique_ptr<Node> Make(Scene* scene, std::string name, bool isSceneRoot = false);

    // The casts to one type seen last, by the address of their type's info:
    // how far the result lies from the component, or no result.
    struct CastMemo {
        static constexpr size_t kSize = 64;
        const std::type_info* types[kSize] = {};
        std::ptrdiff_t offsets[kSize] = {};
    };
    static constexpr size_t kNoSlot = CastMemo::kSize;
    // What the memo knows of a component's dynamic type: its cast if known,
    // else the slot to remember it in (kNoSlot: cast afresh, remember nothing).
    struct CastLook {
        bool known = false;
        void* found = nullptr;
        size_t slot = kNoSlot;
    };
    static CastLook LookUpCast(Component* component, const CastMemo& memo);
    static void RememberCast(Component* component, CastMemo& memo, size_t slot, void* found);

    template <typename T>
    std::vector<T*> Collect(void (Node::*collect)(ComponentCast, bool, std::vector<void*>&) const,
                            bool includeInactive) const {
        std::vector<void*> found;
        (this->*collect)(&CastTo<T>, includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }

    ComponentRunner& runner() const;
    Node* AttachChild(std::unique_ptr<Node> child, size_t index);
    std::unique_ptr<Node> DetachChild(Node* child);
    void SetSceneRecursive(Scene* scene);
    void Reparent(Node* target, bool worldPositionStays);
    std::vector<Node*> ChildSnapshot() const;
    std::vector<Component*> ComponentSnapshot() const;
    void MarkDestroyingRecursive();
    void RefreshActive();
    void InvalidateWorld();
    void NoteChildChanged() const {
        if (parent_) ++parent_->childrenVersion_;
    }
    void CollectTransformListeners(std::vector<Node*>& out);
    void AddListenerCount(int delta);
    void UpdateWorld() const;
    void NotifyParentChangedRecursive();
    void NotifyChildrenChanged();
    void MarkDestroyPendingRecursive();
    void DisableForDestroy();
    void RunOnDestroy();
    void MarkDestroyedRecursive();

    Scene* scene_;
    Node* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool isSceneRoot_;
    bool activeSelf_ = true;
    bool activeInHierarchy_;
    bool destroying_ = false;

    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_ = Vector3::One();
    mutable Affine2D world_{};
    mutable float worldZ_ = 0;
    // Product of the local scales up the tree: z is the world z scale, the
    // signs of x and y say which world axes are mirrored.
    mutable Vector3 scaleProduct_ = Vector3::One();
    mutable bool worldDirty_ = true;
    // Components on this node that listen for transform changes, and the
    // same count summed over the whole subtree: a subtree with no listener
    // stops the dirty walk at the first node that is already dirty.
    int ownListeners_ = 0;
    int subtreeListeners_ = 0;

    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    uint32_t childrenVersion_ = 0;
    std::unique_ptr<Extension> extension_;
};

// dynamic_cast<T*> of a component, through the remembered casts of the
// searches: for code that asks every component built (an injector) for a type.
template <typename T>
T* CastComponent(Component& component) {
    return static_cast<T*>(Node::CastTo<T>(&component));
}

} // namespace platform::scene
