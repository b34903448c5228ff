/*
 * Drives the tutorial window on a booted merge screen with scripted pointer input and checks when
 * a step ends, what is raised and what the window shows. A test boots a TutorialWindowApp, builds
 * a step with StepOf, and hands it to Play, whose task completes when the step is over. Frames are
 * stepped by hand, so waits are counted in frames at 60 to the second. Nodes and click listeners
 * that a step refers to are put in place before Play, because the window looks its targets up in
 * the live scene. TestPages stands in as the slidable control, and Clicks counts the taps that get
 * through to real buttons.
 */
#include "MergeScreenApp.h"

#include "collections/slider/ISlider.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "story/steps/tutorial/TutorialStepsData.h"
#include "story/tutorial/ITutorialService.h"
#include "story/tutorial/TutorialWindowData.h"
#include "story/tutorial/window/TutorialWindow.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Story = Orchardy::Scripts::Story;
namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
using Step = Story::StepControllers::Data::TutorialInteractionStepData;
using Type = Story::StepControllers::Data::ETutorialInteractionType;
using platform::Vector2;

// A row of pages such as the how-to pages: a drag starts a slide to the
// next page (content moving left) or to the previous one.
class TestPages final : public platform::scene::Component,
                        public Orchardy::Scripts::Collections::ISlider,
                        public platform::ui::IBeginDragHandler,
                        public platform::ui::IDragHandler,
                        public platform::ui::IEndDragHandler {
public:
    rx::Observable<Vector2> onSlideStart() const override { return _start.AsObservable(); }
    rx::Observable<Vector2> onSlideComplete() const override { return _complete.AsObservable(); }
    bool interactable() const override { return _interactable; }
    // The flag gates both the begin and the end of a drag, so while it is false a drag emits
    // nothing.
    void setInteractable(bool value) override { _interactable = value; }
    platform::ui::RectTransform& transform() override { return *node().GetComponent<platform::ui::RectTransform>(); }

    void OnBeginDrag(platform::ui::PointerEventData& data) override {
        if (!_interactable) return;
        // The sign comes from where the pointer is now against where it was pressed: pressed at x
        // = 540 and now at 490 gives {-1, 0}, a slide to the left. An equal x counts as a slide to
        // the right.
        _direction = data.position.x < data.pressPosition.x ? Vector2{-1, 0} : Vector2{1, 0};
        _start.OnNext(_direction);
    }
    // Moves in the middle of a drag change nothing: the direction is fixed when the drag begins
    // and announced again when it ends.
    void OnDrag(platform::ui::PointerEventData&) override {}
    void OnEndDrag(platform::ui::PointerEventData&) override {
        // The flag is read again here, so pages switched off during a drag have emitted a start
        // but emit no completion.
        if (_interactable) _complete.OnNext(_direction);
    }

private:
    rx::Subject<Vector2> _start;
    rx::Subject<Vector2> _complete;
    // Written when a drag begins and reused when it ends, so both observables report the same
    // direction for one slide.
    Vector2 _direction;
    bool _interactable = true;
};

// The merge screen app with shortcuts for tutorial steps. The helpers reach into the container and
// the scene, so they are called after BootToMergeScreen.
struct TutorialWindowApp : appscreens::MergeScreenApp {
    explicit TutorialWindowApp(Vector2 screen) : MergeScreenApp(screen) { size = screen; }

    std::shared_ptr<Story::ITutorialService> tutorials() { return boot->container().Resolve<Story::ITutorialService>(); }

    // Opens the step's window as a tutorial step does; the source it completes.
    task::Task<void> Play(std::shared_ptr<Step> step) {
        // The task of the create call itself is dropped. Callers wait on the one from
        // TutorialPlaysAsync, which is asked for only after the window has been requested.
        auto service = tutorials();
        (void)service->CreateTutorialWindowAsync(std::move(step));
        return service->TutorialPlaysAsync();
    }
    platform::scene::Node* Find(const char* path) { return root()->Find(path); }
    Story::TutorialWindow* window() { return InWindows<Story::TutorialWindow>("TutorialWindow"); }

    // The tap goes to a screen position, not to the node, so whatever lies on top there receives
    // it. That is how the tests tell a blocked button from a reachable one.
    void TapAt(const platform::scene::Node& node) { InProcessApp::Tap(appscreens::CentreOf(node)); }
    void TapAt(Vector2 at) { InProcessApp::Tap(at); }
    // Plays a whole drag from the node's centre: move, press, six even moves, release. A negative
    // dx slides left.
    void Slide(const platform::scene::Node& node, float dx) {
        const Vector2 from = appscreens::CentreOf(node);
        backend.MoveTo(from).NextFrame().PressAt(from).NextFrame();
        // dx is a float, so the division by 6 does not truncate. With dx = -300 from x = 540 the
        // pointer goes through 490, 440, 390, 340 and 290 to 240.
        for (int i = 1; i <= 6; ++i) backend.MoveTo({from.x + dx * i / 6, from.y}).NextFrame();
        backend.Release().NextFrame();
        // Gives the window some frames to react to the finished slide before the caller checks
        // anything.
        StepFrames(10);
    }

    // A page row in the merge screen's interface, as the how-to window has one.
    TestPages* AddPages() {
        platform::scene::Node* canvas = Find("MergeScreenCanvas");
        platform::scene::Node* holder = canvas->CreateChild("HowToPages");
        auto* rect = holder->AddComponent<platform::ui::RectTransform>();
        // With both anchors on the centre point the size delta is the full size, here 700 by 420.
        rect->setAnchorMin({0.5f, 0.5f});
        rect->setAnchorMax({0.5f, 0.5f});
        rect->setSizeDelta({700, 420});
        holder->AddComponent<platform::ui::Image>()->setColor(platform::Color{0.96f, 0.89f, 0.76f, 1});
        platform::scene::Node* pages = holder->CreateChild("Pages");
        auto* pagesRect = pages->AddComponent<platform::ui::RectTransform>();
        pagesRect->setAnchorMin({0, 0});
        pagesRect->setAnchorMax({1, 1});
        // The anchors span the whole parent, so the size delta is added to the parent's size: 700
        // - 40 by 420 - 40 leaves 660 by 380.
        pagesRect->setSizeDelta({-40, -40});
        pages->AddComponent<platform::ui::Image>()->setColor(platform::Color{0.56f, 0.82f, 0.42f, 1});
        platform::scene::Node* label = pages->CreateChild("Label");
        auto* labelRect = label->AddComponent<platform::ui::RectTransform>();
        labelRect->setAnchorMin({0, 0});
        labelRect->setAnchorMax({1, 1});
        labelRect->setSizeDelta({0, 0});
        auto* text = label->AddComponent<platform::ui::Text>();
        text->setText("Page 1 of 3");
        text->setFontSize(56);
        // The label covers the pages completely. Were it a raycast target, it would be the node
        // hit by the pointer instead of the pages' own image.
        text->raycastTarget = false;
        // Goes on the node that already has the RectTransform, because transform() dereferences
        // that component without a check.
        return pages->AddComponent<TestPages>();
    }
};

// Fills the fields that the tests share. An empty highlight or interact string means no target;
// less common fields, such as the second message or the reset flag, are set by the test on the
// returned step before it is played.
std::shared_ptr<Step> StepOf(Type type, std::string highlight, std::string interact, std::string message) {
    auto step = std::make_shared<Step>();
    step->interactionType = type;
    step->targetToHighlight = std::move(highlight);
    step->targetToInteract = std::move(interact);
    step->message = std::move(message);
    step->alignment = Core::RectTransformAlignment::Top;
    return step;
}

// Adds a click counter to the node's button and returns its index in counters: 0 for the first
// call on an empty vector, 1 for the next. The node must have a Button.
int Clicks(platform::scene::Node* node, std::vector<std::shared_ptr<int>>& counters) {
    // The listener shares ownership of the count, so it stays valid when the vector grows and for
    // as long as either of them lives.
    auto counter = std::make_shared<int>(0);
    node->GetComponent<platform::ui::Button>()->onClick().AddListener([counter] { ++*counter; });
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
}

// Each interface step on the real merge screen, driven by scripted pointer
// input: what the player may do besides the asked action leaves the step
// waiting; the asked action ends it.
TEST(TutorialWindowOnTheMergeScreen, OnlyTheAskedActionEndsEachInterfaceStep) {
    // One step with the actions that must leave it waiting and the one that must end it. The step
    // is a function because it prepares nodes and listeners on the app booted for its own case.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Step>(TutorialWindowApp&)> step;
        std::vector<std::function<void(TutorialWindowApp&)>> others;
        std::function<void(TutorialWindowApp&)> asked;
        // Checked once the step has ended.
        std::function<void(TutorialWindowApp&)> after;
    };
    // Shared by all cases and never cleared, so indices keep growing: the first case gets 0 and 1,
    // and the third gets 2 for its own tower counter.
    std::vector<std::shared_ptr<int>> counters;
    // Kept outside the cases because a step function writes the index and the matching after
    // function reads it later.
    int storage = -1, tower = -1;
    const std::vector<Case> cases = {
        {"tap button: the storage box",
         [&](TutorialWindowApp& app) {
             storage = Clicks(app.Find("MergeScreenCanvas/ItemStorageButton/Box"), counters);
             tower = Clicks(app.Find("MergeScreenCanvas/TowerButton/Icon"), counters);
             return StepOf(Type::TapButton, "ItemStorageButton", "Box", "Your storage keeps items");
         },
         {[](TutorialWindowApp& app) { app.TapAt(*app.Find("MergeScreenCanvas/TowerButton/Icon")); },
          [](TutorialWindowApp& app) { app.TapAt(Vector2{60, 60}); }},
         [](TutorialWindowApp& app) { app.TapAt(*app.Find("MergeScreenCanvas/ItemStorageButton/Box")); },
         [&](TutorialWindowApp&) {
             EXPECT_EQ(*counters[storage], 1) << "the click also does the button's own work";
             EXPECT_EQ(*counters[tower], 0) << "the button beside it stayed under the blocker";
         }},
        {"tap anywhere without a target",
         [](TutorialWindowApp&) { return StepOf(Type::TapAnywhere, "", "", "Welcome to the garden"); },
         {},
         [](TutorialWindowApp& app) { app.TapAt(Vector2{100, 300}); },
         {}},
        {"tap anywhere over a raised button: the tap goes on, the button stays untouched",
         [&](TutorialWindowApp& app) {
             tower = Clicks(app.Find("MergeScreenCanvas/TowerButton/Icon"), counters);
             // The tower is highlighted but no control to interact with is named, so a tap on it
             // must count as a tap anywhere and not as a click.
             return StepOf(Type::TapAnywhere, "TowerButton", "", "The tower is where you live");
         },
         {},
         [](TutorialWindowApp& app) { app.TapAt(*app.Find("MergeScreenCanvas/TowerButton/Icon")); },
         [&](TutorialWindowApp&) { EXPECT_EQ(*counters[tower], 0); }},
        {"slide left on the pages",
         [](TutorialWindowApp& app) {
             // The pages must exist before the step is played, as it finds them by name.
             app.AddPages();
             // The wrong slide below goes 300 to the right, which TestPages reports as {1, 0}; the
             // asked one goes 300 to the left and gives {-1, 0}.
             return StepOf(Type::SlideLeft, "HowToPages", "Pages", "Slide to the next page");
         },
         {[](TutorialWindowApp& app) { app.Slide(*app.Find("MergeScreenCanvas/HowToPages/Pages"), 300); },
          [](TutorialWindowApp& app) { app.TapAt(*app.Find("MergeScreenCanvas/TowerButton/Icon")); }},
         [](TutorialWindowApp& app) { app.Slide(*app.Find("MergeScreenCanvas/HowToPages/Pages"), -300); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialWindowApp app({1080, 1920});
        ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
        // The step function runs while the argument is evaluated, so its nodes and counters are
        // ready before the window is requested.
        task::Task<void> plays = app.Play(c.step(app));
        ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3));
        // The player reads the message first.
        app.StepFrames(90);
        for (const auto& other : c.others) {
            other(app);
            // Half a second for a wrongly accepted action to show its effect; checking at once
            // could miss a late completion.
            app.StepFrames(30);
            EXPECT_FALSE(plays.IsCompleted()) << "only the asked action ends the step";
        }
        c.asked(app);
        EXPECT_TRUE(app.StepUntil([&] { return plays.IsCompleted(); }, 2));
        EXPECT_TRUE(app.StepUntil([&] { return app.IsGone<Story::TutorialWindowData>(); }, 2));
        // Cases with nothing more to check leave this empty, and calling an empty std::function
        // would throw.
        if (c.after) c.after(app);
        app.EndRun();
    }
}

TEST(TutorialWindowOnTheMergeScreen, AnOrderHighlightEndsAfterAFrameAndLeavesTheCardRaisedUnlessItResets) {
    struct Case {
        const char* what;
        const char* target;
        bool reset;
        bool raisedAfter;
    };
    const Case cases[] = {
        {"without reset the card stays raised for the next step", "Order_0", false, true},
        {"with reset the card is as before", "Order_0", true, false},
        {"without a target nothing is raised", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialWindowApp app({1080, 1920});
        ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
        platform::scene::Node* card = app.root()->FindChildRecursive("Order_0");
        ASSERT_NE(card, nullptr);
        // The card may have no canvas, or one that already overrides sorting, so its state is
        // noted before the step can touch it.
        auto* before = card->GetComponent<platform::ui::Canvas>();
        const bool hadOverride = before && before->overrideSorting();
        // The card is looked up in the case with an empty target too, to show that the step leaves
        // it alone there.
        auto step = StepOf(Type::HighlightOrder, c.target, "", "");
        step->resetTutorialChanges = c.reset;
        task::Task<void> plays = app.Play(step);
        EXPECT_TRUE(app.StepUntil([&] { return plays.IsCompleted(); }, 3)) << "no input is needed";
        app.StepFrames(2);
        auto* canvas = card->GetComponent<platform::ui::Canvas>();
        // A canvas alone is not enough to count as raised: it must override sorting and have an
        // order of 500 or more.
        const bool raised = canvas && canvas->overrideSorting() && canvas->sortingOrder() >= 500;
        EXPECT_EQ(raised, c.raisedAfter);
        if (!c.raisedAfter) {
            // Compares with the state noted at the start. A missing canvas and one with its
            // override off both read as false, so either is accepted for a card that had no
            // override before.
            EXPECT_EQ(canvas && canvas->overrideSorting(), hadOverride);
        }
        app.EndRun();
    }
}

TEST(TutorialWindowOnTheMergeScreen, AnUnknownInteractionTypeLogsAndPassesAtOnce) {
    TutorialWindowApp app({1080, 1920});
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    // The number is cast straight into the enum so that it matches none of the known types.
    // Targets and message are empty as well, leaving nothing to wait for.
    auto step = StepOf(static_cast<Type>(42), "", "", "");
    task::Task<void> plays = app.Play(step);
    EXPECT_TRUE(app.StepUntil([&] { return plays.IsCompleted(); }, 1));
    EXPECT_TRUE(app.StepUntil([&] { return app.IsGone<Story::TutorialWindowData>(); }, 1));
    app.EndRun();
}

// The window closed by something else than its handler (every window
// closed at once) must not leave the chapter waiting; the next step's window
// then opens and plays as usual.
TEST(TutorialWindowOnTheMergeScreen, AWindowClosedFromOutsideCompletesItsStepAndTheNextOneOpens) {
    TutorialWindowApp app({1080, 1920});
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    task::Task<void> first = app.Play(StepOf(Type::TapAnywhere, "", "", "First"));
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3));
    // No tap has been sent, so closing the windows is the only thing that can complete the first
    // step.
    app.windows().CloseAll("test");
    EXPECT_TRUE(app.StepUntil([&] { return first.IsCompleted(); }, 2));

    // Played on the same app on purpose: anything the first step left behind in the service would
    // get in the way here.
    task::Task<void> second = app.Play(StepOf(Type::TapAnywhere, "", "", "Second"));
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3));
    app.StepFrames(90);
    ASSERT_NE(app.window(), nullptr);
    // Shows that the window carries the new step's data and not that of the closed one.
    EXPECT_EQ(app.window()->messageMainText()->text(), "Second");
    app.TapAt(Vector2{500, 500});
    EXPECT_TRUE(app.StepUntil([&] { return second.IsCompleted(); }, 2));
    app.EndRun();
}

// The control a step waits on goes with its window while the step still
// waits (a how-to closed under it): its tap or slide can never come, so the
// step passes and its blocker goes, and the game takes the player's taps
// again.
TEST(TutorialWindowOnTheMergeScreen, AStepWhoseControlGoesWhileItWaitsPassesAndHandsTheGameBack) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Step>(TutorialWindowApp&)> step;
        // The path of the parent, not of the control itself: destroying it takes the control
        // along, as closing a real window would.
        const char* gone;
    };
    const std::vector<Case> cases = {
        {"tap button",
         [](TutorialWindowApp& app) {
             platform::scene::Node* card = app.Find("MergeScreenCanvas")->CreateChild("HowToCard");
             auto* rect = card->AddComponent<platform::ui::RectTransform>();
             rect->setAnchorMin({0.5f, 0.5f});
             rect->setAnchorMax({0.5f, 0.5f});
             rect->setSizeDelta({500, 300});
             card->AddComponent<platform::ui::Image>();
             platform::scene::Node* ok = card->CreateChild("Ok");
             auto* okRect = ok->AddComponent<platform::ui::RectTransform>();
             // No anchors are set here, so the button keeps the defaults and gets only a size.
             okRect->setSizeDelta({200, 100});
             ok->AddComponent<platform::ui::Image>()->setColor(platform::Color{0.4f, 0.7f, 0.3f, 1});
             ok->AddComponent<platform::ui::Button>();
             return StepOf(Type::TapButton, "HowToCard", "Ok", "Tap OK");
         },
         "MergeScreenCanvas/HowToCard"},
        {"slide left",
         [](TutorialWindowApp& app) {
             app.AddPages();
             return StepOf(Type::SlideLeft, "HowToPages", "Pages", "Slide to the next page");
         },
         "MergeScreenCanvas/HowToPages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialWindowApp app({1080, 1920});
        ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
        std::vector<std::shared_ptr<int>> counters;
        // The storage button has no part in the step. Its counter is a probe for whether taps get
        // through to the game.
        const int storage = Clicks(app.Find("MergeScreenCanvas/ItemStorageButton/Box"), counters);
        task::Task<void> plays = app.Play(c.step(app));
        ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3));
        app.StepFrames(90);
        app.TapAt(*app.Find("MergeScreenCanvas/ItemStorageButton/Box"));
        app.StepFrames(10);
        ASSERT_EQ(*counters[storage], 0) << "the blocker holds the game while the step waits";
        ASSERT_FALSE(plays.IsCompleted());

        platform::scene::Node* gone = app.Find(c.gone);
        ASSERT_NE(gone, nullptr);
        // No pointer input follows until the step has completed, so its end can come only from the
        // control's disappearance.
        platform::scene::Object::Destroy(gone);
        EXPECT_TRUE(app.StepUntil([&] { return plays.IsCompleted(); }, 2)) << "the step passes";
        EXPECT_TRUE(app.StepUntil([&] { return app.IsGone<Story::TutorialWindowData>(); }, 2));
        // The same tap as before the control went. The count was 0 then and must be 1 now, the
        // difference being that the blocker is gone.
        app.TapAt(*app.Find("MergeScreenCanvas/ItemStorageButton/Box"));
        app.StepFrames(10);
        EXPECT_EQ(*counters[storage], 1) << "the game takes taps again";
        app.EndRun();
    }
}

TEST(TutorialWindowOnTheMergeScreen, TheMessagePanelShowsItsSecondLineAndPictureOnlyWhenTheStepHasThem) {
    struct Case {
        const char* what;
        std::string secondary;
        std::string picture;
        bool secondShown;
        bool pictureShown;
    };
    const Case cases[] = {
        {"neither", "", "", false, false},
        {"a second line", "and a second line", "", true, false},
        {"a listed picture", "", "tutorial_picture_merge", false, true},
        {"a picture the window does not list", "", "no_such_picture", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialWindowApp app({1080, 1920});
        ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
        auto step = StepOf(Type::TapAnywhere, "", "", "Main text");
        step->secondaryMessage = c.secondary;
        // The id is matched against the pictures the window lists; one that is not found leaves
        // the picture container hidden, just as an empty id does.
        step->messageContentId = c.picture;
        (void)app.Play(step);
        app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3);
        app.StepFrames(90);
        Story::TutorialWindow* window = app.window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->messageMainText()->text(), "Main text");
        EXPECT_EQ(window->messageSecondaryText()->node().activeSelf(), c.secondShown);
        EXPECT_EQ(window->messageImageContainer()->node().activeSelf(), c.pictureShown);
        // The panel scales up as it appears, so this holds only after the growth is over; the 90
        // frames above are 1.5 s.
        EXPECT_NEAR(window->messagePanel()->node().localScale().x, 1.0f, 1e-3f) << "the panel has grown in";
        app.EndRun();
    }
}

// The finger shows the slide only to a player who has not slid 2 s after the
// pages became usable; a blank message shows no panel and no reading pause.
TEST(TutorialWindowOnTheMergeScreen, TheSlideHintWaitsTwoSecondsAndABlankMessageSkipsThePanel) {
    struct Case {
        const char* what;
        const char* message;
        // Counted from the moment the pages become usable, not from the opening of the window.
        int slideAfterFrames;
        bool fingerShown;
    };
    const Case cases[] = {
        {"a slide within the 2 s: no finger", "Slide on", 60, false},
        {"no slide for 2 s: the finger shows", "Slide on", 150, true},
        {"a blank message: no panel, the pages usable at once", "", 130, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialWindowApp app({1080, 1920});
        ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
        app.AddPages();
        task::Task<void> plays = app.Play(StepOf(Type::SlideLeft, "HowToPages", "Pages", c.message));
        ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3));
        Story::TutorialWindow* window = app.window();
        ASSERT_NE(window, nullptr);
        // The reading pause (1 s) comes before the pages become usable, except without a message.
        const int reading = *c.message ? 60 : 0;
        // Six frames of slack are added to the two waits. The first case slides after 60 + 6 + 60
        // = 126 frames, about 1 s into the hint's wait; the second after 216, past its 2 s; the
        // blank one after 0 + 6 + 130 = 136, also past them.
        app.StepFrames(reading + 6 + c.slideAfterFrames);
        EXPECT_EQ(window->messagePanel()->node().activeSelf(), *c.message != '\0');
        EXPECT_EQ(window->indexFinger()->node().activeSelf(), c.fingerShown);
        // The slide must end the step in all three cases, so a finger on show may not block the
        // player's own drag.
        app.Slide(*app.Find("MergeScreenCanvas/HowToPages/Pages"), -300);
        EXPECT_TRUE(app.StepUntil([&] { return plays.IsCompleted(); }, 2));
        app.EndRun();
    }
}

// Raised records sort by the scene hierarchy, so an ancestor never draws
// over its own raised child; an additional target that is missing is logged
// and the rest is raised all the same.
TEST(TutorialWindowOnTheMergeScreen, AdditionalTargetsAreRaisedInHierarchyOrderAndAMissingOneIsSkipped) {
    TutorialWindowApp app({1080, 1920});
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    auto step = StepOf(Type::TapAnywhere, "ItemStorageButton", "", "Two of them");
    // Listed out of hierarchy order and with a missing name in the middle, so the expected result
    // cannot come from simply following the list.
    step->additionalTargetsToHighlight = {"TowerButton", "NoSuchThing", "ItemStorageButton/Box"};
    task::Task<void> plays = app.Play(step);
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3));
    app.StepFrames(90);
    Story::TutorialWindow* window = app.window();
    ASSERT_NE(window, nullptr);
    const int base = window->targetHighlightSortingOrder();
    // Gives the sorting order of a raised node, or -1 for one that has no canvas or does not
    // override sorting.
    auto orderOf = [&](const char* path) {
        auto* canvas = app.Find(path)->GetComponent<platform::ui::Canvas>();
        return canvas && canvas->overrideSorting() ? canvas->sortingOrder() : -1;
    };
    // The orders are consecutive and the missing target uses up none: with a base of 500 they
    // would be 500, 501 and 502.
    EXPECT_EQ(orderOf("MergeScreenCanvas/ItemStorageButton"), base);
    EXPECT_EQ(orderOf("MergeScreenCanvas/ItemStorageButton/Box"), base + 1) << "the child above its ancestor";
    EXPECT_EQ(orderOf("MergeScreenCanvas/TowerButton"), base + 2) << "a later sibling above both";
    app.TapAt(Vector2{500, 500});
    EXPECT_TRUE(app.StepUntil([&] { return plays.IsCompleted(); }, 2));
    app.EndRun();
}

// The finger's drag would get in the way of the player's own: it waits at its
// start while an item is held and plays again once it is let go.
TEST(TutorialWindowOnTheMergeScreen, TheDragAnimationHoldsAtItsStartWhileThePlayerDragsAnItem) {
    TutorialWindowApp app({1080, 1920});
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    auto step = StepOf(Type::TapAnywhere, "", "", "Drag it over");
    step->cellsToInteract = std::vector<Story::StepControllers::Data::CellOffset>{{2, 3}, {3, 3}};
    (void)app.Play(step);
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 3));
    Story::TutorialWindow* window = app.window();
    ASSERT_NE(window, nullptr);
    // The test starts the animation itself and sends no taps afterwards, since a tap anywhere
    // would end the step and close the window that owns the finger.
    window->RunMoveItemAnimation();
    platform::scene::Node& finger = window->indexFinger()->node();
    const platform::Vector3 start = finger.position();
    app.StepFrames(45);
    // The distances along both axes are added up, so the check holds whichever way the finger
    // travels.
    EXPECT_GT(std::fabs(finger.position().x - start.x) + std::fabs(finger.position().y - start.y), 1.0f) << "it moves";

    std::shared_ptr<Field::FieldItem> item;
    // Each match overwrites the one before, so the last cell with an item wins. Which item it is
    // does not matter, only that one can be held.
    for (const auto& cell : app.state().cells())
        if (cell && cell->hasItem()) item = cell->itemReactive();
    ASSERT_NE(item, nullptr);
    // Sets the held item directly in the state instead of dragging it, which keeps pointer input
    // away from the waiting step.
    app.state().capturedItem().SetValue(item);
    app.StepFrames(30);
    const platform::Vector3 heldAt = finger.position();
    EXPECT_NEAR(heldAt.x, start.x, 1.0f) << "back at its start";
    EXPECT_NEAR(heldAt.y, start.y, 1.0f);
    app.StepFrames(60);
    // The tolerance is tighter than the 1.0 used for the return, because a held finger must not
    // drift at all over this second.
    EXPECT_NEAR(finger.position().x, heldAt.x, 0.01f) << "and held there";

    // A null item means that nothing is held, which lets the animation run again.
    app.state().capturedItem().SetValue(nullptr);
    app.StepFrames(45);
    EXPECT_GT(std::fabs(finger.position().x - start.x) + std::fabs(finger.position().y - start.y), 1.0f) << "it plays again";
    app.EndRun();
}

// A target that never shows up: the step is reported and passes after the
// lookup's ten tries, about 10.2 s, not before.
TEST(TutorialWindowOnTheMergeScreen, AButtonStepWhoseTargetNeverShowsPassesAfterTheLookupGivesUp) {
    TutorialWindowApp app({1080, 1920});
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    task::Task<void> plays = app.Play(StepOf(Type::TapButton, "NoSuchButton", "Box", "Never shown"));
    // 600 frames are 10 s, just short of the lookup's 10.2 s. The wait below allows one more
    // second, so the step has to pass between 10 and 11 s.
    app.StepFrames(60 * 10);
    EXPECT_FALSE(plays.IsCompleted()) << "still looking after 10 s";
    EXPECT_TRUE(app.StepUntil([&] { return plays.IsCompleted(); }, 1));
    EXPECT_TRUE(app.StepUntil([&] { return app.IsGone<Story::TutorialWindowData>(); }, 1));
    app.EndRun();
}

// The parameter is the screen size the app is started with.
class TutorialWindowScreens : public ::testing::TestWithParam<Vector2> {};

TEST_P(TutorialWindowScreens, TheOverlayOnAButtonAndOnASlide) {
    TutorialWindowApp app(GetParam());
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    auto button = StepOf(Type::TapButton, "ItemStorageButton", "Box", "Items you keep for later go in here");
    button->secondaryMessage = "Tap the box";
    button->messageContentId = "tutorial_picture_merge";
    (void)app.Play(button);
    app.StepFrames(150);
    // The size is part of the file name, so the runs for different screens do not overwrite each
    // other's pictures.
    app.Shot("tutorial_window_button_" + app.SizeName() + ".png");
    app.TapAt(*app.Find("MergeScreenCanvas/ItemStorageButton/Box"));
    // Clears what may still be open after the tap, so that the slide step starts without the first
    // window.
    app.windows().CloseAll("test");
    app.StepFrames(10);

    // Added only now, so the pages do not appear in the first picture.
    app.AddPages();
    (void)app.Play(StepOf(Type::SlideLeft, "HowToPages", "Pages", "Slide to the next page"));
    // Past the slide hint's 2 s, with the finger and its effect showing.
    app.StepFrames(60 * 4);
    // The 4 s cover the reading second and the hint's two, which leaves about one second for the
    // finger to be in view.
    app.Shot("tutorial_window_slide_" + app.SizeName() + ".png");
    app.EndRun();
}

// Both sizes have the same 9:16 shape, so the pictures differ in scale and not in proportions.
INSTANTIATE_TEST_SUITE_P(Sizes, TutorialWindowScreens, ::testing::Values(Vector2{1080, 1920}, Vector2{720, 1280}));

} // namespace
