/*
 * Covers what a player can do with a single item through FieldItemActions: sell, delete, mill,
 * feed to the flask, store, and sell or pop a bubble, along with clearing the field and skipping a
 * cooldown. The flask and the storage are fakes that keep their contents in public members, while
 * the field service, the currencies and the undo history come from RulesTest. Actions on a dragged
 * item read it from capturedItem, so those tests call Capture first. Most tests act, compare cells
 * and balances, and then call Undo to see whether the step was recorded.
 */
#include "../production/RulesFixture.h"

#include "core/time/TimerV2.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/boosters/IFieldFlask.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/BubbleState.h"
#include "merge_field/model/FieldItemExtension.h"
#include "rewards/currency/ICurrencyService.h"

#include <gtest/gtest.h>

using namespace rulestest;
using namespace std::chrono_literals;

namespace {

// Feed adds the item's level and UnFeed takes the same amount off, so Leaf3 moves the value by 3
// each way. Nothing stops the value at zero, so an undo that should not have run shows up as a
// negative number. Feed does not look at status either: refusing is left to the caller.
class FakeFlask final : public IFieldFlask {
public:
    EFlaskFeedStatus GetFeedStatus(const FieldItem&) const override { return status; }
    void Feed(const FieldItem& item) override { value += item.descriptor().lvl; }
    void UnFeed(const FieldItem& item) override { value -= item.descriptor().lvl; }
    int32_t valueProgress() const override { return value; }
    uint8_t stage() const override { return 1; }
    float progress() const override { return 0.5f; }
    rx::Observable<bool> onBrokenChangedRx() const override { return broken.AsObservable(); }
    EFlaskFeedStatus status = EFlaskFeedStatus::Succes;
    // Stands for the flask breaking or being whole again; a test publishes the change by hand, and
    // value is not touched by it.
    rx::Subject<bool> broken;
    int32_t value = 0;
};

// Two bought slots; a release empties its slot before publishing, as the storage does.
class FakeStorage final : public IFieldItemStorage {
public:
    const std::vector<std::shared_ptr<Orders::IItemStorageSlotData>>& slots() const override { return _slots; }
    rx::Observable<Orders::StoredItemData> onItemReleaseFromStorageRx() const override { return released.AsObservable(); }
    // The bubble is checked before the slots, so a bubbled item gets CantStoreBubble even when the
    // storage is full.
    EActionStatus GetStoreStatus(const FieldItem& item) const override {
        if (item.isBubbled()) return EActionStatus::CantStoreBubble;
        return FreeSlot() >= 0 ? EActionStatus::Success : EActionStatus::StorageFull;
    }
    // Takes the preferred slot if it is 0 or 1 and free, otherwise the first free one. With slot 0
    // taken, a preferred 0 ends in slot 1, and -1 asks for any slot. When both are taken it
    // returns -1 and stores nothing.
    int32_t StoreItem(const FieldItem& item, int32_t preferredSlot) override {
        const bool preferredIsFree = preferredSlot >= 0 && preferredSlot < 2 && !stored[preferredSlot];
        const int32_t slot = preferredIsFree ? preferredSlot : FreeSlot();
        // Keeps the descriptor and a state record, not the field item itself, so the item can
        // leave the field afterwards.
        if (slot >= 0) stored[slot] = Orders::StoredItemData{item.descriptor(), *FieldItemExtension::ToState(&item)};
        return slot;
    }
    void RemoveItem(int32_t slotIndex) override { stored[slotIndex].reset(); }
    // The slot has to be filled. The record is copied out first because the reset destroys it, and
    // gets its slot number here because StoreItem does not set one.
    void Release(int32_t slotIndex) {
        auto record = *stored[slotIndex];
        record.slotIndex = slotIndex;
        stored[slotIndex].reset();
        released.OnNext(record);
    }
    int32_t FreeSlot() const {
        for (int32_t i = 0; i < 2; ++i)
            if (!stored[i]) return i;
        return -1;
    }
    std::optional<Orders::StoredItemData> stored[2];
    rx::Subject<Orders::StoredItemData> released;

private:
    // Stays empty, as the tests read stored instead.
    std::vector<std::shared_ptr<Orders::IItemStorageSlotData>> _slots;
};

class ItemActionsTest : public RulesTest {
protected:
    // The base class goes first because the service it provides is handed over as a raw pointer.
    // Flask and storage are shared with the test, which changes them after the actions are built.
    void SetUp() override {
        RulesTest::SetUp();
        FieldItemActions::Dependencies deps;
        deps.service = service.get();
        deps.flask = flask;
        deps.itemStorage = storage;
        actions = std::make_unique<FieldItemActions>(deps);
    }
    void TearDown() override {
        // The actions go before the base class is torn down, since they hold that raw pointer to
        // the service.
        actions.reset();
        RulesTest::TearDown();
    }
    // Takes whatever the cell holds at this moment, so the item has to be put there first. The
    // item also stays in its cell, unlike one that a drag has moved away.
    void Capture(int c, int r) { world.state->capturedItem().SetValue(Cell(c, r).itemReactive()); }
    Rewards::ICurrencyStorage& Gems() { return world.currency->gemsStorage(); }

    std::shared_ptr<FakeFlask> flask = std::make_shared<FakeFlask>();
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    std::unique_ptr<FieldItemActions> actions;
};

TEST_F(ItemActionsTest, SellingPaysCoinsAndTheInfoBoxCanTakeItBack) {
    // Selling is allowed by category from a configured tier; tier 1 admits the Leaf3 used here.
    world.config->GetItemCategoryConfig("Leaf").allowToSellFromTier = 1;
    auto& coins = world.currency->coinStorage();
    const int32_t before = coins.promisedAmount();
    actions->Sell(Put(1, 0, "Leaf3"));
    EXPECT_EQ(IdAt(1, 0), "");
    // Leaf3 sells for 3 coins, and the undo below takes exactly those back.
    EXPECT_EQ(coins.promisedAmount(), before + 3);
    EXPECT_TRUE(service->Undo());
    EXPECT_EQ(IdAt(1, 0), "Leaf3");
    EXPECT_EQ(coins.promisedAmount(), before);
}

TEST_F(ItemActionsTest, DeletingReachesTheUserHistoryOnlyWhenAsked) {
    actions->Remove(Put(0, 0, "Leaf1"), false);
    EXPECT_EQ(IdAt(0, 0), "");
    // Nothing to undo: the first delete was not asked to go into the history.
    EXPECT_FALSE(service->Undo());
    actions->Remove(Put(1, 0, "Leaf2"), true);
    EXPECT_TRUE(service->Undo());
    EXPECT_EQ(IdAt(1, 0), "Leaf2");
}

// Blocked and semi-blocked cells both end up open, and the item that lay in the semi-blocked cell
// is cleared as well. The generator goes only with the second call, which includes generators.
TEST_F(ItemActionsTest, ClearingWithoutGeneratorsOpensBlockedCellsAndKeepsGenerators) {
    Cell(3, 1).stateReactive(ECellState::Blocked);
    Cell(2, 1).stateReactive(ECellState::SemiBlocked);
    PutGenerator(0, 0, "Basket");
    Put(1, 0, "Leaf1");
    Put(2, 1, "Leaf2");
    actions->ClearField(false);
    EXPECT_EQ(Cell(3, 1).stateReactive(), ECellState::Open);
    EXPECT_EQ(Cell(2, 1).stateReactive(), ECellState::Open);
    EXPECT_EQ(IdAt(0, 0), "Basket");
    EXPECT_EQ(IdAt(1, 0), "");
    EXPECT_EQ(IdAt(2, 1), "");
    actions->ClearField(true);
    EXPECT_EQ(IdAt(0, 0), "");
}

TEST_F(ItemActionsTest, TheMortarGrindsItemsButNeverDustAndTheTutorialItemCannotBeUndone) {
    std::vector<HexCell*> returned;
    auto sub = service->streams().cellItemReturnedRx.Subscribe([&](HexCell* c) { returned.push_back(c); });
    Put(0, 0, "Dust1");
    Capture(0, 0);
    EXPECT_FALSE(actions->TryToMillCapturedItem());
    // A refused item is sent back to its cell, which the view learns from this event.
    EXPECT_EQ(returned, std::vector<HexCell*>{&Cell(0, 0)});
    // A bubbled item is refused too, although the same Leaf2 without a bubble is milled below.
    Put(1, 0, "Leaf2")->CreateBubble(60);
    Capture(1, 0);
    EXPECT_FALSE(actions->TryToMillCapturedItem());

    Put(2, 0, "Leaf2");
    Capture(2, 0);
    EXPECT_TRUE(actions->TryToMillCapturedItem());
    // The dust takes the place of the item in the same cell, and Leaf2 gives Dust2.
    EXPECT_EQ(IdAt(2, 0), "Dust2");
    EXPECT_TRUE(service->Undo());
    EXPECT_EQ(IdAt(2, 0), "Leaf2");

    auto tutorial = PutGenerator(3, 0, "Basket");
    tutorial->tag = FieldItemActions::kMortarTutorialTag;
    Capture(3, 0);
    EXPECT_TRUE(actions->TryToMillCapturedItem());
    // The milling above was already undone, so a false here means that milling the tagged item
    // left no step in the history.
    EXPECT_FALSE(service->Undo());
}

TEST_F(ItemActionsTest, TheFlaskRefusesWithoutChangeAndAFeedCanBeUndone) {
    std::vector<FlaskFedAnalyticMessage> fed;
    auto sub = world.broker.Receive<FlaskFedAnalyticMessage>().Subscribe([&](const FlaskFedAnalyticMessage& m) { fed.push_back(m); });
    Put(1, 1, "Leaf3");
    Capture(1, 1);
    // The refusal comes first, while the flask is still at 0, so any feed or message that slipped
    // through would be seen.
    flask->status = EFlaskFeedStatus::FlaskFull;
    EXPECT_EQ(actions->TryToFeedFlaskWithCapturedItem(), EFlaskFeedStatus::FlaskFull);
    EXPECT_EQ(flask->value, 0);
    EXPECT_TRUE(fed.empty());
    EXPECT_EQ(IdAt(1, 1), "Leaf3");

    flask->status = EFlaskFeedStatus::Succes;
    EXPECT_EQ(actions->TryToFeedFlaskWithCapturedItem(), EFlaskFeedStatus::Succes);
    EXPECT_EQ(flask->value, 3);
    EXPECT_EQ(IdAt(1, 1), "");
    ASSERT_EQ(fed.size(), 1u);
    EXPECT_EQ(fed[0].valuability, 0); // the flask before the feed
    EXPECT_TRUE(service->Undo());
    EXPECT_EQ(flask->value, 0);
    EXPECT_EQ(IdAt(1, 1), "Leaf3");
}

// A break empties the flask; taking a value back out of it afterwards would make it negative.
TEST_F(ItemActionsTest, ABreakOfTheFlaskEndsTheFeedsUndoAndTheSelection) {
    Put(1, 1, "Leaf3");
    Put(2, 1, "Leaf2");
    Capture(1, 1);
    ASSERT_EQ(actions->TryToFeedFlaskWithCapturedItem(), EFlaskFeedStatus::Succes);
    // Makes sure there is a fed item to forget; without it the null check after the break would
    // prove nothing.
    ASSERT_NE(world.state->fedToFlaskItem().Value(), nullptr);
    world.state->focusedItem().SetValue(Cell(2, 1).itemReactive());
    flask->broken.OnNext(true);
    EXPECT_EQ(world.state->fedToFlaskItem().Value(), nullptr);
    EXPECT_EQ(world.state->focusedItem().Value(), nullptr);
    EXPECT_FALSE(service->Undo());
    // The value stays at 3 because the fake does not empty itself; an UnFeed by the undo would
    // have brought it to 0.
    EXPECT_EQ(flask->value, 3);
    EXPECT_EQ(IdAt(1, 1), "");

    world.state->focusedItem().SetValue(Cell(2, 1).itemReactive());
    flask->broken.OnNext(false);
    EXPECT_EQ(world.state->focusedItem().Value(), nullptr) << "every change of the flask's state deselects";
}

TEST_F(ItemActionsTest, StoringRefusesBubblesAndAReleaseRedoneLeavesOneCopy) {
    Put(0, 0, "Leaf1")->CreateBubble(60);
    Capture(0, 0);
    EXPECT_EQ(actions->MoveCapturedItemToItemStorage(), EActionStatus::CantStoreBubble);
    EXPECT_EQ(IdAt(0, 0), "Leaf1");

    Put(1, 0, "Leaf4");
    Capture(1, 0);
    EXPECT_EQ(actions->MoveCapturedItemToItemStorage(), EActionStatus::Success);
    EXPECT_EQ(IdAt(1, 0), "");
    ASSERT_TRUE(storage->stored[0]);
    EXPECT_EQ(storage->stored[0]->descriptor.id, "Leaf4");

    // The release is published by the storage, and the item comes back to the field through the
    // actions' own subscription.
    storage->Release(0);
    EXPECT_EQ(Count("Leaf4"), 1);
    EXPECT_FALSE(storage->stored[0]);
#ifdef FENNWICK_DEV_TOOLS
    EXPECT_TRUE(service->UndoDev()); // the release goes back into a slot
    EXPECT_EQ(Count("Leaf4"), 0);
    EXPECT_TRUE(storage->stored[0]);
    EXPECT_TRUE(service->RedoDev());
    EXPECT_EQ(Count("Leaf4"), 1);
    EXPECT_FALSE(storage->stored[0]);
    // Both slots are checked because the undo may have put the item into either one, and the redo
    // has to take it out of the right one.
    EXPECT_FALSE(storage->stored[1]);
#endif
}

TEST_F(ItemActionsTest, AnExpiredOrSoldBubbleTurnsIntoTheReward) {
    auto leaf = Put(2, 0, "Leaf1");
    service->BubbleItem(*leaf, 30);
    // One second past the bubble's 30, so the expiry has surely run.
    Pass(31s);
    EXPECT_EQ(IdAt(2, 0), "Coin1");

    auto berry = Put(3, 0, "Leaf2");
    service->BubbleItem(*berry, 30);
    // Sold before any time passes, so this coin comes from the sale and not from an expiry.
    actions->SellBubble(berry);
    EXPECT_EQ(IdAt(3, 0), "Coin1");
}

// Callers pass the cell's own handle (`cell.itemReactive()`), which the
// operation itself empties while it still reads the item. Each operation holds
// its own reference for the whole call; under the sanitizers a read through
// the emptied handle is a use after free. The field only holds the items here.
TEST_F(ItemActionsTest, EveryOperationTakingAnItemWorksWhenGivenTheCellsOwnHandle) {
    MakeRules();
    FieldBoosters boosters(*service, nullptr);
    world.config->GetItemCategoryConfig("Leaf").allowToSellFromTier = 1;
    auto& coins = world.currency->coinStorage();
    // Each case pairs an action with its check, and the actions fetch the handle straight from the
    // cell in the call itself. Storing it in a local shared pointer first would keep the item
    // alive and hide what is tested here.
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"tapping a coin",
         [&] {
             Put(0, 0, "Coin1");
             EXPECT_EQ(rules->TriggerItem(Cell(0, 0).itemReactive()), EActionStatus::Success);
         },
         [&] { EXPECT_EQ(IdAt(0, 0), ""); }},
        {"splitting",
         [&] {
             auto splitter = std::dynamic_pointer_cast<BoosterFieldItem>(Put(0, 0, "Splitter"));
             Put(2, 1, "Leaf3");
             boosters.Split(Cell(2, 1).itemReactive(), splitter);
         },
         [&] {
             EXPECT_EQ(Count("Leaf2"), 2);
             EXPECT_EQ(Count("Leaf3") + Count("Splitter"), 0);
         }},
        {"cloning",
         [&] {
             auto cloner = std::dynamic_pointer_cast<BoosterFieldItem>(Put(0, 0, "Cloner"));
             Put(3, 1, "Leaf2");
             boosters.Clone(Cell(3, 1).itemReactive(), cloner);
         },
         [&] {
             EXPECT_EQ(Count("Leaf2"), 2);
             EXPECT_EQ(Count("Cloner"), 0);
         }},
        {"selling",
         [&] {
             Put(1, 0, "Leaf3");
             actions->Sell(Cell(1, 0).itemReactive());
         },
         [&] { EXPECT_EQ(IdAt(1, 0), ""); }},
        {"deleting",
         [&] {
             Put(1, 1, "Leaf2");
             actions->Remove(Cell(1, 1).itemReactive(), true);
         },
         [&] {
             EXPECT_EQ(IdAt(1, 1), "");
             EXPECT_TRUE(service->Undo());
             EXPECT_EQ(IdAt(1, 1), "Leaf2");
         }},
        {"selling a bubble",
         [&] {
             service->BubbleItem(*Put(2, 0, "Leaf1"), 30);
             actions->SellBubble(Cell(2, 0).itemReactive());
         },
         [&] { EXPECT_EQ(IdAt(2, 0), "Coin1"); }},
        {"popping a bubble",
         [&] {
             service->BubbleItem(*Put(3, 0, "Leaf1"), 30);
             EXPECT_TRUE(actions->TryPopBubble(Cell(3, 0).itemReactive()));
         },
         [&] {
             // The assertion leaves only this lambda when it fails, which is enough to keep the
             // next line from reading an empty cell.
             ASSERT_EQ(IdAt(3, 0), "Leaf1");
             EXPECT_FALSE(Cell(3, 0).itemReactive()->isBubbled());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on an empty field, since several use the same cells and count items
        // over the whole field. Entries in the cell list can be null.
        for (const auto& cell : world.state->cells())
            if (cell) cell->itemReactive(nullptr);
        const int32_t coinsBefore = coins.promisedAmount();
        c.act();
        c.check();
        // Some cases pay coins and others do not, so the shared rule is only that none of them may
        // cost any.
        EXPECT_GE(coins.promisedAmount(), coinsBefore);
    }
}

// A bubble due at once ends at the first tick; its expiry drops the item and
// with it the bubble's own timer while that timer is still running its tick.
TEST_F(ItemActionsTest, AZeroSecondBubbleExpiresAtTheFirstTickIntoTheReward) {
    service->BubbleItem(*Put(1, 1, "Leaf2"), 0);
    // Zero seconds do not end the bubble within the call that creates it; that takes a tick.
    ASSERT_TRUE(Cell(1, 1).itemReactive()->isBubbled());
    world.loop.Step(2, 1.0 / 60.0);
    EXPECT_EQ(IdAt(1, 1), "Coin1");
    // More time passes to show that the reward is given once and not again by a timer left behind.
    Pass(5s);
    EXPECT_EQ(Count("Coin1"), 1);
}

// Deleting a bubbled item and taking it back gives the bubble back watched:
// it still expires, and it can still be sold.
TEST_F(ItemActionsTest, AnUndoneDeleteOfABubbleKeepsItsExpiryAndSale) {
    // Two bubbles, one for each half of the test: the one in cell (0, 1) is left to expire and the
    // one in (1, 1) is sold.
    service->BubbleItem(*Put(0, 1, "Leaf1"), 30);
    service->BubbleItem(*Put(1, 1, "Leaf2"), 30);
    actions->Remove(Cell(0, 1).itemReactive(), true);
    ASSERT_TRUE(service->Undo());
    actions->Remove(Cell(1, 1).itemReactive(), true);
    ASSERT_TRUE(service->Undo());
    ASSERT_TRUE(Cell(0, 1).itemReactive() && Cell(0, 1).itemReactive()->isBubbled());

    actions->SellBubble(Cell(1, 1).itemReactive());
    EXPECT_EQ(IdAt(1, 1), "Coin1");
    Pass(31s);
    EXPECT_EQ(IdAt(0, 1), "Coin1");
}

TEST_F(ItemActionsTest, PoppingCostsGemsAndWithoutThemTheBubbleKeepsRunning) {
    world.config->GetItemConfig("Leaf2").data->bubblePopCost = 5;
    auto leaf = Put(1, 0, "Leaf2");
    service->BubbleItem(*leaf, 30);
    // Empties the balance first, so that the amounts added below are exact: 4 gems are one short
    // of the cost of 5.
    Gems().TrySpend(Gems().promisedAmount(), "test");
    Gems().Add(4, "test");
    EXPECT_FALSE(actions->TryPopBubble(leaf));
    EXPECT_TRUE(leaf->isBubbled());

    Gems().Add(1, "test");
    EXPECT_TRUE(actions->TryPopBubble(leaf));
    EXPECT_FALSE(leaf->isBubbled());
    EXPECT_EQ(world.state->poppedBubbleOnItem().Value(), leaf);
    // Runs past the original 30 seconds: a popped bubble may no longer turn its item into the
    // reward.
    Pass(31s);
    EXPECT_EQ(IdAt(1, 0), "Leaf2");
}

TEST_F(ItemActionsTest, ACooldownSkipCostsGemsAndRefills) {
    auto basket = PutGenerator(0, 0, "Basket");
    // Spending all 4 charges is what starts the cooldown.
    basket->TrySpendCharge(4);
    ASSERT_TRUE(basket->cooldown().isRunningRx().Value());
    Gems().TrySpend(Gems().promisedAmount(), "test");
    // With no gems left the skip is refused, and the cooldown goes on running.
    EXPECT_FALSE(actions->SkipCooldown(*basket));
    // Adds exactly the cost that is left at this moment; no frame is stepped before the skip, so
    // the cooldown has not moved on.
    Gems().Add(basket->skipCostLeft().Value(), "test");
    EXPECT_TRUE(actions->SkipCooldown(*basket));
    EXPECT_EQ(basket->charges(), 4);
    EXPECT_FALSE(basket->cooldown().isRunningRx().Value());
}

} // namespace
