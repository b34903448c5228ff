/*
 * Checks how the progress facade tracks which item levels are discovered, unlocked and producible,
 * and what follows from that. The tests mostly drive a chain through its category state, then read
 * the results there or through the facade: change events, rewards paid into the wallet,
 * permissions, item counts and the save record. The last tests compare the record's directly
 * written text with what the JSON library produces for the same data.
 */
#include "DiscoveryFixture.h"

#include "merge_field/discovery/IItemState.h"
#include "rewards/currency/IEnergyStorage.h"
#include "core/save/PersistentRegistry.h"
#include "platform/json/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace discoverytest;

namespace {

class ItemProgressFacadeTest : public ::testing::Test {
protected:
    DiscoveryWorld world{3, 3, OpenLayout(3, 3), {{"Leaf2", true}, {"Leaf3", false}}};

    // Clears the list before subscribing, so anything published earlier in the test is left out.
    // Later events land in the member, not in the returned copy, which is why the tests read
    // events.
    std::vector<ItemProgressStateChangeData> Record() {
        events.clear();
        subscription = world.facade->onItemStateChangeRx().Subscribe(
            [this](const ItemProgressStateChangeData& e) { events.push_back(e); });
        return events;
    }
    std::vector<ItemProgressStateChangeData> events;
    rx::Disposable subscription;
};

TEST_F(ItemProgressFacadeTest, UnlockingALevelOfALockedChainDiscoversItsFirstLevelAndPublishesOnce) {
    Record();
    auto& leaf = world.Category("Leaf");
    // Two items change here, Leaf4 from nothing to discovered and unlocked and Leaf1 to
    // discovered, but only the unlocked one is published.
    leaf.UnlockItem(4);

    EXPECT_EQ(world.StateOf("Leaf4"), EItemState::Discovered | EItemState::Unlocked);
    EXPECT_EQ(world.StateOf("Leaf1"), EItemState::Discovered);
    EXPECT_EQ(world.StateOf("Leaf2"), EItemState::None);
    EXPECT_EQ(leaf.state(), ECategoryState::Discovered | ECategoryState::Unlocked);
    EXPECT_EQ(leaf.maxUnlockedLvl(), 4);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (ItemProgressStateChangeData{"Leaf4", EItemState::None,
                                                      EItemState::Discovered | EItemState::Unlocked}));

    // The repeated unlock of level 4 publishes nothing, while level 2 is newly unlocked and gives
    // the second event.
    leaf.UnlockItem(4);
    leaf.UnlockItem(2);
    leaf.DiscoverItem(3);
    leaf.UnlockProductionOfItem(3);
    // A lower unlock keeps the highest level; discover and production publish nothing.
    EXPECT_EQ(leaf.maxUnlockedLvl(), 4);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].itemId, "Leaf2");
    EXPECT_EQ(world.StateOf("Leaf3"), EItemState::Discovered | EItemState::Producible);
    EXPECT_TRUE(HasFlag(leaf.state(), ECategoryState::Producible));
}

TEST_F(ItemProgressFacadeTest, ChainRewardNeedsEveryLevelAndStaysUntilTaken) {
    auto& leaf = world.Category("Leaf");
    EXPECT_FALSE(leaf.isAnyRewardAvailableRx().Value());
    // With the rewards of levels 1 to 3 taken nothing is on offer, since the chain's own reward
    // counts only once all four levels are unlocked.
    for (int lvl = 1; lvl <= 3; ++lvl) leaf.UnlockItem(lvl);
    for (int lvl = 1; lvl <= 3; ++lvl) leaf.TakeRewardFromItemOfLvl(lvl);
    EXPECT_FALSE(leaf.isAnyRewardAvailableRx().Value()) << "level 4 is still locked";

    leaf.UnlockItem(4);
    leaf.TakeRewardFromItemOfLvl(4);
    EXPECT_TRUE(leaf.isAnyRewardAvailableRx().Value()) << "every item reward taken, the chain's is not";

    leaf.TakeReward();
    EXPECT_FALSE(leaf.isAnyRewardAvailableRx().Value());
}

TEST_F(ItemProgressFacadeTest, ItemRewardPaysOneGemAndChainRewardTwoEnergyPerLevel) {
    auto& gems = world.currency->gemsStorage();
    auto& energy = world.currency->energyStorage();
    const int energyBefore = energy.promisedAmount();
    world.Category("Leaf").UnlockItem(2);

    ItemProgressServiceFacade::IterationCallback step;
    // The promised amount grows at once and the reward is marked taken, but the shown amount moves
    // only when the callback handed back in step is called.
    EXPECT_EQ(world.facade->CollectRewardForItem(world.Desc("Leaf2"), step), 1);
    EXPECT_TRUE(world.Category("Leaf").Item(2)->isRewardTaken());
    EXPECT_EQ(gems.promisedAmount(), 1);
    EXPECT_EQ(gems.amount(), 0) << "the shown balance waits for the flight";
    step(1);
    EXPECT_EQ(gems.amount(), 1);

    // Two energy for each of the chain's four levels is 4 * 2 = 8. The sum follows the chain's
    // length, not the levels unlocked, as only level 2 is unlocked here.
    EXPECT_EQ(world.facade->CollectRewardForCategory("Leaf", step), 8);
    EXPECT_TRUE(world.Category("Leaf").isUnlockRewardTakenRx().Value());
    EXPECT_EQ(energy.promisedAmount(), energyBefore + 8);

    EXPECT_EQ(world.facade->CollectRewardForCategory("Nope", step), 0);
    EXPECT_EQ(energy.promisedAmount(), energyBefore + 8);
}

TEST_F(ItemProgressFacadeTest, PermissionsFollowTheLevels) {
    world.Category("Leaf").UnlockItem(3);
    world.Category("Leaf").UnlockItem(2);
    world.Category("Leaf").UnlockProductionOfItem(1);
    struct Case { const char* id; int deviation; bool allowed; };
    // An item may be made when its level minus the deviation is at most the chain's highest
    // unlocked level, here 3: Leaf4 fails at 4 - 0 = 4 and passes at 4 - 1 = 3. Leaf1 passes
    // without being unlocked itself, and Flower1 fails because its chain has nothing unlocked.
    for (const Case& c : {Case{"Leaf1", 0, true}, Case{"Leaf3", 0, true}, Case{"Leaf4", 0, false},
                          Case{"Leaf4", 1, true}, Case{"Flower1", 0, false}})
        EXPECT_EQ(world.facade->IsAllowedToProduce(world.Desc(c.id), c.deviation), c.allowed) << c.id << " " << c.deviation;

    // Unlike the check above, this one depends on the item's own producible flag, which only Leaf1
    // was given.
    EXPECT_TRUE(world.facade->IsProducible(world.Desc("Leaf1")));
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Leaf2")));
    EXPECT_TRUE(world.facade->IsSellable(world.Desc("Leaf2")));
    EXPECT_FALSE(world.facade->IsSellable(world.Desc("Leaf3"))) << "unlocked but not sellable by its balance";
    EXPECT_FALSE(world.facade->IsSellable(world.Desc("Leaf4"))) << "locked";

    ECategoryState state{};
    EXPECT_TRUE(world.facade->TryGetCategoryState("Leaf", state));
    EXPECT_EQ(state, ECategoryState::Discovered | ECategoryState::Unlocked | ECategoryState::Producible);
    EXPECT_FALSE(world.facade->TryGetCategoryState("Nope", state));
}

TEST_F(ItemProgressFacadeTest, CountsKeepNoStreamForAnItemThatIsNowhere) {
    auto& facade = *world.facade;
    facade.SetItemCount("Leaf1", {0, 0, 0});
    std::vector<ItemCounts> seen;
    auto sub = facade.ObserveItemCounts("Leaf1").Subscribe([&](const ItemCounts& c) { seen.push_back(c); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].total(), 0);

    facade.InitializeItemCounts({{"Leaf1", {2, 1, 0}}, {"Leaf2", {0, 0, 3}}});
    EXPECT_EQ(seen.back(), (ItemCounts{2, 1, 0}));
    EXPECT_EQ(facade.GetItemCounts("Leaf2").total(), 3);
    // The total is 0 + 0 - 1 = -1, so the subscriber gets all zeros instead of a negative count.
    facade.SetItemCount("Leaf1", {0, 0, -1});
    EXPECT_EQ(seen.back(), ItemCounts{}) << "a total below 1 reads as none";

    std::vector<ItemCounts> blank;
    auto blankSub = facade.ObserveItemCounts("").Subscribe([&](const ItemCounts& c) { blank.push_back(c); });
    EXPECT_EQ(blank, std::vector<ItemCounts>{ItemCounts{}});
    EXPECT_EQ(facade.GetItemCounts("").total(), 0);
}

TEST_F(ItemProgressFacadeTest, RecordKeepsCategoryOrderAndNamedFields) {
    world.Category("Leaf").UnlockItem(2);
    world.Category("Leaf").TakeRewardFromItemOfLvl(2);
    const auto json = nlohmann::json(*world.facade->GetSave());

    const auto& categories = json.at("categoryStates");
    ASSERT_EQ(categories.size(), world.config->categoryConfigs.size());
    for (size_t i = 0; i < categories.size(); ++i)
        EXPECT_EQ(categories[i].at("categoryId"), world.config->categoryConfigs[i]->id);
    const auto leaf = *std::find_if(categories.begin(), categories.end(),
                                    [](const auto& c) { return c.at("categoryId") == "Leaf"; });
    // The state is a bit set: 1 for discovered plus 2 for unlocked gives 3.
    EXPECT_EQ(leaf.at("state"), 3);
    EXPECT_EQ(leaf.at("maxUnlockedLvl"), 2);
    EXPECT_EQ(leaf.at("isUnlockRewardTaken"), false);
    ASSERT_EQ(leaf.at("itemStates").size(), 4u);
    // Item states carry no id; position 0 is level 1, so the order is part of the format.
    EXPECT_EQ(leaf.at("itemStates")[0], (nlohmann::json{{"state", 1}, {"isUnlockRewardTaken", false}}));
    EXPECT_EQ(leaf.at("itemStates")[1], (nlohmann::json{{"state", 3}, {"isUnlockRewardTaken", true}}));
}

TEST_F(ItemProgressFacadeTest, LoadingRestoresByPositionSkipsUnknownChainsAndPublishesNothing) {
    // Level 4 is unlocked beforehand so that the load has something to overwrite: the highest
    // level drops from 4 to 2, while Leaf4, which the record does not reach, stays unlocked.
    // Recording starts afterwards, so the unlock's own event is not counted.
    world.Category("Leaf").UnlockItem(4);
    Record();
    const auto record = nlohmann::json::parse(R"({"categoryStates":[
      {"categoryId":"Gone","state":3,"isUnlockRewardTaken":false,"maxUnlockedLvl":1,"itemStates":[{"state":3}]},
      {"categoryId":"Leaf","state":7,"isUnlockRewardTaken":true,"maxUnlockedLvl":2,
       "itemStates":[{"state":7,"isUnlockRewardTaken":true},{"state":99,"isUnlockRewardTaken":false}]}]})")
                            .get<ItemProgressServiceFacadeSaveData>();
    world.facade->LoadSave(record, 1);

    auto& leaf = world.Category("Leaf");
    EXPECT_EQ(leaf.state(), ECategoryState::Discovered | ECategoryState::Unlocked | ECategoryState::Producible);
    EXPECT_EQ(leaf.maxUnlockedLvl(), 2);
    EXPECT_TRUE(leaf.isUnlockRewardTakenRx().Value());
    EXPECT_EQ(world.StateOf("Leaf1"), EItemState::Discovered | EItemState::Unlocked | EItemState::Producible);
    // 99 is 64 + 32 + 2 + 1, and masking with 7 leaves 3, discovered and unlocked.
    EXPECT_EQ(static_cast<int>(world.StateOf("Leaf2")), 99 & 7) << "unknown bits are dropped";
    EXPECT_EQ(world.StateOf("Leaf4"), EItemState::Discovered | EItemState::Unlocked)
        << "levels the record does not list keep their state";
    EXPECT_TRUE(events.empty());

    ItemProgressServiceFacade copy(world.config, world.currency);
    copy.LoadSave(*world.facade->GetSave(), 1);
    EXPECT_EQ(*copy.GetSave(), *world.facade->GetSave());
}

// The record's own writer gives the bytes the JSON library's tree gave.
TEST(ItemProgressRecordText, IsTheLibrarysTextByteForByte) {
    ItemProgressCategorySaveData empty;
    ItemProgressCategorySaveData full;
    full.state = 2;
    full.isUnlockRewardTaken = true;
    full.maxUnlockedLvl = 9;
    // A quote, a tab and a two-byte UTF-8 character check that the writer escapes or passes bytes
    // through as the library does. The 0xFF byte further down is never valid UTF-8 and checks the
    // same for broken text.
    full.categoryId = "Leaf \"chain\"\t\xC3\xA9";
    full.itemStates = {{0, false}, {3, true}, {-1, false}};
    ItemProgressCategorySaveData odd;
    odd.categoryId = std::string("bad\xff");
    odd.itemStates = {{1, true}};
    // A default record placed between filled ones catches fields or separators carried over from
    // its neighbours.
    const std::vector<std::vector<ItemProgressCategorySaveData>> cases = {{}, {empty}, {full, odd, empty, full}};
    for (const auto& categories : cases) {
        ItemProgressServiceFacadeSaveData save;
        save.categoryStates = categories;
        std::string text;
        WriteJsonText(text, save);
        EXPECT_EQ(text, platform::json::DumpJson(nlohmann::json(save)));
    }
}

TEST_F(ItemProgressFacadeTest, TheSaveServiceWritesTheLibrarysText) {
    Core::PersistentRegistry registry;
    ItemProgressServiceFacade::RegisterPersistence(registry);
    const Core::PersistentType* type = registry.Find(*world.facade);
    ASSERT_NE(type, nullptr);
    // Saves through the function registered for the facade's type, found from the object itself,
    // rather than by calling the writer directly.
    const std::optional<std::string> written = type->record().save(*world.facade);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, platform::json::DumpJson(nlohmann::json(*world.facade->GetSave())));
    // Equality alone would also hold for two empty records.
    EXPECT_NE(written->find("\"categoryId\""), std::string::npos);
}

} // namespace
