/*
 * Holds a pack id and two flags about the pack's cards in the base record.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection {

// A sticker pack was opened; whether it gave a first copy, and whether duplicate protection forced one.
class StickerPackOpenedAnalyticMessage final
    : public AnalyticRecord<StickerPackOpenedAnalyticMessage, std::string, bool, bool> {
public:
    static constexpr std::string_view kRecordName = "StickerPackOpenedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"packId", "withNewCards", "withGuaranteedNew"};

    // Nothing here ties the flags together or checks them, so their order in the call matters:
    // ("a", true, false) is a pack with new cards for which withGuaranteedNew() is false.
    StickerPackOpenedAnalyticMessage(std::string packId, bool withNewCards, bool withGuaranteedNew)
        : AnalyticRecord(std::move(packId), withNewCards, withGuaranteedNew) {}

    const std::string& packId() const { return Get<0>(); }
    bool withNewCards() const { return Get<1>(); }
    bool withGuaranteedNew() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection
