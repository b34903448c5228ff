/*
 * Covers the path from reward entries to what the player receives and sees: the sink pays entries
 * out, the item chain lists a category's items by level across two skins, and the sprite source
 * finds the picture for an item reward. Sink and chain run on small fixtures, while the sprite
 * source needs a running event, reached through a directory. Skin and Item write fixture JSON and
 * pass it through the real config reader, so these tests also depend on its format.
 */
#include "MiniMergeEventWorld.h"
#include "RecordingRewards.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/rewards/MiniMergeFieldItemSpriteSource.h"
#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/rewards/MiniMergeRewardSink.h"
#include "mini_merge/config/MiniMergeEventConfigReader.h"
#include "rewards/currency/EnergyStorage.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace minimergetest;
using testsupport::LogLinesWith;
namespace Rewards = Orchardy::Scripts::Rewards;
using Orchardy::Scripts::MiniMerge::MiniMergeEventConfig;
using Orchardy::Scripts::MiniMerge::MiniMergeEventConfigReader;
using Orchardy::Scripts::MiniMerge::MiniMergeRewardEntry;

TEST(MiniMergeRewardSink, PaysEachEntryItsWayAndReportsTheBrokenOnesWithoutStopping) {
    // No EventWorld is built here, so the log has to be cleared by hand before lines are counted.
    platform::Log::ClearRecent();
    auto rewards = std::make_shared<RecordingRewards>();
    auto energy = std::make_shared<Rewards::EnergyStorage>(8, 10, 0, "mini_merge_energy");
    MM::MiniMergeRewardSink sink(rewards, energy);
    // The energy storage holds 8 of 10, so the event-local 5 raises it to 10 and the rest is cut
    // off. An empty type is registered as General. GemCurrency stands after the broken entries to
    // prove that they do not end the loop.
    sink.Grant({{"CoinCurrency", 50, "Currency", false},
                {"mini_merge_energy", 5, "", true},
                {"X", 0, "Currency", false},
                {"chest", 1, "", false},
                {"odd", 2, "Broken", false},
                {"GemCurrency", 3, "Currency", false}},
               4);
    EXPECT_THAT(rewards->registered, testing::ElementsAre("CoinCurrency x50 Currency", "chest x1 General", "GemCurrency x3 Currency"));
    EXPECT_EQ(energy->amount(), 10) << "event-local entries fill the board's energy up to its maximum";
    EXPECT_EQ(LogLinesWith("[MiniMergeRewardSink] Skipping reward 'X' of level 4: count is 0 (must be positive). Check the event config."),
              1);
    EXPECT_EQ(LogLinesWith("[MiniMergeRewardSink] Failed to register reward 'odd' (type 'Broken', count 2) of level 4: no controller "
                           "for 'Broken'. Check the rewardType in the event config."),
              1);
}

std::shared_ptr<MiniMergeEventConfig> Skin(const std::string& chains) {
    std::vector<std::string> problems;
    auto skin = MiniMergeEventConfigReader::Parse(R"({"categories": [)" + chains + "]}", "skin", &problems);
    // Checked here so that a mistake in a fixture shows up at its source. The check is non-fatal,
    // and the skin is returned either way.
    EXPECT_THAT(problems, testing::IsEmpty());
    return skin;
}

// Item("gap", 2) yields id "gap_2", level 2 and category "gap"; the expected lists below rely on
// this form of id.
std::string Item(const std::string& chain, int lvl) {
    return R"({"descriptor": {"id": ")" + chain + "_" + std::to_string(lvl) + R"(", "lvl": )" + std::to_string(lvl) + R"(, "categoryId": ")" +
           chain + R"("}})";
}

// Copies the ids out, so the result does not depend on the skins the pointers lead into. Entries
// must not be null.
std::vector<std::string> IdsOf(const std::vector<const MM::MiniMergeItemChain::Item*>& chain) {
    std::vector<std::string> ids;
    for (const auto* item : chain) ids.push_back(item->descriptor.id);
    return ids;
}

TEST(MiniMergeItemChain, ListsLevelsUpToTheFirstGapOverTheEventSkinThenTheSharedOne) {
    // The null leaves level 3 of gap empty between 2 and 4. In mixed the event skin lacks level 1,
    // which the shared skin has, while level 2 exists in both.
    const auto event = Skin(R"({"id": "gap", "items": [)" + Item("gap", 1) + "," + Item("gap", 2) + R"(, null, )" + Item("gap", 4) +
                            R"(]}, {"id": "mixed", "items": [null, )" + Item("mixed", 2) + "]}");
    const auto shared = Skin(R"({"id": "mixed", "items": [)" + Item("mixed", 1) + "," + Item("mixed", 2) + "]}");
    platform::Log::ClearRecent();
    using Chain = MM::MiniMergeItemChain;
    struct Case {
        const char* what;
        std::vector<std::string> got, expected;
    };
    // gap_4 is left out because listing stops at the first level that neither skin has. mixed
    // takes level 1 from the shared skin and goes on to 2; without that skin it stops before level
    // 1 and comes out empty. Asking by gap_2 lists the chain from level 1, not from the item asked
    // for.
    const Case cases[] = {
        {"a gap at level 3 ends the chain", IdsOf(Chain::OfCategory(event.get(), shared.get(), "gap")), {"gap_1", "gap_2"}},
        {"level 1 only in the shared skin", IdsOf(Chain::OfCategory(event.get(), shared.get(), "mixed")), {"mixed_1", "mixed_2"}},
        {"by item", IdsOf(Chain::OfItem(event.get(), shared.get(), "gap_2")), {"gap_1", "gap_2"}},
        {"no shared source", IdsOf(Chain::OfCategory(event.get(), nullptr, "mixed")), {}},
        {"empty category", IdsOf(Chain::OfCategory(event.get(), shared.get(), "")), {}},
        {"unknown item", IdsOf(Chain::OfItem(event.get(), shared.get(), "nothing")), {}},
        {"no sources", IdsOf(Chain::OfCategory(nullptr, nullptr, "gap")), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    // Compared by pointer, since both skins hold an item with the id mixed_2 and the ids could not
    // tell them apart.
    EXPECT_EQ(Chain::TryGetItemConfig(event.get(), shared.get(), "mixed", 2), event->TryGetItemConfig("mixed_2"))
        << "the event skin comes first";
    EXPECT_EQ(Chain::TryGetItemConfig(event.get(), shared.get(), "mixed_1"), shared->TryGetItemConfig("mixed_1"));
    EXPECT_FALSE(Chain::IsUsable(nullptr));
}

TEST(MiniMergeFieldItemSpriteSource, DrawsItemsOfTheRunningEventsOwnSkinOnly) {
    EventWorld world;
    // Replaced before TryActivate, because the event loads its skins during activation.
    world.skins->skins["skin_a"] = Skin(R"({"id": "bun", "items": [)" + Item("bun", 1) + "," + Item("bun", 2) + "]}");
    world.skins->skins["MiniMergeSharedConfig"] = Skin(R"({"id": "coin", "items": [)" + Item("coin", 1) + "]}");
    auto event = world.Make();
    MM::MiniMergeEventDirectory directory({event}, nullptr);
    // The directory is captured by reference, so it has to outlive the source.
    MM::MiniMergeFieldItemSpriteSource source([&directory] { return &directory; });
    EXPECT_EQ(source.type(), "miniMergeItemConfig");

    platform::Log::ClearRecent();
    // The event is in the directory but has no run yet, so there is no skin to search.
    EXPECT_EQ(source.Resolve(Rewards::RewardData("bun_1", 1, "MiniMergeGeneral")).sprite, nullptr);
    EXPECT_EQ(LogLinesWith("[RewardView] Mini-merge reward 'bun_1' resolved with no active event skin — skipped"), 1);

    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    // bun has two levels, so bun_2 is the top one and bun_1 is not.
    const auto top = source.Resolve(Rewards::RewardData("bun_2", 1, "MiniMergeGeneral"));
    EXPECT_TRUE(top.isMaxLvl);
    EXPECT_TRUE(top.scaleToExtend.has_value());
    EXPECT_FALSE(source.Resolve(Rewards::RewardData("bun_1", 1, "MiniMergeGeneral")).isMaxLvl);
    platform::Log::ClearRecent();
    // coin_1 does exist in the shared skin, so the miss shows that this lookup has no shared
    // fallback, unlike the item chain.
    source.Resolve(Rewards::RewardData("coin_1", 1, "MiniMergeGeneral"));
    EXPECT_EQ(LogLinesWith("[RewardView] Invalid reward skipped: type=MiniMergeGeneral, id=coin_1 — item config not found"), 1)
        << "a shared consumable is not a reward picture";
}

} // namespace
