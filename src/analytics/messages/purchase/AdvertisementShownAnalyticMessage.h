#pragma once
#include "analytics/messages/AnalyticRecord.h"
#include "analytics/messages/purchase/AdPlacementStage.h"

#include <array>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A rewarded advert was watched to its end, or an interstitial was shown;
// duration in seconds from the show request.
class AdvertisementShownAnalyticMessage final
    : public AnalyticRecord<AdvertisementShownAnalyticMessage, std::string, double, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "AdvertisementShownAnalyticMessage";
    static constexpr std::array<std::string_view, 4> kFieldNames{"placement", "duration", "stageIndex", "stagePercent"};

    AdvertisementShownAnalyticMessage(std::string placement, double duration, Shop::AdPlacementStage stage)
        : AnalyticRecord(std::move(placement), duration, stage.index, stage.percent) {}

    const std::string& placement() const { return Get<0>(); }
    double duration() const { return Get<1>(); }
    Shop::AdPlacementStage stage() const { return {Get<2>(), Get<3>()}; }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
