/*
 * Sets up the tower scene's container and, once it is built, joins it to services that outlive the
 * scene. InstallBindings binds the input object, the linker and the installer itself. Initialize
 * then makes the project's factories build through the scene container and hands the save service
 * a resolver for the scene's persistent objects, and Dispose undoes both. The container is held
 * weakly throughout, because the installer lives inside it and the factories outlast it.
 */
#include "game/install/TowerInstaller.h"

#include "core/input/InteractionContextLinker.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "core/scenes/SceneInstallContext.h"
#include "story/controllers/IStepControllerFactory.h"
#include "tower/input/TowerInteraction.h"
#include "ui/factories/IInnerViewFactory.h"
#include "ui/factories/IWindowFactory.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <climits>
#include <stdexcept>

namespace Orchardy::Scripts::Core {

namespace {

// The scene owns the behaviour; the container only hands it out.
template <class T>
std::shared_ptr<T> Borrowed(T* component) {
    // The aliasing constructor over an empty owner makes a pointer that never deletes the
    // component. It has no use count either, so a weak_ptr made from it is already expired.
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

template <class TFactory>
void AddRedirect(std::vector<TowerInstaller::FactoryRedirect>& redirects, std::shared_ptr<TFactory> factory) {
    // The optional factories arrive here as null and simply add no redirect.
    if (!factory) return;
    // Both lambdas hold the factory, so it is still there when the redirect has to be undone.
    redirects.push_back({[factory](std::weak_ptr<di::Resolver> container) { factory->OverrideDiContainer(std::move(container)); },
                         [factory] { factory->ResetDiContainer(); }});
}

void BindTowerInteraction(di::Container& c, platform::scene::Node& root) {
    auto* interaction = root.GetComponentInChildren<Tower::TowerInteraction>(true);
    if (!interaction) {
        platform::Log::Error("[Tower] the tower scene has no TowerInteraction; the tower takes no input");
        return;
    }
    c.BindInterfacesAndSelfTo<Tower::TowerInteraction>()
        .AsSingle()
        .FromInstance(Borrowed(interaction))
        .WithExecutionOrder(TowerInstaller::kInteractionOrder);
}

void BindInstaller(di::Container& c, std::weak_ptr<di::Container> scene) {
    // INT_MIN sorts ahead of the input object's -20 and the linker's -10.
    c.BindInterfacesAndSelfTo<TowerInstaller>().AsSingle().WithExecutionOrder(INT_MIN).FromMethod([scene](di::Resolver& r) {
        std::vector<TowerInstaller::FactoryRedirect> factories;
        // Optional here: the window side (a container without window inputs); the save (no preferences store).
        AddRedirect(factories, r.TryResolve<IWindowFactory>());
        AddRedirect(factories, r.TryResolve<IInnerViewFactory>());
        AddRedirect(factories, r.Resolve<Story::StepControllers::IStepControllerFactory>());
        return std::make_shared<TowerInstaller>(scene, r.TryResolve<ISaveService>(), std::move(factories));
    });
}

} // namespace

void TowerInstaller::InstallBindings(Scenes::SceneInstallContext& context) {
    // The linker keeps its own copy of this number, so a change to one of them alone stops the
    // build.
    static_assert(Input::InteractionContextLinker::kInitializeOrder == kLinkerOrder);
    di::Container& c = context.container;
    BindTowerInteraction(c, context.root);
    Input::InteractionContextLinker::Bind(c);
    BindInstaller(c, context.scene.containerAs<di::Container>());
}

TowerInstaller::TowerInstaller(std::weak_ptr<di::Container> sceneContainer, std::shared_ptr<ISaveService> saveService,
                               std::vector<FactoryRedirect> factories)
    : _sceneContainer(std::move(sceneContainer)), _saveService(std::move(saveService)), _factories(std::move(factories)) {}

TowerInstaller::~TowerInstaller() = default;

void TowerInstaller::Initialize() {
    std::shared_ptr<di::Container> scene = _sceneContainer.lock();
    // The container runs this method, so an expired pointer here means wrong wiring and not a
    // normal shutdown.
    if (!scene) throw std::logic_error("[TowerInstaller] initialised without its scene container");
    for (const auto& factory : _factories) factory.override(std::weak_ptr<di::Resolver>(scene));
    if (!_saveService) {
        platform::Log::Warning("[TowerInstaller] no save service; the tower scene's objects are not loaded or saved");
        return;
    }
    std::weak_ptr<di::Container> weak = scene;
    // The list is asked for at the time of the call and is empty once the container has gone.
    _resolver.emplace(kResolverName, [weak]() -> std::vector<std::shared_ptr<IPersistent>> {
        auto container = weak.lock();
        return container ? container->ResolveAll<IPersistent>() : std::vector<std::shared_ptr<IPersistent>>{};
    });
    _saveService->LoadAndRegister(*_resolver);
}

void TowerInstaller::Dispose() {
    for (const auto& factory : _factories) factory.reset();
    // Without a save service, or before Initialize, there is no resolver and nothing to save.
    // Clearing it keeps a second Dispose from saving again.
    if (_saveService && _resolver) {
        _saveService->SaveAllAndUnregister(*_resolver);
        _resolver.reset();
    }
}

} // namespace Orchardy::Scripts::Core
