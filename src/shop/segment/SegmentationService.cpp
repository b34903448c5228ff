/*
 * Sorts the player into a payer segment by purchase counts. Initialize computes the segment and
 * replaces the one held in the save data, which stays only if reading the purchase history throws.
 * The two JSON functions convert that save data to and from a single number.
 */
#include "shop/segment/SegmentationService.h"

#include "core/save/PersistentRegistry.h"
#include "shop/purchases/IPurchaseService.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <exception>

namespace Orchardy::Scripts::Shop {

void to_json(nlohmann::json& json, const SegmentationSaveData& save) {
    json = nlohmann::json{{"segment", static_cast<int>(save.segment)}};
}

void from_json(const nlohmann::json& json, SegmentationSaveData& save) {
    // Reset first, so a missing or non-integer field leaves the default, not the earlier value.
    save = {};
    const auto it = json.find("segment");
    if (it == json.end() || !it->is_number_integer()) return;
    save.segment = Core::SavedEnumFrom<EMonetizationSegment>(it->get<int64_t>(), "segment");
}

SegmentationService::SegmentationService(std::shared_ptr<const IPurchaseService> purchases)
    : _purchases(std::move(purchases)) {}

void SegmentationService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<SegmentationService>("SegmentationService");
}

// Either limit alone is enough for HighValuePayer, and reaching it exactly counts. With no
// lifetime purchases the recent count is ignored.
EMonetizationSegment SegmentationService::SegmentFor(int purchasesCount, int purchasesLast30Days) {
    if (purchasesCount <= 0) return EMonetizationSegment::NonPayer;
    if (purchasesCount >= _HIGH_VALUE_LIFETIME_PURCHASE_COUNT) return EMonetizationSegment::HighValuePayer;
    if (purchasesLast30Days >= _HIGH_VALUE_PURCHASES_LAST_30_DAYS) return EMonetizationSegment::HighValuePayer;
    return EMonetizationSegment::StandardPayer;
}

void SegmentationService::Initialize() { CalculateSegment(); }

void SegmentationService::CalculateSegment() {
    try {
        const int count = _purchases ? _purchases->purchasesCount() : 0;
        // The recent count matters only between the two limits; asking for it otherwise is wasted work.
        const bool needsRecent = count > 0 && count < _HIGH_VALUE_LIFETIME_PURCHASE_COUNT;
        // A missing purchase service gives a count of 0, which makes needsRecent false, so the
        // null pointer is not used here. The 0 passed in place of the recent count cannot change
        // the result, as the lifetime count has already decided it.
        _save.segment = SegmentFor(count, needsRecent ? _purchases->GetPurchaseCountInLastDays(30) : 0);
    } catch (const std::exception& e) {
        // The previous segment stays: a broken history must not make a payer look new.
        Core::DebugExtension::LogError(fmt::format("SegmentationService.CalculateSegment failed: {}", e.what()));
    }
}

} // namespace Orchardy::Scripts::Shop
