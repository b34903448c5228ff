/*
 * Registers the field animator and, when the scene's content carries lucky item settings, the
 * presenter of the lucky flights. Each is built by a factory that resolves its collaborators,
 * hands them over as plain pointers and ties their lifetime to the built object through its
 * deleter. The choice to register the lucky flights is made during the call, so
 * FieldAnimationContent must be in the container beforehand.
 */
#include "merge_screen/animation/FieldAnimationBindings.h"

#include "merge_screen/animation/LuckyFlightPresenter.h"
#include "merge_screen/animation/MergeFieldAnimator.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/views/RenderingConfig.h"

#include "core/audio/IHapticService.h"
#include "core/scenes/ISceneService.h"
#include "events/ruvara/IRuvaraFlightFxPool.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/hints/IHintMessageService.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <random>

namespace Orchardy::Scripts::MergeScreen {

namespace {

// The first draw fills the upper 32 bits and the second the lower ones: draws of 1 and 2 make
// 0x0000000100000002 or, as the order of the two calls is open, 0x0000000200000001.
uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

void BindFieldAnimation(di::Container& c, platform::scene::Node& sceneRoot) {
    // The factories keep this handle beyond the call, so they ask it for the node when they run
    // instead of holding the reference.
    platform::scene::Ref<platform::scene::Node> root(&sceneRoot);
    c.BindInterfacesAndSelfTo<MergeFieldAnimator>().AsSingle().NonLazy().FromMethod([root](di::Resolver& r) {
        auto config = r.Resolve<MergeField::MergeFieldConfig>();
        auto content = r.TryResolve<FieldAnimationContent>();
        // Made here and not taken from the container, so the deleter's capture is what keeps it
        // alive once the factory returns.
        auto collectables = std::make_shared<Rewards::FieldCollectablesAnimationConfig>(*config);
        auto hints = r.TryResolve<Orders::IHintMessageService>();
        auto scenes = r.TryResolve<Core::Scenes::ISceneService>();
        MergeFieldAnimator::Dependencies d;
        d.config = config.get();
        d.collectablesConfig = collectables.get();
        d.hintMessageService = hints.get();
        d.sceneService = scenes.get();
        d.templates = content ? content->templates : nullptr;
        d.effectsParent = root.get();
        d.random = std::make_shared<platform::Random>(FreshSeed());
        if (!d.templates)
            platform::Log::Warning("[MergeScreenInstaller] no effect templates; the field animates without its effects");
        // The animator holds its collaborators by pointer; the deleter keeps them alive with it.
        return std::shared_ptr<MergeFieldAnimator>(new MergeFieldAnimator(std::move(d)),
                                                   [config, content, collectables, hints, scenes](MergeFieldAnimator* a) {
                                                       // The captured pointers are let go only after this,
                                                       // so the animator's destructor can still reach its
                                                       // collaborators.
                                                       delete a;
                                                   });
    });

    auto content = c.TryResolve<FieldAnimationContent>();
    if (!content || !content->luckyItemConfig) {
        platform::Log::Warning("MergeScreenInstaller: LuckyItemConfig is not assigned, lucky items fly the default way");
        return;
    }
    c.BindInterfacesAndSelfTo<LuckyFlightPresenter>().AsSingle().NonLazy().FromMethod([root](di::Resolver& r) {
        // The animation config, rendering config and registry are required, and the presenter's
        // constructor throws if one is null. The flight effects pool, hints and haptics may be
        // missing; the presenter checks them before use.
        auto config = r.Resolve<MergeField::MergeFieldConfig>();
        auto content = r.Resolve<FieldAnimationContent>();
        auto rendering = r.Resolve<RenderingConfig>();
        auto registry = r.Resolve<ItemFlightPresenterRegistry>();
        auto fxPool = r.TryResolve<Events::Ruvara::IRuvaraFlightFxPool>();
        auto hints = r.TryResolve<Orders::IHintMessageService>();
        auto haptics = r.TryResolve<Core::Audio::IHapticService>();
        LuckyFlightPresenter::Dependencies d;
        // Read without a check because this factory is registered only after the settings were
        // found above; content bound later in its place must carry them too.
        d.config = *content->luckyItemConfig;
        d.animationConfig = config.get();
        d.renderingConfig = rendering.get();
        d.registry = registry.get();
        d.fxPool = fxPool.get();
        d.hintMessageService = hints.get();
        d.hapticService = haptics.get();
        d.sprites = content->sprites;
        d.materials = content->materials;
        d.templates = content->templates;
        d.parent = root.get();
        return std::shared_ptr<LuckyFlightPresenter>(
            new LuckyFlightPresenter(std::move(d)),
            [config, content, rendering, registry, fxPool, hints, haptics](LuckyFlightPresenter* p) { delete p; });
    });
}

} // namespace Orchardy::Scripts::MergeScreen
