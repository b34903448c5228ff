#pragma once
#include "core/save/Resolver.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace di {
class Container;
class Resolver;
}

namespace Orchardy::Scripts::Core {

class ISaveService;
class PersistentRegistry;

namespace Scenes {
struct SceneInstallContext;
}

// The merge screen's composition root. `InstallBindings` fills the scene's
// container with the field and its rules; the installer itself is bound last
// in it, so it runs first once everything is built (the records are loaded
// before any scene service initialises) and is disposed first when the scene
// goes (the records are saved while every service still stands).
class MergeScreenInstaller final : public di::IInitializable, public di::IDisposable {
public:
    static constexpr const char* kResolverName = "MergeScreenInstaller";

    // Needs the project container's MergeFieldConfig, item progress facade,
    // static data and wallet; a missing one throws, which fails the scene's load.
    static void InstallBindings(Scenes::SceneInstallContext& context);
    // The scene's records: "MergeFieldState" and "MergeFieldService".
    static void RegisterPersistence(PersistentRegistry& registry);

    // A factory that makes its objects through the scene container while the
    // merge screen lives (windows, inner views, story step controllers).
    struct FactoryRedirect {
        std::function<void(std::weak_ptr<di::Resolver>)> override;
        std::function<void()> reset;
    };

    // A timed event that watches the merge screen while it lives (the vitrage,
    // the starlight cup, the season pass, the hat trick): handed the scene's
    // services once the records are loaded, and let go after they are saved.
    struct TimedEventBinding {
        std::function<void(di::Container& scene)> bind;
        std::function<void()> unbind;
    };

    // Every argument but the scene container is optional: without a save
    // service nothing is loaded or saved, an absent factory is not redirected.
    MergeScreenInstaller(std::weak_ptr<di::Container> sceneContainer, std::shared_ptr<ISaveService> saveService,
                         std::vector<FactoryRedirect> factories, std::vector<TimedEventBinding> timedEvents = {});
    ~MergeScreenInstaller() override;

    // After the scene container has built its objects: factories pointed at it,
    // the scene's persistent objects loaded and registered, then the timed events bound.
    void Initialize() override;
    // When the scene goes: factories pointed back, the records saved and unregistered, the events let go.
    void Dispose() override;

private:
    void BindTimedEvents(di::Container& scene);

    std::weak_ptr<di::Container> _sceneContainer;
    std::shared_ptr<ISaveService> _saveService;
    std::vector<FactoryRedirect> _factories;
    std::vector<TimedEventBinding> _timedEvents;
    std::optional<Resolver> _resolver;
    bool _eventsBound = false;
};

} // namespace Orchardy::Scripts::Core
