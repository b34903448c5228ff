/*
 * Runs the animator's flights, pops, effects and reveals frame by frame and checks where views
 * end, which callbacks fire and what the hint panel receives. The tests follow one pattern: start
 * an animation, check what must hold before a frame has passed, step the world, then check the
 * result. Several of them break an animation off by destroying its view or disposing the animator,
 * to pin down whether its callback runs and how its task ends. The last tests take the merge
 * effect and the effect pool on their own.
 */
#include "AnimationWorld.h"

#include "merge_screen/effects/MergeItemsVfx.h"
#include "merge_screen/effects/NewGeneratorVfx.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/task/Forget.h"
#include "platform/view/SpriteRenderer.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "support/LogLines.h"
#include "ui/collect/ICurrencyView.h"

#include <cmath>

namespace {

using namespace animtest;
using platform::particles::ParticleSystem;

// Leaves room for the rounding that builds up over many frame steps.
constexpr float kNear = 1e-3f;

class AnimatorTest : public ::testing::Test {
protected:
    AnimationWorld world;
    // Asking for the animator here also creates and initializes it, so the world must be declared
    // before it.
    MergeFieldAnimator& animator = world.Animator();
    std::unique_ptr<HexCell> from = Cell(0, 0, 0);
    std::unique_ptr<HexCell> to = Cell(1, 2, 1);
    // Takes the target from the animator's own conversion, so the tests hold no hex geometry that
    // could drift from it.
    Vector3 ToPos() const { return MergeFieldAnimator::CellPosition(*to); }
};

TEST_F(AnimatorTest, StartsWithFivePrewarmedEffectsOfEachKindAndTheRevealHidden) {
    EXPECT_EQ(animator.mergeItemsVfxPool()->idleCount(), 5u);
    EXPECT_EQ(animator.generatedItemPsPool()->idleCount(), 5u);
    // Created and idle counts are both five, so none of the prewarmed effects is in use at the
    // start.
    EXPECT_EQ(animator.mergeItemsVfxPool()->createdCount(), 5u);
    // The reveal is a single reused effect, not a pooled one, so it waits inactive.
    ASSERT_NE(animator.newGeneratorVfx(), nullptr);
    EXPECT_FALSE(animator.newGeneratorVfx()->node().activeSelf());
}

// Landing labels by the product's level, each 0.5 above where it landed.
TEST_F(AnimatorTest, AProducedItemLandsWithTheLabelOfItsLevel) {
    struct Case {
        int lvl;
        const char* label;
        Orders::EHintMessageType type;
    };
    // Levels 3 and 4 stand on the two sides of the step from one label to the next, and level 1
    // must send no message at all.
    const Case cases[] = {{1, nullptr, {}},
                          {2, "Super!", Orders::EHintMessageType::Uncommon},
                          {3, "Super!", Orders::EHintMessageType::Uncommon},
                          {4, "Incredible!", Orders::EHintMessageType::Rare},
                          {6, "Incredible!", Orders::EHintMessageType::Rare}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvl);
        // The cases share one world, so labels from the case before would be counted again.
        world.hints.shown.clear();
        ItemView* view = world.View("Leaf" + std::to_string(c.lvl), c.lvl);
        bool arrived = false;
        // The 0.25 is the depth the view must end at, checked below as its z and as that of the
        // label.
        animator.GeneratedFlyToCell(view->data(), *view, *to, 0.25f, from.get(), [&] { arrived = true; });
        // Holds right after the call, before any frame: the view must not flash at full size at
        // its start.
        EXPECT_EQ(view->node().localScale().x, 0.0f);
        world.Seconds(1.0f);
        EXPECT_TRUE(arrived);
        EXPECT_NEAR(view->node().position().x, ToPos().x, kNear);
        EXPECT_NEAR(view->node().position().z, 0.25f, kNear);
        EXPECT_NEAR(view->node().localScale().x, 1.0f, kNear);
        if (!c.label) {
            EXPECT_TRUE(world.hints.shown.empty());
            continue;
        }
        ASSERT_EQ(world.hints.shown.size(), 1u);
        EXPECT_EQ(world.hints.shown[0].message, c.label);
        EXPECT_EQ(world.hints.shown[0].type, c.type);
        // A landing leaves the lifetime at -1, while the generator reveal further down sets 0.2.
        EXPECT_EQ(world.hints.shown[0].overrideLifetimeSec, -1);
        EXPECT_NEAR(world.hints.shown[0].position.y, ToPos().y + 0.5f, kNear);
        EXPECT_NEAR(world.hints.shown[0].position.z, 0.25f, kNear);
    }
}

TEST_F(AnimatorTest, DisposalKillsAProducedItemsFlightWhereItStands) {
    ItemView* view = world.View("Leaf4", 4);
    bool arrived = false;
    animator.GeneratedFlyToCell(view->data(), *view, *to, 0, from.get(), [&] { arrived = true; });
    // Five frames are about 0.08 s, enough to be under way but not there.
    world.Step(5);
    const Vector3 midway = view->node().position();
    // The second stepped afterwards would be long enough to land, so an unmoved view and a silent
    // callback show that the flight was killed, not finished early.
    animator.Dispose();
    world.Seconds(1.0f);
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(world.hints.shown.empty()) << "no landing effect, so no label";
    EXPECT_NEAR(view->node().position().x, midway.x, kNear);
}

TEST_F(AnimatorTest, LandingAndMergeEffectsGoBackToTheirPoolsSoSteadyPlayMakesNone) {
    ItemView* view = world.View("Leaf6", 6);
    // Twelve rounds are more than the five prewarmed effects. The second stepped in each round
    // lets both effects finish and return; if they did not, the sixth round would have to create a
    // new one.
    for (int i = 0; i < 12; ++i) {
        animator.PlayMergeVfx(view->data(), {0, 0, 0});
        animator.PlayGeneratedItemLanded(view->data(), {0, 0, 0});
        world.Seconds(1.0f);
    }
    EXPECT_EQ(animator.mergeItemsVfxPool()->createdCount(), 5u);
    EXPECT_EQ(animator.generatedItemPsPool()->createdCount(), 5u);
    EXPECT_EQ(animator.mergeItemsVfxPool()->idleCount(), 5u);
}

TEST_F(AnimatorTest, AnEffectStillPlayingAtDisposalIsNotReturnedToItsPool) {
    ItemView* view = world.View("Leaf2", 2);
    animator.PlayMergeVfx(view->data(), {0, 0, 0});
    EXPECT_EQ(animator.mergeItemsVfxPool()->idleCount(), 4u);
    animator.Dispose();
    world.Seconds(1.0f);
    // Four idle effects are cleared at disposal. Had the fifth been returned when it finished, the
    // count would be 1.
    EXPECT_EQ(animator.mergeItemsVfxPool()->idleCount(), 0u) << "cleared at disposal, the playing one stays out";
}

// The awaiting caller (a locked scope) must get control back even when the view dies mid-flight.
TEST_F(AnimatorTest, FlyToCellAsyncEndsWhenItsViewIsDestroyedMidFlight) {
    ItemView* view = world.View("Leaf1", 1);
    bool arrived = false;
    task::Task<void> flight = animator.FlyToCellAsync(*view, *to, from.get(), [&] { arrived = true; });
    world.Step(3);
    EXPECT_FALSE(flight.IsCompleted());
    // The flight is stepped on after its view is gone. The task must then end as successful, not
    // hang or fail, while the arrival callback stays silent because the item never reached the
    // cell.
    platform::scene::Object::Destroy(&view->node());
    world.Step(3);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_FALSE(arrived);
}

TEST_F(AnimatorTest, FlyToCellAsyncEndsRightAfterItsArrivalCallback) {
    ItemView* view = world.View("Leaf1", 1, {0, 0, 0.4f});
    int order = 0;
    int arrivedAt = -1;
    // The flight also works without a source cell. The counter goes up with each call of the
    // callback, so 0 means it ran exactly once; a second call would leave 1.
    task::Task<void> flight = animator.FlyToCellAsync(*view, *to, nullptr, [&] { arrivedAt = order++; });
    world.Seconds(0.5f);
    ASSERT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_EQ(arrivedAt, 0);
    EXPECT_NEAR(view->node().position().x, ToPos().x, kNear);
    EXPECT_NEAR(view->node().position().z, 0.4f, kNear) << "flights keep the view's depth";
}

TEST_F(AnimatorTest, ADragThatStopsLeavesTheViewChasingTheLastPointerPosition) {
    ItemView* view = world.View("Leaf1", 1);
    animator.FollowPointer(*view, {1, 0, 0});
    world.Step(1);
    // Starts a second chase while the first is one frame old. The first is completed at once,
    // which puts the view at x 1 before the new chase begins.
    animator.FollowPointer(*view, {2, 1, 0});
    EXPECT_NEAR(view->node().position().x, 1.0f, kNear) << "a new chase first ends the previous one";
    // No further pointer calls come, yet the view must still cover the rest of the way to the last
    // position.
    world.Seconds(0.5f);
    EXPECT_NEAR(view->node().position().x, 2.0f, kNear);
    EXPECT_NEAR(view->node().position().y, 1.0f, kNear);
}

TEST_F(AnimatorTest, AFlightToAMovingUiTargetArrivesWhereTheTargetEnds) {
    ItemView* view = world.View("Leaf1", 1, {0, 0, 0.3f});
    platform::scene::Node* target = world.root->CreateChild("Counter");
    target->setPosition({3, 3, 0});
    bool arrived = false;
    animator.MoveItemToRectTransform(*view, *target, [&] { arrived = true; }, 0.45f, platform::tween::Ease::OutCirc);
    world.Step(10);
    // The flight lasts 0.45 s, or 27 frames, and the target jumps after 10 of them. The view must
    // end at the new place, so the target has to be read during the flight and not just at its
    // start. The depth stays that of the view, 0.3, not the target's 0.
    target->setPosition({-2, 4, 0});
    world.Seconds(0.5f);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(view->node().position().x, -2.0f, kNear);
    EXPECT_NEAR(view->node().position().y, 4.0f, kNear);
    EXPECT_NEAR(view->node().position().z, 0.3f, kNear);
}

TEST_F(AnimatorTest, MergeResultPopsBackToItsScaleWithTheMergeBurstAtIt) {
    ItemView* view = world.View("Leaf4", 4, {1, 1, 0});
    // A scale other than 1 shows that the pop returns to the view's own scale and not to a fixed
    // one.
    view->node().setLocalScale({1.1f, 1.1f, 1});
    bool done = false;
    animator.AppearMergeResult(view->data(), *view, [&] { done = true; });
    EXPECT_EQ(view->node().localScale().x, 0.0f);
    // The burst is taken from the pool within the call, without waiting for the pop to end.
    EXPECT_EQ(animator.mergeItemsVfxPool()->idleCount(), 4u);
    world.Seconds(0.5f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(view->node().localScale().x, 1.1f, kNear);
}

TEST_F(AnimatorTest, FeedingShrinksTheViewIntoTheFlask) {
    ItemView* view = world.View("Leaf1", 1);
    bool arrived = false;
    animator.FedToFlask(*view, {2, -3, 0}, [&] { arrived = true; });
    world.Seconds(0.6f);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(view->node().position().y, -3.0f, kNear);
    EXPECT_NEAR(view->node().localScale().x, 0.0f, kNear);
}

TEST_F(AnimatorTest, OneByOneMovesEachViewInTurnAndTellsAsEachArrives) {
    ItemView* a = world.View("Leaf1", 1);
    ItemView* b = world.View("Leaf2", 2, {1, 0, 0});
    std::vector<ItemView*> arrived;
    // The checks fall at frames 15, 21 and 39. No view has arrived at the first, one at the second
    // and both at the third, so a single move takes between 0.25 and 0.35 s and the two do not
    // overlap.
    animator.MoveOneByOneToPos({a, b}, {4, 4, 0}, [&](ItemView& v) { arrived.push_back(&v); });
    world.Seconds(0.25f);
    EXPECT_TRUE(arrived.empty());
    EXPECT_FLOAT_EQ(b->node().position().x, 1.0f) << "the second waits for the first";
    world.Seconds(0.1f);
    EXPECT_EQ(arrived, std::vector<ItemView*>{a});
    world.Seconds(0.3f);
    EXPECT_EQ(arrived, (std::vector<ItemView*>{a, b}));
}

TEST_F(AnimatorTest, PingsSpringBackToTheViewsScale) {
    ItemView* view = world.View("Leaf1", 1);
    animator.PingBoosterTarget(*view);
    world.Seconds(0.1f);
    EXPECT_GT(view->node().localScale().x, 1.05f);
    // The second ping starts while the first still has the view enlarged. It must settle at 1, so
    // the enlarged scale must not be taken as the one to return to.
    animator.PingItem(*view);
    world.Seconds(0.6f);
    EXPECT_NEAR(view->node().localScale().x, 1.0f, kNear);
}

// A counter on the screen reduced to an anchor node and a tally of how many icons have landed.
class CounterView final : public UI::ICurrencyView {
public:
    explicit CounterView(platform::scene::Node* anchor) : _anchor(anchor) {}
    platform::scene::Node* animationAnchor() const override { return _anchor; }
    void PlayOnCollectAnimation() override { ++landed; }
    int landed = 0;

private:
    platform::scene::Node* _anchor;
};

// A resource spreads into several icons; a currency reward flies as one that carries it all.
TEST(CurrencyFlightTest, IconsCreditTheWholeAmountAsTheyLand) {
    // Builds its own animator, because a currency flight needs the collectables configuration that
    // the world's shared animator is not given.
    AnimationWorld world;
    Rewards::FieldCollectablesAnimationConfig collectables(*world.config);
    MergeFieldAnimator::Dependencies d;
    d.config = world.config.get();
    d.collectablesConfig = &collectables;
    d.templates = &world.templates;
    d.effectsParent = world.root;
    d.random = std::make_shared<platform::Random>(5);
    MergeFieldAnimator animator(std::move(d));
    animator.Initialize();
    platform::scene::Node* anchor = world.root->CreateChild("CoinCounter");
    anchor->setPosition({3, 8, 0});
    struct Case {
        bool collapse;
        int icons;
    };
    for (const Case c : {Case{false, 10}, Case{true, 1}}) {
        SCOPED_TRACE(c.collapse);
        // A new counter for each case starts its tally at 0. It stays alive through the four
        // seconds stepped below, so icons still in flight can report to it.
        CounterView counter(anchor);
        ItemView* coin = world.View("Leaf1", 1);
        std::vector<int> portions;
        // 25 does not divide evenly among ten icons: whole portions of 2 would credit just 20. The
        // sum therefore shows that the remainder is handed out too.
        animator.MoveItemToCurrency(*coin, 25, 3, nullptr, &counter, [&](int p) { portions.push_back(p); },
                                    task::CancellationToken::None(), c.collapse ? 1.25f : 4.0f,
                                    c.collapse ? 0.225f : 1.3f, c.collapse ? 0.27f : 2.0f, c.collapse);
        world.Seconds(4.0f);
        int sum = 0;
        for (int p : portions) sum += p;
        EXPECT_EQ(sum, 25);
        EXPECT_EQ(counter.landed, c.icons);
        EXPECT_EQ(coin->node().position().x, 0.0f) << "the view itself stays for its caller to remove";
    }
}

// Adds shortcuts to the shared fixture for the reveal effect and for the texts sent to the hint
// panel, in order.
class NewGeneratorRevealTest : public AnimatorTest {
protected:
    NewGeneratorVfx& vfx() { return *animator.newGeneratorVfx(); }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const auto& h : world.hints.shown) out.push_back(h.message);
        return out;
    }
};

TEST_F(NewGeneratorRevealTest, TheBoxRevealHidesTheOldItemAtItsOpeningAndShowsTheGeneratorAFifthLater) {
    ItemView* oldView = world.View("Leaf3", 3, {1, 1, 0});
    ItemView* newView = world.View("Basket", 1, {1, 1, 0});
    task::Task<void> reveal = animator.PlayNewGeneratorEffect(*oldView, *newView);
    EXPECT_TRUE(vfx().node().activeSelf());
    EXPECT_EQ(newView->node().localScale().x, 0.0f);
    // The steps round to 35, 3, 5 and 54 frames, so the checks fall at about 0.58, 0.63, 0.72 and
    // 1.62 s. The first two enclose the hiding of the old item at 0.6 s, and the third comes just
    // after the label at 0.7 s. Changing one step shifts all the later checks.
    world.Seconds(0.58f);
    EXPECT_TRUE(oldView->node().activeSelf());
    world.Seconds(0.05f);
    EXPECT_FALSE(oldView->node().activeSelf()) << "gone at 0.6 s";
    EXPECT_TRUE(world.hints.shown.empty());
    world.Seconds(0.09f);
    ASSERT_EQ(Labels(), std::vector<std::string>{"NEW!"}) << "shown at 0.7 s";
    EXPECT_EQ(world.hints.shown[0].type, Orders::EHintMessageType::Rare);
    EXPECT_FLOAT_EQ(world.hints.shown[0].overrideLifetimeSec, 0.2f);
    // The views stand at y 1, and the label again appears 0.5 above.
    EXPECT_NEAR(world.hints.shown[0].position.y, 1.5f, kNear);
    EXPECT_FALSE(reveal.IsCompleted());
    world.Seconds(0.9f);
    EXPECT_TRUE(reveal.IsCompletedSuccessfully());
    EXPECT_NEAR(newView->node().localScale().x, 1.0f, kNear);
    EXPECT_TRUE(vfx().node().activeSelf()) << "the one effect stays out after a reveal";
    EXPECT_TRUE(vfx().node().Find("FrontLeft")->activeSelf()) << "the opened box's panels";
}

TEST_F(NewGeneratorRevealTest, AReplacedItemThatWasDestroyedGetsTheLandingRevealFromTheStartPosition) {
    ItemView* oldView = world.View("Leaf3", 3, {1, 1, 0});
    ItemView* newView = world.View("Basket", 1, {2, 0, 0});
    platform::scene::Object::Destroy(&oldView->node());
    // This overload takes the old view as a pointer and copes with a destroyed one by choosing the
    // landing reveal. The start position comes from the third argument, not from where the old
    // view stood.
    task::Task<void> reveal = animator.PlayNewGeneratorEffect(oldView, *newView, {5, 5, 0});
    // Read before any frame is stepped, so the label must be sent within the call, whereas the box
    // reveal sends it after 0.7 s.
    EXPECT_EQ(Labels(), std::vector<std::string>{"NEW!"}) << "the landing reveal announces at once";
    EXPECT_EQ(vfx().startPosition().x, 5.0f);
    world.Seconds(0.8f);
    EXPECT_TRUE(reveal.IsCompletedSuccessfully());
    EXPECT_NEAR(newView->node().localScale().x, 1.0f, kNear);
    // A landing has no box: its front panels must not stay over the generator.
    for (const char* front : {"FrontLeft", "FrontRight"}) EXPECT_FALSE(vfx().node().Find(front)->activeSelf()) << front;
}

TEST_F(NewGeneratorRevealTest, DisposalEndsAWaitingRevealAsCancelled) {
    ItemView* oldView = world.View("Leaf3", 3);
    ItemView* newView = world.View("Basket", 1);
    task::Task<void> reveal = animator.PlayNewGeneratorEffect(*oldView, *newView);
    world.Step(2);
    animator.Dispose();
    world.Step(2);
    // Disposal ends the task as cancelled, unlike a flight whose view was destroyed, which ends as
    // successful. A caller awaiting the reveal can tell the two apart.
    EXPECT_TRUE(reveal.IsCanceled());
}

// Merge bursts grow with the result's level; pooled ones come back as authored.
TEST(MergeItemsVfxTest, ExtraLayersAppearAboveLevelThreeAndGrowFromLevelFive) {
    AnimationWorld world;
    platform::scene::Node* node = world.templates.Instantiate("merge_screen/effects/MergeItemsVfx", *world.root);
    ASSERT_NE(node, nullptr);
    auto* vfx = node->GetComponent<MergeItemsVfx>();
    ASSERT_NE(vfx, nullptr);
    ASSERT_NE(vfx->stars(), nullptr);
    // Copied before the first Setup call, so these are the template's own values.
    const auto authoredStars = vfx->stars()->main.startSize;
    const int authoredLines = vfx->lines()->emission.bursts.front().maxCount;
    struct Case {
        int lvl;
        bool layers;
        float factor;
    };
    // From level 5 the factor is 1.2 to the power of the level less 3: 1.2 squared is 1.44 for
    // level 5, and 1.2 cubed is 1.728 for level 6. Level 4 switches the extra layers on but keeps
    // the authored sizes.
    for (const Case c : {Case{3, false, 1.0f}, Case{4, true, 1.0f}, Case{5, true, 1.44f}, Case{6, true, 1.728f}}) {
        SCOPED_TRACE(c.lvl);
        vfx->ResetToInitial();
        vfx->Setup(c.lvl);
        EXPECT_EQ(vfx->stars()->node().activeSelf(), c.layers);
        EXPECT_EQ(vfx->clouds()->node().activeSelf(), c.layers);
        EXPECT_NEAR(vfx->stars()->main.startSize.min, authoredStars.min * c.factor, 1e-4f);
        EXPECT_NEAR(vfx->stars()->main.startSize.max, authoredStars.max * c.factor, 1e-4f);
        // Burst counts are whole numbers, so the scaled count is rounded to the nearest. With 10
        // lines authored, level 5 would give 14 and level 6 would give 17.
        EXPECT_EQ(vfx->lines()->emission.bursts.front().minCount,
                  static_cast<int>(std::lround(authoredLines * c.factor)));
    }
    vfx->Setup(6);
    vfx->ResetToInitial();
    // Compared exactly, so the reset has to put the stored value back; dividing by the factor
    // could leave a rounding error.
    EXPECT_EQ(vfx->stars()->main.startSize.max, authoredStars.max);
}

TEST(MergeItemsVfxTest, TwoMergesInARowStartFromTheAuthoredValues) {
    AnimationWorld world;
    MergeFieldAnimator& animator = world.Animator();
    ItemView* high = world.View("Leaf6", 6);
    ItemView* low = world.View("Leaf4", 4);
    // An instance that is never set up, kept to read the authored size from. It hangs under the
    // same root as the pooled effects, so the loop below has to skip it.
    platform::scene::Node* reference = world.templates.Instantiate("merge_screen/effects/MergeItemsVfx", *world.root);
    const float authored = reference->GetComponent<MergeItemsVfx>()->clouds()->main.startSize.max;
    // Take every idle effect, so the level-6 one is the one the level-4 merge reuses.
    for (int i = 0; i < 5; ++i) animator.PlayMergeVfx(high->data(), {});
    // Long enough for all five level-6 effects to finish and return to the pool.
    world.Seconds(1.0f);
    for (int i = 0; i < 5; ++i) animator.PlayMergeVfx(low->data(), {});
    std::vector<MergeItemsVfx*> playing = world.root->GetComponentsInChildren<MergeItemsVfx>(false);
    int checked = 0;
    for (MergeItemsVfx* vfx : playing) {
        if (&vfx->node() == reference) continue;
        // Level 4 adds no growth of its own, so a larger size here could only be left over from
        // the level-6 merge.
        EXPECT_FLOAT_EQ(vfx->clouds()->main.startSize.max, authored);
        ++checked;
    }
    // Makes sure the loop really met the five effects, since an empty list would pass without a
    // single check.
    EXPECT_EQ(checked, 5);
}

TEST(EffectPoolTest, ReleasingAnEffectTwiceIsRefused) {
    AnimationWorld world;
    int made = 0;
    // The pool makes nothing in advance with its default arguments: the count is still 1 at the
    // end, after two calls of Get.
    EffectPool<ParticleSystem> pool([&]() -> ParticleSystem* {
        ++made;
        return world.root->CreateChild("fx")->AddComponent<ParticleSystem>();
    });
    ParticleSystem* fx = pool.Get();
    pool.Release(fx);
    EXPECT_THROW(pool.Release(fx), std::logic_error);
    // The refused release must leave the pool as it was, with this effect in it once, ready to be
    // handed out.
    EXPECT_EQ(pool.Get(), fx);
    EXPECT_EQ(made, 1);
}

TEST(EffectPoolTest, AnEffectReleasedIntoAFullPoolIsDestroyed) {
    AnimationWorld world;
    EffectPool<ParticleSystem> pool([&]() -> ParticleSystem* { return world.root->CreateChild("fx")->AddComponent<ParticleSystem>(); },
                                    {}, 2, 2);
    std::vector<ParticleSystem*> taken{pool.Get(), pool.Get(), pool.Get()};
    // Released in the order they were taken, so the first two fill the pool and the third finds no
    // room.
    for (ParticleSystem* fx : taken) pool.Release(fx);
    EXPECT_EQ(pool.idleCount(), 2u);
    // Accepts either state, as a node may be marked for destruction before it is actually
    // destroyed.
    EXPECT_TRUE(taken[2]->node().destroyPending() || taken[2]->node().destroyed());
}

} // namespace
