/*
 * Follows a reward through GrantRewardService: a record is promised and saved, sorted into groups,
 * then paid by a story step or by the reward window. A GrantWorld supplies fakes for windows,
 * saving, story steps and the event queue, and the tests read what those fakes recorded. Story
 * steps finish at once unless holdSteps is set, while a window stays up until PayAndClose, so the
 * tests choose where a grant pauses. A record leaves the promised list once it has been paid,
 * which is why failures and early ends are judged by what is still promised. The last two tests
 * pass that list through its persistent field.
 */
#include "GrantWorld.h"

#include "core/save/PersistentRegistry.h"
#include "rewards/currency/CurrencyService.h"
#include "platform/core/FrameLoop.h"
#include "rewards/grant/IGrantRewardAnchor.h"
#include "rewards/grant/PromisedRewardList.h"
#include "rewards/grant/TowerCleanupStepData.h"
#include "rewards/grant/TowerRoomUnlockStepData.h"
#include "rewards/grant/TowerStylingStepData.h"
#include "story/steps/MessengerStepData.h"
#include "support/LogLines.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace granttest;
using Rewards::ERewardGroupType;
using Rewards::GrantRewardService;
namespace Steps = Story::StepControllers::Data;

namespace {

// An anchor that differs from another by address and reward type alone; the position is a plain
// zero because the lookups here compare pointers and do not use it.
struct StubAnchor final : Rewards::IGrantRewardAnchor {
    explicit StubAnchor(ERewardType t) : type(t) {}
    ERewardType rewardType() const override { return type; }
    platform::Vector3 position() const override { return {}; }
    ERewardType type;
};

// Builds a record from any pairing of type and id, including pairs that do not belong together,
// such as a gem type with a star currency id, which the refusal tests rely on.
PendingRewardData R(ERewardType type, std::string id, int count = 1) { return PendingRewardData(type, std::move(id), count); }

// Reduces the groups to their types so that a whole ordering can be compared in one check; what
// each group contains has to be looked at separately.
std::vector<ERewardGroupType> TypesOf(const std::vector<Rewards::RewardGroup>& groups) {
    std::vector<ERewardGroupType> out;
    for (const auto& g : groups) out.push_back(g.type);
    return out;
}

TEST(GrantRewardGroups, SortsTowerStepsAroundOneWindowAtItsPlace) {
    struct Case {
        std::vector<PendingRewardData> promised;
        std::vector<ERewardGroupType> groups;
    };
    // Each case pairs a promised list with the expected group order. In case 0 seven records
    // become four groups: coins, experience and the pot fold into one Other group, and the two
    // cleanups share one Cleanup group. Case 1 shows that the order is not simply the promised
    // one, since the window group comes before a room unlock that was promised first. Two
    // messenger records stay two groups, because unlike cleanups they are not merged, and an empty
    // list gives no groups.
    const std::vector<Case> cases = {
        {{R(ERewardType::RoomUnlock, "r2"), PendingRewardData::Coin(5), R(ERewardType::Xp, "xp", 3),
          R(ERewardType::Pot, "skin"), R(ERewardType::Renovation, "c5"), R(ERewardType::Cleanup, "c1"),
          R(ERewardType::Cleanup, "c2")},
         {ERewardGroupType::RoomUnlock, ERewardGroupType::Other, ERewardGroupType::Renovation, ERewardGroupType::Cleanup}},
        {{R(ERewardType::RoomUnlock, "r2"), R(ERewardType::Xp, "xp")}, {ERewardGroupType::Other, ERewardGroupType::RoomUnlock}},
        {{R(ERewardType::Xp, "xp"), R(ERewardType::Xp, "xp")}, {ERewardGroupType::Other}},
        {{R(ERewardType::StoryMessenger, "s1"), R(ERewardType::StoryMessenger, "s2")},
         {ERewardGroupType::StoryMessenger, ERewardGroupType::StoryMessenger}},
        {{}, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(TypesOf(GrantRewardService::GetSortedRewardGroups(cases[i].promised)), cases[i].groups) << "case " << i;
    }
    // The loop compared group types alone, so this looks inside the merged group: index 3 is the
    // Cleanup group of case 0, and it must hold c1 and c2 in promised order.
    auto first = GrantRewardService::GetSortedRewardGroups(cases[0].promised);
    ASSERT_EQ(first[3].rewards.size(), 2u);
    EXPECT_EQ(first[3].rewards[1].id, "c2");
}

TEST(GrantRewardService, PromisesValidRecordsAndReportsAnUnknownItemOnce) {
    GrantWorld w;
    // The log count carries over from earlier tests in the same run, so the checks compare the
    // difference from this starting value.
    const int before = testsupport::LogLinesWith("item not found in descriptors");
    w.service.PromiseRewards({R(ERewardType::General, "Leaf1"), R(ERewardType::General, "Ghost9"), PendingRewardData::Gem(4)});
    EXPECT_EQ(w.service.promisedRewards(), (std::vector{R(ERewardType::General, "Leaf1"), PendingRewardData::Gem(4)}));
    EXPECT_EQ(testsupport::LogLinesWith("item not found in descriptors") - before, 1);
    // One reason for a call with three records: the batch is saved once after the invalid one is
    // dropped, not once per record.
    EXPECT_EQ(w.save->reasons, std::vector{Core::ESaveLoadReason::GrantReward});

    w.service.PromiseRewards({R(ERewardType::General, "Ghost9")});
    EXPECT_EQ(w.save->reasons.size(), 1u) << "nothing added, nothing saved";
}

// A currency record the window could not pay must be refused while the
// player's progress is untouched, not confirmed unpaid during the payment.
TEST(GrantRewardService, RefusesCurrencyRecordsWithoutDescriptorOrStorageWhenPromised) {
    GrantWorld w;
    rx::MessageBroker broker;
    // The currency service gets the address of the broker, so the broker is declared first and
    // therefore destroyed last.
    auto currencies = std::make_shared<Rewards::CurrencyService>(nullptr, &broker);
    GrantRewardService service{w.windows, w.save, w.data, w.story, w.queue, currencies};
    const int noItem = testsupport::LogLinesWith("item not found in descriptors");
    const int noStorage = testsupport::LogLinesWith("no currency storage for category StarCurrency");

    // Two of these four records must be refused for different reasons: CoinCurrency9 has no
    // descriptor, while StarCurrency1 has one but no storage for its category.
    service.PromiseRewards({PendingRewardData::Coin(5), R(ERewardType::CoinCurrency, "CoinCurrency9", 3),
                            R(ERewardType::GemCurrency, "StarCurrency1", 2), PendingRewardData::Energy(4)});
    service.PromiseReward(R(ERewardType::EnergyCurrency, "StarCurrency1", 1));

    EXPECT_EQ(service.promisedRewards(), (std::vector{PendingRewardData::Coin(5), PendingRewardData::Energy(4)}));
    // CoinCurrency9 accounts for the single missing descriptor. The storage message appears twice,
    // once for the StarCurrency1 record typed as gems and once for the one typed as energy, so the
    // category named there follows the item and not the type written in the record.
    EXPECT_EQ(testsupport::LogLinesWith("item not found in descriptors") - noItem, 1);
    EXPECT_EQ(testsupport::LogLinesWith("no currency storage for category StarCurrency") - noStorage, 2);

    // Without a wallet only the descriptor is checked.
    w.service.PromiseReward(R(ERewardType::GemCurrency, "StarCurrency1", 2));
    // GemCurrency7 has no descriptor and is refused here too, while StarCurrency1 passes because
    // this world's service has no currency storage to ask.
    w.service.PromiseReward(R(ERewardType::GemCurrency, "GemCurrency7", 2));
    EXPECT_EQ(w.service.promisedRewards(), std::vector{R(ERewardType::GemCurrency, "StarCurrency1", 2)});
}

TEST(GrantRewardService, RemovesOnlyTheFirstEqualRecordAndAlwaysSaves) {
    GrantWorld w;
    // Two equal records are kept as two entries; the list does not merge them into one of 20
    // coins.
    w.service.PromiseRewards({PendingRewardData::Coin(10), PendingRewardData::Coin(10)});
    w.service.RemoveRewardFromPromised(PendingRewardData::Coin(10));
    EXPECT_EQ(w.service.promisedRewards().size(), 1u);
    w.service.RemoveRewardFromPromised(PendingRewardData::Gem(1));
    EXPECT_EQ(w.service.promisedRewards().size(), 1u);
    // Three saves: one for the promise, one for the removal that found a record, and one for the
    // removal of a gem record that was not in the list.
    EXPECT_EQ(w.save->reasons.size(), 3u);
}

TEST(GrantRewardService, LatestStillRegisteredAnchorWins) {
    GrantWorld w;
    StubAnchor a(ERewardType::Xp), b(ERewardType::Xp);
    // Both anchors serve the same type, and registering b must not discard a, because a has to
    // take over again once b is gone.
    w.service.RegisterAnchor(a);
    w.service.RegisterAnchor(b);
    EXPECT_EQ(w.service.GetAnchorForReward(ERewardType::Xp), static_cast<Rewards::IGrantRewardAnchor*>(&b));
    w.service.UnregisterAnchor(b);
    EXPECT_EQ(w.service.GetAnchorForReward(ERewardType::Xp), static_cast<Rewards::IGrantRewardAnchor*>(&a));
    EXPECT_EQ(w.service.GetAnchorForReward(ERewardType::General), nullptr);
}

TEST(GrantRewardService, NothingPromisedCompletesAtOnceWithoutAWindow) {
    GrantWorld w;
    // Asks for a summary and for the queue, so the empty list has to be noticed before either is
    // touched; the returned task is already finished.
    auto t = w.service.GrantPromisedRewardsIfExist(true, "gameplay_game_state", true, 0);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_TRUE(w.windows->opened.empty());
    EXPECT_TRUE(w.queue->types.empty());
}

TEST(GrantRewardService, StepsAndTheWindowRunInPromiseOrderAndTheWindowSeesLaterSteps) {
    GrantWorld w;
    w.service.PromiseReward(R(ERewardType::RoomUnlock, "attic"));
    // Holding the steps keeps the room unlock unfinished, which makes it visible whether the
    // window waits for it.
    w.story->holdSteps = true;
    auto grant = w.service.GrantRewards({PendingRewardData::Coin(10), R(ERewardType::Renovation, "h_lamp")}, false,
                                        "level_up", false);

    ASSERT_EQ(w.story->steps.size(), 1u);
    auto unlock = std::dynamic_pointer_cast<const Steps::TowerRoomUnlockStepData>(w.story->steps[0]);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->id, "RoomUnlock_attic");
    EXPECT_EQ(unlock->roomId, "attic");
    EXPECT_FALSE(w.story->sceneSwitches[0]);
    EXPECT_TRUE(w.windows->opened.empty()) << "the window waits for the room unlock";

    w.story->Release();
    ASSERT_EQ(w.windows->opened.size(), 1u);
    auto data = w.windows->opened[0];
    EXPECT_EQ(data->sourceId, "level_up");
    // The window is given what is still promised, not just its own group: the attic record is gone
    // because its step has ended, but the renovation that follows the window is listed too.
    EXPECT_EQ(data->rewardsToGrant(), (std::vector{PendingRewardData::Coin(10), R(ERewardType::Renovation, "h_lamp")}));

    // Confirms the coin record alone, so the renovation stays promised and its own step can start
    // after the window closes.
    w.windows->PayAndClose({ERewardType::CoinCurrency});
    ASSERT_EQ(w.story->steps.size(), 2u);
    // The cluster id h_lamp was promised without a room; the step id shows that the room, hall,
    // was looked up from it.
    EXPECT_EQ(w.story->steps[1]->id, "Renovation_hall_h_lamp");
    w.story->Release();
    EXPECT_TRUE(grant.IsCompletedSuccessfully());
    EXPECT_FALSE(w.service.isAnyPromisedReward());
}

TEST(GrantRewardService, CleanupsShareOneStepAndMessengerAndUnknownClusterNameTheirSteps) {
    GrantWorld w;
    w.service.PromiseRewards({R(ERewardType::Cleanup, "h_rug"), R(ERewardType::StoryMessenger, "intro_arrival"),
                              R(ERewardType::Cleanup, "h_lamp"), R(ERewardType::Renovation, "nowhere")});
    // Nothing holds the steps in this world and no record needs the window, so the whole grant
    // finishes inside this call.
    auto grant = w.service.GrantPromisedRewardsIfExist(false, std::nullopt, false, -1);
    ASSERT_TRUE(grant.IsCompletedSuccessfully());
    ASSERT_EQ(w.story->steps.size(), 3u);

    auto cleanup = std::dynamic_pointer_cast<const Steps::TowerCleanupStepData>(w.story->steps[0]);
    ASSERT_TRUE(cleanup);
    // The shared step takes its place and its id from the first cleanup, h_rug, although h_lamp
    // was promised after the messenger.
    EXPECT_EQ(cleanup->id, "Cleanup_hall_h_rug");
    EXPECT_EQ(cleanup->roomId, "hall");
    EXPECT_EQ(cleanup->clusterIds, (std::vector<std::string>{"h_rug", "h_lamp"}));
    ASSERT_TRUE(cleanup->condition());
    EXPECT_EQ(cleanup->condition()->sceneName, Story::SceneName::TowerScene);

    auto messenger = std::dynamic_pointer_cast<const Steps::MessengerStepData>(w.story->steps[1]);
    ASSERT_TRUE(messenger);
    EXPECT_EQ(messenger->id, "Messenger_intro_arrival");
    EXPECT_EQ(messenger->scenarioId, "intro_arrival");

    auto styling = std::dynamic_pointer_cast<const Steps::TowerStylingStepData>(w.story->steps[2]);
    ASSERT_TRUE(styling);
    // An unknown cluster is neither refused nor skipped: its room id stays empty, which leaves two
    // underscores next to each other in the step id.
    EXPECT_EQ(styling->id, "Renovation__nowhere");
    EXPECT_EQ(styling->roomId, "");
    EXPECT_TRUE(w.windows->opened.empty());
    EXPECT_FALSE(w.service.isAnyPromisedReward());
}

TEST(GrantRewardService, QueuedGrantIsOneGrantRewardsEventAtTheGivenPlace) {
    GrantWorld w;
    w.service.PromiseReward(R(ERewardType::Xp, "xp", 5));
    // The third argument sends the grant through the event queue and the fourth is the place
    // handed on to it, here 0.
    auto grant = w.service.GrantPromisedRewardsIfExist(true, "gameplay_game_state", true, 0);
    EXPECT_EQ(w.queue->types, std::vector{Flow::Events::EGameEventType::GrantRewards});
    EXPECT_EQ(w.queue->orders, std::vector{0});
    ASSERT_EQ(w.windows->opened.size(), 1u);
    EXPECT_TRUE(w.windows->opened[0]->withSummaryView);
    // The source given to the window service is a fixed "unknown" here, not the
    // "gameplay_game_state" passed to the grant.
    EXPECT_EQ(w.windows->sources, std::vector<std::string>{"unknown"});
    EXPECT_FALSE(grant.IsCompleted());
    w.windows->PayAndClose({ERewardType::Xp});
    EXPECT_TRUE(grant.IsCompletedSuccessfully());
}

// A story step's grant pays beside the queued ones: a second grant arriving
// while the first one's window is still paying opens its own window after it.
TEST(GrantRewardService, AGrantWhileAnotherGrantsWindowIsUpOpensItsOwnWindowOnceThatOneCloses) {
    GrantWorld w;
    auto first = w.service.GrantRewards({PendingRewardData::Gem(3)}, false, std::nullopt, false);
    ASSERT_EQ(w.windows->opened.size(), 1u);
    // The coins are promised while the gem window is still up, and this call returns with its
    // grant unfinished.
    auto second = w.service.GrantRewards({PendingRewardData::Coin(5)}, false, std::nullopt, false);
    EXPECT_EQ(w.windows->opened.size(), 1u) << "the second window waits for the first";
    // Pays the gems alone. Closing this window both completes the first grant and lets the second
    // open its own, all before PayAndClose returns.
    w.windows->PayAndClose({ERewardType::GemCurrency});
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_EQ(w.windows->opened.size(), 2u) << "the first one's close opens the second";
    EXPECT_FALSE(second.IsCompleted());
    w.windows->PayAndClose({ERewardType::CoinCurrency});
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(w.service.promisedRewards().empty());
}

TEST(GrantRewardService, AWindowThatDoesNotOpenLeavesRewardsPromisedAndTheGrantEnds) {
    GrantWorld w;
    w.windows->refuseOpen = true;
    auto grant = w.service.GrantRewards({PendingRewardData::Gem(3)}, false, std::nullopt, false);
    // A refused window counts as an ordinary end and not as a fault, so a caller waiting on the
    // grant is released while the gems stay promised for a later one.
    EXPECT_TRUE(grant.IsCompletedSuccessfully());
    EXPECT_EQ(w.service.promisedRewards(), std::vector{PendingRewardData::Gem(3)});
}

TEST(GrantRewardService, AFailingStepEndsTheGrantAndKeepsItsRewardPromised) {
    GrantWorld w;
    w.story->holdSteps = true;
    auto grant = w.service.GrantRewards({R(ERewardType::RoomUnlock, "hall"), PendingRewardData::Coin(2)}, false,
                                        std::nullopt, false);
    // Fails the held step in place of releasing it; unlike a refused window, this reaches the
    // caller as a faulted grant.
    w.story->pending.front().TrySetException(std::make_exception_ptr(std::runtime_error("tower not loaded")));
    EXPECT_TRUE(grant.IsFaulted());
    // The room unlock is still listed because a step's record is removed after the step succeeds,
    // and the coins are still listed because their window was not reached.
    EXPECT_EQ(w.service.promisedRewards().size(), 2u);
    EXPECT_TRUE(w.windows->opened.empty());
}

// Disposed at the quit while a step plays: the step that ends in the
// teardown starts nothing more, and what it would have paid stays promised.
TEST(GrantRewardService, DisposedMidGrantTheNextGroupNeverStarts) {
    GrantWorld w;
    w.story->holdSteps = true;
    w.service.PromiseRewards({R(ERewardType::RoomUnlock, "hall"), R(ERewardType::StoryMessenger, "intro_arrival")});
    auto grant = w.service.GrantPromisedRewardsIfExist(false, std::nullopt, false, -1);
    ASSERT_EQ(w.story->steps.size(), 1u);
    // The order matters: disposing first means the held step ends in a service that is already
    // shut down.
    w.service.Dispose();
    w.story->Release();
    EXPECT_TRUE(grant.IsCompletedSuccessfully());
    EXPECT_EQ(w.story->steps.size(), 1u) << "the messenger's step never started";
    // The room unlock counts as well: its step did end, but after Dispose that end no longer
    // removes the record.
    EXPECT_EQ(w.service.promisedRewards().size(), 2u) << "both stay promised for the next start";
}

// Save and reload through the save service's field codec.
const Core::PersistentField& PromisedField(Core::PersistentRegistry& registry) {
    GrantRewardService::RegisterPersistence(registry);
    const Core::PersistentType* type = registry.FindByName("GrantRewardService");
    EXPECT_NE(type, nullptr);
    return type->fields().at(0);
}

TEST(GrantRewardPersistence, PromisedListSurvivesSaveAndReloadWithTypeNamesFirst) {
    Core::PersistentRegistry registry;
    const Core::PersistentField& field = PromisedField(registry);
    EXPECT_EQ(field.name, "_promisedRewards");

    GrantWorld w;
    w.service.PromiseRewards({R(ERewardType::General, "Leaf1"), PendingRewardData::Coin(7), R(ERewardType::Cleanup, "h_rug")});
    std::optional<std::string> text = field.write(w.service);
    ASSERT_TRUE(text);
    // An ordered parse keeps the keys as written. The default json type sorts them, and since "$"
    // sorts before letters it would show "$type" first whatever the text said.
    const auto stored = nlohmann::ordered_json::parse(*text);
    ASSERT_TRUE(stored.is_array());
    EXPECT_EQ(stored[0].begin().key(), "$type");
    EXPECT_EQ(stored[1]["$type"], Rewards::PromisedRewardList::kEntryTypeName);
    // The reward type is stored as its number, so the numeric value of CoinCurrency has to stay 2
    // for existing saves to read back correctly.
    EXPECT_EQ(stored[1]["type"], 2);

    // A second world starts with an empty list, so the records found in it can come from the text
    // alone.
    GrantWorld reloaded;
    std::string error;
    ASSERT_TRUE(field.read(reloaded.service, *text, error)) << error;
    EXPECT_EQ(reloaded.service.promisedRewards(), w.service.promisedRewards());
}

TEST(GrantRewardPersistence, OnlyTheClosedTypeIsReadAndBadEntriesAreDroppedAlone) {
    Core::PersistentRegistry registry;
    const Core::PersistentField& field = PromisedField(registry);
    const std::string name = Rewards::PromisedRewardList::kEntryTypeName;
    // Six entries, of which two survive. The others cover a foreign type name, a reward type
    // number that is not accepted, a negative count and a count of zero.
    const std::string text = R"([
        {"$type":")" + name + R"(","id":"CoinCurrency1","count":4,"type":2},
        {"$type":"System.Diagnostics.Process","id":"x","count":1,"type":2},
        {"id":"GemCurrency1","count":1,"type":4},
        {"$type":")" + name + R"(","id":"old","count":1,"type":1},
        {"$type":")" + name + R"(","id":"neg","count":-2,"type":0},
        {"$type":")" + name + R"(","id":"GemCurrency1","count":0,"type":4}])";
    GrantWorld w;
    std::string error;
    ASSERT_TRUE(field.read(w.service, text, error)) << error;
    // The order of the text is kept. The gem record has count 1, as in the entry without "$type",
    // and not the 0 of the last entry.
    EXPECT_EQ(w.service.promisedRewards(), (std::vector{PendingRewardData::Coin(4), R(ERewardType::GemCurrency, "GemCurrency1", 1)}));
    EXPECT_GE(testsupport::LogLinesWith("unknown type 'System.Diagnostics.Process'"), 1);
}

} // namespace
