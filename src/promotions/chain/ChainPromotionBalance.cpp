/*
 * Turns the remote JSON into chains of missions and cards, checks it, and moves a running chain
 * through both lists. data() reads and validates the balance once, the lookups work on that stored
 * result, and CopyChain hands out a separate chain that can change freely. Null list entries
 * survive parsing as empty optionals: IsValid refuses them in the balance, while the accessors of
 * a running chain answer null for them. The same JSON functions serve reading the balance and
 * copying a chain, so their keys must match in both directions. MigrateLegacyChain builds the same
 * structure from older records.
 */
#include "promotions/chain/ChainPromotionBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "shop/purchases/JsonFields.h"
#include "core/reporting/DebugExtension.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace Orchardy::Scripts::Promotions {

using Shop::JsonFields::Field;
using Shop::JsonFields::IntAt;
using Shop::JsonFields::IsBlank;
using Shop::JsonFields::ListAt;
using Shop::JsonFields::TextAt;

// Without a reward this still returns one, with a blank id and type and an amount of 1, so callers
// have to look at the id.
Rewards::RewardData ChainPromotionMissionBalanceData::GetReward() const {
    return reward ? reward->ToReward() : ChainPromotionRewardJson{}.ToReward();
}

std::vector<Rewards::RewardData> ChainPromotionCardBalanceData::GetRewards() const {
    std::vector<Rewards::RewardData> list;
    for (const auto& reward : rewards)
        if (reward && !IsBlank(reward->id)) list.push_back(reward->ToReward());
    return list;
}

void to_json(nlohmann::json& out, const ChainPromotionRewardJson& reward) {
    // nlohmann turns a brace list of pairs that each start with a string into a JSON object, not
    // an array.
    out = {{"id", reward.id}, {"type", reward.type}, {"amount", reward.amount}};
}

void from_json(const nlohmann::json& in, ChainPromotionRewardJson& reward) {
    // Uses the library's own exception type, so the catch in data() handles it like any other
    // wrong type. One such entry therefore discards the whole balance.
    if (!in.is_object()) throw nlohmann::json::type_error::create(302, "a reward is not an object", &in);
    reward.id = TextAt(in, "id");
    reward.type = TextAt(in, "type");
    reward.amount = IntAt(in, "amount", 1);
}

void from_json(const nlohmann::json& in, ChainPromotionMissionBalanceData& mission) {
    if (!in.is_object()) throw nlohmann::json::type_error::create(302, "a mission is not an object", &in);
    mission.targetPoints = IntAt(in, "targetPoints", 0);
    // Three cases are kept apart: a missing key gives the default reward with a blank id, null
    // gives none, and anything else is parsed. IsValid refuses the first two in the balance.
    auto it = in.find("reward");
    if (it == in.end())
        mission.reward = ChainPromotionRewardJson{};
    else if (it->is_null())
        mission.reward.reset();
    else
        mission.reward = it->get<ChainPromotionRewardJson>();
}

void from_json(const nlohmann::json& in, ChainPromotionCardBalanceData& card) {
    if (!in.is_object()) throw nlohmann::json::type_error::create(302, "a card is not an object", &in);
    card.progressPoints = IntAt(in, "progressPoints", 0);
    card.skuBase = TextAt(in, "skuBase");
    card.rewards = ListAt<ChainPromotionRewardJson>(in, "rewards");
}

namespace {
// Writes an empty optional as null instead of leaving it out, so the later entries keep their
// positions; currentMissionId and currentCardId are indexes into these lists.
nlohmann::json Optional(const auto& value) { return value ? nlohmann::json(*value) : nlohmann::json(nullptr); }

} // namespace

void to_json(nlohmann::json& out, const ChainPromotionMissionBalanceData& mission) {
    out = {{"targetPoints", mission.targetPoints}, {"reward", Optional(mission.reward)}};
}

void to_json(nlohmann::json& out, const ChainPromotionCardBalanceData& card) {
    // Started as an explicit array, because a default json value is null and an empty list would
    // be written as null instead of [].
    nlohmann::json rewards = nlohmann::json::array();
    for (const auto& reward : card.rewards) rewards.push_back(Optional(reward));
    out = {{"progressPoints", card.progressPoints}, {"skuBase", card.skuBase}, {"rewards", std::move(rewards)}};
}

// CopyChain passes through this function and its from_json, so a field added to the struct but not
// to both is lost in the copy.
void to_json(nlohmann::json& out, const ChainPromotionChainData& chain) {
    nlohmann::json missions = nlohmann::json::array();
    for (const auto& mission : chain.missions) missions.push_back(Optional(mission));
    nlohmann::json cards = nlohmann::json::array();
    for (const auto& card : chain.cards) cards.push_back(Optional(card));
    out = {{"configId", chain.configId}, {"missions", std::move(missions)}, {"cards", std::move(cards)}};
}

void from_json(const nlohmann::json& in, ChainPromotionChainData& chain) {
    if (!in.is_object()) throw nlohmann::json::type_error::create(302, "a chain is not an object", &in);
    chain.configId = TextAt(in, "configId");
    chain.missions = ListAt<ChainPromotionMissionBalanceData>(in, "missions");
    chain.cards = ListAt<ChainPromotionCardBalanceData>(in, "cards");
}

void from_json(const nlohmann::json& in, ChainPromotionBalanceData& balance) {
    if (!in.is_object()) throw nlohmann::json::type_error::create(302, "the balance is not an object", &in);
    // The fallbacks 1 and 0 are the lowest values IsValid accepts.
    balance.introDurationDays = IntAt(in, "introDurationDays", 1);
    balance.introUnlockAfterDay = IntAt(in, "introUnlockAfterDay", 0);
    balance.chains = ListAt<ChainPromotionChainData>(in, "chains");
}

// --- running state ---

bool ChainPromotionData::hasChain() const { return chain && !chain->cards.empty() && !chain->missions.empty(); }

namespace {
// Brings any index into 0 to count - 1: 7 of 3 gives 1. In C++ -1 % 3 is -1, so the count is added
// and the result is 2. The count must not be 0; each caller checks that first.
int Wrap(int value, int count) {
    const int r = value % count;
    return r < 0 ? r + count : r;
}
} // namespace

// The stored id is wrapped on reading too: id 5 with 4 cards means card 1.
int ChainPromotionData::currentCardIndex() const { return cardCount() > 0 ? Wrap(currentCardId, cardCount()) : 0; }

// The offset counts from the current card and may pass either end: with 4 cards and card 3
// current, offset 1 is card 0. The pointer leads into the chain and is good only until its card
// list is changed or replaced.
const ChainPromotionCardBalanceData* ChainPromotionData::CardAt(int offset) const {
    if (cardCount() == 0) return nullptr;
    const auto& card = chain->cards[static_cast<size_t>(Wrap(currentCardId + offset, cardCount()))];
    return card ? &*card : nullptr;
}

const ChainPromotionMissionBalanceData* ChainPromotionData::currentMission() const {
    if (missionCount() == 0) return nullptr;
    const auto& mission = chain->missions[static_cast<size_t>(Wrap(currentMissionId, missionCount()))];
    return mission ? &*mission : nullptr;
}

// After the last card comes the first again. Mission progress is left alone.
void ChainPromotionData::AdvanceCard() {
    if (cardCount() > 0) currentCardId = Wrap(currentCardId + 1, cardCount());
}

// Handles one mission per call. With targets 10 and 12 and 25 points, the first call leaves 15 on
// mission 1, the second leaves 3 on mission 0, and the third returns false. On false, completed is
// empty, but completedId may already hold the current mission's index.
bool ChainPromotionData::TryCompleteMission(std::optional<ChainPromotionMissionBalanceData>& completed, int& completedId) {
    completed.reset();
    completedId = 0;
    if (missionCount() == 0) return false;
    completedId = Wrap(currentMissionId, missionCount());
    const auto& mission = chain->missions[static_cast<size_t>(completedId)];
    // A target of 0 or less never completes; otherwise a caller repeating until false would not
    // get out of its loop.
    if (!mission || mission->targetPoints <= 0 || currentMissionPoints < mission->targetPoints) return false;
    // A copy, so the result stays usable whatever the caller then does to the chain.
    completed = *mission;
    currentMissionPoints -= mission->targetPoints;
    currentMissionId = Wrap(completedId + 1, missionCount());
    return true;
}

// --- balance reader ---

ChainPromotionBalance::ChainPromotionBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                             std::function<bool(const std::string&)> isRunningChainSku,
                                             std::function<bool(const std::string&)> grantLateDelivery)
    : _remoteConfig(std::move(remoteConfig)),
      _isRunningChainSku(std::move(isRunningChainSku)),
      _grantLateDelivery(std::move(grantLateDelivery)) {}

// Returns the empty value until remote configuration has loaded, without marking it as read, so a
// later call tries again.
const std::optional<ChainPromotionBalanceData>& ChainPromotionBalance::data() {
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return _data;
    // Set before parsing, so a broken balance is reported once and not parsed again on each call.
    _isRead = true;
    std::optional<ChainPromotionBalanceData> read;
    if (auto text = _remoteConfig->GetRemoteText(REMOTE_KEY)) {
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // while a wrong shape still throws in the conversion below.
        nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
        if (!value.is_discarded()) {
            try {
                read = value.get<ChainPromotionBalanceData>();
            } catch (const nlohmann::json::exception&) {
                read.reset();
            }
        }
    }
    // A missing key, bad JSON, a wrong type and a broken rule all end in this one report. After
    // the reset, callers see either a balance that passed IsValid or none.
    if (!IsValid(read)) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no chain can start", REMOTE_KEY));
        read.reset();
    }
    _data = std::move(read);
    return _data;
}

std::optional<ChainPromotionChainData> ChainPromotionBalance::CopyChain(const std::string& configId) {
    const ChainPromotionChainData* chain = Find(data(), configId);
    if (!chain) return std::nullopt;
    // Through JSON, as the saved chain is written and read.
    return nlohmann::json(*chain).get<ChainPromotionChainData>();
}

// The first chain with the id wins. The result points into the argument, so that must outlive it.
const ChainPromotionChainData* ChainPromotionBalance::Find(const std::optional<ChainPromotionBalanceData>& data,
                                                           const std::string& configId) {
    if (!data) return nullptr;
    for (const auto& chain : data->chains)
        if (chain && chain->configId == configId) return &*chain;
    return nullptr;
}

// Searches the chains in order, so a SKU sold in two of them gives the card of the earlier one.
// Sells refuses a blank SKU, so free cards are never found this way.
const ChainPromotionCardBalanceData* ChainPromotionBalance::FindCard(const std::optional<ChainPromotionBalanceData>& data,
                                                                     const std::string& sku) {
    if (!data) return nullptr;
    for (const auto& chain : data->chains) {
        if (!chain) continue;
        for (const auto& card : chain->cards)
            if (card && card->Sells(sku)) return &*card;
    }
    return nullptr;
}

const ChainPromotionCardBalanceData* ChainPromotionBalance::FindCard(const std::optional<ChainPromotionChainData>& chain,
                                                                     const std::string& sku) {
    if (!chain) return nullptr;
    for (const auto& card : chain->cards)
        if (card && card->Sells(sku)) return &*card;
    return nullptr;
}

// All or nothing: a single bad mission or card refuses the whole balance. A target of at least 1
// is what TryCompleteMission needs to finish a mission, while a card may give 0 points. A blank
// skuBase passes, since it marks a free card.
bool ChainPromotionBalance::IsValid(const std::optional<ChainPromotionBalanceData>& data) {
    if (!data || data->chains.empty() || data->introDurationDays < 1 || data->introUnlockAfterDay < 0) return false;
    for (const auto& chain : data->chains) {
        if (!chain || IsBlank(chain->configId) || chain->missions.empty() || chain->cards.empty()) return false;
        for (const auto& mission : chain->missions)
            if (!mission || mission->targetPoints < 1 || !mission->reward || IsBlank(mission->reward->id)) return false;
        // GetRewards drops null entries and blank ids, so a card with only such rewards counts as
        // having none.
        for (const auto& card : chain->cards)
            if (!card || card->progressPoints < 0 || card->GetRewards().empty()) return false;
    }
    return true;
}

// The running chain is asked first, as it is a copy and may hold a SKU the current balance no
// longer has. Until remote configuration has loaded, only that callback can answer true. It is
// tested before the call because an empty std::function throws.
bool ChainPromotionBalance::OwnsSku(const std::string& sku) {
    if (_isRunningChainSku && _isRunningChainSku(sku)) return true;
    return FindCard(data(), sku) != nullptr;
}

// Without a callback the answer is false: nothing was granted.
bool ChainPromotionBalance::GrantLateDelivery(const std::string& sku) {
    return _grantLateDelivery ? _grantLateDelivery(sku) : false;
}

// --- older records ---

ChainPromotionRewardJson ToJson(const Rewards::PendingRewardData& legacy) {
    const Rewards::RewardData reward = Rewards::LegacyRewardDataConverter::FromLegacy(legacy);
    // The order here is id, type, amount, unlike the RewardData constructor, which takes the
    // amount second.
    return {reward.id(), reward.type(), reward.count()};
}

// Keeps both lists in their old order and length, so indexes into them still fit. The new chain's
// configId stays blank, and the result does not pass through IsValid.
std::optional<ChainPromotionChainData> MigrateLegacyChain(const std::optional<std::vector<ChainPromotionLegacyMissionData>>& missions,
                                                          const std::optional<std::vector<ChainPromotionLegacyOfferData>>& offers) {
    if (!missions || missions->empty() || !offers || offers->empty()) return std::nullopt;
    ChainPromotionChainData chain;
    for (const auto& old : *missions) {
        ChainPromotionMissionBalanceData mission;
        mission.targetPoints = old.targetPoints;
        // A new mission starts with a default reward, so a missing one has to be overwritten with
        // none explicitly.
        mission.reward = old.reward ? std::optional(ToJson(*old.reward)) : std::nullopt;
        chain.missions.emplace_back(std::move(mission));
    }
    for (const auto& old : *offers) {
        ChainPromotionCardBalanceData card;
        // An offer with a blank SKU becomes a free card.
        card.skuBase = old.sku;
        card.progressPoints = old.progressPoints;
        for (const auto& reward : old.freeRewards) card.rewards.emplace_back(ToJson(reward));
        chain.cards.emplace_back(std::move(card));
    }
    return chain;
}

} // namespace Orchardy::Scripts::Promotions
