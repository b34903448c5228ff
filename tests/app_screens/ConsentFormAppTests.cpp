// The advert consent question on screen at a fresh start: it holds the boot
// until the player answers it by pointer, and the answer is the stand-in's.
#include "InProcessApp.h"

#include "bot/Bot.h"
#include "bot/GameClock.h"
#include "platform/ads/ConsentFormView.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/ui/Button.h"
#include "platform/view/FramePresenter.h"
#include "support/ScreenshotPixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using platform::ads::ConsentFormView;
using platform::ads::ConsentStatus;

constexpr int kFramesPerSecond = 60;

platform::ads::LocalAdMediation& Ads(appscreens::InProcessApp& app) { return app.engine.localPlatform()->ads(); }

ConsentFormView* Form(appscreens::InProcessApp& app) {
    return app.engine.scenes().FindFirstObjectOfType<ConsentFormView>();
}

bool FormShowing(appscreens::InProcessApp& app) {
    auto* form = Form(app);
    return form && form->showing();
}

// A start as a windowed run makes it: the stand-in waits for the player.
// True once the form shows, within twenty seconds.
bool StartAskingPlayer(appscreens::InProcessApp& app) {
    app.StartPlatform();
    Ads(app).SetConsentMode(platform::ads::ConsentMode::AskPlayer);
    app.StartBoot();
    for (int frame = 0; frame < 20 * kFramesPerSecond && !FormShowing(app); ++frame) app.StepFrames(1);
    return FormShowing(app);
}

int FramesToGameplay(appscreens::InProcessApp& app, int limit) {
    int frame = 0;
    while (frame < limit && !app.InGameplay()) {
        app.StepFrames(1);
        ++frame;
    }
    return frame;
}

struct AnswerCase {
    const char* name;
    bool accept;
    ConsentStatus expected;
    const char* kept;
    platform::Vector2 screen;
};

class ConsentFormAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConsentFormAnswer, HoldsTheBootUntilTappedAndKeepsTheAnswer) {
    const AnswerCase& c = GetParam();
    appscreens::InProcessApp app(c.screen);
    app.pastFirstChapters = false;
    ASSERT_TRUE(StartAskingPlayer(app));

    // Nobody answers: the boot waits with the question on screen.
    app.StepFrames(5 * kFramesPerSecond);
    ASSERT_TRUE(FormShowing(app));
    EXPECT_FALSE(app.InGameplay());
    EXPECT_EQ(Ads(app).consentStatus(), ConsentStatus::Unknown);

    {
        platform::render::SoftwareDevice device{static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)};
        platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device};
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath(std::string("consent_form_") + c.name + ".png")));
        // The answer buttons are drawn where their taps land.
        const platform::Vector2 accept = appscreens::CentreOf(Form(app)->acceptButton()->node());
        const auto pixel = device.ReadPixel(static_cast<int>(accept.x), static_cast<int>(c.screen.y - accept.y));
        EXPECT_TRUE(testsupport::NearColor(pixel, 0x1A73E8, 8))
            << "accept button at " << accept.x << "," << accept.y << " drew " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }

    // The dimmed screen around the box takes the tap and answers nothing.
    app.Tap({c.screen.x / 2, c.screen.y - 20});
    EXPECT_TRUE(FormShowing(app));
    EXPECT_EQ(Ads(app).consentStatus(), ConsentStatus::Unknown);

    auto* button = c.accept ? Form(app)->acceptButton() : Form(app)->declineButton();
    app.Tap(appscreens::CentreOf(button->node()));
    EXPECT_EQ(Ads(app).consentStatus(), c.expected);
    EXPECT_FALSE(FormShowing(app));
    // The boot goes on at once instead of waiting out its consent budget.
    const int limit = 20 * kFramesPerSecond;
    EXPECT_LT(FramesToGameplay(app, limit), limit);
    std::ifstream keptFile(app.root / "data" / "ads_consent.json");
    const std::string kept{std::istreambuf_iterator<char>(keptFile), {}};
    EXPECT_NE(kept.find(c.kept), std::string::npos) << "the answer is kept for the next start: " << kept;
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(ByButton, ConsentFormAnswer,
                         ::testing::Values(AnswerCase{"accept_1080x1920", true, ConsentStatus::Granted, "Granted", {1080, 1920}},
                                           AnswerCase{"decline_720x1280", false, ConsentStatus::Denied, "Denied", {720, 1280}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot meets the form as a player does and answers it through the pointer.
TEST(ConsentFormBot, AcceptsTheQuestionAndTheBootGoesOn) {
    appscreens::InProcessApp app({1080, 1920});
    app.pastFirstChapters = false;
    ASSERT_TRUE(StartAskingPlayer(app));
    bot::GameClock clock;
    std::FILE* out = std::tmpfile();
    // As the game's run sets it up: the form is looked for while the stand-in asks.
    bot::Bot player({&app.boot->container(), &app.engine.scenes(), &app.backend, &clock, out, {1080, 1920}, &Ads(app)});
    for (int frame = 0; frame < 5 * kFramesPerSecond && Ads(app).consentStatus() == ConsentStatus::Unknown; ++frame) {
        player.BeforeFrame();
        app.StepFrames(1);
    }
    EXPECT_EQ(Ads(app).consentStatus(), ConsentStatus::Granted);
    EXPECT_FALSE(FormShowing(app));
    const int limit = 20 * kFramesPerSecond;
    EXPECT_LT(FramesToGameplay(app, limit), limit);
    std::fclose(out);
    app.EndRun();
}

// Headless runs answer by themselves: the form shows only for the stand-in's short delay.
TEST(ConsentFormHeadless, AnswersItselfWithoutATap) {
    appscreens::InProcessApp app({540, 960});
    app.StartPlatform();
    app.StartBoot();
    bool shown = false;
    for (int frame = 0; frame < 30 * kFramesPerSecond && !app.InGameplay(); ++frame) {
        shown = shown || FormShowing(app);
        app.StepFrames(1);
    }
    EXPECT_TRUE(app.InGameplay());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FormShowing(app));
    EXPECT_EQ(Ads(app).consentStatus(), ConsentStatus::Granted);
    app.EndRun();
}

} // namespace
