/*
 * Publishes gameplay records on a message broker and checks the analytics events that
 * MergeScreenAnalyticReporter makes of them. The fixture wires one reporter between a broker and a
 * recording service, so a record goes from Publish through the reporter into TrackEvent, where the
 * test reads it back during the same call sequence. Names, parameter order, value types and sender
 * are compared. Further tests cover the rule that an order is reported ready once per reporter,
 * the source of an order's duration, and the empty save record.
 */
#include "orders/OrdersWorld.h"

#include "analytics/reporters/MergeScreenAnalyticReporter.h"
#include "analytics/service/AnalyticEventParams.h"
#include "analytics/service/IAnalyticService.h"
#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/commands/MergeFieldCellUnlockAnalyticMessage.h"
#include "merge_field/production/GeneratorOutOfChargeAnalyticMessage.h"
#include "merge_field/service/EnergyModeSwitchedAnalyticMessage.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/rx/Disposable.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orderstest;
using Orchardy::Scripts::Analytics::AnalyticEventParams;
using Orchardy::Scripts::Analytics::AnalyticValue;
using Orchardy::Scripts::Analytics::EAnalyticSenderType;
using Orchardy::Scripts::Analytics::MergeScreenAnalyticReporter;

namespace {

// One recorded TrackEvent call. The parameters stay a vector of pairs instead of a map, so
// comparing two lists also compares the order in which the reporter added them.
struct Tracked {
    std::string name;
    std::vector<std::pair<std::string, AnalyticValue>> params;
    EAnalyticSenderType sender;
};

class RecordingAnalytics final : public Orchardy::Scripts::Analytics::IAnalyticService {
public:
    rx::Disposable OnEventTrack(EventTrackHandler) override { return {}; }
    std::string userId() const override { return "u"; }
    // Copies the parameters entry by entry in the order of entries(), which lets tests address one
    // by position, such as params[0] for order_id in the order events.
    void TrackEvent(std::string name, AnalyticEventParams params, EAnalyticSenderType sender) override {
        Tracked t{std::move(name), {}, sender};
        for (const auto& entry : params.entries()) t.params.emplace_back(entry.key, entry.value);
        events.push_back(std::move(t));
    }
    void TrackLevelUp(int) override {}
    void SetUserStringProperty(const std::string&, const std::string&) override {}
    std::vector<Tracked> events;
};

using Params = std::vector<std::pair<std::string, AnalyticValue>>;

struct MergeScreenReporterTest : ::testing::Test {
    // An order of Leaf3 and Leaf6: price 15 + 30, brewing 30 + 60 s unless overridden.
    std::shared_ptr<OrderData> MakeOrder(int32_t id, int32_t overrideCraftTime) {
        // The static id is derived as 40 + id, so order 7 has static id 47. As the two numbers
        // differ, an event that mixed them up would fail its comparison.
        auto order = std::make_shared<OrderData>(id, 40 + id, EStaticOrderDifficulty::Easy, nullptr, "", overrideCraftTime, false);
        order->requirements.emplace_back(ChainOf(*config, "Leaf"), 3);
        order->requirements.emplace_back(ChainOf(*config, "Leaf"), 6);
        return order;
    }

    // The reporter's initializer uses both the broker and the analytics, so they must be declared
    // before it. Destruction runs in reverse, which also removes the reporter while the broker it
    // points to still exists.
    rx::MessageBroker broker;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    MergeScreenAnalyticReporter reporter{analytics, &broker};
    std::shared_ptr<MergeField::MergeFieldConfig> config = MakeChains();
};

// Where the record's publisher has not landed yet (the flask's claim, the
// energy-mode button), the test publishes the record itself, as it would.
TEST_F(MergeScreenReporterTest, EachRecordBecomesItsEvent) {
    const MergeField::ItemDescriptor leaf{"Leaf4", "Leaf", 4, MergeField::EItemType::Item, "leaf4", false};
    auto order = MakeOrder(7, 0);
    struct Case {
        std::function<void()> publish;
        const char* name;
        Params params;
    };
    // Comparing variants compares the held type as well as the value: 90.0 has to arrive as a
    // floating-point number and 45 as an integer. The price is 15 + 30 and the duration 30 + 60
    // from the two ingredients; 4 is the total given in each order record below.
    const Params orderParams = {{"order_id", 7}, {"static_id", 47}, {"price", 45}, {"duration", 90.0}, {"total_orders", 4}};
    Params brewing = orderParams;
    brewing.emplace_back("free_cauldrons", 1);
    brewing.emplace_back("total_cauldrons", 2);
    const std::vector<Case> cases = {
        {[&] { broker.Publish(MergeField::MortarUsedAnalyticMessage{leaf}); },
         "mortar_used",
         {{"item_id", std::string("Leaf4")}, {"item_type", std::string("Leaf")}, {"item_level", 4}}},
        {[&] { broker.Publish(MergeField::FlaskFedAnalyticMessage{0, 0, 0.0f, leaf}); },
         "flask_fed",
         {{"value", 0}, {"progress", 0}, {"level", 0.0f}, {"item_id", std::string("Leaf4")}, {"item_type", std::string("Leaf")},
          {"item_level", 4}}},
        {[&] { broker.Publish(MergeField::FlaskClaimedAnalyticMessage{120, 2, 0.5f}); },
         "flask_claimed",
         {{"value", 120}, {"progress", 2}, {"level", 0.5f}}},
        {[&] { broker.Publish(Orders::OrderCreatedAnalyticMessage{order, 4}); }, "order_created", orderParams},
        {[&] { broker.Publish(Orders::OrderIngredientsReadyAnalyticMessage{order, 4}); }, "order_ingredients_ready", orderParams},
        {[&] { broker.Publish(Orders::OrderBrewingAnalyticMessage{order, 4, 1, 2}); }, "order_brewing", brewing},
        {[&] { broker.Publish(Orders::OrderCompletedAnalyticMessage{order, 4}); }, "order_completed", orderParams},
        {[&] { broker.Publish(MergeField::MergeFieldCellUnlockAnalyticMessage{31}); }, "merge_field_cell_unlock", {{"index", 31}}},
        {[&] { broker.Publish(MergeField::GeneratorOutOfChargeAnalyticMessage{"Basket"}); },
         "generator_out_of_charges",
         {{"generator_id", std::string("Basket")}}},
        {[&] { broker.Publish(MergeField::BoosterUsedAnalyticMessage{"Skipper2", "Skipper", 2, "2"}); },
         "booster_used",
         {{"item_id", std::string("Skipper2")}, {"item_type", std::string("Skipper")}, {"level", 2}, {"target_item_id", std::string("2")}}},
        {[&] { broker.Publish(MergeField::EnergyModeSwitchedAnalyticMessage{"X4"}); },
         "energy_mode_switched",
         {{"multiplier", std::string("X4")}}},
    };
    // Events are cleared before each publish, so the count of one covers that record alone. The
    // count is asserted, not merely expected, because the lines after it index events[0].
    for (const auto& c : cases) {
        analytics->events.clear();
        c.publish();
        ASSERT_EQ(analytics->events.size(), 1u) << c.name;
        EXPECT_EQ(analytics->events[0].name, c.name);
        EXPECT_EQ(analytics->events[0].params, c.params) << c.name;
        EXPECT_EQ(analytics->events[0].sender, EAnalyticSenderType::All) << c.name;
    }
}

TEST_F(MergeScreenReporterTest, AnOrderIsReportedReadyOncePerRun) {
    auto first = MakeOrder(1, 0);
    auto second = MakeOrder(2, 0);
    // Four publishes give two events: order 1 is sent, its repeat skipped, order 2 sent, and order
    // 1 skipped again even though another order came between.
    for (const auto& order : {first, first, second, first})
        broker.Publish(Orders::OrderIngredientsReadyAnalyticMessage{order, 2});
    std::vector<AnalyticValue> ids;
    for (const auto& event : analytics->events) ids.push_back(event.params[0].second);
    EXPECT_EQ(ids, (std::vector<AnalyticValue>{1, 2}));

    // The second reporter joins the same broker while the first is still subscribed, so both hear
    // the next record. Two events would mean that the first forgot order 1, none that the new one
    // inherited its memory.
    MergeScreenAnalyticReporter afterRestart{analytics, &broker};
    analytics->events.clear();
    broker.Publish(Orders::OrderIngredientsReadyAnalyticMessage{first, 2});
    EXPECT_EQ(analytics->events.size(), 1u) << "the old reporter skips it, the new one sends it";
}

TEST_F(MergeScreenReporterTest, TheDurationIsTheOverrideOrTheIngredientsTimes) {
    // A positive override replaces the ingredients' sum, even one as small as 1; zero and negative
    // values fall back to 30 + 60 = 90. Each pass creates a new order with id 3 and expects an
    // event, so creation is not limited to once per id as readiness is.
    for (const auto& [overrideTime, duration] : std::vector<std::pair<int32_t, double>>{{0, 90.0}, {-1, 90.0}, {45, 45.0}, {1, 1.0}}) {
        analytics->events.clear();
        broker.Publish(Orders::OrderCreatedAnalyticMessage{MakeOrder(3, overrideTime), 1});
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].params[3], (std::pair<std::string, AnalyticValue>{"duration", duration})) << overrideTime;
    }
}

TEST_F(MergeScreenReporterTest, TheRecordIsEmpty) {
    // Defaults are loaded first because the next line dereferences the result of GetSave, which
    // must hold a record by then. The record is then taken through JSON and back, and has to come
    // out equal to a default one.
    reporter.LoadDefaults();
    const nlohmann::json json = *reporter.GetSave();
    EXPECT_EQ(json, nlohmann::json::object());
    reporter.LoadSave(json.get<MergeScreenAnalyticReporter::SaveData>(), 1);
    EXPECT_EQ(reporter.GetSave(), MergeScreenAnalyticReporter::SaveData{});
}

} // namespace
