/*
 * Drives an ItemStorageService over a small field and checks how storage slots are priced, bought,
 * filled, released and saved. The fixture owns the gems, field, sounds and broker that Make passes
 * to a service, so a test can replace the service and keep everything else. Slots go from locked
 * to on offer to unlocked, and items go only into unlocked ones. The helpers read slots through
 * the storage member, which must therefore hold the service under test.
 */
#include "merge_field/model/FieldFixture.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "orders/storage/ItemStorageService.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/GemsStorage.h"
#include "support/LogLines.h"
#include "support/RecordingSounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace fieldtest;
using namespace Orchardy::Scripts::Orders;
using testing::ElementsAre;
using Slot = EStorageSlotState;

// State of the single slot on sale; it can be bought, but it takes no item before that.
constexpr Slot kOffered = static_cast<Slot>(3);

class ItemStorageTest : public testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::SetCurrent(&loop);
        platform::Log::ClearRecent();
        field.Defaults();
        storage = Make();
    }
    // The current loop is a static pointer to a member of this fixture, so it is cleared before
    // that member is destroyed.
    void TearDown() override { platform::FrameLoop::SetCurrent(nullptr); }

    std::unique_ptr<ItemStorageService> Make() {
        return std::make_unique<ItemStorageService>(gems, field.data, sounds, field.state, &broker);
    }
    std::shared_ptr<FieldItem> Item(const std::string& id) {
        return std::make_shared<FieldItem>(field.data->itemDescriptors().descriptors().at(id), HexCoordinates{});
    }
    // Takes only the slot array as text. It may be shorter than 28 entries; the tests name just
    // the leading slots they need.
    static ItemStorageService::SaveData Record(const std::string& slots) {
        return nlohmann::json::parse(R"({"slots":)" + slots + "}").get<ItemStorageService::SaveData>();
    }
    std::vector<Slot> States() const {
        std::vector<Slot> states;
        for (const auto& slot : storage->slots()) states.push_back(slot->stateRx().Value());
        return states;
    }
    // An empty string means an empty slot. The index is not checked, so it has to be within the
    // slots.
    std::string StoredAt(int32_t index) const {
        const auto& stored = storage->slots()[static_cast<size_t>(index)]->storedItemRx().Value();
        return stored ? stored->descriptor.id : "";
    }
    void FillBoard() {
        for (const auto& cell : field.state->cells())
            if (cell && !cell->hasItem()) cell->itemReactive(std::make_shared<FieldItem>(field.data->itemDescriptors().descriptors().at("Leaf1"), cell->coordinates()));
    }

    // Members are built from top to bottom and destroyed in reverse. The broker has to come before
    // gems, which is built with it, and storage comes last so that it goes first, while everything
    // it was given still exists.
    platform::FrameLoop loop;
    rx::MessageBroker broker;
    Field field{3, 2, OpenLayout(3, 2)};
    std::shared_ptr<Rewards::GemsStorage> gems = std::make_shared<Rewards::GemsStorage>(0, "GemCurrency", broker);
    std::shared_ptr<testsupport::RecordingSounds> sounds = std::make_shared<testsupport::RecordingSounds>();
    std::unique_ptr<ItemStorageService> storage;
};

TEST_F(ItemStorageTest, ANewPlayerHasFiveOpenSlotsAndTheSixthOnOffer) {
    const auto states = States();
    ASSERT_EQ(states.size(), 28u);
    for (int i = 0; i < 28; ++i) {
        const Slot expected = i < 5 ? Slot::Unlocked : i == 5 ? kOffered : Slot::Locked;
        EXPECT_EQ(states[static_cast<size_t>(i)], expected) << i;
        EXPECT_EQ(storage->slots()[static_cast<size_t>(i)]->index(), i);
        EXPECT_FALSE(storage->slots()[static_cast<size_t>(i)]->storedItemRx().Value().has_value());
    }
    struct Case {
        int32_t index, price;
    };
    // Prices are also asked for slots that are not for sale: the five open from the start and
    // indexes outside 0 to 27 give the top price of 3125 instead of failing.
    for (const Case& c : std::vector<Case>{{5, 35}, {6, 40}, {12, 175}, {19, 915}, {23, 2450}, {24, 3125}, {27, 3125},
                                          {0, 3125}, {4, 3125}, {-1, 3125}, {28, 3125}})
        EXPECT_EQ(storage->EvaluateSlotPrice(c.index), c.price) << c.index;
}

TEST_F(ItemStorageTest, BuyingPaysTheGemsUnlocksTheSlotAndOffersTheNext) {
    std::vector<int32_t> unlocked;
    int refusals = 0;
    auto watch = broker.Receive<StorageCellUnlockedAnalyticMessage>().Subscribe([&](const auto& m) { unlocked.push_back(m.cellsUnlocked); });
    auto refused = gems->notEnoughCurrencyRx().Subscribe([&](rx::Unit) { ++refusals; });

    // Slot 5 costs 35, so 34 gems are one short. The refusal is signalled once and takes nothing.
    gems->Add(34, "test");
    EXPECT_FALSE(storage->TryBuySlot(5));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(States()[5], kOffered);
    EXPECT_EQ(gems->promisedAmount(), 34);

    gems->Add(1, "test");
    EXPECT_TRUE(storage->TryBuySlot(5));
    EXPECT_EQ(gems->promisedAmount(), 0);
    EXPECT_EQ(States()[5], Slot::Unlocked);
    EXPECT_EQ(States()[6], kOffered);
    EXPECT_THAT(sounds->played, ElementsAre("SellGemsClip"));
    EXPECT_THAT(unlocked, ElementsAre(5));

    // Refused before anything is spent: no such slot.
    gems->Add(10000, "test");
    for (int32_t index : {-1, 28, 400}) EXPECT_FALSE(storage->TryBuySlot(index)) << index;
    EXPECT_EQ(gems->promisedAmount(), 10000);
    EXPECT_EQ(refusals, 1);
    EXPECT_THAT(unlocked, ElementsAre(5));
}

TEST_F(ItemStorageTest, OnceEverySlotIsBoughtAllTwentyEightHoldItems) {
    gems->Add(1'000'000, "test");
    // Each purchase puts the next slot on offer, so buying in rising order up to 26 leaves 27 as
    // the last one for sale.
    for (int32_t index = 5; index < 27; ++index) ASSERT_TRUE(storage->TryBuySlot(index));
    EXPECT_EQ(States()[27], kOffered);
    int32_t stored = 0;
    while (storage->StoreItem(*Item("Leaf1")) >= 0) ++stored;
    EXPECT_EQ(stored, 27) << "the slot on offer holds nothing";
    ASSERT_TRUE(storage->TryBuySlot(27));
    EXPECT_EQ(storage->StoreItem(*Item("Leaf2")), 27);
    EXPECT_EQ(storage->GetStoreStatus(*Item("Leaf1")), MergeField::EActionStatus::StorageFull);
}

TEST_F(ItemStorageTest, AnItemGoesIntoTheFirstFreeBoughtSlotAndABubbleIsRefused) {
    for (const char* id : {"Leaf1", "Leaf2", "Leaf3", "Dust4"}) storage->StoreItem(*Item(id));
    // Slots 0 to 3 are taken and 2 is freed, so the next item goes to 2 and not to 4; the one
    // after that takes 4 and fills the five open slots.
    storage->RemoveItem(2);
    EXPECT_EQ(storage->GetStoreStatus(*Item("Leaf1")), MergeField::EActionStatus::Success);
    EXPECT_EQ(storage->StoreItem(*Item("Root4")), 2);
    EXPECT_EQ(storage->StoreItem(*Item("Leaf1")), 4);
    EXPECT_EQ(storage->GetStoreStatus(*Item("Leaf1")), MergeField::EActionStatus::StorageFull);
    EXPECT_EQ(storage->StoreItem(*Item("Leaf1")), -1) << "never into a slot not bought";
    EXPECT_EQ(StoredAt(5), "");

    storage->RemoveItem(1);
    storage->RemoveItem(3);
    // Slots 1 and 3 are free here. The preferred 3 is used although 1 comes first; after that 0 is
    // asked for but taken, so the item lands in 1.
    EXPECT_EQ(storage->StoreItem(*Item("Leaf3"), 3), 3) << "an undo puts the item back where it was";
    EXPECT_EQ(storage->StoreItem(*Item("Leaf3"), 0), 1) << "a taken preferred slot gives the first free one";

    auto bubbled = Item("Leaf2");
    bubbled->CreateBubble(30);
    // Makes room first, so that the refusal is due to the bubble and not to a full storage.
    storage->RemoveItem(0);
    EXPECT_EQ(storage->GetStoreStatus(*bubbled), MergeField::EActionStatus::CantStoreBubble);
}

TEST_F(ItemStorageTest, ReleasingNeedsAStoredItemAndRoomOnTheBoard) {
    std::vector<StoredItemData> released;
    auto watch = storage->onItemReleaseFromStorageRx().Subscribe([&](const StoredItemData& s) {
        EXPECT_EQ(StoredAt(s.slotIndex), "") << "the slot is empty before its item is published";
        released.push_back(s);
    });
    storage->LoadSave(Record(R"([{"state":4,"item":{"itemId":"Leaf1"}},{"state":4,"item":{"itemId":"Leaf3","charges":4}}])"), 1);
    EXPECT_FALSE(storage->TryReleaseItem(3));
    EXPECT_FALSE(storage->TryReleaseItem(-2));
    // With no free cell the item has to stay in its slot, or it would be lost; freeing one cell is
    // enough for the same call to succeed.
    FillBoard();
    EXPECT_FALSE(storage->TryReleaseItem(1));
    EXPECT_EQ(StoredAt(1), "Leaf3");
    field.state->cells()[0]->itemReactive(nullptr);
    EXPECT_TRUE(storage->TryReleaseItem(1));
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].descriptor.id, "Leaf3");
    EXPECT_EQ(released[0].state.charges, 4);
    EXPECT_EQ(released[0].slotIndex, 1);
    EXPECT_EQ(StoredAt(1), "");
}

TEST_F(ItemStorageTest, IsStoredMatchesChainAndLevelWhateverTheCharges) {
    storage->LoadSave(Record(R"([{"state":4,"item":{"itemId":"Leaf2","charges":3}}])"), 1);
    EXPECT_TRUE(storage->IsStored(field.data->itemDescriptors().descriptors().at("Leaf2")));
    EXPECT_FALSE(storage->IsStored(field.data->itemDescriptors().descriptors().at("Leaf3")));
    EXPECT_FALSE(storage->IsStored(field.data->itemDescriptors().descriptors().at("Dust4")));
}

TEST_F(ItemStorageTest, ASaveRestoresTheBoughtSlotsAndTheStoredItemsWithTheirState) {
    gems->Add(1000, "test");
    for (int32_t index = 5; index < 8; ++index) ASSERT_TRUE(storage->TryBuySlot(index));
    storage->StoreItem(*Item("Leaf2"));
    // Loads over a service already in use. The record gives slot 0 no item and does not mention
    // slots 5 to 7, yet Leaf2 and the three purchases are still there below: a load leaves alone
    // what the record does not name.
    storage->LoadSave(Record(R"([{"state":4},{"state":4,"item":{"itemId":"Basket","charges":7,"cooldownEnd":"2026-12-27T08:00:00.0000000Z"}}])"), 1);
    const auto text = nlohmann::json(*storage->GetSave()).dump();
    EXPECT_EQ(nlohmann::json::parse(text)["slots"].size(), 28u);
    EXPECT_EQ(nlohmann::json::parse(text)["slots"][5]["item"], nullptr);

    auto loaded = Make();
    loaded->LoadSave(nlohmann::json::parse(text).get<ItemStorageService::SaveData>(), 1);
    // States and StoredAt read the member, so the loaded service has to take its place; the
    // earlier one is destroyed here.
    storage = std::move(loaded);
    const auto states = States();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(states[static_cast<size_t>(i)], Slot::Unlocked) << i;
    EXPECT_EQ(states[8], kOffered);
    EXPECT_EQ(states[9], Slot::Locked);
    EXPECT_EQ(StoredAt(0), "Leaf2");
    EXPECT_EQ(StoredAt(1), "Basket");
    EXPECT_EQ(storage->slots()[1]->storedItemRx().Value()->state.charges, 7);
    EXPECT_FALSE(storage->slots()[1]->storedItemRx().Value()->state.cooldownEnd.IsZero());
    EXPECT_EQ(*storage->GetSave(), nlohmann::json::parse(text).get<ItemStorageService::SaveData>());
}

TEST_F(ItemStorageTest, ABrokenRecordLoadsWhatItCanAndKeepsTheRest) {
    struct Case {
        const char* what;
        const char* slots;
        std::vector<Slot> firstStates;
        std::vector<std::string> firstItems;
    };
    // The damage stays with its slot: an unknown item leaves the slot open and empty, while the
    // unknown state 12 leaves slot 5 on offer as in a new storage.
    const std::vector<Case> cases = {
        {"short", R"([{"state":4,"item":{"itemId":"Leaf1"}},{"state":4}])", {Slot::Unlocked, Slot::Unlocked, Slot::Unlocked}, {"Leaf1", "", ""}},
        {"unknown item", R"([{"state":4,"item":{"itemId":"Gone1"}},{"state":4,"item":{"itemId":"Leaf3"}}])", {Slot::Unlocked, Slot::Unlocked}, {"", "Leaf3"}},
        {"unknown state", R"([{"state":4},{"state":4},{"state":4},{"state":4},{"state":4},{"state":12}])", {Slot::Unlocked, Slot::Unlocked, Slot::Unlocked, Slot::Unlocked, Slot::Unlocked, kOffered}, {}},
    };
    for (const auto& c : cases) {
        platform::Log::ClearRecent();
        // A load keeps what was there before, so each row needs a new service, or items of the
        // last row could show through.
        storage = Make();
        EXPECT_NO_THROW(storage->LoadSave(Record(c.slots), 1)) << c.what;
        const auto states = States();
        for (size_t i = 0; i < c.firstStates.size(); ++i) EXPECT_EQ(states[i], c.firstStates[i]) << c.what << " slot " << i;
        for (size_t i = 0; i < c.firstItems.size(); ++i) EXPECT_EQ(StoredAt(static_cast<int32_t>(i)), c.firstItems[i]) << c.what << " slot " << i;
        EXPECT_EQ(States()[5], kOffered) << c.what;
        EXPECT_GE(testsupport::LogLinesWith("[ItemStorageService]"), 1) << c.what;
    }
}

} // namespace
