/*
 * Feeds purchase, currency, advertisement and promotion records to PurchaseAnalyticReporter and
 * compares each resulting event as one line of text. A recording service turns every TrackEvent
 * call into such a line, with a type tag before each value, so a single string comparison covers
 * name, keys, order, types and values. A table pairs each record with its expected line, and one
 * loop publishes them all through the same broker and reporter. Separate tests check the rounding
 * of durations and the empty save record.
 */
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
#include "analytics/reporters/PurchaseAnalyticReporter.h"
#include "analytics/service/IAnalyticService.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinsGainedAnalyticMessage.h"
#include "rewards/currency/CoinsSpentAnalyticMessage.h"
#include "rewards/currency/GemsGainedAnalyticMessage.h"
#include "rewards/currency/GemsSpentAnalyticMessage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Analytics;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase;
namespace Global = Orchardy::Scripts::Analytics::AnalyticMessages::Global;
using Orchardy::Scripts::Shop::AdPlacementStage;

// Keeps every event as "name key=type:value ..." in its parameters' order.
class RecordingAnalytics final : public IAnalyticService {
public:
    rx::Disposable OnEventTrack(EventTrackHandler) override { return {}; }
    std::string userId() const override { return "u"; }
    // A sender other than All adds a suffix that no expected line contains, so an event routed
    // more narrowly fails the plain string comparison without a check of its own.
    void TrackEvent(std::string name, AnalyticEventParams params, EAnalyticSenderType type) override {
        std::string line = name;
        for (const auto& e : params.entries()) line += " " + e.key + "=" + Text(e.value);
        if (type != EAnalyticSenderType::All) line += " (not to all)";
        events.push_back(line);
    }
    void TrackLevelUp(int) override {}
    void SetUserStringProperty(const std::string&, const std::string&) override {}

    // The tag keeps apart values that would print alike: a 32-bit 5 gives "i:5" and a 64-bit one
    // "l:5", so a changed integer width fails the test. A value of none of the five types tested
    // here prints as the bare word null.
    static std::string Text(const AnalyticValue& v) {
        if (auto* i = std::get_if<int32_t>(&v)) return "i:" + std::to_string(*i);
        if (auto* l = std::get_if<int64_t>(&v)) return "l:" + std::to_string(*l);
        if (auto* d = std::get_if<double>(&v)) return "d:" + fmt::format("{}", *d);
        if (auto* b = std::get_if<bool>(&v)) return *b ? "b:true" : "b:false";
        if (auto* s = std::get_if<std::string>(&v)) return "s:" + *s;
        return "null";
    }
    std::vector<std::string> events;
};

// Wraps a record of any type in a function of one common type, so that different records fit in
// one table. The record is captured by value because the temporaries in the table are gone before
// the loop publishes them, and Publish still gets the concrete record type.
template <class Record>
std::function<void(rx::MessageBroker&)> Pub(Record record) {
    return [record](rx::MessageBroker& broker) { broker.Publish(record); };
}

struct Case {
    std::function<void(rx::MessageBroker&)> publish;
    // The complete expected line, in the form TrackEvent builds, with parameters in sending order.
    std::string event;
};

TEST(PurchaseAnalyticReporterTest, EachRecordBecomesItsEvent) {
    rx::MessageBroker broker;
    auto analytics = std::make_shared<RecordingAnalytics>();
    // The reporter gets a raw pointer to the broker, so the broker is declared first and outlives
    // it.
    PurchaseAnalyticReporter reporter(analytics, &broker);
    // Some rows show more than a plain copy of fields. Spending 0 coins still yields an event. The
    // shown advertisement is given {0, 50}, yet its event has only placement and duration, while
    // the requested and failed ones send stage and percent. The chain promotion record is built
    // with true, false, and the event lists the false as is_offer before the true as is_free.
    const std::vector<Case> cases = {
        {Pub(RealMoneyPurchaseSucceedAnalyticMessage("p1", "GemPackView", "ShopWindow", "auto")),
         "real_money_purchase_succeed sku=s:p1 placement=s:GemPackView window_name=s:ShopWindow window_source=s:auto"},
        {Pub(RealMoneyPurchaseFailedAnalyticMessage("p1", "", "", "", "UnknownSkuLeftPending")),
         "real_money_purchase_failed sku=s:p1 placement=s: window_name=s: window_source=s: reason=s:UnknownSkuLeftPending"},
        {Pub(PurchaseInitFailedAnalyticMessage("NoSkuList")), "purchase_init_failed reason=s:NoSkuList"},
        {Pub(Global::GemsSpentAnalyticMessage(5, 20, "storage")), "gems_spent count=l:5 gems=l:20 source=s:storage"},
        {Pub(Global::GemsGainedAnalyticMessage(50, 70, "shop")), "gems_gained count=l:50 gems=l:70 source=s:shop"},
        {Pub(Global::CoinsSpentAnalyticMessage(0, 10, "order")), "coins_spent count=l:0 coins=l:10 source=s:order"},
        {Pub(Global::CoinsGainedAnalyticMessage(100, 1150, "order")), "coins_gained count=l:100 coins=l:1150 source=s:order"},
        {Pub(Orchardy::Scripts::Orders::StorageCellUnlockedAnalyticMessage{3}), "storage_cell_unlocked open_cells_count=i:3"},
        {Pub(ComingSoonWindowOpenedAnalyticMessage()), "coming_soon_window_opened"},
        {Pub(ComingSoonPackPurchasedAnalyticMessage("pack_gold")), "coming_soon_pack_purchased pack_id=s:pack_gold"},
        {Pub(EnergyAdButtonClickedAnalyticMessage()), "energy_ad_button_clicked"},
        {Pub(DailySupplyReceivedAnalyticMessage("Advertisement")), "daily_supply_received type=s:Advertisement"},
        {Pub(FlashSalesRefreshedAnalyticMessage("familiar_stage")), "flash_sales_refreshed source=s:familiar_stage"},
        {Pub(AdvertisementRequestedAnalyticMessage("EnergyPlacement", {2, 0})),
         "advertisement_requested placement=s:EnergyPlacement stage=i:2 percent=i:0"},
        {Pub(AdvertisementShownAnalyticMessage("EnergyPlacement", 0.125, {0, 50})),
         "advertisement_shown placement=s:EnergyPlacement duration=d:0.12"},
        {Pub(AdvertisementShowFailedAnalyticMessage("CauldronSkipTimePlacement", 0.375, "UserAction", {1, 33})),
         "advertisement_show_failed placement=s:CauldronSkipTimePlacement duration=d:0.38 type=s:UserAction stage=i:1 "
         "percent=i:33"},
        {Pub(InterstitialShownAnalyticMessage("chore_completed")), "interstitial_shown trigger=s:chore_completed"},
        {Pub(InterstitialSkippedAnalyticMessage("energy_spent", "cooldown")),
         "interstitial_skipped trigger=s:energy_spent reason=s:cooldown"},
        {Pub(EnergyWindowOpenedAnalyticMessage("auto", 4)), "energy_window_opened source=s:auto energy=i:4"},
        {Pub(ChainPromotionRewardReceivedAnalyticMessage("badge_click", true, false, 7)),
         "chain_promotion_reward_received source=s:badge_click is_offer=b:false is_free=b:true index=i:7"},
        {Pub(EnergyPactActivatedAnalyticMessage(2)), "energy_pact_activated config_id=i:2"},
        {Pub(DiscoPartyActivatedAnalyticMessage(1)), "disco_party_activated config_id=i:1"},
        {Pub(DiscoPartyIndexClaimedAnalyticMessage(1, 6)), "disco_party_index_claimed config_id=i:1 index=i:6"},
        {Pub(QuestOfferPurchasedAnalyticMessage("quest.offer", 3, 2)),
         "familiar_quest_offer_purchased sku=s:quest.offer stage=i:3 opens_count=i:2"},
    };
    // Has to change together with the table: a row added or dropped without adjusting this number
    // stops the test before any record is published.
    ASSERT_EQ(cases.size(), 24u);
    for (const Case& c : cases) {
        analytics->events.clear();
        c.publish(broker);
        // Comparing with a list of exactly one line catches a missing event, a wrong one and an
        // extra one alike, so no separate size check is needed before it.
        EXPECT_EQ(analytics->events, std::vector<std::string>{c.event});
    }
}

TEST(PurchaseAnalyticReporterTest, DurationsRoundToTwoDecimalsHalfToEven) {
    // 0.125 and 0.375 are exact in binary, so they are true ties at the third decimal. The even
    // neighbour wins: 12.5 hundredths go down to 12 and 37.5 up to 38. Rounding halves upwards
    // would turn the first into 0.13. The last value, 12.3456, is no tie and goes to the nearest,
    // 12.35.
    EXPECT_DOUBLE_EQ(PurchaseAnalyticReporter::RoundDuration(0.125), 0.12);
    EXPECT_DOUBLE_EQ(PurchaseAnalyticReporter::RoundDuration(0.375), 0.38);
    EXPECT_DOUBLE_EQ(PurchaseAnalyticReporter::RoundDuration(0), 0);
    EXPECT_DOUBLE_EQ(PurchaseAnalyticReporter::RoundDuration(12.3456), 12.35);
}

TEST(PurchaseAnalyticReporterTest, SavesAnEmptyRecord) {
    rx::MessageBroker broker;
    PurchaseAnalyticReporter reporter(std::make_shared<RecordingAnalytics>(), &broker);
    reporter.LoadDefaults();
    // Asserted because the next line dereferences a second result of GetSave. The text "{}" also
    // pins the record as an empty JSON object, since a JSON null would print as "null".
    ASSERT_TRUE(reporter.GetSave());
    EXPECT_EQ(nlohmann::json(*reporter.GetSave()).dump(), "{}");
}

} // namespace
