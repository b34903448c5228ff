/*
 * Checks how the boot waits for the consent flow: ShowIfRequiredAsync starts the flow, then steps
 * with the frame loop until the listener answers or the caller's time budget is spent. Every way
 * out gives a status as a successful result, also when the budget runs out or the flow throws.
 */
#include "shop/consent/BootConsent.h"

#include "platform/ads/IAdMediation.h"
#include "platform/core/FrameLoop.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gatetest {
namespace {

using Orchardy::Scripts::Shop::BootConsent;
using platform::ads::ConsentStatus;

// The SDK's consent flow as the boot sees it: it keeps the listener and
// answers when the test says so, or throws when starting it fails.
class ScriptedSdk final : public platform::ads::IAdMediation {
public:
    void ShowConsentIfRequired(std::function<void(ConsentStatus)> onCompleted) override {
        // Counted before the throw, so a start that fails is counted too.
        ++shows;
        if (throws) throw std::runtime_error("no activity");
        // Each call replaces the listener of the one before. A test that needs the older one must
        // copy it first.
        listener = std::move(onCompleted);
    }
    ConsentStatus consentStatus() const override { return ConsentStatus::Unknown; }
    void Initialize(const platform::ads::InitOptions&, std::function<void(const platform::ads::InitResult&)>) override {}
    bool IsReady(platform::ads::AdType) const override { return false; }
    void Load(platform::ads::AdType) override {}
    bool Show(platform::ads::AdType, const std::string&) override { return false; }

    std::function<void(ConsentStatus)> listener;
    int shows = 0;
    bool throws = false;
};

// The member order matters: consent is built from sdk and loop, so both must be declared before
// it.
class BootConsentTest : public ::testing::Test {
protected:
    platform::FrameLoop loop;
    ScriptedSdk sdk;
    BootConsent consent{sdk, loop};
    // The tests pass a callback that reads this field on each call, so changing it in the middle
    // of a wait spends the budget.
    int64_t remaining = BootConsent::BUDGET_MS;
};

TEST_F(BootConsentTest, AnswersWithThePlayersStatusOnceTheFlowCompletes) {
    auto status = consent.ShowIfRequiredAsync([this] { return remaining; });
    loop.Step(3);
    EXPECT_FALSE(status.IsCompleted());

    ASSERT_TRUE(sdk.listener);
    // The listener only delivers the status. The test steps one frame before it expects the task
    // to be complete.
    sdk.listener(ConsentStatus::Denied);
    loop.Step(1);
    ASSERT_TRUE(status.IsCompletedSuccessfully());
    EXPECT_EQ(status.Result(), ConsentStatus::Denied);
}

TEST_F(BootConsentTest, SpentBudgetAnswersUnknownWhileTheFormMayStillShow) {
    auto status = consent.ShowIfRequiredAsync([this] { return remaining; });
    loop.Step(2);
    // No answer has come, so the spent budget alone ends the wait on the next frame, with Unknown.
    remaining = 0;
    loop.Step(1);
    ASSERT_TRUE(status.IsCompletedSuccessfully());
    EXPECT_EQ(status.Result(), ConsentStatus::Unknown);

    // A late answer to the abandoned wait does not leak into the next one.
    remaining = BootConsent::BUDGET_MS;
    // Copied now, because the second request overwrites sdk.listener.
    auto listenerOfFirst = sdk.listener;
    auto second = consent.ShowIfRequiredAsync([this] { return remaining; });
    // Granted belongs to the first wait, which has already answered. The second stays open until
    // its own listener is called with NotRequired.
    listenerOfFirst(ConsentStatus::Granted);
    loop.Step(2);
    EXPECT_FALSE(second.IsCompleted());
    sdk.listener(ConsentStatus::NotRequired);
    loop.Step(1);
    EXPECT_EQ(second.Result(), ConsentStatus::NotRequired);
}

// The throw is caught while the flow is being started, so the task is complete on return, with no
// frame stepped. It holds InternalError as a result and isn't faulted, and the log line names the
// exception's type and text.
TEST_F(BootConsentTest, FlowThatThrowsIsLoggedAndAnswersInternalError) {
    sdk.throws = true;
    auto status = consent.ShowIfRequiredAsync([this] { return remaining; });
    ASSERT_TRUE(status.IsCompletedSuccessfully());
    EXPECT_EQ(status.Result(), ConsentStatus::InternalError);
    EXPECT_EQ(testsupport::LogLinesWith("[BootConsent] consent flow threw: runtime_error no activity"), 1);
}

} // namespace
} // namespace gatetest
