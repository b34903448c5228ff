#pragma once
#include "collections/service/IStickerCollectionService.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/discovery/IItemProgressService.h"
#include "merge_field/discovery/ItemStateBits.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/OrderData.h"
#include "orders/OrderServiceFacade.h"
#include "orders/OrdersService.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "progress/tables/LevelConfigRepository.h"
#include "rewards/currency/CoinStorage.h"
#include "rewards/currency/ICurrencyService.h"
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
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { return *orders; }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { return *categories; }
    const Progress::LevelConfigRepository& levelConfig() const override { return *levels; }
    const Progress::CharactersConfigRepository& charactersConfig() const override { return *characters; }

    std::unique_ptr<Data::StaticOrdersV2Repository> orders = testsupport::LoadTable<Data::StaticOrdersV2Repository>("[]");
    std::unique_ptr<Data::CategoryConfigsDataRepository> categories = testsupport::LoadTable<Data::CategoryConfigsDataRepository>(
        R"([{"id":"Leaf","isAllowInRandomOrders":"true"},{"id":"Berry","isAllowInRandomOrders":"true"},)"
        R"({"id":"PlantItem","isAllowInRandomOrders":"false"}])");
    std::unique_ptr<Progress::LevelConfigRepository> levels;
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
        text += R"({"lvl":")" + std::to_string(lvl) + R"(","xpPerLvl":"10","totalXp":"10","easyDifficultyOrders":")" +
                std::to_string(easy) + R"(","mediumDifficultyOrders":")" + std::to_string(medium) +
                R"(","hardDifficultyOrders":")" + std::to_string(hard) + R"("})";
    }
    return text + "]";
}

// One row of "staticOrdersV2".
inline std::string StaticRow(int id, int level, const std::string& difficulty, const std::vector<std::string>& items,
                             const std::string& client = "", const std::string& name = "") {
    std::string row = R"({"static_id":")" + std::to_string(id) + R"(","level":")" + std::to_string(level) +
                      R"(","Difficulty":")" + difficulty + R"(","clientName":")" + client + R"(","overrideName":")" + name + "\"";
    for (size_t i = 0; i < items.size(); ++i) row += ",\"item" + std::to_string(i + 1) + "\":\"" + items[i] + "\"";
    return row + "}";
}

class FakeItemProgress final : public MergeField::IItemProgressService {
public:
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return none; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return {}; }
    bool IsAllowedToProduce(const MergeField::ItemDescriptor& desc, int32_t lvlDeviation) const override {
        auto it = maxUnlocked.find(desc.categoryId);
        return it != maxUnlocked.end() && desc.lvl <= it->second + lvlDeviation;
    }
    bool IsProducible(const MergeField::ItemDescriptor&) const override { return true; }
    bool IsSellable(const MergeField::ItemDescriptor&) const override { return true; }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return {}; }
    bool TryGetCategoryState(const std::string& categoryId, MergeField::ECategoryState& state) const override {
        auto it = maxUnlocked.find(categoryId);
        if (it == maxUnlocked.end()) return false;
        state = it->second > 0 ? MergeField::ECategoryState::Unlocked : MergeField::ECategoryState::Discovered;
        return true;
    }
    void UnlockItem(const MergeField::ItemDescriptor&) override {}
    void DiscoverItem(const MergeField::ItemDescriptor& descriptor) override { discovered.insert(descriptor.id); }
    bool HasPermanentSource(const MergeField::ItemDescriptor&) const override { return false; }

    // Highest unlocked level per chain; 0 leaves the chain locked.
    std::map<std::string, int32_t> maxUnlocked{{"Leaf", 6}, {"Berry", 6}, {"PlantItem", 4}};
    std::set<std::string> discovered;
    std::map<std::string, const MergeField::ICategoryState*> none;
};

class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return chore; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> chore{false};
};

class FakeStickers final : public Collections::IStickerCollectionService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const override { return active; }
    void OpenStickerPack(const std::string&) override {}
    std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(EStaticOrderDifficulty difficulty) override {
        if (!active.Value() || difficulty == EStaticOrderDifficulty::Easy) return std::nullopt;
        return Rewards::PendingRewardData("uncommon_pack", 1, Rewards::ERewardType::StickerPack);
    }
    rx::ReactiveProperty<bool> active{true};
};

class FakeWallet final : public Rewards::ICurrencyService {
public:
    explicit FakeWallet(rx::MessageBroker& broker) : coins(0, "CoinCurrency", broker) {}
    Rewards::ICurrencyStorage& coinStorage() override { return coins; }
    Rewards::IEnergyStorage& energyStorage() override { throw std::logic_error("no energy here"); }
    Rewards::ICurrencyStorage& gemsStorage() override { throw std::logic_error("no gems here"); }
    std::shared_ptr<Rewards::ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<Rewards::ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<Rewards::ICurrencyStorage>) override {}
    Rewards::CoinStorage coins;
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
            item->descriptor = {id + std::to_string(lvl), id, lvl, type, id, lvl == length};
            item->data = Data::ItemConfigData{};
            item->data->id = item->descriptor.id;
            item->data->valuability = WorthOf(lvl);
            item->data->orderPrice = PriceOf(lvl);
            item->data->craftTime = CraftSecondsOf(lvl);
            chain->itemConfigs.push_back(item);
        }
        config->categoryConfigs.push_back(chain);
    }
    config->RebuildItemConfigs();
    return config;
}

inline std::shared_ptr<const MergeField::ItemCategoryConfig> ChainOf(const MergeField::MergeFieldConfig& config,
                                                                      const std::string& id) {
    for (const auto& chain : config.categoryConfigs)
        if (chain->id == id) return chain;
    return nullptr;
}

// An orders service over the chains above and fakes around it.
struct OrdersWorld {
    OrdersWorld() { data->levels = testsupport::LoadTable<Progress::LevelConfigRepository>(LevelsTable(2, 1, 1)); }

    void SetStaticOrders(const std::vector<std::string>& rows) {
        std::string text = "[";
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        data->orders = testsupport::LoadTable<Data::StaticOrdersV2Repository>(text + "]");
    }

    // A new service, loaded from `record` (or its defaults) and initialised.
    OrdersService& Make(std::optional<OrdersService::SaveData> record = std::nullopt, uint64_t seed = 11) {
        if (service) service->Dispose();
        OrdersService::Dependencies d;
        d.currencyService = wallet;
        d.mergeFieldConfig = config;
        d.staticDataService = data;
        d.itemProgress = progress;
        d.facade = facade;
        d.playerProgress = player;
        d.stickerCollection = stickers;
        d.broker = &broker;
        d.random = std::make_shared<platform::Random>(seed);
        service = std::make_shared<OrdersService>(std::move(d));
        if (record) service->LoadSave(*record, 1);
        else service->LoadDefaults();
        service->Initialize();
        return *service;
    }

    ~OrdersWorld() {
        if (service) service->Dispose();
    }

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
    std::vector<int32_t> StaticIdsOnBoard() const {
        std::vector<int32_t> ids;
        for (const auto& order : Board()) ids.push_back(order->staticOrderId());
        return ids;
    }
    int OpenOrdinaryOrders() const {
        int count = 0;
        for (const auto& order : Board()) count += !order->isSpecial() && order->status() == EOrderStatus::Open;
        return count;
    }

    rx::MessageBroker broker;
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>(broker);
    std::shared_ptr<MergeField::MergeFieldConfig> config = MakeChains();
    std::shared_ptr<OrdersStaticData> data = std::make_shared<OrdersStaticData>();
    std::shared_ptr<FakeItemProgress> progress = std::make_shared<FakeItemProgress>();
    std::shared_ptr<OrderServiceFacade> facade = std::make_shared<OrderServiceFacade>();
    std::shared_ptr<FakeProgress> player = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeStickers> stickers = std::make_shared<FakeStickers>();
    std::shared_ptr<OrdersService> service;
};

} // namespace orderstest
