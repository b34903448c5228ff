/*
 * Checks that ItemProgressService keeps discovery states, producible marks and item counts in step
 * with the field, the storage, the tool locks and the pending rewards. A test usually prepares
 * cells and fakes first, calls Start() to build and initialise the service, then changes one
 * source and reads the facade straight afterwards. The service and the test share the same field
 * state, facade and fakes, so a change made through a public reactive member is the only signal
 * the service gets. Results are read from the facade in DiscoveryWorld, as the service writes its
 * findings there.
 */
#include "DiscoveryFixture.h"

#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "rewards/service/IPendingRewardService.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace discoverytest;
using MergeScreen::Tools::EToolLockState;
using Orders::EStorageSlotState;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

namespace {

class FakeInventory final : public MergeScreen::Tools::IPlayerInventoryService {
public:
    const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const override { return mortar; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const override { return flask; }
    // Both tools begin Locked, so dust has no permanent source until a test raises the mortar's
    // state.
    rx::ReactiveProperty<EToolLockState> mortar{EToolLockState::Locked};
    rx::ReactiveProperty<EToolLockState> flask{EToolLockState::Locked};
};

class FakeSlot final : public Orders::IItemStorageSlotData {
public:
    FakeSlot(int32_t index, EStorageSlotState state) : _index(index), state(state) {}
    int32_t index() const override { return _index; }
    const rx::IReadOnlyReactiveProperty<EStorageSlotState>& stateRx() const override { return state; }
    const rx::IReadOnlyReactiveProperty<std::optional<Orders::StoredItemData>>& storedItemRx() const override {
        return stored;
    }
    int32_t _index;
    rx::ReactiveProperty<EStorageSlotState> state;
    rx::ReactiveProperty<std::optional<Orders::StoredItemData>> stored{std::nullopt};
};

class FakeStorage final : public Orders::IItemStorageService {
public:
    const std::vector<std::shared_ptr<Orders::IItemStorageSlotData>>& slots() const override { return _slots; }
    rx::Observable<Orders::StoredItemData> onItemReleaseFromStorageRx() const override { return released; }
    // The index is the list size before the push, so slots are numbered 0, 1, 2 in the order they
    // are added. Each slot lives behind a shared_ptr, which keeps the returned reference valid
    // when the vector grows.
    FakeSlot& Add(EStorageSlotState state) {
        auto slot = std::make_shared<FakeSlot>(static_cast<int32_t>(_slots.size()), state);
        _slots.push_back(slot);
        return *slot;
    }
    std::vector<std::shared_ptr<Orders::IItemStorageSlotData>> _slots;
    rx::Subject<Orders::StoredItemData> released;
};

class FakePending final : public Rewards::IPendingRewardService {
public:
    rx::Observable<PendingRewardData> onPendingRewardAddedRx() const override { return added; }
    rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const override { return removed; }
    const std::vector<PendingRewardData>& mergeFieldPendingRewards() const override { return stack; }
    // The reward joins the stack before it is announced, so a subscriber that reads
    // mergeFieldPendingRewards() in its callback already sees it.
    void AddReward(const PendingRewardData& reward) override {
        stack.push_back(reward);
        added.OnNext(reward);
    }
    // Goes through AddReward, so subscribers hear of each reward separately and an empty list
    // announces nothing.
    void AddRewards(const std::vector<PendingRewardData>& rewards) override {
        for (const auto& r : rewards) AddReward(r);
    }
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    // Takes out the first equal entry only, so of two equal rewards one stays. A reward that is
    // not in the stack is ignored without an announcement.
    void RemoveReward(const PendingRewardData& reward) override {
        auto it = std::find(stack.begin(), stack.end(), reward);
        if (it == stack.end()) return;
        stack.erase(it);
        removed.OnNext(reward);
    }
    // Public so that a test can fill it before Start() without raising an event; those rewards
    // then reach the service as its starting state.
    std::vector<PendingRewardData> stack;
    rx::Subject<PendingRewardData> added, removed;
};

// A 3x2 field: column 0 open, (1,0) semi-blocked, (1,1) blocked, column 2 open.
std::string Layout() {
    // The map key picks the cell to replace, while the row text carries its own coordinates, so
    // the two must agree.
    return OpenLayout(3, 2, {{{1, 0}, LayoutRow(1, 0, "SemiBlocked")}, {{1, 1}, LayoutRow(1, 1, "Blocked_1")}});
}

// The tracker is declared last and therefore destroyed first, while the world and the fakes it
// watches still exist.
class ItemProgressTrackerTest : public ::testing::Test {
protected:
    DiscoveryWorld world{3, 2, Layout()};
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    std::shared_ptr<FakePending> pending = std::make_shared<FakePending>();
    std::unique_ptr<ItemProgressService> tracker;

    // The result of At is dereferenced unchecked, so the coordinates must lie inside the 3x2 grid.
    HexCell& Cell(int c, int r) { return *world.state->At(c, r); }
    // Replaces whatever the cell held. Before Start() this sets up the starting field; afterwards
    // it acts as a drop that the service has to notice.
    std::shared_ptr<FieldItem> Put(int c, int r, const std::string& id) {
        auto item = std::make_shared<FieldItem>(world.Desc(id), Cell(c, r).coordinates());
        Cell(c, r).itemReactive(item);
        return item;
    }
    // Call it after the starting items, slots and rewards are in place, because Initialize() is
    // what takes them in.
    void Start() {
        tracker = std::make_unique<ItemProgressService>(world.facade, world.state, world.config, world.data, inventory,
                                                        storage, pending);
        tracker->Initialize();
    }
    ItemCounts Counts(const std::string& id) { return world.facade->GetItemCounts(id); }
};

TEST_F(ItemProgressTrackerTest, CellStateDecidesBetweenDiscoveredAndUnlocked) {
    // One leaf in each kind of cell: open, semi-blocked and blocked.
    Put(0, 0, "Leaf2");
    Put(1, 0, "Leaf3");
    Put(1, 1, "Leaf4");
    Start();

    // The states are flags. An open cell gives both of them, a semi-blocked cell only Discovered.
    EXPECT_EQ(world.StateOf("Leaf2"), EItemState::Discovered | EItemState::Unlocked);
    EXPECT_EQ(world.StateOf("Leaf3"), EItemState::Discovered);
    EXPECT_EQ(world.StateOf("Leaf4"), EItemState::None) << "a blocked cell shows nothing";
    EXPECT_EQ(Counts("Leaf3").field, 1) << "semi-blocked items count";
    EXPECT_EQ(Counts("Leaf4").field, 0);

    // The semi-blocked cell opens (a merge beside it): its item is unlocked and the blocked one discovered.
    Cell(1, 0).stateReactive(ECellState::Open);
    Cell(1, 1).stateReactive(ECellState::SemiBlocked);
    EXPECT_EQ(world.StateOf("Leaf3"), EItemState::Discovered | EItemState::Unlocked);
    EXPECT_EQ(world.StateOf("Leaf4"), EItemState::Discovered);
    EXPECT_EQ(Counts("Leaf4").field, 1);

    // A later drop is checked too.
    Put(2, 1, "Flower2");
    EXPECT_TRUE(world.Category("Flower").Item(2)->isUnlocked());
}

TEST_F(ItemProgressTrackerTest, UnlockedGeneratorMakesItsPermanentlySourcedProductsProducible) {
    Put(0, 0, "Leaf3");
    Put(1, 0, "Leaf4"); // semi-blocked: not made producible
    Put(2, 0, "Flower2");
    Start();
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Leaf3")));

    // The basket lies in an open cell and is unlocked, which shows that an unlocked generator is
    // not enough: it must also count as a permanent source.
    Put(0, 1, "Basket1");
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Leaf1"))) << "Basket1 is no permanent source";

    // Leaf1 becomes producible although it was never placed. Leaf4 is merely discovered and stays
    // out, and so do the flowers, although Flower2 lies in an open cell.
    Put(2, 1, "Basket2");
    EXPECT_TRUE(tracker->HasPermanentSource(world.Desc("Leaf1")));
    EXPECT_TRUE(world.facade->IsProducible(world.Desc("Leaf1")));
    EXPECT_TRUE(world.facade->IsProducible(world.Desc("Leaf3")));
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Leaf4")));
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Flower1")));
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Flower2")));

    // A leaf unlocked later is producible at once.
    Put(0, 0, "Leaf2");
    EXPECT_TRUE(world.facade->IsProducible(world.Desc("Leaf2")));
}

TEST_F(ItemProgressTrackerTest, DustHasASourceOnlyOnceTheMortarIsPastLocked) {
    Put(0, 0, "Dust2");
    Start();
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Dust2")));
    EXPECT_FALSE(world.Category("DustItem").Item(1)->isUnlocked());

    // ReadyToUnlock is already enough. It also unlocks Dust1, which is in no cell and was still
    // locked while only Dust2 had been placed.
    inventory->mortar.SetValue(EToolLockState::ReadyToUnlock);
    EXPECT_TRUE(tracker->HasPermanentSource(world.Desc("Dust2")));
    EXPECT_TRUE(world.Category("DustItem").Item(1)->isUnlocked());
    EXPECT_TRUE(world.facade->IsProducible(world.Desc("Dust1")));

    inventory->mortar.SetValue(EToolLockState::Unlocked);
    Put(0, 1, "Dust2");
    EXPECT_TRUE(world.facade->IsProducible(world.Desc("Dust2")));
}

TEST_F(ItemProgressTrackerTest, WithoutAMortarDustHasNoSource) {
    Put(0, 0, "Dust1");
    // The inventory, storage and pending services may be null. The field is still watched, so
    // Dust1 is unlocked and counted, but nothing can be its source.
    tracker = std::make_unique<ItemProgressService>(world.facade, world.state, world.config, world.data, nullptr,
                                                    nullptr, nullptr);
    tracker->Initialize();
    EXPECT_TRUE(world.Category("DustItem").Item(1)->isUnlocked());
    EXPECT_FALSE(world.facade->IsProducible(world.Desc("Dust1")));
    EXPECT_EQ(Counts("Dust1").field, 1);
}

TEST_F(ItemProgressTrackerTest, MovingAnItemIntoTheStorageKeepsItsTotal) {
    auto& bought = storage->Add(EStorageSlotState::Unlocked);
    auto& locked = storage->Add(EStorageSlotState::Locked);
    locked.stored.SetValue(Orders::StoredItemData{world.Desc("Leaf1"), {}});
    auto leaf = Put(0, 0, "Leaf1");
    Put(0, 1, "Leaf1");
    Start();
    // The first number counts items on the field, the second those in unlocked storage slots.
    EXPECT_EQ(Counts("Leaf1"), (ItemCounts{2, 0, 0})) << "a locked slot's item is not counted";

    // The move is two separate updates, one taking from the field and one adding to the storage: 2
    // + 0 becomes 1 + 1.
    Cell(0, 0).itemReactive(nullptr);
    bought.stored.SetValue(Orders::StoredItemData{leaf->descriptor(), {}});
    EXPECT_EQ(Counts("Leaf1"), (ItemCounts{1, 1, 0}));

    // Unlocking a slot that already holds an item adds that item, so the storage count goes from 1
    // to 2.
    locked.state.SetValue(EStorageSlotState::Unlocked);
    EXPECT_EQ(Counts("Leaf1"), (ItemCounts{1, 2, 0}));

    // Replacing an item in a cell moves one count from the old id to the new one.
    Cell(0, 1).itemReactive(std::make_shared<FieldItem>(world.Desc("Leaf2"), Cell(0, 1).coordinates()));
    EXPECT_EQ(Counts("Leaf1"), (ItemCounts{0, 2, 0}));
    EXPECT_EQ(Counts("Leaf2").field, 1);
    // The item stays in its cell, but a blocked cell does not count, so the field count drops from
    // 1 to 0.
    Cell(0, 1).stateReactive(ECellState::Blocked);
    EXPECT_EQ(Counts("Leaf2").field, 0);
}

TEST_F(ItemProgressTrackerTest, PendingRewardsCountByTheirAmount) {
    // Amounts are summed per id over all entries, so 2 + 3 gives 5 for Leaf2 and the gem entry
    // does not touch it.
    pending->stack = {PendingRewardData("Leaf2", 2, ERewardType::General),
                      PendingRewardData("Leaf2", 3, ERewardType::General),
                      PendingRewardData::Gem(5)};
    Start();
    EXPECT_EQ(Counts("Leaf2").pending, 5);

    // Only the entry equal in every compared part goes, which leaves 5 - 3 = 2.
    pending->RemoveReward(PendingRewardData("Leaf2", 3, ERewardType::General));
    EXPECT_EQ(Counts("Leaf2").pending, 2);
    pending->AddReward(PendingRewardData("Flower1", 4, ERewardType::General));
    // An amount of 0 adds nothing, so the count stays 4 and does not grow by one per entry.
    pending->AddReward(PendingRewardData("Flower1", 0, ERewardType::General));
    EXPECT_EQ(Counts("Flower1").pending, 4);
    pending->RemoveReward(PendingRewardData("Leaf2", 2, ERewardType::General));
    EXPECT_EQ(Counts("Leaf2").total(), 0);
}

TEST_F(ItemProgressTrackerTest, ForwardsTheFacadeAndStopsWatchingWhenDisposed) {
    Put(0, 0, "Leaf2");
    Start();
    // Addresses are compared, so the tracker must hand out the facade's own collection and not a
    // copy.
    EXPECT_EQ(&tracker->categoryStates(), &world.facade->categoryStates());
    EXPECT_TRUE(tracker->IsAllowedToProduce(world.Desc("Leaf2"), 0));

    // The drop below goes into an open cell and would unlock and count Flower2 if the service were
    // still subscribed.
    tracker->Dispose();
    Put(2, 0, "Flower2");
    EXPECT_FALSE(world.Category("Flower").Item(2)->isUnlocked());
    EXPECT_EQ(Counts("Flower2").field, 0);
}

} // namespace
