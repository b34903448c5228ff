/*
 * Checks lucky item flights from take-off to landing, both covered by a gift and plain, including
 * flights that are cut short, destroyed or disposed of midway. The fixture wires a
 * LuckyFlightPresenter to a registry, an effect pool and a haptic recorder, and tests fetch a
 * flight from the registry by its lucky level. They then advance the world's clock and compare
 * arrivals, hints, taps and pool counts. Make has to run before a flight can be fetched, because
 * initialising the presenter is what registers the flavours.
 */
#include "AnimationWorld.h"

#include "merge_screen/animation/LuckyFlightPresenter.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/views/RenderingConfig.h"

#include "core/audio/HapticTap.h"
#include "core/audio/IHapticService.h"
#include "events/ruvara/IRuvaraFlightFxPool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialProperty.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/SpriteRenderer.h"

#include <cmath>
#include <map>

namespace {

using namespace animtest;
using platform::particles::ParticleSystem;

constexpr float kNear = 2e-3f;

// Counts taps and ignores the other haptic requests, so a test can tell whether the reveal gave
// its feedback.
class RecordingHaptics final : public Core::Audio::IHapticService {
public:
    bool HapticsEnabled() const override { return true; }
    void HapticsEnabled(bool) override {}
    task::Task<void> TryPlayMappedHaptic(const std::string&, const task::CancellationToken&) override {
        return task::CompletedTask();
    }
    void PlayHapticFromPreset(Core::Audio::HapticPresetType) override {}
    void PlayTap(const Core::Audio::HapticTap&) override { ++taps; }
    int taps = 0;
};

// Instances per template, handed out in turn, as the event's pool does.
class TurnPool final : public Events::Ruvara::IRuvaraFlightFxPool {
public:
    TurnPool(AnimationWorld& world) : _world(world), _root(world.root->CreateChild("RuvaraFlightFxPool")) {}
    // Tops the list up to count and adds nothing when it is already that long. A template that
    // cannot be instantiated ends the loop, which would otherwise never finish.
    void Prewarm(const std::string& address, int count) override {
        auto& list = _pools[address];
        while (static_cast<int>(list.size()) < count) {
            platform::scene::Node* made = _world.templates.Instantiate(address, *_root);
            if (!made) return;
            made->SetActive(false);
            // The instance has just been deactivated, so the search must include inactive nodes.
            list.push_back(made->GetComponentInChildren<ParticleSystem>(true));
        }
    }
    // Makes one instance on first use and returns null if even that fails. Otherwise the instances
    // go round in turn, 0, 1, 2, 0 for three of them, whether or not an earlier one has been
    // parked.
    ParticleSystem* Take(const std::string& address) override {
        auto& list = _pools[address];
        if (list.empty()) Prewarm(address, 1);
        if (list.empty()) return nullptr;
        ParticleSystem* next = list[_next[address]++ % list.size()];
        next->node().SetActive(true);
        // Instances are reused, so particles left from the previous flight are removed before the
        // next one.
        next->Clear(true);
        ++taken;
        return next;
    }
    // Moves the instance back under the pool's root, away from the item it was following. It never
    // left its list, so parking only matters for the node's parent and the count.
    void Park(ParticleSystem* instance) override {
        instance->node().SetParent(_root, true);
        ++parked;
    }
    int taken = 0;
    int parked = 0;

private:
    AnimationWorld& _world;
    platform::scene::Node* _root;
    std::map<std::string, std::vector<ParticleSystem*>> _pools;
    std::map<std::string, size_t> _next;
};

LuckyItemConfig ShippedConfig() {
    auto config = LuckyItemConfig::Read(ReadText(AnimationWorld::EffectsDir() / "LuckyItemConfig.json"), "LuckyItemConfig.json");
    EXPECT_TRUE(config);
    // A fatal gtest assertion works only in functions returning void, so a failed read is reported
    // above and the defaults are returned to let the test go on.
    return config.value_or(LuckyItemConfig{});
}

class LuckyFlightTest : public ::testing::Test {
protected:
    // Call it after any change to the config, which is moved into the presenter here. The other
    // dependencies are passed as pointers to fixture members, which therefore have to stay alive
    // as long as the presenter.
    void Make(LuckyItemConfig config) {
        rendering.itemLayerId = 1;
        rendering.activeItemLayerId = 3;
        LuckyFlightPresenter::Dependencies d;
        d.config = std::move(config);
        d.animationConfig = world.config.get();
        d.renderingConfig = &rendering;
        d.registry = &registry;
        d.fxPool = &pool;
        d.hintMessageService = &world.hints;
        d.hapticService = &haptics;
        d.sprites = &world.sprites;
        d.templates = &world.templates;
        d.parent = world.root;
        presenter = std::make_unique<LuckyFlightPresenter>(std::move(d));
        presenter->Initialize();
    }
    // Gives null when the level has no flavour or the flavour is not registered, which is how
    // tests check registration and disposal.
    IItemFlightPresenter* Flavor(int luckyLevels) {
        IItemFlightPresenter* found = nullptr;
        registry.TryGet(LuckyFlightPresenter::FlavorFor(luckyLevels), found);
        return found;
    }
    // Counts the item's own visible parts: inactive nodes, particle systems and the gift are left
    // out. Zero therefore means the item is hidden, even while the gift and trail are drawn.
    size_t EnabledDrawables(ItemView& view) {
        size_t n = 0;
        for (auto* d : view.node().GetComponentsInChildren<platform::view::Drawable>(false))
            if (d->enabled() && !dynamic_cast<ParticleSystem*>(d) && d->node().name() != "LuckyGift") ++n;
        return n;
    }

    AnimationWorld world;
    RenderingConfig rendering;
    ItemFlightPresenterRegistry registry;
    TurnPool pool{world};
    RecordingHaptics haptics;
    // Declared after the world, registry, pool and haptics so that it is destroyed before them.
    std::unique_ptr<LuckyFlightPresenter> presenter;
    std::unique_ptr<HexCell> cell = Cell(4, 2, 0);
    Vector3 cellPos = MergeFieldAnimator::CellPosition(*cell);
};

TEST(LuckyFlavorTest, TheLuckyLevelsPickTheFlavour) {
    EXPECT_EQ(LuckyFlightPresenter::FlavorFor(-1), std::nullopt);
    EXPECT_EQ(LuckyFlightPresenter::FlavorFor(0), std::nullopt);
    EXPECT_EQ(LuckyFlightPresenter::FlavorFor(1), std::optional<std::string>("lucky1"));
    EXPECT_EQ(LuckyFlightPresenter::FlavorFor(2), std::optional<std::string>("lucky2"));
    // Levels above two share the second flavour, while zero and negative levels have none.
    EXPECT_EQ(LuckyFlightPresenter::FlavorFor(3), std::optional<std::string>("lucky2"));
}

TEST(LuckyFlavorTest, TheCoveredFlightGrowsInFirstAndSwellsAtItsMiddle) {
    // The grow-in as a share of the flight: 0.05 s of 0.7 s is about 0.071. Half of that is so
    // early that the swell adds almost nothing, so the scale there is close to 0.5.
    const float in = 0.05f / 0.7f;
    EXPECT_FLOAT_EQ(LuckyFlightPresenter::ScaleAt(0, in, 1.2f), 0.0f);
    EXPECT_NEAR(LuckyFlightPresenter::ScaleAt(in / 2, in, 1.2f), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(LuckyFlightPresenter::ScaleAt(0.5f, in, 1.2f), 1.2f);
    EXPECT_NEAR(LuckyFlightPresenter::ScaleAt(1.0f, in, 1.2f), 1.0f, 1e-5f);
    // A zero share must skip the grow-in altogether; dividing by it would not give a usable scale.
    EXPECT_FLOAT_EQ(LuckyFlightPresenter::ScaleAt(0.5f, 0, 1.5f), 1.5f) << "no grow-in part: full size at once";
}

TEST_F(LuckyFlightTest, RegistersBothFlavoursWhileItLives) {
    Make(ShippedConfig());
    EXPECT_EQ(Flavor(0), nullptr);
    EXPECT_NE(Flavor(1), nullptr);
    EXPECT_NE(Flavor(3), nullptr);
    // Levels 1 and 2 must lead to different presenters, not to one object under two names.
    EXPECT_NE(Flavor(1), Flavor(2));
    presenter->Dispose();
    EXPECT_EQ(Flavor(1), nullptr);
    EXPECT_EQ(Flavor(2), nullptr);
}

TEST_F(LuckyFlightTest, ACoveredFlightFlashesItsGiftThenOpensAtTheCellAndAnnouncesItself) {
    Make(ShippedConfig());
    ASSERT_TRUE(presenter->isCovered());
    EXPECT_EQ(presenter->giftPool()->idleCount(), 3u);
    ItemView* view = world.View("Leaf2", 2);
    // Counted before take-off, as the reference for the item being fully shown again after the
    // reveal.
    const size_t shown = EnabledDrawables(*view);
    int arrived = 0;
    Flavor(2)->PlayFlight(*view, *cell, {0, 0, 0.2f}, [&] { ++arrived; });
    EXPECT_EQ(EnabledDrawables(*view), 0u) << "the item hides inside the gift";
    // Looked up while the flight runs, because the gift leaves the item for its pool at the
    // reveal.
    platform::scene::Node* wrapping = view->node().FindChildRecursive("LuckyGift");
    ASSERT_NE(wrapping, nullptr);
    auto* gift = wrapping->GetComponent<platform::view::SpriteRenderer>();
    ASSERT_NE(gift, nullptr);
    // Half of the 0.7 s flight, where the swell peaks at 1.2.
    world.Seconds(0.35f);
    EXPECT_NEAR(view->node().localScale().x, 1.2f, 0.02f) << "swollen at mid-flight";
    world.Seconds(0.36f);
    EXPECT_EQ(arrived, 1) << "touchdown";
    EXPECT_NEAR(view->node().position().x, cellPos.x, kNear);
    // Now 0.77 s in: the item has landed and the gift is flashing, but the reveal has not come, so
    // no hint may be shown yet. The next wait, to 0.87 s, passes the reveal.
    world.Seconds(0.06f);
    const float exposure = gift->GetMaterialParam(platform::render::MaterialProperty::Id("_Exposure"), 1);
    EXPECT_GT(exposure, 1.5f);
    EXPECT_LE(exposure, 3.0f);
    EXPECT_TRUE(world.hints.shown.empty());
    world.Seconds(0.1f);
    EXPECT_EQ(haptics.taps, 1);
    ASSERT_EQ(world.hints.shown.size(), 1u);
    EXPECT_EQ(world.hints.shown[0].message, "Super Lucky!");
    EXPECT_EQ(world.hints.shown[0].type, Orders::EHintMessageType::SuperLucky);
    EXPECT_NEAR(world.hints.shown[0].position.y, cellPos.y + 0.5f, kNear);
    EXPECT_EQ(EnabledDrawables(*view), shown) << "uncovered";
    EXPECT_EQ(presenter->giftPool()->idleCount(), 3u) << "the gift went back";
    world.Seconds(0.5f);
    EXPECT_NEAR(view->node().localScale().x, 1.0f, kNear);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(world.hints.shown.size(), 1u) << "the end of the sequence shows nothing again";
    // Two instances were taken, the trail and the landing burst, and only the trail is given back.
    EXPECT_EQ(pool.parked, pool.taken - 1) << "the trail is parked; the landing burst stays where it played";
}

TEST_F(LuckyFlightTest, ACoveredFlightCutShortStillArrivesOnceAndUncoversWhereTheItemIs) {
    Make(ShippedConfig());
    ItemView* view = world.View("Leaf1", 1);
    const size_t shown = EnabledDrawables(*view);
    int arrived = 0;
    Flavor(1)->PlayFlight(*view, *cell, {0, 0, 0}, [&] { ++arrived; });
    world.Seconds(0.3f);
    const Vector3 where = view->node().position();
    // The checks come straight after this call with no frame in between, so the kill itself must
    // deliver the arrival, uncover the item and show the hint. The tap is left out, as the gift
    // never opened at the cell.
    platform::tween::TweenManager::For()->KillTweensOf(&view->node(), false);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(EnabledDrawables(*view), shown);
    EXPECT_EQ(haptics.taps, 0);
    ASSERT_EQ(world.hints.shown.size(), 1u);
    EXPECT_EQ(world.hints.shown[0].message, "Lucky!");
    EXPECT_NEAR(world.hints.shown[0].position.x, where.x, kNear);
    world.Seconds(1.0f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(LuckyFlightTest, ACoveredFlightWhoseItemIsDestroyedOnlyArrivesAndReturnsItsPieces) {
    Make(ShippedConfig());
    ItemView* view = world.View("Leaf1", 1);
    int arrived = 0;
    Flavor(1)->PlayFlight(*view, *cell, {0, 0, 0}, [&] { ++arrived; });
    world.Seconds(0.2f);
    // Unlike a killed flight, there is no item left to uncover or to place a hint at. The arrival
    // still has to be reported once, or whoever waits for it would wait forever.
    platform::scene::Object::Destroy(&view->node());
    world.Step(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(world.hints.shown.empty());
    EXPECT_EQ(haptics.taps, 0);
    EXPECT_EQ(pool.parked, 1) << "the trail came back";
}

TEST_F(LuckyFlightTest, WithoutAGiftSpriteEveryLuckyFlightIsPlainWithItsHintBeforeLanding) {
    LuckyItemConfig config = ShippedConfig();
    // An empty sprite name is what switches the covered flight off; the presenter then makes no
    // root node either.
    config.giftSprite.clear();
    Make(config);
    EXPECT_FALSE(presenter->isCovered());
    EXPECT_EQ(presenter->root(), nullptr);
    ItemView* view = world.View("Leaf1", 1);
    int arrived = 0;
    Flavor(1)->PlayFlight(*view, *cell, {0, 0, 0}, [&] { ++arrived; });
    // A plain flight takes the duration of an ordinary generated item, not the lucky config's own
    // flight time.
    const float m = world.config->generatedItemFlyingToCell().duration;
    // The hint is due 0.2 s before landing. Checking 0.02 s after that shows it is out while the
    // arrival is still pending.
    world.Seconds(m - 0.2f + 0.02f);
    ASSERT_EQ(world.hints.shown.size(), 1u);
    EXPECT_EQ(world.hints.shown[0].message, "Lucky!");
    EXPECT_EQ(arrived, 0);
    world.Seconds(0.5f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(view->node().position().x, cellPos.x, kNear);
    EXPECT_NEAR(view->node().localScale().x, 1.0f, kNear);
}

TEST_F(LuckyFlightTest, APlainFlightCutShortDoesNotArrive) {
    LuckyItemConfig config = ShippedConfig();
    config.giftSprite.clear();
    Make(config);
    ItemView* view = world.View("Leaf1", 1);
    int arrived = 0;
    Flavor(1)->PlayFlight(*view, *cell, {0, 0, 0}, [&] { ++arrived; });
    world.Step(3);
    platform::tween::TweenManager::For()->KillTweensOf(&view->node(), false);
    world.Seconds(1.0f);
    // The opposite of a covered flight, which does arrive when cut short. The trail is returned in
    // both cases.
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(pool.parked, 1);
}

TEST_F(LuckyFlightTest, ALandingLeadLongerThanTheMoveStartsTheLandingBurstAtOnce) {
    LuckyItemConfig config = ShippedConfig();
    // Five seconds before the end would lie before the start of the move, so the burst has to
    // begin with the flight: the first count shows the trail alone, and two steps later the burst
    // has been taken too.
    config.landingLeadTime = 5;
    Make(config);
    const int before = pool.taken;
    ItemView* view = world.View("Leaf1", 1);
    Flavor(1)->PlayFlight(*view, *cell, {0, 0, 0}, {});
    EXPECT_EQ(pool.taken, before + 1) << "just the trail yet";
    world.Step(2);
    EXPECT_EQ(pool.taken, before + 2);
}

TEST_F(LuckyFlightTest, TheUnpackEmitsItsPiecesUnlessTheirCountIsZero) {
    for (int count : {9, 0}) {
        SCOPED_TRACE(count);
        LuckyItemConfig config = ShippedConfig();
        config.piecesCount = count;
        // Destroys the previous presenter before a new one registers the same flavour names in the
        // shared registry. On the first pass it is still null and nothing happens.
        presenter.reset();
        Make(config);
        // The piece emitter exists even for a count of zero, so only the number of particles tells
        // the two cases apart.
        ASSERT_NE(presenter->pieces(), nullptr);
        ItemView* view = world.View("Leaf1", 1);
        Flavor(1)->PlayFlight(*view, *cell, {0, 0, 0}, {});
        world.Seconds(0.85f);
        EXPECT_EQ(presenter->pieces()->particleCount(), static_cast<size_t>(count));
    }
}

TEST_F(LuckyFlightTest, AfterDisposalPendingCallbacksTouchNothing) {
    Make(ShippedConfig());
    ItemView* view = world.View("Leaf1", 1);
    int arrived = 0;
    Flavor(1)->PlayFlight(*view, *cell, {0, 0, 0}, [&] { ++arrived; });
    // Between touchdown at about 0.7 s and the reveal, so the arrival has been reported while the
    // hint is still pending when the presenter is disposed of.
    world.Seconds(0.75f);
    EXPECT_EQ(arrived, 1);
    presenter->Dispose();
    world.Seconds(1.0f);
    EXPECT_TRUE(world.hints.shown.empty()) << "no reveal once disposed";
}

TEST(LuckyItemConfigTest, ReadsEveryUnderscoredSettingAndKeepsDefaultsForMissingOnes) {
    // A piece count of 0 must be kept as a given value and not mistaken for a missing one.
    // Settings left out, such as the hint text and flight duration, keep their defaults.
    auto config = LuckyItemConfig::Read(R"({"_giftSprite": "fx_gift", "_piecesCount": 0, "_hintOffset": [0, 1]})", "test");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->giftSprite, "fx_gift");
    EXPECT_EQ(config->piecesCount, 0);
    EXPECT_FLOAT_EQ(config->hintOffset.y, 1.0f);
    EXPECT_EQ(config->hintText, "Lucky!");
    EXPECT_FLOAT_EQ(config->flightDuration, 0.7f);
    // Valid JSON is not enough: a top level that is not an object, or a value of the wrong type,
    // gives no config at all instead of a partly filled one.
    EXPECT_FALSE(LuckyItemConfig::Read("[1]", "test"));
    EXPECT_FALSE(LuckyItemConfig::Read(R"({"_piecesCount": "many"})", "test"));
}

} // namespace
