#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection {

// Stickers were placed on a set's page; how many, and the set's stickers held at least once.
class StickersPlacedAnalyticMessage final
    : public AnalyticRecord<StickersPlacedAnalyticMessage, std::string, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "StickersPlacedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"setId", "placedStickers", "setProgress"};

    StickersPlacedAnalyticMessage(std::string setId, int32_t placedStickers, int32_t setProgress)
        : AnalyticRecord(std::move(setId), placedStickers, setProgress) {}

    const std::string& setId() const { return Get<0>(); }
    int32_t placedStickers() const { return Get<1>(); }
    int32_t setProgress() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection
