/*
 * Declares the reporter that forwards merge-screen and order records from the broker to the
 * analytics service, and the fieldless record it is saved as. Constructing it is enough to start
 * reporting: the handlers are private and run through the subscriptions made in the constructor.
 * Saving and loading only copy the saved record and have no effect on what is reported.
 */
#pragma once
#include "analytics/reporters/IMergeScreenAnalyticReporter.h"
#include "core/save/IManualPersistent.h"
#include "platform/rx/CompositeDisposable.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::MergeField {
struct BoosterUsedAnalyticMessage;
struct EnergyModeSwitchedAnalyticMessage;
struct FlaskClaimedAnalyticMessage;
struct FlaskFedAnalyticMessage;
struct GeneratorOutOfChargeAnalyticMessage;
struct MergeFieldCellUnlockAnalyticMessage;
struct MortarUsedAnalyticMessage;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Orders {
class OrderData;
struct OrderBrewingAnalyticMessage;
struct OrderCompletedAnalyticMessage;
struct OrderCreatedAnalyticMessage;
struct OrderIngredientsReadyAnalyticMessage;
} // namespace Orchardy::Scripts::Orders

namespace Orchardy::Scripts::Analytics {

class AnalyticEventParams;
class IAnalyticService;

// Saved as "MergeScreenAnalyticReporter"; it holds nothing yet.
struct MergeScreenAnalyticSaveData {
    // With no fields to compare, two records are always equal.
    bool operator==(const MergeScreenAnalyticSaveData&) const = default;
};
void to_json(nlohmann::json& j, const MergeScreenAnalyticSaveData& record);
void from_json(const nlohmann::json& j, MergeScreenAnalyticSaveData& record);

// Reports the merge screen's tools, orders, cells, generators, boosters and
// energy mode: one event per published record. An order's ingredients being
// ready is reported once per order in a run.
class MergeScreenAnalyticReporter final : public IMergeScreenAnalyticReporter,
                                          public Core::ManualPersistent<MergeScreenAnalyticSaveData> {
public:
    using SaveData = MergeScreenAnalyticSaveData;

    // `broker`: the game's, required.
    explicit MergeScreenAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService, rx::MessageBroker* broker);
    // The subscriptions are bound to this object's address, so it can't be copied, and no move is
    // generated either.
    MergeScreenAnalyticReporter(const MergeScreenAnalyticReporter&) = delete;
    MergeScreenAnalyticReporter& operator=(const MergeScreenAnalyticReporter&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);
    // Has a value even before anything is loaded, since the record is a plain member.
    std::optional<SaveData> GetSave() override { return _saveData; }
    // The version is ignored, as there are no fields to convert from an older layout.
    void LoadSave(const SaveData& save, int) override { _saveData = save; }
    void LoadDefaults() override { _saveData = SaveData{}; }

private:
    void SubscribeToAnalyticsMessages();
    void Send(const char* eventName, AnalyticEventParams params);
    // Static because it reads nothing but its arguments.
    static AnalyticEventParams OrderParams(const Orders::OrderData& order, int32_t totalOrders);

    // A handler's parameter type decides which record it is subscribed to, so changing a signature
    // changes what it listens for.
    void ReportMortarUsed(const MergeField::MortarUsedAnalyticMessage& m);
    void ReportFlaskFed(const MergeField::FlaskFedAnalyticMessage& m);
    void ReportFlaskClaimed(const MergeField::FlaskClaimedAnalyticMessage& m);
    void ReportOrderCreated(const Orders::OrderCreatedAnalyticMessage& m);
    void ReportOrderIngredientsReady(const Orders::OrderIngredientsReadyAnalyticMessage& m);
    void ReportOrderBrewing(const Orders::OrderBrewingAnalyticMessage& m);
    void ReportOrderCompleted(const Orders::OrderCompletedAnalyticMessage& m);
    void ReportCellUnlock(const MergeField::MergeFieldCellUnlockAnalyticMessage& m);
    void ReportGeneratorOutOfCharge(const MergeField::GeneratorOutOfChargeAnalyticMessage& m);
    void ReportBoosterUsed(const MergeField::BoosterUsedAnalyticMessage& m);
    void ReportEnergyModeSwitched(const MergeField::EnergyModeSwitchedAnalyticMessage& m);

    // Shared, so the service lives at least as long as this reporter.
    std::shared_ptr<IAnalyticService> _analyticService;
    // Not owned; the broker must outlive the reporter.
    rx::MessageBroker& _broker;
    // Declared after the service, so it is destroyed while the service is still held.
    rx::CompositeDisposable _subscriptions;
    // Kept for the run only: after a restart a ready order is reported again.
    std::vector<int32_t> _orderIngredientsReadyUniqOrders;
    SaveData _saveData;
};

} // namespace Orchardy::Scripts::Analytics
