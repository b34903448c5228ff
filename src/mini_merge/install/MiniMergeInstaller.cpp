/*
 * Binds a whole board into a container: skin, state, rules, hooks, level track, views, energy and
 * input. The skin and layout must be set before InstallBindings, which checks both before it binds
 * anything. Most bindings are factories that run on resolve, so they may depend on types bound
 * further down. Hooks, the energy store and input settings the host has already bound are kept,
 * and defaults fill the gaps. Views and the interaction are scene components that get their
 * dependencies when first resolved.
 */
#include "mini_merge/install/MiniMergeInstaller.h"

#include "mini_merge/animation/IMiniMergeCollectAnchor.h"
#include "mini_merge/animation/MiniMergeFieldAnimator.h"
#include "mini_merge/config/IMiniMergeAuxItemConfigSource.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/input/MiniMergeFieldInputSettings.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/model/IMiniMergeSideProductFallback.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/progress/IMiniMergeRewardSink.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "mini_merge/service/IMiniMergeCollectHooks.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeGridView.h"
#include "mini_merge/views/MiniMergeItemFactory.h"

#include "core/audio/IHapticService.h"
#include "core/audio/ISoundService.h"
#include "core/input/InteractionContextLinker.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "rewards/currency/EnergyStorage.h"

#include <limits>
#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

namespace {

// The scene owns its behaviours; the container only hands them out.
template <class T>
std::shared_ptr<T> Borrowed(T* component) {
    // Shares a pointer with an empty owner: there is no reference count, and dropping the last
    // copy deletes nothing. The component must therefore outlive every use the container makes of
    // it.
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

constexpr int32_t kDefaultEnergy = 100;

} // namespace

void MiniMergeInstaller::SetSceneConfig(std::shared_ptr<MiniMergeEventConfig> config, std::string fieldDataJson) {
    // A config already set is kept, while the layout text is always replaced. After
    // SetRuntimeConfig(A) a call with B and some text leaves A in place, and the text counts only
    // if A came without field data.
    if (!_config) _config = std::move(config);
    _fieldDataJson = std::move(fieldDataJson);
}

void MiniMergeInstaller::SetRuntimeConfig(std::shared_ptr<MiniMergeEventConfig> config, std::optional<MiniMergeFieldData> fieldData,
                                          std::string eventIdOverride) {
    // Replaces all three values without a test, so passing no field data also drops an earlier
    // layout and the next install falls back to the layout text.
    _config = std::move(config);
    _fieldData = std::move(fieldData);
    _eventIdOverride = std::move(eventIdOverride);
}

void MiniMergeInstaller::SetAuxItemConfigSource(std::shared_ptr<const IMiniMergeAuxItemConfigSource> source) {
    _auxItemConfigSource = std::move(source);
}

std::string MiniMergeInstaller::eventId() const {
    // An empty override means "none", so the skin's default id applies; without a skin the id is
    // empty.
    if (!_eventIdOverride.empty()) return _eventIdOverride;
    return _config ? _config->defaultEventId : std::string();
}

void MiniMergeInstaller::InstallBindings(di::Container& c, const Scene& scene) {
    // This check and the layout check below throw before the first binding, so a failed install
    // leaves the container as it was.
    if (!_config)
        throw std::logic_error("MiniMergeInstaller: _config is not assigned — either assign the test asset in the inspector (create via "
                               "Orchardy/MiniMerge/Create Test Config), or have the hosting scene installer call SetRuntimeConfig before "
                               "this installer runs.");
    // Field data passed by the host wins and the text is then not parsed. A parsed layout is
    // stored in the member, so a later install uses it again instead of the text. Problems are
    // logged here, and the next test decides whether the result can be used.
    if (!_fieldData && !_fieldDataJson.empty())
        _fieldData = MiniMergeFieldData::Parse(_fieldDataJson, [](const std::string& problem) { platform::Log::Error("{}", problem); });
    // A layout that parses but has no cells is refused like a missing one.
    if (!_fieldData || _fieldData->cells.empty())
        throw std::logic_error("MiniMergeInstaller: no usable field data — either assign the test field json (_fieldDataJson, created by "
                               "Orchardy/MiniMerge/Create Test Config), or have the hosting scene installer pass fieldData via "
                               "SetRuntimeConfig.");

    // The factories below run after this method has returned, so they capture these local copies
    // and not `this`. A later SetRuntimeConfig does not reach bindings already made.
    const std::shared_ptr<MiniMergeEventConfig> config = _config;
    const MiniMergeFieldData fieldData = *_fieldData;
    // 1. The skin and its animation settings.
    c.BindInstance<MiniMergeEventConfig>(config);
    // Hands out the skin itself under its animation interface, so both types lead to one object.
    c.Bind<IMiniMergeAnimationConfig>().FromMethod([](di::Resolver& r) -> std::shared_ptr<IMiniMergeAnimationConfig> {
        return r.Resolve<MiniMergeEventConfig>();
    });
    // 2. The sorting layers of board views.
    c.BindInstance(std::make_shared<MergeScreen::RenderingConfig>(scene.renderingConfig));
    // 3. Items outside the skin.
    const std::shared_ptr<const IMiniMergeAuxItemConfigSource> aux =
        _auxItemConfigSource ? _auxItemConfigSource
                             : std::shared_ptr<const IMiniMergeAuxItemConfigSource>(std::shared_ptr<void>(), &MiniMergeEmptyAuxItemConfigSource::instance());
    // Bound under the non-const type, while the factories below capture `aux` directly; both are
    // the same source. When the host set none, `aux` points without ownership to the shared empty
    // instance, so it is not null in any of them.
    c.BindInstance(std::const_pointer_cast<IMiniMergeAuxItemConfigSource>(aux));
    // 4. Pictures by item id.
    const platform::render::ISpriteSource* sprites = scene.sprites;
    // Captures the sprite pointer and not `scene`, which is only a reference and may be gone when
    // the factory runs. The sprite source itself must still exist then.
    c.Bind<MiniMergeAssetResolver>().AsSingle().FromMethod([config, aux, sprites](di::Resolver&) {
        auto resolver = std::make_shared<MiniMergeAssetResolver>(aux, sprites);
        // Filled before it is handed out, so no consumer sees a resolver without the skin's
        // pictures.
        resolver->ResolveFrom(*config);
        return resolver;
    });
    // 5. The board state.
    c.Bind<MiniMergeFieldState>().AsSingle().FromMethod([config, fieldData, aux](di::Resolver&) {
        auto state = std::make_shared<MiniMergeFieldState>();
        // The single state is initialised before anyone receives it. Item creator, service, views
        // and input then share this one instance, and a second one would split the board.
        state->InitializeFrom(config, fieldData, aux);
        return state;
    });
    // Forwards to the concrete state, so readers of this interface see the changes the service
    // makes.
    c.Bind<IReadOnlyMiniMergeFieldState>().FromMethod([](di::Resolver& r) -> std::shared_ptr<IReadOnlyMiniMergeFieldState> {
        return r.Resolve<MiniMergeFieldState>();
    });
    // 6. The rules.
    c.Bind<MiniMergeItemCreator>().AsSingle().FromMethod([config, aux](di::Resolver& r) {
        return std::make_shared<MiniMergeItemCreator>(*r.Resolve<MiniMergeFieldState>(), config, nullptr, aux);
    });
    c.Bind<MiniMergeSideProductQueue>().AsSingle();
    // The energy store, progress service and collect hooks resolved here are bound further down.
    // That works because the factory runs on resolve, when the install is complete.
    c.BindInterfacesAndSelfTo<MiniMergeFieldService>().AsSingle().FromMethod([config, aux](di::Resolver& r) {
        MiniMergeFieldService::Dependencies d;
        d.fieldState = r.Resolve<MiniMergeFieldState>();
        d.config = config;
        d.itemCreator = r.Resolve<MiniMergeItemCreator>();
        // Resolve is for dependencies this install always binds; the TryResolve calls below may
        // leave their members null.
        d.energy = r.Resolve<Rewards::IEnergyStorage>();
        // Optional here: sound (no assets or no scene manager); scene services (bound only by the scene that holds
        // them).
        d.sound = r.TryResolve<Core::Audio::ISoundService>();
        d.progress = r.Resolve<MiniMergeProgressService>();
        d.auxItemConfigSource = aux;
        d.collectValueSource = r.Resolve<IMiniMergeCollectValueSource>();
        d.collectGate = r.Resolve<IMiniMergeCollectGate>();
        d.sideProductQueue = r.Resolve<MiniMergeSideProductQueue>();
        d.sideProductFallback = r.TryResolve<IMiniMergeSideProductFallback>();
        return std::make_shared<MiniMergeFieldService>(std::move(d));
    });
    // 7. Hooks the host left out.
    if (!c.HasBindingHere<IMiniMergeRewardSink>())
        c.Bind<IMiniMergeRewardSink>().FromMethod([](di::Resolver&) -> std::shared_ptr<IMiniMergeRewardSink> {
            return std::make_shared<MiniMergeNullRewardSink>();
        });
    // As with the other hooks, the default steps in only when no binding exists yet. A host must
    // bind its own hooks before InstallBindings runs, or the default is already in place.
    if (!c.HasBindingHere<IMiniMergeCollectAnchor>())
        c.Bind<IMiniMergeCollectAnchor>().FromMethod([](di::Resolver&) -> std::shared_ptr<IMiniMergeCollectAnchor> {
            return std::make_shared<MiniMergeNullCollectAnchor>();
        });
    if (!c.HasBindingHere<IMiniMergeCollectValueSource>())
        c.Bind<IMiniMergeCollectValueSource>().FromMethod([](di::Resolver&) -> std::shared_ptr<IMiniMergeCollectValueSource> {
            return std::make_shared<MiniMergeNullCollectValueSource>();
        });
    if (!c.HasBindingHere<IMiniMergeCollectGate>())
        c.Bind<IMiniMergeCollectGate>().FromMethod([](di::Resolver&) -> std::shared_ptr<IMiniMergeCollectGate> {
            return std::make_shared<MiniMergeInstantCollectGate>();
        });
    // 8. The level track.
    c.Bind<MiniMergeProgressService>().AsSingle().FromMethod([config](di::Resolver& r) {
        // The reward sink comes through the resolver, so it is the host's if there is one and the
        // null sink otherwise.
        return std::make_shared<MiniMergeProgressService>(config->tuning.levels, r.Resolve<IMiniMergeRewardSink>());
    });
    // 9. The views: the grid before the field view, which starts once the grid and the restored items exist.
    MiniMergeGridView* grid = scene.gridView;
    const platform::scene::TemplateRegistry* templates = scene.templates;
    const auto palette = scene.palette;
    c.BindInterfacesAndSelfTo<MiniMergeFieldAnimator>().AsSingle().FromMethod([grid, templates](di::Resolver& r) {
        return std::make_shared<MiniMergeFieldAnimator>(r.Resolve<IMiniMergeAnimationConfig>(), r.Resolve<IMiniMergeCollectAnchor>(),
                                                        *r.Resolve<MergeScreen::RenderingConfig>(), grid, templates);
    });
    // A scene without a grid view gets no binding for that type, while the animator and the field
    // view are still built and receive a null grid.
    if (grid)
        c.BindInterfacesAndSelfTo<MiniMergeGridView>().AsSingle().FromMethod([grid, config, templates, palette](di::Resolver& r) {
            // Construct runs inside the factory, so the scene component has its dependencies
            // before the container hands it out; AsSingle keeps this to one run.
            grid->Construct(r.Resolve<IReadOnlyMiniMergeFieldState>(), config, templates, palette);
            return Borrowed(grid);
        });
    MiniMergeFieldView* field = scene.fieldView;
    c.Bind<MiniMergeItemFactory>().AsSingle().FromMethod([config, templates, field](di::Resolver& r) {
        // Without a field view the factory gets a null node in place of the view's own.
        return std::make_shared<MiniMergeItemFactory>(config, r.Resolve<MiniMergeAssetResolver>(), templates, field ? &field->node() : nullptr);
    });
    MiniMergeFieldInteraction* interaction = scene.fieldInteraction;
    // No other factory here resolves the field view, so NonLazy is what gets it built. Building it
    // pulls in the service, state, animator, item factory and picture resolver, which makes this
    // the binding that brings the board to life.
    if (field)
        c.Bind<MiniMergeFieldView>().AsSingle().NonLazy().FromMethod([field, interaction, grid, config, templates](di::Resolver& r) {
            MiniMergeFieldView::Dependencies d;
            // Passed as the scene's raw pointer and not through the resolver, so it may be null,
            // and the interaction gets its own dependencies from the binding in step 12.
            d.input = interaction;
            d.service = r.Resolve<MiniMergeFieldService>();
            d.renderingConfig = *r.Resolve<MergeScreen::RenderingConfig>();
            d.config = config;
            d.state = r.Resolve<MiniMergeFieldState>();
            d.animator = r.Resolve<MiniMergeFieldAnimator>();
            d.itemFactory = r.Resolve<MiniMergeItemFactory>();
            d.gridView = grid;
            // Optional here: sound (no assets or no scene manager).
            d.soundService = r.TryResolve<Core::Audio::ISoundService>();
            d.assetResolver = r.Resolve<MiniMergeAssetResolver>();
            // Optional here: haptics (a board over a container of its own, a test's: the game always binds them).
            d.hapticService = r.TryResolve<Core::Audio::IHapticService>();
            d.templates = templates;
            field->Construct(std::move(d));
            return Borrowed(field);
        });
    // 10. The board's energy: a plain store of 100 without refill unless the host brings its own.
    if (!c.HasBindingHere<Rewards::EnergyStorage>())
        c.Bind<Rewards::EnergyStorage>().AsSingle().FromMethod([](di::Resolver&) {
            return std::make_shared<Rewards::EnergyStorage>(kDefaultEnergy, std::numeric_limits<int32_t>::max(), 0, "mini_merge_energy");
        });
    // The interface always forwards to the concrete store. A host with its own energy must
    // therefore bind EnergyStorage; binding only the interface would still leave the default store
    // in place here.
    c.Bind<Rewards::IEnergyStorage>().FromMethod([](di::Resolver& r) -> std::shared_ptr<Rewards::IEnergyStorage> {
        return r.Resolve<Rewards::EnergyStorage>();
    });
    // 11. Input settings.
    if (!c.HasBindingHere<MiniMergeFieldInputSettings>())
        c.BindInstance(std::make_shared<MiniMergeFieldInputSettings>(MiniMergeFieldInputSettings::Default()));
    // 12. The interactions, before the linker that hands them to the input groups.
    if (interaction)
        c.BindInterfacesAndSelfTo<MiniMergeFieldInteraction>()
            .AsSingle()
            .FromMethod([interaction](di::Resolver& r) {
                // The settings are copied into the interaction at this point, so a change to the
                // bound object afterwards has no effect on it. The state goes in under its
                // read-only type, so input can query the board but must leave changes to the
                // service.
                interaction->Construct(r.Resolve<IReadOnlyMiniMergeFieldState>(), *r.Resolve<MiniMergeFieldInputSettings>());
                return Borrowed(interaction);
            })
            .WithExecutionOrder(MiniMergeFieldInteraction::kInitializeOrder);
    // With the flag set the interaction is still bound, but nothing here links it to the input
    // groups.
    if (!_skipInteractionLinker) Core::Input::InteractionContextLinker::Bind(c);
}

} // namespace Orchardy::Scripts::MiniMerge
