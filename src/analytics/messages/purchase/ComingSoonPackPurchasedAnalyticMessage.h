/*
 * Reports a purchased coming-soon pack by its id, kept as the record's single value.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A sticker-pack offer of the coming-soon window was paid and granted.
class ComingSoonPackPurchasedAnalyticMessage final
    : public AnalyticRecord<ComingSoonPackPurchasedAnalyticMessage, std::string> {
public:
    static constexpr std::string_view kRecordName = "ComingSoonPackPurchasedAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"packId"};

    // Explicit, so a string is not taken for this message by accident; the id is taken by value
    // and moved into the base.
    explicit ComingSoonPackPurchasedAnalyticMessage(std::string packId) : AnalyticRecord(std::move(packId)) {}
    const std::string& packId() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
