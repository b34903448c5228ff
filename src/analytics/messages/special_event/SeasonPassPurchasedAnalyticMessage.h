/*
 * Joins the details of a purchase, its product and the place it was bought, with the state of the
 * season around it, in eight positional values held by the AnalyticRecord base.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A season pass purchase succeeded; where it was bought, the state before it and the season's phase.
class SeasonPassPurchasedAnalyticMessage final
    : public AnalyticRecord<SeasonPassPurchasedAnalyticMessage, NullableString, NullableString, NullableString,
                            NullableString, NullableString, int32_t, NullableString, int32_t> {
public:
    static constexpr std::string_view kRecordName = "SeasonPassPurchasedAnalyticMessage";
    // The first four names are the same, in the same order, as those of the general purchase
    // record RealMoneyPurchaseSucceedAnalyticMessage; the season's own values start at index 4.
    static constexpr std::array<std::string_view, 8> kFieldNames{"sku", "placement", "windowName", "windowSource",
        "stateFrom", "seasonLevel", "phase", "daysLeft"};

    // Five strings come in a row, so a swap among them compiles. Unlike the general purchase
    // record, this one takes NullableString.
    SeasonPassPurchasedAnalyticMessage(NullableString sku, NullableString placement, NullableString windowName,
                                       NullableString windowSource, NullableString stateFrom, int32_t seasonLevel,
                                       NullableString phase, int32_t daysLeft)
        : AnalyticRecord(std::move(sku), std::move(placement), std::move(windowName), std::move(windowSource),
                         std::move(stateFrom), seasonLevel, std::move(phase), daysLeft) {}

    const NullableString& sku() const { return Get<0>(); }
    const NullableString& placement() const { return Get<1>(); }
    const NullableString& windowName() const { return Get<2>(); }
    const NullableString& windowSource() const { return Get<3>(); }
    // Has to be read before the purchase changes the pass, or the record would show the new state
    // instead of the old one.
    const NullableString& stateFrom() const { return Get<4>(); }
    int32_t seasonLevel() const { return Get<5>(); }
    // Stands between the two numbers, so seasonLevel is at index 5 and daysLeft at 7.
    const NullableString& phase() const { return Get<6>(); }
    int32_t daysLeft() const { return Get<7>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
