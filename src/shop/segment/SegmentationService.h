#pragma once
#include "shop/segment/ISegmentationService.h"

#include "core/save/IManualPersistent.h"
#include "platform/di/IInitializable.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::Shop {

class IPurchaseService;

struct SegmentationSaveData {
    EMonetizationSegment segment = EMonetizationSegment::NonPayer;
};

void to_json(nlohmann::json& json, const SegmentationSaveData& save);
void from_json(const nlohmann::json& json, SegmentationSaveData& save);

// Sorts the player by real-money purchases once per start, after every
// record (the purchase history too) has loaded; purchases of this run count
// from the next start, so an offer keeps its variant for the whole run.
class SegmentationService final : public ISegmentationService,
                                  public Core::ManualPersistent<SegmentationSaveData>,
                                  public di::IInitializable {
public:
    static constexpr int _HIGH_VALUE_LIFETIME_PURCHASE_COUNT = 50;
    static constexpr int _HIGH_VALUE_PURCHASES_LAST_30_DAYS = 15;

    // No purchase service (a build without a store): every player stays a non-payer.
    explicit SegmentationService(std::shared_ptr<const IPurchaseService> purchases);

    static void RegisterPersistence(Core::PersistentRegistry& registry);
    // Lifetime purchases, then those of the last 30 days.
    static EMonetizationSegment SegmentFor(int purchasesCount, int purchasesLast30Days);

    EMonetizationSegment currentSegment() const override { return _save.segment; }

    void Initialize() override;

    std::optional<SegmentationSaveData> GetSave() override { return _save; }
    void LoadSave(const SegmentationSaveData& save, int) override { _save = save; }
    void LoadDefaults() override { _save = {}; }

private:
    void CalculateSegment();

    std::shared_ptr<const IPurchaseService> _purchases;
    SegmentationSaveData _save;
};

} // namespace Orchardy::Scripts::Shop
