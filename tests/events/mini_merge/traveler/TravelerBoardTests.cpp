/*
 * Exercises the traveler event's board side and the rules behind it: merges, discoveries, the
 * collection book, the stash and the move to the next stage. Tests that need the whole chain use
 * OpenBoard, where board changes pass through the link to the event and a book claim leads to a
 * stash recompute. The others call the section, stash, collection-state and ordering classes
 * directly with small hand-made inputs. Item ids such as "mm_shell_3" come from the shared test
 * world, while short ids like "s1" are made up for one test.
 */
#include "TravelerWorld.h"

#include "events/mini_merge/traveler/MiniMergeCollectionSections.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBoardLink.h"
#include "events/mini_merge/traveler/MiniMergeTravelerCollectionsState.h"
#include "events/mini_merge/traveler/MiniMergeTravelerNewItemOrder.h"
#include "events/mini_merge/traveler/MiniMergeTravelerSideProductFallback.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStageAdvancer.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashCalculator.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace travelertest;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::LogLinesWith;
using State = MM::MiniMergeTravelerCollectionsState;
using Calc = MM::MiniMergeTravelerStashCalculator;
using Entry = MM::MiniMergeTravelerStashEntry;

// An active voyage run with its stage board open and the scene side linked as the overlay links it.
struct OpenBoard {
    OpenBoard() {
        event = world.Make();
        world.Activate(*event, world.Run(-1, 48));
        Open();
    }
    // Builds the board, then the recomputer on that board's state and queue, then the link that
    // uses both. Merges and claims take effect through the link only once Initialize has run.
    void Open() {
        // The link is built on parts of the current board, so it is dropped before that board is
        // replaced.
        link.reset();
        board = StageBoard(*event);
        recomputer = std::make_shared<MM::MiniMergeTravelerStashRecomputer>(*event, board->state, world.data->shared.get(), board->queue);
        link = std::make_unique<MM::MiniMergeTravelerBoardLink>(*event, board->service, board->state, board->queue, recomputer);
        link->Initialize();
    }
    // Two items of `id` side by side, the first dropped on the second.
    void Merge(const std::string& id, int column = 2, int row = 1) {
        board->Put(column, row, id);
        board->Put(column, row + 1, id);
        // The result appears in the target cell: Merge("mm_shell_2", 0, 0) leaves mm_shell_3 at
        // column 0, row 1.
        board->Drop(column, row, column, row + 1);
    }

    // Members are destroyed in reverse order, so the link goes first, then the recomputer, the
    // board, the event and the world they draw on.
    TravelerWorld world;
    std::shared_ptr<MiniMergeTravelerEvent> event;
    std::unique_ptr<boardtest::Board> board;
    std::shared_ptr<MM::MiniMergeTravelerStashRecomputer> recomputer;
    std::unique_ptr<MM::MiniMergeTravelerBoardLink> link;
};

TEST(MiniMergeTravelerBoardLink, MergingTheStageKeyOpensTheDoorOnceAndMergesSpawnTheirSideProducts) {
    OpenBoard open;
    open.Merge("mm_shell_2", 0, 0);
    ASSERT_EQ(open.board->queue->entries().size(), 1u) << "mm_shell_3's row has one side product, its \"#N/A\" skipped";
    EXPECT_EQ(open.board->queue->entries()[0].source, open.board->ItemAt(0, 1)) << "the merge result is the source";
    // Two mm_shell_3 make mm_shell_4, the key item of stage 1. This merge unlocks the door and
    // queues no side product.
    open.Merge("mm_shell_3", 2, 0);
    EXPECT_EQ(open.board->IdAt(2, 1), "mm_shell_4");
    EXPECT_TRUE(open.event->hasKeyRx().Value());
    EXPECT_EQ(LogLinesWith("[MiniMergeTravelerBoardLink] stage 1 key item 'mm_shell_4' merged — the door is unlocked."), 1);
    open.Merge("mm_shell_3", 3, 0);
    EXPECT_EQ(LogLinesWith("door is unlocked"), 1) << "a second key merge changes nothing";
    open.Merge("mm_shell_4", 4, 1);
    // No frame has run yet, so the queue still holds everything since the start: one pearl from
    // mm_shell_3, then a pearl and a coin from mm_shell_5.
    std::vector<std::string> queued;
    for (const auto& entry : open.board->queue->entries()) queued.push_back(entry.itemId);
    EXPECT_THAT(queued, ElementsAre("mm_pearl_1", "mm_pearl_1", "mm_coin_1")) << "the key merges brought none, mm_shell_5 two";
    EXPECT_EQ(open.board->queue->entries()[2].source, open.board->ItemAt(4, 2));
    // Side products are placed on the board's frame, not at the moment of the merge.
    open.board->Frame();
    EXPECT_TRUE(open.board->queue->isEmpty()) << "the board places them next to their source";
    EXPECT_TRUE(open.event->IsDiscovered("mm_pearl_1")) << "placed side products are discovered";

    // With no key, the watcher never reports an unlock, even for the id that was the key of stage
    // 1, but it still looks up side products. An empty id has none.
    MM::MiniMergeTravelerMergeWatcher lastStage(std::nullopt, open.event->mergeProducts());
    EXPECT_FALSE(lastStage.Evaluate("mm_shell_4").first) << "the last stage has no key";
    EXPECT_EQ(lastStage.Evaluate("mm_shell_3").second, (std::vector<std::string>{"mm_pearl_1"}));
    EXPECT_EQ(lastStage.Evaluate("").second, std::vector<std::string>{});
}

TEST(MiniMergeTravelerBoardLink, ItemsAreDiscoveredWhenTheirCellIsOpenBootItemsWithTheBootFlag) {
    // OpenBoard is not used because the items have to be on the board before the link is
    // initialized; that is what makes them boot items.
    TravelerWorld world;
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 48));
    auto board = StageBoard(*event);
    board->Put(2, 2, "mm_shell_2");
    board->Put(0, 5, "mm_pearl_3");   // Blocked_1
    board->Put(1, 5, "mm_pearl_2");   // SemiBlocked
    std::vector<std::pair<std::string, bool>> seen;
    // Subscribes before Initialize, since boot discoveries are raised during that call. The flag
    // is read inside the callback, while the discovery is being announced.
    auto sub = event->discoveredChanged().Subscribe([&](const std::string& id) { seen.emplace_back(id, event->isBootDiscovery()); });
    auto recomputer = std::make_shared<MM::MiniMergeTravelerStashRecomputer>(*event, board->state, world.data->shared.get(), board->queue);
    MM::MiniMergeTravelerBoardLink link(*event, board->service, board->state, board->queue, recomputer);
    link.Initialize();
    EXPECT_THAT(seen, ElementsAre(std::pair<std::string, bool>{"mm_shell_2", true})) << "covered items wait for their cell";
    board->Put(3, 3, "mm_shell_5");
    // Opening the cell is enough to discover the mm_pearl_3 already lying in it; no new item is
    // placed.
    board->Cell(0, 5).stateReactive(Orchardy::Scripts::MergeField::ECellState::Open);
    // This id was already discovered at boot, so it raises no further event.
    board->Put(4, 1, "mm_shell_2");
    EXPECT_THAT(seen, ElementsAre(std::pair<std::string, bool>{"mm_shell_2", true}, std::pair<std::string, bool>{"mm_shell_5", false},
                                  std::pair<std::string, bool>{"mm_pearl_3", false}));
    // The level comes from mm_shell_5, and the mm_shell_2 placed after it does not lower it.
    EXPECT_EQ(event->mainLevel(), 5);
    sub.Dispose();
}

TEST(MiniMergeTravelerBoardLink, CollectsAndBookClaimsRecomputeTheStash) {
    OpenBoard open;
    open.board->Put(2, 2, "mm_coin_2");
    EXPECT_TRUE(open.event->stash().empty()) << "nothing recomputed yet";
    // The claimed id has no discovered item behind it and is used to trigger the recompute. It
    // therefore adds nothing to the stash.
    open.event->ClaimSlot("mm_shell_9");
    EXPECT_FALSE(open.event->isStashStale()) << "the claim's recompute cleared the mark";
    // The board's coin (3) and the three seeded shells (no consumables) are counted.
    EXPECT_EQ(open.event->stash(), (std::vector<Entry>{{"CoinCurrency", "CoinCurrency", 3}}));
    // A discovery by itself is not relied on to refresh the stash; the claim on the next line does
    // that. The coin's 3 plus one owed slot make 4.
    open.event->MarkDiscovered("mm_shell_1");
    open.event->ClaimSlot("mm_unknown");
    EXPECT_EQ(open.event->stash(), (std::vector<Entry>{{"CoinCurrency", "CoinCurrency", 4}})) << "a discovered slot is owed one coin";
    // Disposing the link ends its reaction to claims, so the next one sets the stale mark and
    // nothing clears it.
    open.link->Dispose();
    open.event->ClaimSlot("mm_shell_1");
    EXPECT_TRUE(open.event->isStashStale()) << "with the board closed the stash stays stale";
}

// ---- the book -------------------------------------------------------------

MM::MiniMergeCollectionRow Row(std::optional<std::string> group, std::string category, std::vector<Rewards::RewardData> rewards = {}) {
    // Every row pays its slots in coins, since these tests look at grouping and bundles. Without a
    // third argument the row has no completion reward.
    return {std::move(group), std::move(category), "CoinCurrency", std::move(rewards)};
}

TEST(MiniMergeCollectionSections, GroupRowsShareASectionWhoseBundleIsItsFirstRowWithRewards) {
    // Six rows give three sections. " A " is trimmed and joins the other two "A" rows, even though
    // ungrouped rows lie between them. The last row has neither group nor category and yields no
    // section.
    const std::vector<MM::MiniMergeCollectionRow> rows{Row(" A ", "c1"), Row("A", "c2", {{"GemCurrency", 5, "GemCurrency"}}), Row(std::nullopt, "c3"),
                                                       Row("  ", "c4"), Row("A", "c5", {{"CoinCurrency", 9, "CoinCurrency"}}), Row(std::nullopt, "")};
    const auto sections = MM::MiniMergeCollectionSections::Build(rows);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].key, "A");
    EXPECT_TRUE(sections[0].isGroup);
    EXPECT_EQ(sections[0].members.size(), 3u);
    // The bundle row points into `rows`, so that vector must outlive the sections and must not be
    // resized. The 9 coins of "c5" are passed over because "c2" comes first.
    EXPECT_EQ(sections[0].bundleRow, &rows[1]);
    EXPECT_EQ(sections[0].completeRewards(), (std::vector<Rewards::RewardData>{{"GemCurrency", 5, "GemCurrency"}}));
    EXPECT_EQ(sections[1].key, "c3");
    EXPECT_FALSE(sections[1].isGroup);
    EXPECT_FALSE(sections[1].hasBundleReward());
    EXPECT_EQ(sections[2].key, "c4") << "a blank group is no group";
    EXPECT_EQ(MM::MiniMergeCollectionSections::GroupLocalizationKey("A"), "progressGroup_A");
}

TEST(MiniMergeTravelerCollectionsState, SlotsSectionsAndTheGrandRewardFollowDiscoveriesAndClaims) {
    const std::set<std::string> discovered{"a1", "a2", "a3", "b1"};
    std::set<std::string> claimed{"a1"}, bundles;
    // The returned lambda refers to the set itself and not to a copy, so ids inserted into
    // `claimed` and `bundles` further down are seen by later calls. The sets passed in must
    // therefore outlive it.
    const auto has = [](const std::set<std::string>& set) { return [&set](const std::string& id) { return set.count(id) > 0; }; };
    const State::SectionItems a{"A", {"a1", "a2", "a3", "a4", "a5"}, true};
    const auto section = State::EvaluateSection(a, has(discovered), has(claimed), has(bundles));
    // Claimed slots still count as discovered: a1, a2 and a3 make 3, of which a1 is claimed. With
    // a4 and a5 locked, the section is incomplete.
    EXPECT_EQ(section.discoveredCount, 3);
    EXPECT_EQ(section.claimedCount, 1);
    EXPECT_EQ(section.slots, (std::vector<State::Slot>{{"a1", State::SlotState::SlotClaimed}, {"a2", State::SlotState::ClaimableSlot},
                                                        {"a3", State::SlotState::ClaimableSlot}, {"a4", State::SlotState::Locked},
                                                        {"a5", State::SlotState::Locked}}));
    EXPECT_FALSE(section.isComplete);

    const State::SectionItems b{"B", {"b1"}, true};
    claimed.insert("b1");
    auto book = State::Evaluate({b}, has(discovered), has(claimed), has(bundles), false, true);
    // The bundle and the grand reward become claimable together; the grand reward does not wait
    // for the bundle to be claimed.
    EXPECT_TRUE(book.sections[0].isBundleClaimable);
    EXPECT_TRUE(book.sections[0].isBundleAutoClaimDue);
    EXPECT_TRUE(book.isGrandClaimable);
    EXPECT_TRUE(book.isGrandAutoClaimDue);
    bundles.insert("B");
    // With the bundle recorded and the fifth argument now true, nothing is left to claim.
    book = State::Evaluate({b}, has(discovered), has(claimed), has(bundles), true, true);
    EXPECT_FALSE(book.sections[0].isBundleClaimable);
    EXPECT_FALSE(book.isGrandClaimable);
    EXPECT_FALSE(book.hasAnyClaimable);

    EXPECT_FALSE(State::Evaluate({}, has(discovered), nullptr, nullptr, false, true).isGrandClaimable) << "an empty book has no grand reward";
    EXPECT_FALSE(State::Evaluate({b, {"E", {}, true}}, has(discovered), has(claimed), nullptr, false, true).isGrandClaimable)
        << "a section without items blocks the grand reward";
    // An empty id stays locked whatever the two flags say.
    EXPECT_EQ(State::EvaluateSlot("", true, true), State::SlotState::Locked);
}

TEST(MiniMergeTravelerEvent, BookClaimsAreRecordedOnceAndMarkTheStashStale) {
    TravelerWorld world;
    auto event = world.Make();
    int changes = 0;
    auto sub = event->collectionsChanged().Subscribe([&](const rx::Unit&) { ++changes; });
    EXPECT_TRUE(event->ClaimSlot("mm_shell_1"));
    EXPECT_FALSE(event->ClaimSlot("mm_shell_1"));
    EXPECT_FALSE(event->ClaimSlot(""));
    EXPECT_TRUE(event->ClaimCategoryBundle("sea"));
    EXPECT_FALSE(event->ClaimCategoryBundle("sea"));
    EXPECT_TRUE(event->ClaimGrand());
    EXPECT_FALSE(event->ClaimGrand());
    // Of the seven claims, three succeed and raise one change each. The repeats and the empty id
    // are refused and raise none.
    EXPECT_EQ(changes, 3);
    // No board link exists in this test, so nothing recomputes the stash and the mark remains.
    EXPECT_TRUE(event->isStashStale());
    EXPECT_TRUE(event->IsSlotClaimed("mm_shell_1"));
    EXPECT_TRUE(event->IsCategoryBundleClaimed("sea"));
    EXPECT_THAT(event->saveData().claimedSlots, ElementsAre("mm_shell_1"));
    sub.Dispose();
}

// ---- presentation order ---------------------------------------------------

TEST(MiniMergeTravelerNewItemOrder, WindowsFollowRevealsAndTheDoorWaitsForThem) {
    // OnMergeResult returns true only when the stage key is merged for the first time; OnRevealed
    // returns true when a window is queued. In this test level 6 and 7 items with a bar slot get
    // one, level 5 does not, and the key does despite its level of 3.
    MM::MiniMergeTravelerNewItemOrder order("key", false);
    EXPECT_FALSE(order.OnMergeResult("five", 5, true, true));
    EXPECT_FALSE(order.OnRevealed("five")) << "a level-5 item gets no window";
    EXPECT_FALSE(order.OnMergeResult("hidden", 7, true, false));
    EXPECT_FALSE(order.OnRevealed("hidden")) << "no bar slot, no window";
    order.OnMergeResult("six", 6, true, true);
    order.OnMergeResult("seven", 7, true, true);
    EXPECT_TRUE(order.OnMergeResult("key", 3, true, true));
    EXPECT_FALSE(order.OnMergeResult("key", 3, true, true)) << "the key unlocks once";
    EXPECT_TRUE(order.OnRevealed("six"));
    EXPECT_TRUE(order.OnRevealed("seven"));
    // The door is due once the key has been revealed and the window queue is empty.
    EXPECT_FALSE(order.TryTakeDoorUnlockDue()) << "the key waits for its reveal and two windows";
    EXPECT_TRUE(order.OnRevealed("key"));
    std::string id;
    ASSERT_TRUE(order.TryDequeueWindow(id));
    EXPECT_EQ(id, "six");
    ASSERT_TRUE(order.TryDequeueWindow(id));
    EXPECT_EQ(id, "seven");
    // The key's own window is still waiting, so taking "six" and "seven" is not enough. After the
    // third window the door is due, and it can be taken once.
    EXPECT_FALSE(order.TryTakeDoorUnlockDue());
    ASSERT_TRUE(order.TryDequeueWindow(id));
    EXPECT_EQ(id, "key");
    EXPECT_TRUE(order.TryTakeDoorUnlockDue());
    EXPECT_FALSE(order.TryTakeDoorUnlockDue());

    MM::MiniMergeTravelerNewItemOrder held("key", true);
    EXPECT_FALSE(held.OnMergeResult("key", 3, true, false)) << "a key held at load unlocks nothing";
    EXPECT_FALSE(held.TryTakeDoorUnlockDue());
}

// ---- the stash ------------------------------------------------------------

TEST(MiniMergeTravelerStashCalculator, OwesUnclaimedBookRewardsAndConsumablesSummedInOrderOfFirstAppearance) {
    TravelerWorld world;
    // Both rows belong to the group "sea", so its bundle needs s1, s2, s3 and p1. The bundle
    // contains a MiniMergeGeneral item as well as gems; the stash must leave the item out.
    const MM::MiniMergeCollectionRow shells{std::string("sea"), "shell", "CoinCurrency",
                                            {{"GemCurrency", 5, "GemCurrency"}, {"MiniMergeGeneral_item", 1, "MiniMergeGeneral"}}};
    const MM::MiniMergeCollectionRow pearls{std::string("sea"), "pearl", "EnergyCurrency", {}};
    const std::vector<Calc::BookRow> rows{{&shells, {"s1", "s2", "s3"}}, {&pearls, {"p1"}}};
    // This helper copies the set into the predicate, so the predicate does not depend on the
    // lifetime of its argument.
    const auto in = [](std::set<std::string> set) { return [set](const std::string& id) { return set.count(id) > 0; }; };
    const auto& shared = world.data->shared->data();
    struct Case {
        const char* name;
        std::set<std::string> discovered, claimed, bundles;
        bool grandClaimed;
        std::vector<std::string> board, queued;
        std::vector<Entry> expected;
    };
    // In the first case p1 is undiscovered, so neither bundle nor grand reward is owed and two
    // unclaimed slots give 2 coins. In the third, s1 and s3 give 2 coins and p1 gives 1 energy. In
    // the last, mm_coin_2 is worth 3 and mm_coin_1 is worth 1, which makes 4; the shell and
    // mm_piggy_1 add nothing, and mm_energy_2 gives 5.
    const Case cases[] = {
        {"slots discovered and not claimed", {"s1", "s2", "s3"}, {"s1"}, {}, false, {}, {}, {{"CoinCurrency", "CoinCurrency", 2}}},
        {"a complete book pays its bundle and grand reward, never an item",
         {"s1", "s2", "s3", "p1"}, {"s1", "s2", "s3", "p1"}, {}, false, {}, {}, {{"GemCurrency", "GemCurrency", 5}, {"Chest", "Container", 1}}},
        {"a claimed bundle leaves the unclaimed slots", {"s1", "s2", "s3", "p1"}, {"s2"}, {"sea"}, true, {}, {},
         {{"CoinCurrency", "CoinCurrency", 2}, {"EnergyCurrency", "EnergyCurrency", 1}}},
        {"board and queue consumables of one currency are one entry", {}, {}, {}, false, {"mm_coin_2", "mm_shell_1", "mm_piggy_1"},
         {"mm_coin_1", "mm_energy_2"}, {{"CoinCurrency", "CoinCurrency", 4}, {"EnergyCurrency", "EnergyCurrency", 5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc::Evaluate(rows, in(c.discovered), in(c.claimed), in(c.bundles), c.grandClaimed, Rewards::RewardData("Chest", 1, "Container"),
                                 c.board, c.queued, &shared),
                  c.expected)
            << c.name;
    // Null predicates are accepted when there are no book rows.
    EXPECT_EQ(Calc::Evaluate({}, nullptr, nullptr, nullptr, false, std::nullopt, {"mm_coin_3"}, {}, &shared),
              (std::vector<Entry>{{"CoinCurrency", "CoinCurrency", 8}}))
        << "without a book, consumables only";
    // Mind the field order: an entry is id, type, amount, but a reward is id, amount, type. The
    // coins add up to 5 + 3 = 8, and "x" with amount 0 creates no entry.
    EXPECT_EQ(Calc::Merge({{"coin", "CoinCurrency", 5}, {"gem", "GemCurrency", 1}}, {{"coin", 3, "CoinCurrency"}, {"x", 0, "CoinCurrency"}}),
              (std::vector<Entry>{{"coin", "CoinCurrency", 8}, {"gem", "GemCurrency", 1}}));
}

// ---- the stage advance ----------------------------------------------------

TEST(MiniMergeTravelerStageAdvancer, CarriesTheOpenBoardOntoTheStackSoSideProductsComeFirstThenTheBestItems) {
    OpenBoard open;
    std::string seed;
    // Empties the items the event starts with, so that the drop order checked below holds nothing
    // but what this test adds.
    while (open.event->queue().TryDequeue(seed)) {
    }
    open.event->EnqueueItem("p", 1);
    open.board->Put(0, 0, "mm_pearl_2");   // b2: a skin category
    open.board->Put(3, 3, "mm_shell_2");   // b1: the primary chain
    open.board->Put(0, 5, "mm_shell_7");   // under a Blocked cover: left behind
    open.board->Put(1, 5, "mm_coin_1");    // SemiBlocked: carried, a shared category ranks last
    open.board->queue->Enqueue("s1", nullptr);
    open.board->queue->Enqueue("s2", nullptr);
    MM::MiniMergeTravelerStageAdvancer advancer(*open.event, open.board->state, open.recomputer.get(), open.board->queue);
    EXPECT_FALSE(advancer.TryCommitAdvance()) << "no key yet";
    // A refused advance leaves the pending queue as it was, with just "p" in it.
    EXPECT_EQ(open.event->queue().count(), 1);
    open.event->GrantKey();
    ASSERT_TRUE(advancer.TryCommitAdvance());
    EXPECT_EQ(open.event->currentStage(), 2);
    EXPECT_TRUE(open.event->TryConsumeArrival());
    EXPECT_TRUE(open.recomputer->isBoardCarriedOver());
    EXPECT_TRUE(open.board->queue->isEmpty());
    EXPECT_EQ(LogLinesWith("[MiniMergeTravelerStageAdvancer] stage 2 entered; 3 item(s) carried over, 2 queued side product(s) moved to the "
                           "pending stack."),
              1);
    // The board is marked as carried over, so the coin is counted from the pending stack and not
    // from the board as well. Two owed slots plus 1 for mm_coin_1 give 3; counting the coin twice
    // would give 4.
    open.recomputer->Recompute();
    EXPECT_EQ(open.event->stash(), (std::vector<Entry>{{"CoinCurrency", "CoinCurrency", 3}}))
        << "two discovered slots and the carried coin, counted once from the stack";
    std::vector<std::string> drops;
    // Items moved by the advance go above "p", which was pending before. The queued side products
    // lie on top in their own order, and the ranked board items follow.
    for (std::string id; open.event->queue().TryDequeue(id);) drops.push_back(id);
    EXPECT_THAT(drops, ElementsAre("s1", "s2", "mm_shell_2", "mm_pearl_2", "mm_coin_1", "p"));

    using Advancer = MM::MiniMergeTravelerStageAdvancer;
    // In category "x", c leads with level 3, and a and b tie at level 2 and keep their board
    // order. Category comes before level: e and d are both level 9 but follow b, and d is last for
    // having no category.
    EXPECT_EQ(Advancer::OrderForReceive({{"a", "x", 2}, {"b", "x", 2}, {"c", "x", 3}, {"d", "", 9}, {"e", "y", 9}}, std::string("x"), {"y"}),
              (std::vector<std::string>{"c", "a", "b", "e", "d"}))
        << "the primary chain, then the skin's, higher levels first, then board order; no category ranks last";
    EXPECT_EQ(Advancer::OrderForReceive({{"a", "x", 2}, {"d", "", 9}}, std::nullopt, {}), (std::vector<std::string>{"d", "a"}))
        << "without a skin every item ranks alike and the level decides";
}

TEST(MiniMergeTravelerStageAdvancer, AnEmptyBoardStillAdvancesAndTheFallbackPushesOnTop) {
    OpenBoard open;
    open.event->GrantKey();
    // The recomputer and the side product queue are optional; without them the advance reports 0
    // queued side products.
    MM::MiniMergeTravelerStageAdvancer advancer(*open.event, open.board->state, nullptr, nullptr);
    ASSERT_TRUE(advancer.TryCommitAdvance());
    EXPECT_EQ(LogLinesWith("stage 2 entered; 0 item(s) carried over, 0 queued side product(s)"), 1);
    MM::MiniMergeTravelerSideProductFallback fallback(*open.event);
    fallback.Send("mm_pearl_1");
    std::string top;
    // The starting items were not drained here, so getting the pearl first shows that Send puts it
    // on top of them.
    ASSERT_TRUE(open.event->queue().TryDequeue(top));
    EXPECT_EQ(top, "mm_pearl_1");
}

} // namespace
