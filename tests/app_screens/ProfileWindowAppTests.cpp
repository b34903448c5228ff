/*
 * Opens the profile window with a tap on the HUD avatar, changes the name and avatar, and restarts
 * the game over a copy of the saved folder to see that both were kept. ProfileRun carries the
 * steps the tests share, from the boot to single key presses; its services can be resolved only
 * after Boot. A second suite captures the window at two sizes and measures that the reward bubble
 * stays within the panel's width.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"
#include "support/TempDir.h"

#include "core/save/ISaveService.h"
#include "core/scenes/ISceneService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "progress/profile/PlayerProfileWindowData.h"
#include "progress/profile/windows/AvatarSlotView.h"
#include "progress/profile/windows/PlayerProfileWindow.h"
#include "ui/reward_tooltips/RewardTooltipView.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/windows/IWindowService.h"

#include "platform/device/Clipboard.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;
using platform::input::Key;

using appscreens::CentreOf;

// Compares a root's own name before searching below it, and finishes one root before going on to
// the next. With duplicate names the first one met wins; no match gives null.
platform::scene::Node* FindNamed(const platform::scene::Scene& scene, std::string_view name) {
    for (platform::scene::Node* root : scene.GetRootNodes()) {
        if (root->name() == name) return root;
        if (auto* found = root->FindChildRecursive(name)) return found;
    }
    return nullptr;
}

// The game booted to gameplay, the profile reached the way a player reaches it.
struct ProfileRun : appscreens::InProcessApp {
    explicit ProfileRun(platform::Vector2 screen = {540, 960}) : InProcessApp(screen) {}

    // A failed assertion returns from this helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Boot() {
        ASSERT_TRUE(BootToGameplay()) << "the boot reached gameplay within a minute";
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    bool ProfileOpen() {
        // Open windows are keyed by the type of their data, not by the type of their view.
        return Get<Core::IWindowService>()->openWindowsRx().Contains(Core::WindowKey<Progress::PlayerProfileWindowData>());
    }
    // Gives null when the scene, the panel or the avatar's frame is missing, which OpenByTap
    // passes on to its caller.
    platform::scene::Node* HudAvatar() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        platform::scene::Node* panel = scene ? FindNamed(*scene, "TopPanel") : nullptr;
        return panel ? panel->Find("Avatar/Frame") : nullptr;
    }
    // A tap on the top panel's avatar, then the window's opening.
    Progress::PlayerProfileWindow* OpenByTap() {
        platform::scene::Node* avatar = HudAvatar();
        if (!avatar) return nullptr;
        Tap(CentreOf(*avatar));
        // Stops as soon as the window counts as open, after at most 120 frames. The 90 frames that
        // follow let it settle, so later taps meet its controls at rest. A window that never
        // opened ends in a null result.
        for (int frame = 0; frame < 120 && !ProfileOpen(); ++frame) StepFrames(1);
        StepFrames(90);
        platform::scene::Node* canvas = Get<Core::IWindowService>()->windowCanvas();
        platform::scene::Node* node = canvas ? canvas->FindChildRecursive("PlayerProfileWindow") : nullptr;
        return node ? node->GetComponent<Progress::PlayerProfileWindow>() : nullptr;
    }
    void Press(Key key) {
        // Down and up lie in separate scripted frames, so the game sees a press and then a
        // release. Three steps cover those two frames with one to spare.
        backend.KeyDown(key).NextFrame().KeyUp(key).NextFrame();
        StepFrames(3);
    }
};

TEST(ProfileInTheApp, ATapOnTheHudAvatarOpensTheProfileAndANameAndAvatarChosenThereSurviveARestart) {
    // Declared outside the block because it must outlive the first run, whose own folder belongs
    // to that run.
    testsupport::TempDir kept;
    std::string chosen;
    {
        ProfileRun run;
        ASSERT_NO_FATAL_FAILURE(run.Boot());
        auto profile = run.Get<Progress::IPlayerProfileService>();
        ASSERT_GE(profile->avatars().size(), 2u);
        Progress::PlayerProfileWindow* window = run.OpenByTap();
        ASSERT_NE(window, nullptr) << "the HUD avatar opens the profile window";
        ASSERT_EQ(window->slots().size(), profile->avatars().size()) << "one slot per avatar";
        EXPECT_EQ(window->nameInput()->text(), profile->playerName());
        EXPECT_EQ(window->idText()->text(), "ID: " + window->shownId());
        EXPECT_FALSE(window->shownId().empty());

        // The name: a tap takes the keyboard, the old name goes, the new one is typed and Enter ends the edit.
        run.Tap(CentreOf(window->nameInput()->node()));
        ASSERT_TRUE(window->nameInput()->isFocused());
        // The length is read once before the first key, so the count stays fixed during the edit.
        // It counts bytes, which equals one Backspace per character for a name of single-byte
        // characters.
        for (size_t i = 0, n = profile->playerName().size(); i < n; ++i) run.Press(Key::Backspace);
        // Spaces on both sides are typed so that the trimming can be checked at either end.
        run.backend.TypeText("  Bramblewick ").NextFrame();
        run.StepFrames(2);
        run.Press(Key::Enter);
        EXPECT_EQ(profile->playerName(), "Bramblewick") << "trimmed and taken at the end of the edit";

        // The copy button puts the id on the clipboard.
        run.Tap(CentreOf(window->copyButton()->node()));
        EXPECT_EQ(run.Get<platform::device::IClipboard>()->GetText(), window->shownId());

        // Another avatar: chosen in the window, current only once saved. The
        // next level's rewards opened over the slots by themselves and go after a few seconds.
        run.StepFrames(60 * 5);
        EXPECT_FALSE(window->tooltipButton()->isTooltipShowing());
        Progress::AvatarSlotView* other = window->slots().back().get();
        chosen = other->avatarId();
        // The last slot must differ from the current avatar; otherwise the checks before and after
        // the save would prove nothing.
        ASSERT_NE(chosen, profile->currentAvatarId());
        run.Tap(CentreOf(other->selectButton()->node()));
        EXPECT_EQ(window->selectedAvatarId(), chosen);
        EXPECT_TRUE(other->isChecked());
        EXPECT_NE(profile->currentAvatarId(), chosen) << "not before the save";
        run.Tap(CentreOf(window->saveButton()->node()));
        run.StepFrames(60);
        EXPECT_EQ(profile->currentAvatarId(), chosen);
        EXPECT_FALSE(run.ProfileOpen()) << "saving closes the window";

        // The order matters: save, end the run, then copy, so the copy holds the saved state of a
        // game that no longer runs.
        run.Get<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    ProfileRun next;
    // Copied before Boot, so the game starts from the kept save. Overwriting is allowed because
    // the new run's folder may already hold files of the same name.
    std::filesystem::copy(kept.path(), next.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(next.Boot());
    auto restarted = next.Get<Progress::IPlayerProfileService>();
    EXPECT_EQ(restarted->playerName(), "Bramblewick");
    EXPECT_EQ(restarted->currentAvatarId(), chosen);
    Progress::PlayerProfileWindow* again = next.OpenByTap();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->nameInput()->text(), "Bramblewick");
    EXPECT_EQ(again->selectedAvatarId(), chosen);
    next.EndRun();
}

struct Size {
    int width, height;
};
class ProfileScreens : public ::testing::TestWithParam<Size> {};

TEST_P(ProfileScreens, TheProfileOverTheGame) {
    const Size size = GetParam();
    ProfileRun run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_NO_FATAL_FAILURE(run.Boot());
    Progress::PlayerProfileWindow* window = run.OpenByTap();
    ASSERT_NE(window, nullptr);
    run.StepFrames(60);
    // The device has the same pixel size as the screen, so the capture needs no scaling. The
    // presenter refers to the run and the device and is therefore declared after both.
    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("profile_window_" + name + ".png")));
    EXPECT_FALSE(window->tooltipButton()->isTooltipShowing()) << "the next level's rewards wait for a tap";
    platform::scene::Node* counter = window->node().Find("Content/Panel/Name/Counter");
    ASSERT_NE(counter, nullptr);
    const std::string count = counter->GetComponent<platform::ui::Text>()->text();
    // Compares from the slash on, so "11/16" gives "/16" whatever the name's length. Without a
    // slash, substr throws and the test fails.
    EXPECT_EQ(count.substr(count.find('/')), "/16") << "the name field shows its limit: " << count;

    run.Tap(appscreens::CentreOf(window->tooltipButton()->node()));
    run.StepFrames(30);
    ASSERT_TRUE(window->tooltipButton()->isTooltipShowing()) << "a tap opens them";
    platform::scene::Node* panel = window->node().Find("Content/Panel");
    ASSERT_NE(panel, nullptr);
    const auto* bubble = panel->GetComponentInChildren<Orchardy::Scripts::Core::RewardTooltipView>(false);
    ASSERT_TRUE(bubble && bubble->content()) << "the bubble opens inside the panel";
    platform::Vector3 p[4], b[4];
    panel->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(p);
    bubble->content()->GetWorldCorners(b);
    // Taking the smaller and larger x of two opposite corners gives the left and right edges
    // whichever corner comes first. Only the width is compared here.
    EXPECT_GE(std::min(b[0].x, b[2].x), std::min(p[0].x, p[2].x)) << "the bubble stays inside the window";
    EXPECT_LE(std::max(b[0].x, b[2].x), std::max(p[0].x, p[2].x)) << "the bubble stays inside the window";
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("profile_window_tooltip_" + name + ".png")));
    run.EndRun();
}

// The generated names, such as 1080x1920, keep to the letters and digits that gtest accepts in
// test names.
INSTANTIATE_TEST_SUITE_P(Phones, ProfileScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
