/*
 * Turns the remote text of the sale into a balance and accepts it whole or not at all. The data
 * passes through two stages: the readers check only JSON types and leave absent parts as none,
 * then Problems checks counts and ranges. A single problem drops the balance, and the first one is
 * reported. The SKU checks go through the same lazy read, so whichever caller comes first after
 * the configuration has loaded triggers it.
 */
#include "promotions/black_friday/BlackFridayBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "events/hat_trick/HatTrickBalance.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>

namespace Orchardy::Scripts::Promotions {
namespace {

using json = nlohmann::json;

// Empty text counts as blank too, since all_of holds for an empty range. The unsigned char matters
// because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A missing or null field keeps the record's default; a wrong type throws.
template <class T>
void Field(const json& in, const char* key, T& into) {
    if (const auto it = in.find(key); it != in.end() && !it->is_null()) it->get_to(into);
}

// Unlike Field, a null here overwrites the default with empty text; only a missing key keeps it.
void Text(const json& in, const char* key, std::string& into) {
    if (const auto it = in.find(key); it != in.end()) into = it->is_null() ? std::string() : it->get<std::string>();
}

// Stored unread, whatever its type, null included; HasRewards judges it later, so a bad list
// surfaces as a named problem and not as a parse failure.
void RawList(const json& in, const char* key, json& into) {
    if (const auto it = in.find(key); it != in.end()) into = *it;
}

// The exception derives from json::exception, so FromJson catches it and one malformed entry
// rejects the entire balance.
void RequireObject(const json& in) {
    if (!in.is_object()) throw json::type_error::create(302, "a balance entry is not an object", &in);
}

// A present key read by `read`; null makes the section absent.
template <class T, class Read>
void Section(const json& in, const char* key, std::optional<T>& into, Read read) {
    const auto it = in.find(key);
    if (it == in.end()) return;
    if (it->is_null()) {
        into.reset();
        return;
    }
    RequireObject(*it);
    // Read into a local first, so `into` changes only after the whole section has been read.
    T value{};
    read(*it, value);
    into = std::move(value);
}

// A present list keeps its null entries as none; a null list is absent.
template <class T, class Read>
void Rows(const json& in, const char* key, std::optional<std::vector<std::optional<T>>>& into, Read read) {
    const auto it = in.find(key);
    if (it == in.end()) return;
    if (it->is_null()) {
        into.reset();
        return;
    }
    if (!it->is_array()) throw json::type_error::create(302, std::string(key) + " is not a list", &*it);
    std::vector<std::optional<T>> rows;
    for (const json& row : *it) {
        // The empty row holds its place, so counts and the numbers in problem texts match the
        // source list. With the second of three rows null, the result still has three entries and
        // the second is the one reported.
        if (row.is_null()) {
            rows.emplace_back();
            continue;
        }
        RequireObject(row);
        T value{};
        read(row, value);
        rows.push_back(std::move(value));
    }
    into = std::move(rows);
}

void ReadReward(const json& in, BlackFridayRewardJson& reward) {
    Text(in, "id", reward.id);
    Text(in, "type", reward.type);
    Field(in, "amount", reward.amount);
}

// These values are taken as they come; Problems checks the offsets, multipliers and purchase count
// afterwards.
void ReadGeneral(const json& in, BlackFridayGeneralBalanceData& general) {
    Field(in, "saleStartDayOffset", general.saleStartDayOffset);
    Field(in, "minPlayerLevel", general.minPlayerLevel);
    Field(in, "chorePriceMultiplier", general.chorePriceMultiplier);
    Field(in, "chorePriceMultiplierPayers", general.chorePriceMultiplierPayers);
    Field(in, "chorePriceMultiplierSale", general.chorePriceMultiplierSale);
    Field(in, "chorePriceMultiplierSalePayers", general.chorePriceMultiplierSalePayers);
    Field(in, "payerMinPurchases", general.payerMinPurchases);
}

void ReadStampCard(const json& in, BlackFridayStampCardBalanceData& card) {
    Field(in, "bigCardMinPurchases", card.bigCardMinPurchases);
    Rows(in, "cards", card.cards, [](const json& row, BlackFridayStampCardVariantBalanceData& variant) {
        Field(row, "stamps", variant.stamps);
        RawList(row, "grandPrize", variant.grandPrize);
    });
}

void ReadMarket(const json& in, BlackFridayMarketBalanceData& market) {
    Rows(in, "slots", market.slots, [](const json& row, BlackFridayMarketSlotBalanceData& slot) {
        Section(row, "reward", slot.reward, ReadReward);
        Text(row, "currency", slot.currency);
        Field(row, "price", slot.price);
        Field(row, "dailyLimit", slot.dailyLimit);
    });
}

// Two levels of lists: each activation has its own steps, and a null at either level survives as
// none until Problems names it by position.
void ReadSamePrice(const json& in, BlackFridaySamePriceBalanceData& samePrice) {
    Field(in, "durationHours", samePrice.durationHours);
    Text(in, "sku", samePrice.sku);
    Rows(in, "activations", samePrice.activations, [](const json& row, BlackFridaySamePriceActivationBalanceData& activation) {
        Field(row, "dayOffset", activation.dayOffset);
        Rows(row, "steps", activation.steps, [](const json& stepRow, BlackFridaySamePriceStepBalanceData& step) {
            RawList(stepRow, "rewards", step.rewards);
        });
    });
}

// A converted list that lost entries, or has too few or too many, fails.
bool HasRewards(const json& list, size_t max) {
    // Conversion can drop entries, so its count is compared with the raw one: three entries that
    // convert to two rewards fail even though two is within the limit. The result may exceed the
    // number of entries as long as it stays within `max`.
    const size_t converted = Events::HatTrick::HatTrickBalanceRewards::ToRewards(list).size();
    const size_t entries = list.is_array() ? list.size() : 0;
    return list.is_array() && converted >= 1 && converted <= max && converted >= entries;
}

} // namespace

std::vector<Rewards::RewardData> BlackFridayStampCardVariantBalanceData::GetGrandPrize() const {
    return Events::HatTrick::HatTrickBalanceRewards::ToRewards(grandPrize);
}

// The first card with that stamp count wins and null rows are skipped. The pointer leads into
// `cards`, so it is good only while this balance lives and the list is unchanged.
const BlackFridayStampCardVariantBalanceData* BlackFridayStampCardBalanceData::Find(int32_t stamps) const {
    if (!cards) return nullptr;
    for (const auto& card : *cards)
        if (card && card->stamps == stamps) return &*card;
    return nullptr;
}

// A slot without a reward gives the conversion of a default record, so callers need no null test;
// an accepted balance has no such slot.
Rewards::RewardData BlackFridayMarketSlotBalanceData::GetReward() const {
    return reward ? reward->ToReward() : BlackFridayRewardJson{}.ToReward();
}

std::vector<Rewards::RewardData> BlackFridaySamePriceStepBalanceData::GetRewards() const {
    return Events::HatTrick::HatTrickBalanceRewards::ToRewards(rewards);
}

// None means a wrong JSON type somewhere. A result with sections absent is still returned, and
// Problems decides about those.
std::optional<BlackFridayBalanceData> BlackFridayBalanceData::FromJson(const json& value) {
    if (!value.is_object()) return std::nullopt;
    try {
        BlackFridayBalanceData data;
        Section(value, "general", data.general, ReadGeneral);
        Section(value, "stampCard", data.stampCard, ReadStampCard);
        Section(value, "market", data.market, ReadMarket);
        Section(value, "samePrice", data.samePrice, ReadSamePrice);
        return data;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

BlackFridayBalance::BlackFridayBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                       GrantLateDeliveryFn grantLateDelivery)
    : _remoteConfig(std::move(remoteConfig)), _grantLateDelivery(std::move(grantLateDelivery)) {}

const std::optional<BlackFridayBalanceData>& BlackFridayBalance::data() {
    // Before the configuration has loaded this gives none without marking the read as done, so a
    // later call tries again.
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return _data;
    // Set before parsing, so a failed read is final as well and its report comes once.
    _isRead = true;
    std::optional<BlackFridayBalanceData> read;
    if (auto text = _remoteConfig->GetRemoteText(REMOTE_KEY)) {
        // With exceptions switched off, malformed text gives a discarded value, which leaves
        // `read` empty and ends as "No config".
        const json value = json::parse(*text, nullptr, false);
        if (!value.is_discarded()) read = BlackFridayBalanceData::FromJson(value);
    }
    const std::vector<std::string> problems = Problems(read);
    if (!problems.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no Black Friday. {}", REMOTE_KEY, problems.front()));
        read.reset();
    }
    _data = std::move(read);
    return _data;
}

bool BlackFridayBalance::OwnsSku(const std::string& sku) {
    // Returns before data(), so an empty SKU neither matches nor triggers the read.
    if (sku.empty()) return false;
    const auto& balance = data();
    return balance && balance->samePrice && balance->samePrice->sku == sku;
}

// The callback runs only for the sale's own SKU. Without a callback the answer is false, the same
// as for a delivery it could not grant.
bool BlackFridayBalance::GrantLateDelivery(const std::string& sku) {
    return OwnsSku(sku) && _grantLateDelivery && _grantLateDelivery(sku);
}

// An empty list means the balance is accepted. A missing balance or general section ends the check
// at once, because the code below dereferences both; after that, problems from the separate
// sections are collected together, in section order.
std::vector<std::string> BlackFridayBalance::Problems(const std::optional<BlackFridayBalanceData>& data) {
    if (!data) return {"No config"};
    if (!data->general) return {"No general section"};
    std::vector<std::string> problems;
    const BlackFridayGeneralBalanceData& general = *data->general;
    if (general.saleStartDayOffset < 0) problems.emplace_back("saleStartDayOffset cannot be negative");
    if (general.chorePriceMultiplier < 1 || general.chorePriceMultiplierPayers < 1 || general.chorePriceMultiplierSale < 1 ||
        general.chorePriceMultiplierSalePayers < 1)
        problems.emplace_back("Chore price multipliers must be 1 or more");
    if (general.payerMinPurchases < 0) problems.emplace_back("payerMinPurchases cannot be negative");

    if (!data->stampCard) {
        problems.emplace_back("No stamp card section");
    } else {
        const auto& cards = data->stampCard->cards;
        if (!cards || cards->size() != STAMP_CARD_SIZES.size())
            problems.push_back(fmt::format("Stamp card: exactly {0} cards, of {1} stamps", STAMP_CARD_SIZES.size(),
                                           fmt::join(STAMP_CARD_SIZES, " and ")));
        // Checked per size because the count alone would accept two cards with the same number of
        // stamps.
        for (const int32_t size : STAMP_CARD_SIZES) {
            const auto* card = data->stampCard->Find(size);
            if (!card)
                problems.push_back(fmt::format("Stamp card: no card of {0} stamps", size));
            else if (!HasRewards(card->grandPrize, MAX_GRAND_PRIZE_REWARDS))
                problems.push_back(fmt::format("Stamp card of {0}: 1 to {1} grand prize rewards, each with an id", size,
                                               MAX_GRAND_PRIZE_REWARDS));
        }
    }

    // Null both when the market section is absent and when its list is, so one message covers
    // either case as well as a wrong count.
    const auto* slots = data->market && data->market->slots ? &*data->market->slots : nullptr;
    if (!slots || slots->size() != static_cast<size_t>(MARKET_SLOTS)) {
        problems.push_back(fmt::format("Market: exactly {0} slots", MARKET_SLOTS));
    } else {
        for (size_t i = 0; i < slots->size(); ++i) {
            // Positions in the texts count from 1, so index 0 is reported as "Market slot 1".
            const std::string prefix = fmt::format("Market slot {0}", i + 1);
            const auto& slot = (*slots)[i];
            if (!slot || !slot->reward || IsBlank(slot->reward->id)) {
                problems.push_back(prefix + ": no reward");
                // The checks below read the reward's type, so a slot without one is skipped; a
                // slot with a reward can add several problems.
                continue;
            }
            if (slot->reward->type == "Container") problems.push_back(prefix + ": a single reward, not a container");
            if (slot->currency != BlackFridayMarketSlotBalanceData::COINS && slot->currency != BlackFridayMarketSlotBalanceData::GEMS)
                problems.push_back(prefix + ": currency must be coins or gems");
            if (slot->price < 1) problems.push_back(prefix + ": price must be above 0");
            if (slot->dailyLimit < 1) problems.push_back(prefix + ": dailyLimit must be above 0");
        }
    }

    if (!data->samePrice) {
        problems.emplace_back("No same price section");
        // Nothing below can be checked without the section, but problems found earlier are still
        // returned.
        return problems;
    }
    const BlackFridaySamePriceBalanceData& samePrice = *data->samePrice;
    if (samePrice.durationHours < 1) problems.emplace_back("Same price: durationHours must be 1 or more");
    if (IsBlank(samePrice.sku)) problems.emplace_back("Same price: no SKU");
    if (!samePrice.activations || samePrice.activations->empty()) {
        problems.emplace_back("Same price: no activations");
        return problems;
    }
    for (size_t i = 0; i < samePrice.activations->size(); ++i) {
        const auto& activation = (*samePrice.activations)[i];
        if (!activation || !activation->steps || activation->steps->size() != static_cast<size_t>(SAME_PRICE_STEPS)) {
            problems.push_back(fmt::format("Same price activation {0}: exactly {1} steps", i + 1, SAME_PRICE_STEPS));
            // The step loop dereferences `steps`, so an activation with a missing list or a wrong
            // count gets this one problem and the next is examined.
            continue;
        }
        for (size_t j = 0; j < activation->steps->size(); ++j) {
            const auto& step = (*activation->steps)[j];
            // A null step was counted in the size test above and fails here, named by activation
            // and step, both from 1.
            if (!step || !HasRewards(step->rewards, MAX_SAME_PRICE_REWARDS))
                problems.push_back(fmt::format("Same price activation {0}, step {1}: 1 to {2} rewards, each with an id", i + 1,
                                               j + 1, MAX_SAME_PRICE_REWARDS));
        }
    }
    return problems;
}

} // namespace Orchardy::Scripts::Promotions
