/*
 * Builds a complete shop in memory and lets a test control time, money, adverts, balances and the
 * saved record. Start() wires the fakes and real services into a new ShopService, loads disk or
 * the defaults and initializes it; Save() writes the service's state back to disk. Step() moves
 * the clock and the frame loop in equal frames. What the shop does is collected in events,
 * granted, the ledger and the window journal, which outlive the single service. The shop and the
 * advert service borrow the loop and the broker, so they have to be gone before the world's
 * members are destroyed.
 */
#pragma once
// The shop service over a stepped loop and a manual clock that move
// together, the advert service on the ads stand-in, the reward service with
// a ledger, a gem wallet, and fakes of the purchase service, the player's
// level and the sticker collection. "disk" is the record as JSON; a restart
// builds a new service from it, as a new process would.
#include "shop/model/ItemWorld.h"
#include "shop/ShopTestFakes.h"

#include "analytics/messages/purchase/AdvertisementRequestedAnalyticMessage.h"
#include "analytics/messages/purchase/DailySupplyReceivedAnalyticMessage.h"
#include "analytics/messages/purchase/FlashSalesRefreshedAnalyticMessage.h"
#include "collections/service/IStickerCollectionService.h"
#include "core/time/ServerTime.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/rx/CompositeDisposable.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/CoinStorage.h"
#include "rewards/currency/GemsStorage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/RewardTestSupport.h"
#include "shop/ads/AdMediationService.h"
#include "shop/model/ShopService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace shoptest {

using namespace Orchardy::Scripts::Shop;
using Orchardy::Scripts::Core::ELoadingState;
namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages::Purchase;

// Coins and gems; energy is not sold here.
class GemWallet final : public Orchardy::Scripts::Rewards::ICurrencyService {
public:
    using ICurrencyStorage = Orchardy::Scripts::Rewards::ICurrencyStorage;
    // Both balances start at 0, so a purchase for gems fails until the test adds some through the
    // public gems member.
    explicit GemWallet(rx::MessageBroker& broker) : coins(0, "CoinCurrency", broker), gems(0, "GemCurrency", broker) {}
    ICurrencyStorage& coinStorage() override { return coins; }
    // Throws instead of returning a dummy, so a shop path that reaches for energy here shows up at
    // once.
    Orchardy::Scripts::Rewards::IEnergyStorage& energyStorage() override { throw std::logic_error("no energy here"); }
    ICurrencyStorage& gemsStorage() override { return gems; }
    std::shared_ptr<ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<ICurrencyStorage>) override {}
    Orchardy::Scripts::Rewards::CoinStorage coins;
    Orchardy::Scripts::Rewards::GemsStorage gems;
};

// The purchase history the shop asks about and the sellers it registers.
class PurchasesFake final : public IPurchaseService {
public:
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return {}; }
    int purchasesCount() const override { return static_cast<int>(bought.size()); }
    int GetPurchaseCountInLastDays(int) const override { return 0; }
    // No store purchase succeeds through this fake. Tests grant paid offers through DeliverLate()
    // instead.
    task::Task<bool> RealMoneyPurchase(std::string, PurchaseAnalyticData) override { co_return false; }
    std::string GetPrice(const std::string&) const override { return ""; }
    // Answers from the set the test fills by hand. DeliverLate() does not add to it, so a delivery
    // alone does not count as an earlier purchase.
    bool IsOfferPurchased(const std::string& sku) const override { return bought.contains(sku); }
    void RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler> handler) override { handlers.push_back(handler); }
    void RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider>) override {}
    void ReportGrantFailed(const std::string&) override {}

    // Asks the sellers in their order, as the purchase service does for an order handed over late.
    bool DeliverLate(const std::string& sku) {
        // The first seller that owns the SKU decides the result, even if its grant fails. A SKU
        // nobody owns gives false.
        for (const auto& handler : handlers)
            if (handler->OwnsSku(sku)) return handler->GrantLateDelivery(sku);
        return false;
    }

    std::set<std::string> bought;
    std::vector<std::shared_ptr<IRealMoneyDeliveryHandler>> handlers;
};

class PlayerFake final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    // The level and its late announcement are separate channels: setting level sends nothing
    // through lateLevel, which lets a test move one without the other.
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::ReactiveProperty<int> level{5};
    rx::Subject<int> lateLevel;
};

class StickersFake final : public Orchardy::Scripts::Collections::IStickerCollectionService {
public:
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return loading; }
    const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const override { return active; }
    void OpenStickerPack(const std::string&) override {}
    std::optional<Orchardy::Scripts::Rewards::PendingRewardData> TryGetStickerPackForOrder(
        Orchardy::Scripts::Data::EStaticOrderDifficulty) override {
        return std::nullopt;
    }
    // Loaded and inactive from the start, so the collection holds the shop back just in tests that
    // set it to Loading first.
    rx::ReactiveProperty<ELoadingState> loading{ELoadingState::Loaded};
    rx::ReactiveProperty<bool> active{false};
};

// The shop's balances; every reward is of a type the ledger applies at once.
inline void ShopBalances(RemoteConfigFake& remote) {
    // A slot without adsRequired becomes the free one. The two gemSlots stand in for the two
    // advert slots, in order, when adverts are switched off.
    remote.texts["shop_daily_supply_balance"] = R"({
        "slots": [{"reward": {"id": "Energy", "type": "Instant", "amount": 5}},
                  {"adsRequired": 1, "reward": {"id": "Coins", "type": "Instant", "amount": 100}},
                  {"adsRequired": 3, "reward": {"id": "Gems", "type": "Instant", "amount": 5}}],
        "gemSlots": [{"price": 3, "reward": {"id": "CoinsForGems", "type": "Instant", "amount": 150}},
                     {"price": 6, "reward": {"id": "EnergyForGems", "type": "Instant", "amount": 15}}]})";
    // No amount is given for these rewards, and each purchase counts as 1 in the ledger: two
    // skippers give 2.
    remote.texts["shop_boosters_balance"] = R"({"offers": [
        {"offerId": "booster_cloner", "price": 15, "reward": {"id": "Cloner", "type": "Instant"}},
        {"offerId": "booster_splitter", "price": 15, "reward": {"id": "Splitter", "type": "Instant"}},
        {"offerId": "booster_skipper", "price": 10, "reward": {"id": "Skipper", "type": "Instant"}}]})";
    // The daily limits 3, 2 and 1 differ on purpose of comparison: a count landing on the wrong
    // pack shows up in the list of counts.
    remote.texts["shop_sticker_packs_balance"] = R"({"offers": [
        {"price": 10, "dailyLimit": 3, "reward": {"id": "pack_1", "type": "Instant"}},
        {"price": 25, "dailyLimit": 2, "reward": {"id": "pack_2", "type": "Instant"}},
        {"price": 45, "dailyLimit": 1, "reward": {"id": "pack_3", "type": "Instant"}}]})";
    // One advert slot and two gem slots make three flash sales. Two adverts are needed per
    // refresh, so the tests can stop and restart halfway.
    remote.texts["shop_flash_sales_balance"] = R"({"refreshAdsRequired": 2, "familiarQuestChancePercent": 0,
        "adSlot": {"maxItemPrice": 8, "purchases": 1},
        "gemSlots": [{"maxItemPrice": 12, "purchases": 2}, {"maxItemPrice": 25, "purchases": 2}]})";
    // The offer id and the store SKU differ, so a lookup by the wrong one of the two fails.
    remote.texts["shop_magic_bundles_balance"] = R"({"offers": [
        {"offerId": "bundle_magic_small", "skuBase": "b.small", "dailyLimit": 2,
         "rewards": [{"id": "BundleGems", "type": "Instant", "amount": 50}]}]})";
    // One pack without a bonus and one with 60 on top of 300, so both answers about the
    // first-purchase bonus can be checked.
    remote.texts["out_of_gems_balance"] = R"({"offers": [
        {"offerId": "gems_pouch", "skuBase": "g.pouch", "reward": {"id": "PackGems", "type": "Instant", "amount": 100}},
        {"offerId": "gems_chest", "skuBase": "g.chest", "benefitPercent": 20, "firstPurchaseBonus": 60,
         "reward": {"id": "PackGems", "type": "Instant", "amount": 300}}]})";
}

// Gives ItemWorld the items the flash sales draw from. All three chains are unlocked.
inline std::vector<Chain> ShopChains() {
    return {{"Leaf", true, ECategoryState::Unlocked, {{"Leaf1", 2, true}, {"Leaf2", 4, true}, {"Leaf3", 9, true}}},
            {"Berry", true, ECategoryState::Unlocked, {{"Berry1", 3, true}, {"Berry2", 11, true}}},
            {"Stone", true, ECategoryState::Unlocked, {{"Stone1", 5, true}, {"Stone2", 20, true}}}};
}

// 2026-12-27 10:00 UTC.
inline platform::UtcTime Morning() { return platform::UtcTime(std::chrono::seconds(1798365600)); }

// The advert stand-in with every placement a rewarded advert of one second.
inline std::shared_ptr<platform::ads::LocalAdMediation> RewardedAdsStandIn(platform::FrameLoop& loop, const std::filesystem::path& consent) {
    // Without a consent step adverts can load right away. The midnight test relies on the length
    // of one second, and the tests without fill step two seconds so that a retry after one second
    // has taken place.
    platform::ads::AdsSettings settings;
    settings.consentRequired = false;
    settings.advertSeconds = 1.0;
    settings.retrySeconds = 1.0;
    // Covers the numbers from 0 up to and including EnergyPlacement. A placement numbered above it
    // would have no advert here.
    for (int p = 0; p <= static_cast<int>(EAdPlacements::EnergyPlacement); ++p)
        settings.placements.push_back({std::string(ToString(static_cast<EAdPlacements>(p))), platform::ads::AdType::Rewarded,
                                       "HouseNetwork", "unit", 0.01});
    return std::make_shared<platform::ads::LocalAdMediation>(loop, settings, consent);
}

inline std::shared_ptr<AdMediationService> AdsOver(std::shared_ptr<platform::ads::LocalAdMediation> sdk,
                                                   std::shared_ptr<RemoteConfigFake> remote, platform::ManualClock& clock,
                                                   platform::FrameLoop& loop, rx::MessageBroker& broker) {
    // The clock, loop and broker are passed as plain addresses and must outlive the service. The
    // remote config is shared with the shop, so one change to a switch reaches both.
    AdMediationService::Dependencies d;
    d.sdk = std::move(sdk);
    d.remoteConfig = std::move(remote);
    d.deviceClock = &clock;
    d.loop = &loop;
    d.broker = &broker;
    return std::make_shared<AdMediationService>(std::move(d));
}

// Owns all that surrounds the shop. Start() replaces the shop alone, so the wallet, ledger,
// windows, loaded adverts and collected events carry on across a restart.
struct ShopWorld {
    // Length of one frame in seconds. Waits are exact to a tenth of a second: Step(0.2) runs two
    // frames and Step(62) runs 620.
    static constexpr double kFrame = 0.1;

    testsupport::TempDir dir;
    platform::FrameLoop loop;
    platform::ManualClock clock{Morning()};
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    // An alias for the reward rig's broker, so rig has to be declared above it. Rewards, wallet,
    // adverts and shop then share one message bus.
    rx::MessageBroker& broker = rig.broker;
    ItemWorld items{ShopChains()};
    std::shared_ptr<RemoteConfigFake> remote = std::make_shared<RemoteConfigFake>();
    std::shared_ptr<GemWallet> wallet = std::make_shared<GemWallet>(broker);
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<PurchasesFake> purchases = std::make_shared<PurchasesFake>();
    std::shared_ptr<LoadingFake> purchasesLoading = std::make_shared<LoadingFake>();
    std::shared_ptr<PlayerFake> player = std::make_shared<PlayerFake>();
    std::shared_ptr<StickersFake> stickers = std::make_shared<StickersFake>();
    // Null unless a test sets it, which has to happen before Start(), where it is handed to the
    // service.
    std::shared_ptr<FamiliarQuest> quest;
    std::shared_ptr<platform::ads::LocalAdMediation> sdk;
    std::shared_ptr<AdMediationService> ads;
    std::shared_ptr<ShopService> shop;
    // Empty stands for a new player. Save() replaces the whole value, so edits by hand belong
    // after it and before the next Start().
    std::optional<nlohmann::json> disk;
    // Each Start() builds its random source from this number again, so equal worlds draw equal
    // offers.
    uint64_t seed = 11;
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> events; // analytics records, as "name value"
    std::vector<std::string> granted; // ids of the rewards granted, containers included

    ShopWorld() {
        // The clocks are set through a static call, not per world: a second world built in a test
        // points ServerTime at its own clock.
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
        ShopBalances(*remote);
        // Rewards of this kind get a controller that books into the ledger, and Applied() reads
        // its totals from there.
        rig.factory->Register("General", [this](di::Resolver&, Orchardy::Scripts::Rewards::IRewardService& s,
                                                std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise> p) {
            auto c = std::make_shared<rewardtest::LedgerController>(ledger, true);
            c->Construct(s, std::move(p));
            return std::shared_ptr<Orchardy::Scripts::Rewards::IRewardController>(c);
        });
        // What the reward presentation would do with a plain reward granted: apply it.
        rig.service->onRewardToGrant()
            .Subscribe([this](const std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>& p) {
                granted.push_back(p->data().id());
                // A container is noted in granted but not applied here, so it adds no total of its
                // own to the ledger.
                if (!rig.service->IsContainer(*p)) p->ApplyGrant();
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::DailySupplyReceivedAnalyticMessage>()
            .Subscribe([this](const auto& m) { events.push_back("daily_supply_received " + m.type()); })
            .AddTo(subscriptions);
        broker.Receive<Messages::FlashSalesRefreshedAnalyticMessage>()
            .Subscribe([this](const auto& m) { events.push_back("flash_sales_refreshed " + m.source()); })
            .AddTo(subscriptions);
        broker.Receive<Messages::AdvertisementRequestedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                // Index 0 is the default stage and adds no suffix, so a single-advert request
                // reads differently from stage 1 of several.
                events.push_back("advertisement_requested " + m.placement() +
                                 (m.stage().index ? " stage " + std::to_string(m.stage().index) : ""));
            })
            .AddTo(subscriptions);
        // Comes after the subscriptions, so messages sent while the first advert loads are
        // collected as well.
        StartAds();
    }
    ~ShopWorld() {
        // The shop goes before the advert service it uses, and both before the clocks are reset,
        // so their destructors still run with the manual time in place.
        shop.reset();
        ads.reset();
        Orchardy::Scripts::Core::ServerTime::ResetForTests();
    }

    // The advert stand-in loads its first rewarded advert within a few seconds.
    void StartAds() {
        sdk = RewardedAdsStandIn(loop, dir / "consent.json");
        ads = AdsOver(sdk, remote, clock, loop, broker);
        // Moves the clock as well: a world begins at 10:00:03 unless the test sets the time
        // itself.
        Step(3.0);
    }

    // A new process over the record on disk (a new player without one).
    ShopService& Start() {
        // Ends the old service before the new one is built, so the two do not react to the same
        // messages. References to the old one are invalid from here on, and whatever was not saved
        // is lost.
        shop.reset();
        ShopService::Dependencies d;
        d.staticData = items.tables;
        d.currency = wallet;
        d.rewards = rig.service;
        d.windows = windows;
        d.ads = ads;
        d.purchases = purchases;
        d.purchasesLoading = purchasesLoading;
        d.familiarQuest = quest;
        d.itemProgress = items.progress;
        d.playerProgress = player;
        d.stickerCollection = stickers;
        d.remoteConfig = remote;
        d.random = std::make_shared<platform::Random>(seed);
        d.loop = &loop;
        d.broker = &broker;
        // Drops the old service's sellers. Otherwise DeliverLate() would ask them first, and the
        // positions the tests read would shift.
        purchases->handlers.clear();
        shop = std::make_shared<ShopService>(std::move(d));
        // The record is put in place before Initialize(), so start-up can compare its date with
        // the current day.
        if (disk) shop->LoadSave(disk->get<ShopSaveData>(), 1);
        else shop->LoadDefaults();
        shop->Initialize();
        return *shop;
    }

    // Saves as the save service would and starts again from that.
    ShopService& Restart() {
        // Has to come first, since Start() destroys the service whose state is being saved.
        Save();
        return Start();
    }
    // Needs a live shop, so it cannot follow shop.reset() without a Start() between them.
    void Save() { disk = nlohmann::json(*shop->GetSave()); }

    // Game time and the loop's real time move together.
    void Step(double seconds) {
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and
        // without it Step(1) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            // The clock moves before the frame runs, so callbacks inside the frame already read
            // the time at its end.
            clock.Advance(std::chrono::milliseconds(static_cast<int>(kFrame * 1000)));
            loop.RunFrame(kFrame);
        }
    }
    void StepUntil(const std::function<bool()>& done, double limitSeconds = 30) {
        // Tests the condition before each frame, so it returns at once if it already holds.
        // Reaching the limit raises no failure here; the caller's next expectation has to notice
        // it.
        for (double t = 0; t < limitSeconds && !done(); t += kFrame) Step(kFrame);
    }

    // Valid once the shop has loaded, as there is no list before that. After a day change the
    // service holds another list, so call this again instead of keeping the reference.
    const std::vector<SupplyOfferData>& Daily() const { return *shop->GetDailySupplies(); }
    // The total booked under this id since the world was built, restarts included; an id that was
    // not booked gives 0.
    int Applied(const std::string& id) const {
        auto it = ledger.applied.find(id);
        return it == ledger.applied.end() ? 0 : it->second;
    }
};

} // namespace shoptest
