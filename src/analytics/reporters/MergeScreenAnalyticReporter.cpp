/*
 * Turns records published by the merge field and the orders code into named analytics events. The
 * constructor subscribes a handler for each record type; a handler copies the record's fields into
 * a parameter set, and Send passes that to the analytics service together with the reporter's
 * name. Order events build on OrderParams and flask events on FlaskParams, which keeps their
 * common keys alike. Only the ingredients-ready handler remembers anything between records: the
 * order ids it has already reported.
 */
#include "analytics/reporters/MergeScreenAnalyticReporter.h"

#include "analytics/reporters/RequiredBroker.h"
#include "analytics/reporters/RecordEvent.h"
#include "analytics/service/AnalyticEventParams.h"
#include "analytics/service/IAnalyticService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/TimeSpan.h"
#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/commands/MergeFieldCellUnlockAnalyticMessage.h"
#include "merge_field/production/GeneratorOutOfChargeAnalyticMessage.h"
#include "merge_field/service/EnergyModeSwitchedAnalyticMessage.h"
#include "orders/OrderData.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/rx/MessageBroker.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Analytics {

// Writes an empty object rather than null; the reader below ignores its input, so whatever was
// stored loads without error.
void to_json(nlohmann::json& j, const MergeScreenAnalyticSaveData&) { j = nlohmann::json::object(); }
void from_json(const nlohmann::json&, MergeScreenAnalyticSaveData&) {}

MergeScreenAnalyticReporter::MergeScreenAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService,
                                                         rx::MessageBroker* broker)
    : _analyticService(std::move(analyticService)), _broker(RequiredBroker(broker, "MergeScreenAnalyticReporter")) {
    // Comes last, when the service and the broker are set, because a record may be published at
    // any time from here on.
    SubscribeToAnalyticsMessages();
}

void MergeScreenAnalyticReporter::RegisterPersistence(Core::PersistentRegistry& registry) {
    // The string names the saved record, so changing it would cut the link to saves already
    // written under it.
    registry.Manual<MergeScreenAnalyticReporter>("MergeScreenAnalyticReporter");
}

void MergeScreenAnalyticReporter::SubscribeToAnalyticsMessages() {
    // Takes a pointer to a member function, whose parameter type tells which record to listen for.
    // A new event therefore needs a handler and one more line here, with no record type spelled
    // out.
    auto on = [this](auto handler) { RecordEvent::Subscribe(_broker, this, handler, _subscriptions); };
    on(&MergeScreenAnalyticReporter::ReportMortarUsed);
    on(&MergeScreenAnalyticReporter::ReportFlaskFed);
    on(&MergeScreenAnalyticReporter::ReportFlaskClaimed);
    on(&MergeScreenAnalyticReporter::ReportOrderCreated);
    on(&MergeScreenAnalyticReporter::ReportOrderIngredientsReady);
    on(&MergeScreenAnalyticReporter::ReportOrderBrewing);
    on(&MergeScreenAnalyticReporter::ReportOrderCompleted);
    on(&MergeScreenAnalyticReporter::ReportCellUnlock);
    on(&MergeScreenAnalyticReporter::ReportGeneratorOutOfCharge);
    on(&MergeScreenAnalyticReporter::ReportBoosterUsed);
    on(&MergeScreenAnalyticReporter::ReportEnergyModeSwitched);
}

void MergeScreenAnalyticReporter::Send(const char* eventName, AnalyticEventParams params) {
    RecordEvent::Track(_analyticService.get(), "MergeScreenAnalyticReporter", eventName, std::move(params));
}

// The keys common to the order events. Price and craft time are asked of the order each time an
// event is built, so they are the answers of that moment.
AnalyticEventParams MergeScreenAnalyticReporter::OrderParams(const Orders::OrderData& order, int32_t totalOrders) {
    AnalyticEventParams params;
    params.Set("order_id", order.id());
    params.Set("static_id", order.staticOrderId());
    params.Set("price", order.EvaluateOrderPrice());
    // Sent as a number of seconds: a craft time of a minute and a half goes out as 90.
    params.Set("duration", Core::TotalSeconds(order.EvaluateCraftTime()));
    params.Set("total_orders", totalOrders);
    return params;
}

void MergeScreenAnalyticReporter::ReportMortarUsed(const MergeField::MortarUsedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("item_id", m.itemDescriptor.id);
    params.Set("item_type", m.itemDescriptor.categoryId);
    params.Set("item_level", m.itemDescriptor.lvl);
    Send("mortar_used", std::move(params));
}

namespace {

// "progress" carries the stage and "level" the fill fraction: the keys the dashboards read.
AnalyticEventParams FlaskParams(int32_t valuability, int32_t stage, float progress) {
    AnalyticEventParams params;
    params.Set("value", valuability);
    // The message's level arrives here as the stage, so a flask with level 3 and progress 0.5 goes
    // out with progress 3 and level 0.5.
    params.Set("progress", stage);
    params.Set("level", progress);
    return params;
}

} // namespace

void MergeScreenAnalyticReporter::ReportFlaskFed(const MergeField::FlaskFedAnalyticMessage& m) {
    auto params = FlaskParams(m.valuability, m.level, m.progress);
    params.Set("item_id", m.itemDescriptor.id);
    params.Set("item_type", m.itemDescriptor.categoryId);
    // The item's level needs a key of its own, since "level" already holds the flask's fill.
    params.Set("item_level", m.itemDescriptor.lvl);
    Send("flask_fed", std::move(params));
}

void MergeScreenAnalyticReporter::ReportFlaskClaimed(const MergeField::FlaskClaimedAnalyticMessage& m) {
    Send("flask_claimed", FlaskParams(m.valuability, m.level, m.progress));
}

void MergeScreenAnalyticReporter::ReportOrderCreated(const Orders::OrderCreatedAnalyticMessage& m) {
    // A record without an order is dropped, as OrderParams needs one to read from.
    if (m.orderData) Send("order_created", OrderParams(*m.orderData, m.totalOrders));
}

void MergeScreenAnalyticReporter::ReportOrderIngredientsReady(const Orders::OrderIngredientsReadyAnalyticMessage& m) {
    if (!m.orderData) return;
    const int32_t id = m.orderData->id();
    auto& sent = _orderIngredientsReadyUniqOrders;
    // The first record for order 7 finds no 7 in the list, stores it and sends the event; a second
    // one finds it and stops here. The match is on the order's own id, not the static id, so two
    // orders that share a static id are each reported.
    if (std::find(sent.begin(), sent.end(), id) != sent.end()) return;
    sent.push_back(id);
    Send("order_ingredients_ready", OrderParams(*m.orderData, m.totalOrders));
}

void MergeScreenAnalyticReporter::ReportOrderBrewing(const Orders::OrderBrewingAnalyticMessage& m) {
    if (!m.orderData) return;
    // Starts from the shared order keys and adds the cauldron counts. There is no check for
    // repeats here, so an order that is published twice is reported twice.
    auto params = OrderParams(*m.orderData, m.totalOrders);
    params.Set("free_cauldrons", m.freeCauldrons);
    params.Set("total_cauldrons", m.totalCauldrons);
    Send("order_brewing", std::move(params));
}

void MergeScreenAnalyticReporter::ReportOrderCompleted(const Orders::OrderCompletedAnalyticMessage& m) {
    if (m.orderData) Send("order_completed", OrderParams(*m.orderData, m.totalOrders));
}

void MergeScreenAnalyticReporter::ReportCellUnlock(const MergeField::MergeFieldCellUnlockAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("index", m.cellIndex);
    Send("merge_field_cell_unlock", std::move(params));
}

void MergeScreenAnalyticReporter::ReportGeneratorOutOfCharge(const MergeField::GeneratorOutOfChargeAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("generator_id", m.generatorId);
    Send("generator_out_of_charges", std::move(params));
}

void MergeScreenAnalyticReporter::ReportBoosterUsed(const MergeField::BoosterUsedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("item_id", m.id);
    params.Set("item_type", m.categoryId);
    // The booster's own level goes under "level", not "item_level" as in the mortar and flask
    // events; queries across these events must allow for that.
    params.Set("level", m.level);
    params.Set("target_item_id", m.targetItemId);
    Send("booster_used", std::move(params));
}

void MergeScreenAnalyticReporter::ReportEnergyModeSwitched(const MergeField::EnergyModeSwitchedAnalyticMessage& m) {
    AnalyticEventParams params;
    // The mode's value is sent as the multiplier as it stands, with no mapping in between.
    params.Set("multiplier", m.mode);
    Send("energy_mode_switched", std::move(params));
}

} // namespace Orchardy::Scripts::Analytics
