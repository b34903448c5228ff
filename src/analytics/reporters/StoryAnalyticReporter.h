#pragma once
#include "core/save/IManualPersistent.h"
#include "platform/rx/CompositeDisposable.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {
struct StoryStepStartedAnalyticMessage;
struct StoryStepCompletedAnalyticMessage;
struct DayMissionStartedAnalyticMessage;
struct DayMissionCompletedAnalyticMessage;
struct ProgressLevelGainedAnalyticMessage;
class ProgressXPGainedAnalyticMessage;
struct MessengerWindowClosedAnalyticMessage;
} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
namespace Orchardy::Scripts::Tower {
struct TowerStyleSubmittedAnalyticMessage;
}

namespace Orchardy::Scripts::Analytics {

class AnalyticEventParams;
class IAnalyticService;

// Saved as "StoryAnalyticReporter"; it holds nothing.
struct StoryAnalyticSaveData {
    bool operator==(const StoryAnalyticSaveData&) const = default;
};
void to_json(nlohmann::json& j, const StoryAnalyticSaveData& record);
void from_json(const nlohmann::json& j, StoryAnalyticSaveData& record);

// Reports the story and the player's progress: story steps, day missions,
// levels and experience, tower styles and the closed story messenger. One
// event per published record, to both backends; a level gained also goes to
// the game-analytics level-up.
class StoryAnalyticReporter final : public Core::ManualPersistent<StoryAnalyticSaveData> {
public:
    using SaveData = StoryAnalyticSaveData;

    // `broker`: the game's, required.
    explicit StoryAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService, rx::MessageBroker* broker);
    StoryAnalyticReporter(const StoryAnalyticReporter&) = delete;
    StoryAnalyticReporter& operator=(const StoryAnalyticReporter&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);
    std::optional<SaveData> GetSave() override { return _saveData; }
    void LoadSave(const SaveData& save, int) override { _saveData = save; }
    void LoadDefaults() override { _saveData = SaveData{}; }

    // The multiplier as the backends get it: widened to double, then two
    // decimals with exact halves to the even neighbour (0.125 → 0.12).
    static double PriceMultiplierOf(float multiplier);

private:
    void SubscribeToAnalyticsMessages();
    void Send(const char* eventName, AnalyticEventParams params);

    void ReportStoryStepStartedEvent(const AnalyticMessages::Global::StoryStepStartedAnalyticMessage& m);
    void ReportStoryStepCompletedEvent(const AnalyticMessages::Global::StoryStepCompletedAnalyticMessage& m);
    void ReportDayMissionStartedEvent(const AnalyticMessages::Global::DayMissionStartedAnalyticMessage& m);
    void ReportDayMissionCompletedEvent(const AnalyticMessages::Global::DayMissionCompletedAnalyticMessage& m);
    void ReportProgressLevelGainedEvent(const AnalyticMessages::Global::ProgressLevelGainedAnalyticMessage& m);
    void ReportProgressXPGainedEvent(const AnalyticMessages::Global::ProgressXPGainedAnalyticMessage& m);
    void ReportTowerStyleSubmittedEvent(const Tower::TowerStyleSubmittedAnalyticMessage& m);
    void ReportMessengerWindowClosedEvent(const AnalyticMessages::Global::MessengerWindowClosedAnalyticMessage& m);

    std::shared_ptr<IAnalyticService> _analyticService;
    rx::MessageBroker& _broker;
    SaveData _saveData;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Analytics
