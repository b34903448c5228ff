#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// The quest offer was bought: its SKU, the quest stage and the window's opens this run.
class QuestOfferPurchasedAnalyticMessage final
    : public AnalyticRecord<QuestOfferPurchasedAnalyticMessage, std::string, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "QuestOfferPurchasedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"sku", "questStage", "openCount"};

    QuestOfferPurchasedAnalyticMessage(std::string sku, int32_t questStage, int32_t openCount) : AnalyticRecord(std::move(sku), questStage, openCount) {}
    const std::string& sku() const { return Get<0>(); }
    int32_t questStage() const { return Get<1>(); }
    int32_t openCount() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
