/*
 * Builds the traveler kind of board scene and registers the objects that run it.
 * BuildTravelerScene creates the HUD pieces, the stack's prop and the stage door, and has to come
 * before BindTraveler, which searches the finished HUD and reads _stageDoor. BindTraveler mostly
 * registers factories: they run when the container resolves them, after the method has returned,
 * so they capture the event pointer and scene Refs by value and ask the resolver for the rest. The
 * helpers at the top adapt scene-owned objects and plain presenters to what the container expects.
 */
#include "events/mini_merge/views/MiniMergeSceneInstaller.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/collect/MiniMergeConfirmationPrompt.h"
#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBoardLink.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerSideProductFallback.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStageAdvancer.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStageLabel.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerDoorPresenter.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"
#include "events/mini_merge/traveler/stage/MiniMergeKeyUnlockOverlay.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelOverlay.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelerStageContent.h"
#include "events/mini_merge/views/MiniMergeHudView.h"
#include "events/mini_merge/views/MiniMergeOverlayLayer.h"

#include "core/audio/ISoundService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/model/IMiniMergeSideProductFallback.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/scene/MiniMergeCamera.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeGridView.h"
#include "orders/hints/IHintMessageService.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/di/IInitializable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

namespace {

// Gives the container a shared_ptr to something it must not delete. Aliasing an empty shared_ptr
// yields a pointer with no owner count and no deleter, so the object has to outlive every copy:
// the wrapper neither prolongs its life nor notices its end.
template <class T>
std::shared_ptr<T> Borrowed(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

// The traveler's presenters are plain objects with their own start and end;
// the scene container starts them after resolve and ends them with the scene.
template <class TPresenter>
class PresenterLifetime final : public di::IInitializable, public di::IDisposable {
public:
    // Shares ownership, so the presenter is still there when Dispose is called.
    explicit PresenterLifetime(std::shared_ptr<TPresenter> presenter) : _presenter(std::move(presenter)) {}
    void Initialize() override {
        // A null presenter makes both the start and the end do nothing.
        if (_presenter) _presenter->Initialize();
    }
    void Dispose() override {
        if (_presenter) _presenter->Dispose();
    }

private:
    std::shared_ptr<TPresenter> _presenter;
};

// Expects TPresenter to have a binding of its own. NonLazy has the container create the wrapper
// without anyone asking for it, and the wrapper's factory resolves the presenter, so that is
// created too. The template keyword is needed because the type Bind returns depends on TPresenter.
template <class TPresenter>
void StartWithScene(di::Container& c) {
    c.Bind<PresenterLifetime<TPresenter>>().template To<PresenterLifetime<TPresenter>, di::IInitializable, di::IDisposable>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) { return std::make_shared<PresenterLifetime<TPresenter>>(r.Resolve<TPresenter>()); });
}

// Passes null through, so the result of an Instantiate can be named and tested in one expression.
platform::scene::Node* Named(platform::scene::Node* node, const char* name) {
    if (node) node->setName(name);
    return node;
}

// Half a row below the board's lowest cell, where the player's thumb rests.
platform::Vector3 StackPropPosition(const Board::MiniMergeFieldState& state, float z) {
    // The largest float marks that no cell has been seen yet. With cells at y 0.5, -1 and -2, the
    // result takes the x of the cell at -2 and a y of -2.95. The strict comparison below means
    // that, among cells equally low, the first one's x is kept.
    float lowest = std::numeric_limits<float>::max(), x = 0;
    for (const auto& cell : state.cells()) {
        if (!cell) continue;
        const platform::Vector3 at = MergeField::HexCoordinates::ToPosition(cell->coordinates());
        if (at.y < lowest) {
            lowest = at.y;
            x = at.x;
        }
    }
    // With no cells the prop goes to x 0 and y -0.95; without this line y would stay at the
    // marker's huge value.
    if (lowest == std::numeric_limits<float>::max()) lowest = 0;
    return {x, lowest - 0.95f, z};
}

// Places the stack's prop below the board once the board's cells stand.
class StackPropPlacement final : public di::IInitializable {
public:
    StackPropPlacement(platform::scene::Ref<MiniMergePendingStackWorldView> prop, std::shared_ptr<Board::MiniMergeFieldState> state)
        : _prop(prop), _state(std::move(state)) {}
    void Initialize() override {
        // Only x and y are new. The depth is read back from the prop, which BuildTravelerScene
        // first put at -0.5.
        if (MiniMergePendingStackWorldView* prop = _prop.get(); prop && _state)
            prop->node().setPosition(StackPropPosition(*_state, prop->node().position().z));
    }

private:
    platform::scene::Ref<MiniMergePendingStackWorldView> _prop;
    std::shared_ptr<Board::MiniMergeFieldState> _state;
};

} // namespace

// The stage is always part of the key, the generation only from 1 upwards: event "a" at stage 2
// gives "a:s2" for generation 0 and "a:s2:r3" for generation 3. Changing this format changes the
// key of every context.
std::string MiniMergeSceneInstaller::TravelerContextKey(const std::string& eventId, int stage, int32_t runGeneration) {
    return fmt::format("{0}:s{1}{2}", eventId, stage, runGeneration >= 1 ? fmt::format(":r{}", runGeneration) : std::string());
}

template <class TView>
TView* MiniMergeSceneInstaller::FindOnHud(platform::scene::Node& hudInstance, const char* typeName) {
    if (TView* view = hudInstance.GetComponentInChildren<TView>(true)) return view;
    // Both flags are set before the throw, because the exception ends the install here and the
    // flags are what remains to tell of it. The handoff is optional and is marked only when the
    // event has one.
    _installFailed = true;
    if (_event && _event->overlayHandoff()) _event->overlayHandoff()->installFailed = true;
    throw std::logic_error("MiniMergeScene: HUD prefab '" + hudInstance.name() + "' carries no " + typeName +
                           " — restore that view in the scene (copy it from an existing per-event scene).");
}

void MiniMergeSceneInstaller::BuildTravelerScene(di::Container& c, platform::scene::Node& sceneRoot, platform::scene::Node& hudRoot,
                                                 const MiniMergeTravelerStageContent* stage,
                                                 const platform::render::ISpriteSource* sprites) {
    // Optional here: the window side (a container without window inputs).
    auto templates = c.TryResolve<platform::scene::TemplateRegistry>();
    platform::scene::Node* top = templates ? templates->Instantiate(kTravelerHudTemplate, hudRoot) : nullptr;
    // A missing registry, HUD template or stage ends the build without an error. If the HUD then
    // lacks a required view, FindOnHud is what reports it, during BindTraveler.
    if (!top || !stage) return;
    // The pieces go under the HUD root by the names the root lists.
    platform::scene::Node* root = stage->templates.Instantiate(MiniMergeTravelerStageContent::kHud, *top);
    if (!root) return;
    // Each piece may be missing from the stage's templates: Named and the checks here let a null
    // through, and the rest of the HUD is still built.
    if (platform::scene::Node* bar = Named(stage->templates.Instantiate(MiniMergeTravelerStageContent::kItemsBar, *root), "ItemsBar"))
        if (auto* items = bar->GetComponent<MiniMergeTravelerItemsBar>()) items->Construct(&stage->templates, sprites);
    Named(templates->Instantiate(kTravelerCollectionsButtonTemplate, *root), "CollectionsButton");
    // Kept in a variable because the world prop created further down has to be linked to this
    // view.
    platform::scene::Node* stackView = Named(stage->templates.Instantiate(MiniMergeTravelerStageContent::kPendingStackView, *root), "PendingStack");
    Named(stage->templates.Instantiate(MiniMergeTravelerStageContent::kHowToOverlay, *root), "HowTo");
    // The two overlays hang from top, beside the HUD root and not inside it. BindTraveler looks
    // for them from canvasRoot.
    stage->templates.Instantiate(MiniMergeTravelerStageContent::kKeyUnlockOverlay, *top);
    stage->templates.Instantiate(MiniMergeTravelerStageContent::kTravelOverlay, *top);

    // The world props stand on the board's layer, so its camera shows them and its taps reach them.
    if (auto prop = stage->templates.Get(MiniMergeTravelerStageContent::kPendingStack)) {
        platform::scene::Node* node = stage->templates.Instantiate(*prop, sceneRoot);
        node->AddComponent<MiniMergeOverlayLayer>();
        // A starting place only: StackPropPlacement later sets x and y from the board's cells and
        // keeps this z.
        node->setPosition({0, 0, -0.5f});
        auto* world = node->GetComponent<MiniMergePendingStackWorldView>();
        // BindTraveler reaches the prop through this link, so without it no StackPropPlacement is
        // bound and the prop stays where it was put above.
        if (auto* view = stackView ? stackView->GetComponent<MiniMergePendingStackView>() : nullptr) view->AssignWorldView(world);
    }
    if (platform::scene::Scene* scene = sceneRoot.scene())
        if (MiniMergeStageDoorWorldView* door = stage->CreateStageDoor(*scene)) {
            // The door gets the same layer component as the stack's prop. If the stage creates no
            // door, _stageDoor is not set here, and BindTraveler binds a door only when it holds
            // one.
            door->node().AddComponent<MiniMergeOverlayLayer>();
            _stageDoor = door;
        }
}

void MiniMergeSceneInstaller::BindTraveler(di::Container& c, MiniMergeTravelerEvent& traveler, platform::scene::Node& hudInstance,
                                           platform::scene::Node& canvasRoot, Board::MiniMergeCamera& boardCamera,
                                           const platform::render::ISpriteSource* sprites) {
    // Points at the traveler while sharing ownership with whatever _eventRef locks, so the
    // factories that copy run keep the event alive. If the lock yields nothing, run still points
    // at the traveler but does not own it.
    const std::shared_ptr<MiniMergeTravelerEvent> run(_eventRef.lock(), &traveler);
    // The board's item pictures, for the traveler's windows opened over it.
    if (sprites) c.Bind<platform::render::ISpriteSource>().FromInstance(Borrowed(const_cast<platform::render::ISpriteSource*>(sprites)));
    // Each of these three lookups throws when its view is missing. The stage label's result is not
    // kept: that call only insists that the label is there.
    _hudView = FindOnHud<MiniMergeHudView>(hudInstance, "MiniMergeHudView");
    _travelerHud = FindOnHud<MiniMergeTravelerHudView>(hudInstance, "MiniMergeTravelerHudView");
    FindOnHud<MiniMergeTravelerStageLabel>(hudInstance, "MiniMergeTravelerStageLabel");

    const auto [columns, rows] = traveler.referenceGridSize();
    boardCamera.SetReferenceGrid(columns, rows);
    c.Bind<Board::MiniMergeCamera>().FromInstance(Borrowed(&boardCamera));

    // The stack's view asks the container for its badge's template by the key it carries.
    const platform::scene::Ref<MiniMergePendingStackView> stackView(canvasRoot.GetComponentInChildren<MiniMergePendingStackView>(true));
    // The view belongs to the scene, so the container gets a borrowed pointer. A HUD without a
    // stack view simply has no such binding.
    if (stackView) c.Bind<MiniMergePendingStackView>().FromInstance(Borrowed(stackView.get()));
    // Bound only when there is a prop to move. The move itself waits for Initialize, since the
    // field state comes from the container and cannot be asked for while bindings are still being
    // made.
    if (MiniMergePendingStackWorldView* prop = stackView ? stackView->worldView() : nullptr)
        c.Bind<StackPropPlacement>().To<StackPropPlacement, di::IInitializable>().AsSingle().NonLazy().FromMethod(
            [ref = platform::scene::Ref<MiniMergePendingStackWorldView>(prop)](di::Resolver& r) {
                return std::make_shared<StackPropPlacement>(ref, r.Resolve<Board::MiniMergeFieldState>());
            });

    c.Bind<MiniMergeTravelerStashRecomputer>().AsSingle().FromMethod([run](di::Resolver& r) {
        // Stays null both when there is no data service and when reading its table throws a
        // std::exception; the recomputer is then built with the null. An exception of another type
        // would pass through.
        const MiniMergeSharedRepository* shared = nullptr;
        // Optional here: the tables (no resources folder); scene services (bound only by the scene that holds them).
        if (auto data = r.TryResolve<Data::IStaticDataService>()) try {
                shared = &data->miniMergeShared();
            } catch (const std::exception&) {
            }
        return std::make_shared<MiniMergeTravelerStashRecomputer>(*run, r.Resolve<Board::MiniMergeFieldState>(), shared,
                                                                  r.TryResolve<Board::MiniMergeSideProductQueue>());
    });
    // Nothing here resolves the link by name, so NonLazy is what brings it into being. It carries
    // the start and end interfaces itself and needs no PresenterLifetime, unlike the two
    // presenters below.
    c.Bind<MiniMergeTravelerBoardLink>().To<MiniMergeTravelerBoardLink, di::IInitializable, di::IDisposable>().AsSingle().NonLazy().WithExecutionOrder(2).FromMethod(
        [run](di::Resolver& r) {
            // Optional here: scene services (bound only by the scene that holds them).
            return std::make_shared<MiniMergeTravelerBoardLink>(*run, r.Resolve<Board::MiniMergeFieldService>(), r.Resolve<Board::MiniMergeFieldState>(),
                                                                r.TryResolve<Board::MiniMergeSideProductQueue>(),
                                                                r.Resolve<MiniMergeTravelerStashRecomputer>());
        });
    // The spelled-out return type makes the lambda hand back the interface that is bound, not the
    // concrete class.
    c.Bind<Board::IMiniMergeSideProductFallback>().AsSingle().FromMethod([run](di::Resolver&) -> std::shared_ptr<Board::IMiniMergeSideProductFallback> {
        return std::make_shared<MiniMergeTravelerSideProductFallback>(*run);
    });

    // Unlike the FindOnHud lookups, these may come back empty without stopping the install. The
    // Refs carry the absence on to the presenters, and itemsBar goes to both of them.
    MiniMergeTravelerItemsBar* bar = hudInstance.GetComponentInChildren<MiniMergeTravelerItemsBar>(true);
    const platform::scene::Ref<MiniMergeTravelerItemsBar> itemsBar(bar);
    const platform::scene::Ref<MiniMergeCollectionsButton> book(hudInstance.GetComponentInChildren<MiniMergeCollectionsButton>(true));
    c.Bind<MiniMergeTravelerNewItemPresenter>().AsSingle().FromMethod([run, itemsBar, book](di::Resolver& r) {
        MiniMergeTravelerNewItemPresenter::Dependencies d;
        d.run = run;
        d.fieldService = r.Resolve<Board::MiniMergeFieldService>();
        d.fieldState = r.Resolve<Board::MiniMergeFieldState>();
        // Optional here: the window side (a container without window inputs); scene services (bound only by the scene
        // that holds them).
        d.windows = r.TryResolve<Core::IWindowService>();
        d.itemsBar = itemsBar;
        d.collectionsButton = book;
        // Only a plain pointer is passed on, so the presenter gets no share in the grid's
        // ownership. When the grid is not bound, d.grid keeps its default.
        if (auto grid = r.TryResolve<Board::MiniMergeGridView>()) d.grid = grid.get();
        d.progressOffer = r.Resolve<IMiniMergeProgressOfferService>();
        // Also a plain pointer: the broker is kept alive by its owner and has to outlast the
        // presenter.
        d.broker = r.Resolve<rx::MessageBroker>().get();
        return std::make_shared<MiniMergeTravelerNewItemPresenter>(std::move(d));
    });
    // The binding above creates the presenter only on request; this adds the wrapper that makes
    // the request and runs its start and end.
    StartWithScene<MiniMergeTravelerNewItemPresenter>(c);
    c.Bind<MiniMergeTravelerStageAdvancer>().AsSingle().FromMethod([run](di::Resolver& r) {
        // AsSingle makes this the same recomputer the board link receives. The advancer gets only
        // a plain pointer to it and relies on the container to keep it.
        auto recomputer = r.Resolve<MiniMergeTravelerStashRecomputer>();
        // Optional here: scene services (bound only by the scene that holds them).
        return std::make_shared<MiniMergeTravelerStageAdvancer>(*run, r.Resolve<Board::MiniMergeFieldState>(), recomputer.get(),
                                                                r.TryResolve<Board::MiniMergeSideProductQueue>());
    });
    if (_stageDoor) c.Bind<MiniMergeStageDoorWorldView>().FromInstance(Borrowed(_stageDoor.get()));
    // The door factory runs after this method has returned, when a raw pointer to a scene object
    // might be stale, so it captures Refs. For a stage without a door this one is empty.
    const platform::scene::Ref<MiniMergeStageDoorWorldView> door = _stageDoor;
    const platform::scene::Ref<MiniMergeKeyUnlockOverlay> keyOverlay(canvasRoot.GetComponentInChildren<MiniMergeKeyUnlockOverlay>(true));
    const platform::scene::Ref<MiniMergeTravelOverlay> travelOverlay(canvasRoot.GetComponentInChildren<MiniMergeTravelOverlay>(true));
    const platform::scene::Ref<Board::MiniMergeCamera> camera(&boardCamera);
    c.Bind<MiniMergeTravelerDoorPresenter>().AsSingle().FromMethod([run, door, keyOverlay, travelOverlay, itemsBar, camera](di::Resolver& r) {
        MiniMergeTravelerDoorPresenter::Dependencies d;
        d.run = run;
        d.door = door;
        // Optional here: scene services (bound only by the scene that holds them).
        if (auto grid = r.TryResolve<Board::MiniMergeGridView>()) d.grid = grid.get();
        if (auto field = r.TryResolve<Board::MiniMergeFieldView>()) d.field = field.get();
        d.fieldState = r.Resolve<Board::MiniMergeFieldState>();
        // Resolving the advancer here creates it if nothing has asked for it yet; it has no
        // NonLazy binding of its own.
        d.advancer = r.Resolve<MiniMergeTravelerStageAdvancer>();
        // Optional here: scene services (bound only by the scene that holds them); sound (no assets or no scene
        // manager).
        d.hints = r.TryResolve<Orders::IHintMessageService>();
        // An unbound service arrives as null, and the presenter is built all the same. The same
        // goes for the hints, the sounds and the interaction.
        d.prompt = r.TryResolve<MiniMergeConfirmationPrompt>();
        d.sounds = r.TryResolve<Core::Audio::ISoundService>();
        // The same single instance that StartWithScene wraps above, so both presenters work with
        // one new-item flow.
        d.newItemPresenter = r.Resolve<MiniMergeTravelerNewItemPresenter>();
        d.keyUnlockOverlay = keyOverlay;
        d.travelOverlay = travelOverlay;
        d.itemsBar = itemsBar;
        // Optional here: scene services (bound only by the scene that holds them).
        d.interaction = r.TryResolve<Board::MiniMergeFieldInteraction>();
        d.camera = camera;
        d.broker = r.Resolve<rx::MessageBroker>().get();
        return std::make_shared<MiniMergeTravelerDoorPresenter>(std::move(d));
    });
    // Creating this wrapper resolves the door presenter, whose factory resolves the new-item
    // presenter. That one is therefore constructed first, whichever wrapper the container creates
    // first.
    StartWithScene<MiniMergeTravelerDoorPresenter>(c);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
