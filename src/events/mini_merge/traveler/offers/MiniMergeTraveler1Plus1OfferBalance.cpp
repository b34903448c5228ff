/*
 * Turns the remote JSON of the one-plus-one offers into typed entries, checks them, and uses them
 * to define reward containers and grant products. Parsing is tolerant: missing or odd values
 * become defaults or empty slots, and a separate check turns those into readable messages. The
 * record is read through data() on first use after the remote configuration has loaded, and the
 * sku lookups and containers work from it. The containers need a call to Initialize, while the
 * lookups work without one.
 */
#include "events/mini_merge/traveler/offers/MiniMergeTraveler1Plus1OfferBalance.h"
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

// Keeps one slot per JSON element, unusable ones included, so the length check in Problems sees
// the list as it was written. A missing key or a non-array gives no list rather than an empty one.
MiniMergeTraveler1Plus1OfferBalanceEntry::RewardList ReadRewards(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_array()) return std::nullopt;
    std::vector<std::optional<Rewards::RewardData>> list;
    for (const auto& element : *it) list.push_back(Shop::RewardJson::ToReward(element));
    return list;
}

// Takes the fallback for a missing key and for a value of another type, such as 4.0 or "4". An
// integer that is too small is kept, so a durationHours of 0 stays 0 and Problems reports it.
int IntOr(const nlohmann::json& entry, const char* key, int fallback) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string StringOr(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Drops empty slots and rewards with a blank id, so the result can be shorter than the list: three
// elements with a blank second one give two rewards.
std::vector<Rewards::RewardData> MiniMergeTraveler1Plus1OfferBalanceEntry::ToRewards(const RewardList& list) {
    std::vector<Rewards::RewardData> rewards;
    if (!list) return rewards;
    for (const auto& reward : *list)
        if (reward && !IsBlank(reward->id())) rewards.push_back(*reward);
    return rewards;
}

// Paid rewards come first, then the free ones. HandleLoaded and GrantBundle both use this list, so
// the container and the granted bundle of an entry have the same content.
std::vector<Rewards::RewardData> MiniMergeTraveler1Plus1OfferBalanceEntry::AllRewards() const {
    auto rewards = ToRewards(paidRewards);
    const auto free = ToRewards(freeRewards);
    rewards.insert(rewards.end(), free.begin(), free.end());
    return rewards;
}

MiniMergeOfferConfig MiniMergeTraveler1Plus1OfferBalanceEntry::ToConfig() const {
    return {ToRewards(paidRewards), ToRewards(freeRewards), std::chrono::hours(durationHours), skuBase};
}

const MiniMergeTraveler1Plus1OfferBalanceEntry* MiniMergeTraveler1Plus1OfferBalanceData::Find(const std::string& id) const {
    // An entry read without an id holds an empty string, so an empty search would match it if it
    // were not refused here.
    if (id.empty() || !offers) return nullptr;
    for (const auto& entry : *offers)
        if (entry && entry->id == id) return &*entry;
    return nullptr;
}

MiniMergeTraveler1Plus1OfferBalance::MiniMergeTraveler1Plus1OfferBalance(Dependencies dependencies) : _d(std::move(dependencies)) {}

MiniMergeTraveler1Plus1OfferBalance::~MiniMergeTraveler1Plus1OfferBalance() { _subscriptions.Dispose(); }

std::optional<MiniMergeTraveler1Plus1OfferBalanceData> MiniMergeTraveler1Plus1OfferBalance::Parse(const std::string& text) {
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // line turns into no data.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    MiniMergeTraveler1Plus1OfferBalanceData data;
    const auto offers = json.find("offers");
    if (offers == json.end() || !offers->is_array()) return data;
    data.offers.emplace();
    for (const auto& entry : *offers) {
        if (!entry.is_object()) {
            // The empty slot keeps later entries in place, so Problems names the right one: after
            // a null first entry, the next is still offer 2.
            data.offers->emplace_back();
            continue;
        }
        MiniMergeTraveler1Plus1OfferBalanceEntry parsed;
        parsed.id = StringOr(entry, "id");
        parsed.triggerStage = IntOr(entry, "triggerStage", 2);
        parsed.durationHours = IntOr(entry, "durationHours", 4);
        parsed.skuBase = StringOr(entry, "skuBase");
        parsed.paidRewards = ReadRewards(entry, "paidRewards");
        parsed.freeRewards = ReadRewards(entry, "freeRewards");
        data.offers->push_back(std::move(parsed));
    }
    return data;
}

std::vector<std::string> MiniMergeTraveler1Plus1OfferBalance::Problems(const MiniMergeTraveler1Plus1OfferBalanceData* data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    if (!data->offers || data->offers->empty()) return {"No offers"};
    std::set<std::string> ids;
    std::set<int> stages;
    // Both counts are needed: three elements with one blank id have the right length but two
    // usable rewards, and four with one blank id have three usable rewards but the wrong length.
    const auto rewardsPass = [](const MiniMergeTraveler1Plus1OfferBalanceEntry::RewardList& list) {
        return list && list->size() == static_cast<size_t>(REWARD_SLOTS) &&
               MiniMergeTraveler1Plus1OfferBalanceEntry::ToRewards(list).size() == static_cast<size_t>(REWARD_SLOTS);
    };
    for (size_t i = 0; i < data->offers->size(); ++i) {
        const std::string position = fmt::format("offer {}", i + 1);
        const auto& entry = (*data->offers)[i];
        if (!entry) {
            problems.push_back(position + ": empty");
            continue;
        }
        // Messages use the id only when it is present and not seen before; otherwise the position
        // stays, since the id would not tell the entries apart.
        std::string label = position;
        if (IsBlank(entry->id))
            problems.push_back(position + ": no id");
        else if (!ids.insert(entry->id).second)
            problems.push_back(position + ": id '" + entry->id + "' is used twice");
        else
            label = entry->id;
        if (entry->triggerStage < 2)
            problems.push_back(label + ": triggerStage must be 2 or more");
        else if (!stages.insert(entry->triggerStage).second)
            problems.push_back(fmt::format("{}: triggerStage {} is used twice", label, entry->triggerStage));
        if (entry->durationHours < 1) problems.push_back(label + ": durationHours must be 1 or more");
        if (IsBlank(entry->skuBase)) problems.push_back(label + ": no skuBase");
        const std::pair<const char*, const MiniMergeTraveler1Plus1OfferBalanceEntry::RewardList*> lists[] = {
            {": paid rewards", &entry->paidRewards}, {": free rewards", &entry->freeRewards}};
        for (const auto& [name, list] : lists)
            if (!rewardsPass(*list))
                problems.push_back(fmt::format("{}: {}, must be exactly {} with an id each", label + name, *list ? (*list)->size() : 0,
                                               REWARD_SLOTS));
    }
    return problems;
}

void MiniMergeTraveler1Plus1OfferBalance::Read() {
    // Before the configuration is loaded nothing is marked, so a later call tries again. After the
    // first real read the flag stays set, even if it yields no data.
    if (_isRead || !_d.remoteConfig || !IsLoaded(_d.remoteConfig->loadingState())) return;
    _isRead = true;
    _data = ReadOfferBalance<MiniMergeTraveler1Plus1OfferBalanceData>(*_d.remoteConfig, REMOTE_KEY, "traveler 1+1 offer", &Parse, &Problems);
}

const MiniMergeTraveler1Plus1OfferBalanceData* MiniMergeTraveler1Plus1OfferBalance::data() {
    Read();
    // The record is assigned once and not changed afterwards, so the pointer stays valid as long
    // as this object lives.
    return _data ? &*_data : nullptr;
}

void MiniMergeTraveler1Plus1OfferBalance::Initialize() {
    if (!_d.remoteConfig || !_d.staticData) return;
    // Looks at both states itself and ignores the value it is handed, so the two services may
    // finish in either order. It captures this, which is why the destructor disposes the
    // subscriptions.
    const auto check = [this](const Core::ELoadingState&) {
        if (_subscriptions.IsDisposed()) return;
        if (IsLoaded(_d.remoteConfig->loadingState()) && IsLoaded(_d.staticData->loadingState())) HandleLoaded();
    };
    _d.remoteConfig->loadingState().Subscribe(check).AddTo(_subscriptions);
    _d.staticData->loadingState().Subscribe(check).AddTo(_subscriptions);
}

void MiniMergeTraveler1Plus1OfferBalance::HandleLoaded() {
    if (_isHandled) return;
    _isHandled = true;
    const auto* record = data();
    if (!record || !record->offers) return;
    // A product delivered after a restart finds its container known.
    for (const auto& entry : *record->offers)
        if (entry) Shop::RealMoneyBundle::DefineContainer(entry->skuBase, entry->AllRewards(), _d.broker);
}

bool MiniMergeTraveler1Plus1OfferBalance::GrantBundle(const MiniMergeTraveler1Plus1OfferBalanceEntry& entry) {
    if (!data() || !_d.rewardService) return false;
    return Shop::RealMoneyBundle::Grant(*_d.rewardService, entry.skuBase, entry.AllRewards(), true, _d.broker);
}

// Returns the first offer whose skuBase equals the sku exactly; an empty sku matches none. The
// pointer refers into the stored record.
const MiniMergeTraveler1Plus1OfferBalanceEntry* MiniMergeTraveler1Plus1OfferBalance::Seller(const std::string& sku) {
    const auto* record = data();
    if (!record || !record->offers) return nullptr;
    for (const auto& entry : *record->offers)
        if (entry && entry->Sells(sku)) return &*entry;
    return nullptr;
}

bool MiniMergeTraveler1Plus1OfferBalance::OwnsSku(const std::string& sku) { return Seller(sku) != nullptr; }

bool MiniMergeTraveler1Plus1OfferBalance::GrantLateDelivery(const std::string& sku) {
    const auto* entry = Seller(sku);
    if (!entry || !_d.lateDelivery) return false;
    return _d.lateDelivery(entry->skuBase);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
