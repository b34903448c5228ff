/*
 * Carries one string, the set id, as a record of a single field.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection {

// A sticker set's completion flow ended and its rewards were granted.
class StickerSetCompletedAnalyticMessage final
    : public AnalyticRecord<StickerSetCompletedAnalyticMessage, std::string> {
public:
    static constexpr std::string_view kRecordName = "StickerSetCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"setId"};

    // explicit stops a plain std::string from converting to this message by itself. The id is
    // taken by value and moved on, so a caller's temporary isn't copied.
    explicit StickerSetCompletedAnalyticMessage(std::string setId) : AnalyticRecord(std::move(setId)) {}

    const std::string& setId() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection
