/*
 * Sets up a merge field service over a real field state, with fakes that record what the service
 * asks of them. Make does the building and can be called again in a test, either for a new layout
 * or to load a save record. Tests then place items through the creator, drop them through the
 * service and compare boards by value with Snapshot. The fakes and the broker live for the whole
 * test, so what they record adds up over several Make calls, while the field, creator and service
 * are new each time.
 */
#pragma once
#include "../model/FieldFixture.h"

#include "core/audio/ISoundService.h"
#include "merge_field/commands/SavedItemRestorer.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/BubbleState.h"
#include "merge_field/model/FieldItemExtension.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinStorage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IPendingRewardService.h"
#include "support/CoinWallet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace servicetest {

using namespace fieldtest;

// Chain length decides what can merge: Leaf and Dust items go up to tier 4, berries stop at tier
// 2, and the coin and the basket have a single tier.
inline const char* kChainDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"},
  {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"leaf2"},
  {"id":"Leaf3","category":"Leaf","type":"Item","lvl":"3","localizationKey":"leaf3"},
  {"id":"Leaf4","category":"Leaf","type":"Item","lvl":"4","localizationKey":"leaf4"},
  {"id":"Berry1","category":"Berry","type":"Item","lvl":"1","localizationKey":"berry1"},
  {"id":"Berry2","category":"Berry","type":"Item","lvl":"2","localizationKey":"berry2"},
  {"id":"Coin1","category":"CoinCurrency","type":"Currency","lvl":"1","localizationKey":"coin1"},
  {"id":"Dust1","category":"DustItem","type":"Item","lvl":"1","localizationKey":"dust1"},
  {"id":"Dust2","category":"DustItem","type":"Item","lvl":"2","localizationKey":"dust2"},
  {"id":"Dust3","category":"DustItem","type":"Item","lvl":"3","localizationKey":"dust3"},
  {"id":"Dust4","category":"DustItem","type":"Item","lvl":"4","localizationKey":"dust4"},
  {"id":"Basket","category":"Baskets","type":"Generator","lvl":"1","localizationKey":"basket"}
])";
// With one possible item at a chance of 100, the basket can produce nothing but Leaf1.
inline const char* kChainGenerators = R"([
  {"generatorId":"Basket","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5","itemId1":"Leaf1","itemChance1":"100"}
])";

using FakeCurrencies = testsupport::CoinWallet;

// Rewards land in a public vector that tests read directly. Adding one publishes nothing on
// `added`; a test that needs the event has to raise it itself.
class FakePending final : public Rewards::IPendingRewardService {
public:
    rx::Observable<Rewards::PendingRewardData> onPendingRewardAddedRx() const override { return added.AsObservable(); }
    rx::Observable<Rewards::PendingRewardData> onPendingRewardRemovedRx() const override { return added.AsObservable(); }
    const std::vector<Rewards::PendingRewardData>& mergeFieldPendingRewards() const override { return rewards; }
    void AddReward(const Rewards::PendingRewardData& reward) override { rewards.push_back(reward); }
    void AddRewards(const std::vector<Rewards::PendingRewardData>& list) override {
        rewards.insert(rewards.end(), list.begin(), list.end());
    }
    void DequeueFirstReward() override { rewards.pop_back(); }
    bool TryMoveFirstRewardToBottom() override { return false; }
    void RemoveReward(const Rewards::PendingRewardData&) override {}
    std::vector<Rewards::PendingRewardData> rewards;
    rx::Subject<Rewards::PendingRewardData> added;
};

// The three Play overloads write to one list, so a test can count sounds without knowing which
// overload the service used.
class FakeSound final : public Core::Audio::ISoundService {
public:
    void SetVolume(float) override {}
    void Play(const std::string& path) override { played.push_back(path); }
    void Play(const std::string& path, const task::CancellationToken&) override { played.push_back(path); }
    void Play(const std::string& path, bool, const task::CancellationToken&) override { played.push_back(path); }
    void Preload(const std::string&) override {}
    std::vector<std::string> played;
};

// One cell as compared by value: its state and what stands on it.
struct CellSnapshot {
    int32_t index;
    ECellState state;
    std::optional<FieldItemState> item;
    // False when the item's own coordinates disagree with the cell it stands on. An empty cell
    // counts as true.
    bool itemOnItsCell;
    // Compares member by member, so two equal snapshots mean equal indexes, states, items and
    // positions.
    bool operator==(const CellSnapshot&) const = default;
};

// Missing cells are skipped, so a snapshot may be shorter than width times height. Vectors are
// compared in order and by length, so a cell that vanished makes two snapshots differ.
inline std::vector<CellSnapshot> Snapshot(const MergeFieldState& state) {
    std::vector<CellSnapshot> cells;
    for (const auto& cell : state.cells()) {
        if (!cell) continue;
        const auto& item = cell->itemReactive();
        cells.push_back({cell->index(), cell->stateReactive(), FieldItemExtension::ToState(item.get()),
                         !item || item->coordinates == cell->coordinates()});
    }
    return cells;
}

// A field with the Leaf, Berry, coin and dust chains, a service over it and fakes around it.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::FrameLoop::SetCurrent(&loop); }
    // A test may end without calling Make, hence the check. Some tests dispose the service
    // themselves at the end of a loop, so Dispose has to bear a second call. The loop is withdrawn
    // only afterwards.
    void TearDown() override {
        if (service) service->Dispose();
        platform::FrameLoop::SetCurrent(nullptr);
    }

    // A record takes the place of the layout's starting items and states; without one the defaults
    // are loaded.
    void Make(int width, int height, const std::string& layout, std::optional<MergeFieldStateSaveData> record = {}) {
        field = std::make_unique<Field>(width, height, layout, 1, kChainGenerators);
        // Replaces the data the field came with by the chains above. The state has to be rebuilt
        // after it, because it takes the data in its constructor.
        field->data = std::make_shared<FakeStaticData>(layout, kChainDescriptors, kChainGenerators);
        field->state = std::make_shared<MergeFieldState>(field->config, field->data, field->progress);
        if (record)
            field->state->LoadSave(*record, 1);
        else
            field->state->LoadDefaults();
        field->state->Initialize();
        // Fills the same config object the state already holds, and does so before the creator and
        // the service are built.
        AddCategories();
        creator = std::make_shared<MergeScreenItemCreator>(field->state, field->config, field->data);
        MergeFieldService::Dependencies deps;
        deps.itemCreator = creator;
        deps.fieldState = field->state;
        deps.currencyService = currencies;
        deps.staticDataService = field->data;
        deps.mergeFieldConfig = field->config;
        deps.soundService = sound;
        deps.pendingRewards = pending;
        deps.broker = &broker;
        // Day and prepared order are read at each call, so a test may change them after Make. The
        // history length below is copied, so it must be set before.
        deps.currentDay = [this] { return day; };
        deps.preparedOrderId = [this] { return preparedOrder; };
        // A fixed seed keeps the service's random rolls the same in every run.
        deps.randomSeed = 7;
        deps.devHistoryLength = devHistoryLength;
        service = std::make_unique<MergeFieldService>(std::move(deps));
        service->Initialize();
    }

    // Builds one chain per category from the descriptors and appends it to the config. Naming a
    // category that is already there would add a second chain for it.
    void AddCategories(std::initializer_list<const char*> categories = {"Leaf", "Berry", "CoinCurrency", "DustItem",
                                                                        "Baskets"}) {
        for (const char* category : categories) {
            auto chain = std::make_shared<ItemCategoryConfig>();
            chain->id = category;
            chain->allowToSellFromTier = 1;
            for (const auto& [id, descriptor] : field->data->itemDescriptors().descriptors()) {
                if (descriptor.categoryId != category) continue;
                auto item = std::make_shared<ItemConfig>();
                item->descriptor = descriptor;
                // The data has to be created before its id can be set; SetBubbleChance later
                // writes into it as well.
                item->data = Data::ItemConfigData{};
                item->data->id = id;
                chain->itemConfigs.push_back(item);
            }
            field->config->categoryConfigs.push_back(chain);
        }
        // Run once after the last chain is in, so that lookups by item id cover all of them.
        field->config->RebuildItemConfigs();
    }

    // Works on the config of the latest Make, so a later Make drops the change. The id must belong
    // to one of the added chains.
    void SetBubbleChance(const std::string& itemId, int32_t chance) {
        field->config->GetItemConfig(itemId).data->bubbleCloneChance = chance;
    }

    // The cell must exist; a position outside the field would dereference null.
    HexCell& Cell(int c, int r) { return *field->state->At(c, r); }
    // Goes straight to the creator and not through the service, so placing items leaves no entry
    // in the developer history.
    std::shared_ptr<FieldItem> Put(int c, int r, const std::string& id) { return creator->CreateItemAt(Cell(c, r), id); }
    // The player picks up the item of a cell and lets it go over `target`.
    void Drag(int c, int r, HexCell* target) {
        // The service moves whatever is captured, so the item has to be set first. A null target
        // stands for letting go outside the cells.
        field->state->capturedItem().SetValue(Cell(c, r).itemReactive());
        service->MoveCapturedItemToTargetCell(target);
    }
    std::string IdAt(int c, int r) {
        const auto& item = Cell(c, r).itemReactive();
        return item ? item->descriptor().id : "";
    }

    platform::FrameLoop loop;
    // Declared before the wallet, whose constructor takes it, and so also destroyed after it.
    rx::MessageBroker broker;
    std::shared_ptr<FakeCurrencies> currencies = std::make_shared<FakeCurrencies>(broker);
    std::shared_ptr<FakePending> pending = std::make_shared<FakePending>();
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    int32_t day = 5;
    // -1 means no order is prepared; 0 is already a valid id.
    int32_t preparedOrder = -1;
    // The field's tests walk the developer history; the game keeps none unless asked.
    size_t devHistoryLength = 100;
    std::unique_ptr<Field> field;
    std::shared_ptr<MergeScreenItemCreator> creator;
    // Declared last, so it is destroyed first, while the field and the fakes it works with still
    // exist.
    std::unique_ptr<MergeFieldService> service;
};

} // namespace servicetest
