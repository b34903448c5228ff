/*
 * Reads the offer's variants from remote JSON, checks them as a whole and turns them into rewards
 * for sale and delivery. Text passes from data() through FromJson to Problems, and one problem is
 * enough to drop the entire balance. Initialize waits for both loads before DefineContainers names
 * a reward container for each variant's product. A late store delivery arrives by sku, is matched
 * to a variant index by Find and goes to the callback given at construction.
 */
#include "promotions/quest_offer/QuestOfferBalance.h"

#include "core/loading/ILoading.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteBalanceReader.h"
#include "rewards/service/IRewardService.h"
#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <chrono>

namespace Orchardy::Scripts::Promotions {
namespace {

const char* kFeature = "Quest Offer";

// Gives a null json when Field finds nothing, so an absent list stays distinct from an empty one.
// Any other non-array throws the library's type_error, which FromJson catches and turns into none
// for the whole balance.
nlohmann::json ListAt(const nlohmann::json& in, const char* key) {
    const nlohmann::json* list = Shop::JsonFields::Field(in, key);
    if (!list) return nullptr;
    if (!list->is_array()) throw nlohmann::json::type_error::create(302, std::string(key) + " is not a list", list);
    return *list;
}

// A list that is absent, and so null, counts as zero entries.
size_t EntryCount(const nlohmann::json& rewards) { return rewards.is_array() ? rewards.size() : 0; }

} // namespace

std::vector<Rewards::RewardData> QuestOfferVariantBalanceData::ToRewards(const nlohmann::json& rewards) {
    return Shop::RewardJson::ToRewards(rewards);
}

QuestOfferConfig QuestOfferVariantBalanceData::ToConfig() const {
    return {ToRewards(paidRewards), ToRewards(freeRewards),
            std::chrono::duration_cast<Core::TimeSpan>(std::chrono::hours(durationHours)), skuBase};
}

std::optional<QuestOfferBalanceData> QuestOfferBalanceData::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    try {
        QuestOfferBalanceData data;
        const nlohmann::json variants = ListAt(value, "variants");
        if (variants.is_array()) {
            for (const nlohmann::json& row : variants) {
                if (row.is_null()) {
                    // An empty optional keeps the row's place, so the indexes of later variants
                    // still match the server's list and Problems can name the row.
                    data.variants.emplace_back();
                    continue;
                }
                // A row that is neither null nor an object rejects the whole balance, not just
                // that row.
                if (!row.is_object()) return std::nullopt;
                QuestOfferVariantBalanceData variant;
                variant.skuBase = Shop::JsonFields::TextAt(row, "skuBase");
                variant.durationHours = Shop::JsonFields::IntAt(row, "durationHours", 1);
                variant.paidRewards = ListAt(row, "paidRewards");
                variant.freeRewards = ListAt(row, "freeRewards");
                data.variants.push_back(std::move(variant));
            }
        }
        return data;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

QuestOfferBalance::QuestOfferBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                     std::shared_ptr<const Core::ILoading> staticData,
                                     std::shared_ptr<Rewards::IRewardService> rewardService, LateDelivery lateDelivery,
                                     rx::MessageBroker* broker)
    : _remoteConfig(std::move(remoteConfig)),
      _staticData(std::move(staticData)),
      _rewardService(std::move(rewardService)),
      _lateDelivery(std::move(lateDelivery)),
      _broker(broker) {}

const std::optional<QuestOfferBalanceData>& QuestOfferBalance::data() {
    // Until remote configuration has loaded this returns none without setting _isRead, so a later
    // call tries again. Once read, _data no longer changes and the returned reference stays good
    // for as long as this object lives.
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return _data;
    _isRead = true;
    std::optional<QuestOfferBalanceData> read;
    if (auto text = _remoteConfig->GetRemoteText(REMOTE_KEY)) {
        // With exceptions switched off, malformed text gives a discarded value; read then stays
        // none and Problems answers "No config", the same as for missing text.
        nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
        if (!value.is_discarded()) read = QuestOfferBalanceData::FromJson(value);
    }
    const std::vector<std::string> problems = Problems(read);
    if (!problems.empty()) {
        // Just the first problem is reported, although Problems collects them all.
        Core::DebugExtension::ReportErrorAsException(
            Core::RemoteBalanceReader::RejectionText(REMOTE_KEY, kFeature, problems.front()));
        read.reset();
    }
    _data = std::move(read);
    return _data;
}

void QuestOfferBalance::Initialize() {
    // Both loads share one check: the load that finishes last gets past the tests in
    // DefineContainers.
    auto check = [this](Core::ELoadingState) { DefineContainers(); };
    if (_staticData) _staticData->loadingState().Subscribe(check).AddTo(_subscriptions);
    if (_remoteConfig) _remoteConfig->loadingState().Subscribe(check).AddTo(_subscriptions);
}

void QuestOfferBalance::DefineContainers() {
    if (_containersDefined || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded)
        return;
    // Missing static data is taken as nothing to wait for, while a missing remote configuration
    // has already stopped the method above.
    if (_staticData && _staticData->loadingState().Value() != Core::ELoadingState::Loaded) return;
    _containersDefined = true;
    if (const auto& balance = data())
        for (const auto& variant : balance->variants)
            if (variant) Shop::RealMoneyBundle::DefineContainer(variant->skuBase, AllRewards(*variant), _broker);
}

bool QuestOfferBalance::GrantBundle(int variantIndex) {
    const auto& balance = data();
    // The index comes from the caller, so both ends are checked before it is cast to an unsigned
    // type.
    if (!balance || !_rewardService || variantIndex < 0 || variantIndex >= static_cast<int>(balance->variants.size()))
        return false;
    const auto& variant = balance->variants[static_cast<size_t>(variantIndex)];
    if (!variant) return false;
    return Shop::RealMoneyBundle::Grant(*_rewardService, variant->skuBase, AllRewards(*variant), true, _broker);
}

// Calling data() here may trigger the one read of the balance; before the configuration has loaded
// no sku is owned.
bool QuestOfferBalance::OwnsSku(const std::string& sku) { return Find(data(), sku) >= 0; }

bool QuestOfferBalance::GrantLateDelivery(const std::string& sku) {
    const int index = Find(data(), sku);
    if (index < 0 || !_lateDelivery) return false;
    return _lateDelivery(index);
}

// Paid rewards come first, then free ones: 3 + 3 = 6 for an accepted variant. DefineContainers and
// GrantBundle both build their list here, so a container is defined and granted with the same
// contents.
std::vector<Rewards::RewardData> QuestOfferBalance::AllRewards(const QuestOfferVariantBalanceData& variant) {
    std::vector<Rewards::RewardData> rewards = QuestOfferVariantBalanceData::ToRewards(variant.paidRewards);
    for (auto& reward : QuestOfferVariantBalanceData::ToRewards(variant.freeRewards)) rewards.push_back(std::move(reward));
    return rewards;
}

// Returns the index of the first variant selling the sku, or -1. An empty sku matches nothing,
// since Sells refuses it, and if two rows share a skuBase the earlier one wins.
int QuestOfferBalance::Find(const std::optional<QuestOfferBalanceData>& data, const std::string& sku) {
    if (!data) return -1;
    for (size_t i = 0; i < data->variants.size(); ++i)
        if (data->variants[i] && data->variants[i]->Sells(sku)) return static_cast<int>(i);
    return -1;
}

void QuestOfferBalance::CheckRewards(const std::string& name, const nlohmann::json& rewards,
                                     std::vector<std::string>& problems) {
    const size_t entries = EntryCount(rewards);
    // Two counts must both be 3: the raw entries, and those ToRewards keeps. A list of two gives
    // "variant 1: paid rewards: 2, must be exactly 3 with an id each".
    if (entries == static_cast<size_t>(REWARD_SLOTS) &&
        QuestOfferVariantBalanceData::ToRewards(rewards).size() == static_cast<size_t>(REWARD_SLOTS))
        return;
    problems.push_back(fmt::format("{0}: {1}, must be exactly {2} with an id each", name, entries, REWARD_SLOTS));
}

std::vector<std::string> QuestOfferBalance::Problems(const std::optional<QuestOfferBalanceData>& data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    if (data->variants.empty()) problems.emplace_back("No variants");
    for (size_t i = 0; i < data->variants.size(); ++i) {
        // Labels count from 1 while indexes elsewhere count from 0, so index 0 is reported as
        // "variant 1".
        const std::string label = fmt::format("variant {0}", i + 1);
        const auto& variant = data->variants[i];
        if (!variant) {
            problems.push_back(label + ": empty row");
            continue;
        }
        if (Shop::JsonFields::IsBlank(variant->skuBase)) problems.push_back(label + ": no skuBase");
        if (variant->durationHours < 1) problems.push_back(label + ": durationHours must be 1 or more");
        CheckRewards(label + ": paid rewards", variant->paidRewards, problems);
        CheckRewards(label + ": free rewards", variant->freeRewards, problems);
    }
    return problems;
}

} // namespace Orchardy::Scripts::Promotions
