/*
 * Records an advert's show request as a placement plus a stage, which is split into two integers
 * for storage and put together again on reading.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"
#include "analytics/messages/purchase/AdPlacementStage.h"

#include <array>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A ready advert was asked to show.
class AdvertisementRequestedAnalyticMessage final
    : public AnalyticRecord<AdvertisementRequestedAnalyticMessage, std::string, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "AdvertisementRequestedAnalyticMessage";
    // Names follow the order of the template's value types.
    static constexpr std::array<std::string_view, 3> kFieldNames{"placement", "stageIndex", "stagePercent"};

    AdvertisementRequestedAnalyticMessage(std::string placement, Shop::AdPlacementStage stage)
        : AnalyticRecord(std::move(placement), stage.index, stage.percent) {}

    const std::string& placement() const { return Get<0>(); }
    // Rebuilds the stage from positions 1 and 2; a stage {2, 50} comes back as index 2, percent
    // 50.
    Shop::AdPlacementStage stage() const { return {Get<1>(), Get<2>()}; }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
