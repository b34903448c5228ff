/*
 * Reads the offer's remote JSON once, after remote configuration has loaded, and serves the result
 * through data() from then on. Initialize watches both loading states, and when both are Loaded,
 * HandleLoaded defines the ticket's bundle from the rows' paid rewards. OwnsSku and
 * GrantLateDelivery answer for a purchase by comparing its sku with the record, and the grant
 * itself is left to the lateDelivery callback.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerProgressOfferBalance.h"
#include "events/mini_merge/traveler/MiniMergeOfferBalanceRead.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "rewards/service/IRewardService.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include "platform/rx/MessageBroker.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <set>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }
bool IsLoaded(const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& state) { return state.Value() == Core::ELoadingState::Loaded; }
} // namespace

MiniMergeTravelerProgressOfferBalance::MiniMergeTravelerProgressOfferBalance(Dependencies dependencies) : _d(std::move(dependencies)) {}

// The loading callbacks capture this, so they are dropped before the members they read are
// destroyed.
MiniMergeTravelerProgressOfferBalance::~MiniMergeTravelerProgressOfferBalance() { _subscriptions.Dispose(); }

std::optional<MiniMergeTravelerProgressOfferBalanceData> MiniMergeTravelerProgressOfferBalance::Parse(const std::string& text) {
    // Exceptions are switched off here, so malformed text comes back as a discarded value and ends
    // as none.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    MiniMergeTravelerProgressOfferBalanceData data;
    if (const auto it = json.find("ticketSkuBase"); it != json.end() && it->is_string()) data.ticketSkuBase = it->get<std::string>();
    const auto rows = json.find("rows");
    // Missing rows still give a record, which lets Problems report "No rows" next to any other
    // fault.
    if (rows == json.end() || !rows->is_array()) return data;
    for (const auto& row : *rows) {
        if (!row.is_object()) {
            // The placeholder keeps positions aligned with the JSON: if the second of three
            // entries is null, Problems reports "row 2: empty" and the third stays row 3.
            data.rows.emplace_back();
            continue;
        }
        MiniMergeProgressOfferRow parsed;
        if (const auto it = row.find("itemId"); it != row.end() && it->is_string()) parsed.itemId = it->get<std::string>();
        if (const auto it = row.find("freeReward"); it != row.end()) parsed.freeReward = Shop::RewardJson::ToReward(*it);
        if (const auto it = row.find("paidReward"); it != row.end()) parsed.paidReward = Shop::RewardJson::ToReward(*it);
        data.rows.push_back(std::move(parsed));
    }
    return data;
}

std::vector<std::string> MiniMergeTravelerProgressOfferBalance::Problems(const MiniMergeTravelerProgressOfferBalanceData* data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    if (IsBlank(data->ticketSkuBase)) problems.emplace_back("No ticketSkuBase");
    if (data->rows.empty()) problems.emplace_back("No rows");
    std::set<std::string> ids;
    for (size_t i = 0; i < data->rows.size(); ++i) {
        const std::string prefix = fmt::format("row {}", i + 1);
        const auto& row = data->rows[i];
        if (!row) {
            problems.push_back(prefix + ": empty");
            continue;
        }
        // A blank id is reported as missing and not put into the set, so two blank rows are not
        // also called duplicates.
        if (IsBlank(row->itemId))
            problems.push_back(prefix + ": no itemId");
        else if (!ids.insert(row->itemId).second)
            problems.push_back(prefix + ": itemId '" + row->itemId + "' is used twice");
        if (!row->freeReward) problems.push_back(prefix + ": free reward without an id");
        if (!row->paidReward) problems.push_back(prefix + ": vip reward without an id");
    }
    return problems;
}

MiniMergeProgressOfferConfig MiniMergeTravelerProgressOfferBalance::ToConfig(const MiniMergeTravelerProgressOfferBalanceData& data) {
    MiniMergeProgressOfferConfig config;
    config.sku = data.ticketSkuBase;
    // Empty rows are dropped here, so positions can shift: A, null, B becomes A, B.
    for (const auto& row : data.rows)
        if (row) config.rows.push_back(*row);
    return config;
}

void MiniMergeTravelerProgressOfferBalance::Read() {
    // A call before the configuration is loaded leaves _isRead false, so a later call tries again.
    // Once the flag is set the outcome is final, even when no record came of it.
    if (_isRead || !_d.remoteConfig || !IsLoaded(_d.remoteConfig->loadingState())) return;
    _isRead = true;
    _data = ReadOfferBalance<MiniMergeTravelerProgressOfferBalanceData>(*_d.remoteConfig, REMOTE_KEY, "traveler progress offer", &Parse, &Problems);
}

const MiniMergeTravelerProgressOfferBalanceData* MiniMergeTravelerProgressOfferBalance::data() {
    Read();
    // The pointer aims into _data, so it is valid only as long as this object.
    return _data ? &*_data : nullptr;
}

std::vector<Rewards::RewardData> MiniMergeTravelerProgressOfferBalance::AllVipRewards(const MiniMergeTravelerProgressOfferBalanceData& data) {
    std::vector<Rewards::RewardData> rewards;
    // Rewards keep the row order, and a row without a paid reward adds nothing.
    for (const auto& row : data.rows)
        if (row && row->paidReward) rewards.push_back(*row->paidReward);
    return rewards;
}

void MiniMergeTravelerProgressOfferBalance::Initialize() {
    if (!_d.remoteConfig || !_d.staticData) return;
    // Either service may finish first: both subscriptions run the same check, and the one that
    // finds both states Loaded goes on to HandleLoaded.
    const auto check = [this](const Core::ELoadingState&) {
        if (_subscriptions.IsDisposed()) return;
        if (IsLoaded(_d.remoteConfig->loadingState()) && IsLoaded(_d.staticData->loadingState())) HandleLoaded();
    };
    _d.remoteConfig->loadingState().Subscribe(check).AddTo(_subscriptions);
    _d.staticData->loadingState().Subscribe(check).AddTo(_subscriptions);
}

void MiniMergeTravelerProgressOfferBalance::HandleLoaded() {
    // Later loading notifications can pass the check again, so this flag keeps the bundle from
    // being defined twice.
    if (_isHandled) return;
    _isHandled = true;
    const MiniMergeTravelerProgressOfferBalanceData* record = data();
    // A ticket delivered after a restart finds its bundle known.
    if (record && !record->ticketSkuBase.empty()) Shop::RealMoneyBundle::DefineContainer(record->ticketSkuBase, AllVipRewards(*record), _d.broker);
}

bool MiniMergeTravelerProgressOfferBalance::GrantBundle(const std::vector<Rewards::RewardData>& rewards) {
    const MiniMergeTravelerProgressOfferBalanceData* record = data();
    // The sku comes from the record, so nothing can be granted before the balance has been read.
    if (!record || !_d.rewardService) return false;
    return Shop::RealMoneyBundle::Grant(*_d.rewardService, record->ticketSkuBase, rewards, true, _d.broker);
}

// Asking may trigger the first read; until a record exists the answer is false for every sku.
bool MiniMergeTravelerProgressOfferBalance::OwnsSku(const std::string& sku) { return data() && SellsTicket(sku); }

bool MiniMergeTravelerProgressOfferBalance::GrantLateDelivery(const std::string& sku) {
    if (!OwnsSku(sku) || !_d.lateDelivery) return false;
    return _d.lateDelivery();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
