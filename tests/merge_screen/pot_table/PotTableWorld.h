/*
 * Supplies the fake services and the world that the pot table tests run in. The constructor loads
 * the art, registers the component types and reads the templates; Build then creates the table
 * from its template, passes the fakes to the renderer and its pot factory, and runs two frames.
 * From there a test pushes events into the fake interaction, advances time by frames, and reads
 * what the other fakes wrote into their public lists and counters. renderer and root are null
 * until Build has run, so View needs it first.
 */
#pragma once
// The pot table's views over a real pot table service (the pots world), from
// the shipped templates and art, with every other collaborator recorded.
#include "merge_screen/pots/PotsWorld.h"

#include "core/input/EInputGroup.h"
#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionBlockerService.h"
#include "flow/events/IAwaitableRequest.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "merge_screen/pot_table/PotAnimationController.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/hints/IHintService.h"
#include "orders/panel/IOrdersPanelView.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/Subject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/task/CompletedTasks.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/ViewComponents.h"
#include "shop/IAdMediationService.h"
#include "story/service/IStoryService.h"
#include "support/TempDir.h"
#include "ui/widgets/TimerView.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pottabletest {

using namespace potstest;
using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;

// Input by hand: a test calls OnNext on a subject, and whoever subscribed through the matching
// getter receives it. rotating carries the steps of a drag and rotated the inertia at its release.
class FakeInteraction final : public MergeScreen::IPotTableInteraction {
public:
    rx::Observable<float> onTableRotating() const override { return rotating; }
    rx::Observable<float> onTableRotated() const override { return rotated; }
    rx::Observable<rx::Unit> onSelected() const override { return selected; }
    rx::Observable<rx::Unit> onRotateToLeft() const override { return left; }
    rx::Observable<rx::Unit> onRotateToRight() const override { return right; }
    bool isTableRotationEnabled() const override { return true; }
    // The value is dropped and the getter keeps answering true, so code that switches rotation off
    // changes nothing here and cannot be observed through this fake.
    void isTableRotationEnabled(bool) override {}
    rx::Subject<float> rotating, rotated;
    rx::Subject<rx::Unit> selected, left, right;
};

class RecordingHints final : public Orders::IHintService {
public:
    // Conditions are dropped and never evaluated, so what this fake records depends on no game
    // state.
    void AddCondition(const std::string&, std::function<bool()>) override {}
    void RemoveCondition(const std::string&) override {}
    // Counts each request whatever its flag, so tests compare the count before and after an
    // action.
    void CooldownHint(bool) override { ++cooldowns; }
    void ShowSpecificHint(const std::string& hintType) override { shown.push_back(hintType); }
    int cooldowns = 0;
    std::vector<std::string> shown;
};

class RecordingMessages final : public Orders::IHintMessageService {
public:
    void ShowMessage(const Orders::HintMessageData& data) override { messages.push_back(data.message); }
    std::vector<std::string> messages;
};

// Only the pot claims are this panel's; the rest is the strip's.
class ClaimingPanel final : public Orders::IOrdersPanelView {
public:
    // The comma expression clears the caller's pointer before returning false, so no stale view is
    // left behind.
    bool TryGetOrderView(int32_t, Orders::IOrderView*& view) const override { return (view = nullptr, false); }
    bool TryGetOrderView(const Orders::OrderData*, Orders::IOrderView*& view) const override { return (view = nullptr, false); }
    bool IsOrderViewSettled(const Orders::IOrderView*) const override { return false; }
    platform::tween::Tween SnapTo(Orders::IOrderView&, float) override { return {}; }
    platform::tween::Tween SnapTo(platform::ui::RectTransform&, float) override { return {}; }
    platform::tween::Tween SnapTo(int, float) override { return {}; }
    void SnapTo(platform::Vector2, float) override {}
    platform::tween::Tween SnapToOrderId(int32_t, float) override { return {}; }
    platform::tween::Tween SnapToChoresCard(float) override { return {}; }
    platform::ui::RectTransform* choreCard() override { return nullptr; }
    MergeScreen::MergeFieldRewardView* mergeFieldRewardView() override { return nullptr; }
    rx::Disposable LockScroll() override { return {}; }
    // Ids are kept in call order with repeats, so a double claim shows up as two entries.
    void ClaimFromPot(int32_t orderId) override { claims.push_back(orderId); }
    rx::Observable<OrderViewCreated> onOrderViewCreatedRx() const override { return rx::Observable<OrderViewCreated>::Never(); }
    std::vector<int32_t> claims;
};

class RecordingStory final : public Story::IStoryService {
public:
    // There is no state to return by reference, so code that reaches this fails loudly instead of
    // reading made-up values.
    const Story::IStorySate& state() const override { throw std::logic_error("no story state"); }
    bool isAnyPromisedChapter() const override { return false; }
    // Set by the test through chapterRunning and not tied to isRunning, whose property starts out
    // true; changing one leaves the other as it was.
    bool isChapterRunning() const override { return chapterRunning; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return running; }
    rx::ReactiveProperty<bool> running{true};
    // The callback is dropped, so nothing that waits for it will run.
    void Run(std::function<void()>) override {}
    void ForgetChapter(const std::string&) override {}
    // The chapter is noted and reported finished at once; no step of it is played, so a caller
    // that awaits it is not held up.
    task::Task<void> EnqueueChapter(const std::string& chapter, int) override {
        chapters.push_back(chapter);
        return task::CompletedTask();
    }
    // nested and parents grow together, so entry i of one belongs to entry i of the other. Holding
    // the shared pointer also keeps the parent request alive for the test to compare.
    task::Task<void> EnqueueNestedChapter(const std::string& chapter, std::shared_ptr<Flow::Events::IAwaitableRequest> parent) override {
        nested.push_back(chapter);
        parents.push_back(parent);
        return task::CompletedTask();
    }
    task::Task<void> RunIndependentStep(std::shared_ptr<const Story::StepControllers::Data::StepData>, bool) override {
        return task::CompletedTask();
    }
    task::Task<void> RunChapterInline(const std::string&, bool) override { return task::CompletedTask(); }
    void CommitCurrentChapter() override {}
    bool chapterRunning = false;
    std::vector<std::string> chapters, nested;
    std::vector<std::shared_ptr<Flow::Events::IAwaitableRequest>> parents;
};

// An already finished request: awaiting it does not wait for the queued activator, which may not
// have run yet.
class Request final : public Flow::Events::IAwaitableRequest {
public:
    task::Task<void> task() const override { return task::CompletedTask(); }
};

// Keeps what was queued; the test runs the activators when it wants.
class QueueingOrchestrator final : public Flow::Events::IGameEventsOrchestrator {
public:
    void Enable() override {}
    void Disable() override {}
    bool isAnyEventInQueue() const override { return !queued.empty(); }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    // types, orders and queued get one entry each per call. The activator is moved in and not
    // called; the optional strings, the flag and the second activator are ignored.
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(Flow::Events::EGameEventType type, Flow::Events::GameEventActivator activator,
                                                                  int order, std::optional<std::string>, std::optional<std::string>, bool,
                                                                  Flow::Events::GameEventActivator) override {
        types.push_back(type);
        orders.push_back(order);
        queued.push_back(std::move(activator));
        return std::make_shared<Request>();
    }
    void HandlePreInitEvents() override {}
    // Nested events are neither kept nor given a request: the result is null and the reference
    // argument is left untouched.
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::Events::IAwaitableRequest>&,
                                                                        Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::vector<Flow::Events::EGameEventType> types;
    std::vector<int> orders;
    std::vector<Flow::Events::GameEventActivator> queued;
};

class RecordingBlocker final : public Core::Input::IInteractionBlockerService {
public:
    // Each call becomes one piece of text: source Pot enabling the Ui group is kept as Pot:Ui=on.
    // A state other than Enabled is written as off, and a group other than Ui as NonUi.
    void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) override {
        calls.push_back(source + (group == EInputGroup::Ui ? ":Ui=" : ":NonUi=") + (state == EInputGroupState::Enabled ? "on" : "off"));
    }
    EInputGroupState nonUiCachedState() const override { return EInputGroupState::Enabled; }
    std::vector<std::string> calls;
};

// An advert that is ready while `ready`; a shown one succeeds when `watched`.
class ScriptedAds final : public Shop::IAdMediationService {
public:
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    void RetryLoad(bool) override {}
    bool IsRewardAdAvailable() const override { return ready; }
    // Answers before it returns and with one callback at most: onAdSucceed when watched, otherwise
    // onAdClosed, and neither if that one is empty. ready is not consulted here; it only drives
    // IsRewardAdAvailable.
    bool TryShowRewardAd(const std::string& placement, Shop::AdPlacementStage stage, std::function<void()> onAdSucceed,
                         std::function<void()> onAdClosed) override {
        shown.push_back({placement, stage});
        if (watched && onAdSucceed) onAdSucceed();
        else if (!watched && onAdClosed) onAdClosed();
        return true;
    }
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    bool ready = true;
    bool watched = true;
    std::vector<std::pair<std::string, Shop::AdPlacementStage>> shown;
};

// The art, the templates and a scene on the pots world's frame loop.
struct PotTableWorld {
    // The order counts: both atlases are loaded before the skeletons, which are given the sprite
    // source over them, and the component types are registered before the templates that name them
    // are read.
    PotTableWorld() {
        ui.MakeCurrent();
        ui.SetScreenSize({1080, 1920});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        const std::filesystem::path assets = testsupport::SourceDir() / "assets" / "merge_screen";
        EXPECT_TRUE(potTable.Load(assets / "pot_table" / "PotTableSpriteAtlas.json", textures));
        EXPECT_TRUE(potSkins.Load(assets / "pots" / "PotSkinsSpriteAtlas.json", textures));
        for (const char* skeleton : {"pot", "pot_foam", "pot_roaster"})
            EXPECT_TRUE(skeletons.LoadFile(std::string("merge_screen/pot_table/") + skeleton, assets / "pot_table" / (std::string(skeleton) + ".json"), &sprites)
                            .data);
        platform::ui::RegisterUiComponents(components);
        platform::view::RegisterViewComponents(components, &sprites);
        platform::particles::RegisterParticleComponents(components, &sprites);
        platform::input::RegisterPhysicsComponents(components);
        platform::skeleton::RegisterSkeletonComponents(components, skeletons);
        components.Register<Core::TimerView>("TimerView");
        components.Register<Tools::PotTableRenderer>("PotTableRenderer");
        components.Register<Tools::PotView>("PotView");
        components.Register<Tools::PotAnimationController>("PotAnimationController");
        components.Register<MergeScreen::PotTableInteraction>("PotTableInteraction");
        for (const char* name : {"PotTableRenderer", "PotView"}) {
            const auto loaded = templates.LoadFile(std::string("merge_screen/pot_table/") + name, assets / "pot_table" / (std::string(name) + ".json"));
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }
        // A small config with two skins, so these tests do not depend on the shipped skin list.
        // The template named here has to be one of those loaded above.
        config = PotTableRenderingConfig::Read(R"({"potViewTemplate": "merge_screen/pot_table/PotView", "potSkins": {
            "frog": {"icon": "pot_icon_frog", "skin": "pot_body_frog", "sdf": "pot_glow_frog"},
            "owl": {"icon": "pot_icon_owl", "skin": "pot_body_owl", "sdf": "pot_glow_owl"}}})");
    }
    // The nodes go first, while the services their components point to still exist, because
    // members are destroyed only after this body ends. root is null when the test never called
    // Build.
    ~PotTableWorld() {
        if (root) platform::scene::Object::DestroyImmediate(root);
        pots.orders.scheduler.EndPendingWaits();
    }

    // The table of the pots world, its pots made from the shipped template.
    Tools::PotTableRenderer& Build() {
        if (!pots.table) pots.Make();
        root = templates.Instantiate(*templates.Get("merge_screen/pot_table/PotTableRenderer"), scene);
        renderer = root->GetComponent<Tools::PotTableRenderer>();
        std::shared_ptr<PotTableService> service = pots.table;
        // The lambda fetches the pointers each time it is called and captures this, so the world
        // must stay in place while the factory is in use. They are plain pointers and own nothing;
        // the world's members keep the objects alive. renderer is assigned above, before the
        // factory exists, so the pots are not handed a null one.
        factory = std::make_shared<Tools::PotView::Factory>(templates, config, [this] {
            Tools::PotView::Dependencies d;
            d.inventory = pots.inventory.get();
            d.adMediationService = ads.get();
            d.storyService = story.get();
            d.orchestrator = orchestrator.get();
            d.potSelector = pots.table.get();
            d.inputBlocker = blocker.get();
            d.fieldState = pots.orders.field.get();
            d.hintMessageService = messages.get();
            d.potTableRenderer = renderer;
            d.ordersService = pots.orders.service.get();
            d.sprites = &sprites;
            return d;
        });
        Tools::PotTableRenderer::Dependencies d;
        d.interaction = interaction;
        d.potTableService = service;
        // One service plays both roles, so a pot selected through the renderer shows up in
        // pots.table, where the tests read it.
        d.potSelector = service;
        d.hintService = hints;
        d.hintMessageService = messages;
        d.potFactory = factory;
        d.fieldState = pots.orders.field;
        d.ordersPanelView = panel;
        d.storyService = story;
        d.createHints = [this] { ++hintContexts; };
        renderer->Construct(std::move(d));
        // Tests see the table only after these two frames, so a starting value for a counter has
        // to be read after Build.
        Frames(2);
        return *renderer;
    }
    Tools::PotView& View(int index) { return *renderer->PotAt(index); }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) pots.orders.Frame();
    }
    // Sixty frames to the second, cut to a whole number, plus one: 0.5 gives 31 and 1.5 gives 91.
    // The extra frame carries a turn of exactly that length past its end.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
    // Runs every queued unlock, stepping until each ends.
    void RunQueuedUnlocks() {
        // The queue is moved out first, so an event queued by a running activator goes into the
        // emptied list and waits for the next call instead of changing the vector being walked.
        // types and orders keep their entries.
        auto queued = std::move(orchestrator->queued);
        orchestrator->queued.clear();
        for (auto& activator : queued) {
            auto run = activator();
            // Gives up after 600 frames, ten seconds at sixty a second, so an unlock that never
            // ends cannot hang the test.
            for (int i = 0; i < 600 && !run.IsCompleted(); ++i) Frames(1);
        }
    }
    // A brew skipper waiting for its pot.
    void AimBrewSkipper() {
        MergeField::ItemDescriptor spoon;
        spoon.id = "Clock";
        spoon.categoryId = "BrewSkipperBooster";
        // Set straight on the field, without the input that would normally trigger the item. The
        // object's class matters as well as its category, since a test casts the value back to the
        // booster type.
        pots.orders.field->triggeredItem().SetValue(
            std::make_shared<MergeField::BrewSkipperBoosterFieldItem>(spoon, MergeField::HexCoordinates{}, MergeField::BoosterConfig{}));
    }
    // A failed ASSERT returns only from this helper, not from the test that called it.
    static void Click(platform::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        platform::ui::PointerEventData data;
        button->OnPointerClick(data);
    }

    // Declared first and so destroyed last: the tweens, the scenes and the UI below are built on
    // its frame loop.
    PotsWorld pots;
    platform::tween::TweenManager tweens{&pots.orders.loop};
    platform::scene::SceneManager scenes{pots.orders.loop};
    platform::ui::UiSystem ui{pots.orders.loop};
    platform::text::FontLibrary fonts;
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas potTable, potSkins;
    // Joins two atlases under one look-up. The table's atlas is asked first, so its sprite wins
    // when a name is in both. The object is made before the atlases are loaded, which works
    // because it keeps only their addresses.
    struct Sprites final : platform::render::ISpriteSource {
        Sprites(const platform::render::SpriteAtlas* t, const platform::render::SpriteAtlas* s) : table(t), skins(s) {}
        const platform::render::Sprite* FindSprite(std::string_view name) const override {
            if (const auto* s = table->FindSprite(name)) return s;
            return skins->FindSprite(name);
        }
        const platform::render::SpriteAtlas* table;
        const platform::render::SpriteAtlas* skins;
    } sprites{&potTable, &potSkins};
    platform::skeleton::SkeletonLibrary skeletons;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreenScene");
    std::shared_ptr<PotTableRenderingConfig> config;
    // The renderer is given these same shared objects in Build, so what a test pushes or reads
    // here is what the renderer sees.
    std::shared_ptr<FakeInteraction> interaction = std::make_shared<FakeInteraction>();
    std::shared_ptr<RecordingHints> hints = std::make_shared<RecordingHints>();
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<ClaimingPanel> panel = std::make_shared<ClaimingPanel>();
    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    std::shared_ptr<QueueingOrchestrator> orchestrator = std::make_shared<QueueingOrchestrator>();
    std::shared_ptr<RecordingBlocker> blocker = std::make_shared<RecordingBlocker>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<Tools::PotView::Factory> factory;
    // A plain pointer with no owner behind it: the destructor above destroys the node, and
    // renderer must not be used after that.
    platform::scene::Node* root = nullptr;
    Tools::PotTableRenderer* renderer = nullptr;
    // Goes up each time the renderer calls createHints; one table is expected to leave it at 1.
    int hintContexts = 0;
};

} // namespace pottabletest
