/*
 * Runs the flask from feeding to breaking to handing out its loot. Feeding adds an item's
 * valuability to a running value; SetValue turns that into a progress, and the subscription made
 * in Initialize turns the progress into a stage, which Break needs to be at least 1. Break rolls
 * the loot from the stage and progress reached, marks the flask broken and empties it;
 * ApplyToPendingRewards hands over the loot with the picked bonus cards and sets the flask back to
 * Normal. Between those two steps the loot sits in _lootHelperData and is saved, so a broken flask
 * can resume after a restart.
 */
#include "merge_screen/tools/flask/FlaskTool.h"

#include "core/save/PersistentRegistry.h"
#include "merge_screen/tools/RecordJson.h"
#include "core/utils/GaussianRandom.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/EItemType.h"
#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/service/IPendingRewardService.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

// The share of progress that one of the three stages takes up.
constexpr float kThird = 1.0f / 3.0f;
// Every pick takes at least one unit of value, so a budget runs out long before
// this; it only bounds a table whose loot items are worth nothing.
constexpr int kMaxLootPasses = 1000;
constexpr const char* kMortarTutorialTag = "mortar_tutorial_item";

Rewards::PendingRewardData Card(const std::string& id) { return {Rewards::ERewardType::General, id, 1}; }

// A missing or non-array member gives an empty list, and a malformed entry is logged and dropped,
// so one bad reward does not cost the player the others.
std::vector<Rewards::PendingRewardData> RewardsFrom(const nlohmann::json& json, const char* key) {
    std::vector<Rewards::PendingRewardData> rewards;
    if (!json.contains(key) || !json.at(key).is_array()) return rewards;
    for (const auto& entry : json.at(key)) {
        std::string problem;
        if (auto reward = Rewards::PendingRewardData::FromJson(entry, &problem))
            rewards.push_back(*reward);
        else
            platform::Log::Error("[FlaskTool] a loot reward of the record is left out: {}", problem);
    }
    return rewards;
}

} // namespace

void to_json(nlohmann::json& json, const LootHelperData& loot) {
    json = nlohmann::json::object();
    json["progressAtBreak"] = loot.progressAtBreak;
    auto rewards = nlohmann::json::array();
    for (const auto& reward : loot.rewards) rewards.push_back(reward.ToJson());
    json["rewards"] = rewards;
    json["availableBonusRewardsCount"] = loot.availableBonusRewardsCount;
    // Null means no pick has been made, which the record keeps apart from an empty array of picks.
    json["pickedBonusRewards"] = loot.pickedBonusRewards ? nlohmann::json(*loot.pickedBonusRewards) : nlohmann::json();
    auto variants = nlohmann::json::array();
    for (const auto& variant : loot.bonusRewardVariants) variants.push_back(variant.ToJson());
    json["bonusRewardVariants"] = variants;
}

// Gaps read as defaults here; FlaskTool repairs what does not fit the model.
void from_json(const nlohmann::json& json, LootHelperData& loot) {
    ReadIfPresent(json, "progressAtBreak", loot.progressAtBreak);
    loot.rewards = RewardsFrom(json, "rewards");
    // Read wide and clamped before narrowing: 300 becomes 255, where a direct cast would wrap to
    // 44. RepairLoot then brings it down to 3.
    int32_t count = 0;
    ReadIfPresent(json, "availableBonusRewardsCount", count);
    loot.availableBonusRewardsCount = static_cast<uint8_t>(std::clamp(count, 0, 255));
    loot.pickedBonusRewards.reset();
    if (json.contains("pickedBonusRewards") && json.at("pickedBonusRewards").is_array())
        loot.pickedBonusRewards = json.at("pickedBonusRewards").get<std::vector<int32_t>>();
    const auto variants = RewardsFrom(json, "bonusRewardVariants");
    // Positions the record lacks get a default reward; RepairLoot later turns cards with an empty
    // id into the fallback card.
    for (size_t i = 0; i < loot.bonusRewardVariants.size(); ++i)
        loot.bonusRewardVariants[i] = i < variants.size() ? variants[i] : Rewards::PendingRewardData{};
}

void to_json(nlohmann::json& json, const FlaskToolSaveData& save) {
    json = nlohmann::json::object();
    json["valueProgress"] = save.valueProgress;
    json["state"] = save.state;
    json["lootHelperData"] = save.lootHelperData ? nlohmann::json(*save.lootHelperData) : nlohmann::json();
    json["breaksCount"] = save.breaksCount;
}

void from_json(const nlohmann::json& json, FlaskToolSaveData& save) {
    ReadIfPresent(json, "valueProgress", save.valueProgress);
    ReadIfPresent(json, "state", save.state);
    // Anything but an object, including the null written for a flask without loot, leaves the loot
    // unset.
    if (json.contains("lootHelperData") && json.at("lootHelperData").is_object())
        save.lootHelperData = json.at("lootHelperData").get<LootHelperData>();
    ReadIfPresent(json, "breaksCount", save.breaksCount);
}

FlaskTool::FlaskTool(Dependencies dependencies) : _d(std::move(dependencies)) {
    // The methods below use these dependencies without checking them again, so a missing one has
    // to stop construction here.
    if (!_d.pendingRewards || !_d.itemProgress || !_d.staticData || !_d.mergeFieldConfig || !_d.broker || !_d.random)
        throw std::invalid_argument("[FlaskTool] needs the pending rewards, item progress, static data, field config, broker and random");
}

// The subscription captures this, so it must end before the members it writes to are gone.
FlaskTool::~FlaskTool() { _subscriptions.Dispose(); }

void FlaskTool::RegisterPersistence(Core::PersistentRegistry& registry) { registry.Manual<FlaskTool>("FlaskTool"); }

void FlaskTool::Initialize() {
    // The stage follows progress only from here on. Subscribing also delivers the current
    // progress, so a record loaded earlier still gets its stage.
    _subscriptions.Add(_progressRx.AsObservable().Subscribe([this](float progress) { ApplyStage(progress); }));
}

void FlaskTool::Dispose() { _subscriptions.Dispose(); }

void FlaskTool::ApplyStage(float progress) {
    // Progress 0.5 gives floor(1.5), stage 1, and a full 1.0 gives stage 3. A negative progress
    // floors to -1, wraps to 255 in the cast and is refused by the check below, leaving the stage
    // as it was.
    const auto stage = static_cast<uint8_t>(static_cast<int32_t>(std::floor(progress * 3.0f)));
    if (stage > _MAX_STAGES) {
        Core::DebugExtension::LogError(fmt::format("Stage {} is greater than max stage {}", stage, _MAX_STAGES));
        return;
    }
    _stageRx.SetValue(stage);
}

// The order decides the answer. The flask's own state comes first, so a broken or full flask
// refuses even the tutorial item; the tutorial tag then passes before the bubble and type checks,
// and charcoal passes without having to be producible.
FlaskTool::EFeedStatus FlaskTool::GetFeedStatus(const MergeField::FieldItem& item) const {
    if (state() == ESate::Broken) return EFeedStatus::FlaskBroken;
    if (isFull()) return EFeedStatus::FlaskFull;
    if (item.tag == kMortarTutorialTag) return EFeedStatus::Succes;
    if (item.isBubbled()) return EFeedStatus::NotYummy;
    if (item.descriptor().type != MergeField::EItemType::Item) return EFeedStatus::NotYummy;
    if (item.descriptor().categoryId == kCharcoalCategory) return EFeedStatus::Succes;
    return _d.itemProgress->IsProducible(item.descriptor()) ? EFeedStatus::Succes : EFeedStatus::UnknownSource;
}

int32_t FlaskTool::ValuabilityOf(const std::string& itemId) const {
    const auto& config = _d.mergeFieldConfig->GetItemConfig(itemId);
    // An item without data is worth 0, so feeding it leaves the value unchanged.
    return config.data ? config.data->valuability : 0;
}

// Does not ask GetFeedStatus itself; the caller decides whether the item may go in. The fed event
// goes out first, so its subscribers still read the value from before this item.
void FlaskTool::Feed(const MergeField::FieldItem& item) {
    _onFed.OnNext(rx::Unit{});
    SetValue(_valueProgressRx.Value() + ValuabilityOf(item.descriptor().id));
}

// Takes off exactly what Feed added for the same item, but raises no event of its own.
void FlaskTool::UnFeed(const MergeField::FieldItem& item) {
    SetValue(_valueProgressRx.Value() - ValuabilityOf(item.descriptor().id));
}

// The value is set before the progress because the progress drives the stage: whoever reacts to a
// new stage already reads the matching value.
void FlaskTool::SetValue(int32_t value) {
    _valueProgressRx.SetValue(value);
    _progressRx.SetValue(ValueToProgress(value));
}

// The filling costs are running totals, not costs per stage, and must rise from tier to tier. With
// costs 10, 30 and 60, a value of 20 passes the first tier for 1/3 and is halfway from 10 to 30,
// adding 1/6, so progress is 0.5. Values of 60 and more stay at 1. Fewer than three tiers make
// at() throw once the value gets that far.
float FlaskTool::ValueToProgress(int32_t value) const {
    const auto& tiers = _d.staticData->flaskConfig().flaskTierConfigs();
    float sum = 0.0f;
    int32_t lower = 0;
    for (size_t k = 0; k < _MAX_STAGES; ++k) {
        const int32_t cost = tiers.at(k).fillingCost;
        if (value >= cost) {
            sum += kThird;
            if (k == _MAX_STAGES - 1) return sum;
            lower = cost;
            continue;
        }
        return sum + static_cast<float>(value - lower) / static_cast<float>(cost - lower) * kThird;
    }
    return sum;
}

void FlaskTool::ResetFlask() { SetValue(0); }

void FlaskTool::SetState(ESate state) {
    // Setting the same state again is silent, so the broken event fires on real changes alone.
    if (_stateRx.Value() == state) return;
    _stateRx.SetValue(state);
    _onBrokenChanged.OnNext(state == ESate::Broken);
}

// Needs a stage of at least 1. The message and the loot both read the current value, stage and
// progress, so ResetFlask has to come last; emptied first, the flask would report zeros and roll
// no loot.
void FlaskTool::Break() {
    if (stage() == 0) {
        platform::Log::Error("Flask can't be broken at stage 0");
        return;
    }
    // A break resumed after a restart was counted and reported before it.
    if (state() != ESate::Broken || !_lootHelperData) {
        _d.broker->Publish(MergeField::FlaskClaimedAnalyticMessage{valueProgress(), stage(), progress()});
        // Counted before the loot is rolled, because GetBonusRewardVariants reads the count.
        ++_breaksCount;
        SetState(ESate::Broken);
        // Loot that already exists is kept, so a repeated break cannot reroll it.
        if (!_lootHelperData) PrepareLootHelperData();
    }
    ResetFlask();
}

void FlaskTool::PrepareLootHelperData() {
    const uint8_t stageNow = stage();
    if (stageNow == 0) {
        platform::Log::Error("[FlaskTool] no loot at stage 0");
        return;
    }
    LootHelperData loot;
    loot.progressAtBreak = progress();
    // The stage is also the number of bonus cards the player may pick: stage 2 allows two of the
    // three.
    loot.availableBonusRewardsCount = stageNow;
    // Tiers count from 0 and stages from 1, so stage 1 uses the first tier. A filling cost of 60
    // with a profit percentage of 50 gives a budget of 30.
    const auto& tier = _d.staticData->flaskConfig().flaskTierConfigs().at(stageNow - 1u);
    double budget = static_cast<double>(tier.fillingCost * tier.profitPercentage) * 0.01;

    const auto& whitelist = _d.staticData->flaskLootWhitelist().categories();
    std::vector<const MergeField::ItemCategoryConfig*> lootCategories;
    for (const auto& category : _d.mergeFieldConfig->categoryConfigs)
        if (whitelist.count(category->id)) lootCategories.push_back(category.get());

    // Each pass adds one item and takes its worth off the budget. An item may cost at most half of
    // what is left, so the roll ends with some budget unspent: if the single item on offer is
    // worth 10, a budget of 30 drops to 20 and then 10, where the limit of 5 stops it after two
    // items.
    for (int pass = 0; pass < kMaxLootPasses; ++pass) {
        std::vector<const MergeField::ItemConfig*> offered;
        for (const auto* category : lootCategories) {
            std::vector<const MergeField::ItemConfig*> eligible;
            for (const auto& item : category->itemConfigs) {
                // Items without data count as worth 0 and are skipped below, which is why
                // chosen->data can be read later without a check.
                const int32_t worth = item->data ? item->data->valuability : 0;
                // An item worth nothing would never wear the budget down.
                if (worth <= 0 || worth > budget * 0.5 || item->descriptor.lvl < 3) continue;
                if (!_d.itemProgress->IsAllowedToProduce(item->descriptor, 0)) continue;
                eligible.push_back(item.get());
            }
            if (eligible.empty()) continue;
            // Highest level first, so a small random g picks a high level: with 8 eligible items,
            // g = 0.25 gives index 2. The min keeps the index inside the list.
            std::stable_sort(eligible.begin(), eligible.end(),
                             [](const auto* a, const auto* b) { return a->descriptor.lvl > b->descriptor.lvl; });
            const float g = Core::Utils::GaussianRandom::GenerateTruncated(*_d.random, 0.0f, 0.15f, 0.0f, 0.3f);
            const auto at = std::min(eligible.size() - 1, static_cast<size_t>(std::floor(g * static_cast<float>(eligible.size()))));
            // A category offers one item per pass however many are eligible, so a large category
            // gets no extra entries in the draw.
            offered.push_back(eligible[at]);
        }
        if (offered.empty()) break;
        const auto* chosen = offered[static_cast<size_t>(_d.random->Range(0, static_cast<int>(offered.size())))];
        loot.rewards.push_back(Card(chosen->descriptor.id));
        budget -= chosen->data->valuability;
        if (budget <= 0) break;
    }
    loot.bonusRewardVariants = GetBonusRewardVariants();
    _lootHelperData = std::move(loot);
}

std::array<Rewards::PendingRewardData, 3> FlaskTool::GetBonusRewardVariants() {
    // The cards start as fallbacks, so positions that the draw below cannot fill still hold a
    // valid card.
    std::array<Rewards::PendingRewardData, 3> cards{Card(kFallbackBonusId), Card(kFallbackBonusId), Card(kFallbackBonusId)};
    if (_breaksCount < 1) return cards;
    const auto& bonus = _d.staticData->flaskLootWhitelist().bonusCategories();
    // Each category with the items a card of it may show; one without any is left out.
    std::vector<std::vector<const MergeField::ItemConfig*>> categories;
    for (const auto& category : _d.mergeFieldConfig->categoryConfigs) {
        // The bonus table maps a category id to the highest item level a card may show; categories
        // it does not list are passed over.
        const auto maxLevel = bonus.find(category->id);
        if (maxLevel == bonus.end()) continue;
        std::vector<const MergeField::ItemConfig*> items;
        for (const auto& item : category->itemConfigs)
            if (item->descriptor.lvl <= maxLevel->second) items.push_back(item.get());
        if (!items.empty()) categories.push_back(std::move(items));
    }
    for (auto& card : cards) {
        if (categories.empty()) {
            platform::Log::Error("[FlaskTool] fewer than three bonus categories with cards; the rest are '{}'", kFallbackBonusId);
            break;
        }
        const auto pick = static_cast<size_t>(_d.random->Range(0, static_cast<int>(categories.size())));
        const auto& items = categories[pick];
        card = Card(items[static_cast<size_t>(_d.random->Range(0, static_cast<int>(items.size())))]->descriptor.id);
        // Removing the drawn category keeps the three cards from showing the same category twice.
        categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return cards;
}

void FlaskTool::ApplyToPendingRewards() {
    if (_lootHelperData) {
        std::vector<Rewards::PendingRewardData> handed = _lootHelperData->rewards;
        // Picks are indexes into the three variants, and at() throws for one outside 0 to 2.
        // RepairLoot filters such picks out of loaded loot.
        if (_lootHelperData->pickedBonusRewards)
            for (int32_t index : *_lootHelperData->pickedBonusRewards)
                handed.push_back(_lootHelperData->bonusRewardVariants.at(static_cast<size_t>(index)));
        _d.pendingRewards->AddRewards(handed);
    }
    // Clearing the loot after handing it over means a second call adds nothing.
    _lootHelperData.reset();
    SetState(ESate::Normal);
}

std::optional<FlaskTool::SaveData> FlaskTool::GetSave() {
    return SaveData{valueProgress(), static_cast<int32_t>(state()), _lootHelperData, _breaksCount};
}

// Makes loaded loot fit what Break and ApplyToPendingRewards rely on. The card count is clamped
// first because the picks are then limited by it: with 2 allowed, picks 1, 1, 5, 0, 2 become 1, 0,
// dropping the duplicate, the one out of range and the one too many.
void FlaskTool::RepairLoot(LootHelperData& loot) {
    if (loot.availableBonusRewardsCount < 1 || loot.availableBonusRewardsCount > _MAX_STAGES) {
        platform::Log::Error("[FlaskTool] the loot offers {} bonus cards; it offers 1 to 3", loot.availableBonusRewardsCount);
        loot.availableBonusRewardsCount = std::clamp<uint8_t>(loot.availableBonusRewardsCount, 1, _MAX_STAGES);
    }
    for (auto& card : loot.bonusRewardVariants)
        if (card.id.empty()) card = Card(kFallbackBonusId);
    if (!loot.pickedBonusRewards) return;
    std::vector<int32_t> kept;
    for (int32_t index : *loot.pickedBonusRewards) {
        const bool fits = index >= 0 && index < 3 && std::find(kept.begin(), kept.end(), index) == kept.end() &&
                          kept.size() < loot.availableBonusRewardsCount;
        if (fits) kept.push_back(index);
        else platform::Log::Error("[FlaskTool] the loot's picked card {} is left out", index);
    }
    loot.pickedBonusRewards = std::move(kept);
}

void FlaskTool::LoadSave(const SaveData& save, int /*saveVersion*/) {
    ESate state = ESate::Normal;
    if (save.state == static_cast<int32_t>(ESate::Broken)) state = ESate::Broken;
    else if (save.state != static_cast<int32_t>(ESate::Normal))
        platform::Log::Error("[FlaskTool] the record's state {} is no state; the flask is Normal", save.state);
    // Loot and break count are in place before SetState, so whoever reacts to the broken event
    // finds them loaded.
    _lootHelperData = save.lootHelperData;
    if (_lootHelperData) RepairLoot(*_lootHelperData);
    _breaksCount = save.breaksCount;
    if (state == ESate::Broken && _lootHelperData) {
        SetState(state);
        _valueProgressRx.SetValue(0);
        // Set directly rather than through SetValue(0), which would also zero the progress. The
        // stage from the break comes back this way, so Break can run again: it passes its stage
        // check, skips the counting and just empties the flask.
        _progressRx.SetValue(_lootHelperData->progressAtBreak);
        return;
    }
    // Also reached by a broken flask without loot. If its value still gives stage 1 or more it
    // stays Broken, and the next Break rolls the loot.
    SetValue(save.valueProgress);
    // Broken with nothing to hand out and nothing to break again: the window could never close.
    if (state == ESate::Broken && ValueToProgress(save.valueProgress) * 3.0f < 1.0f) {
        platform::Log::Error("[FlaskTool] broken with no loot at stage 0; the flask is Normal again");
        state = ESate::Normal;
    }
    SetState(state);
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
