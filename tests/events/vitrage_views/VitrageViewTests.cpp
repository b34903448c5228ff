/*
 * Drives the vitrage event's badge, widget, main window, mission views, grand prize, pictures and
 * how-to popup through a real frame loop, with a hand-set event model in place of the game's. A
 * test sets up the fake, spawns a view from inline JSON or a shipped template, then advances time
 * and reads back both the view and the calls the fake recorded. The fake is the shared state:
 * views subscribe to its reactive properties, and the window's flow writes to it through the
 * completion methods. State that shapes the opening must therefore be set before the window is
 * opened.
 */
#include "events/starlight_cup/views/StarlightCupViewComponents.h"
#include "events/vitrage/IVitrageSpecialEvent.h"
#include "events/vitrage/views/ConcreteVitrage.h"
#include "events/vitrage/views/VitrageBadge.h"
#include "events/vitrage/views/VitrageGrandPrizeView.h"
#include "events/vitrage/views/VitrageMainWindow.h"
#include "events/vitrage/views/VitrageMissionView.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"
#include "analytics/messages/HowToOpenedAnalyticMessage.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "events/vitrage/views/VitragePieceImpactVfx.h"
#include "events/vitrage/views/VitrageViewComponents.h"
#include "events/vitrage/views/VitrageWidget.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TimerView.h"
#include "ui/widgets/WidgetComponents.h"
#include "ui/windows/WindowComponents.h"
#include "data/localization/LocalizationComponents.h"

#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/render/Mesh.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ViewComponents.h"
#include "support/ScreenshotWorld.h"
#include "events/vitrage_views/VitrageWindowComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <nlohmann/json.hpp>

namespace {

namespace VT = Orchardy::Scripts::Events::Vitrage;
namespace Core = Orchardy::Scripts::Core;

// Calls the button's handler directly with default event data, so no hit test or layout takes
// part, and a click on a child button does not pass through its parent.
void Click(platform::ui::Button* button) {
    platform::ui::PointerEventData click;
    button->OnPointerClick(click);
}

// The vitrage as its entry points read it, its flags and counts set by hand.
struct FakeVitrage final : VT::IVitrageSpecialEvent {
    // The three timers run on the same loop that the tests step, so countdowns move with simulated
    // frames. The targets 10, 25 and 40 add up to 75, the total that pays for the whole picture.
    explicit FakeVitrage(platform::FrameLoop* loop) : runTimer(loop), bonus(loop), soon(loop) {
        for (int target : {10, 25, 40}) {
            VT::VitrageMissionData mission;
            mission.targetPoints = target;
            progress.missions.push_back(mission);
        }
    }
    // Several tests check a view straight after SetValue with no frame between, so they rely on
    // subscribers being told at once.
    rx::ReactiveProperty<bool> active{false}, comingSoon{false}, redDot{false};
    rx::ReactiveProperty<int> mission{0};
    rx::ReactiveProperty<int32_t> points{0};
    Core::TimerV2 runTimer, bonus, soon;
    VT::VitrageProgressData progress;
    // One entry per request to open the window, in order, so comparing the whole list checks the
    // number of requests as well as their source.
    std::vector<std::string> windowSources;

    const VT::VitrageProgressData* vitrageProgressData() const override { return &progress; }
    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const override { return comingSoon; }
    const rx::IReadOnlyReactiveProperty<bool>& IsRedDotActiveRx() const override { return redDot; }
    const rx::IReadOnlyReactiveProperty<int>& currentMissionIndex() const override { return mission; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentPoints() const override { return points; }
    Core::ITimer* timer() override { return &runTimer; }
    Core::ITimer* bonusTimer() override { return &bonus; }
    Core::ITimer* comingSoonTimer() override { return &soon; }
    void ShowWindowEnqueue(const std::string& source) override { windowSources.push_back(source); }
    // The merge screen plays no part in these tests, so binding and unbinding do nothing.
    void BindMergeScreen(std::shared_ptr<const Orchardy::Scripts::MergeField::IReadOnlyMergeFieldState>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IMergeFieldService>,
                         std::shared_ptr<Orchardy::Scripts::Orders::IItemStorageService>,
                         std::shared_ptr<Orchardy::Scripts::Orders::IOrdersService>) override {}
    void UnbindMergeScreen() override {}

    // What the main window asks of the pieces and missions.
    std::vector<int32_t> used;
    // piece is the index handed out as the one to set now, and nextPiece is the next one to draw.
    // Draws just count upwards, which keeps the "random" pieces predictable. A test that starts
    // with pieces already set has to keep both clear of the indices in used.
    int piece = 0, nextPiece = 1;
    // Holds the withReward argument of each completion, so a list equal to {true} shows that the
    // event was completed exactly once and with its reward.
    std::vector<bool> completions;
    const std::vector<int32_t>& usedPieces() const override { return used; }
    VT::VitrageConfig picture{"vitrage_orchard", "VitrageOrchardView"};
    const VT::VitrageConfig* currentVitrageConfig() const override { return &picture; }
    // Seen already unless a test says otherwise, so the flow starts at once.
    bool howToShown = true;
    bool isHowToShown() const override { return howToShown; }
    void isHowToShown(bool value) override { howToShown = value; }
    int GetCurrentPieceIndex() override { return piece; }
    int GetNextRandomPiece() override {
        // The + 1 counts the piece that is being set but is not yet in used. With three missions
        // and used empty, 1 < 3 and piece 1 is drawn; with two pieces in used, 3 >= 3 and the
        // answer is -1, meaning none is left. The counter does not advance on -1.
        piece = used.size() + 1 >= progress.missions.size() ? -1 : nextPiece++;
        return piece;
    }
    // Spends the target of the current mission and keeps the remainder, so 40 points become 30
    // after the first mission and 5 after the second. The index stops at the last mission instead
    // of running past the list, so after the final one only the size of used tells that it is
    // done. The mission index must be valid on entry, as it is used unchecked.
    task::Task<void> CompleteCurrentMission(int usedShardIndex) override {
        const int index = mission.Value();
        // The target is read through the index taken above, before the mission moves on.
        // Subscribers to points are told while the old mission is still current.
        points.SetValue(points.Value() - progress.missions[static_cast<size_t>(index)].targetPoints);
        if (index + 1 < static_cast<int>(progress.missions.size())) mission.SetValue(index + 1);
        used.push_back(usedShardIndex);
        co_return;
    }
    task::Task<void> CompleteEvent(bool withReward) override {
        completions.push_back(withReward);
        co_return;
    }
};

// The paths in a component's fields start at the node that carries it: "Button/Timer" is looked up
// from the badge's root. Renaming a node here means changing the path as well.
constexpr const char* kBadge = R"({"name": "Badge", "components": [{"type": "RectTransform", "sizeDelta": [170, 170]},
  {"type": "VitrageBadge", "button": "Button", "timerText": "Button/Timer", "redDot": "Button/RedDot"}],
  "children": [{"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "RedDot", "components": [{"type": "RectTransform"}, {"type": "RedNotifier"}]}]}]})";

// Done is a sibling of Progress under Card, not its child, so the bar can be switched off while
// the done button is on. Both timers carry their own Text child, which their "view" path names.
constexpr const char* kWidget = R"({"name": "Widget", "components": [{"type": "RectTransform", "sizeDelta": [170, 200]},
  {"type": "VitrageWidget", "button": "Card", "doneButton": "Card/Done", "redDot": "Card/RedDot", "regularTimer": "Card/Timer",
   "bonusTimer": "Card/Bonus", "progressBar": "Card/Progress"}],
  "children": [{"name": "Card", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "TimerView", "view": "Text"}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Bonus", "components": [{"type": "RectTransform"}, {"type": "TimerView", "view": "Text"}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Progress", "components": [{"type": "RectTransform", "sizeDelta": [150, 40]}, {"type": "RectProgressBar", "fill": "Fill", "progressText": "Value"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                  {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Done", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "RedDot", "components": [{"type": "RectTransform"}]}]}]})";

// The base is built first, so its component registry and loop already exist when the registration
// and the fake use them. The views receive the same shared fake that the test goes on changing.
struct ViewWorld : testsupport::ScreenshotWorld {
    ViewWorld() : ScreenshotWorld(540, 960) {
        // The templates name component types such as VitrageBadge, so these have to be registered
        // before anything is spawned.
        vitragetest::RegisterVitrageWindowComponents(*components, &sprites);
    }
    // Runs whole frames of 1/60 s, rounded to the nearest count: 0.1 gives 6 frames, and 0.08
    // gives 4.8 and so 5. Zero runs none. Since time is simulated, a step of many seconds does not
    // wait for them.
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) loop.RunFrame(1.0f / 60);
    }
    std::shared_ptr<FakeVitrage> vitrage = std::make_shared<FakeVitrage>(&loop);
};

// Takes one badge through announced, running and over. The first half is checked without stepping
// a frame, so the badge has to follow its flags as they change.
TEST(VitrageBadge, SaysComingSoonWhileAnnouncedThenCountsTheRunDown) {
    ViewWorld world;
    world.vitrage->comingSoon.SetValue(true);
    auto* badge = world.Spawn("badge", kBadge)->GetComponent<VT::VitrageBadge>();
    // The event is handed over before Setup, which needs it to read the flags and subscribe.
    badge->Construct(world.vitrage);
    badge->Setup();
    EXPECT_TRUE(badge->node().activeSelf());
    EXPECT_EQ(badge->timerText()->text(), "Coming Soon");
    EXPECT_FALSE(badge->redDot()->node().activeSelf());
    world.vitrage->redDot.SetValue(true);
    EXPECT_TRUE(badge->redDot()->node().activeSelf()) << "the dot follows the event";

    // The timer is started before active turns true, so there is time left to show once the badge
    // switches to the countdown. Between the next two lines neither flag is set, a state in which
    // the badge is hidden, so this also covers coming back from it.
    world.vitrage->runTimer.Start(std::chrono::hours(50));
    world.vitrage->comingSoon.SetValue(false);
    world.vitrage->active.SetValue(true);
    world.Step(0.1f);
    EXPECT_NE(badge->timerText()->text(), "Coming Soon");
    // The expected text is built from the timer's present value, so the check does not depend on
    // how much time the frames above used up.
    EXPECT_EQ(badge->timerText()->text(), Core::TimeConverter::ToCountdown(world.vitrage->runTimer.leftTimeRx().Value()));
    Click(badge->button());
    EXPECT_EQ(world.vitrage->windowSources, std::vector<std::string>{"badge_click"});
    world.vitrage->active.SetValue(false);
    EXPECT_FALSE(badge->node().activeSelf()) << "neither announced nor running: gone";
}

// Walks one widget through several mission and points pairs. The done button takes over from the
// bar as soon as the points reach the target, so 9 of 10 shows the bar and 10 of 10 shows the
// button.
TEST(VitrageWidget, TheBarFollowsTheCurrentMissionAndGivesWayToTheDoneButtonAtItsTarget) {
    ViewWorld world;
    world.vitrage->active.SetValue(true);
    auto* widget = world.Spawn("widget", kWidget)->GetComponent<VT::VitrageWidget>();
    widget->Construct(world.vitrage);
    widget->Setup();
    auto* value = widget->progressBar()->node().Find("Value")->GetComponent<platform::ui::Text>();
    struct Case {
        int mission, points;
        bool bar, done;
        std::string text;
    };
    // The rows run on the same widget, so their order matters: going from 30 points on mission 0
    // to 12 on mission 1 also checks that the bar comes back after the done button.
    for (const Case& c : {Case{0, 0, true, false, "0/10"}, Case{0, 9, true, false, "9/10"}, Case{0, 10, false, true, ""},
                          Case{0, 30, false, true, ""}, Case{1, 12, true, false, "12/25"}, Case{2, 39, true, false, "39/40"}}) {
        world.vitrage->mission.SetValue(c.mission);
        world.vitrage->points.SetValue(c.points);
        // Both values are set by now and no frame has run, so the view has to be right from the
        // change notifications alone.
        EXPECT_EQ(widget->progressBar()->node().activeSelf(), c.bar) << c.mission << ":" << c.points;
        EXPECT_EQ(widget->doneButton()->node().activeSelf(), c.done) << c.mission << ":" << c.points;
        if (c.bar) {
            EXPECT_EQ(value->text(), c.text) << "at once, no tween";
        }
    }
    // The last row left mission 2 current, whose target is 40, so one more point brings up the
    // done button for the clicks below.
    world.vitrage->points.SetValue(40);
    ASSERT_TRUE(widget->doneButton()->node().activeSelf());
    Click(widget->doneButton());
    Click(widget->button());
    // Both buttons ask for the window with the same source, hence two equal entries.
    EXPECT_EQ(world.vitrage->windowSources, (std::vector<std::string>{"badge_click", "badge_click"}));
}

// Exactly one of the two countdowns is on at any checked moment. The swap is checked right after
// Start and Stop with no frame between, so it must come from the bonus timer's own notifications.
TEST(VitrageWidget, TheBonusCountdownStandsInForTheEventsWhileItRuns) {
    ViewWorld world;
    world.vitrage->active.SetValue(true);
    world.vitrage->runTimer.Start(std::chrono::hours(30));
    auto* widget = world.Spawn("widget", kWidget)->GetComponent<VT::VitrageWidget>();
    widget->Construct(world.vitrage);
    widget->Setup();
    EXPECT_TRUE(widget->regularTimer()->node().activeSelf());
    EXPECT_FALSE(widget->bonusTimer()->node().activeSelf());
    world.vitrage->bonus.Start(std::chrono::minutes(20));
    EXPECT_FALSE(widget->regularTimer()->node().activeSelf());
    EXPECT_TRUE(widget->bonusTimer()->node().activeSelf());
    world.vitrage->bonus.Stop(false);
    EXPECT_TRUE(widget->regularTimer()->node().activeSelf()) << "the event's countdown comes back";
    EXPECT_FALSE(widget->bonusTimer()->node().activeSelf());
    // The run timer still has its hours left here, so it is the active flag and not the time that
    // hides the widget.
    world.vitrage->active.SetValue(false);
    EXPECT_FALSE(widget->node().activeSelf());
}

TEST(VitrageWidget, ASecondArrivalRestartsThePulseFromRest) {
    ViewWorld world;
    world.vitrage->active.SetValue(true);
    auto* widget = world.Spawn("widget", kWidget)->GetComponent<VT::VitrageWidget>();
    widget->Construct(world.vitrage);
    widget->Setup();
    platform::scene::Node* anchor = widget->animationAnchor();
    // With 0 of 10 points the bar is the visible part, and it is the node that pulses.
    ASSERT_EQ(anchor, &widget->progressBar()->node());
    widget->PlayOnCollectAnimation();
    // Five frames, which lands in the middle of the first pulse while the bar is still enlarged.
    world.Step(0.08f);
    EXPECT_GT(anchor->localScale().x, 1.05f);
    widget->PlayOnCollectAnimation();
    // Checked before any frame runs, so the reset must happen inside the call. A second pulse that
    // started from the enlarged scale would take that size as its rest and leave the bar too big
    // after several quick arrivals.
    EXPECT_FLOAT_EQ(anchor->localScale().x, 1.0f) << "set back to rest before the second pulse";
    world.Step(0.1f);
    EXPECT_GT(anchor->localScale().x, 1.1f);
    // Together with the step above this makes 0.3 s since the second call, by which time the pulse
    // has ended at normal size.
    world.Step(0.2f);
    EXPECT_NEAR(anchor->localScale().x, 1.0f, 1e-4);
}

// The main window from its shipped template, opened over the fake run and
// injected as the game's container injects it.
struct MainWindowWorld : ViewWorld {
    MainWindowWorld() {
        // The shipped window template uses shared window and localization components on top of
        // those registered by the base, so they are added before Open can spawn it.
        Core::RegisterWindowComponents(*components);
        Core::RegisterLocalizationComponents(*components);
        // Bound under the interface, because the window asks for the event by that type and must
        // not know the fake. The container is started after the bindings and before the first
        // injection.
        game.BindInstance<VT::IVitrageSpecialEvent>(vitrage);
        game.BindInstance(broker);
        game.Start(loop);
    }
    // The game's broker: what the window reports on.
    std::shared_ptr<rx::MessageBroker> broker = std::make_shared<rx::MessageBroker>();
    // Declared after the broker and so destroyed before it. Both go before the base's loop, scene
    // and fake event.
    di::Container game;
    // The order counts: spawn, inject, set the picture loader, Setup, then OnShowed. Setup needs
    // the injected event, and the loader has to be in place before the window asks for its
    // picture. Returns null when the template cannot be spawned, which is why callers assert on
    // the result before using it.
    VT::VitrageMainWindow* Open() {
        platform::scene::Node* made = SpawnFile(testsupport::SourceDir() / "assets" / "events" / "vitrage" / "VitrageMainWindow.json");
        if (!made) return nullptr;
        auto* window = made->GetComponent<VT::VitrageMainWindow>();
        game.Inject(*window);
        // The pictures from their shipped templates, as the content references make them in the game.
        window->SetPictureLoader([this](const std::string& assetRef, platform::scene::Node& parent) -> VT::ConcreteVitrage* {
            const auto file = testsupport::SourceDir() / "assets" / "events" / "vitrage" / "pictures" / (assetRef + ".json");
            const auto loaded = templates.LoadFile(assetRef, file);
            // A missing or broken picture template gives the window a null picture instead of
            // stopping the test here. The lambda captures this world, so the window must not
            // outlive it.
            if (!loaded.ok()) return nullptr;
            platform::scene::Node* picture = templates.Instantiate(*loaded.value, parent);
            return picture ? picture->GetComponent<VT::ConcreteVitrage>() : nullptr;
        });
        window->Setup(VT::VitrageMainWindowData{});
        window->OnShowed();
        return window;
    }
    // Two pieces set and the third, last mission's currency in hand.
    void AtLastMission() {
        // Call this before Open, so that the window sees the state from the start. 40 is exactly
        // the third target, so completing that mission leaves nothing over.
        vitrage->active.SetValue(true);
        vitrage->mission.SetValue(2);
        vitrage->used = {0, 1};
        vitrage->piece = 2;
        vitrage->points.SetValue(40);
    }
    // Reads the label through the bar's node and relies on the template having a Text somewhere
    // below it.
    std::string Counter(VT::VitrageMainWindow* window) {
        return window->progressBar()->node().GetComponentInChildren<platform::ui::Text>(true)->text();
    }
};

// Each row opens the window with a sum and lets the flow spend it until it no longer covers a
// target. For 40: 40 - 10 = 30, 30 - 25 = 5, and 5 < 40 stops it on the third mission. For 75: 65,
// then 40, then 0, which pays for all three.
TEST(VitrageMainWindow, TheCurrencyInHandCompletesTheMissionsItPaysFor) {
    // Targets 10, 25, 40.
    struct Case {
        int32_t points;
        int missionAfter;
        size_t piecesSet;
        std::string counter;
        bool completed;
    } cases[] = {
        {0, 0, 0, "0/10", false},   // nothing in hand: no flow
        {7, 0, 0, "7/10", false},   // short of the target: the bar fills to it
        {10, 1, 1, "0/25", false},  // exactly the target: one mission, nothing left
        {40, 2, 2, "5/40", false},  // two missions, the remainder on the third
        {75, 2, 3, "40/40", true},  // every mission: the picture completes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // A new world per row, because the flow changes the mission, the points and the used
        // pieces for good.
        MainWindowWorld world;
        world.vitrage->active.SetValue(true);
        world.vitrage->points.SetValue(c.points);
        auto* window = world.Open();
        ASSERT_NE(window, nullptr);
        // One mission takes between five and six seconds from filling the bar to the next view's
        // fill, so 25 seconds leaves room for three and for the completed picture's ending.
        world.Step(25);
        EXPECT_FALSE(window->isFlowRunning());
        EXPECT_EQ(world.vitrage->mission.Value(), c.missionAfter);
        EXPECT_EQ(world.vitrage->used.size(), c.piecesSet);
        for (int32_t piece : world.vitrage->used) EXPECT_TRUE(window->picture()->IsPieceShown(piece));
        if (!c.completed) {
            EXPECT_EQ(world.Counter(window), c.counter);
            EXPECT_EQ(window->missionState(static_cast<size_t>(c.missionAfter)), VT::EVitrageMissionState::InProgress);
        }
        // An empty list also matters: a run that stops short must not complete the event.
        EXPECT_EQ(world.vitrage->completions, c.completed ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(window->playButtonText()->text(), c.completed ? "OK" : "Play");
        EXPECT_EQ(window->grandPrize()->activeSelf(), !c.completed);
        // Whether or not a flow ran, the player must end up with a window that can be closed and
        // played from.
        EXPECT_TRUE(window->close()->interactable());
        EXPECT_TRUE(window->playButton()->interactable());
    }
}

// Destroys the window while the last piece is flying and checks that the mission and the grand
// prize are paid regardless. The payment must not hang on an animation whose view can disappear.
TEST(VitrageMainWindow, TheLastMissionsPrizeIsPaidEvenWhenTheWindowGoesMidFlight) {
    MainWindowWorld world;
    world.AtLastMission();
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    // The bar needs about 1.5 s and the flight ends after about 3.3 s, so 2 s falls inside the
    // flight. The asserts below confirm that moment, as the test would prove nothing if the
    // mission had already been paid.
    world.Step(2.0f);
    ASSERT_TRUE(window->isFlowRunning());
    ASSERT_TRUE(window->picture()->IsPieceShown(2)) << "the bar filled and the piece is in flight";
    ASSERT_EQ(world.vitrage->used.size(), 2u) << "not set yet";
    // From here on the window and its picture are gone, so only the fake may be read.
    platform::scene::Object::DestroyImmediate(&window->node());
    // Frames keep running so that a leftover animation step or a second payment would have its
    // chance to show up.
    world.Step(5);
    EXPECT_EQ(world.vitrage->used, (std::vector<int32_t>{0, 1, 2})) << "the mission was still completed";
    EXPECT_EQ(world.vitrage->completions, std::vector<bool>{true}) << "and the grand prize still paid";
}

// Covers a run whose missions are all done but whose event was never completed. The mission index
// still says 2 and the points still cover its target, so these two alone would start another flow;
// the number of used pieces has to decide.
TEST(VitrageMainWindow, APictureWithEveryPieceSetCompletesInsteadOfFlowingAgain) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    world.vitrage->mission.SetValue(2);
    world.vitrage->used = {0, 1, 2};
    world.vitrage->points.SetValue(40);
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    world.Step(5);
    EXPECT_EQ(world.vitrage->used.size(), 3u) << "no mission paid twice";
    // A mission paid again would have taken its target of 40 and left 0.
    EXPECT_EQ(world.vitrage->points.Value(), 40);
    EXPECT_EQ(world.vitrage->completions, std::vector<bool>{true});
    EXPECT_EQ(window->playButtonText()->text(), "OK");
}

TEST(VitrageMainWindow, APieceOutsideThePictureSkipsItsFlightButTheMissionCompletes) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    // -1 is also what the fake hands out when no piece is left.
    world.vitrage->piece = -1;
    world.vitrage->points.SetValue(10);
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    world.Step(5);
    // The index is passed on unchanged, so progress is recorded even though no piece of the
    // picture belongs to it.
    EXPECT_EQ(world.vitrage->used, std::vector<int32_t>{-1});
    EXPECT_EQ(world.vitrage->mission.Value(), 1);
    for (int i = 0; i < window->picture()->pieceCount(); ++i) EXPECT_FALSE(window->picture()->IsPieceShown(i)) << i;
}

} // namespace

namespace {

// Reads from the material that all the pieces share, so one value speaks for the whole picture.
float PropertyOf(const VT::ConcreteVitrage& picture, const char* name) {
    return picture.sharedMaterial()->GetFloat(platform::render::MaterialProperty::Id(name));
}

TEST(ConcreteVitrage, SetUpShowsOnlyTheWonPiecesOnOneSharedMaterialWithTheLightHidden) {
    // The empty list covers a new run, and {4, 9} covers pieces that are neither first nor next to
    // each other, so a view that showed the first two pieces would fail.
    for (const std::vector<int32_t>& used : {std::vector<int32_t>{}, std::vector<int32_t>{4, 9}}) {
        MainWindowWorld world;
        world.vitrage->active.SetValue(true);
        world.vitrage->used = used;
        auto* window = world.Open();
        ASSERT_NE(window, nullptr);
        VT::ConcreteVitrage* picture = window->picture();
        // An assert, because the index 10 used further down is valid only with 11 pieces.
        ASSERT_EQ(picture->pieceCount(), 11);
        for (int i = 0; i < picture->pieceCount(); ++i) {
            EXPECT_EQ(picture->IsPieceShown(i), std::find(used.begin(), used.end(), i) != used.end()) << i;
            // Compares the instances and not their values. With one shared instance, a single
            // write of the light or the fade reaches every piece.
            EXPECT_EQ(picture->pieceAt(i)->sharedMaterialInstance(), picture->sharedMaterial()) << i;
        }
        // -10 is the value at which the picture is dark; the lighting later runs through values
        // from 0 up to 1.2.
        EXPECT_FLOAT_EQ(PropertyOf(*picture, "_Propagation"), -10);
        const platform::Vector4 epicenter = picture->sharedMaterial()->GetVector(platform::render::MaterialProperty::Id("_EpicenterPos"));
        // The light is set to spread from the centre of the last piece, index 10 of 11.
        const platform::Vector3 last = picture->pieceAt(10)->bounds().center;
        EXPECT_NEAR(epicenter.x, last.x, 1e-3);
        EXPECT_NEAR(epicenter.y, last.y, 1e-3);
        const platform::Vector4 size = picture->sharedMaterial()->GetVector(platform::render::MaterialProperty::Id("_MeshSize"));
        EXPECT_GT(size.x, picture->pieceAt(0)->bounds().size().x * 3) << "the box around every piece, not one piece";
        EXPECT_GT(size.y, picture->pieceAt(0)->bounds().size().y * 2);
    }
}

TEST(ConcreteVitrage, AWonPieceFliesFromTheIconGrowsOverThePictureAndLandsInItsSlot) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    world.vitrage->piece = 3;
    world.vitrage->points.SetValue(10);
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    VT::ConcreteVitrage* picture = window->picture();
    platform::view::MeshRenderer* piece = picture->pieceAt(3);
    // The slot is noted before the flight, since the bounds move with the piece afterwards and
    // could no longer serve as the expected place.
    const platform::Vector3 slot = piece->bounds().center;
    const platform::Vector3 centre = picture->node().position();
    // 92 frames: 90 for the bar and two more to get just inside the flight, while the piece is
    // still tiny and beside the icon.
    world.Step(1.5f + 2.0f / 60);  // the bar fills and punches its counter
    platform::scene::Node* holder = picture->tempPieceWrapper();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(piece->node().parent(), holder) << "in flight on the holder";
    EXPECT_TRUE(piece->node().activeSelf());
    EXPECT_LT(holder->localScale().x, 0.3f) << "starts from nothing";
    const platform::Vector3 start = window->pieceIcon()->node().position();
    EXPECT_LT(std::hypot(holder->position().x - start.x, holder->position().y - start.y), 80.0f) << "beside the next piece's icon";
    // Now about 2.7 s in, when the holder has reached the middle of the picture and its full 1.5
    // scale.
    world.Step(1.2f);
    EXPECT_NEAR(holder->localScale().x, 1.5f, 0.02f) << "held large over the picture";
    EXPECT_NEAR(holder->position().x, centre.x, 1.0f);
    EXPECT_NEAR(holder->position().y, centre.y, 1.0f);
    // About 3.3 s in, just after landing, so the impact effects that start on landing are still
    // playing when they are checked.
    world.Step(0.6f);
    EXPECT_EQ(piece->node().parent(), &picture->node()) << "back in the picture once landed";
    EXPECT_NEAR(piece->bounds().center.x, slot.x, 0.5f);
    EXPECT_NEAR(piece->bounds().center.y, slot.y, 0.5f);
    // The holder was scaled to 1.5, so the piece must lose that scale when it goes back to the
    // picture, or it would no longer fit its slot.
    EXPECT_NEAR(piece->node().lossyScale().x, 1.0f, 1e-3);
    auto* vfx = picture->node().GetComponentInChildren<VT::VitragePieceImpactVfx>(true);
    ASSERT_NE(vfx, nullptr);
    EXPECT_TRUE(vfx->wave()->isPlaying());
    EXPECT_TRUE(vfx->pieceHighlight()->isPlaying());
    // Compares mesh pointers: the effect has to be given the mesh of the piece that landed, not
    // keep one of its own.
    EXPECT_EQ(vfx->pieceHighlight()->renderer.mesh, piece->mesh()) << "the flash takes the piece's shape";
    EXPECT_EQ(vfx->stars(0)->shape.mesh, piece->mesh());
    EXPECT_EQ(vfx->stars(1)->shape.type, platform::particles::ShapeModule::Type::Mesh);
    EXPECT_TRUE(world.vitrage->used.empty()) << "the mission is paid after the pause and its view's own completion";
    world.Step(2.0f);
    EXPECT_EQ(world.vitrage->used, std::vector<int32_t>{3});
}

// Changes the group's alpha frame by frame and counts the writes to the materials. An unchanged
// alpha costs nothing, while the first frame writes even at full alpha, because the materials have
// not been given a value yet.
TEST(ConcreteVitrage, TheFadeIsCopiedIntoBothMaterialsOnlyOnFramesItMoved) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    VT::ConcreteVitrage* picture = window->picture();
    auto* group = window->node().Find("Content")->GetComponent<platform::ui::CanvasGroup>();
    const uint16_t alpha = platform::render::MaterialProperty::Id("_Alpha");
    // The window's own grow-in moves nothing in this group, so only the writes below change it.
    struct Step {
        float alpha;
        // The running total and not the writes of one step: 1, 1, 2, 2, 2, 3, 4. 0.4f and
        // 0.4000001f are different floats, yet the total stays at 2, so the comparison must allow
        // for tiny differences.
        int writesAfter;
    } steps[] = {{1.0f, 1}, {1.0f, 1}, {0.4f, 2}, {0.4f, 2}, {0.4000001f, 2}, {0.0f, 3}, {1.0f, 4}};
    group->alpha = 1.0f;
    const int before = picture->alphaWrites();
    // Holds only because Open runs no frame. A step added above this line would break the counts
    // below.
    ASSERT_EQ(before, 0) << "nothing written before the first frame";
    for (const Step& s : steps) {
        group->alpha = s.alpha;
        world.loop.RunFrame(1.0f / 60);
        EXPECT_EQ(picture->alphaWrites(), s.writesAfter) << s.alpha;
        // The two fallbacks differ on purpose: if neither material had the property, -1 would be
        // compared with -2 and the check would fail instead of passing by accident.
        EXPECT_FLOAT_EQ(picture->sharedMaterial()->GetFloat(alpha, -1), picture->backgroundMaterial()->GetFloat(alpha, -2));
        // The tolerance has to cover the step to 0.4000001, where the material keeps the 0.4
        // written before.
        EXPECT_NEAR(picture->sharedMaterial()->GetFloat(alpha, -1), s.alpha, 1e-6);
    }
}

TEST(ConcreteVitrage, TheLastPieceLightsThePictureUpToItsFullPropagation) {
    MainWindowWorld world;
    world.AtLastMission();
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    VT::ConcreteVitrage* picture = window->picture();
    // 2.5 s is after the bar has filled and before the piece lands.
    world.Step(1.5f + 1.0f);
    EXPECT_FLOAT_EQ(PropertyOf(*picture, "_Propagation"), -10) << "dark while the last piece flies";
    float last = -1;
    bool rose = false;
    // Stops on the frame that completes the event, so the value checked after the loop is the one
    // the prize was paid at. The limit of 600 frames, ten seconds, keeps a flow that never
    // completes from hanging the test.
    for (int i = 0; i < 600 && world.vitrage->completions.empty(); ++i) {
        world.loop.RunFrame(1.0f / 60);
        const float now = PropertyOf(*picture, "_Propagation");
        // Skips the dark value of -10, so that only the spreading itself is held to the range and
        // the rising order.
        if (now >= 0) {
            EXPECT_GE(now + 1e-5f, last) << "never falls back";
            EXPECT_LE(now, 1.2f + 1e-5f);
            // Needs at least one frame strictly between the two ends; a jump from dark straight to
            // 1.2 would leave this false.
            rose = rose || (now > 0.1f && now < 1.1f);
            last = now;
        }
    }
    EXPECT_TRUE(rose) << "it spreads over frames";
    EXPECT_FLOAT_EQ(PropertyOf(*picture, "_Propagation"), 1.2f);
    EXPECT_EQ(world.vitrage->completions, std::vector<bool>{true});
}

TEST(ConcreteVitrage, EveryPieceHasItsOwnDrawnIconAndAnIndexOutsideThemIsRefused) {
    MainWindowWorld world;
    // The sheet is loaded before the window opens, because the window looks up its icon while
    // opening.
    ASSERT_TRUE(world.sprites.extra.Load(testsupport::SourceDir() / "assets" / "events" / "vitrage" / "VitragePiecesAtlas.json",
                                         world.textures, world.scale()));
    world.vitrage->active.SetValue(true);
    world.vitrage->piece = 4;
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    VT::ConcreteVitrage* picture = window->picture();
    std::set<std::string> names;
    for (int index = 0; index < picture->pieceCount(); ++index) {
        const platform::render::Sprite* icon = picture->GetIconAt(index);
        ASSERT_NE(icon, nullptr) << index;
        EXPECT_TRUE(icon->texture) << index << " is drawn";
        // A set keeps equal names once, so its final size equals the piece count only if all the
        // names differ.
        names.insert(icon->name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(picture->pieceCount())) << "no two pieces share an icon";
    platform::ui::Image* shown = window->pieceIcon();
    ASSERT_NE(shown->sprite(), nullptr);
    EXPECT_EQ(shown->sprite()->name, picture->GetIconAt(4)->name) << "the window shows the next piece's icon";
    // White leaves the sprite's own colours as drawn. The tint is used only when there is no icon,
    // as the next test shows.
    EXPECT_EQ(shown->color(), platform::Color::White()) << "in its own colours";

    // Clears what opening the window may have logged, so that the count below belongs to these
    // three calls.
    platform::Log::ClearRecent();
    // One index below the range, the first one past its end, and one far outside.
    for (int index : {-1, picture->pieceCount(), 40}) EXPECT_EQ(picture->GetIconAt(index), nullptr) << index;
    int refusals = 0;
    for (const auto& line : platform::Log::RecentLines())
        if (line.find("out of range") != std::string::npos) ++refusals;
    EXPECT_EQ(refusals, 3) << "each refusal is logged";
}

// The same opening as above but without loading the sheet. A missing icon must not leave the slot
// meaningless, so the image has no sprite and takes the colour of the next piece.
TEST(ConcreteVitrage, WithoutItsSheetTheIconFallsBackToThePiecesGlass) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    world.vitrage->piece = 7;
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->picture()->GetIconAt(7), nullptr) << "no sheet loaded";
    EXPECT_EQ(window->pieceIcon()->sprite(), nullptr);
    EXPECT_EQ(window->pieceIcon()->color(), window->picture()->pieceAt(7)->color());
}

} // namespace

namespace {

// Targets 10, 25, 40; each mission pays one reward, the first a bonus reward as well.
void GiveRewards(FakeVitrage& vitrage) {
    // Has to run before Open, so that the mission views are built with these rewards.
    for (auto& mission : vitrage.progress.missions)
        mission.rewards = {Orchardy::Scripts::Rewards::PendingRewardData(Orchardy::Scripts::Rewards::ERewardType::CoinCurrency, "CoinCurrency1", 5)};
    // Only the first mission gets a bonus reward, which is why the width test expects one bonus
    // slot in view 0 and none in view 1.
    vitrage.progress.missions[0].bonusRewards = {
        Orchardy::Scripts::Rewards::PendingRewardData(Orchardy::Scripts::Rewards::ERewardType::GemCurrency, "GemCurrency1", 1)};
}

// Opens with mission 0 complete, 1 current and 2 still to come, so one window shows all three
// kinds of view. With 0 points no flow starts, and the widths change only with the bonus timer.
TEST(VitrageMissionView, WidthsFollowTheBonusTimeExceptOnCompleteMissions) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    world.vitrage->mission.SetValue(1);
    world.vitrage->used = {0};
    GiveRewards(*world.vitrage);
    // Already running when the window opens, yet the bonus part slides in only after a delay.
    world.vitrage->bonus.Start(std::chrono::minutes(20));
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    VT::VitrageMissionView* complete = window->missionView(0);
    VT::VitrageMissionView* current = window->missionView(1);
    VT::VitrageMissionView* later = window->missionView(2);
    ASSERT_TRUE(complete && current && later);
    EXPECT_FALSE(window->missionView(3)->node().activeSelf()) << "a view past the run's missions stays out";
    EXPECT_EQ(complete->shownRewardSlots(), 1u) << "the spare slot hides";
    EXPECT_EQ(complete->shownBonusRewardSlots(), 1u);
    EXPECT_EQ(current->shownBonusRewardSlots(), 0u);
    EXPECT_FLOAT_EQ(current->inProgressFill(), 1.0f);
    EXPECT_FLOAT_EQ(later->inProgressFill(), 0.0f);
    struct Moment {
        const char* what;
        // Seconds since the previous row, not since opening: the second check comes 0.4 + 0.6 =
        // 1.0 s in. By then the current and later views have grown from 201 to 304, while the
        // complete one stays at 181.
        float after;
        float complete, current, later;
        float bonusAlpha;
    } moments[] = {
        {"before the half second", 0.4f, 181, 201, 201, 0},
        {"the bonus slid in", 0.6f, 181, 304, 304, 1},
    };
    for (const Moment& m : moments) {
        world.Step(m.after);
        SCOPED_TRACE(m.what);
        EXPECT_FLOAT_EQ(complete->width(), m.complete);
        EXPECT_FLOAT_EQ(current->width(), m.current);
        EXPECT_FLOAT_EQ(later->width(), m.later);
        EXPECT_NEAR(current->bonusHolder()->alpha, m.bonusAlpha, 1e-3);
    }
    EXPECT_NEAR(current->bonusHolderRect()->anchoredPosition().x, current->bonusShownPosX(), 0.5f);
    // The bonus part waits to the left of its shown place, so it slides in towards the right.
    EXPECT_LT(current->bonusHiddenPosX(), current->bonusShownPosX());
    world.vitrage->bonus.Stop(false);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(complete->width(), 181) << "complete stays narrow";
    EXPECT_FLOAT_EQ(current->width(), 201);
    EXPECT_FLOAT_EQ(later->width(), 201);
    EXPECT_NEAR(current->bonusHolder()->alpha, 0, 1e-3);
    EXPECT_NEAR(current->bonusHolderRect()->anchoredPosition().x, current->bonusHiddenPosX(), 0.5f);
}

TEST(VitrageMissionView, AMissionCompletedInTheWindowPopsItsCompleteLookAndTheNextFillsIn) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    world.vitrage->points.SetValue(10);
    GiveRewards(*world.vitrage);
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    VT::VitrageMissionView* first = window->missionView(0);
    VT::VitrageMissionView* second = window->missionView(1);
    // The bar, then the flight with its pause, then a tenth of a second: the piece has landed, but
    // the view's own completion is still running.
    world.Step(1.5f + 2.7f + 0.1f);
    EXPECT_FALSE(first->isComplete()) << "its fill is still running";
    // By 5.3 s the complete look has settled, so its width and scale can be compared with their
    // final values.
    world.Step(1.0f);
    EXPECT_TRUE(first->isComplete());
    EXPECT_FLOAT_EQ(first->width(), 181);
    EXPECT_TRUE(first->completeStateHolder()->activeSelf());
    EXPECT_NEAR(first->completeStateHolder()->localScale().x, 1.0f, 1e-3);
    EXPECT_FALSE(first->node().Find("Rewards")->activeSelf()) << "its rewards gave way";
    EXPECT_FALSE(first->bonusHolderRect()->node().activeSelf());
    // The next view starts to fill only after the first has completed, and is full by about 5.9 s.
    world.Step(0.6f);
    EXPECT_FLOAT_EQ(second->inProgressFill(), 1.0f);
    EXPECT_EQ(world.vitrage->used.size(), 1u);
}

TEST(VitrageMainWindow, TheStripScrollsSoTheJustCompletedMissionSitsSecond) {
    MainWindowWorld world;
    world.vitrage->active.SetValue(true);
    // Adds 8 to the 3 missions to make 11, one for each piece of the picture, so the strip is
    // wider than its viewport and can scroll.
    for (int i = 0; i < 8; ++i) world.vitrage->progress.missions.push_back(world.vitrage->progress.missions.back());
    world.vitrage->mission.SetValue(5);
    world.vitrage->used = {0, 1, 2, 3, 4};
    // Keeps the draws clear of pieces 0 to 5, which are set or up next.
    world.vitrage->nextPiece = 6;
    world.vitrage->piece = 5;
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    world.Step(0.1f);
    // Views before the current one are complete (181 wide); the current one is 201.
    const float opened = window->missionsContent()->anchoredPosition().x;
    // Mission 5 is current, so four widths are scrolled away: -201 * 4 = -804. The current
    // mission's width is used for all four, although the completed views are narrower.
    EXPECT_FLOAT_EQ(opened, -201.0f * 4) << "the current mission's width times the missions before the one ahead of it";
    world.vitrage->points.SetValue(0);
    // The offset at which the strip's end meets the viewport's edge, and so the furthest it can
    // scroll. The opening offset lies above it, which shows that the -804 was not cut short by
    // that limit.
    const float lowest = -(window->missionsContent()->rect().width - window->missionsViewPort()->rect().width);
    EXPECT_LT(lowest, opened) << "the strip is wider than its viewport";
}

TEST(VitrageGrandPrizeView, ListsThePrizeAndFillsWhenThePictureCompletes) {
    MainWindowWorld world;
    world.AtLastMission();
    // Set before Open, so that the view can list the prize while it is set up.
    world.vitrage->progress.GrandPrize = {
        Orchardy::Scripts::Rewards::PendingRewardData(Orchardy::Scripts::Rewards::ERewardType::GemCurrency, "GemCurrency1", 10)};
    auto* window = world.Open();
    ASSERT_NE(window, nullptr);
    VT::VitrageGrandPrizeView* prize = window->grandPrizeView();
    ASSERT_NE(prize, nullptr);
    EXPECT_FLOAT_EQ(prize->completedFill(), 0.0f);
    ASSERT_NE(prize->tooltipButton(), nullptr);
    // 5.45 s: the last mission is complete and the prize has begun to fill, but the picture has
    // not finished lighting up.
    world.Step(1.5f + 2.7f + 0.95f + 0.3f);
    EXPECT_GT(prize->completedFill(), 0.0f);
    EXPECT_TRUE(world.vitrage->completions.empty()) << "the prize is paid after the picture lights up";
    // Enough for the light to spread, the event to complete and the prize view to make way.
    world.Step(3.0f);
    EXPECT_EQ(world.vitrage->completions, std::vector<bool>{true});
    EXPECT_FALSE(prize->node().activeSelf());
}

// Runs a first visit and a later one. While the how-to is open the window is locked and the flow
// waits; once it is closed, or on a later visit from the start, the points are spent. The second
// half checks the info button on both rows.
TEST(VitrageInfoPopup, OpensByItselfOnlyOnTheFirstVisitAndClosesOnlyOnceShown) {
    struct Case {
        bool seen;
        bool opensByItself;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        MainWindowWorld world;
        world.vitrage->active.SetValue(true);
        world.vitrage->howToShown = c.seen;
        world.vitrage->points.SetValue(10);
        std::vector<std::string> sources;
        // Subscribed before Open, since a first visit can report the how-to while the window is
        // opening.
        auto subscription = world.broker->Receive<Orchardy::Scripts::Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage>()
                                .Subscribe([&](const auto& m) { sources.push_back(m.source()); });
        auto* window = world.Open();
        ASSERT_NE(window, nullptr);
        auto* popup = window->infoPopup();
        ASSERT_NE(popup, nullptr);
        world.Step(0.1f);
        EXPECT_EQ(popup->isShowing(), c.opensByItself);
        EXPECT_EQ(popup->background()->activeSelf(), c.opensByItself);
        if (c.opensByItself) {
            EXPECT_FALSE(window->close()->interactable());
            EXPECT_FALSE(window->infoButton()->interactable());
            EXPECT_FALSE(window->playButton()->interactable()) << "leaving for the field would strand the how-to";
            EXPECT_FALSE(window->isFlowRunning()) << "the currency waits for the how-to";
            // Only 0.1 s after opening, with the popup still appearing. The tap must be dropped
            // and not remembered, so half a second later the popup is still there.
            Click(popup->closeButton());
            world.Step(0.5f);
            EXPECT_TRUE(popup->isShowing()) << "a tap before it has shown does nothing";
            // 0.9 s in all, after which the popup has fully appeared and the same tap closes it.
            world.Step(0.3f);
            Click(popup->closeButton());
            world.Step(0.4f);
            EXPECT_FALSE(popup->isShowing());
            // Closing marks the how-to as seen on the event itself, so the next visit goes
            // straight to the flow.
            EXPECT_TRUE(world.vitrage->howToShown);
            EXPECT_EQ(sources, std::vector<std::string>{"auto"});
        }
        EXPECT_TRUE(window->isFlowRunning()) << "then the currency fills the bar";
        // Lets the single mission that 10 points pay for run to its end, so that the flow no
        // longer holds the buttons when the info button is pressed.
        world.Step(8);
        Click(window->infoButton());
        world.Step(0.1f);
        EXPECT_TRUE(popup->isShowing()) << "the info button opens it at any time";
        // Looks at the last entry because the lists differ: a first visit has "auto" before it, a
        // later one has this entry alone.
        EXPECT_EQ(sources.back(), "button_click");
        EXPECT_FALSE(window->playButton()->interactable());
        world.Step(0.8f);
        Click(popup->closeButton());
        world.Step(0.4f);
        EXPECT_FALSE(popup->isShowing());
        EXPECT_TRUE(window->playButton()->interactable()) << "Play comes back with the how-to closed";
        // The handler writes to sources by reference, so it is cut off before that list goes out
        // of scope.
        subscription.Dispose();
    }
}

} // namespace

namespace {

// Every picture the event's list names has its template in the content
// catalogue, with a glass mesh per mission, its backdrop and its impact effect.
TEST(ConcreteVitrage, EveryPictureOfTheListIsAShippedTemplateWithAPiecePerMission) {
    const auto root = testsupport::SourceDir() / "assets";
    std::ifstream listFile(root / "config" / "VitrageSpecialEventConfig.json");
    const std::string listText((std::istreambuf_iterator<char>(listFile)), std::istreambuf_iterator<char>());
    const auto list = VT::VitrageSpecialEventConfig::Read(listText);
    ASSERT_TRUE(list.has_value());
    ASSERT_GE(list->vitrages.size(), 2u);
    std::ifstream catalogueFile(root / "content" / "catalog_1.126.json");
    const auto catalogue = nlohmann::json::parse(catalogueFile);
    // Taken from the event's own progress config and not from the fake, which has only three
    // missions.
    const size_t missions = VT::VitrageProgressDataConfig().GetProgressData().missions.size();
    for (const VT::VitrageConfig& config : list->vitrages) {
        SCOPED_TRACE(config.vitrageAssetRef);
        std::string path;
        // Entries without an address or path read as an empty string. The loop does not stop at a
        // match, so the last entry with the address wins.
        for (const auto& entry : catalogue["assets"])
            if (entry.value("address", "") == config.vitrageAssetRef) path = entry.value("path", "");
        ASSERT_FALSE(path.empty()) << "in the catalogue";
        MainWindowWorld world;
        // Spawned straight from the path in the catalogue, without the window, so the checks
        // before Setup hold for the template itself.
        platform::scene::Node* made = world.SpawnFile(root / path);
        ASSERT_NE(made, nullptr);
        auto* picture = made->GetComponent<VT::ConcreteVitrage>();
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(static_cast<size_t>(picture->pieceCount()), missions);
        // Every piece shows its own part of the picture's glass, inside the picture.
        std::set<std::pair<float, float>> corners;
        for (int i = 0; i < picture->pieceCount(); ++i) {
            ASSERT_NE(picture->pieceAt(i), nullptr) << i;
            ASSERT_NE(picture->pieceAt(i)->mesh(), nullptr) << i;
            const auto& uv = picture->pieceAt(i)->mesh()->uv();
            ASSERT_FALSE(uv.empty()) << i;
            for (const auto& point : uv) {
                EXPECT_GE(point.x, 0.0f) << i;
                EXPECT_LE(point.x, 1.0f) << i;
                EXPECT_GE(point.y, 0.0f) << i;
                EXPECT_LE(point.y, 1.0f) << i;
            }
            // Takes the first and last texture coordinates as opposite corners. A piece mapped to
            // the whole picture would cover an area of 1, well over the 0.5 allowed.
            EXPECT_LT((uv.back().x - uv.front().x) * (uv.back().y - uv.front().y), 0.5f) << i << " samples a part, not the whole window";
            // The first corner stands for the piece's place in the picture; two pieces that start
            // at the same point would fold into one entry and make the count too small.
            corners.insert({uv.front().x, uv.front().y});
        }
        EXPECT_EQ(corners.size(), missions) << "no two pieces show the same glass";
        EXPECT_NE(picture->node().GetComponentInChildren<VT::VitragePieceImpactVfx>(true), nullptr);
        // The background material is checked only after Setup has run with an event to read from.
        picture->Setup(VT::VitrageViewData{world.vitrage, nullptr});
        EXPECT_NE(picture->backgroundMaterial(), nullptr);
    }
}

} // namespace
