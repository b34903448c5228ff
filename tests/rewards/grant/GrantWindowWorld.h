/*
 * Fakes for what paying a reward touches, and the wiring that puts a real window over them.
 * Install comes first: it makes the currency service, keeps the template registry and sets the
 * injector that hands the fakes to components as they are created. Spawn then builds the window
 * under a canvas, and Open feeds it the data recorded by the flow's window service. Payments end
 * up in the public fields of the fakes, where a test reads them. The window holds a plain pointer
 * into the flow and the presenters hold a reference to the picture map, so GrantWindowParts has to
 * outlive the window.
 */
#pragma once
// The grant-reward window built from its shipped template over the real grant
// flow: the flow opens it as data (GrantWorld's window service records the
// open), a test sets the window up with that data, and the window closes
// itself through the same service. Shared by the window and screenshot tests.
#include "GrantWorld.h"

#include "events/coin_craze/ICoinCrazeService.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/grant/GrantRewardWindow.h"
#include "rewards/grant/GrantRewardWindowComponents.h"
#include "rewards/grant/IGrantRewardAnchor.h"
#include "rewards/grant/SummaryView.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/RewardViewData.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/IPendingRewardService.h"
#include "support/TempDir.h"
#include "ui/collect/ICurrencyView.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace granttest {

using MergeScreen::Tools::EToolLockState;
using SpriteMap = std::map<std::string, std::shared_ptr<const platform::render::Sprite>>;

// A HUD counter that is also the grant flow's anchor for one kind.
struct CounterAnchor final : platform::scene::Component, Rewards::IGrantRewardAnchor, UI::ICurrencyView {
    // A fresh anchor reports Xp until its type is set, so the type has to be set before the anchor
    // is registered.
    ERewardType type = ERewardType::Xp;
    // Counts the collect animations played on this counter.
    int landed = 0;
    ERewardType rewardType() const override { return type; }
    platform::Vector3 position() const override { return node().position(); }
    platform::scene::Node* animationAnchor() const override { return &node(); }
    void PlayOnCollectAnimation() override { ++landed; }
};

// Keeps every reward it is given, in order and with duplicates: AddReward(A) followed by
// AddRewards({B, C}) leaves A, B, C. Dequeue, move and remove change nothing, so the list is a
// full history of what was added and not a live queue.
struct PendingStack final : Rewards::IPendingRewardService {
    std::vector<PendingRewardData> added;
    // Backs both the added and the removed stream. The add methods do not push to it, so a test
    // that needs a notification pushes one itself, and observers of both streams see it.
    rx::Subject<PendingRewardData> subject;
    rx::Observable<PendingRewardData> onPendingRewardAddedRx() const override { return subject.AsObservable(); }
    rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const override { return subject.AsObservable(); }
    const std::vector<PendingRewardData>& mergeFieldPendingRewards() const override { return added; }
    void AddReward(const PendingRewardData& r) override { added.push_back(r); }
    void AddRewards(const std::vector<PendingRewardData>& rs) override { added.insert(added.end(), rs.begin(), rs.end()); }
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    void RemoveReward(const PendingRewardData&) override {}
};

// Records the pots' states and skins it is given; `brokenMortar` makes the
// mortar's unlock throw, as a broken tool save would.
struct ToolInventory final : MergeScreen::Tools::IPlayerInventoryService {
    rx::ReactiveProperty<EToolLockState> mortar{EToolLockState::Locked};
    rx::ReactiveProperty<EToolLockState> flask{EToolLockState::Locked};
    bool brokenMortar = false;
    // Handed out as it stands. SetPotLockState does not move it on, so two pots unlocked in a row
    // get the same index unless the test changes it between them.
    int potToUnlock = 0;
    std::vector<std::pair<int, std::string>> skins;
    // One entry per call, so a pot whose state is set twice appears twice, in call order.
    std::vector<std::pair<int, EToolLockState>> potStates;
    const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const override { return mortar; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const override { return flask; }
    void SetPotLockState(int i, EToolLockState s) override { potStates.emplace_back(i, s); }
    void SetMortarLockState(EToolLockState s) override {
        // Throws before the value is set, so after the failure the mortar still has its earlier
        // state and its observers have heard nothing.
        if (brokenMortar) throw std::runtime_error("mortar state is broken");
        mortar.SetValue(s);
    }
    void SetFlaskLockState(EToolLockState s) override { flask.SetValue(s); }
    int GetPotIndexToUnlock() const override { return potToUnlock; }
    void SetPotActiveSkin(int i, const std::string& skin) override { skins.emplace_back(i, skin); }
};

// Notes each activation without starting anything: isCoinCrazeActive stays false and there is no
// timer. Activations of 5 and then 10 minutes leave {5, 10}, not a sum, so a test can tell one
// long activation from two short ones.
struct CrazeClock final : SpecialEvents::CoinCraze::ICoinCrazeService {
    std::vector<int> minutes;
    rx::ReactiveProperty<bool> active{false};
    const rx::IReadOnlyReactiveProperty<bool>& isCoinCrazeActive() const override { return active; }
    Core::ITimer* timer() const override { return nullptr; }
    void ActivateCoinCraze(int m) override { minutes.push_back(m); }
};

// Keeps promised and incremented XP as separate totals, so a test can check that they agree: a
// promise of 30 paid as 10 and 20 leaves both at 30. The level and its progress do not move,
// whatever is added.
struct XpProgress final : Progress::IPlayerProgressService {
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<int> levelXp{0};
    int promised = 0, incremented = 0, validations = 0;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return levelXp; }
    void PromiseXp(int xp) override { promised += xp; }
    void IncrementXp(int xp) override { incremented += xp; }
    void ValidateXp(bool) override { ++validations; }
};

// Draws each reward with the picture its id names; tower kinds show no amount.
struct PicturePresenter final : Rewards::IRewardPresenter {
    // Keeps a reference and not a copy, so pictures added to the map later are still found, and
    // the map has to outlive the presenter.
    explicit PicturePresenter(const SpriteMap& pictures) : pictures(pictures) {}
    bool hasCustomPrefab() const override { return false; }
    bool hasCustomWindow() const override { return false; }
    bool hasCustomInfoView() const override { return false; }
    const std::string& GetCustomPrefab() const override { return empty; }
    const std::string& GetCustomInfoViewPrefab() const override { return empty; }
    const Rewards::CollectAnimationSettings& collectAnimationSettings() const override { return settings; }
    const std::string& infoType() const override { return empty; }
    void SetupView(Rewards::IRewardView& view, const Rewards::RewardData& data, bool, bool, float) const override {
        Rewards::RewardViewData d;
        d.sprite = ResolveSprite(data).sprite;
        // The amount is the bare count, so 250 coins read "250". A RoomUnlock reward leaves the
        // text of the view data untouched.
        if (data.type() != "RoomUnlock") d.text = FormatAmount(data);
        view.Setup(d);
    }
    std::type_index ShowWindow(const std::shared_ptr<Rewards::IRewardPromise>&, Core::IWindowService&) override {
        // There is no custom window to name, in line with hasCustomWindow, so the type of void
        // stands in for one.
        return typeid(void);
    }
    Rewards::ResolvedRewardSprite ResolveSprite(const Rewards::RewardData& data) const override {
        // An id without a picture gives a null sprite instead of an error, so a forgotten picture
        // shows up as a missing icon and not as a failure here.
        const auto found = pictures.find(data.id());
        return {found == pictures.end() ? nullptr : found->second, std::nullopt, false};
    }
    std::shared_ptr<const platform::render::Sprite> ResolveCollectedSprite(const Rewards::RewardData& data) const override {
        return ResolveSprite(data).sprite;
    }
    std::string FormatAmount(const Rewards::RewardData& d) const override { return std::to_string(d.count()); }
    const SpriteMap& pictures;
    // The getters return references, so the string they refer to has to live as long as the
    // presenter.
    std::string empty;
    Rewards::CollectAnimationSettings settings;
};

struct PictureResolver final : Rewards::IRewardPresenterResolver {
    explicit PictureResolver(const SpriteMap& pictures) : pictures(pictures) {}
    // Makes a new presenter per call, whatever the reward is. They share one picture map, so it
    // makes no difference which of them draws a reward.
    std::shared_ptr<Rewards::IRewardPresenter> Resolve(const Rewards::RewardData&, const std::optional<std::string>&) override {
        return std::make_shared<PicturePresenter>(pictures);
    }
    const SpriteMap& pictures;
};

// The real grant flow and the fakes of what paying the rewards touches; the
// owner makes `currencies` over its frame loop.
struct GrantPayers {
    // First member, so it is destroyed last, after the fakes and the currency service declared
    // below it.
    GrantWorld flow;
    rx::MessageBroker currencyBroker;
    // Null until the owner makes it. It is built with a pointer to currencyBroker, which is
    // declared above it for that reason.
    std::shared_ptr<Rewards::CurrencyService> currencies;
    std::shared_ptr<PendingStack> pending = std::make_shared<PendingStack>();
    std::shared_ptr<ToolInventory> inventory = std::make_shared<ToolInventory>();
    std::shared_ptr<CrazeClock> craze = std::make_shared<CrazeClock>();
    std::shared_ptr<XpProgress> progress = std::make_shared<XpProgress>();

    // Copies the pointers as they are at the moment of the call, so currencies has to be made
    // before it. The grant service goes in as a plain address inside flow, which therefore has to
    // outlive whoever receives the result.
    Rewards::GrantRewardPayment::Collaborators Collaborators() {
        Rewards::GrantRewardPayment::Collaborators c;
        c.grantRewardService = &flow.service;
        c.pendingRewardService = pending;
        c.currencyService = currencies;
        c.staticDataService = flow.data;
        c.animationConfig = std::make_shared<MergeField::MergeFieldConfig>();
        c.playerInventoryService = inventory;
        c.playerProgressService = progress;
        c.coinCrazeService = craze;
        return c;
    }
};

struct GrantWindowParts : GrantPayers {
    // Declared before presenters, which binds a reference to it, so the map is built first and
    // destroyed after this struct's own hold on the resolver is gone.
    SpriteMap pictures;
    std::shared_ptr<PictureResolver> presenters = std::make_shared<PictureResolver>(pictures);
    di::Container container;
    std::shared_ptr<platform::scene::TemplateRegistry> templates;

    // Registers the components, injects the window's parts and loads the three templates.
    void Install(platform::FrameLoop& loop, platform::scene::ComponentRegistry& components,
                 platform::scene::TemplateRegistry& registry) {
        // Has to precede the injector's first run, because Collaborators() copies this pointer
        // into the window.
        currencies = std::make_shared<Rewards::CurrencyService>(&loop, &currencyBroker);
        // Sharing ownership with an empty pointer gives a shared_ptr that points at the registry
        // without owning it. It never deletes the registry, and it does not keep it alive either:
        // the caller's registry has to outlive its users.
        templates = std::shared_ptr<platform::scene::TemplateRegistry>(std::shared_ptr<void>{}, &registry);
        container.Bind<Core::IWindowService>().FromInstance(flow.windows);
        container.Start(loop);
        Rewards::RegisterRewardViewComponents(components);
        Rewards::RegisterGrantRewardWindowComponents(components);
        // Runs with each component the registry passes in and picks by its real type; components
        // of other types pass through untouched. It captures this, so the object must not move or
        // die while templates are still being instantiated.
        registry.SetInjector([this](platform::scene::Component& c) {
            if (auto* cell = dynamic_cast<Rewards::RewardViewHolder*>(&c)) cell->Construct(presenters, nullptr, templates);
            if (auto* summary = dynamic_cast<Rewards::Grant::SummaryView*>(&c)) summary->Construct(templates);
            if (auto* window = dynamic_cast<Rewards::GrantRewardWindow*>(&c)) {
                // The qualified call reaches the base class overload, which the window's own
                // Construct would otherwise hide. The base gets its container before the window
                // gets its collaborators.
                window->Core::ViewBehaviour::Construct(container);
                window->Construct(Collaborators(), presenters);
            }
        });
        const auto dir = testsupport::SourceDir() / "assets" / "rewards";
        // The registry key is not the file path: "rewards/RewardRow" comes from RewardRow.json
        // directly in this folder. A failed load marks the test as failed but lets Install go on.
        for (const char* name : {"RewardRow", "RewardCell"})
            EXPECT_TRUE(registry.LoadFile(std::string("rewards/") + name, dir / (std::string(name) + ".json")).ok()) << name;
        const auto loaded = registry.LoadFile("rewards/grant/GrantRewardWindow", dir / "grant" / "GrantRewardWindow.json");
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
    }

    // Needs Install to have set templates. Returns null when the template cannot be instantiated
    // or its root node carries no window, so callers check before use.
    Rewards::GrantRewardWindow* Spawn(platform::scene::Node& canvas) {
        auto* root = templates->Instantiate("rewards/grant/GrantRewardWindow", canvas);
        return root ? root->GetComponent<Rewards::GrantRewardWindow>() : nullptr;
    }

    // Opens the window on the data the flow last asked for, as the window service does.
    void Open(Rewards::GrantRewardWindow& window) {
        // A failed ASSERT leaves this function but not the test that called it, so the caller
        // carries on with a window that was not set up.
        ASSERT_FALSE(flow.windows->opened.empty()) << "the flow asked for no window";
        // Setup gets the very object the flow handed to the window service, so what the window
        // confirms reaches the flow's own callbacks. Setup comes before OnShowed so that the
        // window has its data when it is told it is on screen.
        window.Setup(*flow.windows->opened.back());
        window.OnShowed();
    }

    // Returns a pointer owned by the new node, valid as long as that node lives. The position is
    // given to the node, since the anchor reads its own from there.
    CounterAnchor* AddCounter(platform::scene::Node& parent, ERewardType type, platform::Vector3 at) {
        platform::scene::Node* node = parent.CreateChild(std::string("Counter_") + std::string(Rewards::RewardTypeName(type)));
        node->setPosition(at);
        auto* anchor = node->AddComponent<CounterAnchor>();
        // Set before registration; the other way round, the service would be handed an anchor that
        // still reports Xp.
        anchor->type = type;
        flow.service.RegisterAnchor(*anchor);
        return anchor;
    }
};

} // namespace granttest
