/*
 * Backs a flask under test with in-memory tables, unlock levels and a reward log, so a test can
 * steer it and read back what it paid out. The tables are parsed from JSON when a FlaskData is
 * made. The facade answers unlock questions from public containers that a test may edit between
 * calls, and the pending service keeps what it is given. Its streams are default-made observables,
 * so a test drives the flask by direct calls and not by events from here.
 */
#pragma once
#include "orders/OrdersWorld.h"

#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"
#include "rewards/service/IPendingRewardService.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The flask's tables, item progress and pending rewards for tests of the flask and its views.
namespace orderstest {

using namespace Orchardy::Scripts::MergeScreen::Tools;
using Rewards::PendingRewardData;

// The getters dereference the owned tables, so replacing a table pointer invalidates references
// handed out before.
class FlaskData final : public testsupport::StaticDataStub {
public:
    const FlaskConfigRepository& flaskConfig() const override { return *tiers; }
    const FlaskLootWhitelistRepository& flaskLootWhitelist() const override { return *whitelist; }
    // Filling costs are running totals, not prices per tier: a value of 200 is halfway through the
    // second tier, (200 - 100) / (300 - 100) = 0.5.
    std::unique_ptr<FlaskConfigRepository> tiers = testsupport::LoadTable<FlaskConfigRepository>(
        R"([{"tier":"1","fillingCost":"100","profit":"50"},{"tier":"2","fillingCost":"300","profit":"50"},)"
        R"({"tier":"3","fillingCost":"600","profit":"100"}])");
    std::unique_ptr<FlaskLootWhitelistRepository> whitelist = testsupport::LoadTable<FlaskLootWhitelistRepository>(
        R"([{"whitelistedCategory":"Leaf","whitelistedBonusCategory":"Leaf","bonusMaxLvl":"2"},)"
        R"({"whitelistedCategory":"Berry","whitelistedBonusCategory":"Berry","bonusMaxLvl":"3"},)"
        R"({"whitelistedCategory":"","whitelistedBonusCategory":"PlantItem","bonusMaxLvl":"1"}])");
};

class FakeFacade final : public MergeField::IItemProgressServiceFacade {
public:
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return none; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return {}; }
    // The deviation shifts the unlocked level: with Leaf at 8 and a deviation of -1, level 7
    // passes and level 8 does not. A category without an entry is refused whatever the deviation.
    bool IsAllowedToProduce(const MergeField::ItemDescriptor& desc, int32_t deviation) const override {
        auto it = maxUnlocked.find(desc.categoryId);
        return it != maxUnlocked.end() && desc.lvl <= it->second + deviation;
    }
    // The default is the reverse of IsAllowedToProduce: a category is producible unless a test
    // puts it in the set.
    bool IsProducible(const MergeField::ItemDescriptor& desc) const override { return !unknown.count(desc.categoryId); }
    bool IsSellable(const MergeField::ItemDescriptor&) const override { return true; }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return {}; }
    bool TryGetCategoryState(const std::string&, MergeField::ECategoryState&) const override { return false; }
    std::map<std::string, int32_t> maxUnlocked{{"Leaf", 8}, {"Berry", 8}, {"PlantItem", 4}};
    std::set<std::string> unknown;
    std::map<std::string, const MergeField::ICategoryState*> none;
};

class FakePending final : public Rewards::IPendingRewardService {
public:
    rx::Observable<PendingRewardData> onPendingRewardAddedRx() const override { return {}; }
    rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const override { return {}; }
    const std::vector<PendingRewardData>& mergeFieldPendingRewards() const override { return added; }
    void AddReward(const PendingRewardData& reward) override { added.push_back(reward); }
    // Counts batches, not rewards, so an empty list still raises the count while AddReward leaves
    // it alone.
    void AddRewards(const std::vector<PendingRewardData>& list) override {
        ++calls;
        added.insert(added.end(), list.begin(), list.end());
    }
    // Removal does nothing, so the log keeps the rewards in the order they came.
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    void RemoveReward(const PendingRewardData&) override {}
    std::vector<PendingRewardData> added;
    int calls = 0;
};

} // namespace orderstest
