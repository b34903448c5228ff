// The disco party as a player meets it: a run that a schedule in the data
// folder starts shows its tower badge, whose window rolls the free spin and
// a spin bought on the local store; a restart keeps the board, and buying
// to the last slot ends in the completed window.
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"
#include "promotions/disco_party/DiscoPartyService.h"
#include "promotions/disco_party/DiscoPartyViews.h"
#include "support/TempDir.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Promotions = Orchardy::Scripts::Promotions;
namespace UI = Orchardy::Scripts::UI;
using appscreens::CentreOf;

struct Size {
    int width, height;
};
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Draws the current state into a software device of the given size and saves it, for example as
// disco_badge_1080x1920.png. A failed capture is reported but does not stop the test.
void Shoot(appscreens::InProcessApp& app, Size size, const std::string& what) {
    platform::render::SoftwareDevice device(size.width, size.height);
    platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
    EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("disco_" + what + "_" + std::to_string(size.width) + "x" +
                                                              std::to_string(size.height) + ".png")));
}

// Steps one frame at a time until the condition holds or the frames run out; the default is 1200
// frames, 20 seconds at 60 a second. A condition that already holds costs no frame, and one met by
// the last step still counts because it is asked again at the end. It is therefore asked more than
// once and must bear that.
template <class F>
bool StepUntil(appscreens::InProcessApp& app, F done, int frames = 60 * 20) {
    for (int frame = 0; frame < frames && !done(); ++frame) app.StepFrames(1);
    return done();
}

// Needs StartPlatform() to have run: ScheduleRun does it in two of the runs and the restart does
// it itself. Gives up after 3600 frames and returns false; otherwise it lets the tower settle for
// 60 frames and waits for the promised chapters before the test touches anything.
bool Boot(appscreens::InProcessApp& app) {
    app.StartBoot();
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    if (!app.InGameplay()) return false;
    app.StepFrames(60);
    app.WaitForPromisedChapters();
    return true;
}

// Only the holder on the tower's right side is asked. The result is null if there is no such
// holder, if it has no badge of that name, or if the badge is of another type, since dynamic_cast
// passes null on.
Promotions::DiscoPartyBadge* Badge(appscreens::InProcessApp& app) {
    for (auto* holder : app.engine.scenes().FindObjectsOfType<UI::BadgeHolderView>(true))
        if (holder->holder() == UI::EBadgeHolderType::TowerRight)
            return dynamic_cast<Promotions::DiscoPartyBadge*>(holder->GetBadge("DiscoPartyBadge"));
    return nullptr;
}

// Returns null when the badge or its button is missing or the window has not appeared within 600
// frames. The 40 frames after that let it finish opening before a caller taps inside it.
Promotions::DiscoPartyWindow* OpenFromBadge(appscreens::InProcessApp& app, Core::IWindowService& windows) {
    Promotions::DiscoPartyBadge* badge = Badge(app);
    if (!badge || !badge->button()) return nullptr;
    app.Tap(CentreOf(badge->button()->node()));
    Promotions::DiscoPartyWindow* window = nullptr;
    for (int frame = 0; frame < 600 && !window; ++frame) {
        app.StepFrames(1);
        window = appscreens::OpenWindow<Promotions::DiscoPartyWindow>(windows, "DiscoPartyWindow");
    }
    if (window) app.StepFrames(40);
    return window;
}

// The first 19 characters of an ISO 8601 time are ten for the date, one for the T and eight for
// the time, so fractions and any zone are cut off and a plain Z is added.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

// A fresh server clock, and a data folder whose schedule holds one disco run
// that began an hour ago and lasts `hoursLeft` more, open from level 1.
void ScheduleRun(appscreens::InProcessApp& app, std::chrono::hours hoursLeft, const char* configId) {
    // Comes before the clock is read and the file is written; Boot follows later, so the schedule
    // is in place by the time the game loads. The caller must have set app.root before this.
    app.StartPlatform();
    const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
    // The times are taken from the app's own clock, so that a test can pass the end of the run by
    // advancing that clock. With 72 hours left the run spans 73, as it began one hour earlier.
    const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
    nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "DiscoPartyPromotion"}, {"startDate", Stamp(now - std::chrono::hours(1))},
          {"endDate", Stamp(now + hoursLeft)}, {"configId", configId}, {"comingSoonHours", 0}}});
    // The schedule is stored as a string inside the outer JSON, hence dumped twice. The temporary
    // stream closes at the end of the statement, which leaves a complete file for the boot.
    std::ofstream(app.root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"disco_party_promotion_min_level", 1}}}}.dump();
}

class DiscoPartyInTheApp : public ::testing::TestWithParam<Size> {};

TEST_P(DiscoPartyInTheApp, TheCalendarsRunShowsItsBadgeWhoseWindowRollsTheFreeAndABoughtSpin) {
    const Size size = GetParam();
    // Declared outside both blocks: the second app starts on the folder that the first one left
    // behind.
    testsupport::TempDir dir;
    {
        appscreens::InProcessApp app({float(size.width), float(size.height)});
        app.root = dir.path();
        ScheduleRun(app, std::chrono::hours(72), "disco_party_config_a");
        ASSERT_TRUE(Boot(app));
        auto windows = app.boot->container().Resolve<Core::IWindowService>();
        auto disco = app.boot->container().Resolve<Promotions::DiscoPartyService>();
        ASSERT_TRUE(StepUntil(app, [&] { return disco->isActiveRx().Value(); })) << "the calendar began the run";
        EXPECT_FALSE(appscreens::OpenWindow<Promotions::DiscoPartyWindow>(*windows, "DiscoPartyWindow")) << "no window by itself";
        app.StepFrames(60);
        Promotions::DiscoPartyBadge* badge = Badge(app);
        ASSERT_NE(badge, nullptr) << "the badge is in the tower";
        EXPECT_FALSE(badge->timerText()->text().empty());
        EXPECT_TRUE(badge->isRedDotShown()) << "the free spin waits";
        Shoot(app, size, "badge");

        auto* window = OpenFromBadge(app, *windows);
        ASSERT_NE(window, nullptr) << "the badge opened the window";
        EXPECT_EQ(window->rollButtonText()->text(), "DANCE");
        EXPECT_FALSE(window->infoButton()->node().activeSelf());
        // Fatal because slots are read by index below. Slot 0 is the free one, and the other
        // eleven are reached by bought spins.
        ASSERT_EQ(window->slotViews().size(), 12u);
        // The template keeps the slots' default timing: every pulse fades over at least 0.36 s.
        EXPECT_NEAR(window->slotViews()[1]->PulseFadeDuration(0.05f), 0.4f * 0.875f + 0.01f, 1e-5f);
        // 0.6 * 0.875 + 0.01 = 0.535. The 0.05 above is too short and counts as 0.4, which gives
        // 0.35 + 0.01 = 0.36.
        EXPECT_NEAR(window->slotViews()[1]->PulseFadeDuration(0.6f), 0.535f, 1e-5f);
        // A duration that is not a number must end at the same floor of 0.36 and not spread into
        // the fade.
        EXPECT_NEAR(window->slotViews()[1]->PulseFadeDuration(std::nanf("")), 0.36f, 1e-5f);
        app.Tap(CentreOf(window->rollButton()->node()));
        // The start is awaited first: before the roll begins isRolling() is false as well, so
        // waiting only for the end would succeed at once.
        ASSERT_TRUE(StepUntil(app, [&] { return window->isRolling(); }, 30));
        app.StepFrames(20);
        Shoot(app, size, "free_roll");
        ASSERT_TRUE(StepUntil(app, [&] { return !window->isRolling(); }, 60 * 30)) << "the roll ends";
        EXPECT_TRUE(disco->IsSlotClaimed(0)) << "the free spin lands on the free slot";
        EXPECT_TRUE(window->slotViews()[0]->isClaimedLook());
        EXPECT_LT(window->freeTextOpacity(), 0.01f);
        EXPECT_TRUE(window->infoButton()->node().activeSelf());
        // The same button shows DANCE while a spin is held and the price of the next one when none
        // is.
        EXPECT_EQ(window->rollButtonText()->text(), disco->GetCurrentPrice());
        EXPECT_FALSE(window->rollButtonText()->text().empty()) << "the store knows the first spin";

        // The price buys a spin on the store; the next press rolls it.
        app.Tap(CentreOf(window->rollButton()->node()));
        ASSERT_TRUE(StepUntil(app, [&] { return disco->hasSpinRx().Value(); }, 60 * 10)) << "the store sold the spin";
        EXPECT_EQ(window->rollButtonText()->text(), "DANCE");
        // The cursor moves with purchases only: the free spin left it at 0, and the first bought
        // one puts it at 1.
        EXPECT_EQ(disco->saveData().priceCursor, 1);
        app.StepFrames(20);
        // The purchase did not start a roll by itself; the held spin is used by this second press.
        app.Tap(CentreOf(window->rollButton()->node()));
        ASSERT_TRUE(StepUntil(app, [&] { return window->isRolling(); }, 30));
        app.StepFrames(30);
        EXPECT_EQ(window->animationController()->current(), "dance");
        Shoot(app, size, "mid_roll");
        ASSERT_TRUE(StepUntil(app, [&] { return !window->isRolling(); }, 60 * 30));
        EXPECT_EQ(window->animationController()->current(), "idle");
        // One claim from the free spin and one from the bought spin.
        EXPECT_EQ(disco->claimedCount(), 2);
        // The claim's star burst is over: invisible, every star at its start scale again.
        Promotions::StarParticles* stars = window->particles();
        ASSERT_NE(stars, nullptr);
        EXPECT_FALSE(stars->isPlaying());
        EXPECT_LT(stars->opacity(), 0.01f);
        ASSERT_FALSE(stars->startScales().empty());
        EXPECT_EQ(stars->currentScales(), stars->startScales());
        EXPECT_FALSE(disco->hasSpinRx().Value());
        app.Tap(CentreOf(window->closeButtonView()->node()));
        app.StepFrames(60);
        // Written before the run ends, as the second block expects to find these two claims and
        // the price cursor again.
        app.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        app.EndRun();
        // ServerTime is set through static calls and outlasts the app, so its clocks are cleared
        // before the app goes out of scope.
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    {
        appscreens::InProcessApp app({float(size.width), float(size.height)});
        app.root = dir.path();
        // Ten minutes pass between the runs, far less than the 72 hours that the schedule still
        // had, so the same run must be resumed and not a new one begun.
        app.clock.Advance(std::chrono::minutes(10));
        app.StartPlatform();
        ASSERT_TRUE(Boot(app));
        auto windows = app.boot->container().Resolve<Core::IWindowService>();
        auto disco = app.boot->container().Resolve<Promotions::DiscoPartyService>();
        ASSERT_TRUE(StepUntil(app, [&] { return disco->isActiveRx().Value(); })) << "the restart resumed the board";
        EXPECT_EQ(disco->claimedCount(), 2) << "the board kept its claims";
        EXPECT_TRUE(disco->IsSlotClaimed(0));
        EXPECT_EQ(disco->saveData().priceCursor, 1);
        app.StepFrames(60);
        auto* window = OpenFromBadge(app, *windows);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->slotViews()[0]->isClaimedLook());
        // Buy and roll to the last slot: the board ends and the completed window follows.
        for (int spin = 2; spin <= 11; ++spin) {
            // Two slots are claimed before the loop and each round claims one more, so the ten
            // rounds from 2 to 11 fill all twelve. The number is the count of claims before the
            // round and is added to any failure message.
            SCOPED_TRACE(spin);
            app.Tap(CentreOf(window->rollButton()->node()));
            ASSERT_TRUE(StepUntil(app, [&] { return disco->hasSpinRx().Value(); }, 60 * 10));
            app.StepFrames(15);
            app.Tap(CentreOf(window->rollButton()->node()));
            // The held spin must be used up before the end of the roll is awaited; otherwise a
            // press that has not yet taken effect would look like a finished roll.
            ASSERT_TRUE(StepUntil(app, [&] { return !disco->hasSpinRx().Value(); }, 60));
            ASSERT_TRUE(StepUntil(app, [&] { return !window->isRolling(); }, 60 * 30));
            // The pause readies the button for the next purchase. After the last roll there is
            // none, and the test goes straight on to the end of the board.
            if (spin < 11) app.StepFrames(15);
        }
        EXPECT_EQ(disco->claimedCount(), 12);
        EXPECT_FALSE(disco->isActiveRx().Value());
        Promotions::DiscoPartyCompletedWindow* completed = nullptr;
        ASSERT_TRUE(StepUntil(app, [&] {
            // The lambda stores the window in the outer pointer, which the tap on the OK button
            // uses after the wait.
            completed = appscreens::OpenWindow<Promotions::DiscoPartyCompletedWindow>(*windows, "DiscoPartyCompletedWindow");
            return completed != nullptr;
        }, 60 * 10)) << "a full board ends in the completed window";
        app.StepFrames(40);
        Shoot(app, size, "completed");
        app.Tap(CentreOf(completed->okButton()->node()));
        EXPECT_TRUE(StepUntil(app, [&] {
            return !appscreens::OpenWindow<Promotions::DiscoPartyCompletedWindow>(*windows, "DiscoPartyCompletedWindow");
        }));
        // The board's own window must be gone too, so the player is back in the tower with nothing
        // left to close.
        EXPECT_FALSE(appscreens::OpenWindow<Promotions::DiscoPartyWindow>(*windows, "DiscoPartyWindow"));
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
}

// SizeName also names the test cases here, so a failure shows its screen size and not an index.
INSTANTIATE_TEST_SUITE_P(Sizes, DiscoPartyInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

// A board that ends by its time while a bought spin is held keeps the window
// until the player rolls that spin; the window then closes without the
// completed window, since slots are left.
TEST(DiscoPartyWindowInTheApp, ABoardEndedWithASpinHeldClosesAfterThatSpinIsRolled) {
    appscreens::InProcessApp app({1080, 1920});
    ScheduleRun(app, std::chrono::hours(2), "disco_party_config_b");
    ASSERT_TRUE(Boot(app));
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto disco = app.boot->container().Resolve<Promotions::DiscoPartyService>();
    ASSERT_TRUE(StepUntil(app, [&] { return disco->isActiveRx().Value(); }));
    app.StepFrames(60);
    auto* window = OpenFromBadge(app, *windows);
    ASSERT_NE(window, nullptr);
    app.Tap(CentreOf(window->rollButton()->node()));
    // Both parts are needed: straight after the tap nothing rolls yet, and only the claim shows
    // that the free roll has taken place.
    ASSERT_TRUE(StepUntil(app, [&] { return disco->isFreeRewardClaimed() && !window->isRolling(); }, 60 * 30));
    app.Tap(CentreOf(window->rollButton()->node()));
    // The test stops after the purchase and leaves the spin unrolled, which is the state it is
    // about.
    ASSERT_TRUE(StepUntil(app, [&] { return disco->hasSpinRx().Value(); }, 60 * 10));

    // The run had two hours left, so three hours put the clock past its end while frames are still
    // to be stepped for the timer to notice.
    app.clock.Advance(std::chrono::hours(3));
    ASSERT_TRUE(StepUntil(app, [&] { return !disco->isActiveRx().Value(); }, 60 * 5)) << "the end timer ended the board";
    // Gives the window time to close, so that finding it open afterwards means it was kept and not
    // merely caught before closing.
    app.StepFrames(120);
    EXPECT_TRUE(appscreens::OpenWindow<Promotions::DiscoPartyWindow>(*windows, "DiscoPartyWindow"))
        << "the held spin keeps the window";
    app.Tap(CentreOf(window->rollButton()->node()));
    EXPECT_TRUE(StepUntil(app, [&] { return !disco->hasSpinRx().Value(); }, 60)) << "that press rolled the held spin";
    // The spin held over the end still claims a slot: the free one plus this one make two of
    // twelve.
    EXPECT_EQ(disco->claimedCount(), 2);
    EXPECT_TRUE(StepUntil(app, [&] { return !appscreens::OpenWindow<Promotions::DiscoPartyWindow>(*windows, "DiscoPartyWindow"); },
                          60 * 30))
        << "and the window closed after the roll";
    // The completed window would need some frames to appear, so its absence is checked only after
    // a wait.
    app.StepFrames(120);
    EXPECT_FALSE(appscreens::OpenWindow<Promotions::DiscoPartyCompletedWindow>(*windows, "DiscoPartyCompletedWindow"));
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}


} // namespace
