/*
 * Describes an advert that paid nothing by placement, duration, failure type and stage. The
 * constructor flattens the stage into two integers at the end of the value list, and the accessors
 * pick values back by position.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"
#include "analytics/messages/purchase/AdPlacementStage.h"

#include <array>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// An advert that paid nothing: "NotLoaded", "UserAction" or "ShowFailed".
class AdvertisementShowFailedAnalyticMessage final
    : public AnalyticRecord<AdvertisementShowFailedAnalyticMessage, std::string, double, std::string, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "AdvertisementShowFailedAnalyticMessage";
    // Five names for five stored values, though the constructor takes four arguments, because the
    // stage fills two slots.
    static constexpr std::array<std::string_view, 5> kFieldNames{"placement", "duration", "type", "stageIndex",
                                                                 "stagePercent"};

    AdvertisementShowFailedAnalyticMessage(std::string placement, double duration, std::string type,
                                           Shop::AdPlacementStage stage)
        : AnalyticRecord(std::move(placement), duration, std::move(type), stage.index, stage.percent) {}

    const std::string& placement() const { return Get<0>(); }
    double duration() const { return Get<1>(); }
    const std::string& type() const { return Get<2>(); }
    // Positions 3 and 4 must stay index and percent in that order; inserting a value before them
    // means renumbering these calls.
    Shop::AdPlacementStage stage() const { return {Get<3>(), Get<4>()}; }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
