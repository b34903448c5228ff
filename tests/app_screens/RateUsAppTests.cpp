/*
 * Brings a new player to the level where the rating prompt appears, rates by tapping star buttons,
 * and checks where the rating leads: four stars to the contact window and a mail file, five to the
 * store page. Both tests share one helper that writes the remote config, boots, grants experience
 * and steps frames until the prompt is up. Later windows are looked up by name through the window
 * service, because a submitted rating closes the window the helper returned.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "cloud/account/StoreListing.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "shop/rate/ContactUsWindow.h"
#include "shop/rate/RateUsService.h"
#include "shop/rate/RateUsWindow.h"
#include "ui/windows/IWindowService.h"

#include "platform/device/UrlOpener.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;
namespace Shop = Orchardy::Scripts::Shop;

using appscreens::CentreOf;

struct Size {
    int width, height;
};
class RateUsInTheApp : public ::testing::TestWithParam<Size> {};

using appscreens::OpenWindow;

// A new player with the prompt switched on (the starter bonus off, so only the
// level-ups' own windows come first) reaches the shipped prompt's level.
constexpr int kPromptLevel = 5;
// Gives null when the boot fails or when no prompt shows within 1800 frames, so callers assert on
// the result before using it.
Shop::RateUsWindow* ReachThePromptsLevelAndWaitForThePrompt(appscreens::InProcessApp& run) {
    std::filesystem::create_directories(run.root / "data");
    // Written before the boot so that the values are in place when the game starts. The stream is
    // a temporary, closed at the end of this statement, so the file is complete by then.
    std::ofstream(run.root / "data" / "remote_config.json")
        << R"({"values": {"rate_us_enabled": true, "starter_bonus_enabled": false}})";
    if (!run.BootToGameplay()) return nullptr;
    auto& container = run.boot->container();
    auto progress = container.Resolve<Progress::IPlayerProgressService>();
    // The level is read before each grant of 5, so granting stops as soon as level 5 is reached.
    // The cap of 1000 rounds, 5000 experience in all, keeps the loop finite if the level never
    // rises.
    for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < kPromptLevel; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    auto windows = container.Resolve<Core::IWindowService>();
    Shop::RateUsWindow* window = nullptr;
    for (int frame = 0; frame < 60 * 30 && !window; ++frame) {
        run.StepFrames(1);
        // Repeated on each frame because several levels are gained at once and a level-up window
        // may still open on a later frame, ahead of the prompt.
        windows->CloseFor<Progress::LevelCompleteWindowData>();
        window = OpenWindow<Shop::RateUsWindow>(*windows, "RateUsWindow");
    }
    if (window) run.StepFrames(60);
    return window;
}

// A missing image or sprite gives an empty string, which equals neither sprite name the test
// expects, so it fails the comparison instead of crashing.
std::string SubmitLook(const Shop::RateUsWindow& window) {
    const auto* image = window.submitButton()->node().GetComponent<platform::ui::Image>();
    return image && image->sprite() ? image->sprite()->name : "";
}

int FilledStars(const Shop::RateUsWindow& window) {
    int filled = 0;
    // The bool adds 1 for a star that exists and is active, and 0 for a null or hidden one.
    for (const auto& star : window.filledStars()) filled += star && star->activeSelf();
    return filled;
}

// Four stars: the rate window closes and the contact window follows; its
// button opens the feedback mail, which lands in the stand-in's outbox.
TEST_P(RateUsInTheApp, FourStarsByTapLeadToTheContactWindowAndItsMail) {
    const Size size = GetParam();
    appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
    Shop::RateUsWindow* rate = ReachThePromptsLevelAndWaitForThePrompt(run);
    ASSERT_NE(rate, nullptr) << "the prompt opens after the level-up's window";
    auto& container = run.boot->container();
    auto service = container.Resolve<Shop::RateUsService>();
    EXPECT_EQ(service->showCount(), 1);
    ASSERT_EQ(rate->starButtons().size(), 5u);
    EXPECT_FALSE(rate->submitButton()->interactable()) << "no rating yet";
    EXPECT_EQ(SubmitLook(*rate), "rate_button_off");
    EXPECT_EQ(FilledStars(*rate), 0);

    // The indexes start at 0, so [2] is star 3 and [0] is star 1. Three stars would fill and then
    // two must empty again, which shows that a lower choice replaces a higher one.
    run.Tap(CentreOf(rate->starButtons()[2]->node()));
    run.Tap(CentreOf(rate->starButtons()[0]->node()));
    EXPECT_EQ(FilledStars(*rate), 1) << "star 3, then star 1";
    EXPECT_TRUE(rate->submitButton()->interactable());
    EXPECT_EQ(SubmitLook(*rate), "kit_button_green") << "the template's own look once a star is chosen";
    run.Tap(CentreOf(rate->starButtons()[3]->node()));
    EXPECT_EQ(rate->stars(), 4);

    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    // The device has the same size as the app's screen, and the one presenter takes both
    // screenshots.
    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("rate_us_" + name + ".png")));

    run.Tap(CentreOf(rate->submitButton()->node()));
    EXPECT_TRUE(service->isSubmitted());
    auto windows = container.Resolve<Core::IWindowService>();
    Shop::ContactUsWindow* contact = nullptr;
    for (int frame = 0; frame < 60 * 5 && !contact; ++frame) {
        run.StepFrames(1);
        contact = OpenWindow<Shop::ContactUsWindow>(*windows, "ContactUsWindow");
    }
    ASSERT_NE(contact, nullptr) << "a rating below five offers the support mail";
    EXPECT_EQ(OpenWindow<Shop::RateUsWindow>(*windows, "RateUsWindow"), nullptr);
    run.StepFrames(60);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("contact_us_" + name + ".png")));

    const std::filesystem::path outbox = run.root / "data" / "outbox";
    // Counts .eml files at the moment of the call. The existence check comes first because
    // iterating a directory that isn't there would throw. Called before the tap it must give 0, so
    // the 1 afterwards can only come from that tap.
    auto mails = [&] {
        int n = 0;
        if (std::filesystem::exists(outbox))
            for (const auto& entry : std::filesystem::directory_iterator(outbox)) n += entry.path().extension() == ".eml";
        return n;
    };
    ASSERT_EQ(mails(), 0);
    run.Tap(CentreOf(contact->contactButton()->node()));
    run.StepFrames(60);
    EXPECT_EQ(mails(), 1) << "the feedback mail waits in the outbox";
    EXPECT_EQ(OpenWindow<Shop::ContactUsWindow>(*windows, "ContactUsWindow"), nullptr);
    EXPECT_TRUE(run.engine.localPlatform()->urls().opened().empty()) << "no store page for four stars";
    run.EndRun();
}

// Test names take only letters, digits and underscores, so a size becomes a name such as
// 1080x1920.
INSTANTIATE_TEST_SUITE_P(Phones, RateUsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(RateUsInTheAppWithFiveStars, FiveStarsOpenTheStorePageAndNoContactWindow) {
    appscreens::InProcessApp run({1080, 1920});
    Shop::RateUsWindow* rate = ReachThePromptsLevelAndWaitForThePrompt(run);
    ASSERT_NE(rate, nullptr);
    run.Tap(CentreOf(rate->starButtons()[4]->node()));
    run.Tap(CentreOf(rate->submitButton()->node()));
    // Two seconds of frames pass before the contact window's absence is checked, since right after
    // the tap it could merely not have opened yet.
    run.StepFrames(120);
    auto windows = run.boot->container().Resolve<Core::IWindowService>();
    EXPECT_EQ(OpenWindow<Shop::ContactUsWindow>(*windows, "ContactUsWindow"), nullptr);
    // The whole list is compared, so a second opening of the page would fail as well as none.
    EXPECT_EQ(run.engine.localPlatform()->urls().opened(),
              std::vector<std::string>{Orchardy::Scripts::Cloud::StoreListing::PageUrl()});
    run.EndRun();
}

} // namespace
