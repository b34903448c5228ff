/*
 * Runs currency flights on a clock that moves only when a test steps it, and checks what is
 * credited, when icons land and what becomes of them afterwards. In an ordinary flight the amount
 * is split over several icons, each landing credits one portion, and a last credit brings the
 * remainder. Icons then return to the animator's pool as inactive nodes. Several tests cut a
 * flight short through its token, its screen, its animator or its counter. The later groups cover
 * the amount label of a collapsed flight and the JSON settings behind its style.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/collect/CollectCurrencyAnimator.h"

#include "ui/collect/CollectablesTextConfig.h"

#include "platform/ui/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/view/SpriteRenderer.h"

#include <numeric>

namespace {

using namespace widgettest;
using Orchardy::Scripts::UI::CollectCurrencyAnimator;
using Orchardy::Scripts::UI::CollectCurrencyMath;
using Orchardy::Scripts::UI::ICollectablesAnimationConfig;
using Orchardy::Scripts::UI::ICurrencyView;
using platform::ui::Image;

// The delays are spread over the icons while the durations apply to each one. The timed tests are
// worked out from these four numbers, so changing one shifts their checkpoints.
struct Config : ICollectablesAnimationConfig {
    Orchardy::Scripts::Core::ScaleAnimationSettings appear;
    Orchardy::Scripts::Core::MoveAnimationSettings fly;
    Config() {
        appear.duration = 0.2f;
        appear.delay = 0.3f;
        fly.duration = 0.5f;
        fly.delay = 0.4f;
    }
    const Orchardy::Scripts::Core::ScaleAnimationSettings& collectablesAppearing() const override { return appear; }
    const Orchardy::Scripts::Core::MoveAnimationSettings& collectablesFly() const override { return fly; }
};

// Stands in for the on-screen counter. The anchor is where icons fly to and must be set before a
// flight starts.
struct Counter : ICurrencyView {
    platform::scene::Node* anchor = nullptr;
    int reactions = 0;
    platform::scene::Node* animationAnchor() const override { return anchor; }
    void PlayOnCollectAnimation() override { ++reactions; }
};

class CollectCurrencyAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        counter.anchor = world.scene.CreateNode("Counter");
        counter.anchor->setPosition({100, 200, 0});
    }

    // Leaves data.parent unset, so the icons go under the node given to the animator's
    // constructor, where activeIcons looks for them.
    task::Task<void> Fly(int amount, bool collapse = false, task::CancellationToken ct = task::CancellationToken::None()) {
        CollectCurrencyAnimator<Image>::Data data;
        data.fromPosition = {0, 0, 0};
        data.target = &counter;
        data.amount = amount;
        data.onSetup = [this](Image*) { ++setUps; };
        data.onAdded = [this](int portion) { credits.push_back(portion); };
        data.scale = 1.5f;
        data.collapseToSingleIcon = collapse;
        data.ct = ct;
        return animator.PlayFlyingCurrency(data);
    }
    // Pooled icons remain children of the parent but inactive, so childCount alone would count
    // them too.
    int activeIcons() const {
        int active = 0;
        for (size_t i = 0; i < parent->childCount(); ++i) active += parent->GetChild(i)->activeSelf();
        return active;
    }
    int credited() const { return std::accumulate(credits.begin(), credits.end(), 0); }

    // Order matters from here down: members are initialised as declared. The parent node is
    // created in the world's scene, and the animator takes config, parent, random and the world's
    // tweens, so it must come after them.
    WidgetWorld world;
    Config config;
    // A fixed seed keeps the icons' scatter the same on every run.
    platform::Random random{17};
    platform::scene::Node* parent = world.scene.CreateNode("Flights");
    Counter counter;
    CollectCurrencyAnimator<Image> animator{config, parent, random, &world.tweens};
    int setUps = 0;
    std::vector<int> credits;
};

TEST_F(CollectCurrencyAnimatorTest, PortionsAndRemainderAddUpToTheAmount) {
    struct Case { int amount; bool collapse; int icons; int portion; int remainder; };
    // Amount 25 takes ten icons of 25 / 10 = 2, which makes 20, and leaves 5. Amount 1 still shows
    // three icons, each worth 1 / 3 = 0, and the remainder carries the 1. Collapsed, 25 is one
    // icon worth everything. Zero shows no icon at all.
    const Case cases[] = {
        {1, false, 3, 0, 1}, {2, false, 3, 0, 2}, {7, false, 7, 1, 0}, {25, false, 10, 2, 5},
        {1000, false, 10, 100, 0}, {25, true, 1, 25, 0}, {0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        credits.clear();
        setUps = 0;
        // The counter isn't reset between rows, so the row's reactions are taken as a difference.
        const int reactionsBefore = counter.reactions;
        auto flight = Fly(c.amount, c.collapse);
        // Well beyond the configured delays and durations, which add up to 1.4 s.
        world.StepSeconds(5);
        ASSERT_TRUE(flight.IsCompletedSuccessfully());
        EXPECT_EQ(setUps, c.icons);
        // The remainder is credited even when it is 0: amount 7 gives seven ones and then a zero,
        // and amount 0 gives a single zero.
        std::vector<int> expected(static_cast<size_t>(c.icons), c.portion);
        expected.push_back(c.remainder);
        EXPECT_EQ(credits, expected);
        EXPECT_EQ(credited(), c.amount);
        // One reaction for each icon that lands; the remainder's credit causes none.
        EXPECT_EQ(counter.reactions - reactionsBefore, c.icons);
        EXPECT_EQ(activeIcons(), 0) << "every icon went back to the pool";
    }
    // The rows ask for 3 + 3 + 7 + 10 + 10 + 1 = 34 icons in total, yet the pool holds only as
    // many as the largest flight needed.
    EXPECT_EQ(animator.pooledCount(), 10u) << "icons are reused across flights";
}

TEST_F(CollectCurrencyAnimatorTest, IconsLandOneAfterAnotherOnTheSteppedClock) {
    auto flight = Fly(3);
    // Appear: the last icon starts at 0.3 x 2/3 = 0.2 s and lasts 0.2 s. Fly: icon i leaves at 0.4 x i/3 s.
    world.StepSeconds(0.4f + 0.5f + 0.05f);
    EXPECT_EQ(credits.size(), 1u) << "only the first icon has landed";
    // Landings are due at 0.9, 1.03 and 1.17 s. The clock now reaches 1.25 s, after the last
    // landing but before the flight's end near 1.37 s, so the remainder is still to come.
    world.StepSeconds(0.3f);
    EXPECT_EQ(credits.size(), 3u);
    EXPECT_FALSE(flight.IsCompleted()) << "the track lingers 0.2 s after the last arrival";
    world.StepSeconds(0.3f);
    EXPECT_TRUE(flight.IsCompleted());
    // The fourth entry is the remainder, 3 - 3 x 1 = 0, credited after the last landing.
    EXPECT_EQ(credits, (std::vector<int>{1, 1, 1, 0}));
}

TEST_F(CollectCurrencyAnimatorTest, IconsSteerToACounterThatMoves) {
    auto flight = Fly(3);
    world.StepSeconds(0.6f);
    // Moved at 0.6 s, when the first icon, which left at 0.4 s, is under way. An icon that had
    // fixed its goal at departure would end at (100, 200).
    counter.anchor->setPosition({-50, 400, 0});
    platform::scene::Node* icon = parent->GetChild(0);
    world.StepSeconds(0.3f);  // the first icon lands at 0.9 s
    EXPECT_NEAR(icon->position().x, -50, 1e-3);
    EXPECT_NEAR(icon->position().y, 400, 1e-3);
    world.StepSeconds(2);
    EXPECT_EQ(credited(), 3);
}

TEST_F(CollectCurrencyAnimatorTest, CancelledFlightsHideTheirIconsAndCreditNothingMore) {
    for (float cancelAt : {0.1f, 0.95f}) {  // during the appear phase, and after the first landing
        SCOPED_TRACE(cancelAt);
        credits.clear();
        task::CancellationTokenSource cts;
        auto flight = Fly(25, false, cts.Token());
        world.StepSeconds(cancelAt);
        // Read just before the cancel, so the check below holds whatever had landed by then.
        const int creditedBefore = credited();
        cts.Cancel();
        world.StepSeconds(3);
        EXPECT_TRUE(flight.IsCompleted());
        EXPECT_EQ(credited(), creditedBefore) << "no remainder, no further portions";
        EXPECT_EQ(activeIcons(), 0);
        // Cancelled icons go back to the pool as well: the second round reuses the ten icons of
        // the first and the count stays the same.
        EXPECT_EQ(animator.pooledCount(), 10u);
    }
}

// A flight's icons sit under the screen that asked for it; leaving that
// screen destroys them while they fly. The flight's end must not touch them.
TEST_F(CollectCurrencyAnimatorTest, IconsDestroyedWithTheirScreenMidFlightAreNeitherTouchedNorPooled) {
    platform::scene::Node* screen = world.scene.CreateNode("Screen");
    CollectCurrencyAnimator<Image>::Data data;
    data.fromPosition = {0, 0, 0};
    data.target = &counter;
    data.amount = 25;
    // Overrides the animator's own parent, so destroying this screen takes the icons along while
    // the animator lives on.
    data.parent = screen;
    data.onSetup = [this](Image*) { ++setUps; };
    data.onAdded = [this](int portion) { credits.push_back(portion); };
    task::CancellationTokenSource cts;
    data.ct = cts.Token();
    auto flight = animator.PlayFlyingCurrency(data);
    world.StepSeconds(0.95f);
    // The screen goes at the frame's end, and the flight's view with it after,
    // which cancels the flight when its icons are freed already.
    platform::scene::Object::Destroy(screen);
    // This frame must pass before the cancel. Cancelling first would clean up icons that still
    // exist and miss the case under test.
    world.Step(1);
    cts.Cancel();
    world.StepSeconds(3);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_GT(credited(), 0) << "what landed stays credited";
    EXPECT_LE(credited(), 25) << "never more than the flight's amount";

    credits.clear();
    // If freed icons had been pooled, this flight would be the one to draw them.
    auto next = Fly(5);
    world.StepSeconds(3);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(credited(), 5) << "the next flight takes live icons";
}

// A window that owns its animator can be closed while icons fly; the flight
// must neither credit nor pool into the animator that went with it, whether it
// was cut in the icons' appear or in their flight, and whether the tweens run
// on or are torn down later.
TEST_F(CollectCurrencyAnimatorTest, AnAnimatorDestroyedMidFlightIsNotTouchedAgain) {
    for (float closeAt : {0.1f, 0.95f}) {
        for (bool tearDownTweens : {false, true}) {
            SCOPED_TRACE(testing::Message() << closeAt << (tearDownTweens ? " torn down" : " stepped"));
            credits.clear();
            // Shares the config, parent, random source and tweens with the fixture, so that reset
            // destroys the animator alone and the tweens of its flight outlive it.
            auto window = std::make_unique<CollectCurrencyAnimator<Image>>(config, parent, random, &world.tweens);
            CollectCurrencyAnimator<Image>::Data data;
            data.target = &counter;
            data.amount = 25;
            // Does nothing but has to be there, since a flight without a set-up callback faults.
            data.onSetup = [](Image*) {};
            data.onAdded = [this](int portion) { credits.push_back(portion); };
            auto flight = window->PlayFlyingCurrency(data);
            world.StepSeconds(closeAt);
            const int creditedBefore = credited();
            window.reset();
            // Runs after the reset, so whatever the teardown sets off meets an animator that is
            // already gone.
            if (tearDownTweens) world.tweens.KillAll(false);
            world.StepSeconds(3);
            EXPECT_TRUE(flight.IsCompleted());
            EXPECT_EQ(credited(), creditedBefore) << "nothing lands once the animator is gone";
            // Keeps the check above meaningful: had all 25 been credited before the close, nothing
            // would be left to land wrongly.
            EXPECT_LT(credited(), 25);
        }
    }
}

// The counter's node is on its way out this frame (a freed node can no longer
// be asked anything, so the flight looks before the frame's end frees it).
TEST_F(CollectCurrencyAnimatorTest, AGoneCounterGetsTheWholeAmountAtOnce) {
    platform::scene::Object::Destroy(counter.anchor);
    auto flight = Fly(25);
    // No frame has been stepped, so the flight must settle within the call. The 25 arrives as one
    // credit, with no portions, no separate remainder and no icon created.
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_EQ(credits, (std::vector<int>{25}));
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(CollectCurrencyAnimatorTest, AMissingSetUpFailsTheFlight) {
    CollectCurrencyAnimator<Image>::Data data;
    data.target = &counter;
    data.amount = 5;
    auto flight = animator.PlayFlyingCurrency(data);
    // The error is carried by the returned task and not thrown at the caller, and it is there
    // before a frame is stepped.
    EXPECT_TRUE(flight.IsFaulted());
}

TEST(CollectCurrencyMathTest, ScatterStaysInsideItsDisc) {
    platform::Random random(4);
    for (float spread : {0.0f, 1.0f, 4.0f}) {
        for (int i = 0; i < 500; ++i) {
            const auto offset = CollectCurrencyMath::GetRandomOffset(random, spread);
            // The small margin allows for float rounding. With spread 0 the disc shrinks to a
            // point, so the offset itself must be practically zero.
            ASSERT_LE(std::hypot(offset.x, offset.y), spread * CollectCurrencyMath::ScatterRadius + 1e-6f);
            ASSERT_EQ(offset.z, 0.0f);
        }
    }
    EXPECT_TRUE(CollectCurrencyMath::IsApproximatelyOne(1.0f));
    // The tolerance must be tighter than a thousandth.
    EXPECT_FALSE(CollectCurrencyMath::IsApproximatelyOne(1.001f));
}

} // namespace

namespace {

using Orchardy::Scripts::UI::CollectablesTextConfig;

// Recognises a labelled icon by its having a child and reads the first such icon only. An inactive
// label is found too, and the result is null while no icon has a child.
platform::ui::Text* AmountLabel(platform::scene::Node* parent) {
    for (size_t i = 0; i < parent->childCount(); ++i) {
        platform::scene::Node* icon = parent->GetChild(i);
        if (icon->childCount() > 0) return icon->GetChild(0)->GetComponent<platform::ui::Text>();
    }
    return nullptr;
}

// A collapsed flight is one icon labelled with the amount in the asset's
// style; the same icon taken from the pool for a spread flight hides it again.
TEST_F(CollectCurrencyAnimatorTest, ACollapsedFlightLabelsItsIconAndAPooledIconLosesTheLabel) {
    auto collapsed = Fly(25, true);
    world.Step(3);
    platform::ui::Text* label = AmountLabel(parent);
    ASSERT_NE(label, nullptr) << "the icon got its label";
    EXPECT_EQ(label->node().name(), "AmountText");
    EXPECT_TRUE(label->node().activeInHierarchy());
    EXPECT_EQ(label->text(), "+25");
    // The animator was given no text settings, so the label is expected to follow the defaults.
    const CollectablesTextConfig defaults;
    EXPECT_EQ(label->node().localPosition(), defaults.offset);
    EXPECT_EQ(label->node().localScale(), (platform::Vector3{1, 1, 1}));
    EXPECT_EQ(label->horizontalAlignment(), platform::text::HorizontalAlignment::Center);
    EXPECT_EQ(label->verticalAlignment(), platform::text::VerticalAlignment::Middle);
    world.StepSeconds(3);
    ASSERT_TRUE(collapsed.IsCompletedSuccessfully());

    // Seven icons are needed and the labelled one is among them. It was pooled and not destroyed,
    // so the label pointer from the first flight still holds.
    auto spread = Fly(7);
    world.Step(3);
    // Checks the label's own flag, because the icon above it is active again.
    EXPECT_FALSE(label->node().activeSelf()) << "the pooled icon flies unlabelled";
    world.StepSeconds(5);
    EXPECT_TRUE(spread.IsCompletedSuccessfully());
}

TEST(CollectablesTextConfigAsset, MembersReadOverTheDefaultsAndBrokenOnesKeepThem) {
    std::vector<std::string> problems;
    const auto read = CollectablesTextConfig::FromJsonText(
        R"json({"offset": [0.5, 2], "fontSize": 14, "alignment": ["Left", "Bottom"], "color": "#FFD700", "textFormat": "x{0} ({0})"})json",
        &problems);
    EXPECT_TRUE(problems.empty());
    // The JSON gives two numbers; z stays 0.
    EXPECT_EQ(read.offset, (platform::Vector3{0.5f, 2, 0}));
    EXPECT_EQ(read.fontSize, 14);
    EXPECT_EQ(read.horizontalAlignment, platform::text::HorizontalAlignment::Left);
    EXPECT_EQ(read.verticalAlignment, platform::text::VerticalAlignment::Bottom);
    // Every {0} in the format is replaced, not just the first.
    EXPECT_EQ(read.Format(3), "x3 (3)");
    EXPECT_EQ(CollectablesTextConfig{}.Format(25), "+25");

    // Adds to the same list, which was empty after the first read, so the 5 below is one problem
    // for each bad member. A half-valid pair such as "Up" with "Middle" counts once.
    const auto broken = CollectablesTextConfig::FromJsonText(
        R"json({"offset": "up", "fontSize": -1, "alignment": ["Up", "Middle"], "color": "gold", "textFormat": 5})json", &problems);
    EXPECT_EQ(problems.size(), 5u);
    const CollectablesTextConfig defaults;
    EXPECT_EQ(broken.offset, defaults.offset);
    EXPECT_EQ(broken.fontSize, defaults.fontSize);
    EXPECT_EQ(broken.color, defaults.color);
    // A broken member doesn't spoil the whole read: it keeps its default, here the plus sign and
    // the number.
    EXPECT_EQ(broken.Format(1), "+1");
}

} // namespace

namespace {

// A field flight's icon is a sprite in the world: its label sorts just above it.
TEST(CollectSpriteFlight, TheLabelOfASpriteIconSortsJustAboveTheIcon) {
    WidgetWorld world;
    Config config;
    platform::Random random{3};
    platform::scene::Node* parent = world.scene.CreateNode("Field");
    Counter counter;
    counter.anchor = world.scene.CreateNode("Counter");
    CollectCurrencyAnimator<platform::view::SpriteRenderer> animator{config, parent, random, &world.tweens};
    CollectCurrencyAnimator<platform::view::SpriteRenderer>::Data data;
    data.target = &counter;
    data.amount = 40;
    // Only a collapsed flight labels its icon, so the label checks below depend on this flag.
    data.collapseToSingleIcon = true;
    // The label takes its sorting from the icon as set here: the same layer 2, and order 5 + 1 = 6
    // so that it draws over its icon.
    data.onSetup = [](platform::view::SpriteRenderer* icon) {
        icon->setSortingLayer(2);
        icon->setSortingOrder(5);
    };
    auto flight = animator.PlayFlyingCurrency(data);
    world.Step(2);
    platform::ui::Text* label = AmountLabel(parent);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "+40");
    auto* canvas = label->node().GetComponent<platform::ui::Canvas>();
    ASSERT_NE(canvas, nullptr) << "a world label draws through a canvas of its own";
    EXPECT_EQ(canvas->sortingLayer(), 2);
    EXPECT_EQ(canvas->sortingOrder(), 6);
    EXPECT_EQ(canvas->renderMode(), platform::ui::RenderMode::WorldSpace) << "it rides on the icon, not the screen";
    // One more frame gives layout the chance to move the label, which it must not do.
    world.Step(1);
    EXPECT_EQ(label->node().localPosition(), CollectablesTextConfig{}.offset)
        << "layout leaves a world label at its offset on the icon, wherever the icon flies";
    world.StepSeconds(3);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
}

} // namespace
