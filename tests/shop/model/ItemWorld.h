/*
 * Turns one list of chains into the two views the flash sale code needs: static tables, loaded
 * from generated JSON by the repositories themselves, and the player's progress as category and
 * item states. ItemWorld builds both from the same list, so ids and categories agree between them.
 * The familiar quest stands apart and is steered through its public fields. Interface methods that
 * the flash sales do not depend on return fixed values, so a test that comes to rely on one must
 * first give it real behaviour.
 */
#pragma once
#include "platform/task/CompletedTasks.h"
// The merge field as the shop's flash sales see it: item chains by category
// with their bubble-pop costs, which of their items the player knows, and
// the familiar quest. Header only.
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/discovery/IItemState.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "quests/familiar/IFamiliarQuestService.h"

#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace shoptest {

using namespace Orchardy::Scripts;
namespace GameData = Orchardy::Scripts::Data;
using MergeField::ECategoryState;

// Items by category: (id, bubble-pop cost, known to the player).
struct Chain {
    std::string category;
    // Becomes the isAllowInRandomOrders column of the category table.
    bool allowed = true;
    // Independent of the items' known flags: a Locked category may hold a known item.
    ECategoryState state = ECategoryState::Unlocked;
    // The position sets the item's level in the tables, starting from 1.
    std::vector<std::tuple<std::string, int, bool>> items;
};

// The known flag drives isDiscovered and, inverted, isLocked. The rest is fixed: isUnlocked is
// false even for a known item, lvl() is 1 whatever level the tables give, and stateRx keeps its
// initial value instead of following the flag.
class Item final : public MergeField::IItemState {
public:
    Item(std::string id, bool known) : id_(std::move(id)), known_(known) {}
    const std::string& id() const override { return id_; }
    int32_t lvl() const override { return 1; }
    bool isLocked() const override { return !known_; }
    bool isDiscovered() const override { return known_; }
    bool isUnlocked() const override { return false; }
    bool isProducible() const override { return false; }
    bool isRewardAvailable() const override { return false; }
    bool isRewardTaken() const override { return false; }
    const rx::IReadOnlyReactiveProperty<MergeField::EItemState>& stateRx() const override { return state_; }
    const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const override { return flag_; }

private:
    std::string id_;
    bool known_;
    rx::ReactiveProperty<MergeField::EItemState> state_{};
    rx::ReactiveProperty<bool> flag_{false};
};

// Owns its items and reports one state, through state() and stateRx() alike, since both read the
// same property. Looking up an item by level gives null, so items have to be reached through
// itemStates().
class Category final : public MergeField::ICategoryState {
public:
    explicit Category(ECategoryState state) : state_(state) {}
    // The list is new on each call but its pointers are borrowed, valid as long as this category
    // keeps the items.
    std::vector<const MergeField::IItemState*> itemStates() const override {
        std::vector<const MergeField::IItemState*> out;
        for (const auto& i : items) out.push_back(i.get());
        return out;
    }
    const MergeField::IItemState* Item(int32_t) const override { return nullptr; }
    ECategoryState state() const override { return state_.Value(); }
    const rx::IReadOnlyReactiveProperty<ECategoryState>& stateRx() const override { return state_; }
    int32_t maxUnlockedLvl() const override { return 0; }
    const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const override { return flag_; }
    const rx::IReadOnlyReactiveProperty<bool>& isAnyRewardAvailableRx() const override { return flag_; }
    // The qualifier is needed: inside this class, plain Item names the method above and hides the
    // type.
    std::vector<std::unique_ptr<shoptest::Item>> items;

private:
    rx::ReactiveProperty<ECategoryState> state_;
    rx::ReactiveProperty<bool> flag_{false};
};

// Holds the category states twice: categories owns them, view lends them out in the map type the
// interface returns by reference. An entry has to be in both, under the same name, and removing it
// from categories alone would leave a dangling pointer in view.
class Progress final : public MergeField::IItemProgressServiceFacade {
public:
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return view; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return {}; }
    bool IsAllowedToProduce(const MergeField::ItemDescriptor&, int32_t) const override { return false; }
    bool IsProducible(const MergeField::ItemDescriptor&) const override { return false; }
    bool IsSellable(const MergeField::ItemDescriptor&) const override { return false; }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return {}; }
    // Reports failure and leaves the output untouched, even for a category that exists; the states
    // are found through categoryStates().
    bool TryGetCategoryState(const std::string&, ECategoryState&) const override { return false; }
    std::map<std::string, std::unique_ptr<Category>> categories;
    std::map<std::string, const MergeField::ICategoryState*> view;
};

// A quest that starts active and not ready to collect, the condition in which its items can go on
// sale. Tests change stage or ready directly. IsFamiliarQuestItem answers false even for the
// quest's own category, so an item's category has to be matched against the stage data.
class FamiliarQuest final : public Quests::IFamiliarQuestService {
public:
    void ActivateFamiliarQuest() override {}
    // Points at the member itself, so a test's later change to stage shows without setting up the
    // quest again.
    const Quests::FamiliarQuestStageData* currentStageData() const override { return &stage; }
    const rx::IReadOnlyReactiveProperty<Quests::FamiliarStateData>& familiarStateData() const override { return familiar; }
    bool IsFamiliarQuestItem(const std::string&) const override { return false; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return ready; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return stageChanged; }
    int currentStageIndex() const override { return 0; }
    // Returns a finished task, so awaiting code has nothing to wait for.
    task::Task<void> OpenFamiliarQuestWindow(bool) override { return task::CompletedTask(); }
    void CollectItemFromField(platform::Rect) override {}
    void BindMergeScreen(std::shared_ptr<const Orchardy::Scripts::MergeField::IReadOnlyMergeFieldState>, std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldService>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IFieldItemStorage>, std::shared_ptr<Orchardy::Scripts::MergeField::FieldItemActions>) override {}
    void UnbindMergeScreen() override {}
    task::Task<void> CompleteStageChangeSequence() override { return task::CompletedTask(); }
    Quests::FamiliarQuestStageData stage = [] {
        Quests::FamiliarQuestStageData s;
        s.itemCategoryId = "Quest";
        return s;
    }();
    rx::ReactiveProperty<Quests::FamiliarStateData> familiar{};
    rx::ReactiveProperty<bool> active{true};
    rx::ReactiveProperty<bool> ready{false};
    rx::Subject<rx::Unit> stageChanged;
};

// Builds each table as JSON text and has the matching repository parse it, so lookups run through
// the repositories' own code rather than a fake of it.
class Tables final : public testsupport::StaticDataStub {
public:
    explicit Tables(const std::vector<Chain>& chains) {
        // Explicit arrays, so that an empty chain list is written as [] and not as null.
        nlohmann::json configs = nlohmann::json::array(), descriptors = nlohmann::json::array(),
                       categories = nlohmann::json::array();
        for (const Chain& chain : chains) {
            // Flags and numbers are written as text, such as "TRUE" or "4", in this table and the
            // two below.
            categories.push_back({{"id", chain.category}, {"isAllowInRandomOrders", chain.allowed ? "TRUE" : "FALSE"}});
            int lvl = 1;
            // The known flag has no column; it reaches the item states in ItemWorld instead.
            for (const auto& [id, cost, known] : chain.items) {
                configs.push_back({{"id", id}, {"bubblePopCost", std::to_string(cost)}});
                // The level restarts at 1 for each chain: Leaf1, Leaf2 and Leaf3 get 1, 2 and 3,
                // and the first item of the next chain gets 1 again.
                descriptors.push_back({{"id", id}, {"category", chain.category}, {"type", "Item"}, {"lvl", std::to_string(lvl++)}});
            }
        }
        configs_ = testsupport::LoadTable<GameData::ItemConfigsDataRepository>(configs.dump());
        descriptors_ = testsupport::LoadTable<MergeField::ItemDescriptorsRepository>(descriptors.dump());
        categories_ = testsupport::LoadTable<GameData::CategoryConfigsDataRepository>(categories.dump());
    }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *descriptors_; }
    const GameData::ItemConfigsDataRepository& itemConfigsData() const override { return *configs_; }
    const GameData::CategoryConfigsDataRepository& categoryConfigsData() const override { return *categories_; }

private:
    std::unique_ptr<GameData::ItemConfigsDataRepository> configs_;
    std::unique_ptr<MergeField::ItemDescriptorsRepository> descriptors_;
    std::unique_ptr<GameData::CategoryConfigsDataRepository> categories_;
};

// The tables and the player's knowledge of the given chains.
struct ItemWorld {
    explicit ItemWorld(const std::vector<Chain>& chains) : tables(std::make_shared<Tables>(chains)) {
        for (const Chain& chain : chains) {
            auto category = std::make_unique<Category>(chain.state);
            for (const auto& [id, cost, known] : chain.items) category->items.push_back(std::make_unique<Item>(id, known));
            // Must come before the move below, which leaves category null. The pointer stays valid
            // because the move hands over ownership and not the object.
            progress->view[chain.category] = category.get();
            progress->categories[chain.category] = std::move(category);
        }
    }
    std::shared_ptr<Tables> tables;
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
};

} // namespace shoptest
