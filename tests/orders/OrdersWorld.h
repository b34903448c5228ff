/*
 * Builds an OrdersService that runs entirely in memory, on small generated tables and chains and
 * on fakes for the services around it. OrdersWorld owns all the parts: its constructor prepares
 * the field, Make() creates, loads and initialises a service, and Frame() or Wait() then lets game
 * time pass. Tests steer the service by changing the fakes' public members and judge it by the
 * orders on the board and by what the fakes recorded. The fakes outlive each service, so a second
 * Make() works like a restart in the same world, optionally from a save record taken earlier.
 */
#pragma once
#include "collections/service/IStickerCollectionService.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/discovery/IItemProgressService.h"
#include "merge_field/discovery/ItemStateBits.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/Scheduler.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "orders/OrderData.h"
#include "orders/OrderServiceFacade.h"
#include "orders/OrdersService.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "progress/tables/LevelConfigRepository.h"
#include "rewards/currency/CoinStorage.h"
#include "core/save/ISaveService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/IShopService.h"
#include "shop/model/GemOfferData.h"
#include "shop/model/OutOfGemsBalance.h"
#include "support/CoinWallet.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orderstest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Orders;
using Data::EStaticOrderDifficulty;

// Static data with the order, level, character and category tables the orders read.
class OrdersStaticData final : public testsupport::StaticDataStub {
public:
    // The getters dereference their pointers unchecked, so every table must be loaded before it is
    // asked for.
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { return *orders; }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { return *categories; }
    const Progress::LevelConfigRepository& levelConfig() const override { return *levels; }
    const Progress::CharactersConfigRepository& charactersConfig() const override { return *characters; }
    const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override { return *layout; }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *descriptors; }

    // A field of 4 × 3 open cells whose top row, (0, 0) to (2, 0), are the pot cells.
    std::unique_ptr<MergeField::MergeFieldConfigRepository> layout = testsupport::LoadTable<MergeField::MergeFieldConfigRepository>(Layout());
    std::unique_ptr<MergeField::ItemDescriptorsRepository> descriptors = testsupport::LoadTable<MergeField::ItemDescriptorsRepository>("[]");

    // Goes column by column and writes 12 rows, with the numbers as quoted text. For example,
    // column 3 of row 0 is "Open", since only columns 0 to 2 of that row are "Special".
    static std::string Layout() {
        std::string text = "[";
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                text += R"({"column":")" + std::to_string(c) + R"(","row":")" + std::to_string(r) + R"(","cellState":")" +
                        (r == 0 && c < 3 ? "Special" : "Open") + R"(","itemId":"","lvlBlock":"0","isAnchor":"false"},)";
        // Every row ends with a comma, and the last one is overwritten by the closing bracket.
        // This relies on at least one row having been written; otherwise it would replace the
        // opening bracket.
        text.back() = ']';
        return text;
    }

    std::unique_ptr<Data::StaticOrdersV2Repository> orders = testsupport::LoadTable<Data::StaticOrdersV2Repository>("[]");
    // "PlantItem" is the chain that random orders must leave out. "Baskets", the generator chain
    // of MakeChains(), has no row here at all.
    std::unique_ptr<Data::CategoryConfigsDataRepository> categories = testsupport::LoadTable<Data::CategoryConfigsDataRepository>(
        R"([{"id":"Leaf","isAllowInRandomOrders":"true"},{"id":"Berry","isAllowInRandomOrders":"true"},)"
        R"({"id":"PlantItem","isAllowInRandomOrders":"false"}])");
    // The one table without a default: it stays null until OrdersWorld's constructor loads it, and
    // a test may replace it with other limits from LevelsTable().
    std::unique_ptr<Progress::LevelConfigRepository> levels;
    // Three regular clients, one who is not regular ("queen"), and a fallback that stands outside
    // the list, so a test can tell from the id which way a client was chosen.
    std::unique_ptr<Progress::CharactersConfigRepository> characters = testsupport::LoadTable<Progress::CharactersConfigRepository>(
        R"({"charactersConfig":[)"
        R"({"id":"fox","localizationNameKey":"n","isRegularClient":true,"avatarAnimatorReference":"Avatars/fox"},)"
        R"({"id":"owl","localizationNameKey":"n","isRegularClient":true,"avatarAnimatorReference":"Avatars/owl"},)"
        R"({"id":"hare","localizationNameKey":"n","isRegularClient":true,"avatarAnimatorReference":"Avatars/hare"},)"
        R"({"id":"queen","localizationNameKey":"n","isRegularClient":false,"avatarAnimatorReference":"Avatars/queen"}],)"
        R"("fallbackCharacterConfig":{"id":"villager","localizationNameKey":"n","avatarAnimatorReference":"Avatars/v"}})");
};

// Levels 0 to 9, each allowing `easy`, `medium` and `hard` static orders at once.
inline std::string LevelsTable(int easy, int medium, int hard) {
    std::string text = "[";
    for (int lvl = 0; lvl < 10; ++lvl) {
        if (lvl > 0) text += ",";
        // The limits are the same at every level, so raising the player's level does not change
        // them. LevelsTable(2, 1, 1) allows 2 + 1 + 1 = 4 static orders at once.
        text += R"({"lvl":")" + std::to_string(lvl) + R"(","xpPerLvl":"10","totalXp":"10","easyDifficultyOrders":")" +
                std::to_string(easy) + R"(","mediumDifficultyOrders":")" + std::to_string(medium) +
                R"(","hardDifficultyOrders":")" + std::to_string(hard) + R"("})";
    }
    return text + "]";
}

// One row of "staticOrdersV2".
inline std::string StaticRow(int id, int level, const std::string& difficulty, const std::vector<std::string>& items,
                             const std::string& client = "", const std::string& name = "") {
    // The values are pasted in without escaping, so a quote or backslash in one would break the
    // JSON. The row stays open here for the item columns.
    std::string row = R"({"static_id":")" + std::to_string(id) + R"(","level":")" + std::to_string(level) +
                      R"(","Difficulty":")" + difficulty + R"(","clientName":")" + client + R"(","overrideName":")" + name + "\"";
    // Items are numbered from 1: {"Leaf1", "Berry2"} adds "item1":"Leaf1" and "item2":"Berry2". An
    // empty list adds no item column.
    for (size_t i = 0; i < items.size(); ++i) row += ",\"item" + std::to_string(i + 1) + "\":\"" + items[i] + "\"";
    return row + "}";
}

// Answers every question about unlocking from maxUnlocked, which changes only when a test writes
// to it.
class FakeItemProgress final : public MergeField::IItemProgressService {
public:
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return none; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return {}; }
    // The deviation shifts the highest unlocked level: with "Leaf" at 6, a deviation of 1 allows
    // level 7 but not 8, and -2 allows up to 4. A chain missing from the map is always refused.
    bool IsAllowedToProduce(const MergeField::ItemDescriptor& desc, int32_t lvlDeviation) const override {
        auto it = maxUnlocked.find(desc.categoryId);
        return it != maxUnlocked.end() && desc.lvl <= it->second + lvlDeviation;
    }
    bool IsProducible(const MergeField::ItemDescriptor&) const override { return true; }
    bool IsSellable(const MergeField::ItemDescriptor&) const override { return true; }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return {}; }
    // On false the state is left as the caller had it. A chain at 0 is reported as Discovered, and
    // one missing from the map as having no state.
    bool TryGetCategoryState(const std::string& categoryId, MergeField::ECategoryState& state) const override {
        auto it = maxUnlocked.find(categoryId);
        if (it == maxUnlocked.end()) return false;
        state = it->second > 0 ? MergeField::ECategoryState::Unlocked : MergeField::ECategoryState::Discovered;
        return true;
    }
    void UnlockItem(const MergeField::ItemDescriptor&) override {}
    // Only recorded for the test to read. It does not feed back into TryGetCategoryState() or
    // IsAllowedToProduce().
    void DiscoverItem(const MergeField::ItemDescriptor& descriptor) override { discovered.insert(descriptor.id); }
    bool HasPermanentSource(const MergeField::ItemDescriptor&) const override { return false; }

    // Highest unlocked level per chain; 0 leaves the chain locked.
    std::map<std::string, int32_t> maxUnlocked{{"Leaf", 6}, {"Berry", 6}, {"PlantItem", 4}};
    std::set<std::string> discovered;
    std::map<std::string, const MergeField::ICategoryState*> none;
};

// The getters hand out the reactive properties themselves, so setting `level` or `chore` in a test
// is what the service observes. comingSoon is a plain flag and tells nobody when it changes.
class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return chore; }
    bool isComingSoonActive() const override { return comingSoon; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> chore{false};
    bool comingSoon = false;
};

class FakeStickers final : public Collections::IStickerCollectionService {
public:
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loading; }
    rx::ReactiveProperty<Core::ELoadingState> loading{Core::ELoadingState::Loaded};
    const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const override { return active; }
    void OpenStickerPack(const std::string&) override {}
    std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(EStaticOrderDifficulty difficulty) override {
        // `active` is read at each call, so a test can switch the collection off between two
        // orders. Easy orders get no pack in either case.
        if (!active.Value() || difficulty == EStaticOrderDifficulty::Easy) return std::nullopt;
        return Rewards::PendingRewardData("uncommon_pack", 1, Rewards::ERewardType::StickerPack);
    }
    rx::ReactiveProperty<bool> active{true};
};

using FakeWallet = testsupport::CoinWallet;

// A storage that holds whatever items a test names.
class FakeStorage final : public IItemStorageService {
public:
    const std::vector<std::shared_ptr<IItemStorageSlotData>>& slots() const override { return none; }
    rx::Observable<StoredItemData> onItemReleaseFromStorageRx() const override { return {}; }
    // Looks only at `stored`. The slots stay empty whatever is put there, so code that walks
    // slots() will not see those items.
    bool IsStored(const MergeField::ItemDescriptor& descriptor) const override { return stored.count(descriptor.id) > 0; }
    std::set<std::string> stored;
    std::vector<std::shared_ptr<IItemStorageSlotData>> none;
};

// The flash sales the orders look at; the rest of the shop stays empty.
class FakeShop final : public Shop::IShopService {
public:
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loading; }
    const rx::IReadOnlyReactiveProperty<bool>& isAvailableRx() const override { return available; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const override { return redDot; }
    const rx::IReadOnlyReactiveProperty<bool>& isRewardAdUnavailableRx() const override { return adUnavailable; }
    // Null until a test assigns `offers`, which stands for a shop without flash sales. The vector
    // is shared and not copied, so later edits by the test are visible to whoever still holds it.
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetFlashSaleOffers() override { return offers; }
    // Changing `offers` notifies nobody. A test that wants subscribers to hear of new sales has to
    // send a value through `reset`, and a purchase through `purchased`.
    rx::Observable<rx::Unit> onFlashSalesReset() const override { return reset.AsObservable(); }
    rx::Observable<Shop::SupplyOfferData> onSupplyPurchased() const override { return purchased.AsObservable(); }
    // Neither callback is called, so a purchase tried through this fake neither succeeds nor
    // fails.
    void TryPurchaseSupply(const Shop::SupplyOfferData&, std::function<void()>, std::function<void()>) override {}
    int GetAdsRequired(const Shop::SupplyOfferData&) const override { return 1; }
    void TryPurchaseBooster(const Shop::GemOfferData&, std::function<void()>) override {}
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetDailySupplies() const override { return nullptr; }
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetStickerPackOffers() const override { return nullptr; }
    const std::vector<Shop::GemOfferData>& GetBoosterSupplies() override { return boosters; }
    void ResetFlashSales(const std::string&) override {}
    int flashSalesRefreshAdsRequired() override { return 1; }
    int flashSalesRefreshAdsWatched() const override { return 0; }
    void TryRefreshFlashSalesForAd(std::function<void()>) override {}
    const Core::IReadOnlyTimer* dailyResetTimer() const override { return nullptr; }
    Shop::ShopBundleOfferData* GetShopBundleOfferData(const std::string&) override { return nullptr; }
    const Shop::Data::MagicBundleOfferData* GetMagicBundleOffer(const std::string&) override { return nullptr; }
    bool GrantMagicBundle(const Shop::Data::MagicBundleOfferData&) override { return false; }
    const std::vector<Shop::Data::OutOfGemsOfferData>& GetGemOffers() override { return gemOffers; }
    bool IsFirstPurchaseBonusAvailable(const Shop::Data::OutOfGemsOfferData&) const override { return false; }
    void MarkFirstPurchaseBonusUsed(const Shop::Data::OutOfGemsOfferData&) override {}
    rx::ReactiveProperty<Core::ELoadingState> loading{Core::ELoadingState::Loaded};
    rx::ReactiveProperty<bool> redDot{false};
    std::vector<Shop::GemOfferData> boosters;
    std::vector<Shop::Data::OutOfGemsOfferData> gemOffers;
    rx::ReactiveProperty<bool> available{true};
    rx::ReactiveProperty<bool> adUnavailable{false};
    std::shared_ptr<std::vector<Shop::SupplyOfferData>> offers;
    rx::Subject<rx::Unit> reset;
    rx::Subject<Shop::SupplyOfferData> purchased;
};

// Registers every reward as a promise the test can watch.
class FakeRewards final : public Rewards::IRewardService {
public:
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardRegistered() const override { return {}; }
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardToGrant() const override { return {}; }
    rx::Observable<Rewards::PromiseList> onInnerRewardsToGrant() const override { return {}; }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Rewards::RewardPromise> Register(const Rewards::RewardData& reward, std::optional<std::string> uid) override {
        auto promise = Rewards::RewardPromise::Create(reward, std::move(uid));
        // The list and the caller share one promise, so a test sees whatever later happens to it.
        // Entries stay in the order of registration and are never removed.
        registered.push_back(promise);
        return promise;
    }
    bool TryUnwrapContainer(const Rewards::RewardData&, std::vector<Rewards::RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Rewards::IRewardPromise&, std::vector<std::shared_ptr<Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Rewards::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { co_return; }
    void GrantInParallel(const Rewards::PromiseList&, bool) override {}
    std::vector<std::shared_ptr<Rewards::RewardPromise>> registered;
};

// Records each save with what the orders would write at that moment.
class FakeSave final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason) override {}
    // Save() on a single object leaves no trace; only this call is recorded. While `orders` is
    // null just the reason is kept, so the two lists can differ in length.
    void SaveAll(Core::ESaveLoadReason reason) override {
        reasons.push_back(reason);
        // The record is stored by value, so it keeps what the orders would have written at this
        // moment even after the service moves on. It can be passed to Make() to reload from that
        // point.
        if (orders) records.push_back(*orders->GetSave());
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    // Does not own the service. Make() points it at each new one.
    OrdersService* orders = nullptr;
    std::vector<Core::ESaveLoadReason> reasons;
    std::vector<OrdersService::SaveData> records;
};

// Worth, coin price and brewing seconds of an item of a chain's level.
inline int32_t WorthOf(int32_t lvl) { return 10 << (lvl - 1); }
inline int32_t PriceOf(int32_t lvl) { return 5 * lvl; }
inline int32_t CraftSecondsOf(int32_t lvl) { return 10 * lvl; }

// The chains "Leaf" and "Berry" (levels 1 to 8), "PlantItem" (1 to 4) and a
// generator chain, with worth doubling from 10 per level.
inline std::shared_ptr<MergeField::MergeFieldConfig> MakeChains() {
    auto config = std::make_shared<MergeField::MergeFieldConfig>();
    const std::vector<std::tuple<std::string, MergeField::EItemType, int>> chains = {
        {"Leaf", MergeField::EItemType::Item, 8},
        {"Berry", MergeField::EItemType::Item, 8},
        {"PlantItem", MergeField::EItemType::Item, 4},
        {"Baskets", MergeField::EItemType::Generator, 3}};
    for (const auto& [id, type, length] : chains) {
        auto chain = std::make_shared<MergeField::ItemCategoryConfig>();
        chain->id = id;
        chain->type = type;
        for (int lvl = 1; lvl <= length; ++lvl) {
            auto item = std::make_shared<MergeField::ItemConfig>();
            // Filled by position, so the order must follow the fields of the descriptor. The last
            // value marks the end of a chain: true for "Leaf8" and false for "Leaf7".
            item->descriptor = {id + std::to_string(lvl), id, lvl, type, id, lvl == length};
            // The data is empty until this assignment, and the lines below write through it.
            item->data = Data::ItemConfigData{};
            item->data->id = item->descriptor.id;
            // Worth doubles with each level: 10 << 0 = 10 at level 1, 80 at level 4 and 1280 at
            // level 8. Levels must start at 1, because level 0 would shift by a negative count.
            item->data->valuability = WorthOf(lvl);
            item->data->orderPrice = PriceOf(lvl);
            item->data->craftTime = CraftSecondsOf(lvl);
            chain->itemConfigs.push_back(item);
        }
        config->categoryConfigs.push_back(chain);
    }
    // Has to come after the last chain is added, because it works from the chains present at the
    // time, and Put() later looks items up by id.
    config->RebuildItemConfigs();
    // The size must agree with the 4 × 3 cells written by OrdersStaticData::Layout().
    config->gridWidth = 4;
    config->gridHeight = 3;
    // With no random items, and an empty itemId in every row of the layout, a test starts from a
    // field without items and places its own with Put().
    config->initRandomItemsCount = 0;
    return config;
}

inline std::shared_ptr<const MergeField::ItemCategoryConfig> ChainOf(const MergeField::MergeFieldConfig& config,
                                                                      const std::string& id) {
    // Gives null for an unknown id. The result shares ownership of the chain, so it stays valid
    // after the config is gone.
    for (const auto& chain : config.categoryConfigs)
        if (chain->id == id) return chain;
    return nullptr;
}

// An orders service over the chains above and fakes around it.
struct OrdersWorld {
    OrdersWorld() {
        // There is one current loop, so a second world created while this one lives would take its
        // place, and the first destructor to run would clear it for both.
        platform::FrameLoop::SetCurrent(&loop);
        data->levels = testsupport::LoadTable<Progress::LevelConfigRepository>(LevelsTable(2, 1, 1));
        // Made here and not beside its declaration, so that the level table is already loaded when
        // the field receives `data`.
        field = std::make_shared<MergeField::MergeFieldState>(config, data, player);
        field->LoadDefaults();
        field->Initialize();
    }

    // Replaces the whole table and destroys the old one, so a reference taken from
    // staticOrdersV2() earlier must not be used afterwards. An empty list gives "[]", a table
    // without orders.
    void SetStaticOrders(const std::vector<std::string>& rows) {
        std::string text = "[";
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        data->orders = testsupport::LoadTable<Data::StaticOrdersV2Repository>(text + "]");
    }

    // A new service, loaded from `record` (or its defaults) and initialised.
    OrdersService& Make(std::optional<OrdersService::SaveData> record = std::nullopt, uint64_t seed = 11) {
        // The old service is stopped first, because both would otherwise work on the same field,
        // wallet and broker.
        if (service) service->Dispose();
        // Every dependency is a member of this world and is not renewed here, so coins, field
        // items, registered rewards and recorded saves carry over from one service to the next.
        OrdersService::Dependencies d;
        d.currencyService = wallet;
        d.mergeFieldConfig = config;
        d.staticDataService = data;
        d.itemProgress = progress;
        d.fieldState = field;
        d.itemStorage = storage;
        d.shop = shop;
        d.frameLoop = &loop;
        d.rewardService = rewards;
        d.saveService = save;
        d.panelConfig = panel;
        d.facade = facade;
        d.playerProgress = player;
        d.stickerCollection = stickers;
        d.broker = &broker;
        // A fixed seed makes the random orders repeat from run to run. Pass another seed to get a
        // different sequence.
        d.random = std::make_shared<platform::Random>(seed);
        service = std::make_shared<OrdersService>(std::move(d));
        // Set before loading, so that a save made while loading or initialising is recorded too.
        // It also replaces the pointer to the previous service, which the assignment above may
        // have destroyed.
        save->orders = service.get();
        // Exactly one of the two loads runs, and it runs before Initialize(), so that initialising
        // starts from filled state.
        if (record) service->LoadSave(*record, 1);
        else service->LoadDefaults();
        service->Initialize();
        // The reference stays good until the next Make() replaces the service.
        return *service;
    }

    ~OrdersWorld() {
        // Stops the service while the loop, the broker and all the fakes still exist, since the
        // members are destroyed only after this body.
        if (service) service->Dispose();
        platform::FrameLoop::SetCurrent(nullptr);
    }

    // One frame of the game: the orders resolve what changed before it.
    void Frame() { loop.RunFrame(1.0 / 60); }
    // Frames of 1/20 s until that much game time has passed.
    void Wait(double seconds) { loop.Step(static_cast<int>(seconds * 20 + 0.5), 1.0 / 20); }
    // There is no check for a missing cell, so the column must be 0 to 3 and the row 0 to 2.
    MergeField::HexCell& Cell(int c, int r) { return *field->At(c, r); }
    // Puts a new item of that id on the cell (or empties it for "").
    std::shared_ptr<MergeField::FieldItem> Put(int c, int r, const std::string& id) {
        std::shared_ptr<MergeField::FieldItem> item;
        // The id is a chain's name followed by a level, such as "Leaf3", and must be one that
        // MakeChains() created.
        if (!id.empty()) item = std::make_shared<MergeField::FieldItem>(config->GetItemConfig(id).descriptor, Cell(c, r).coordinates());
        // Also runs for "", where the null item empties the cell. The caller then gets null back.
        Cell(c, r).itemReactive(item);
        return item;
    }

    // A snapshot: it does not follow later changes to the board, but its pointers keep orders
    // alive after they have left it. As with the helpers below, Make() must have been called
    // first.
    std::vector<std::shared_ptr<OrderData>> Board() const {
        std::vector<std::shared_ptr<OrderData>> orders;
        for (const auto& [id, order] : service->ordersRx()) orders.push_back(order);
        return orders;
    }
    std::vector<int32_t> BoardIds() const {
        std::vector<int32_t> ids;
        for (const auto& [id, order] : service->ordersRx()) ids.push_back(id);
        return ids;
    }
    // One entry for each order on the board, in the order of Board(). Orders that did not come
    // from the static table are included as well.
    std::vector<int32_t> StaticIdsOnBoard() const {
        std::vector<int32_t> ids;
        for (const auto& order : Board()) ids.push_back(order->staticOrderId());
        return ids;
    }
    int OpenOrdinaryOrders() const {
        int count = 0;
        // The condition adds 1 or 0, so special orders and those in any status but Open are left
        // out of the count.
        for (const auto& order : Board()) count += !order->isSpecial() && order->status() == EOrderStatus::Open;
        return count;
    }

    // Members are destroyed in reverse order, so being declared first makes the loop go last. The
    // scheduler refers to it and the service holds a plain pointer to it.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    // Must stay above `wallet`, whose initialiser takes it.
    rx::MessageBroker broker;
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>(broker);
    std::shared_ptr<MergeField::MergeFieldConfig> config = MakeChains();
    std::shared_ptr<OrdersStaticData> data = std::make_shared<OrdersStaticData>();
    std::shared_ptr<FakeItemProgress> progress = std::make_shared<FakeItemProgress>();
    std::shared_ptr<OrderServiceFacade> facade = std::make_shared<OrderServiceFacade>();
    std::shared_ptr<FakeProgress> player = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeStickers> stickers = std::make_shared<FakeStickers>();
    std::shared_ptr<MergeField::MergeFieldState> field;
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
    std::shared_ptr<FakeSave> save = std::make_shared<FakeSave>();
    std::shared_ptr<OrderPanelConfig> panel = std::make_shared<OrderPanelConfig>();
    // Null until the first Make().
    std::shared_ptr<OrdersService> service;
};

} // namespace orderstest
