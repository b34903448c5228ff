/*
 * Checks how the watchdog judges a boot from its services, the elapsed time, the network and
 * whether the init pass was aborted. A table covers the verdicts one evaluation at a time, and
 * separate tests follow a stall through retry to completion. The watchdog measures no time itself,
 * so tests pass in the elapsed milliseconds. The services are fakes whose loading is started and
 * answered by hand.
 */
#include "core/boot/BootWatchdog.h"

#include "FakeLoadingServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orchardy::Scripts::Core;
using boottest::AdMediationService;
using boottest::StaticDataService;

namespace {

// Which services a case starts with: a plain one and a retryable one, each
// loaded or still loading.
struct Fleet {
    // A service that is not loaded is still loading, so the pair gives a progress of 0, 0.5 or 1.
    bool plainLoaded;
    bool retryableLoaded;
    // False passes an empty list, whatever the two flags above say.
    bool present = true;
};

struct VerdictCase {
    const char* name;
    // Zero switches the watchdog off, as the last two rows of the table show.
    int64_t budgetMs;
    Fleet fleet;
    int64_t elapsedMs;
    bool isOnline;
    bool initPassAborted;
    BootStatus expected;
};

// GoogleTest finds this overload by argument type and prints the row's name on failure instead of
// the raw bytes of the struct.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

constexpr int64_t kBudget = BootWatchdog::BUDGET_MS;
constexpr int64_t kGrace = BootWatchdog::OFFLINE_GRACE_MS;
constexpr auto InProgress = EBootVerdict::InProgress;
constexpr auto Completed = EBootVerdict::Completed;
constexpr auto Failed = EBootVerdict::Failed;
constexpr auto None = EBootFailureReason::None;
constexpr auto Offline = EBootFailureReason::Offline;
constexpr auto Stalled = EBootFailureReason::Stalled;

// The expected status lists verdict, canRetry, progress and reason. The rows fix an order of
// precedence: a disabled watchdog ignores the other failures, then an aborted pass fails, then
// being offline decides, then a full load completes, and last a spent budget stalls. Both limits
// are inclusive, so elapsed time equal to the budget already fails. Offline statuses offer a retry
// even with nothing retryable pending, while an aborted pass does not offer one.
const VerdictCase kCases[] = {
    // online
    {"OnlineAllLoadedCompletes", kBudget, {true, true}, 10, true, false, {Completed, false, 1.0f, None}},
    {"OnlineEmptyListCompletesAtOnce", kBudget, {true, true, false}, 0, true, false, {Completed, false, 1.0f, None}},
    {"OnlineHalfLoadedWaitsAndOffersRetry", kBudget, {true, false}, 1000, true, false, {InProgress, true, 0.5f, None}},
    {"OnlineWaitingOnPlainServiceOffersNoRetry", kBudget, {false, true}, 1000, true, false, {InProgress, false, 0.5f, None}},
    // stall
    {"BudgetSpentWithRetryablePendingStalls", kBudget, {true, false}, kBudget, true, false, {Failed, true, 0.5f, Stalled}},
    {"BudgetSpentWithOnlyPlainPendingCannotRetry", kBudget, {false, true}, kBudget, true, false, {Failed, false, 0.5f, Stalled}},
    {"OneMillisecondBeforeBudgetStillWaits", kBudget, {false, false}, kBudget - 1, true, false, {InProgress, true, 0.0f, None}},
    {"LoadedAfterBudgetStillCompletes", kBudget, {true, true}, kBudget * 3, true, false, {Completed, false, 1.0f, None}},
    {"AbortedInitPassFailsAtOnceWithoutRetry", kBudget, {true, false}, 0, true, true, {Failed, false, 0.5f, Stalled}},
    {"AbortedInitPassWinsOverOffline", kBudget, {true, true}, 0, false, true, {Failed, false, 1.0f, Stalled}},
    // offline grace
    {"OfflineInsideGraceWaitsEvenWhenAllLoaded", kBudget, {true, true}, kGrace - 1, false, false, {InProgress, true, 1.0f, None}},
    {"OfflineAfterGraceFailsEvenWhenAllLoaded", kBudget, {true, true}, kGrace, false, false, {Failed, true, 1.0f, Offline}},
    {"OfflineAfterGraceWithNothingRetryableStillRetries", kBudget, {false, true}, kGrace, false, false, {Failed, true, 0.5f, Offline}},
    {"OfflineEmptyListFailsAfterGrace", kBudget, {true, true, false}, kGrace, false, false, {Failed, true, 0.0f, Offline}},
    // disabled watchdog: never fails, ignores network and the aborted pass
    {"DisabledIgnoresTimeAndNetwork", 0, {false, false}, kBudget * 10, false, true, {InProgress, true, 0.0f, None}},
    {"DisabledCompletesOfflineOnceLoaded", 0, {true, true}, 0, false, false, {Completed, false, 1.0f, None}},
};

class BootWatchdogVerdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(BootWatchdogVerdicts, Evaluate) {
    const VerdictCase& c = GetParam();
    StaticDataService plain(c.fleet.plainLoaded ? boottest::ELoadingState::Loaded : boottest::ELoadingState::Loading);
    AdMediationService ads;
    // The retryable service is started in each case and stays loading unless the SDK answer
    // follows.
    ads.StartInitialization();
    if (c.fleet.retryableLoaded) ads.SdkAnswers(true);
    // The list holds plain pointers to the two locals above, which outlive it.
    const BootWatchdog::Services services =
        c.fleet.present ? BootWatchdog::Services{&plain, &ads} : BootWatchdog::Services{};

    const BootWatchdog watchdog(c.budgetMs, kGrace);
    const BootStatus status = watchdog.Evaluate(&services, c.elapsedMs, c.isOnline, c.initPassAborted);

    EXPECT_EQ(status.verdict, c.expected.verdict);
    EXPECT_EQ(status.canRetry, c.expected.canRetry);
    EXPECT_FLOAT_EQ(status.progress, c.expected.progress);
    EXPECT_EQ(status.reason, c.expected.reason);
}

// Row names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, BootWatchdogVerdicts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BootWatchdogTest, NoListCountsAsEmpty) {
    const BootWatchdog watchdog(BootWatchdog::BUDGET_MS, BootWatchdog::OFFLINE_GRACE_MS);
    const BootWatchdog::Services empty;
    for (bool online : {true, false}) {
        for (int64_t elapsed : {int64_t{0}, BootWatchdog::BUDGET_MS}) {
            // Compares the complete status, not just the verdict, at the start and at the budget,
            // online and offline.
            EXPECT_EQ(watchdog.Evaluate(nullptr, elapsed, online, false), watchdog.Evaluate(&empty, elapsed, online, false));
        }
    }
}

TEST(BootWatchdogTest, RaisedGraceHoldsTheOfflineFailureBack) {
    BootWatchdog watchdog(BootWatchdog::BUDGET_MS, BootWatchdog::OFFLINE_GRACE_MS);
    // 3000 ms is past the normal grace but inside the raised one, so the same elapsed time changes
    // from failed to in progress.
    EXPECT_EQ(watchdog.Evaluate(nullptr, 3000, false, false).verdict, EBootVerdict::Failed);

    // The new grace applies from the next evaluation, which is why this watchdog is not const.
    watchdog.setOfflineGraceMs(BootWatchdog::RETRY_OFFLINE_GRACE_MS);
    EXPECT_EQ(watchdog.Evaluate(nullptr, 3000, false, false).verdict, EBootVerdict::InProgress);
    // The raised grace is inclusive too: reaching it exactly brings the offline failure back.
    EXPECT_EQ(watchdog.Evaluate(nullptr, BootWatchdog::RETRY_OFFLINE_GRACE_MS, false, false).reason, EBootFailureReason::Offline);
}

// A stalled boot is retried by asking the retryable services to start again;
// the stuck attempt must be released, or the guard would refuse the restart.
TEST(BootWatchdogTest, RetryAfterStallRestartsTheStuckServiceAndTheBootCompletes) {
    StaticDataService data(boottest::ELoadingState::Loaded);
    AdMediationService ads;
    ads.StartInitialization();
    const BootWatchdog::Services services{&data, &ads};
    const BootWatchdog watchdog(BootWatchdog::BUDGET_MS, BootWatchdog::OFFLINE_GRACE_MS);

    // Data is loaded and the ad service hangs, so the spent budget gives a stall that can be
    // retried.
    const BootStatus stalled = watchdog.Evaluate(&services, BootWatchdog::BUDGET_MS, true, false);
    ASSERT_EQ(stalled.reason, EBootFailureReason::Stalled);
    ASSERT_TRUE(stalled.canRetry);

    ads.RetryLoad(false);
    EXPECT_EQ(ads.startsRun, 1) << "without releasing, the stuck attempt blocks the restart";
    // Passing true releases the hanging attempt, and the start count goes from 1 to 2.
    ads.RetryLoad(true);
    EXPECT_EQ(ads.startsRun, 2);

    // The retry resets the caller's baseline, so elapsed starts over.
    EXPECT_EQ(watchdog.Evaluate(&services, 0, true, false).verdict, EBootVerdict::InProgress);
    // Answers the second attempt; with both services loaded the next evaluation completes.
    ads.SdkAnswers(true);
    EXPECT_EQ(watchdog.Evaluate(&services, 10, true, false).verdict, EBootVerdict::Completed);
}

TEST(BootWatchdogTest, FailedStartThatReleasedTheBootIsRetriedButASuccessfulOneIsNot) {
    AdMediationService ads;
    ads.StartInitialization();
    ads.SdkAnswers(false);
    // A refused start still counts as loaded so that it does not hold up the boot, which means the
    // loading state alone cannot tell whether a retry is useful.
    ASSERT_EQ(ads.loadingState().Value(), boottest::ELoadingState::Loaded);

    // No release is needed, since the failed attempt has already ended.
    ads.RetryLoad(false);
    EXPECT_EQ(ads.loadingState().Value(), boottest::ELoadingState::Loading);
    ads.SdkAnswers(true);
    ads.RetryLoad(true);
    // The first start and one retry make two. The last call adds none even though it asks for a
    // release, because the service had succeeded.
    EXPECT_EQ(ads.startsRun, 2);
    EXPECT_EQ(ads.loadingState().Value(), boottest::ELoadingState::Loaded);
}

TEST(BootWatchdogTest, ShouldOfferSupportFromTwelveSecondsAfterTheFirstFailure) {
    // No value means that no failure has happened yet, so no support is offered.
    EXPECT_FALSE(BootWatchdog::ShouldOfferSupport(std::nullopt));
    EXPECT_FALSE(BootWatchdog::ShouldOfferSupport(BootWatchdog::SUPPORT_AFTER_FAILURE_MS - 1));
    EXPECT_TRUE(BootWatchdog::ShouldOfferSupport(BootWatchdog::SUPPORT_AFTER_FAILURE_MS));
}

TEST(BootWatchdogTest, DescribePendingNamesUnloadedServicesByClassInListOrder) {
    StaticDataService loaded(boottest::ELoadingState::Loaded);
    // A service that never started is pending just like one that is loading; the unstarted ad
    // service below counts the same way.
    StaticDataService waiting(boottest::ELoadingState::None);
    AdMediationService ads;
    // The ad service comes first to show that names follow the list, with the loaded service
    // skipped in between.
    const BootWatchdog::Services services{&ads, &loaded, &waiting};

    EXPECT_EQ(BootWatchdog::DescribePending(&services), "AdMediationService, StaticDataService");
    EXPECT_EQ(BootWatchdog::DescribePending(nullptr), "");
    ads.StartInitialization();
    ads.SdkAnswers(true);
    // The remaining name belongs to the waiting instance; the loaded one of the same class is
    // still left out.
    EXPECT_EQ(BootWatchdog::DescribePending(&services), "StaticDataService");
}

} // namespace
