#include "shop/model/FlashSalesHelper.h"

#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/discovery/IItemState.h"
#include "platform/core/Random.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "quests/familiar/IFamiliarQuestService.h"

#include "support/LogLines.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Shop;
namespace GameData = Orchardy::Scripts::Data;
namespace Balance_ = Orchardy::Scripts::Shop::Data;
using MergeField::ECategoryState;

// Items by category: (id, bubble-pop cost, known to the player).
struct Chain {
    std::string category;
    bool allowed = true;
    ECategoryState state = ECategoryState::Unlocked;
    std::vector<std::tuple<std::string, int, bool>> items;
};

class Item final : public MergeField::IItemState {
public:
    Item(std::string id, bool known) : id_(std::move(id)), known_(known) {}
    const std::string& id() const override { return id_; }
    int32_t lvl() const override { return 1; }
    bool isLocked() const override { return !known_; }
    bool isDiscovered() const override { return known_; }
    bool isUnlocked() const override { return false; }
    bool isProducible() const override { return false; }
    bool isRewardAvailable() const override { return false; }
    bool isRewardTaken() const override { return false; }
    const rx::IReadOnlyReactiveProperty<MergeField::EItemState>& stateRx() const override { return state_; }
    const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const override { return flag_; }

private:
    std::string id_;
    bool known_;
    rx::ReactiveProperty<MergeField::EItemState> state_{};
    rx::ReactiveProperty<bool> flag_{false};
};

class Category final : public MergeField::ICategoryState {
public:
    explicit Category(ECategoryState state) : state_(state) {}
    std::vector<const MergeField::IItemState*> itemStates() const override {
        std::vector<const MergeField::IItemState*> out;
        for (const auto& i : items) out.push_back(i.get());
        return out;
    }
    const MergeField::IItemState* Item(int32_t) const override { return nullptr; }
    ECategoryState state() const override { return state_.Value(); }
    const rx::IReadOnlyReactiveProperty<ECategoryState>& stateRx() const override { return state_; }
    int32_t maxUnlockedLvl() const override { return 0; }
    const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const override { return flag_; }
    const rx::IReadOnlyReactiveProperty<bool>& isAnyRewardAvailableRx() const override { return flag_; }
    std::vector<std::unique_ptr<::Item>> items;

private:
    rx::ReactiveProperty<ECategoryState> state_;
    rx::ReactiveProperty<bool> flag_{false};
};

class Progress final : public MergeField::IItemProgressServiceFacade {
public:
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return view; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return {}; }
    bool IsAllowedToProduce(const MergeField::ItemDescriptor&, int32_t) const override { return false; }
    bool IsProducible(const MergeField::ItemDescriptor&) const override { return false; }
    bool IsSellable(const MergeField::ItemDescriptor&) const override { return false; }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return {}; }
    bool TryGetCategoryState(const std::string&, ECategoryState&) const override { return false; }
    std::map<std::string, std::unique_ptr<Category>> categories;
    std::map<std::string, const MergeField::ICategoryState*> view;
};

class FamiliarQuest final : public Quests::IFamiliarQuestService {
public:
    void ActivateFamiliarQuest() override {}
    const Quests::FamiliarQuestStageData* currentStageData() const override { return &stage; }
    const rx::IReadOnlyReactiveProperty<Quests::FamiliarStateData>& familiarStateData() const override { return familiar; }
    bool IsFamiliarQuestItem(const std::string&) const override { return false; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return ready; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return stageChanged; }
    Quests::FamiliarQuestStageData stage{"Quest"};
    rx::ReactiveProperty<Quests::FamiliarStateData> familiar{};
    rx::ReactiveProperty<bool> active{true};
    rx::ReactiveProperty<bool> ready{false};
    rx::Subject<rx::Unit> stageChanged;
};

class Tables final : public testsupport::StaticDataStub {
public:
    explicit Tables(const std::vector<Chain>& chains) {
        nlohmann::json configs = nlohmann::json::array(), descriptors = nlohmann::json::array(),
                       categories = nlohmann::json::array();
        for (const Chain& chain : chains) {
            categories.push_back({{"id", chain.category}, {"isAllowInRandomOrders", chain.allowed ? "TRUE" : "FALSE"}});
            int lvl = 1;
            for (const auto& [id, cost, known] : chain.items) {
                configs.push_back({{"id", id}, {"bubblePopCost", std::to_string(cost)}});
                descriptors.push_back({{"id", id}, {"category", chain.category}, {"type", "Item"}, {"lvl", std::to_string(lvl++)}});
            }
        }
        configs_ = testsupport::LoadTable<GameData::ItemConfigsDataRepository>(configs.dump());
        descriptors_ = testsupport::LoadTable<MergeField::ItemDescriptorsRepository>(descriptors.dump());
        categories_ = testsupport::LoadTable<GameData::CategoryConfigsDataRepository>(categories.dump());
    }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *descriptors_; }
    const GameData::ItemConfigsDataRepository& itemConfigsData() const override { return *configs_; }
    const GameData::CategoryConfigsDataRepository& categoryConfigsData() const override { return *categories_; }

private:
    std::unique_ptr<GameData::ItemConfigsDataRepository> configs_;
    std::unique_ptr<MergeField::ItemDescriptorsRepository> descriptors_;
    std::unique_ptr<GameData::CategoryConfigsDataRepository> categories_;
};

struct World {
    explicit World(std::vector<Chain> chains, bool withQuest = true) : tables(chains) {
        for (const Chain& chain : chains) {
            auto category = std::make_unique<Category>(chain.state);
            for (const auto& [id, cost, known] : chain.items) category->items.push_back(std::make_unique<Item>(id, known));
            progress.view[chain.category] = category.get();
            progress.categories[chain.category] = std::move(category);
        }
        helper = std::make_unique<FlashSalesHelper>(tables, withQuest ? quest : nullptr, progress, random);
    }
    Tables tables;
    Progress progress;
    std::shared_ptr<FamiliarQuest> quest = std::make_shared<FamiliarQuest>();
    std::shared_ptr<platform::Random> random = std::make_shared<platform::Random>(7);
    std::unique_ptr<FlashSalesHelper> helper;

    std::string CategoryOf(const SupplyOfferData& o) { return tables.itemDescriptors()[o.reward.id()].categoryId; }
};

Balance_::FlashSalesBalanceData Balance(int chance, int adCap, std::vector<int> gemCaps) {
    Balance_::FlashSalesBalanceData b;
    b.familiarQuestChancePercent = chance;
    b.adSlot = Balance_::FlashSalesSlotData{adCap, 1};
    b.gemSlots = std::vector<std::optional<Balance_::FlashSalesSlotData>>{};
    for (int cap : gemCaps) b.gemSlots->push_back(Balance_::FlashSalesSlotData{cap, 2});
    return b;
}

std::vector<Chain> Chains() {
    return {{"Leaf", true, ECategoryState::Unlocked, {{"Leaf1", 2, true}, {"Leaf2", 4, true}, {"Leaf3", 8, false}}},
            {"Berry", true, ECategoryState::Unlocked, {{"Berry1", 3, true}, {"Berry2", 6, true}}},
            {"Stone", true, ECategoryState::Discovered, {{"Stone1", 5, true}}},
            {"Secret", true, ECategoryState::Locked, {{"Secret1", 1, true}}},
            {"Plain", false, ECategoryState::Unlocked, {{"Plain1", 1, true}}},
            {"Quest", true, ECategoryState::Unlocked, {{"Quest1", 30, true}, {"Quest2", 45, true}}}};
}

TEST(FlashSalesHelperTest, AdvertOfferFirstThenGemOffersFromDifferentCategoriesByPrice) {
    World w(Chains(), /*withQuest=*/false);
    for (int round = 0; round < 20; ++round) {
        const auto offers = w.helper->GenerateFlashSalesOffer(Balance(0, 4, {8, 8}), true);
        ASSERT_EQ(offers.size(), 3u);
        EXPECT_EQ(offers[0].purchaseType, EPurchaseType::Advertisement);
        EXPECT_EQ(offers[0].price, 0);
        EXPECT_EQ(offers[0].countLeft, 1);
        std::set<std::string> categories;
        for (size_t i = 0; i < offers.size(); ++i) {
            categories.insert(w.CategoryOf(offers[i]));
            EXPECT_NE(offers[i].reward.id(), "Leaf3") << "not known yet";
            EXPECT_EQ(offers[i].reward.type(), "General");
            if (i > 0) {
                EXPECT_EQ(offers[i].purchaseType, EPurchaseType::Gems);
                EXPECT_EQ(offers[i].countLeft, 2);
                EXPECT_LE(offers[i - 1].price, offers[i].price);
                EXPECT_LE(offers[i].price, 8);
            }
        }
        EXPECT_EQ(categories.size(), 3u) << "three categories are eligible: each once";
        EXPECT_FALSE(categories.count("Secret") || categories.count("Plain") || categories.count("Quest"));
    }
}

TEST(FlashSalesHelperTest, MoreSlotsThanCategoriesDrawFromAllAgain) {
    World w({{"Leaf", true, ECategoryState::Unlocked, {{"Leaf1", 2, true}}},
             {"Berry", true, ECategoryState::Unlocked, {{"Berry1", 3, true}}}},
            false);
    const auto offers = w.helper->GenerateFlashSalesOffer(Balance(0, 5, {5, 5, 5}), true);
    ASSERT_EQ(offers.size(), 4u);
    std::set<std::string> all;
    for (const auto& o : offers) all.insert(w.CategoryOf(o));
    EXPECT_EQ(all.size(), 2u);
    std::set<std::string> firstTwo;
    const auto again = w.helper->GenerateFlashSalesOffer(Balance(0, 5, {5}), false);
    for (const auto& o : again) firstTwo.insert(w.CategoryOf(o));
    EXPECT_EQ(firstTwo.size(), 2u) << "the first two offers use different categories";
}

TEST(FlashSalesHelperTest, FamiliarQuestItemTakesOneSlotWithTheTenfoldCapForGems) {
    World w(Chains());
    const auto adverts = w.helper->GenerateFlashSalesOffer(Balance(100, 4, {4}), true);
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_EQ(adverts[0].purchaseType, EPurchaseType::Advertisement);
    EXPECT_NE(w.CategoryOf(adverts[0]), "Quest") << "the advert slot's cap of 4 leaves no quest item";
    EXPECT_EQ(w.CategoryOf(adverts[1]), "Quest") << "the gem slot's cap of 4 is 40 for a quest item";
    EXPECT_EQ(adverts[1].price, 30);
    const auto gems = w.helper->GenerateFlashSalesOffer(Balance(100, 3, {4, 5}), false);
    int found = 0;
    for (const auto& o : gems) found += w.CategoryOf(o) == "Quest";
    EXPECT_EQ(found, 1) << "at most one quest item per generation";

    w.quest->ready.SetValue(true);
    for (const auto& o : w.helper->GenerateFlashSalesOffer(Balance(100, 5, {5, 5}), false))
        EXPECT_NE(w.CategoryOf(o), "Quest") << "its item is ready to collect";
}

TEST(FlashSalesHelperTest, NothingCheapEnoughGivesAnEmptyListAndAFailureTheBuiltInSet) {
    World w(Chains(), false);
    EXPECT_TRUE(w.helper->GenerateFlashSalesOffer(Balance(0, 1, {1}), true).empty()) << "skipped, not the fallback";
    EXPECT_TRUE(w.helper->GenerateFlashSalesOffer(std::nullopt, true).empty());

    platform::Log::ClearRecent();
    World broken({{"Leaf", true, ECategoryState::Unlocked, {{"Leaf1", 2, true}}},
                  {"PlantItem", true, ECategoryState::Unlocked, {{"PlantItem6", 7, false}, {"PlantItem7", 9, false}}},
                  {"StoneItem", true, ECategoryState::Unlocked, {{"StoneItem8", 12, false}}}},
                 true);
    broken.quest->stage.itemCategoryId = "Unknown";
    const auto fallback = broken.helper->GenerateFlashSalesOffer(Balance(100, 5, {5}), true);
    EXPECT_EQ(testsupport::LogLinesWith("[FlashSales] generation failed"), 1);
    std::vector<std::string> ids;
    for (const auto& o : fallback) ids.push_back(o.reward.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"PlantItem6", "StoneItem8", "PlantItem7"})) << "the built-in set without the items the tables lack";
    EXPECT_EQ(fallback[1].price, 12);
    EXPECT_EQ(testsupport::LogLinesWith("built-in offer MushroomItem5 has no item config, left out"), 1);
}

TEST(FlashSalesHelperTest, AdvertOffersBecomeGemOffersOrGoWhenTheirItemIsGone) {
    World w(Chains(), false);
    std::vector<SupplyOfferData> stored(3);
    stored[0] = {EPurchaseType::Advertisement, 0, 1, {"Berry2", 1, "General"}};
    stored[1] = {EPurchaseType::Gems, 4, 2, {"Leaf2", 1, "General"}};
    stored[2] = {EPurchaseType::Advertisement, 0, 1, {"Gone1", 1, "General"}};
    w.helper->ConvertAdOffersToGems(&stored);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].reward.id(), "Leaf2");
    EXPECT_EQ(stored[1].purchaseType, EPurchaseType::Gems);
    EXPECT_EQ(stored[1].price, 6);
    EXPECT_EQ(stored[1].countLeft, 1);
    w.helper->ConvertAdOffersToGems(nullptr);
}

} // namespace
