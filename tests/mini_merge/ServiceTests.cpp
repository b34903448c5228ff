/*
 * Exercises MiniMergeFieldService on small boards: taps on generators and collectables, drops,
 * spawns, clearing, side products and the two undo histories. Most tests build a Board from a
 * layout, subscribe to the service's streams, act, and then compare the recorded events with the
 * state of the cells. Events name cells by index, which is column * rows + row. Side products are
 * the one delayed path: they wait in a queue until Frame advances the tick, so the place of each
 * Frame call among the other steps matters.
 */
#include "BoardFixture.h"

#include "merge_field/model/FieldItemState.h"
#include "support/LogLines.h"

using namespace boardtest;
using testsupport::LogLinesWith;
using Status = MiniMergeFieldService::EActionStatus;

namespace {

// GoogleTest constructs the fixture anew for each test, so each one works on its own copy of the
// skin.
struct ServiceTest : Clocked {
    // Shell (4 levels, collected at 4 for 5 points), Berry (3), a consumable coin, an energy generator and a one-load one.
    std::shared_ptr<MiniMergeEventConfig> skin = [] {
        auto s = ChainSkin({{"Shell", 4}, {"Berry", 3}});
        auto coin = std::make_shared<MiniMergeItemCategoryConfig>();
        coin->id = "Coin";
        // The coin gives no progress points, which lets the tests tell its collect value apart
        // from the points it reports.
        coin->pointsPerCollect = 0;
        auto item = std::make_shared<MiniMergeItemConfig>();
        item->descriptor = {"coin", "Coin", 1, EItemType::Currency, "", true};
        coin->items = {item};
        s->categories.push_back(coin);
        // The crate holds 2 charges and takes 2 energy per tap, so 5 energy becomes 3 after one.
        // The basket holds a single charge and is gone once that is spent.
        AddGenerator(*s, {"crate", 60, 2, false, 2, {{"Shell_1", 1}}});
        AddGenerator(*s, {"basket", 0, 1, false, 0, {{"Berry_1", 1}}});
        // A single target of 100 keeps the 5 points of a collected Shell_4 visible, where a low
        // target would consume them by completing the level.
        s->tuning.levels = {MiniMergeLevelConfig{100, {}}};
        return s;
    }();
};

TEST_F(ServiceTest, GeneratorStatusesComeInTheirOrder) {
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> full;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) full[{c, r}] = {"Open", "Shell_4"};
    // Replaces the Shell_4 the loop put at (0,0), so the board stays full with the crate in it.
    full[{0, 0}] = {"Open", "crate"};
    Board board(skin, Layout(3, 2, full), "ctx", 0);
    std::vector<Status> announced;
    auto subscription = board.service->generatorTriggerStatusRx().Subscribe([&](const auto& s) { announced.push_back(s.second); });
    auto generator = board.GeneratorAt(0, 0);
    // Charges are checked first, then space, then energy. With 2 charges, no free cell and 0
    // energy the answer is NoSpace; with the charges spent it becomes NoCharges although the board
    // is still full. NoEnergy shows only on the roomy board, where 1 energy is short of the 2
    // needed.
    EXPECT_EQ(board.service->TriggerItem(generator), Status::NoSpace) << "full board, short of energy";
    generator->TrySpendCharge();
    generator->TrySpendCharge();
    EXPECT_EQ(board.service->TriggerItem(generator), Status::NoCharges) << "no charges, full board";
    Board roomy(skin, Layout(3, 2, {{{0, 0}, {"Open", "crate"}}}), "ctx", 1);
    EXPECT_EQ(roomy.service->TriggerItem(roomy.ItemAt(0, 0)), Status::NoEnergy);
    // The subscription belongs to the first board's service, so the NoEnergy answer of the second
    // board is not in the list.
    EXPECT_EQ(announced, (std::vector<Status>{Status::NoSpace, Status::NoCharges}));
    std::shared_ptr<MiniMergeGeneratorItem> none;
    // An item that is no generator gives None and leaves the output pointer null.
    EXPECT_EQ(board.service->GetGeneratorStatus(board.ItemAt(1, 0), none), Status::None);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ServiceTest, ATapOnAGeneratorProducesAndAnnounces) {
    Board board(skin, Layout(3, 2, {{{1, 0}, {"Open", "crate"}}}), "ctx", 5);
    std::vector<std::pair<HexCoordinates, int>> produced;
    auto subscription = board.service->itemsProducedCommandRx().Subscribe(
        [&](const auto& p) { produced.emplace_back(p.first, p.second->index()); });
    EXPECT_EQ(board.service->TriggerItem(board.ItemAt(1, 0)), Status::Success);
    ASSERT_EQ(produced.size(), 1u);
    EXPECT_EQ(produced[0].first, board.Cell(1, 0).coordinates());
    EXPECT_EQ(board.energy->amount(), 3);
    EXPECT_EQ(board.service->devHistory().historyCount(), 1u);
}

TEST_F(ServiceTest, AOneLoadGeneratorLeavesInTheSameTapAndACooldownOneStays) {
    Board board(skin, Layout(3, 2, {{{0, 0}, {"Open", "basket"}}, {{2, 0}, {"Open", "crate"}}}), "ctx", 10);
    std::vector<int> updated;
    auto subscription = board.service->cellItemUpdateRx().Subscribe([&](MiniMergeCell* c) { updated.push_back(c->index()); });
    const ItemPtr basket = board.ItemAt(0, 0);
    EXPECT_EQ(board.service->TriggerItem(basket), Status::Success);
    EXPECT_TRUE(board.Cell(0, 0).isEmpty());
    // One update is announced, for the cell the basket left. The produced item is not reported on
    // this stream.
    EXPECT_EQ(updated, (std::vector<int>{0}));
    EXPECT_EQ(board.service->TriggerItem(board.ItemAt(2, 0)), Status::Success);
    EXPECT_EQ(board.service->TriggerItem(board.ItemAt(2, 0)), Status::Success);
    EXPECT_EQ(board.IdAt(2, 0), "crate") << "a generator with a cooldown stays at 0 charges";
    EXPECT_EQ(board.GeneratorAt(2, 0)->charges(), 0);
}

TEST_F(ServiceTest, TapsCollectOnlyWhatTheRulesAllow) {
    Board board(skin, Layout(3, 2, {{{0, 0}, {"Open", "Shell_4"}}, {{0, 1}, {"SemiBlocked", "Shell_4"}}, {{1, 0}, {"Open", "coin"}},
                                    {{1, 1}, {"Open", "Shell_2"}}}));
    std::vector<std::tuple<int, std::string, int>> collected;
    auto subscription = board.service->itemCollectedRx().Subscribe([&](const auto& c) {
        collected.emplace_back(std::get<0>(c)->index(), std::get<1>(c)->descriptor().id, std::get<2>(c));
    });
    // Success does not mean collected: a tap that merely selects the item returns it as well, so
    // the selection and the cell have to be checked too.
    const ItemPtr semi = board.ItemAt(0, 1);
    EXPECT_EQ(board.service->TriggerItem(semi), Status::Success);
    EXPECT_EQ(board.state->selectedItemRx().Value(), semi) << "a collectable in a SemiBlocked cell is only selected";
    const ItemPtr coin = board.ItemAt(1, 0);
    EXPECT_EQ(board.service->TriggerItem(coin), Status::Success);
    EXPECT_EQ(board.state->selectedItemRx().Value(), coin) << "a consumable worth 0 is selected";
    EXPECT_EQ(board.IdAt(1, 0), "coin");
    // Focus is set first so that there is something for the collection to clear.
    board.service->FocusOnItem(board.ItemAt(0, 0));
    EXPECT_EQ(board.service->TriggerItem(board.ItemAt(0, 0)), Status::Success);
    EXPECT_TRUE(board.Cell(0, 0).isEmpty());
    EXPECT_EQ(board.progress->pointsRx().Value(), 5);
    EXPECT_EQ(board.state->focusedItemRx().Value(), nullptr) << "removing the focused item clears focus and selection";
    EXPECT_EQ(board.state->selectedItemRx().Value(), nullptr);
    // With a collect value above 0 the same coin, which the earlier tap only selected, is now
    // collected.
    board.collectValue->value = 3;
    EXPECT_EQ(board.service->TriggerItem(board.ItemAt(1, 0)), Status::Success);
    EXPECT_TRUE(board.Cell(1, 0).isEmpty());
    // The last field is the progress points, so the coin reports 0 although its collect value is
    // 3. Its cell (1,0) has index 1 * 2 + 0 = 2.
    EXPECT_EQ(collected, (std::vector<std::tuple<int, std::string, int>>{{0, "Shell_4", 5}, {2, "coin", 0}}));
}

TEST_F(ServiceTest, ALateGateApprovalFindsTheCellChangedAndDoesNothing) {
    auto gate = std::make_shared<LaterGate>();
    Board board(skin, Layout(3, 1, {{{0, 0}, {"Open", "coin"}}}), "ctx", 100, nullptr, gate);
    board.collectValue->value = 1;
    // Success is returned as soon as the request is handed to the gate; the collection itself
    // waits in the pending callback.
    EXPECT_EQ(board.service->TriggerItem(board.ItemAt(0, 0)), Status::Success);
    ASSERT_EQ(gate->pending.size(), 1u);
    EXPECT_EQ(board.IdAt(0, 0), "coin") << "nothing is collected before the gate approves";
    // Puts another item in the same cell while the approval is outstanding. The callback must
    // notice that the cell no longer holds the coin, otherwise it would collect Shell_1 or pay for
    // an item that has gone.
    board.service->Remove(board.ItemAt(0, 0), false);
    board.Put(0, 0, "Shell_1");
    gate->pending[0]();
    EXPECT_EQ(board.IdAt(0, 0), "Shell_1");
    EXPECT_EQ(board.service->CollectItem(board.Cell(0, 0), nullptr, 1), Status::None);
}

TEST_F(ServiceTest, DropsMergeSwapOrReturn) {
    Board board(skin, Layout(4, 2, {{{0, 0}, {"Open", "Shell_1"}},
                                    {{0, 1}, {"Open", "Shell_1"}},
                                    {{1, 0}, {"SemiBlocked", "Berry_1"}},
                                    {{1, 1}, {"SemiBlocked", "Shell_1"}},
                                    {{2, 0}, {"Blocked_1", ""}},
                                    {{3, 0}, {"Open", "Berry_2"}}}));
    std::vector<std::string> events;
    auto s1 = board.service->cellItemReturnedRx().Subscribe([&](MiniMergeCell* c) { events.push_back("return " + std::to_string(c->index())); });
    auto s2 = board.service->cellItemsSwappedRx().Subscribe(
        [&](const auto& p) { events.push_back("swap " + std::to_string(p.first->index()) + ">" + std::to_string(p.second->index())); });
    auto s3 = board.service->cellItemsMergedRx().Subscribe(
        [&](const auto& p) { events.push_back("merge " + std::to_string(p.first->index()) + ">" + std::to_string(p.second->index())); });
    auto s4 = board.service->itemMergedResultRx().Subscribe([&](const ItemPtr& r) { events.push_back("result " + r->descriptor().id); });
    // The first four drops each send the item back to cell 0, so the next one can start from there
    // again. The fifth moves it to (2,1), which is why the sixth starts from that cell; reordering
    // the drops breaks the chain.
    board.Drop(0, 0, 1, 0); // a SemiBlocked cell with another item
    board.Drop(0, 0, 2, 0); // Blocked
    board.Drop(0, 0, nullptr);
    board.Drop(0, 0, 0, 0); // its own cell
    board.Drop(0, 0, 2, 1); // an empty Open cell: a move
    board.Drop(2, 1, 1, 1); // an equal item in a SemiBlocked cell: a merge opening it
    // With two rows per column, (2,1) is 2 * 2 + 1 = 5 and (1,1) is 3. The result item is
    // announced before the merge event that names the two cells.
    EXPECT_EQ(events, (std::vector<std::string>{"return 0", "return 0", "return 0", "return 0", "swap 0>5", "result Shell_2",
                                                "merge 5>3"}));
    EXPECT_EQ(board.Cell(1, 1).stateReactive(), ECellState::Open);
    EXPECT_EQ(board.IdAt(1, 1), "Shell_2");
    EXPECT_EQ(board.state->selectedItemRx().Value(), board.ItemAt(1, 1));
    events.clear();
    board.Drop(3, 0, 0, 1); // different items in open cells exchange places
    EXPECT_EQ(events, (std::vector<std::string>{"swap 6>1"}));
    EXPECT_EQ(board.IdAt(0, 1), "Berry_2");
    EXPECT_EQ(board.IdAt(3, 0), "Shell_1");
}

TEST_F(ServiceTest, AMergeWithoutANextLevelReturnsTheDropAndChangesNothing) {
    // Cuts the chain down to levels 1 and 2 with neither marked as the highest, so two Shell_2
    // items look mergeable until the lookup of level 3 fails.
    auto broken = ChainSkin({{"Shell", 3}});
    broken->categories[0]->items[2]->descriptor.isLvlMax = false;
    broken->categories[0]->items[1]->descriptor.isLvlMax = false;
    broken->categories[0]->items.pop_back(); // level 2 no longer has a next level, and is not marked max
    // The categories were edited after the skin was built, so lookups cached from the full chain
    // have to be discarded before the board uses it.
    broken->InvalidateCaches();
    // The log is shared across tests; clearing it makes the count below cover this test alone.
    platform::Log::ClearRecent();
    // The target is SemiBlocked so that opening the cell before the result is known would show up
    // as a changed state.
    Board board(broken, Layout(2, 1, {{{0, 0}, {"Open", "Shell_2"}}, {{1, 0}, {"SemiBlocked", "Shell_2"}}}));
    std::vector<int> returned;
    auto subscription = board.service->cellItemReturnedRx().Subscribe([&](MiniMergeCell* c) { returned.push_back(c->index()); });
    const ItemPtr a = board.ItemAt(0, 0), b = board.ItemAt(1, 0);
    board.Drop(0, 0, 1, 0);
    EXPECT_EQ(returned, (std::vector<int>{0}));
    // Compares pointers, not ids: the items must be the same objects, not new ones of the same
    // kind.
    EXPECT_EQ(board.ItemAt(0, 0), a);
    EXPECT_EQ(board.ItemAt(1, 0), b);
    EXPECT_EQ(board.Cell(1, 0).stateReactive(), ECellState::SemiBlocked);
    EXPECT_TRUE(board.sounds->played.empty());
    EXPECT_EQ(board.service->devHistory().historyCount(), 0u);
    EXPECT_EQ(LogLinesWith("[MiniMergeFieldService] 'Shell_2' and 'Shell_2' cannot merge: no item of level 3 in chain 'Shell' (config "
                           "'code_skin', additional item source included) — the item goes back to its cell."),
              1);
}

TEST_F(ServiceTest, SpawnsResolveFindACellAndSayWhereFrom) {
    platform::Log::ClearRecent();
    Board board(skin, Layout(3, 2));
    std::vector<std::string> events;
    auto s1 = board.service->cellItemUpdateRx().Subscribe([&](MiniMergeCell* c) { events.push_back("update " + std::to_string(c->index())); });
    auto s2 = board.service->itemSpawnedFromOriginRx().Subscribe(
        [&](const auto& p) { events.push_back("from " + std::to_string(p.first->index()) + " x" + std::to_string(int(p.second.x * 100))); });
    EXPECT_FALSE(board.service->TrySpawnItem("ghost"));
    EXPECT_EQ(LogLinesWith("MiniMergeFieldService.TrySpawnItem: unknown item id 'ghost' in config 'code_skin' — nothing spawned"), 1);
    EXPECT_TRUE(board.service->DebugSpawn("Shell_1"));
    EXPECT_EQ(board.IdAt(1, 0), "Shell_1") << "middle column, bottom row";
    // A spawn with an origin is announced on the origin stream and not as a cell update. The x of
    // 1.5 is recorded as 150 to compare whole numbers.
    EXPECT_TRUE(board.service->TrySpawnItem("Berry_1", platform::Vector3(1.5f, 0, 0), HexCoordinates::FromOffsetCoordinates(2, 1)));
    EXPECT_EQ(board.IdAt(2, 1), "Berry_1");
    EXPECT_EQ(events, (std::vector<std::string>{"update 2", "from 5 x150"}));
    board.service->HighlightItems("  ", true);
    std::vector<ItemHighlightRequest> requests;
    auto s3 = board.service->itemHighlightRequestedRx().Subscribe([&](const ItemHighlightRequest& r) { requests.push_back(r); });
    // A blank id produces no request, so only the Shell_1 call reaches the subscriber.
    board.service->HighlightItems("   ", true);
    board.service->HighlightItems("Shell_1", true);
    EXPECT_EQ(requests, (std::vector<ItemHighlightRequest>{{"Shell_1", true}}));
}

TEST_F(ServiceTest, ClearFieldOpensCellsAndRemovesItemsButMayKeepGenerators) {
    Board board(skin, Layout(3, 1, {{{0, 0}, {"Blocked_1", "Shell_1"}}, {{1, 0}, {"SemiBlocked", "crate"}}, {{2, 0}, {"Open", "Berry_1"}}}));
    // Keeping generators spares the item only: the SemiBlocked cell under the crate is opened like
    // the others.
    board.service->ClearField(false);
    EXPECT_EQ(board.Cell(0, 0).stateReactive(), ECellState::Open);
    EXPECT_EQ(board.Cell(1, 0).stateReactive(), ECellState::Open);
    EXPECT_TRUE(board.Cell(0, 0).isEmpty());
    EXPECT_EQ(board.IdAt(1, 0), "crate");
    EXPECT_TRUE(board.Cell(2, 0).isEmpty());
    board.service->ClearField(true);
    EXPECT_TRUE(board.Cell(1, 0).isEmpty());
    EXPECT_EQ(board.service->playerHistory().historyCount(), 0u) << "the player has no undo";
}

TEST_F(ServiceTest, SideProductsDrainOnceTheFrameAfterBoardEvents) {
    Board board(skin, Layout(3, 2, {{{0, 0}, {"Open", "Shell_1"}}, {{1, 0}, {"Open", "Shell_1"}}, {{2, 0}, {"Open", "Berry_1"}},
                                    {{2, 1}, {"Open", "Berry_1"}}}));
    // Runs off the initial drain, so that the later Frame calls show only drains caused by board
    // events.
    board.Frame(); // the drain at subscription finds nothing
    board.Drop(0, 0, 1, 0);
    const ItemPtr result = board.ItemAt(1, 0);
    board.queue->Enqueue("Shell_3", result);
    board.queue->Enqueue("Berry_3", result);
    // A second board event in the same frame must neither drain the queue at once nor cause a
    // second drain later.
    board.Drop(2, 0, 2, 1);
    EXPECT_EQ(board.queue->itemIds().size(), 2u) << "nothing drains within the frame";
    // The nearest cell has to be worked out before the frame, because the drain fills it.
    int nearest = -1;
    ASSERT_TRUE(board.state->GetEmptyCellSpiral(result->coordinates, nearest));
    std::vector<int> spawned;
    auto subscription = board.service->itemSpawnedFromOriginRx().Subscribe([&](const auto& p) { spawned.push_back(p.first->index()); });
    board.Frame();
    EXPECT_TRUE(board.queue->isEmpty());
    ASSERT_EQ(spawned.size(), 2u) << "both in one drain";
    EXPECT_EQ(spawned[0], nearest) << "oldest first, in spiral order around the source";
    EXPECT_EQ((*board.state)[spawned[0]]->itemReactive()->descriptor().id, "Shell_3");
    EXPECT_EQ((*board.state)[spawned[1]]->itemReactive()->descriptor().id, "Berry_3");
    // All four free cells touch (1,0), because odd columns are raised, so both products must land
    // at distance 1.
    for (int index : spawned) EXPECT_EQ(result->coordinates.DistanceTo((*board.state)[index]->coordinates()), 1);
    board.Frame();
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(ServiceTest, SideProductsWaitForRoomAndFollowTheirSourceThroughMerges) {
    // Full but for one cell: (2,1).
    Board board(skin, Layout(3, 2, {{{0, 0}, {"Open", "Shell_1"}}, {{1, 0}, {"Open", "Shell_1"}}, {{2, 0}, {"Open", "Shell_2"}},
                                    {{0, 1}, {"Open", "Berry_3"}}, {{1, 1}, {"Open", "Berry_3"}}}));
    board.Frame();
    // The merge leaves (0,0) and (2,1) free, room for two of the three products queued next.
    board.Drop(0, 0, 1, 0); // Shell_2 at (1,0); (0,0) frees
    const ItemPtr first = board.ItemAt(1, 0);
    board.queue->Enqueue("Berry_1", first);
    board.queue->Enqueue("Berry_1", first);
    board.queue->Enqueue("Berry_1", first);
    board.Frame();
    EXPECT_EQ(board.queue->itemIds().size(), 1u) << "one waits for room";
    // The merge does two things at once: it frees the cell the last product needs and replaces its
    // source. The queue entry must point to the new Shell_3 straight away, or the product would
    // count as having lost its source and go to the fallback.
    board.Drop(1, 0, 2, 0); // its source merges into Shell_3 at (2,0), freeing (1,0)
    EXPECT_EQ(board.queue->entries()[0].source, board.ItemAt(2, 0));
    board.Frame();
    EXPECT_TRUE(board.queue->isEmpty());
    EXPECT_EQ(board.IdAt(1, 0), "Berry_1");
    EXPECT_TRUE(board.fallback->sent.empty());
}

TEST_F(ServiceTest, ASideProductWhoseSourceLeftGoesToTheFallbackFirst) {
    Board board(skin, Layout(3, 1, {{{0, 0}, {"Open", "Shell_4"}}, {{1, 0}, {"Open", "Shell_1"}}}));
    board.Frame();
    board.queue->Enqueue("Berry_1", board.ItemAt(1, 0));
    // Queued behind an entry whose source stays on the board, so the two must be told apart by
    // source and not by position.
    board.queue->Enqueue("Berry_2", board.ItemAt(0, 0));
    board.service->TriggerItem(board.ItemAt(0, 0)); // collected
    board.Frame();
    EXPECT_EQ(board.fallback->sent, (std::vector<std::string>{"Berry_2"}));
    EXPECT_TRUE(board.queue->isEmpty());
    // Both free cells lie next to the source at (1,0), so either is accepted and the spiral's
    // direction is not fixed here.
    EXPECT_TRUE(board.IdAt(0, 0) == "Berry_1" || board.IdAt(2, 0) == "Berry_1");
}

TEST_F(ServiceTest, WithoutAFallbackALostSideProductIsLoggedAndDropped) {
    platform::Log::ClearRecent();
    Board board(skin, Layout(2, 1));
    MiniMergeSideProductQueue& queue = *board.queue;
    // The fixture's service listens to the same queue and tick and has a fallback, so it must stop
    // before the bare one takes over; otherwise it could handle the entry first.
    board.service->Dispose();
    MiniMergeFieldService::Dependencies d;
    // The fallback is left unset, as are the other dependencies not named here, and the service
    // has to run without them.
    d.fieldState = board.state;
    d.config = board.skin;
    d.itemCreator = board.creator;
    d.progress = board.progress;
    d.sideProductQueue = board.queue;
    d.frameTick = board.tick.AsObservable();
    MiniMergeFieldService bare(std::move(d));
    bare.Initialize();
    // A null source is treated like one that has left the board.
    queue.Enqueue("Berry_1", nullptr);
    board.Frame();
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(LogLinesWith("[MiniMergeFieldService] side product 'Berry_1' lost its source and no IMiniMergeSideProductFallback is bound — dropped."), 1);
}

TEST_F(ServiceTest, RemovalsGoToTheDevelopmentHistoryAndThePlayersOnlyWhenAsked) {
    Board board(skin, Layout(2, 1, {{{0, 0}, {"Open", "Shell_1"}}, {{1, 0}, {"Open", "Shell_2"}}}));
    // The flag adds the removal to the player's history as well; the development history records
    // both removals, hence 1 and 2 entries.
    board.service->Remove(board.ItemAt(0, 0), true);
    board.service->Remove(board.ItemAt(1, 0), false);
    EXPECT_EQ(board.service->playerHistory().historyCount(), 1u);
    EXPECT_EQ(board.service->devHistory().historyCount(), 2u);
    board.service->Undo();
    EXPECT_EQ(board.IdAt(0, 0), "Shell_1");
    // The newest development entry is the removal of Shell_2, so this restores (1,0). Redoing it
    // empties the cell again and leaves it as the only free one, which the last check relies on.
    board.service->UndoDev();
    EXPECT_EQ(board.IdAt(1, 0), "Shell_2");
    board.service->RedoDev();
    EXPECT_TRUE(board.Cell(1, 0).isEmpty());
    MiniMergeCell* cell = nullptr;
    MergeField::FieldItemState saved;
    saved.itemId = "Berry_1";
    // The saved state sets only an item id, so the service picks the cell itself and returns it
    // through the pointer, which starts as null.
    board.service->CreateFieldItemFromState(saved, cell);
    EXPECT_EQ(cell, &board.Cell(1, 0));
}

} // namespace
