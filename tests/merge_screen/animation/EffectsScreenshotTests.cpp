/*
 * Stages six merge-field effects in one portrait scene and writes a single picture of them to the
 * temporary directory. The fixture owns the world, camera, renderer and software device, and the
 * test starts each effect so that they all reach their chosen moment at the same capture time. A
 * few state checks follow the capture, but the picture is not compared with a reference, so how
 * the effects look has to be judged by eye.
 */
#include "AnimationWorld.h"
#include "FakePot.h"

#include "merge_screen/animation/LuckyFlightPresenter.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/views/RenderingConfig.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/task/Forget.h"
#include "platform/render/Sprite.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/SpriteRenderer.h"

#include <filesystem>
#include <list>

namespace {

using namespace animtest;
using platform::render::Rgba8;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// With 180 pixels to a unit the picture spans 1080 / 180 = 6 units across and about 10.67 units
// down. Positions further than 3 units sideways or 5.33 units up or down from the centre fall
// outside it.
constexpr float kPixelsPerUnit = 180.0f;

std::filesystem::path ShotPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
    // Succeeds quietly when the directory already exists, so repeated runs need no cleanup.
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Six moments of the field's effects side by side, each caught where it shows most.
class EffectsShot : public ::testing::Test {
protected:
    EffectsShot() {
        auto* camera = world.scene.CreateNode("MainCamera")->AddComponent<platform::view::Camera>();
        // An orthographic size is half the visible height: 1920 / 2 / 180 = 5.33 units. Deriving
        // it from the constants keeps one unit at 180 pixels if the picture size changes.
        camera->camera().orthographicSize = kHeight / 2.0f / kPixelsPerUnit;
        camera->camera().clearColor = platform::Color(0.36f, 0.55f, 0.33f, 1.0f);
    }
    const platform::render::Sprite* Icon(const std::string& id) {
        auto texture = world.textures.LoadSvg(testsupport::SourceDir() / "assets" / "items" / (id + ".svg"), 160, 160);
        EXPECT_NE(texture, nullptr) << id;
        icons.push_back(platform::render::Sprite::FromTexture(texture, 160));
        // The address stays valid when more icons are added, because std::list never moves its
        // elements. A vector could reallocate and leave earlier views pointing at freed sprites.
        return &icons.back();
    }
    ItemView* Item(const std::string& id, int lvl, Vector3 at, EItemType type = EItemType::Item) {
        ItemView* view = world.View(id, lvl, at);
        // Starts from the descriptor the world built, changes only the type, and initialises the
        // view a second time with a new FieldItem and a real icon. The cell coordinates stay at
        // their default, since the effects are given their cells separately.
        ItemDescriptor d = view->data()->descriptor();
        d.type = type;
        view->Init(std::make_shared<FieldItem>(d, HexCoordinates{}), Icon(id));
        view->SetSortingLayer(3);
        return view;
    }
    // The cell whose hex centre is nearest to a world point, as a test cell.
    static std::unique_ptr<HexCell> CellAt(int index, Vector3 at) {
        // The point is snapped to the hex grid, so a flight to this cell can end slightly off the
        // position passed in.
        const HexCoordinates c = HexCoordinates::FromPosition(at);
        return std::make_unique<HexCell>(index, c, 0, 0, false);
    }

    AnimationWorld world{kPixelsPerUnit / 128.0f};
    platform::view::SceneRenderer sceneRenderer{world.scenes};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{world.loop, sceneRenderer, device};
    std::list<platform::render::Sprite> icons;
};

TEST_F(EffectsShot, MergeRevealSplitCloneBrewSkipAndLuckyGift) {
    MergeFieldAnimator& animator = world.Animator();
    // The presenter receives pointers to this object and to the registry, so both are declared
    // before it and are destroyed after it.
    RenderingConfig rendering;
    rendering.itemLayerId = 1;
    rendering.activeItemLayerId = 3;
    ItemFlightPresenterRegistry registry;
    auto lucky = LuckyItemConfig::Read(ReadText(AnimationWorld::EffectsDir() / "LuckyItemConfig.json"), "lucky");
    ASSERT_TRUE(lucky);
    LuckyFlightPresenter::Dependencies ld;
    ld.config = *lucky;
    ld.animationConfig = world.config.get();
    ld.renderingConfig = &rendering;
    ld.registry = &registry;
    ld.hintMessageService = &world.hints;
    ld.sprites = &world.sprites;
    ld.templates = &world.templates;
    ld.parent = world.root;
    LuckyFlightPresenter luckyFlights(std::move(ld));
    luckyFlights.Initialize();

    // Top left: a level-6 merge, 0.12 s into its burst.
    const Vector3 merge{-1.5f, 3.2f, 0};
    // Top right: the box reveal as the generator pops out (0.8 s).
    const Vector3 reveal{1.5f, 3.2f, 0};
    // Middle left: the split's slash (1.08 s). Middle right: the clone growing (1.3 s).
    const Vector3 split{-1.5f, 0, 0};
    const Vector3 clone{1.5f, 0, 0};
    // Bottom left: the brew skip over the pot (0.9 s). Bottom right: a lucky gift flashing at touchdown.
    const Vector3 pot{-1.5f, -3.6f, 0};
    const Vector3 gift{1.5f, -3.2f, 0};
    // Every effect must have time to reach its moment before this point, so it has to be at least
    // the longest lead used below. The clone's 1.3 s leaves a start at 0.1 s.
    const float catchAt = 1.4f;

    auto at = [&](float start, std::function<void()> play) {
        world.Seconds(start);
        play();
    };
    float clock = 0;
    // Runs play so that exactly moment seconds remain until catchAt. Calls must come in order of
    // falling moment, because the world can only be advanced forwards: 1.3, 1.15, 0.9, 0.8, 0.76
    // and 0.12 give starts at 0.1, 0.25, 0.5, 0.6, 0.64 and 1.28 s. clock remembers the last
    // start, so each wait covers only the gap.
    auto after = [&](float moment, std::function<void()> play) {
        const float start = catchAt - moment;
        world.Seconds(start - clock);
        clock = start;
        play();
    };
    (void)at;

    ItemView* cloned = Item("CrystalItem4", 4, clone + Vector3{0, -0.6f, 0});
    ItemView* cloner = Item("ClonerBooster1", 1, clone + Vector3{-1.2f, 0.6f, 0});
    ItemView* copy = Item("CrystalItem4", 4, clone);
    auto cloneCell = CellAt(10, clone + Vector3{1, 1, 0});
    auto clonedCell = CellAt(11, clone + Vector3{0, -0.6f, 0});
    platform::scene::Node* target = world.root->CreateChild("Target");
    target->setPosition(clone + Vector3{0.2f, -0.4f, 0});
    platform::scene::Node* boosterAnchor = world.root->CreateChild("BoosterCloner");
    boosterAnchor->setPosition(clone + Vector3{-0.9f, -0.4f, 0});
    // Left at its default position, since the copy's place in the plane comes from the other two
    // anchors and this one only gives its depth.
    platform::scene::Node* cloneAnchor = world.root->CreateChild("Clone");
    MergeFieldAnimator::Anchors anchors{{"Target", target}, {"BoosterCloner", boosterAnchor}, {"Clone", cloneAnchor}};
    after(1.3f, [&] { animator.CloneItem(*cloner, *cloned, *clonedCell, *copy, *cloneCell, anchors); });

    ItemView* splitItem = Item("FlowerItem5", 5, split);
    ItemView* splitter = Item("SplitterBooster1", 1, split + Vector3{-1.3f, 0.4f, 0});
    ItemView* half0 = Item("FlowerItem4", 4, split);
    ItemView* half1 = Item("FlowerItem4", 4, split);
    auto cell0 = CellAt(1, split + Vector3{-0.8f, -1, 0});
    auto cell1 = CellAt(2, split + Vector3{0.8f, -1, 0});
    // The splitter starts about 1.36 units away, which puts the appearance of the halves near 1.07
    // s. At 1.15 s they are therefore out and the whole item is hidden, as checked at the end.
    after(1.15f, [&] { animator.SplitItem(*splitter, *splitItem, *half0, *half1, *cell0, *cell1); });

    platform::scene::Node* potNode = world.root->CreateChild("Pot");
    potNode->setPosition(pot);
    auto* potSprite = potNode->AddComponent<platform::view::SpriteRenderer>(*Icon("KitchenGenerator3"));
    potSprite->setSortingLayer(3);
    FakePot fakePot(*potNode);
    ItemView* skipper = Item("BrewSkipperBooster2", 2, pot + Vector3{1.2f, 1.2f, 0});
    after(0.9f, [&] { animator.ApplyBrewSkipper(*skipper, fakePot); });

    ItemView* oldItem = Item("StoneItem9", 9, reveal);
    ItemView* generator = Item("StoneGenerator5", 5, reveal, EItemType::Generator);
    // The effect returns a task that is not awaited here; waiting for it would hold up the shared
    // timeline, which the later calls still have to advance.
    after(0.8f, [&] { task::Forget(animator.PlayNewGeneratorEffect(*oldItem, *generator)); });

    ItemView* wrapped = Item("CoinCurrency3", 3, gift);
    auto giftCell = CellAt(20, gift);
    IItemFlightPresenter* flight = nullptr;
    // Fatal on failure, because flight would still be null when it is dereferenced below.
    ASSERT_TRUE(registry.TryGet(LuckyFlightPresenter::FlavorFor(2), flight));
    after(0.76f, [&] { flight->PlayFlight(*wrapped, *giftCell, gift + Vector3{-1.0f, 1.2f, 0}, {}); });

    ItemView* merged = Item("JamItem6", 6, merge);
    after(0.12f, [&] { animator.AppearMergeResult(merged->data(), *merged); });
    // Covers the rest of the way to catchAt, 1.4 - 1.28 = 0.12 s, which is the merge burst's own
    // moment.
    world.Seconds(catchAt - clock);

    const auto shot = ShotPath("merge_screen_field_effects.png");
    ASSERT_TRUE(presenter.Capture(shot));
    // The revealed generator is out of its box and on its way to full size.
    EXPECT_GT(generator->node().localScale().x, 0.3f);
    EXPECT_FALSE(oldItem->node().activeSelf());
    EXPECT_TRUE(half0->node().activeSelf());
    EXPECT_FALSE(splitItem->node().activeSelf());
}

} // namespace
