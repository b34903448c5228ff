#pragma once
#include "data/content/ContentPrefabRepository.h"
#include "ui/factories/ViewRegistry.h"

#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <typeindex>

namespace di {
class Resolver;
}
namespace platform {
class FrameLoop;
}
namespace platform::scene {
class ComponentRegistry;
class Node;
class SceneManager;
class ViewTemplate;
} // namespace platform::scene

namespace Orchardy::Scripts::Core {

class IContentService;

// Reads a view template from its content text. The last `kept` templates that
// read without a problem stay with their address and text: a window opened
// again after its template was released (most are, seconds after they
// close) finds the same text, and its parse was most of the opening. A text
// that differs from the kept one is read anew; one with problems is never
// kept, so each load reports them.
ContentDecoder<platform::scene::ViewTemplate> ViewTemplateReader(
    std::shared_ptr<const platform::scene::ComponentRegistry> components, size_t kept = 16);

// What both view factories share: the template cache keyed by view key, and
// instantiation through the current container, which injects every view of
// the new object before it wakes.
class BaseViewFactory {
public:
    static constexpr int _UNLOAD_DELAY_SEC = 5;

    // Everything a factory needs besides its own container.
    struct Services {
        std::shared_ptr<IContentService> content;
        // The component types templates may name, for reading them.
        std::shared_ptr<const platform::scene::ComponentRegistry> components;
        // New views are created in its active scene.
        std::shared_ptr<platform::scene::SceneManager> scenes;
        std::shared_ptr<const ViewRegistry> registry;
        // Counts the release delays; null: the current frame loop.
        platform::FrameLoop* loop = nullptr;

        static Services Resolve(di::Resolver& resolver);
    };

    BaseViewFactory(di::Resolver& container, Services services, ViewRegistry::Family family);
    virtual ~BaseViewFactory();
    BaseViewFactory(const BaseViewFactory&) = delete;
    BaseViewFactory& operator=(const BaseViewFactory&) = delete;

    virtual void OverrideDiContainer(std::weak_ptr<di::Resolver> container);
    virtual void ResetDiContainer();
    // Releases the template _UNLOAD_DELAY_SEC seconds of game time from now.
    virtual void UnloadPrefab(std::type_index viewType);

    // Diagnostics: whether a template is cached under the key.
    bool HasPrefab(std::type_index viewType) const;

protected:
    // The new object, or null when the template yielded nothing. A key
    // without an address, or an instantiation that fails, fails the task.
    task::Task<platform::scene::Node*> LoadAndInstantiate(std::type_index viewType);
    platform::scene::Node* InstantiateUsingCurrentContainer(const platform::scene::ViewTemplate& view);

private:
    void RegisterPrefabs(const ViewRegistry& registry, ViewRegistry::Family family);
    void RegisterSingle(std::type_index key, std::type_index viewClass, const std::string& path);

    di::Resolver& _container;
    std::weak_ptr<di::Resolver> _overrideContainer;
    Services services_;
    std::unique_ptr<ContentPrefabRepository<std::type_index, platform::scene::ViewTemplate>> _loadingRepository;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Core
