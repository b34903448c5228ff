/*
 * Turns the remote JSON text into boards, checks them and answers questions about them. data() is
 * the way in: it parses and validates once, after remote configuration has loaded, and the lookups
 * by config id or SKU go through it, so they find nothing before that or when the balance was
 * refused. Initialize waits for both loads and then defines a reward container for each slot.
 * RegisterSlot defines the container again before handing it to the reward service. Late purchases
 * arrive by SKU and are passed to the callback given to the constructor.
 */
#include "promotions/disco_party/DiscoPartyBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace Orchardy::Scripts::Promotions {
namespace {

// Tells a missing list from a malformed one. A null from Field is passed on, while a value that is
// not an array throws the library's type_error, which data() catches and turns into a refused
// balance.
const nlohmann::json* ListField(const nlohmann::json& json, const char* key) {
    const nlohmann::json* list = Shop::JsonFields::Field(json, key);
    if (list && !list->is_array())
        throw nlohmann::json::type_error::create(302, std::string(key) + " is not a list", list);
    return list;
}

} // namespace

// The result can be shorter than the stored list, and Problems compares the two sizes to find
// unusable entries. Two entries of which one has a blank id give 1 against 2, so the row is
// refused.
std::vector<Rewards::RewardData> DiscoPartySlotBalanceData::GetRewards() const {
    std::vector<Rewards::RewardData> list;
    if (!rewards) return list;
    for (const auto& reward : *rewards)
        if (reward && !Shop::JsonFields::IsBlank(reward->id())) list.push_back(*reward);
    return list;
}

std::vector<std::string> DiscoPartyBoardBalanceData::spinSkus() const {
    std::vector<std::string> skus;
    if (!slots) return skus;
    // Starts at 1 because row 0 is the free slot. A none row adds an empty string instead of being
    // skipped, which keeps entry n - 1 matched to row n. Twelve rows give eleven SKUs.
    for (size_t i = 1; i < slots->size(); ++i) skus.push_back((*slots)[i] ? (*slots)[i]->sku : std::string());
    return skus;
}

DiscoPartyConfig DiscoPartyBoardBalanceData::ToConfig() const {
    DiscoPartyConfig config{configId, {}, spinSkus()};
    if (!slots) return config;
    // The slot id is the row index, so a none row still adds a slot and ids stay in step with
    // positions. Row 0 has weight 0, and DiscoPartyService finds the free slot by that zero
    // probability.
    for (size_t i = 0; i < slots->size(); ++i) {
        Core::RewardsWithProbabilityData slot;
        slot.slotId = static_cast<int>(i);
        if (const auto& row = (*slots)[i]) {
            slot.probability = static_cast<float>(row->weight);
            for (const auto& reward : row->GetRewards()) slot.rewards.push_back(Rewards::LegacyRewardDataConverter::ToLegacy(reward));
        }
        config.slots.push_back(std::move(slot));
    }
    return config;
}

void from_json(const nlohmann::json& json, DiscoPartySlotBalanceData& data) {
    data = {};
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a slot row is not an object", &json);
    data.sku = Shop::JsonFields::TextAt(json, "sku");
    if (const nlohmann::json* weight = Shop::JsonFields::Field(json, "weight")) data.weight = weight->get<double>();
    if (const nlohmann::json* rewards = ListField(json, "rewards")) {
        // Created before the loop, so an empty JSON list becomes a present list without entries
        // and a missing field stays none. Problems refuses both.
        data.rewards.emplace();
        for (const nlohmann::json& reward : *rewards) data.rewards->push_back(Shop::RewardJson::ToReward(reward));
    }
}

void from_json(const nlohmann::json& json, DiscoPartyBoardBalanceData& data) {
    data = {};
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a board is not an object", &json);
    data.configId = Shop::JsonFields::TextAt(json, "configId");
    if (const nlohmann::json* slots = ListField(json, "slots")) {
        data.slots.emplace();
        for (const nlohmann::json& row : *slots) {
            // Kept as none so that the rows after it keep their index, which is also their slot
            // id.
            if (row.is_null()) data.slots->emplace_back();
            else data.slots->push_back(row.get<DiscoPartySlotBalanceData>());
        }
    }
}

void from_json(const nlohmann::json& json, DiscoPartyBalanceData& data) {
    data = {};
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the balance is not an object", &json);
    if (const nlohmann::json* boards = ListField(json, "boards")) {
        for (const nlohmann::json& board : *boards) {
            if (board.is_null()) data.boards.emplace_back();
            else data.boards.push_back(board.get<DiscoPartyBoardBalanceData>());
        }
    }
}

DiscoPartyBalance::DiscoPartyBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                     std::shared_ptr<const Core::ILoading> staticData,
                                     std::shared_ptr<Rewards::IRewardService> rewardService, std::function<bool()> lateDelivery,
                                     rx::MessageBroker* broker)
    : _remoteConfig(std::move(remoteConfig)),
      _staticData(std::move(staticData)),
      _rewardService(std::move(rewardService)),
      _lateDelivery(std::move(lateDelivery)),
      _broker(broker) {}

// Until the configuration has loaded, a call changes nothing and can be repeated; the first call
// after that does the one read. _data is not assigned again afterwards, so board pointers from
// FindBoard last as long as this object.
const std::optional<DiscoPartyBalanceData>& DiscoPartyBalance::data() {
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return _data;
    // Set before the parse, so a broken text is parsed and reported once and not on each lookup.
    _isRead = true;
    std::optional<DiscoPartyBalanceData> read;
    if (auto text = _remoteConfig->GetRemoteText(REMOTE_KEY)) {
        // The false argument turns parse exceptions off and gives a discarded value on bad syntax.
        // A wrong type still throws inside get, hence the catch. A missing key, bad syntax and a
        // wrong type all leave read as none, which Problems names "No config".
        const nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
        if (!value.is_discarded()) {
            try {
                read = value.get<DiscoPartyBalanceData>();
            } catch (const nlohmann::json::exception&) {
                read.reset();
            }
        }
    }
    const std::vector<std::string> problems = Problems(read);
    if (!problems.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no Disco Party. {}", REMOTE_KEY, problems.front()));
        read.reset();
    }
    _data = std::move(read);
    return _data;
}

// Both loads run the same check, so they may finish in either order; DefineAll returns early until
// the second one is done.
void DiscoPartyBalance::Initialize() {
    auto check = [this](Core::ELoadingState) { DefineAll(); };
    if (_staticData) _staticData->loadingState().Subscribe(check).AddTo(_subscriptions);
    if (_remoteConfig) _remoteConfig->loadingState().Subscribe(check).AddTo(_subscriptions);
}

void DiscoPartyBalance::DefineAll() {
    if (_defined || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return;
    // Without a static data source there is nothing to wait for, whereas a missing remote
    // configuration already stopped the call above.
    if (_staticData && _staticData->loadingState().Value() != Core::ELoadingState::Loaded) return;
    _defined = true;
    const auto& balance = data();
    if (!balance) return;
    for (const auto& board : balance->boards) {
        if (!board || !board->slots) continue;
        for (size_t i = 0; i < board->slots->size(); ++i) DefineSlot(*board, static_cast<int>(i));
    }
}

// Config id "Summer" and slot 3 give "DiscoPartySlot_Summer_3". The id depends on these two values
// alone, so a slot keeps it from launch to launch; changing the format would part stored claims
// from their containers.
std::string DiscoPartyBalance::ContainerId(const std::string& configId, int slotId) {
    return fmt::format("DiscoPartySlot_{0}_{1}", configId, slotId);
}

// An index out of range or a none row does not stop the call: the container is then requested with
// an empty reward list.
std::optional<Rewards::RewardData> DiscoPartyBalance::DefineSlot(const DiscoPartyBoardBalanceData& board, int slotId) {
    std::vector<Rewards::RewardData> rewards;
    if (board.slots && slotId >= 0 && slotId < static_cast<int>(board.slots->size()))
        if (const auto& row = (*board.slots)[static_cast<size_t>(slotId)]) rewards = row->GetRewards();
    return Rewards::PredefinedRewardContainers::DefineRewardContainer(ContainerId(board.configId, slotId), "Container", rewards,
                                                                     *_broker);
}

std::shared_ptr<Rewards::RewardPromise> DiscoPartyBalance::RegisterSlot(const DiscoPartyBoardBalanceData& board, int slotId) {
    // Defined here again, so registering does not depend on DefineAll having run.
    const auto container = DefineSlot(board, slotId);
    if (!container || !_rewardService) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[DiscoParty] {0} slot {1}: reward container not defined, nothing granted", board.configId, slotId));
        return nullptr;
    }
    return _rewardService->Register(*container);
}

const DiscoPartyBoardBalanceData* DiscoPartyBalance::FindBoard(const std::string& configId) {
    const auto& balance = data();
    if (!balance) return nullptr;
    for (const auto& board : balance->boards)
        if (board && board->configId == configId) return &*board;
    return nullptr;
}

bool DiscoPartyBalance::OwnsSku(const std::string& sku) {
    // The free row has an empty SKU and would otherwise match an empty request.
    if (sku.empty()) return false;
    const auto& balance = data();
    if (!balance) return false;
    for (const auto& board : balance->boards) {
        if (!board || !board->slots) continue;
        for (const auto& row : *board->slots)
            if (row && row->sku == sku) return true;
    }
    return false;
}

// Looks at all boards, not just the one being played. False covers a SKU of another product, a
// missing callback and a callback that declined.
bool DiscoPartyBalance::GrantLateDelivery(const std::string& sku) {
    if (!OwnsSku(sku) || !_lateDelivery) return false;
    return _lateDelivery();
}

// Collects the problems instead of stopping at the first, although data() reports only the first
// one.
std::vector<std::string> DiscoPartyBalance::Problems(const std::optional<DiscoPartyBalanceData>& data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    if (data->boards.empty()) problems.emplace_back("No boards");
    std::set<std::string> seen;
    for (const auto& board : data->boards) {
        if (!board) {
            problems.emplace_back("A board has no configId");
            continue;
        }
        const bool blankId = Shop::JsonFields::IsBlank(board->configId);
        const std::string label = blankId ? "(board without a configId)" : board->configId;
        // Only an id that is not blank enters the set, so two boards without ids are reported as
        // nameless and not as duplicates.
        if (blankId)
            problems.emplace_back("A board has no configId");
        else if (!seen.insert(board->configId).second)
            problems.push_back("More than one board with the configId '" + board->configId + "'");
        const size_t count = board->slots ? board->slots->size() : 0;
        if (count != SLOTS_COUNT)
            problems.push_back(fmt::format("{0}: {1} slots, the board has exactly {2}", label, count, SLOTS_COUNT));
        if (count == 0) continue;
        for (size_t i = 0; i < count; ++i) {
            const std::string rowLabel = i == 0 ? label + ": free slot" : fmt::format("{0}: slot {1}", label, i);
            const auto& row = (*board->slots)[i];
            if (!row) {
                problems.push_back(rowLabel + ": empty row");
                continue;
            }
            const size_t entries = row->rewards ? row->rewards->size() : 0;
            const bool allNamed = row->rewards && row->GetRewards().size() == entries;
            if (!row->rewards || entries < 1 || entries > SLOT_REWARD_SLOTS || !allNamed)
                problems.push_back(
                    fmt::format("{0}: {1} rewards, must be 1 to {2} with an id each", rowLabel, entries, SLOT_REWARD_SLOTS));
            // Rows after the first must have a chance and a price, and row 0 must have neither.
            // With a weight above 0 on row 0, the search for the free slot would miss it.
            if (i >= 1) {
                if (row->weight <= 0) problems.push_back(rowLabel + ": weight must be above 0");
                if (Shop::JsonFields::IsBlank(row->sku))
                    problems.push_back(fmt::format("{0}: no sku (the price of spin {1})", rowLabel, i));
            } else if (row->weight != 0 || !row->sku.empty()) {
                problems.push_back(rowLabel + ": the first row is free, its weight is 0 and it has no sku");
            }
        }
    }
    return problems;
}

} // namespace Orchardy::Scripts::Promotions
