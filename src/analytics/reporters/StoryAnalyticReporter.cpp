/*
 * Turns each story and progress record published on the message broker into one analytics event.
 * The constructor subscribes a handler per record type; each handler copies the record's fields
 * into AnalyticEventParams and passes them to Send, which hands them to RecordEvent::Track with
 * the shared analytics service. Parameters reach the backends in the order they are set, so the
 * order of Set calls is part of the event's shape. A gained level takes a second path, straight to
 * the service's level-up call. The saved record is empty and influences nothing here.
 */
#include "analytics/reporters/StoryAnalyticReporter.h"

#include "analytics/reporters/RequiredBroker.h"
#include "analytics/reporters/RecordEvent.h"
#include "analytics/service/AnalyticEventParams.h"
#include "analytics/service/IAnalyticService.h"
#include "core/save/PersistentRegistry.h"
#include "progress/days/DayMissionCompletedAnalyticMessage.h"
#include "progress/days/DayMissionStartedAnalyticMessage.h"
#include "progress/level/ProgressLevelGainedAnalyticMessage.h"
#include "rewards/grant/ProgressXPGainedAnalyticMessage.h"
#include "story/messenger/MessengerWindowClosedAnalyticMessage.h"
#include "story/service/StoryStepCompletedAnalyticMessage.h"
#include "story/service/StoryStepStartedAnalyticMessage.h"
#include "tower/clusters/TowerStyleSubmittedAnalyticMessage.h"

#include "platform/rx/MessageBroker.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Orchardy::Scripts::Analytics {

using namespace AnalyticMessages::Global;

namespace {

// A missing id is stored as the empty alternative, not as an empty string. The key stays in the
// parameter list, and the backends skip it.
AnalyticValue Nullable(const std::optional<std::string>& text) { return text ? AnalyticValue(*text) : AnalyticValue(); }

// Shared by the started and completed events, so both describe a step with the same keys in the
// same order.
AnalyticEventParams StepParams(const std::optional<std::string>& chapterId, const std::optional<std::string>& stepId,
                               const std::string& type) {
    AnalyticEventParams params;
    params.Set("chapter_id", Nullable(chapterId));
    params.Set("step_id", Nullable(stepId));
    params.Set("type", AnalyticValue(type));
    return params;
}

// Used for both the start and the completion of a mission, so the two events can be matched on day
// and mission. The multiplier is rounded here, which keeps the rounding identical in both.
AnalyticEventParams DayMissionParams(int32_t day, int32_t missionIndex, float priceMultiplier) {
    AnalyticEventParams params;
    params.Set("story_day", AnalyticValue(day));
    params.Set("mission", AnalyticValue(missionIndex));
    params.Set("price_multiplier", AnalyticValue(StoryAnalyticReporter::PriceMultiplierOf(priceMultiplier)));
    return params;
}

} // namespace

// Writes an empty object rather than null, although there is nothing to store.
void to_json(nlohmann::json& j, const StoryAnalyticSaveData&) { j = nlohmann::json::object(); }
// Ignores its input, so whatever content the save holds loads without error.
void from_json(const nlohmann::json&, StoryAnalyticSaveData&) {}

// The broker pointer goes through RequiredBroker before anything subscribes, because _broker is a
// reference and SubscribeToAnalyticsMessages uses it at once.
StoryAnalyticReporter::StoryAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService, rx::MessageBroker* broker)
    : _analyticService(std::move(analyticService)), _broker(RequiredBroker(broker, "StoryAnalyticReporter")) {
    SubscribeToAnalyticsMessages();
}

// The key is the name of the saved entry; changing it would separate existing saves from this
// class.
void StoryAnalyticReporter::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<StoryAnalyticReporter>("StoryAnalyticReporter");
}

void StoryAnalyticReporter::SubscribeToAnalyticsMessages() {
    // The handler's parameter type tells which record it takes, so a new event needs only a
    // handler and a line below. The subscriptions are collected in _subscriptions, which is
    // declared last in the class and so is destroyed before the service pointer the handlers use.
    auto on = [this](auto handler) { RecordEvent::Subscribe(_broker, this, handler, _subscriptions); };
    on(&StoryAnalyticReporter::ReportStoryStepStartedEvent);
    on(&StoryAnalyticReporter::ReportStoryStepCompletedEvent);
    on(&StoryAnalyticReporter::ReportDayMissionStartedEvent);
    on(&StoryAnalyticReporter::ReportDayMissionCompletedEvent);
    on(&StoryAnalyticReporter::ReportProgressLevelGainedEvent);
    on(&StoryAnalyticReporter::ReportProgressXPGainedEvent);
    on(&StoryAnalyticReporter::ReportTowerStyleSubmittedEvent);
    on(&StoryAnalyticReporter::ReportMessengerWindowClosedEvent);
}

// Scaling by 100, rounding to a whole number and scaling back leaves two decimals. Widening first
// hides the float's error: 1.15f is about 1.14999998 as a double, becomes 114.999998, rounds to
// 115 and is sent as 1.15.
double StoryAnalyticReporter::PriceMultiplierOf(float multiplier) {
    // nearbyint under the default rounding mode sends exact halves to the even neighbour.
    return std::nearbyint(static_cast<double>(multiplier) * 100.0) / 100.0;
}

void StoryAnalyticReporter::Send(const char* eventName, AnalyticEventParams params) {
    RecordEvent::Track(_analyticService.get(), "StoryAnalyticReporter", eventName, std::move(params));
}

void StoryAnalyticReporter::ReportStoryStepStartedEvent(const StoryStepStartedAnalyticMessage& m) {
    AnalyticEventParams params = StepParams(m.chapterId, m.stepId, m.type);
    // Set after the shared step keys, so it comes last in the event; the completed event has no
    // such key.
    params.Set("from_start", AnalyticValue(m.withAppStart));
    Send("story_step_started", std::move(params));
}

void StoryAnalyticReporter::ReportStoryStepCompletedEvent(const StoryStepCompletedAnalyticMessage& m) {
    Send("story_step_completed", StepParams(m.chapterId, m.stepId, m.type));
}

void StoryAnalyticReporter::ReportDayMissionStartedEvent(const DayMissionStartedAnalyticMessage& m) {
    Send("day_mission_started", DayMissionParams(m.day, m.missionIndex, m.priceMultiplier));
}

void StoryAnalyticReporter::ReportDayMissionCompletedEvent(const DayMissionCompletedAnalyticMessage& m) {
    Send("day_mission_completed", DayMissionParams(m.day, m.missionIndex, m.priceMultiplier));
}

// The level-up call does not wait for analytics to start, so it may reach its
// backend before the event does.
void StoryAnalyticReporter::ReportProgressLevelGainedEvent(const ProgressLevelGainedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("level", AnalyticValue(m.level));
    Send("progress_level_gained", std::move(params));
    // Send takes the raw service pointer, but this call dereferences it, hence the check.
    if (_analyticService) _analyticService->TrackLevelUp(m.level);
}

void StoryAnalyticReporter::ReportProgressXPGainedEvent(const ProgressXPGainedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("amount", AnalyticValue(m.gainedAmount()));
    params.Set("total", AnalyticValue(m.totalAmount()));
    Send("progress_xp_gained", std::move(params));
}

void StoryAnalyticReporter::ReportTowerStyleSubmittedEvent(const Tower::TowerStyleSubmittedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("cluster_id", AnalyticValue(m.clusterId));
    params.Set("style", AnalyticValue(m.style));
    Send("tower_style_submitted", std::move(params));
}

void StoryAnalyticReporter::ReportMessengerWindowClosedEvent(const MessengerWindowClosedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("scenario_id", AnalyticValue(m.scenarioId));
    params.Set("source", AnalyticValue(m.openSource));
    params.Set("close_source", AnalyticValue(m.closeSource));
    // The key does not name a unit; the value comes from the record's timeInSeconds.
    params.Set("duration", AnalyticValue(m.timeInSeconds));
    Send("messenger_window_closed", std::move(params));
}

} // namespace Orchardy::Scripts::Analytics
