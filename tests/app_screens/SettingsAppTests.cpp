/*
 * Boots the whole game in process and drives its settings window by taps at screen coordinates,
 * then compares what the controls show with what the services, the save and the files on disk
 * hold. SettingsRun adds the shared steps to the booted app: resolving services, finding the tower
 * and opening the settings. The tests boot first, because the lookups need a running game. Time
 * passes by stepping frames, so the checks come after enough frames for windows, slides and mails
 * to finish, or deliberately in the middle of them.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "analytics/messages/AccountDeletionAnalyticMessage.h"
#include "cloud/deletion/PrivacyOptionsWindow.h"
#include "core/audio/IHapticService.h"
#include "core/audio/MusicService.h"
#include "core/save/ISaveService.h"
#include "story/settings/MainMenuFloatSettingView.h"
#include "story/settings/MainMenuService.h"
#include "story/settings/MainMenuToggleView.h"
#include "story/settings/MainMenuWindow.h"
#include "story/settings/SettingsButtonView.h"
#include "tower/screen/TowerScreen.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/codec/Base64.h"
#include "platform/rx/MessageBroker.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Settings = Orchardy::Scripts::Story::Settings;
namespace Tower = Orchardy::Scripts::Tower;
using appscreens::CentreOf;
using appscreens::OpenWindow;

// One app on a screen of its own, portrait 540 by 960 unless a test asks for another size. The
// helpers below rest on a successful BootToGameplay.
struct SettingsRun : appscreens::InProcessApp {
    explicit SettingsRun(platform::Vector2 screen = {540, 960}) : InProcessApp(screen) {}

    // Resolves from the running game's container, so a test reads the state the controls have just
    // changed.
    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    // Finds the tower by node name and component in the active scene. The result is null when no
    // root holds such a screen, which OpenSettings passes on as its own null.
    Tower::TowerScreen* towerScreen() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        for (platform::scene::Node* root : scene->GetRootNodes()) {
            // The root's own name is compared first and its descendants are searched after that,
            // so the screen is found whether it is a root or nested deeper.
            platform::scene::Node* at = root->name() == "TowerScreen" ? root : root->FindChildRecursive("TowerScreen");
            // A node with the right name but without the component does not end the search; the
            // next root is tried.
            if (auto* screen = at ? at->GetComponent<Tower::TowerScreen>() : nullptr) return screen;
        }
        return nullptr;
    }
    // Taps the tower's settings button and waits for the window.
    Settings::MainMenuWindow* OpenSettings() {
        Tower::TowerScreen* screen = towerScreen();
        // A missing link in this chain becomes a null result, so the test stops at its assertion
        // on the window instead of crashing here.
        if (!screen || !screen->settingsButton() || !screen->settingsButton()->button()) return nullptr;
        Tap(CentreOf(screen->settingsButton()->button()->node()));
        auto windows = Get<Core::IWindowService>();
        Settings::MainMenuWindow* window = nullptr;
        // The window is not expected in the frame of the tap, so it is looked for after each step
        // and the loop ends as soon as it is found. After 120 frames without it the result stays
        // null.
        for (int frame = 0; frame < 120 && !window; ++frame) {
            StepFrames(1);
            window = OpenWindow<Settings::MainMenuWindow>(*windows, "MainMenuWindow");
        }
        // The window still grows when it is first found. Waiting 60 frames lets it reach full
        // size, so that CentreOf gives the controls' resting places to tap.
        if (window) StepFrames(60);
        return window;
    }
};

// The mails of the stand-in's outbox with their Base64 parts decoded.
std::string OutboxText(const std::filesystem::path& outbox) {
    std::string all;
    // With no mail sent there may be no folder, and directory_iterator would throw on a missing
    // path. An empty text simply makes the search in it fail.
    if (!std::filesystem::exists(outbox)) return all;
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
        std::ifstream in(entry.path());
        std::string line, block;
        // Decodes the lines gathered so far as one block and empties it. A block that does not
        // decode adds nothing, and its raw lines are in the result anyway.
        const auto flush = [&] {
            if (auto decoded = platform::codec::Base64::Decode(block)) all += decoded.value();
            block.clear();
        };
        while (std::getline(in, line)) {
            // getline leaves the carriage return of a CRLF line ending in place, and that
            // character would make a Base64 line fail the alphabet test below.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A line counts as Base64 when it is not empty and holds just characters of that
            // alphabet. A plain line of one word passes too, which is one reason the raw text is
            // kept as well.
            const bool base64 = !line.empty() && line.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") == std::string::npos;
            // Neighbouring lines are joined before decoding, so a phrase that runs across a line
            // break comes out whole. For example "SGVs" followed by "bG8=" is gathered as
            // "SGVsbG8=" and decodes to "Hello".
            if (base64) block += line;
            else flush();
            all += line + "\n";
        }
        // A block that reaches the end of the file has no other line after it to trigger the
        // decoding.
        flush();
    }
    return all;
}

// Joins the raw text of the files at any depth, without decoding, so it finds a phrase just where
// it is stored in plain form. A missing folder gives an empty text.
std::string ReadAll(const std::filesystem::path& folder) {
    std::string all;
    if (!std::filesystem::exists(folder)) return all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

// The button sits in the tower's top panel; a tap opens the window over the
// live settings, a tap on the middle of the music slider halves the music,
// and the support mail says the player was on the tower.
TEST(SettingsInTheApp, TheTowerButtonOpensTheSettingsWhoseControlsReachTheAudioAndTheSupportMail) {
    SettingsRun run;
    ASSERT_TRUE(run.BootToGameplay());
    auto service = run.Get<Settings::MainMenuService>();
    auto music = run.Get<Core::Audio::MusicService>();
    const float share = Core::Audio::MusicService::kVolumeShare;
    // The played volume is the setting times kVolumeShare, so a setting of 1 gives exactly the
    // share and not 1.
    EXPECT_FLOAT_EQ(music->musicVolume(), share) << "a new save plays at full volume";

    Settings::MainMenuWindow* window = run.OpenSettings();
    ASSERT_NE(window, nullptr) << "the settings button on the tower opens the settings";
    ASSERT_TRUE(window->musicToggle() && window->musicToggle()->slider());
    platform::ui::Slider* slider = window->musicToggle()->slider();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "the slider starts at the setting";

    run.Tap(CentreOf(slider->node()));
    // The tap's exact spot on the track may be slightly off the middle, hence the tolerance. The
    // checks below compare with the slider's real value instead of 0.5, so they can be exact.
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(service->musicVolumeRx().Value(), slider->value());
    EXPECT_FLOAT_EQ(service->GetSave()->musicVolume, slider->value());
    EXPECT_FLOAT_EQ(music->musicVolume(), share * slider->value()) << "the music service applies its own share of it";
    // The sound setting must not move along with the music.
    EXPECT_FLOAT_EQ(service->GetSave()->soundVolume, 1.0f);

    ASSERT_NE(window->supportBtn(), nullptr);
    run.Tap(CentreOf(window->supportBtn()->node()));
    // Gives the mail time to be written before the data folder is read.
    run.StepFrames(30);
    const std::string mail = ReadAll(run.root / "data");
    EXPECT_NE(mail.find("Current screen: TowerScene"), std::string::npos) << "the support mail names the screen";
    EXPECT_NE(OutboxText(run.root / "data" / "outbox").find("Boot: in game, screen TowerScene"), std::string::npos)
        << "the mail's id block says where the player was";
    run.EndRun();
}

// Vibration off by tap, saved, and a new start of the game over the same
// data: haptics stay off and the switch shows it.
TEST(SettingsInTheApp, VibrationSwitchedOffStaysOffAfterARestart) {
    // Declared outside the block so that it outlives the first run, whose own folder is copied
    // here before that run is destroyed.
    testsupport::TempDir kept;
    {
        // The inner block destroys the first game completely, so the second one can know about the
        // switch just from the files.
        SettingsRun run;
        ASSERT_TRUE(run.BootToGameplay());
        auto haptics = run.Get<Core::Audio::IHapticService>();
        EXPECT_TRUE(haptics->HapticsEnabled());
        Settings::MainMenuWindow* window = run.OpenSettings();
        ASSERT_NE(window, nullptr);
        Settings::MainMenuToggleView* toggle = window->vibrationToggle();
        ASSERT_TRUE(toggle && toggle->toggleButton());
        run.Tap(CentreOf(toggle->toggleButton()->node()));
        run.StepFrames(30);
        EXPECT_FALSE(haptics->HapticsEnabled()) << "at once";
        // The fill shows the switch as a share: 0 is off and 1 is on. The knob's x is likewise
        // positive when on and negative when off.
        EXPECT_FLOAT_EQ(toggle->fillImage()->fillAmount(), 0.0f);
        EXPECT_LT(toggle->indicator()->anchoredPosition().x, 0.0f) << "the knob went left";
        // Saving comes before EndRun and the copy, so that the copied folder holds the new
        // setting.
        run.Get<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    SettingsRun next;
    // The copy must be done before the boot, which loads the save. Files already in the new run's
    // folder are replaced; without overwrite_existing the copy would throw on them.
    std::filesystem::copy(kept.path(), next.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(next.BootToGameplay());
    EXPECT_FALSE(next.Get<Core::Audio::IHapticService>()->HapticsEnabled());
    Settings::MainMenuWindow* window = next.OpenSettings();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(next.Get<Settings::MainMenuService>()->vibrationToggleRx().Value());
    EXPECT_FLOAT_EQ(window->vibrationToggle()->fillImage()->fillAmount(), 0.0f) << "shown off without a slide";
    next.EndRun();
}

// The privacy button lists the policy first; the policy opens the address
// the window's template names and leaves the options open; account deletion
// starts from "settings" and closes them.
TEST(SettingsInTheApp, PrivacyListsThePolicyFirstThenAccountDeletionFromTheSettings) {
    SettingsRun run;
    ASSERT_TRUE(run.BootToGameplay());
    Settings::MainMenuWindow* window = run.OpenSettings();
    ASSERT_NE(window, nullptr);
    run.Tap(CentreOf(window->privacyPolicyBtn()->node()));
    auto windows = run.Get<Core::IWindowService>();
    Orchardy::Scripts::HardReset::UI::PrivacyOptionsWindow* privacy = nullptr;
    for (int frame = 0; frame < 120 && !privacy; ++frame) {
        run.StepFrames(1);
        privacy = OpenWindow<Orchardy::Scripts::HardReset::UI::PrivacyOptionsWindow>(*windows, "PrivacyOptionsWindow");
    }
    ASSERT_NE(privacy, nullptr);
    run.StepFrames(60);
    const auto entries = privacy->entryButtons();
    // An assertion and not an expectation, because both entries are indexed below: 0 is the policy
    // and 1 the deletion.
    ASSERT_EQ(entries.size(), 2u);
    run.Tap(CentreOf(entries[0]->node()));
    run.StepFrames(10);
    const auto& opened = run.engine.localPlatform()->urls().opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], window->privacyPolicyUrl());
    EXPECT_NE(OpenWindow<Orchardy::Scripts::HardReset::UI::PrivacyOptionsWindow>(*windows, "PrivacyOptionsWindow"), nullptr)
        << "the policy entry keeps the options open";

    std::vector<std::string> steps;
    // Subscribed just before the deletion tap, so the list holds what that tap sends and nothing
    // earlier.
    rx::Disposable tracked = run.engine.broker()
                                 .Receive<Orchardy::Scripts::Analytics::AnalyticMessages::Global::AccountDeletionAnalyticMessage>()
                                 .Subscribe([&](const Orchardy::Scripts::Analytics::AnalyticMessages::Global::AccountDeletionAnalyticMessage& m) {
                                     // Writes a message as step and source joined by a colon, so
                                     // step "opened" with source "settings" becomes
                                     // "opened:settings". A message without a source leaves the
                                     // step alone.
                                     steps.push_back(m.step() + (m.source() ? ":" + *m.source() : ""));
                                 });
    run.Tap(CentreOf(entries[1]->node()));
    run.StepFrames(60);
    // Comparing the whole list also fails on a second message, not just on a wrong one.
    EXPECT_EQ(steps, std::vector<std::string>{"opened:settings"});
    EXPECT_EQ(OpenWindow<Orchardy::Scripts::HardReset::UI::PrivacyOptionsWindow>(*windows, "PrivacyOptionsWindow"), nullptr)
        << "choosing deletion closes the options";
    // Ends the subscription before the game shuts down, since the handler writes to a local list.
    tracked.Dispose();
    run.EndRun();
}

// A second tap during the slide starts from where the first left the knob
// and ends back where it began.
TEST(SettingsInTheApp, TwoQuickTapsOnTheSwitchEndInTheStartingState) {
    SettingsRun run;
    ASSERT_TRUE(run.BootToGameplay());
    Settings::MainMenuWindow* window = run.OpenSettings();
    ASSERT_NE(window, nullptr);
    Settings::MainMenuToggleView* toggle = window->vibrationToggle();
    ASSERT_TRUE(toggle && toggle->toggleButton());
    // The resting place of the knob when on, taken before any tap, is what the last position is
    // compared with.
    const float onX = toggle->indicator()->anchoredPosition().x;
    EXPECT_GT(onX, 0.0f);
    const platform::Vector2 at = CentreOf(toggle->toggleButton()->node());
    run.backend.PressAt(at).NextFrame().Release().NextFrame();
    // Just two frames pass before the second press. The 30 frames used elsewhere would let the
    // slide finish and miss the case.
    run.StepFrames(2);
    run.backend.PressAt(at).NextFrame().Release().NextFrame();
    run.StepFrames(2);
    // The setting has gone from on to off and on again at once, while the knob may still be
    // moving; its place is checked after 30 more frames.
    EXPECT_TRUE(run.Get<Settings::MainMenuService>()->vibrationToggleRx().Value());
    run.StepFrames(30);
    EXPECT_FLOAT_EQ(toggle->indicator()->anchoredPosition().x, onX);
    EXPECT_FLOAT_EQ(toggle->fillImage()->fillAmount(), 1.0f);
    EXPECT_TRUE(run.Get<Core::Audio::IHapticService>()->HapticsEnabled());
    run.EndRun();
}

// Windows grow in from smaller and fainter and shrink away before they go:
// the settings, opened and closed by taps, show both.
TEST(SettingsInTheApp, TheWindowGrowsInAndShrinksAwayAroundItsTaps) {
    SettingsRun run;
    ASSERT_TRUE(run.BootToGameplay());
    Tower::TowerScreen* screen = run.towerScreen();
    ASSERT_TRUE(screen && screen->settingsButton() && screen->settingsButton()->button());
    // Tapped here and not through OpenSettings, whose extra 60 frames would let the growth pass
    // unseen.
    run.Tap(CentreOf(screen->settingsButton()->button()->node()));
    auto windows = run.Get<Core::IWindowService>();
    Settings::MainMenuWindow* window = nullptr;
    for (int frame = 0; frame < 120 && !window; ++frame) {
        run.StepFrames(1);
        window = OpenWindow<Settings::MainMenuWindow>(*windows, "MainMenuWindow");
    }
    ASSERT_NE(window, nullptr);
    platform::scene::Node* content = window->node().Find("Content");
    ASSERT_NE(content, nullptr);
    auto* group = content->GetComponent<platform::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Starts from the first frame in which the window exists and keeps the lowest values over six
    // more, so the check does not depend on which frame the growth begins in.
    float smallest = content->localScale().x, faintest = group->alpha;
    for (int frame = 0; frame < 6; ++frame) {
        run.StepFrames(1);
        smallest = std::min(smallest, content->localScale().x);
        faintest = std::min(faintest, group->alpha);
    }
    EXPECT_LT(smallest, 0.98f) << "it grows in";
    EXPECT_LT(faintest, 1.0f) << "and fades in";
    platform::render::SoftwareDevice device{540, 960};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    // Captured before the 60 frames of settling, so the picture shows the window part way.
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("settings_growing_in_540x960.png")));
    run.StepFrames(60);
    EXPECT_NEAR(content->localScale().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    ASSERT_NE(window->closeButton(), nullptr);
    run.Tap(CentreOf(window->closeButton()->node()));
    // Measured afresh, otherwise the small scale from the opening would satisfy the closing check.
    smallest = content->localScale().x;
    int framesToGo = 0;
    // The loop asks whether the window is still open before it reads the content's scale, because
    // the node may be gone once the window is closed. The limit of 60 frames keeps a window that
    // stays open from hanging the test.
    while (framesToGo < 60 && OpenWindow<Settings::MainMenuWindow>(*windows, "MainMenuWindow")) {
        smallest = std::min(smallest, content->localScale().x);
        run.StepFrames(1);
        ++framesToGo;
    }
    // A window that vanished without shrinking would leave the loop after a frame or so.
    EXPECT_GT(framesToGo, 3) << "it shrinks before it goes";
    EXPECT_LT(smallest, 0.95f);
    EXPECT_EQ(OpenWindow<Settings::MainMenuWindow>(*windows, "MainMenuWindow"), nullptr);
    run.EndRun();
}

struct Size {
    int width, height;
};
class SettingsScreenshots : public ::testing::TestWithParam<Size> {};

TEST_P(SettingsScreenshots, TheSettingsAndThePrivacyOptions) {
    const Size size = GetParam();
    SettingsRun run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.BootToGameplay());
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    // The device has the same size as the app's screen, so the layout under test fills the picture
    // exactly.
    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    // Taken before the settings are opened, while nothing covers the tower's panel.
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("tower_top_panel_" + name + ".png")));
    Settings::MainMenuWindow* window = run.OpenSettings();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("settings_" + name + ".png")));
    run.Tap(CentreOf(window->privacyPolicyBtn()->node()));
    // One fixed wait covers both the opening of the options and their growth.
    run.StepFrames(90);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("settings_privacy_" + name + ".png")));
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsScreenshots, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // sizes are joined by a letter, as in "1080x1920".
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
