#pragma once
#include "data/content/ContentReference.h"

#include "platform/scene/Node.h"
#include "platform/task/TaskCore.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {

// A content reference to a template that carries a component of type T:
// it builds (or loads) the template and hands back that component instead
// of the object. Features derive one reference type per kind of template and
// only pass their asset id here. A template whose root lacks T completes
// with null; an instance is still made and is the caller's to give back
// with ContentReference::ReleaseInstance.
template <class T>
class ComponentReference : public ContentReference {
public:
    using Handle = platform::content::OperationHandle<T*>;

    explicit ComponentReference(std::string guid) : ContentReference(std::move(guid)) {}

    Handle InstantiateAsync(platform::scene::Node* parent = nullptr, bool instantiateInWorldSpace = false) const {
        return Chain(InstantiateNodeAsync(parent, instantiateInWorldSpace));
    }
    Handle LoadAssetAsync() const { return Chain(LoadNodeAsync()); }

    // Gives back the object an InstantiateAsync made, then the handle.
    void ReleaseInstance(Handle& handle) const {
        if (T* const* component = handle.Result(); component && *component)
            ContentReference::ReleaseInstance(&(*component)->node());
        if (handle.IsValid()) handle.Release();
    }

    // Only a template object whose root carries T fits this reference.
    virtual bool ValidateAsset(const platform::scene::Node* asset) const {
        return asset && asset->template GetComponent<T>() != nullptr;
    }
    // Paths of editor assets are never valid in the built game.
    virtual bool ValidateAsset(const std::string& path) const {
        (void)path;
        return false;
    }

private:
    // The component handle follows the node handle: it ends when the node
    // operation ends, and giving it back gives the node operation back.
    static Handle Chain(NodeHandle nodeOperation) {
        auto state = std::make_shared<platform::content::OperationState<T*>>();
        state->debugName = nodeOperation.DebugName();
        state->onRelease = [nodeOperation](platform::content::OperationState<T*>&) mutable {
            if (nodeOperation.IsValid()) nodeOperation.Release();
        };
        auto finish = [nodeOperation, weak = std::weak_ptr(state)] {
            auto held = weak.lock();
            if (!held) return;
            if (!nodeOperation.Succeeded()) return held->Fail(nodeOperation.Error());
            platform::scene::Node* node = *nodeOperation.Result();
            held->Succeed(node ? node->template GetComponent<T>() : nullptr);
        };
        // Waiting on the component handle waits on the object's load; the
        // component is known as soon as that ends.
        state->completeNow = [nodeOperation, finish] {
            if (nodeOperation.WaitForCompletion()) finish();
        };
        if (nodeOperation.IsDone()) {
            finish();
        } else {
            nodeOperation.Task().state()->OnCompleted([finish](task::detail::TaskCore&) { finish(); });
        }
        return Handle(state);
    }
};

} // namespace Orchardy::Scripts::Core
