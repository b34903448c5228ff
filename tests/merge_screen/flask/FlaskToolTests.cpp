/*
 * Checks FlaskTool over its whole cycle: feeding raises a value that fills three stages, a roll
 * prepares the loot, a break empties the flask and offers the loot, and applying it passes the
 * rewards on and returns the flask to normal. Make builds a flask from defaults or from a save
 * record with a fixed random seed, and FeedTo brings it to a wanted value. The loot may be rolled
 * ahead of the break or by the break itself, and it is part of the saved record, so several tests
 * look at what a reload makes of it.
 */
#include "merge_screen/flask/FlaskToolWorld.h"

#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"
#include "rewards/service/IPendingRewardService.h"
#include "support/LogLines.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>

using namespace orderstest;
using namespace Orchardy::Scripts::MergeScreen::Tools;
using Rewards::PendingRewardData;
using ESate = FlaskTool::ESate;
using EFeedStatus = FlaskTool::EFeedStatus;

namespace {

class FlaskToolTest : public ::testing::Test {
protected:
    void SetUp() override { platform::FrameLoop::SetCurrent(&loop); }
    void TearDown() override {
        // The flask is disposed while the frame loop is still the current one; only then is the
        // loop withdrawn.
        if (flask) flask->Dispose();
        platform::FrameLoop::SetCurrent(nullptr);
    }
    // May be called several times in one test; the previous flask is disposed first. The same seed
    // gives the random source the same sequence, so a failing roll can be repeated.
    FlaskTool& Make(std::optional<FlaskTool::SaveData> record = std::nullopt, uint64_t seed = 3) {
        if (flask) flask->Dispose();
        FlaskTool::Dependencies d{pending, facade, data, config, &broker, std::make_shared<platform::Random>(seed)};
        flask = std::make_shared<FlaskTool>(std::move(d));
        // State is loaded before Initialize, from the record if there is one and from the defaults
        // otherwise.
        if (record) flask->LoadSave(*record, 1);
        else flask->LoadDefaults();
        flask->Initialize();
        // Cleared and subscribed after Initialize, so the list holds what the flask reports from
        // here on and nothing of an earlier flask.
        claimed.clear();
        claims = broker.Receive<MergeField::FlaskClaimedAnalyticMessage>().Subscribe(
            [this](const MergeField::FlaskClaimedAnalyticMessage& m) { claimed.push_back(m); });
        return *flask;
    }
    std::shared_ptr<MergeField::FieldItem> Item(const std::string& id) {
        return std::make_shared<MergeField::FieldItem>(config->GetItemConfig(id).descriptor, MergeField::HexCoordinates{});
    }
    // Feeds items until the flask holds `value` (items of worth 10 << (lvl - 1)).
    void FeedTo(int32_t value) {
        // Takes the largest items first, from 1280 at level 8 down to 10 at level 1: 90 is fed as
        // 40, 40 and 10. Targets must be multiples of 10 to be met exactly, and one below the
        // current value feeds nothing.
        for (int lvl = 8; lvl >= 1; --lvl)
            while (flask->valueProgress() + WorthOf(lvl) <= value) flask->Feed(*Item("Leaf" + std::to_string(lvl)));
    }

    platform::FrameLoop loop;
    rx::MessageBroker broker;
    std::shared_ptr<MergeField::MergeFieldConfig> config = MakeChains();
    std::shared_ptr<FlaskData> data = std::make_shared<FlaskData>();
    std::shared_ptr<FakeFacade> facade = std::make_shared<FakeFacade>();
    std::shared_ptr<FakePending> pending = std::make_shared<FakePending>();
    std::shared_ptr<FlaskTool> flask;
    std::vector<MergeField::FlaskClaimedAnalyticMessage> claimed;
    rx::Disposable claims;
};

TEST_F(FlaskToolTest, TheValueFillsThreeStagesAgainstTheCumulativeCosts) {
    struct Case {
        int32_t value;
        float progress;
        uint8_t stage;
    };
    // The stages end at 100, 300 and 600, and each fills a third of the progress. 200 is halfway
    // from 100 to 300, so 1/3 + 1/2 * 1/3 = 0.5; 450 is halfway through the last stage and gives
    // 0.8333.
    for (const auto& c : std::vector<Case>{{0, 0.0f, 0}, {50, 0.16666667f, 0}, {100, 0.33333334f, 1}, {200, 0.5f, 1},
                                          {300, 0.6666667f, 2}, {450, 0.8333334f, 2}, {600, 1.0f, 3}, {700, 1.0f, 3}}) {
        Make();
        FeedTo(c.value);
        ASSERT_EQ(flask->valueProgress(), c.value);
        EXPECT_FLOAT_EQ(flask->progress(), c.progress) << c.value;
        EXPECT_EQ(flask->stage(), c.stage) << c.value;
        EXPECT_EQ(flask->isFull(), c.stage == 3) << c.value;
    }
    // Uses the flask of the last case, which holds 700 and is therefore past the final cost.
    EXPECT_EQ(flask->GetFeedStatus(*Item("Leaf1")), EFeedStatus::FlaskFull);
    EXPECT_EQ(flask->valueProgress(), 700) << "the excess stays";
}

TEST_F(FlaskToolTest, TheFeedCheckGoesByStateStageTagBubbleTypeAndSource) {
    Make();
    facade->unknown = {"Berry"};
    auto tutorial = Item("Leaf2");
    // Same item and bubble as the next one; only the tag makes this one acceptable.
    tutorial->tag = "mortar_tutorial_item";
    tutorial->CreateBubble(30);
    auto bubbled = Item("Leaf2");
    bubbled->CreateBubble(30);
    auto charcoal = std::make_shared<MergeField::FieldItem>(
        MergeField::ItemDescriptor{"Charcoal1", FlaskTool::kCharcoalCategory, 1, MergeField::EItemType::Item, "c", false},
        MergeField::HexCoordinates{});
    // Charcoal is made an unknown source as well, yet the table below expects it to be accepted,
    // unlike the Berry.
    facade->unknown.insert(FlaskTool::kCharcoalCategory);
    const std::vector<std::pair<std::shared_ptr<MergeField::FieldItem>, EFeedStatus>> cases = {
        {Item("Leaf2"), EFeedStatus::Succes},       {tutorial, EFeedStatus::Succes},
        {bubbled, EFeedStatus::NotYummy},           {Item("Baskets1"), EFeedStatus::NotYummy},
        {charcoal, EFeedStatus::Succes},            {Item("Berry2"), EFeedStatus::UnknownSource},
    };
    for (const auto& [item, status] : cases) EXPECT_EQ(flask->GetFeedStatus(*item), status) << item->descriptor().id;

    FeedTo(600);
    EXPECT_EQ(flask->GetFeedStatus(*tutorial), EFeedStatus::FlaskFull) << "the tag does not pass a full flask";
    flask->Break();
    EXPECT_EQ(flask->GetFeedStatus(*tutorial), EFeedStatus::FlaskBroken);
    EXPECT_EQ(flask->GetFeedStatus(*Item("Leaf1")), EFeedStatus::FlaskBroken);
}

TEST_F(FlaskToolTest, AFeedIsAnnouncedBeforeTheValueChangesAndAnUnfeedIsNot) {
    Make();
    std::vector<int32_t> seen;
    auto fed = flask->onFed().Subscribe([&](rx::Unit) { seen.push_back(flask->valueProgress()); });
    flask->Feed(*Item("Leaf3"));
    flask->Feed(*Item("Leaf2"));
    flask->UnFeed(*Item("Leaf3"));
    // Each feed records the value from before it: 0, then the 40 of the Leaf3. The value then
    // reaches 60, and taking back 40 leaves 20 without a third entry.
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 40}));
    EXPECT_EQ(flask->valueProgress(), 20);
}

TEST_F(FlaskToolTest, ABreakAtStageZeroOnlyLogs) {
    Make();
    // 90 is just under the first cost of 100, so the stage is still 0.
    FeedTo(90);
    // Only the difference is checked, as the log may already hold such lines.
    const int before = testsupport::LogLinesWith("Flask can't be broken at stage 0");
    flask->Break();
    EXPECT_EQ(testsupport::LogLinesWith("Flask can't be broken at stage 0"), before + 1);
    EXPECT_EQ(flask->valueProgress(), 90);
    EXPECT_EQ(flask->state(), ESate::Normal);
    EXPECT_EQ(flask->breaksCount(), 0);
    EXPECT_TRUE(claimed.empty());
    flask->PrepareLootHelperData();
    EXPECT_FALSE(flask->lootHelperData()) << "no loot is rolled at stage 0";
}

// The loot window rolls the loot when it opens, before the break counts.
TEST_F(FlaskToolTest, TheFirstBreakOffersGemCardsAndHandsOutTheLootWithThePickedCards) {
    Make();
    FeedTo(320);
    flask->PrepareLootHelperData();
    std::vector<ESate> states;
    auto watch = flask->stateRx().AsObservable().Subscribe([&](ESate s) { states.push_back(s); });
    flask->Break();
    // Subscribing delivers the current state first, hence Normal, and the break then adds a single
    // change.
    EXPECT_EQ(states, (std::vector<ESate>{ESate::Normal, ESate::Broken}));
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0], (MergeField::FlaskClaimedAnalyticMessage{320, 2, flask->ValueToProgress(320)}));
    EXPECT_EQ(flask->breaksCount(), 1);
    EXPECT_EQ(flask->valueProgress(), 0);
    EXPECT_EQ(flask->stage(), 0);
    ASSERT_TRUE(flask->lootHelperData());
    auto& loot = *flask->lootHelperData();
    // The number of bonus cards that may be picked follows the stage of the break, here 2,
    // although the stage itself is already back at 0.
    EXPECT_EQ(loot.availableBonusRewardsCount, 2);
    EXPECT_FLOAT_EQ(loot.progressAtBreak, flask->ValueToProgress(320));
    for (const auto& card : loot.bonusRewardVariants) EXPECT_EQ(card, (PendingRewardData{Rewards::ERewardType::General, "GemCurrency4", 1}));
    EXPECT_FALSE(loot.rewards.empty());

    loot.pickedBonusRewards = std::vector<int32_t>{2};
    EXPECT_EQ(loot.rewardsLeft(), 1);
    // Copied before the rewards are applied, because loot refers into the flask's own data and
    // that is gone afterwards.
    auto expected = loot.rewards;
    expected.push_back(loot.bonusRewardVariants[2]);
    // Works with one of the two picks still open; only the card that was picked is added to the
    // rolled rewards.
    flask->ApplyToPendingRewards();
    EXPECT_EQ(pending->calls, 1);
    EXPECT_EQ(pending->added, expected);
    EXPECT_FALSE(flask->lootHelperData());
    EXPECT_EQ(flask->state(), ESate::Normal);
}

// Stage 2 here: tier row 1 costs 300 at 50 %, so 150 to spend and at most half of what is left per pick.
TEST_F(FlaskToolTest, TheLootSpendsTheStagesBudgetOnHighLevelItemsOfTheWhitelist) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Make(std::nullopt, seed);
        FeedTo(300);
        flask->PrepareLootHelperData();
        ASSERT_TRUE(flask->lootHelperData());
        const auto& rewards = flask->lootHelperData()->rewards;
        // 40 (the only level 3 or above within 75), then 40 within 55, then nothing within 35.
        ASSERT_EQ(rewards.size(), 2u) << seed;
        for (const auto& reward : rewards) {
            EXPECT_TRUE(reward.id == "Leaf3" || reward.id == "Berry3") << reward.id;
            EXPECT_EQ(reward.count, 1);
            EXPECT_EQ(reward.type, Rewards::ERewardType::General);
        }
    }
    // With both chains unlocked only up to level 2, the level 3 items picked above are out of
    // reach, and lower levels do not take their place.
    facade->maxUnlocked = {{"Leaf", 2}, {"Berry", 2}};
    Make();
    FeedTo(300);
    flask->PrepareLootHelperData();
    EXPECT_TRUE(flask->lootHelperData()->rewards.empty()) << "locked levels are not loot";
}

TEST_F(FlaskToolTest, ItemsWorthNothingAreNoLoot) {
    // Sets only the Berry chain to zero. The Leaf items keep their worth, because FeedTo still
    // needs them to fill the flask.
    for (const auto& chain : config->categoryConfigs)
        for (const auto& item : chain->itemConfigs) item->data->valuability = chain->id == "Berry" ? 0 : item->data->valuability;
    data->whitelist = testsupport::LoadTable<FlaskLootWhitelistRepository>(R"([{"whitelistedCategory":"Berry"}])");
    Make();
    FeedTo(600);
    flask->PrepareLootHelperData();
    // Loot data is still there, just without rewards: an empty roll is not the same as no roll.
    ASSERT_TRUE(flask->lootHelperData());
    EXPECT_TRUE(flask->lootHelperData()->rewards.empty());
}

TEST_F(FlaskToolTest, LaterBreaksDrawEachCardFromAnotherBonusCategoryUpToItsLevel) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        // The last number is the count of earlier breaks. At 1 the coming break is no longer the
        // first, so the cards come from the bonus categories instead of all being gems.
        Make(FlaskTool::SaveData{0, 0, std::nullopt, 1}, seed);
        FeedTo(100);
        flask->PrepareLootHelperData();
        std::set<std::string> categories;
        for (const auto& card : flask->lootHelperData()->bonusRewardVariants) {
            const auto& descriptor = config->GetItemConfig(card.id).descriptor;
            categories.insert(descriptor.categoryId);
            const int32_t maxLevel = data->whitelist->bonusCategories().at(descriptor.categoryId);
            EXPECT_LE(descriptor.lvl, maxLevel) << card.id;
        }
        // Three cards and three different categories, so none is drawn twice.
        EXPECT_EQ(categories, (std::set<std::string>{"Leaf", "Berry", "PlantItem"}));
    }
    // Leaf can give a card up to level 2, while PlantItem with a top level of 0 can give none.
    // That leaves one drawn card, and gems fill the other two places.
    data->whitelist = testsupport::LoadTable<FlaskLootWhitelistRepository>(
        R"([{"whitelistedBonusCategory":"Leaf","bonusMaxLvl":"2"},{"whitelistedBonusCategory":"PlantItem","bonusMaxLvl":"0"}])");
    Make(FlaskTool::SaveData{0, 0, std::nullopt, 1});
    FeedTo(100);
    flask->PrepareLootHelperData();
    const auto& cards = flask->lootHelperData()->bonusRewardVariants;
    EXPECT_EQ(config->GetItemConfig(cards[0].id).descriptor.categoryId, "Leaf");
    EXPECT_EQ(cards[1].id, "GemCurrency4") << "a category with no card at its level is left out";
    EXPECT_EQ(cards[2].id, "GemCurrency4");
}

TEST_F(FlaskToolTest, APreparedLootWaitsForTheBreakAsItWasRolled) {
    Make();
    // 100 is stage 1, which allows one card. The later value of 600 would allow three, so a new
    // roll at the break would show.
    FeedTo(100);
    flask->PrepareLootHelperData();
    const auto loot = *flask->lootHelperData();
    FeedTo(600);
    flask->Break();
    EXPECT_EQ(*flask->lootHelperData(), loot) << "one card, the progress of its preparation";
}

TEST_F(FlaskToolTest, RecordsRoundTripAndLoadAsTheBreakLeftThem) {
    Make();
    FeedTo(320);
    flask->Break();
    flask->lootHelperData()->pickedBonusRewards = std::vector<int32_t>{1};
    const auto record = *flask->GetSave();
    EXPECT_EQ(record.state, 1);
    EXPECT_EQ(record.breaksCount, 1);
    const nlohmann::json json = record;
    EXPECT_EQ(json.get<FlaskTool::SaveData>(), record);

    // The value was reset by the break, so the stage of 2 can only come from the loot in the
    // record.
    Make(record);
    EXPECT_EQ(flask->state(), ESate::Broken);
    EXPECT_EQ(flask->valueProgress(), 0);
    EXPECT_EQ(flask->stage(), 2) << "the stage of the break";
    flask->Break();
    EXPECT_TRUE(claimed.empty()) << "a resumed break is not reported again";
    EXPECT_EQ(flask->breaksCount(), 1);

    // Broken with a value but without loot: this break has not been counted yet. The next Break
    // reports it, raises the count from 4 to 5 and rolls the loot.
    Make(FlaskTool::SaveData{320, 1, std::nullopt, 4});
    EXPECT_EQ(flask->state(), ESate::Broken);
    EXPECT_EQ(flask->stage(), 2);
    flask->Break();
    EXPECT_EQ(claimed.size(), 1u);
    EXPECT_EQ(flask->breaksCount(), 5);
    EXPECT_TRUE(flask->lootHelperData());

    Make(FlaskTool::SaveData{50, 1, std::nullopt, 4});
    EXPECT_EQ(flask->state(), ESate::Normal) << "broken with nothing to hand out at stage 0";
    EXPECT_EQ(flask->valueProgress(), 50);
    // 9 is not a known state and loads as Normal.
    Make(FlaskTool::SaveData{50, 9, std::nullopt, 0});
    EXPECT_EQ(flask->state(), ESate::Normal);
    EXPECT_EQ(nlohmann::json::parse("{}").get<FlaskTool::SaveData>(), FlaskTool::SaveData{});
}

TEST_F(FlaskToolTest, ALoadedLootIsKeptWithinTheModel) {
    // The picks lose 5 and -1 as out of range and the repeated 1s, keeping the order of first
    // appearance: 1, 0, 2. The 7 available picks are cut to 3, and the single card is filled up to
    // three with gems.
    const auto json = nlohmann::json::parse(R"({"valueProgress":0,"state":1,"breaksCount":2,"lootHelperData":{
        "progressAtBreak":0.5,"rewards":[{"id":"Leaf3","count":1,"type":0},{"id":"Leaf4","count":-2,"type":0}],
        "availableBonusRewardsCount":7,"pickedBonusRewards":[5,1,1,-1,0,2,1],
        "bonusRewardVariants":[{"id":"Berry2","count":1,"type":0}]}})");
    Make(json.get<FlaskTool::SaveData>());
    ASSERT_TRUE(flask->lootHelperData());
    const auto& loot = *flask->lootHelperData();
    EXPECT_EQ(loot.rewards, (std::vector<PendingRewardData>{{Rewards::ERewardType::General, "Leaf3", 1}})) << "a bad reward is left out";
    EXPECT_EQ(loot.availableBonusRewardsCount, 3);
    EXPECT_EQ(loot.pickedBonusRewards, (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(loot.bonusRewardVariants[0].id, "Berry2");
    EXPECT_EQ(loot.bonusRewardVariants[1], (PendingRewardData{Rewards::ERewardType::General, "GemCurrency4", 1}));
    EXPECT_EQ(loot.bonusRewardVariants[2], (PendingRewardData{Rewards::ERewardType::General, "GemCurrency4", 1}));

    auto none = json;
    none["lootHelperData"]["availableBonusRewardsCount"] = 0;
    none["lootHelperData"]["pickedBonusRewards"] = nlohmann::json::array({2, 2});
    Make(none.get<FlaskTool::SaveData>());
    // The lower limit: a broken flask offers at least one pick, so 0 is raised to 1.
    EXPECT_EQ(flask->lootHelperData()->availableBonusRewardsCount, 1);
    EXPECT_EQ(flask->lootHelperData()->pickedBonusRewards, (std::vector<int32_t>{2}));
}

} // namespace
