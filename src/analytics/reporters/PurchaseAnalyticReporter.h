#pragma once
#include "analytics/reporters/IPurchaseAnalyticReporter.h"
#include "analytics/service/AnalyticEventParams.h"
#include "core/save/IManualPersistent.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::Analytics {

class IAnalyticService;

// Saved as "PurchaseAnalyticReporter"; it has no fields.
struct PurchaseAnalyticSaveData {};
void to_json(nlohmann::json& j, const PurchaseAnalyticSaveData&);
void from_json(const nlohmann::json& j, PurchaseAnalyticSaveData&);

// Turns the records of real-money purchases and the store start, coins and
// gems gained and spent, storage slots, the coming-soon window, daily
// supplies and flash sales, adverts and interstitials, the out-of-energy
// window and four promotions into analytics events, one per record.
class PurchaseAnalyticReporter final : public IPurchaseAnalyticReporter,
                                       public Core::ManualPersistent<PurchaseAnalyticSaveData> {
public:
    using Interfaces = di::Interfaces<IPurchaseAnalyticReporter>;
    using SaveData = PurchaseAnalyticSaveData;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit PurchaseAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService, rx::MessageBroker* broker);
    ~PurchaseAnalyticReporter() override;
    PurchaseAnalyticReporter(const PurchaseAnalyticReporter&) = delete;
    PurchaseAnalyticReporter& operator=(const PurchaseAnalyticReporter&) = delete;

    std::optional<SaveData> GetSave() override { return _saveData; }
    void LoadSave(const SaveData& save, int) override { _saveData = save; }
    void LoadDefaults() override { _saveData = SaveData{}; }

    // Adds "stage" and then "percent" for a stage of a multi-advert placement.
    static void AddStage(AnalyticEventParams& params, int32_t index, int32_t percent);
    // Two decimals, a half going to the even digit.
    static double RoundDuration(double seconds);

private:
    void SubscribeToAnalyticsMessages();
    void Track(const char* eventName, AnalyticEventParams params);

    std::shared_ptr<IAnalyticService> _analyticService;
    rx::MessageBroker& _broker;
    std::optional<SaveData> _saveData;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Analytics
