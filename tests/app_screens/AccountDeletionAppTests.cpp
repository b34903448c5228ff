/*
 * Plays the account deletion flow in the whole game, through taps and typed keys, and checks
 * windows, tracked steps, cloud state and stored data. The fixture boots to gameplay, puts a
 * recording relauncher in place and collects the analytic messages in steps. Tests move on by
 * stepping frames until a window type reports open or gone, find its views by node name and tap
 * the centre of their buttons. The warning, the last confirmation and the result share one window
 * type, so they are told apart by header or label.
 */
#include "InProcessApp.h"

#include "analytics/messages/AccountDeletionAnalyticMessage.h"
#include "cloud/deletion/DeleteCodeWindow.h"
#include "cloud/deletion/DeleteCodeWindowData.h"
#include "cloud/deletion/IAccountDeletionService.h"
#include "cloud/deletion/PrivacyOptionsWindow.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "core/reporting/AppRelauncher.h"
#include "ui/windows/IWindowService.h"

#include "platform/cloud_backend/CloudFaults.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/device/AppRelaunch.h"
#include "platform/di/Container.h"
#include "platform/input/Key.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"
#include "support/ScreenshotPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace HardReset = Orchardy::Scripts::HardReset;
using Orchardy::Scripts::Analytics::AnalyticMessages::Global::AccountDeletionAnalyticMessage;
using Core::EConfirmationActionStyle;

struct Screen {
    int width, height;
};

// Corners 0 and 2 lie diagonally across, so their average is the centre whatever the size or
// pivot: (100, 40) and (300, 100) give (200, 70). The node needs a RectTransform, and the result
// holds for where the node is now, so a tap aimed at a window still moving in could miss.
platform::Vector2 CentreOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The game booted to gameplay over the local stand-ins and the embedded cloud
// server, at a phone's size; taps and typing go through the app's input.
class DeletionRun : public ::testing::TestWithParam<Screen>, public appscreens::InProcessApp {
protected:
    // The game and the drawing device get the same size, so a point that is tapped is also the
    // point whose pixel can be read.
    DeletionRun()
        : InProcessApp({static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}),
          device(GetParam().width, GetParam().height) {}

    void SetUp() override {
        StartPlatform();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
        StepFrames(60);
        WaitForPromisedChapters();
        // Replaces the process-wide relauncher, so tapping Restart adds to a count and the test
        // process goes on. TearDown has to take it out again, as the setting is not tied to the
        // fixture's lifetime.
        relaunch = std::make_shared<platform::device::RecordingAppRelaunch>(loop);
        Core::AppRelauncher::SetPlatform(relaunch);
        // A message with a source becomes step:source and one without just the step, which gives
        // entries such as opened:settings and confirmed.
        tracked = engine.broker().Receive<AccountDeletionAnalyticMessage>().Subscribe(
            [this](const AccountDeletionAnalyticMessage& m) { steps.push_back(m.step() + (m.source() ? ":" + *m.source() : "")); });
    }
    void TearDown() override {
        tracked.Dispose();
        // presenter is declared before device and would be destroyed after it, though it was built
        // on it; resetting here avoids that order. The pointer may be null, which reset accepts.
        presenter.reset();
        Core::AppRelauncher::SetPlatform(nullptr);
        EndRun();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    Core::IWindowService& windows() { return *Get<Core::IWindowService>(); }
    template <class TData>
    bool IsOpen() {
        Core::EWindowState state;
        return windows().openWindowsRx().TryGet(Core::WindowKey<TData>(), state) && state == Core::EWindowState::Opened;
    }
    // Not the opposite of IsOpen: a window in a state that is neither Opened nor Closed fails
    // both, so waiting for one says nothing about the other. A window with no entry at all counts
    // as gone.
    template <class TData>
    bool IsGone() {
        Core::EWindowState state;
        return !windows().openWindowsRx().TryGet(Core::WindowKey<TData>(), state) || state == Core::EWindowState::Closed;
    }
    // Opened, and its buttons placed where a tap finds them.
    template <class TData>
    bool Settled() {
        if (!StepUntil([this] { return IsOpen<TData>(); })) return false;
        StepFrames(10);
        return true;
    }
    // Looks at done before each step, so a condition that already holds costs no frame, and asks
    // once more at the end, so done must bear being called again. The default of 30 seconds is
    // 1800 frames.
    bool StepUntil(const std::function<bool()>& done, int seconds = 30) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) StepFrames(1);
        return done();
    }
    // Null when the canvas, the node or the component is missing, so callers check before use. It
    // goes by name and does not look at the window's state; IsOpen answers that.
    template <class TComponent>
    TComponent* Find(const char* name) {
        platform::scene::Node* canvas = windows().windowCanvas();
        platform::scene::Node* node = canvas ? canvas->FindChildRecursive(name) : nullptr;
        return node ? node->GetComponent<TComponent>() : nullptr;
    }
    Core::ConfirmationWindow* Confirmation() { return Find<Core::ConfirmationWindow>("ConfirmationWindow"); }
    platform::ui::Button* ButtonOf(EConfirmationActionStyle style) {
        auto* view = Confirmation() ? Confirmation()->ButtonOf(style) : nullptr;
        return view ? view->button.get() : nullptr;
    }
    std::string LabelOf(EConfirmationActionStyle style) {
        auto* view = Confirmation() ? Confirmation()->ButtonOf(style) : nullptr;
        return view && view->label ? view->label->text() : "";
    }
    void Tap(const platform::scene::Node& node) {
        // Press and release fall in separate frames. The script covers two frames and three are
        // stepped, so one is left over for what the tap sets off.
        backend.PressAt(CentreOf(node)).NextFrame().Release().NextFrame();
        StepFrames(3);
    }
    // Goes to whichever field has the focus, so tap the field first.
    void Type(const std::string& text) {
        backend.TypeText(text).NextFrame();
        StepFrames(2);
    }
    void Backspace(int times = 1) {
        for (int i = 0; i < times; ++i) {
            backend.KeyDown(platform::input::Key::Backspace).NextFrame().KeyUp(platform::input::Key::Backspace).NextFrame();
            StepFrames(2);
        }
    }
    // Drawing every frame at a phone's size is slow: only the frame of the picture is drawn.
    void Shot(const std::string& name) {
        // The presenter lives for one frame, but the drawn pixels stay in device, where a test can
        // still read them. It is dropped before the assert, which would otherwise leave the helper
        // with it attached. File names carry the size, as in delete_code_1080x1920.png.
        presenter = std::make_unique<platform::view::FramePresenter>(loop, engine.sceneRenderer(), device);
        StepFrames(1);
        const bool captured = presenter->Capture(testsupport::ScreenshotPath(
            name + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png"));
        presenter.reset();
        ASSERT_TRUE(captured);
    }

    // From the start to the code window, past the warning's countdown.
    HardReset::DeleteCodeWindow* ToCodeWindow() {
        Get<HardReset::IAccountDeletionService>()->StartDeletion("settings");
        if (!StepUntil([this] { return IsOpen<Core::ConfirmationWindowData>(); })) return nullptr;
        // 610 frames: the warning's ten seconds and ten frames to spare, as its yes is not taken
        // earlier. If the button is missing there is no tap, and the wait that follows runs out
        // and returns null.
        StepFrames(60 * 10 + 10);
        if (platform::ui::Button* yes = ButtonOf(EConfirmationActionStyle::Destructive)) Tap(yes->node());
        if (!StepUntil([this] { return IsOpen<HardReset::DeleteCodeWindowData>(); })) return nullptr;
        return Find<HardReset::DeleteCodeWindow>("DeleteCodeWindow");
    }
    static std::string CodeIn(const HardReset::DeleteCodeWindow& window) {
        std::smatch found;
        // text is a named copy because the match results point into it. A description containing
        // "code 0427" gives 0427, kept as text so the leading zero survives; without four digits
        // after the word the result is empty.
        const std::string text = window.description()->text();
        return std::regex_search(text, found, std::regex("code ([0-9]{4})")) ? found[1].str() : "";
    }
    // Types the shown code and goes on to the last confirmation.
    bool ToFinalConfirmation() {
        HardReset::DeleteCodeWindow* code = ToCodeWindow();
        if (!code) return false;
        Tap(code->input()->node());
        Type(CodeIn(*code));
        Tap(code->confirmButton()->node());
        // The warning and the last confirmation have the same data type, and the warning's
        // destructive button reads Yes, so the label Confirm is what proves that the later one is
        // up.
        return StepUntil([this] {
            return IsGone<HardReset::DeleteCodeWindowData>() && IsOpen<Core::ConfirmationWindowData>() &&
                   LabelOf(EConfirmationActionStyle::Destructive) == "Confirm";
        });
    }

    std::shared_ptr<platform::device::RecordingAppRelaunch> relaunch;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    platform::render::SoftwareDevice device;
    rx::Disposable tracked;
    std::vector<std::string> steps;
};

TEST_P(DeletionRun, TheWarningWaitsTenSecondsThenTheTypedCodeAloneLetsThePlayerOn) {
    Get<HardReset::IAccountDeletionService>()->StartDeletion("settings");
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Core::ConfirmationWindowData>(); }));
    EXPECT_EQ(Confirmation()->header()->text(), "Delete Account");
    platform::ui::Button* yes = ButtonOf(EConfirmationActionStyle::Destructive);
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(LabelOf(EConfirmationActionStyle::Positive), "Cancel");
    EXPECT_TRUE(Confirmation()->closeButton()->node().activeSelf());

    StepFrames(60 * 4);
    EXPECT_EQ(LabelOf(EConfirmationActionStyle::Destructive), "Yes (6s)");
    ASSERT_NO_FATAL_FAILURE(Shot("delete_warning"));
    Tap(yes->node());
    EXPECT_TRUE(IsOpen<Core::ConfirmationWindowData>()) << "a yes before the count ends is not taken";
    // With the 240 frames before, one for the picture and three for the tap, these 370 make 614,
    // just past the 600 of the countdown.
    StepFrames(60 * 6 + 10);
    EXPECT_EQ(LabelOf(EConfirmationActionStyle::Destructive), "Yes");
    Tap(yes->node());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<HardReset::DeleteCodeWindowData>(); }));
    EXPECT_TRUE(IsGone<Core::ConfirmationWindowData>()) << "the code window waited for the warning to close";

    auto* code = Find<HardReset::DeleteCodeWindow>("DeleteCodeWindow");
    ASSERT_NE(code, nullptr);
    const std::string shown = CodeIn(*code);
    ASSERT_EQ(shown.size(), 4u) << code->description()->text();
    EXPECT_FALSE(code->confirmButton()->interactable());
    ASSERT_NO_FATAL_FAILURE(Shot("delete_code"));

    // Must differ from the shown code, which might itself be 1234.
    const std::string other = shown == "1234" ? "4321" : "1234";
    Tap(code->input()->node());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool enabled;
    };
    // The steps run in order on one field and build on what the last left there. With 5821 shown,
    // the refused blank and letter leave it empty, the code fills it, the refused 7 changes
    // nothing, and one backspace leaves 582.
    const Step typing[] = {
        {"another number", [&] { Type(other); }, false},
        {"cleared", [&] { Backspace(4); }, false},
        {"letters and blanks are not taken", [&] { Type(" a"); }, false},
        {"the shown code", [&] { Type(shown); }, true},
        {"a fifth digit is not taken", [&] { Type("7"); }, true},
        {"changed after matching", [&] { Backspace(); }, false},
    };
    for (const Step& step : typing) {
        step.act();
        EXPECT_EQ(code->confirmButton()->interactable(), step.enabled) << step.what << ": '" << code->input()->text() << "'";
    }
    Tap(code->confirmButton()->node());
    EXPECT_TRUE(IsOpen<HardReset::DeleteCodeWindowData>()) << "yes on a code that no longer matches does nothing";

    // The previous tap went to the button, so the field is tapped again before typing. Just the
    // last digit is missing: for 5821 the field holds 582 and substr(3) is 1.
    Tap(code->input()->node());
    Type(shown.substr(3));
    ASSERT_TRUE(code->confirmButton()->interactable());
    Tap(code->confirmButton()->node());
    ASSERT_TRUE(StepUntil([this] {
        return IsGone<HardReset::DeleteCodeWindowData>() && IsOpen<Core::ConfirmationWindowData>();
    }));
    EXPECT_EQ(Confirmation()->header()->text(), "Delete Confirm");
    EXPECT_EQ(LabelOf(EConfirmationActionStyle::Destructive), "Confirm");
    EXPECT_EQ(steps, std::vector<std::string>{"opened:settings"});
}

TEST_P(DeletionRun, ConfirmingDeletesTheCloudCopiesTheAccountAndTheLocalStoreAndOffersQuitAndRestart) {
    platform::cloud::ICloudBackend& cloud = *engine.localPlatform()->cloudBackend();
    auto& store = engine.localPlatform()->preferences();
    ASSERT_TRUE(cloud.isSignedIn());
    const std::string player = cloud.playerId();
    auto uploaded = cloud.SaveItemsAsync({platform::cloud::CloudWriteItem::Text("save_prev1", "an older copy")});
    ASSERT_TRUE(StepUntil([&] { return uploaded.IsCompleted(); }));
    ASSERT_FALSE(store.Keys().empty());

    ASSERT_TRUE(ToFinalConfirmation());
    Tap(ButtonOf(EConfirmationActionStyle::Destructive)->node());
    // The cover shows while the deletion runs, so it is looked for before the result window, with
    // a shorter limit of 10 seconds.
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Core::LoaderCoverWindowData>(); }, 10));
    ASSERT_TRUE(StepUntil([this] {
        return IsOpen<Core::ConfirmationWindowData>() && Confirmation()->header()->text() == "Delete Complete";
    }));
    EXPECT_TRUE(IsGone<Core::LoaderCoverWindowData>());
    EXPECT_EQ(Confirmation()->text()->text(),
              "This account has been deleted. If you want to play again, please restart the game.");
    EXPECT_FALSE(Confirmation()->closeButton()->node().activeSelf()) << "no way back into the game";
    EXPECT_EQ(LabelOf(EConfirmationActionStyle::Destructive), "Quit");
    EXPECT_EQ(LabelOf(EConfirmationActionStyle::Positive), "Restart");
    ASSERT_NO_FATAL_FAILURE(Shot("delete_complete"));

    EXPECT_FALSE(cloud.isSignedIn());
    EXPECT_FALSE(cloud.sessionTokenExists());
    EXPECT_TRUE(store.Keys().empty()) << "the local store is wiped";
    // A fresh sign-in is another player with nothing in the cloud.
    auto again = cloud.SignInAnonymouslyAsync();
    ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }));
    EXPECT_NE(cloud.playerId(), player);
    auto items = cloud.LoadItemsAsync({"save", "save_prev1"});
    ASSERT_TRUE(StepUntil([&] { return items.IsCompleted(); }));
    EXPECT_TRUE(items.Result().empty());

    Tap(ButtonOf(EConfirmationActionStyle::Positive)->node());
    EXPECT_EQ(relaunch->relaunchCount(), 1);
    EXPECT_TRUE(IsOpen<Core::ConfirmationWindowData>()) << "the completion window stays";
    EXPECT_EQ(steps, (std::vector<std::string>{"opened:settings", "confirmed", "completed"}));
}

TEST_P(DeletionRun, AFailingAccountDeletionShowsDeleteFailedAndKeepsTheLocalData) {
    auto& store = engine.localPlatform()->preferences();
    const auto keysBefore = store.Keys();
    ASSERT_FALSE(keysBefore.empty());
    ASSERT_TRUE(ToFinalConfirmation());
    // Offline starts only now, with the last window open, so the boot and the earlier steps run
    // normally and the deletion itself meets the failure.
    platform::cloud::CloudFaults faults;
    faults.offline = true;
    engine.localPlatform()->cloudBackend()->SetFaults(faults);
    Tap(ButtonOf(EConfirmationActionStyle::Destructive)->node());
    ASSERT_TRUE(StepUntil([this] {
        return IsOpen<Core::ConfirmationWindowData>() && Confirmation()->header()->text() == "Delete Failed";
    }, 120));
    EXPECT_EQ(Confirmation()->text()->text(), "Failed to delete data!\nPlease try again later.");
    EXPECT_EQ(LabelOf(EConfirmationActionStyle::Positive), "OK");
    EXPECT_TRUE(Confirmation()->closeButton()->node().activeSelf());
    ASSERT_NO_FATAL_FAILURE(Shot("delete_failed"));
    EXPECT_EQ(store.Keys(), keysBefore) << "the local data is in place";
    EXPECT_TRUE(engine.localPlatform()->cloudBackend()->isSignedIn());

    Tap(ButtonOf(EConfirmationActionStyle::Positive)->node());
    EXPECT_TRUE(StepUntil([this] { return IsGone<Core::ConfirmationWindowData>(); }));
    EXPECT_TRUE(InGameplay()) << "the game goes on";
    EXPECT_EQ(relaunch->relaunchCount(), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"opened:settings", "confirmed", "failed"}));
}

TEST_P(DeletionRun, CancellingAtAnyStepTracksOnlyTheOpeningAndKeepsEverything) {
    auto& store = engine.localPlatform()->preferences();
    const auto keysBefore = store.Keys();
    // Each entry walks to one window and backs out. An ASSERT inside returns from the lambda
    // alone, so the loop wraps the call to stop the whole test.
    const std::function<void()> cancels[] = {
        // The warning's cancel, and its close button.
        [this] {
            Get<HardReset::IAccountDeletionService>()->StartDeletion("settings");
            ASSERT_TRUE(Settled<Core::ConfirmationWindowData>());
            Tap(ButtonOf(EConfirmationActionStyle::Positive)->node());
        },
        [this] {
            Get<HardReset::IAccountDeletionService>()->StartDeletion("settings");
            ASSERT_TRUE(Settled<Core::ConfirmationWindowData>());
            Tap(Confirmation()->closeButton()->node());
        },
        // The code window's cancel and close buttons.
        [this] {
            HardReset::DeleteCodeWindow* code = ToCodeWindow();
            ASSERT_NE(code, nullptr);
            Tap(code->cancelButton()->node());
        },
        [this] {
            HardReset::DeleteCodeWindow* code = ToCodeWindow();
            ASSERT_NE(code, nullptr);
            Tap(code->closeButton()->node());
        },
        // The last confirmation's cancel.
        [this] {
            ASSERT_TRUE(ToFinalConfirmation());
            Tap(ButtonOf(EConfirmationActionStyle::Positive)->node());
        },
    };
    int n = 0;
    for (const auto& cancel : cancels) {
        // The subscription runs through all the cases, so without this the second would see two
        // openings.
        steps.clear();
        ASSERT_NO_FATAL_FAILURE(cancel()) << "case " << n;
        EXPECT_TRUE(StepUntil([this] {
            return IsGone<Core::ConfirmationWindowData>() && IsGone<HardReset::DeleteCodeWindowData>();
        })) << "case " << n;
        // Both windows may be gone for just a moment between two of them; half a second later they
        // must still be gone, or the cancel led on to the next step.
        StepFrames(30);
        EXPECT_TRUE(IsGone<Core::ConfirmationWindowData>() && IsGone<HardReset::DeleteCodeWindowData>()) << "case " << n;
        EXPECT_EQ(steps, std::vector<std::string>{"opened:settings"}) << "case " << n;
        ++n;
    }
    EXPECT_TRUE(engine.localPlatform()->cloudBackend()->isSignedIn());
    EXPECT_EQ(store.Keys(), keysBefore);
}

TEST_P(DeletionRun, ThePrivacyWindowShowsOneButtonPerEntryAndAClosingEntryClosesBeforeItsActionRuns) {
    using HardReset::UI::PrivacyOptionsWindowData;
    std::vector<std::string> ran;
    // Starts as true, the value that fails the later check, so an action that never ran cannot
    // pass for one that ran at the right time.
    bool openWhenDeleteRan = true;
    Core::EWindowState stateWhenDeleteRan = Core::EWindowState::None;
    // Builds a new list for each use, since the data is made three times. The actions write to
    // locals by reference, and those live until the test ends.
    const auto entries = [&] {
        return std::vector<PrivacyOptionsWindowData::Entry>{
            {"Privacy Policy", [&] { ran.push_back("policy"); }, false},
            {"Delete Account",
             [&] {
                 ran.push_back("delete");
                 windows().openWindowsRx().TryGet(Core::WindowKey<PrivacyOptionsWindowData>(), stateWhenDeleteRan);
                 openWhenDeleteRan = IsOpen<PrivacyOptionsWindowData>();
             },
             true},
            {"Terms of Use", {}, false},
        };
    };
    auto opened = windows().OpenFor(PrivacyOptionsWindowData(entries()), "settings");
    ASSERT_TRUE(Settled<PrivacyOptionsWindowData>());
    auto* window = Find<HardReset::UI::PrivacyOptionsWindow>("PrivacyOptionsWindow");
    ASSERT_NE(window, nullptr);
    // Set up again: still one button per entry.
    window->Setup(PrivacyOptionsWindowData(entries()));
    StepFrames(5);
    const auto buttons = window->entryButtons();
    ASSERT_EQ(buttons.size(), 3u);
    platform::scene::Node* list = buttons[0]->node().parent();
    // A second Setup that added to the first would give seven children: six entries and the
    // template.
    EXPECT_EQ(list->childCount(), 4u) << "three entries and the hidden template";
    std::vector<std::string> labels;
    for (auto* button : buttons) labels.push_back(button->node().FindChildRecursive("Label")->GetComponent<platform::ui::Text>()->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"Privacy Policy", "Delete Account", "Terms of Use"}));
    EXPECT_EQ(window->node().FindChildRecursive("Header")->GetComponent<platform::ui::Text>()->text(), "Privacy Settings");
    EXPECT_GT(CentreOf(buttons[0]->node()).y, CentreOf(buttons[1]->node()).y) << "entries stack in order";
    ASSERT_NO_FATAL_FAILURE(Shot("privacy_options"));
    for (auto* button : buttons) {
        // The pixels are from the frame Shot just drew. Positions count upwards and pixel rows
        // downwards, so y is flipped: at height 1920, y 0 is row 1919. The offset of 260 is for a
        // width of 1080 and shrinks to about 173 at 720.
        const platform::Vector2 centre = CentreOf(button->node());
        // Left of the label, on the kit's green button; the label is white on it.
        const auto at = [&](float x, float y) { return device.ReadPixel(static_cast<int>(x), GetParam().height - 1 - static_cast<int>(y)); };
        EXPECT_TRUE(testsupport::NearColor(at(centre.x - 260 * GetParam().width / 1080.0f, centre.y), 0x3F7D4E, 24))
            << "the copied button keeps the template's sprite";
    }

    // Terms of Use has an empty action, and calling an empty std::function throws, so its tap must
    // pass quietly and add nothing to ran.
    Tap(buttons[0]->node());
    Tap(buttons[0]->node());
    Tap(buttons[2]->node());
    EXPECT_EQ(ran, (std::vector<std::string>{"policy", "policy"})) << "every click runs it again; one subscription per button";
    EXPECT_TRUE(IsOpen<PrivacyOptionsWindowData>()) << "entries that do not close leave it open";

    Tap(buttons[1]->node());
    EXPECT_EQ(ran.back(), "delete");
    EXPECT_FALSE(openWhenDeleteRan) << "the window started closing before the action ran";
    EXPECT_TRUE(StepUntil([this] { return IsGone<PrivacyOptionsWindowData>(); }));

    // The close button closes it and runs nothing.
    ran.clear();
    opened = windows().OpenFor(PrivacyOptionsWindowData(entries()), "settings");
    ASSERT_TRUE(Settled<PrivacyOptionsWindowData>());
    window = Find<HardReset::UI::PrivacyOptionsWindow>("PrivacyOptionsWindow");
    ASSERT_NE(window->closeButton(), nullptr);
    Tap(window->closeButton()->node());
    EXPECT_TRUE(StepUntil([this] { return IsGone<PrivacyOptionsWindowData>(); }));
    EXPECT_TRUE(ran.empty());
}

// Both sizes have the same 9:16 shape, so they differ in scale alone. The name joins the numbers
// with an x, as gtest takes just letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Phones, DeletionRun, ::testing::Values(Screen{1080, 1920}, Screen{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
