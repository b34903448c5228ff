/*
 * Pins the value behaviour of global analytics messages: the exact text form, equality field by
 * field, and hashes that agree with it. Messages are built directly and compared, with no broker
 * or reporter involved.
 */
#include "analytics/messages/AppLoadedAnalyticMessage.h"
#include "analytics/messages/MandatoryUpdateShownAnalyticMessage.h"
#include "analytics/messages/WindowClosedAnalyticMessage.h"
#include "analytics/messages/WindowOpenedAnalyticMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

using namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global;

TEST(AnalyticMessages, TextFormNamesTheRecordAndEachFieldInOrder) {
    EXPECT_EQ(WindowOpenedAnalyticMessage("ShopWindow", "badge_click").ToString(),
              "WindowOpenedAnalyticMessage { windowName = ShopWindow, source = badge_click }");
    // An empty source keeps its label, so the space after the equals sign and the one before the
    // brace stand side by side.
    EXPECT_EQ(WindowClosedAnalyticMessage("ShopWindow", "").ToString(),
              "WindowClosedAnalyticMessage { windowName = ShopWindow, source =  }");
    EXPECT_EQ(MandatoryUpdateShownAnalyticMessage("1.4.0", "1.5.2").ToString(),
              "MandatoryUpdateShownAnalyticMessage { buildVersion = 1.4.0, minVersion = 1.5.2 }");
    EXPECT_EQ(AppLoadedAnalyticMessage(12.25, 0).ToString(),
              "AppLoadedAnalyticMessage { duration = 12.25, gateWait = 0 }");
}

TEST(AnalyticMessages, EqualityComparesEveryFieldAndHashesAgree) {
    const WindowOpenedAnalyticMessage base("ShopWindow", "auto");
    EXPECT_EQ(base, WindowOpenedAnalyticMessage("ShopWindow", "auto"));
    EXPECT_NE(base, WindowOpenedAnalyticMessage("ShopWindow", "settings"));
    EXPECT_NE(base, WindowOpenedAnalyticMessage("QuestWindow", "auto"));
    EXPECT_NE(base, WindowOpenedAnalyticMessage("auto", "ShopWindow")) << "field order counts";

    // Three inserts leave two entries: the repeated pair must agree in both hash and equality to
    // merge.
    std::unordered_set<WindowOpenedAnalyticMessage> seen{base, WindowOpenedAnalyticMessage("ShopWindow", "auto"),
                                                         WindowOpenedAnalyticMessage("auto", "ShopWindow")};
    EXPECT_EQ(seen.size(), 2u);
}

// IEEE comparison says NaN differs from itself, so the record needs its own rule for doubles;
// otherwise a copy would not equal its source.
TEST(AnalyticMessages, AppLoadedTreatsNotANumberAsEqualToItselfAndZeroSignsAlike) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AppLoadedAnalyticMessage unknown(nan, 1.5);
    const AppLoadedAnalyticMessage copy = unknown;
    EXPECT_EQ(unknown, copy);
    // Equal records must hash alike, so the sign of a NaN must not reach the hash.
    EXPECT_EQ(unknown.Hash(), AppLoadedAnalyticMessage(-nan, 1.5).Hash());
    EXPECT_NE(unknown, AppLoadedAnalyticMessage(nan, 2.5));
    EXPECT_EQ(AppLoadedAnalyticMessage(0.0, 1), AppLoadedAnalyticMessage(-0.0, 1));
    // 0.0 and -0.0 compare equal but differ in their bits, so hashing the raw bits would split
    // them.
    EXPECT_EQ(AppLoadedAnalyticMessage(0.0, 1).Hash(), AppLoadedAnalyticMessage(-0.0, 1).Hash());
}
