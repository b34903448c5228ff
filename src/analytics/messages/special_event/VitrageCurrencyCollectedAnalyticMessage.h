/*
 * Pairs a nullable source text with an integer count and hands both to the base record, from which
 * the getters read by index.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// Vitrage currency was added to its storage; the caller's reason and the amount.
class VitrageCurrencyCollectedAnalyticMessage final
    : public AnalyticRecord<VitrageCurrencyCollectedAnalyticMessage, NullableString, int32_t> {
public:
    static constexpr std::string_view kRecordName = "VitrageCurrencyCollectedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"source", "count"};

    // source is taken by value and moved on, so a caller's temporary needs no string copy; count
    // is passed on as given, with no range check here.
    VitrageCurrencyCollectedAnalyticMessage(NullableString source, int32_t count)
        : AnalyticRecord(std::move(source), count) {}

    const NullableString& source() const { return Get<0>(); }
    int32_t count() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
