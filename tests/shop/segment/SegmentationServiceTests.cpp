/*
 * Runs a real SegmentationService over a faked purchase history and checks which segment it
 * settles on. Start loads a stored record or the defaults and then initialises, and the segment is
 * worked out from the purchase counts at that point. The history is shared with the service, so a
 * test can change the counts after the start and see whether the segment moves. The last test
 * needs no service: it checks only how a stored record is read from JSON.
 */
#include "shop/purchases/IPurchaseService.h"
#include "shop/segment/SegmentationService.h"

#include "platform/core/Log.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using namespace Orchardy::Scripts::Shop;

// The purchase history as the segment reads it: lifetime and recent counts.
class HistoryFake final : public IPurchaseService {
public:
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return {}; }
    int purchasesCount() const override {
        // Only the lifetime count throws; the text returns in the log line that the failure test
        // looks for.
        if (broken) throw std::runtime_error("history unreadable");
        return lifetime;
    }
    int GetPurchaseCountInLastDays(int days) const override {
        // Kept so a test can check the period asked for; it stays 0 if the service never asks.
        lastDaysAsked = days;
        return recent;
    }
    task::Task<bool> RealMoneyPurchase(std::string, PurchaseAnalyticData) override { co_return false; }
    std::string GetPrice(const std::string&) const override { return ""; }
    bool IsOfferPurchased(const std::string&) const override { return false; }
    void RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler>) override {}
    void RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider>) override {}
    void ReportGrantFailed(const std::string&) override {}

    int lifetime = 0;
    int recent = 0;
    bool broken = false;
    mutable int lastDaysAsked = 0;
};

// A start: the stored record (if any) is loaded, then the service initialises.
std::shared_ptr<SegmentationService> Start(std::shared_ptr<HistoryFake> history,
                                           std::optional<nlohmann::json> stored = std::nullopt) {
    auto service = std::make_shared<SegmentationService>(history);
    if (stored)
        service->LoadSave(stored->get<SegmentationSaveData>(), 0);
    else
        service->LoadDefaults();
    // Must follow the load: a computed segment then replaces the loaded one, and a failed
    // computation leaves the loaded one standing.
    service->Initialize();
    return service;
}

TEST(SegmentationService, TheSegmentFollowsLifetimeAndRecentPurchases) {
    struct Case {
        int lifetime, recent;
        EMonetizationSegment expected;
    };
    // The rows sit on both limits: 50 lifetime purchases are enough with none recent, while below
    // that 15 recent ones are needed, so 49 with 14 stays standard and 49 with 15 is high value.
    const Case cases[] = {
        {0, 0, EMonetizationSegment::NonPayer},        {1, 0, EMonetizationSegment::StandardPayer},
        {49, 14, EMonetizationSegment::StandardPayer}, {50, 0, EMonetizationSegment::HighValuePayer},
        {15, 15, EMonetizationSegment::HighValuePayer}, {49, 15, EMonetizationSegment::HighValuePayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lifetime) + " purchases, " + std::to_string(c.recent) + " recent");
        auto history = std::make_shared<HistoryFake>();
        history->lifetime = c.lifetime;
        history->recent = c.recent;
        EXPECT_EQ(Start(history)->currentSegment(), c.expected);
        // Between 1 and 49 lifetime purchases the recent count decides, so the service has to ask
        // for it; for 0 or 50 the test demands no such call.
        if (c.lifetime > 0 && c.lifetime < 50) {
            EXPECT_EQ(history->lastDaysAsked, 30);
        }
    }
}

// Offers pick their variant by the segment, so a purchase made now must not
// switch it mid-run; the next start computes it anew over the saved one.
TEST(SegmentationService, APurchaseDuringTheRunCountsFromTheNextStart) {
    auto history = std::make_shared<HistoryFake>();
    history->lifetime = 49;
    auto first = Start(history);
    ASSERT_EQ(first->currentSegment(), EMonetizationSegment::StandardPayer);
    history->lifetime = 50;
    EXPECT_EQ(first->currentSegment(), EMonetizationSegment::StandardPayer);

    const nlohmann::json saved = *first->GetSave();
    // Still 1, the standard payer, though the history already says 50.
    EXPECT_EQ(saved, (nlohmann::json{{"segment", 1}}));
    EXPECT_EQ(Start(history, saved)->currentSegment(), EMonetizationSegment::HighValuePayer);
}

TEST(SegmentationService, AFailedComputationKeepsTheSavedSegmentAndIsLogged) {
    platform::Log::ClearRecent();
    auto history = std::make_shared<HistoryFake>();
    history->broken = true;
    // The fake's lifetime count is 0, so a high-value result can only come from the stored 2.
    auto service = Start(history, nlohmann::json{{"segment", 2}});
    EXPECT_EQ(service->currentSegment(), EMonetizationSegment::HighValuePayer);
    EXPECT_EQ(testsupport::LogLinesWith("SegmentationService.CalculateSegment failed: history unreadable"), 1);
}

TEST(SegmentationService, AStoredRecordWithoutANumberReadsAsANonPayerAndANumberOutsideTheSegmentsIsDamage) {
    for (const nlohmann::json& stored : {nlohmann::json{{"segment", "x"}}, nlohmann::json::object()}) {
        SCOPED_TRACE(stored.dump());
        EXPECT_EQ(stored.get<SegmentationSaveData>().segment, EMonetizationSegment::NonPayer);
    }
    // 3 is the first number past the high-value payer's 2.
    for (const int segment : {3, -1, 7}) {
        SCOPED_TRACE(segment);
        try {
            (void)nlohmann::json{{"segment", segment}}.get<SegmentationSaveData>();
            // Reached only when nothing was thrown; an exception of another type passes the catch
            // and fails the test too.
            ADD_FAILURE() << "read as a segment";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "segment: " + std::to_string(segment) + " is no monetization segment");
        }
    }
}

} // namespace
