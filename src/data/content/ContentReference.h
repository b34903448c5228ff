#pragma once
#include "platform/content/OperationHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::content {
class IContentSystem;
}
namespace platform::scene {
class Node;
class SceneManager;
class TemplateRegistry;
} // namespace platform::scene

namespace Orchardy::Scripts::Core {

// A reference, by asset id (its content address), to a view template in
// the content system. It loads the template and builds scene objects from
// it; every object it builds holds one reference to the asset until it is
// given back with ReleaseInstance.
//
// The content system, the template registry that reads and builds
// templates, and the scenes that receive parentless objects are set once by
// the app (Configure). Until then every operation fails at once: content
// references are off.
class ContentReference {
public:
    struct Platform {
        std::shared_ptr<platform::content::IContentSystem> content;
        std::shared_ptr<platform::scene::TemplateRegistry> templates;
        // Parentless objects go to its active scene.
        std::shared_ptr<platform::scene::SceneManager> scenes;
    };
    // Completes with the root of the new object, null when it failed.
    using NodeHandle = platform::content::OperationHandle<platform::scene::Node*>;

    static void Configure(Platform platform);
    static const Platform& platform();

    explicit ContentReference(std::string guid) : guid_(std::move(guid)) {}
    virtual ~ContentReference() = default;

    const std::string& AssetGUID() const { return guid_; }
    bool RuntimeKeyIsValid() const { return !guid_.empty(); }

    // A live copy of the template under `parent` (the active scene's top
    // level when null). With `instantiateInWorldSpace` the copy keeps the
    // template's placement as its world placement.
    NodeHandle InstantiateNodeAsync(platform::scene::Node* parent, bool instantiateInWorldSpace) const;
    // The template itself: a copy that never wakes, kept out of every
    // scene's active tree; the handle's release destroys it and gives the
    // asset back.
    NodeHandle LoadNodeAsync() const;

    // Destroys an object made by InstantiateNodeAsync and gives its
    // reference back. False (logged) for an object no reference made.
    static bool ReleaseInstance(platform::scene::Node* instance);
    // Whether `instance` is a live object made by a reference.
    static bool IsInstance(const platform::scene::Node* instance);

private:
    NodeHandle Build(platform::scene::Node* parent, bool worldSpace, bool asTemplate) const;

    std::string guid_;
};

} // namespace Orchardy::Scripts::Core
