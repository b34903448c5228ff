/*
 * Keeps an offer id with two integers, the price and a balance, in the base record; the id is a
 * plain std::string, so it can be empty but not null.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection {

// A stars shop offer was bought with duplicate stars; `stars` is the balance before paying.
class StarsShopOfferPurchasedAnalyticMessage final
    : public AnalyticRecord<StarsShopOfferPurchasedAnalyticMessage, std::string, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "StarsShopOfferPurchasedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"offerId", "price", "stars"};

    // Price goes before balance: ("a", 30, 100) gives price() 30 and stars() 100, and the reverse
    // order compiles too.
    StarsShopOfferPurchasedAnalyticMessage(std::string offerId, int32_t price, int32_t stars)
        : AnalyticRecord(std::move(offerId), price, stars) {}

    const std::string& offerId() const { return Get<0>(); }
    int32_t price() const { return Get<1>(); }
    int32_t stars() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection
