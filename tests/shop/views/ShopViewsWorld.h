/*
 * Builds a complete shop screen for tests out of real shop code and in-memory fakes.
 * ShopViewsWorld owns the services, starts the ads, then the ShopService that takes them, then the
 * container that binds both, and views from loaded templates are constructed from that container.
 * Views and shop share the same fakes, which write down what they were asked in public vectors for
 * the test to read. A store purchase waits in StoreFake until Answer resolves it, and rewards the
 * rig announces are applied at once. Nothing moves by itself: Step has to be called for clock and
 * loop to advance.
 */
#pragma once
#include "platform/task/CompletedTasks.h"
// The shop's shipped window templates over the real shop service, on one
// stepped loop and a manual clock that move together: the advert stand-in,
// the reward service with a ledger and a gem wallet, and fakes of the store's
// purchases, the discount promotion, the reward presentation, the window
// service, the familiar quest and the interstitials.
#include "promotions/IOutOfEnergyWindowOpener.h"
#include "promotions/starter_pack/StarterPackViews.h"
#include "shop/model/ShopWorld.h"

#include "shop/IInterstitialService.h"
#include "shop/discount/ShopDiscountService.h"
#include "shop/views/BundleOfferView.h"
#include "shop/views/BundleSectionView.h"
#include "shop/views/DiscountPriceView.h"
#include "shop/views/GemOfferCardView.h"
#include "shop/views/GemSectionView.h"
#include "shop/views/NoAdsOfferView.h"
#include "shop/views/OutOfGemsWindow.h"
#include "shop/views/ShopSectionViews.h"
#include "shop/views/ShopViewComponents.h"
#include "shop/views/ShopViewTexts.h"
#include "shop/views/ShopWindow.h"
#include "shop/views/SupplyCardViews.h"

#include "core/time/TimerV2.h"
#include "rewards/currency/EnergyStorage.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "ui/hud/HudComponents.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CompletionSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "support/UiRig.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shopviewstest {

using namespace Orchardy::Scripts::Shop;
namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Quests = Orchardy::Scripts::Quests;

// The store as the cards meet it: prices by SKU, and each request held until
// the test answers it.
class StoreFake final : public IPurchaseService {
public:
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return {}; }
    int purchasesCount() const override { return 0; }
    int GetPurchaseCountInLastDays(int) const override { return 0; }
    // The request line joins SKU, placement, window name and window source with single spaces, so
    // an empty part leaves two spaces in a row. Each completion source sits on the heap, so a task
    // still waiting is not disturbed when a later request makes the vector grow.
    task::Task<bool> RealMoneyPurchase(std::string sku, PurchaseAnalyticData context) override {
        requests.push_back(sku + " " + context.placement + " " + context.windowName + " " + context.windowSource);
        auto& answer = answers.emplace_back(std::make_unique<task::CompletionSource<bool>>());
        return answer->task();
    }
    // An unlisted SKU has the empty string as its price.
    std::string GetPrice(const std::string& sku) const override {
        auto it = prices.find(sku);
        return it == prices.end() ? "" : it->second;
    }
    bool IsOfferPurchased(const std::string&) const override { return false; }
    void RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler>) override {}
    void RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider>) override {}
    void ReportGrantFailed(const std::string& sku) override { grantFailures.push_back(sku); }

    // Resolves the oldest open request.
    void Answer(bool bought) {
        // The assert leaves the function when it fails, so the index below never runs past the
        // end.
        ASSERT_LT(answered, answers.size()) << "no request is open";
        // The counter has moved on before TrySetResult runs. Code that resumes inside that call
        // and asks for another purchase therefore adds a new open request, and the next Answer
        // goes to the right one. With two requests open, the first call resolves answers[0] and
        // the second answers[1].
        answers[answered++]->TrySetResult(bought);
    }

    std::map<std::string, std::string> prices;
    std::vector<std::string> requests, grantFailures;
    // Answered sources stay in place, so answers[i] belongs to requests[i] for the whole test.
    std::vector<std::unique_ptr<task::CompletionSource<bool>>> answers;
    size_t answered = 0;
};

// The discount promotion: on while `active`, with the overrides the test sets.
class DiscountsFake final : public IShopDiscountService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    const Core::TimerV2& timer() const override { return *timerV2; }
    // The switch is checked before the table, so a test can fill the overrides first and turn the
    // promotion on later. The out parameter is written only when true is returned; otherwise the
    // caller's value stays as it was.
    bool TryGetDiscount(const std::string& skuBase, ShopDiscountOverrideBalanceData& discount) const override {
        if (!active.Value()) return false;
        auto it = overrides.find(skuBase);
        if (it == overrides.end()) return false;
        discount = it->second;
        return true;
    }
    rx::ReactiveProperty<bool> active{false};
    std::map<std::string, ShopDiscountOverrideBalanceData> overrides;
    // timer() dereferences this without a check, so a test may replace the timer but must not
    // leave it null.
    std::unique_ptr<Core::TimerV2> timerV2 = std::make_unique<Core::TimerV2>();
};

// Presents by granting at once, and remembers how it was asked to.
class PresentationFake final : public Rewards::IRewardPresentationService {
public:
    // The two vectors run in parallel: from[i] is the start position given for rewards[i].
    struct Call {
        std::vector<std::string> rewards; // "id count"
        std::vector<platform::Vector2> from;
        bool isParallel, isEnqueue;
    };
    void PresentAndGrant(const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& promises, const Rewards::StartPositions& from,
                         bool isParallel, bool isEnqueue) override {
        Call call{{}, {}, isParallel, isEnqueue};
        for (const auto& promise : promises) {
            call.rewards.push_back(promise->data().id() + " " + std::to_string(promise->data().count()));
            auto it = from.find(promise->uid());
            // A promise with no start position is recorded as {-1, -1}, which keeps the vectors
            // the same length. Two promises with only the first placed at {10, 20} give {10, 20}
            // and {-1, -1}.
            call.from.push_back(it == from.end() ? platform::Vector2{-1, -1} : it->second);
        }
        calls.push_back(call);
        // Granting is a second loop, after the call is stored, so whatever reacts to a grant
        // already finds the complete call in the list.
        for (const auto& promise : promises) promise->Grant(isEnqueue);
    }
    // The single-reward form grants as well but leaves no entry in calls, so a test counting calls
    // sees only the list form.
    Rewards::IRewardPromise& PresentAndGrant(const std::shared_ptr<Rewards::IRewardPromise>& promise, platform::Vector2,
                                             bool isToEnqueue) override {
        return promise->Grant(isToEnqueue);
    }
    // Finishes at once and grants nothing; only the two PresentAndGrant forms lead to a grant.
    task::Task<void> Collect(const std::shared_ptr<Rewards::IRewardPromise>&, platform::Vector2) override { co_return; }
    void RegisterAnimationSource(const Rewards::IRewardPromise&, platform::Vector2) override {}
    void RegisterAnimationSources(const Rewards::StartPositions&) override {}
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<Rewards::IRewardPromise>&) override { co_return; }
    void RegisterAnchor(Rewards::IRewardCollector&) override {}
    void UnregisterAnchor(Rewards::IRewardCollector&) override {}
    Rewards::IRewardCollector* GetAnchorForReward(const std::string&) const override { return nullptr; }
    std::vector<Call> calls;
};

// Opens and closes at once, announcing the closes as the window service does.
class WindowsFake final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return windows; }
    // No window node is created: opening means a journal line, an entry in the dictionary and an
    // announcement. The dictionary changes before the announcement, so a subscriber that looks at
    // openWindowsRx finds the window there.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        journal.push_back("open " + shoptest::RecordingWindows::Name(type) + " " + source);
        // The cast yields null for other window data and for a null pointer, so scrolls grows only
        // when shop data is passed. Its indexes therefore don't line up with those of the journal.
        if (auto* shop = dynamic_cast<ShopWindowData*>(data.get())) scrolls.push_back(shop->ScrollTo);
        windows.Add(type, Core::EWindowState::Opened);
        opened.OnNext(type);
        return task::CompletedTask();
    }
    // A close is journalled and announced even when the window was not open; only the returned
    // flag tells the two cases apart.
    bool CloseFor(std::type_index type, std::string) override {
        journal.push_back("close " + shoptest::RecordingWindows::Name(type));
        // The entry goes before the announcement, so a subscriber to closes no longer sees the
        // window as open.
        const bool was = windows.Remove(type);
        closed.OnNext(type);
        return was;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    // Like CloseAll, this empties the dictionary without a journal line and without the close
    // announcement that CloseFor makes.
    void ClearCanvases() override { windows.Clear(); }
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override { windows.Clear(); }

    rx::ReactiveDictionary<std::type_index, Core::EWindowState> windows;
    std::vector<std::string> journal;
    std::vector<EShopSectionType> scrolls;
    rx::Subject<std::type_index> opened, closed;
};

// A familiar quest that stands still: inactive and not ready to collect until a test sets the
// properties. Its actions do nothing or complete at once, so a quest state changes only through
// the public members.
class QuestFake final : public Quests::IFamiliarQuestService {
public:
    void ActivateFamiliarQuest() override {}
    // Points at the fake's own stage, so it is non-null even while the quest is inactive.
    const Quests::FamiliarQuestStageData* currentStageData() const override { return &stage; }
    const rx::IReadOnlyReactiveProperty<Quests::FamiliarStateData>& familiarStateData() const override { return familiar; }
    // Exactly one item id counts as a quest item; a test changes questItem to make another one
    // match.
    bool IsFamiliarQuestItem(const std::string& itemId) const override { return itemId == questItem; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return ready; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return stageChanged; }
    int currentStageIndex() const override { return 0; }
    task::Task<void> OpenFamiliarQuestWindow(bool) override { return task::CompletedTask(); }
    void CollectItemFromField(platform::Rect) override {}
    void BindMergeScreen(std::shared_ptr<const Orchardy::Scripts::MergeField::IReadOnlyMergeFieldState>, std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldService>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IFieldItemStorage>, std::shared_ptr<Orchardy::Scripts::MergeField::FieldItemActions>) override {}
    void UnbindMergeScreen() override {}
    task::Task<void> CompleteStageChangeSequence() override { return task::CompletedTask(); }
    std::string questItem = "QuestBerry";
    Quests::FamiliarQuestStageData stage = [] {
        Quests::FamiliarQuestStageData s;
        s.itemCategoryId = "Quest";
        return s;
    }();
    rx::ReactiveProperty<Quests::FamiliarStateData> familiar{};
    rx::ReactiveProperty<bool> active{false};
    rx::ReactiveProperty<bool> ready{false};
    rx::Subject<rx::Unit> stageChanged;
};

// Offers one no-ads purchase and keeps it waiting until the test resolves `answer` itself. The
// offer is an optional, so resetting it gives the views a shop with no such offer.
class InterstitialsFake final : public IInterstitialService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isInterstitialEnabledRx() const override { return enabled; }
    std::optional<NoAdsOfferBalanceData> GetNoAdsOffer() override { return offer; }
    // Succeeds every time; the counter lets a test tell one grant from two.
    bool GrantNoAdsOffer() override {
        ++grants;
        return true;
    }
    void ShowNoAdsOfferWindowEnqueue(std::string) override {}
    task::Task<bool> TryPurchaseNoAdsOffer(std::string windowName, std::string openSource) override {
        requests.push_back(windowName + " " + openSource);
        // Only the latest request is kept, unlike in StoreFake: a second request destroys the
        // first completion source. Answer the first before the second is made.
        answer = std::make_unique<task::CompletionSource<bool>>();
        return answer->task();
    }
    rx::ReactiveProperty<bool> enabled{true};
    std::optional<NoAdsOfferBalanceData> offer =
        NoAdsOfferBalanceData{"n.noads", {Rewards::RewardData("NoAdsGems", 50, "Instant")}};
    std::unique_ptr<task::CompletionSource<bool>> answer;
    std::vector<std::string> requests;
    int grants = 0;
};

// Coins, gems and a full energy bar: the shop window shows all three.
class Wallet final : public Rewards::ICurrencyService {
public:
    explicit Wallet(rx::MessageBroker& broker) : coins(0, "CoinCurrency", broker), gems(0, "GemCurrency", broker) {}
    Rewards::ICurrencyStorage& coinStorage() override { return coins; }
    Rewards::IEnergyStorage& energyStorage() override { return energy; }
    Rewards::ICurrencyStorage& gemsStorage() override { return gems; }
    // Lookup by name finds nothing here, so the storages are reached only through the three
    // accessors above.
    std::shared_ptr<Rewards::ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<Rewards::ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<Rewards::ICurrencyStorage>) override {}
    Rewards::CoinStorage coins;
    Rewards::GemsStorage gems;
    Rewards::EnergyStorage energy{100, 100, 120, "EnergyCurrency"};
};

// The energy counter on the shop's top bar opens the out-of-energy window through this.
class OutOfEnergyFake final : public Orchardy::Scripts::Promotions::IOutOfEnergyWindowOpener {
public:
    // Nothing opens; only the source is kept, and that is enough to tell which control asked.
    void OpenOutOfEnergyWindow(const Orchardy::Scripts::Promotions::OutOfEnergyWindowData& data) override {
        sources.push_back(data.source);
    }
    std::vector<std::string> sources;
};

// Reward pictures are not what these tests look at: no presenter for any reward.
class NoPresenters final : public Rewards::IRewardPresenterResolver {
public:
    std::shared_ptr<Rewards::IRewardPresenter> Resolve(const Rewards::RewardData&, const std::optional<std::string>&) override {
        return nullptr;
    }
};

// The fixture behind the shop view tests. Its members are public so that a test can change a fake,
// step time and read the result. The frame loop and the server clocks are installed globally, so a
// second world alive at the same time would take them over.
struct ShopViewsWorld : testsupport::UiRig {
    // The length of one frame in seconds: 0.05 is 50 ms. Step can't move time by less than this.
    static constexpr float kFrame = 0.05f;

    platform::ManualClock clock{shoptest::Morning()};
    // Members are initialised in the order they are declared, and this order matters: the rig
    // takes the ledger, `broker` refers into the rig, and the wallet takes the broker. Moving one
    // above what it uses would hand it an object that isn't built yet.
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    rx::MessageBroker& broker = rig.broker;
    shoptest::ItemWorld items{shoptest::ShopChains()};
    testsupport::TempDir dir;
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>(broker);
    std::shared_ptr<WindowsFake> windows = std::make_shared<WindowsFake>();
    std::shared_ptr<StoreFake> store = std::make_shared<StoreFake>();
    std::shared_ptr<shoptest::PlayerFake> player = std::make_shared<shoptest::PlayerFake>();
    std::shared_ptr<shoptest::StickersFake> stickers = std::make_shared<shoptest::StickersFake>();
    std::shared_ptr<QuestFake> quest = std::make_shared<QuestFake>();
    std::shared_ptr<DiscountsFake> discounts = std::make_shared<DiscountsFake>();
    std::shared_ptr<PresentationFake> presentation = std::make_shared<PresentationFake>();
    std::shared_ptr<InterstitialsFake> interstitials = std::make_shared<InterstitialsFake>();
    std::shared_ptr<OutOfEnergyFake> outOfEnergy = std::make_shared<OutOfEnergyFake>();
    std::shared_ptr<platform::ads::LocalAdMediation> sdk;
    std::shared_ptr<AdMediationService> ads;
    std::shared_ptr<ShopService> shop;
    std::unique_ptr<di::Container> container;
    // Declared after the rig and the fakes, so it is destroyed before them and the handlers are
    // gone while the objects they use still exist.
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> events;
    std::vector<std::string> granted; // ids of the rewards granted, containers included

    ShopViewsWorld() : UiRig("ShopViews", {1080, 1920}) {
        // The loop and the clocks are in place before the ads and the shop start, so their start
        // already runs on test time.
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
        shoptest::ShopBalances(*remote);
        // These texts go in before the services that receive `remote` are started. Each bundle
        // grants a reward id of its own, so the `granted` list shows which one was delivered, and
        // the middle one alone may be bought twice a day.
        remote->texts["shop_magic_bundles_balance"] = R"({"offers": [
            {"offerId": "bundle_magic_small", "skuBase": "b.small", "dailyLimit": 1,
             "rewards": [{"id": "SmallGems", "type": "Instant", "amount": 50}]},
            {"offerId": "bundle_magic_middle", "skuBase": "b.middle", "dailyLimit": 2,
             "rewards": [{"id": "MiddleGems", "type": "Instant", "amount": 120}]},
            {"offerId": "bundle_magic_big", "skuBase": "b.big", "dailyLimit": 1,
             "rewards": [{"id": "BigGems", "type": "Instant", "amount": 300}]}]})";
        // The pouch is a plain offer, while the chest adds a benefit of 25 percent and a
        // first-purchase bonus of 50. The last offer has a reward type unlike the others', yet its
        // SKU is priced below like theirs, so a missing price is not what sets it apart.
        remote->texts["out_of_gems_balance"] = R"({"offers": [
            {"offerId": "gems_pouch", "skuBase": "g.pouch", "benefitPercent": 0,
             "reward": {"id": "PackGems", "type": "Instant", "amount": 100}},
            {"offerId": "gems_chest", "skuBase": "g.chest", "benefitPercent": 25, "firstPurchaseBonus": 50,
             "reward": {"id": "PackGems", "type": "Instant", "amount": 300}},
            {"offerId": "gems_broken", "skuBase": "g.broken", "reward": {"id": "PackGems", "type": "Nowhere", "amount": 10}}]})";
        // The assignment replaces the whole map. A SKU that a test adds to a balance needs its
        // price added here too, or its card gets an empty string.
        store->prices = {{"b.small", "USD 4.99"}, {"b.middle", "USD 9.99"}, {"b.big", "USD 19.99"}, {"g.pouch", "USD 1.99"},
                         {"g.chest", "USD 4.99"},  {"g.broken", "USD 0.99"}, {"n.noads", "USD 3.99"}};
        // This and the GemCurrency registration below build the same ledger controller. It is
        // given the ledger but not the wallet, so gem rewards are checked through Applied rather
        // than through the wallet's gem count.
        rig.factory->Register("General", [this](di::Resolver&, Rewards::IRewardService& s, std::shared_ptr<Rewards::RewardPromise> p) {
            auto c = std::make_shared<rewardtest::LedgerController>(ledger, true);
            c->Construct(s, std::move(p));
            return std::shared_ptr<Rewards::IRewardController>(c);
        });
        rig.factory->Register("GemCurrency", [this](di::Resolver&, Rewards::IRewardService& s, std::shared_ptr<Rewards::RewardPromise> p) {
            auto c = std::make_shared<rewardtest::LedgerController>(ledger, true);
            c->Construct(s, std::move(p));
            return std::shared_ptr<Rewards::IRewardController>(c);
        });
        // Subscribed before the shop starts, so rewards granted during its start are listed too.
        rig.service->onRewardToGrant()
            .Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& p) {
                granted.push_back(p->data().id());
                // A container is listed but not applied; a plain reward is applied inside the
                // notification, without waiting for a frame.
                if (!rig.service->IsContainer(*p)) p->ApplyGrant();
            })
            .AddTo(subscriptions);
        // Keeps the analytics message as one line of text, the event name followed by its source.
        // It has to be in place before StartShop, or a refresh announced while the shop
        // initialises would be missed.
        broker.Receive<shoptest::Messages::FlashSalesRefreshedAnalyticMessage>()
            .Subscribe([this](const auto& m) { events.push_back("flash_sales_refreshed " + m.source()); })
            .AddTo(subscriptions);
        // The ads come first because StartShop passes the `ads` pointer on to the shop.
        StartAds();
        StartShop();
        // The component kinds must be registered before a template that uses them is spawned,
        // hence here and not in Spawn.
        platform::ui::RegisterUiComponents(components);
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
        Orchardy::Scripts::UI::RegisterHudComponents(components);
        Rewards::RegisterRewardViewComponents(components);
        RegisterShopViewComponents(components);
        // The shop's template hosts the starter pack's card, which hides without its service.
        Orchardy::Scripts::Promotions::RegisterStarterPackComponents(components);
        // Comes last because it binds the shop and ads pointers as they are at this moment.
        BuildContainer();
    }

    ~ShopViewsWorld() {
        // The views go before the services they follow.
        for (platform::scene::Node* root : scene.GetRootNodes()) platform::scene::Object::DestroyImmediate(root);
        shop.reset();
        ads.reset();
        // The global server time holds pointers to this world's clock, which is about to be
        // destroyed, so it has to let go of them here.
        Core::ServerTime::ResetForTests();
    }

    // The views resolve their services from here, the shop included.
    void BuildContainer() {
        container = std::make_unique<di::Container>();
        container->BindInstance<IShopService>(shop);
        container->BindInstance<IPurchaseService>(store);
        container->BindInstance<IShopDiscountService>(discounts);
        container->BindInstance<Rewards::IRewardService>(rig.service);
        container->BindInstance<Rewards::IPredefinedRewardContainers>(rig.containers);
        container->BindInstance<Rewards::IRewardPresentationService>(presentation);
        container->BindInstance<Core::IWindowService>(windows);
        container->BindInstance<Rewards::ICurrencyService>(wallet);
        container->BindInstance<IAdMediationService>(ads);
        container->BindInstance<Quests::IFamiliarQuestService>(quest);
        container->BindInstance<Orchardy::Scripts::Collections::IStickerCollectionService>(stickers);
        container->BindInstance<IInterstitialService>(interstitials);
        container->BindInstance<Orchardy::Scripts::Promotions::IOutOfEnergyWindowOpener>(outOfEnergy);
        container->BindInstance<Rewards::IRewardPresenterResolver>(std::make_shared<NoPresenters>());
        // Started only once all the bindings are in.
        container->Start(loop);
        // Captures the world rather than the container, so after RestartShop newly spawned views
        // are constructed from the new one. Components that aren't a ViewBehaviour are passed
        // over.
        templates.SetInjector([this](platform::scene::Component& component) {
            if (auto* view = dynamic_cast<Core::ViewBehaviour*>(&component)) view->Construct(*container);
        });
    }

    // A new shop service, as after a restart, with the views' container made for it.
    void RestartShop() {
        // The shop is replaced before the container that binds it. The wallet, the ads, the item
        // progress and the player fake are kept, so the new service meets the state the old one
        // left in them.
        StartShop();
        BuildContainer();
    }

    void StartAds() {
        // The consent file lives in this world's temporary folder, so consent stored by one test
        // doesn't reach the next.
        sdk = shoptest::RewardedAdsStandIn(loop, dir / "consent.json");
        ads = shoptest::AdsOver(sdk, remote, clock, loop, broker);
        Step(3.0f);
    }

    void StartShop() {
        ShopService::Dependencies d;
        d.staticData = items.tables;
        d.currency = wallet;
        d.rewards = rig.service;
        d.windows = windows;
        d.ads = ads;
        d.purchases = store;
        d.familiarQuest = quest;
        d.itemProgress = items.progress;
        d.playerProgress = player;
        d.stickerCollection = stickers;
        d.remoteConfig = remote;
        // The fixed seed makes the random draws repeat from run to run, so a test may rely on what
        // the shop picked.
        d.random = std::make_shared<platform::Random>(11);
        // Loop and broker are passed as plain pointers to objects this world owns, so the shop
        // must not be used after the world is gone.
        d.loop = &loop;
        d.broker = &broker;
        shop = std::make_shared<ShopService>(std::move(d));
        shop->LoadDefaults();
        shop->Initialize();
        // Ten frames let work that the start left on the loop run before a test looks at the shop.
        Step(0.5f);
    }

    // The shipped template at the top level, its views injected from the container.
    platform::scene::Node* Spawn(const std::string& name) {
        // The name is the file name without its extension: "ShopWindow" reads
        // assets/shop/ShopWindow.json under the source folder.
        const auto file = testsupport::SourceDir() / "assets" / "shop" / (name + ".json");
        const auto loaded = templates.LoadFile(name, file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        // The failed expectation above marks the test as failed but doesn't stop it, so null is
        // returned instead of building from a template that didn't load.
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene);
    }
    ShopWindow& OpenShop(std::string source = "unknown") {
        shopNode = Spawn("ShopWindow");
        auto* window = shopNode->GetComponent<ShopWindow>();
        ShopWindowData data;
        data.openSource = std::move(source);
        // Setup runs before the first frame, so the window already has its data when that frame
        // updates it. ScrollTo keeps its default; a test that needs a section calls Setup with its
        // own data.
        window->Setup(data);
        Step(kFrame);
        return *window;
    }

    // Game time and the loop's real time move together.
    void Step(float seconds) {
        // The small tolerance absorbs float rounding, so Step(0.5f) runs ten frames and not
        // eleven. A length between frames is rounded up: Step(0.12f) runs three, which is 150 ms.
        // Zero or less runs none.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            // The clock moves first, so code run in the frame reads the time at its end. The cast
            // drops fractions of a millisecond: a kFrame of 1/60 would give the clock 16 ms a
            // frame and let it fall behind the loop.
            clock.Advance(std::chrono::milliseconds(static_cast<int>(kFrame * 1000)));
            loop.RunFrame(kFrame);
        }
    }
    int Applied(const std::string& id) const {
        // A reward that was never applied has no entry and counts as 0.
        auto it = ledger.applied.find(id);
        return it == ledger.applied.end() ? 0 : it->second;
    }

    // Null until OpenShop is called, and then the node of the latest shop window. The scene owns
    // it, so it must not be deleted through this pointer.
    platform::scene::Node* shopNode = nullptr;
};

// A wrong path fails the test and yields an empty string, so the failure message shows the path
// and not only a text mismatch.
inline std::string TextAt(const platform::scene::Node& root, const char* path) {
    const platform::scene::Node* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? node->GetComponent<platform::ui::Text>()->text() : std::string();
}
inline bool ActiveAt(const platform::scene::Node& root, const char* path) {
    const platform::scene::Node* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    // Looks at the whole chain of parents: a node that is switched on under a hidden parent counts
    // as not active.
    return node && node->activeInHierarchy();
}
inline void Click(platform::ui::Button& button) {
    platform::ui::PointerEventData data;
    // Goes through the button's own pointer handler, as a tap would, instead of calling the view's
    // handler directly, so the button's state has its say.
    button.OnPointerClick(data);
}

} // namespace shopviewstest
