/*
 * Turns published records about purchases, adverts, offers and currencies into named analytics
 * events. The constructor makes all the subscriptions at once; each callback builds a parameter
 * set and hands it to Track, which adds the reporter's name and passes it to the service. Records
 * with a simple field list share a helper that pairs keys with fields by position, records sent
 * without parameters and currency records have a helper each, and the others are written out one
 * by one. Nothing is remembered between records, and the saved record is empty.
 */
#include "analytics/reporters/PurchaseAnalyticReporter.h"

#include "analytics/reporters/RequiredBroker.h"
#include "analytics/messages/purchase/AdvertisementRequestedAnalyticMessage.h"
#include "analytics/messages/purchase/AdvertisementShowFailedAnalyticMessage.h"
#include "analytics/messages/purchase/AdvertisementShownAnalyticMessage.h"
#include "analytics/messages/purchase/ChainPromotionRewardReceivedAnalyticMessage.h"
#include "analytics/messages/purchase/ComingSoonPackPurchasedAnalyticMessage.h"
#include "analytics/messages/purchase/ComingSoonWindowOpenedAnalyticMessage.h"
#include "analytics/messages/purchase/DailySupplyReceivedAnalyticMessage.h"
#include "analytics/messages/purchase/DiscoPartyActivatedAnalyticMessage.h"
#include "analytics/messages/purchase/DiscoPartyIndexClaimedAnalyticMessage.h"
#include "analytics/messages/purchase/EnergyAdButtonClickedAnalyticMessage.h"
#include "analytics/messages/purchase/EnergyPactActivatedAnalyticMessage.h"
#include "analytics/messages/purchase/EnergyWindowOpenedAnalyticMessage.h"
#include "analytics/messages/purchase/FlashSalesRefreshedAnalyticMessage.h"
#include "analytics/messages/purchase/InterstitialShownAnalyticMessage.h"
#include "analytics/messages/purchase/InterstitialSkippedAnalyticMessage.h"
#include "analytics/messages/purchase/PurchaseInitFailedAnalyticMessage.h"
#include "analytics/messages/purchase/QuestOfferPurchasedAnalyticMessage.h"
#include "analytics/messages/purchase/RealMoneyPurchaseFailedAnalyticMessage.h"
#include "analytics/messages/purchase/RealMoneyPurchaseSucceedAnalyticMessage.h"
#include "analytics/reporters/RecordEvent.h"
#include "analytics/service/IAnalyticService.h"
#include "core/save/PersistentRegistry.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinsGainedAnalyticMessage.h"
#include "rewards/currency/CoinsSpentAnalyticMessage.h"
#include "rewards/currency/GemsGainedAnalyticMessage.h"
#include "rewards/currency/GemsSpentAnalyticMessage.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Analytics {

using namespace AnalyticMessages::Purchase;
namespace Global = AnalyticMessages::Global;

// Writes an empty object, and the reader below takes nothing from its input, so loading can't
// change the reporter.
void to_json(nlohmann::json& j, const PurchaseAnalyticSaveData&) { j = nlohmann::json::object(); }
void from_json(const nlohmann::json&, PurchaseAnalyticSaveData&) {}

void PurchaseAnalyticReporter::RegisterPersistence(Core::PersistentRegistry& registry) {
    // Saves are found again by this string, so it has to stay the same from one release to the
    // next.
    registry.Manual<PurchaseAnalyticReporter>("PurchaseAnalyticReporter");
}

PurchaseAnalyticReporter::PurchaseAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService,
                                                   rx::MessageBroker* broker)
    : _analyticService(std::move(analyticService)), _broker(RequiredBroker(broker, "PurchaseAnalyticReporter")) {
    // Runs once the service and the broker are in place, since the callbacks made here use the
    // service through this object.
    SubscribeToAnalyticsMessages();
}

// Ends the subscriptions while the other members are still whole, because the callbacks hold a
// pointer to this object and use its service.
PurchaseAnalyticReporter::~PurchaseAnalyticReporter() { _subscriptions.Dispose(); }

// Index 0 means no stage, and then neither key is added: (0, 50) leaves the set as it was, while
// (2, 50) adds stage 2 and percent 50. A percent of 0 is still sent when the index isn't 0.
void PurchaseAnalyticReporter::AddStage(AnalyticEventParams& params, int32_t index, int32_t percent) {
    if (index == 0) return;
    params.Set("stage", index);
    params.Set("percent", percent);
}

// Rounds to two decimals with exact halves going to the even neighbour. 0.125 scales to 12.5 and
// gives 0.12; 0.135 scales to 13.5 and gives 0.14. A product that lands a hair below 101.5 becomes
// 101.5 in the six-decimal text and so gives 1.02 instead of 1.01.
double PurchaseAnalyticReporter::RoundDuration(double seconds) {
    // Work on the decimal text so 0.125 is a true half, not 0.12499999...
    const double scaled = std::stod(fmt::format("{:.6f}", seconds * 100.0));
    // Follows the current floating-point rounding mode, which by default takes halves to even;
    // std::round would take 12.5 to 13 and give 0.13.
    return std::nearbyint(scaled) / 100.0;
}

void PurchaseAnalyticReporter::Track(const char* eventName, AnalyticEventParams params) {
    RecordEvent::Track(_analyticService.get(), "PurchaseAnalyticReporter", eventName, std::move(params));
}

void PurchaseAnalyticReporter::SubscribeToAnalyticsMessages() {
    // Records whose fields go one to one under their keys.
    auto plain = [this]<class Record, size_t N>(const char* eventName, const char* const (&keys)[N]) {
        // The callback outlives this call and the braced key array doesn't, so the pointers are
        // copied into a vector that the callback owns. The texts themselves are string literals
        // and last for the whole run.
        std::vector<const char*> names(std::begin(keys), std::end(keys));
        _broker.Receive<Record>()
            .Subscribe([this, eventName, names](const Record& r) {
                AnalyticEventParams params;
                size_t i = 0;
                // The comma fold runs from left to right, so the first key meets the first field.
                // For interstitial_skipped the first field goes under "trigger" and the second
                // under "reason".
                std::apply([&](const auto&... field) { (params.Set(names[i++], RecordEvent::ValueOf(field)), ...); },
                           r.Deconstruct());
                Track(eventName, std::move(params));
            })
            .AddTo(_subscriptions);
    };
    // Keys must stand in the order of the record's Deconstruct fields and match them in number.
    // Swapping two on either side would still compile but send values under the wrong keys. The
    // record type can't be deduced from the arguments, hence the explicit operator() call.
    plain.operator()<RealMoneyPurchaseSucceedAnalyticMessage>("real_money_purchase_succeed",
                                                              {"sku", "placement", "window_name", "window_source"});
    plain.operator()<RealMoneyPurchaseFailedAnalyticMessage>(
        "real_money_purchase_failed", {"sku", "placement", "window_name", "window_source", "reason"});
    plain.operator()<PurchaseInitFailedAnalyticMessage>("purchase_init_failed", {"reason"});
    plain.operator()<ComingSoonPackPurchasedAnalyticMessage>("coming_soon_pack_purchased", {"pack_id"});
    plain.operator()<DailySupplyReceivedAnalyticMessage>("daily_supply_received", {"type"});
    plain.operator()<FlashSalesRefreshedAnalyticMessage>("flash_sales_refreshed", {"source"});
    plain.operator()<InterstitialShownAnalyticMessage>("interstitial_shown", {"trigger"});
    plain.operator()<InterstitialSkippedAnalyticMessage>("interstitial_skipped", {"trigger", "reason"});
    plain.operator()<EnergyWindowOpenedAnalyticMessage>("energy_window_opened", {"source", "energy"});
    plain.operator()<EnergyPactActivatedAnalyticMessage>("energy_pact_activated", {"config_id"});
    plain.operator()<DiscoPartyActivatedAnalyticMessage>("disco_party_activated", {"config_id"});
    plain.operator()<DiscoPartyIndexClaimedAnalyticMessage>("disco_party_index_claimed", {"config_id", "index"});
    // The event name differs from the record's name here, so a search for one won't find the
    // other.
    plain.operator()<QuestOfferPurchasedAnalyticMessage>("familiar_quest_offer_purchased", {"sku", "stage", "opens_count"});

    // For records whose arrival is all there is to report: the content is ignored and the
    // parameter set is empty.
    auto empty = [this]<class Record>(const char* eventName) {
        _broker.Receive<Record>().Subscribe([this, eventName](const Record&) { Track(eventName, {}); }).AddTo(_subscriptions);
    };
    empty.operator()<ComingSoonWindowOpenedAnalyticMessage>("coming_soon_window_opened");
    empty.operator()<EnergyAdButtonClickedAnalyticMessage>("energy_ad_button_clicked");

    // Currency records: the count as a long; the balance's key is one the
    // analytic service fills with its own base parameter when it sends.
    auto currency = [this]<class Record>(const char* eventName, const char* balanceKey) {
        _broker.Receive<Record>()
            .Subscribe([this, eventName, balanceKey](const Record& r) {
                AnalyticEventParams params;
                // Widened to 64 bits with its sign unchanged; whether the amount was spent or
                // gained is told by the event name.
                params.Set("count", static_cast<int64_t>(r.count()));
                params.Set(balanceKey, static_cast<int64_t>(r.balance()));
                params.Set("source", r.source());
                Track(eventName, std::move(params));
            })
            .AddTo(_subscriptions);
    };
    // Spent and gained events of one currency must use the same balance key: "gems" for the first
    // pair, "coins" for the second.
    currency.operator()<Global::GemsSpentAnalyticMessage>("gems_spent", "gems");
    currency.operator()<Global::GemsGainedAnalyticMessage>("gems_gained", "gems");
    currency.operator()<Global::CoinsSpentAnalyticMessage>("coins_spent", "coins");
    currency.operator()<Global::CoinsGainedAnalyticMessage>("coins_gained", "coins");

    // Published by the orders code but reported here, with the record's cell count sent under a
    // key of another name.
    _broker.Receive<Orders::StorageCellUnlockedAnalyticMessage>()
        .Subscribe([this](const Orders::StorageCellUnlockedAnalyticMessage& m) {
            AnalyticEventParams params;
            params.Set("open_cells_count", m.cellsUnlocked);
            Track("storage_cell_unlocked", std::move(params));
        })
        .AddTo(_subscriptions);

    _broker.Receive<ChainPromotionRewardReceivedAnalyticMessage>()
        .Subscribe([this](const ChainPromotionRewardReceivedAnalyticMessage& m) {
            AnalyticEventParams params;
            params.Set("source", m.source());
            // Two separate flags, so a free reward that belongs to an offer can be told from one
            // that doesn't.
            params.Set("is_offer", m.isOffer());
            params.Set("is_free", m.isFree());
            params.Set("index", m.index());
            Track("chain_promotion_reward_received", std::move(params));
        })
        .AddTo(_subscriptions);

    // The three advert events share the placement key and the optional stage pair. A request has
    // no duration to send, unlike the two outcomes below.
    _broker.Receive<AdvertisementRequestedAnalyticMessage>()
        .Subscribe([this](const AdvertisementRequestedAnalyticMessage& m) {
            AnalyticEventParams params;
            params.Set("placement", m.placement());
            AddStage(params, m.stage().index, m.stage().percent);
            Track("advertisement_requested", std::move(params));
        })
        .AddTo(_subscriptions);
    _broker.Receive<AdvertisementShownAnalyticMessage>()
        .Subscribe([this](const AdvertisementShownAnalyticMessage& m) {
            AnalyticEventParams params;
            params.Set("placement", m.placement());
            // Rounded before it is sent, so 12.3456 seconds goes out as 12.35.
            params.Set("duration", RoundDuration(m.duration()));
            AddStage(params, m.stage().index, m.stage().percent);
            Track("advertisement_shown", std::move(params));
        })
        .AddTo(_subscriptions);
    _broker.Receive<AdvertisementShowFailedAnalyticMessage>()
        .Subscribe([this](const AdvertisementShowFailedAnalyticMessage& m) {
            AnalyticEventParams params;
            params.Set("placement", m.placement());
            params.Set("duration", RoundDuration(m.duration()));
            // Tells the kinds of failure apart; the other keys are those of a shown advert, so the
            // two outcomes can be compared by placement and duration.
            params.Set("type", m.type());
            // May add nothing, so whoever reads these events must accept them without "stage" and
            // "percent".
            AddStage(params, m.stage().index, m.stage().percent);
            Track("advertisement_show_failed", std::move(params));
        })
        .AddTo(_subscriptions);
}

} // namespace Orchardy::Scripts::Analytics
