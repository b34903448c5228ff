/*
 * Checks the two pickers that steer a generator's product: one follows hints from quests, the
 * other the needs of open orders. The orders picker compares what open orders need with what the
 * field, the storage and the pending rewards already supply, and falls back to what the player's
 * progress allows when nothing is short. The tests change the fakes between draws, and the picker
 * has to see the change on its next call. Since a draw is random, most order tests compare the set
 * of ids seen over many draws, not a single result. A pick of nullopt leaves the choice to the
 * generator.
 */
#include "merge_field/discovery/DiscoveryFixture.h"

#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/production/OrdersHelperFilterService.h"
#include "merge_field/production/QuestHelperFilterService.h"
#include "merge_field/production/QuestProductionContextService.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "platform/core/Random.h"
#include "quests/IQuestProductionContributor.h"
#include "rewards/service/IPendingRewardService.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <set>

using namespace discoverytest;
using Quests::QuestProductionHint;

namespace {

// The hint can be changed from outside, so a test can alter or remove it while the context service
// already holds the contributor.
class FakeContributor final : public Quests::IQuestProductionContributor {
public:
    explicit FakeContributor(std::optional<QuestProductionHint> hint) : hint(std::move(hint)) {}
    std::optional<QuestProductionHint> TryGetHint() const override { return hint; }
    std::optional<QuestProductionHint> hint;
};

TEST(QuestHelperTest, FirstContributorWithAHintNamesTheItemEvenOffTheGeneratorsList) {
    DiscoveryWorld world(2, 2, OpenLayout(2, 2));
    auto silent = std::make_shared<FakeContributor>(std::nullopt);
    auto quest = std::make_shared<FakeContributor>(QuestProductionHint{"Flower", 2});
    auto later = std::make_shared<FakeContributor>(QuestProductionHint{"Leaf", 1});
    // The order of the list decides: the silent contributor is passed over, and "quest" wins over
    // "later" because it comes first.
    auto context = std::make_shared<QuestProductionContextService>(
        std::vector<std::shared_ptr<const Quests::IQuestProductionContributor>>{silent, quest, later});
    QuestHelperFilterService picker(context, world.config);
    const auto& basket = *world.data->generatorConfigs().Find("Basket1");

    EXPECT_EQ(picker.PickVariantId(basket), std::optional<std::string>("Flower2"));

    // There is no Flower of level 9. The picker then gives nullopt with one warning; it does not
    // move on to the Leaf hint of the next contributor, which is still there.
    quest->hint = QuestProductionHint{"Flower", 9};
    const char* warning = "QuestHelperFilterService: cannot resolve quest item for category 'Flower' lvl 9; "
                          "falling back to config pool.";
    // The test checks the increase, so lines logged earlier do not matter.
    const int before = testsupport::LogLinesWith(warning);
    EXPECT_EQ(picker.PickVariantId(basket), std::nullopt);
    EXPECT_EQ(testsupport::LogLinesWith(warning), before + 1);

    // With its hint gone this contributor counts as silent, and the next one's hint becomes
    // current.
    quest->hint.reset();
    EXPECT_EQ(context->CurrentHint(), (QuestProductionHint{"Leaf", 1}));
    // A picker without a context service is allowed and simply has nothing to name.
    EXPECT_EQ(QuestHelperFilterService(nullptr, world.config).PickVariantId(basket), std::nullopt);
}

class FakeOrders final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    // The reference stays valid after the call because the dictionary shares ownership of the
    // order. Tests use it to add requirements afterwards.
    Orders::OrderData& Add(int32_t id, Orders::EOrderStatus status) {
        auto order = std::make_shared<Orders::OrderData>(id, -1, Data::EStaticOrderDifficulty::Undefined, nullptr, "", -1, false);
        order->SetStatus(status);
        orders.Add(id, order);
        return *order;
    }
    Orders::OrdersDictionary orders;
};

// Starts unlocked and empty; a test stores an item by setting the value directly.
class FakeSlot final : public Orders::IItemStorageSlotData {
public:
    int32_t index() const override { return 0; }
    const rx::IReadOnlyReactiveProperty<Orders::EStorageSlotState>& stateRx() const override { return state; }
    const rx::IReadOnlyReactiveProperty<std::optional<Orders::StoredItemData>>& storedItemRx() const override {
        return stored;
    }
    rx::ReactiveProperty<Orders::EStorageSlotState> state{Orders::EStorageSlotState::Unlocked};
    rx::ReactiveProperty<std::optional<Orders::StoredItemData>> stored{std::nullopt};
};

class FakeStorage final : public Orders::IItemStorageService {
public:
    const std::vector<std::shared_ptr<Orders::IItemStorageSlotData>>& slots() const override { return list; }
    rx::Observable<Orders::StoredItemData> onItemReleaseFromStorageRx() const override { return {}; }
    std::vector<std::shared_ptr<Orders::IItemStorageSlotData>> list;
};

// The list of rewards is the one part that works. Adding and removing through the interface does
// nothing, so tests push into the stack themselves.
class FakePending final : public Rewards::IPendingRewardService {
public:
    rx::Observable<Rewards::PendingRewardData> onPendingRewardAddedRx() const override { return {}; }
    rx::Observable<Rewards::PendingRewardData> onPendingRewardRemovedRx() const override { return {}; }
    const std::vector<Rewards::PendingRewardData>& mergeFieldPendingRewards() const override { return stack; }
    void AddReward(const Rewards::PendingRewardData&) override {}
    void AddRewards(const std::vector<Rewards::PendingRewardData>&) override {}
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    void RemoveReward(const Rewards::PendingRewardData&) override {}
    std::vector<Rewards::PendingRewardData> stack;
};

// A generator making Leaf1..Leaf3 and Flower1..Flower2; valuability = level in every chain.
const char* kHelperGenerators = R"([
  {"generatorId":"Basket1","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5",
   "selectionMode":"OrdersHelper",
   "itemId1":"Leaf1","itemChance1":"30","itemId2":"Leaf2","itemChance2":"20","itemId3":"Leaf3","itemChance3":"10",
   "itemId4":"Flower1","itemChance4":"30","itemId5":"Flower2","itemChance5":"10","itemId6":"Ghost","itemChance6":"50"}
])";

class OrdersHelperTest : public ::testing::Test {
protected:
    // The picker gets the fakes but not the generator table, whose rows are handed over with each
    // pick. A test can therefore load another table later and keep the same picker.
    void SetUp() override {
        generators = testsupport::LoadTable<GeneratorConfigsRepository>(kHelperGenerators);
        picker = std::make_unique<OrdersHelperFilterService>(orders, storage, world.state, pending, world.data,
                                                             world.config, world.facade,
                                                             std::make_shared<platform::Random>(7));
    }
    const GeneratorConfig& Basket() const { return *generators->Find("Basket1"); }
    // Turns an item id into a requirement of a chain and a level: "Leaf3" asks for level 3 of the
    // Leaf chain. If no chain matches, the order stays without a requirement.
    void Need(Orders::OrderData& order, const std::string& id) {
        const auto& descriptor = world.Desc(id);
        for (const auto& chain : world.config->categoryConfigs)
            if (chain->id == descriptor.categoryId) order.requirements.emplace_back(chain, descriptor.lvl);
    }
    // Writes the item straight into the cell without an item creator, replacing whatever was
    // there.
    void Put(int c, int r, const std::string& id) {
        auto& cell = *world.state->At(c, r);
        cell.itemReactive(std::make_shared<FieldItem>(world.Desc(id), cell.coordinates()));
    }
    // Every id the picker names over many draws.
    std::set<std::string> Picks(int draws = 200) {
        std::set<std::string> ids;
        for (int i = 0; i < draws; ++i)
            if (auto id = picker->PickVariantId(Basket())) ids.insert(*id);
        return ids;
    }

    DiscoveryWorld world{3, 3, OpenLayout(3, 3)};
    std::unique_ptr<GeneratorConfigsRepository> generators;
    std::shared_ptr<FakeOrders> orders = std::make_shared<FakeOrders>();
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    std::shared_ptr<FakePending> pending = std::make_shared<FakePending>();
    std::unique_ptr<OrdersHelperFilterService> picker;
};

TEST_F(OrdersHelperTest, WithoutOpenOrdersEveryCandidateUpToItsUnlockedLevelIsOffered) {
    world.Category("Leaf").UnlockItem(2);
    world.Category("Flower").UnlockItem(1);
    // The order is in progress, not open, so it does not steer. Leaf3 and Flower2 are missing
    // because they lie above the unlocked levels 2 and 1.
    Need(orders->Add(1, Orders::EOrderStatus::InProgress), "Leaf3");
    const char* warning = "OrdersHelperFilterService: variant id 'Ghost' on generator 'Basket1' has no descriptor; skipping.";
    const int before = testsupport::LogLinesWith(warning);
    EXPECT_EQ(Picks(), (std::set<std::string>{"Leaf1", "Leaf2", "Flower1"}));
    // The variant without a descriptor can be met again on each draw, so the test asks for more
    // lines and not for an exact number.
    EXPECT_GT(testsupport::LogLinesWith(warning), before);
}

TEST_F(OrdersHelperTest, ShortChainsAreSteeredUpToTheirHighestNeededLevel) {
    auto& order = orders->Add(1, Orders::EOrderStatus::Open);
    Need(order, "Leaf2"); // need 2 of Leaf value, up to level 2
    // Nothing has been unlocked in this test, yet both leaves are offered: an open need does not
    // wait for progress.
    EXPECT_EQ(Picks(), (std::set<std::string>{"Leaf1", "Leaf2"})) << "Leaf3 lies above the needed level";

    Put(0, 0, "Leaf3"); // above the needed level: no supply
    // Worth 1 against a need of 2, so the chain is still short and the same ids are offered.
    Put(0, 1, "Leaf1");
    EXPECT_EQ(Picks(), (std::set<std::string>{"Leaf1", "Leaf2"}));

    // Storage and pending rewards supply too: 1 + 1 reaches the need of 2, and the fallback applies.
    auto slot = std::make_shared<FakeSlot>();
    // The second Leaf1 brings the supply to 1 + 1 = 2 and covers the need. The Leaf3 on the field
    // still does not count.
    slot->stored.SetValue(Orders::StoredItemData{world.Desc("Leaf1"), {}});
    storage->list.push_back(slot);
    // The fallback goes by progress. Flower is unlocked up to 2 and Leaf not at all, so the leaves
    // drop out.
    world.Category("Flower").UnlockItem(2);
    EXPECT_EQ(Picks(), (std::set<std::string>{"Flower1", "Flower2"}));
}

TEST_F(OrdersHelperTest, BubbledFieldItemsDoNotSupplyButPendingRewardsDo) {
    Need(orders->Add(1, Orders::EOrderStatus::Open), "Flower2");
    Put(0, 0, "Flower2");
    // Without the bubble this Flower2 would be worth 2 and cover the whole need. Inside it the
    // item does not count, and flowers are still offered.
    world.state->At(0, 0)->itemReactive()->CreateBubble(30);
    EXPECT_EQ(Picks(), (std::set<std::string>{"Flower1", "Flower2"}));

    // A pending Flower2 is worth the 2 that the order needs. From here on the fallback decides,
    // and Leaf up to level 1 is all that progress allows.
    pending->stack.push_back(Rewards::PendingRewardData("Flower2", 1, Rewards::ERewardType::General));
    world.Category("Leaf").UnlockItem(1);
    EXPECT_EQ(Picks(), (std::set<std::string>{"Leaf1"})) << "covered: only what progress allows";
}

TEST_F(OrdersHelperTest, FallbackWithEveryChanceZeroTakesTheFirstAllowedAndWarns) {
    // The new table keeps the id "Basket1", so Basket() finds the new row. Leaf3 comes first but
    // lies above the unlocked level 2, which makes Leaf1 the first allowed variant in table order.
    generators = testsupport::LoadTable<GeneratorConfigsRepository>(R"([
      {"generatorId":"Basket1","cooldownSec":"0","charges":"1","energyCostPerCharge":"1","skipCost":"0",
       "itemId1":"Leaf3","itemChance1":"0","itemId2":"Leaf1","itemChance2":"0","itemId3":"Leaf2","itemChance3":"0"}])");
    world.Category("Leaf").UnlockItem(2);
    const char* warning = "OrdersHelperFilterService: all variant chances are zero; returning the first variant.";
    const int before = testsupport::LogLinesWith(warning);
    EXPECT_EQ(picker->PickVariantId(Basket()), std::optional<std::string>("Leaf1"));
    EXPECT_EQ(testsupport::LogLinesWith(warning), before + 1);

    DiscoveryWorld locked(2, 2, OpenLayout(2, 2));
    // The orders, storage and pending services may all be null. Nothing is unlocked in this second
    // world, so no variant is left and the result is nullopt.
    OrdersHelperFilterService nothingAllowed(nullptr, nullptr, locked.state, nullptr, locked.data, locked.config,
                                             locked.facade, std::make_shared<platform::Random>(1));
    EXPECT_EQ(nothingAllowed.PickVariantId(Basket()), std::nullopt) << "the generator then draws on its own";
}

} // namespace
