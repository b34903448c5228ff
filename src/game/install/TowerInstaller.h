#pragma once
#include "game/install/MergeScreenInstaller.h"
#include "core/save/Resolver.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"

#include <memory>
#include <optional>
#include <vector>

namespace di {
class Container;
}

namespace Orchardy::Scripts::Core {

class ISaveService;

namespace Scenes {
struct SceneInstallContext;
}

// The tower scene's composition root. The tower's services are the
// project's; the scene container holds only the scene's input object and
// the linker that hands it to the input groups. Bound to run first once the
// container has built its objects, so windows, inner views and story steps
// made while the tower lives reach the scene's objects, and disposed first
// when the scene goes, while those objects still stand.
class TowerInstaller final : public di::IInitializable, public di::IDisposable {
public:
    static constexpr const char* kResolverName = "TowerInstaller";
    // The input object initialises before everything of the scene, its linker next.
    static constexpr int kInteractionOrder = -20;
    static constexpr int kLinkerOrder = -10;

    using FactoryRedirect = MergeScreenInstaller::FactoryRedirect;

    // Needs the scene's TowerInteraction among the root's objects; without it
    // the scene has no tower input (logged).
    static void InstallBindings(Scenes::SceneInstallContext& context);

    TowerInstaller(std::weak_ptr<di::Container> sceneContainer, std::shared_ptr<ISaveService> saveService,
                   std::vector<FactoryRedirect> factories);
    ~TowerInstaller() override;

    // The factories made to build through the scene container, then the
    // persistent objects the container can resolve registered and loaded
    // (the save service skips those the project registered already).
    void Initialize() override;
    // The factories pointed back, the scene's group saved and unregistered.
    void Dispose() override;

private:
    std::weak_ptr<di::Container> _sceneContainer;
    std::shared_ptr<ISaveService> _saveService;
    std::vector<FactoryRedirect> _factories;
    std::optional<Resolver> _resolver;
};

} // namespace Orchardy::Scripts::Core
