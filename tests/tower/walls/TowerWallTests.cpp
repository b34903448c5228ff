/*
 * Takes one locked wall through its whole life: taps that ripple it, readiness for the unlock, the
 * cracking, the dissolve and its destruction. The fixture wires a view and an animator by hand on
 * one node and sends taps through a subject. The tests then step time and read back material
 * keywords, scales, colours and the names of played sounds. In the long test the steps depend on
 * each other: readiness comes before the crack, the crack before the unlock, and elapsed times add
 * up from one wait to the next.
 */
#include "../clusters/TowerClusterWorld.h"

#include "tower/walls/TowerRoomLockedView.h"
#include "tower/walls/TowerWallAnimator.h"
#include "tower/walls/TowerWallCrackView.h"

#include "support/RecordingSounds.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/rx/Subject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/view/SortingGroup.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace towertest {
namespace {

using namespace Orchardy::Scripts::Tower;
using platform::view::SpriteRenderer;

// Every name finds the same sprite, so the template's "white" resolves without an atlas. The
// pointer leads to a member and is good only while this object lives.
struct WhiteSprites final : platform::render::ISpriteSource {
    platform::render::Sprite white = WhiteSprite(20, 20);
    const platform::render::Sprite* FindSprite(std::string_view) const override { return &white; }
};

// A locked wall with four windows and a roof, its crack template mirrored.
struct Walls : TowerClusterWorld, ::testing::Test {
    task::Scheduler scheduler{loop};
    WhiteSprites sprites;
    // Declared ahead of the templates, whose constructor takes it: members are built in
    // declaration order.
    platform::scene::ComponentRegistry components;
    std::shared_ptr<platform::scene::TemplateRegistry> templates =
        std::make_shared<platform::scene::TemplateRegistry>(components);
    std::shared_ptr<testsupport::RecordingSounds> sounds = std::make_shared<testsupport::RecordingSounds>();
    rx::Subject<TowerRoomLockedView*> hits;
    Node* camera = scene.CreateNode("Camera");
    TowerRoomLockedView* wall = nullptr;
    TowerWallAnimator* animator = nullptr;
    SpriteRenderer* wallSr = nullptr;
    std::vector<SpriteRenderer*> windows;
    SpriteRenderer* roof = nullptr;

    Walls() {
        // Component types are registered before the template is loaded, since its JSON refers to
        // them by name.
        platform::view::RegisterViewComponents(components, &sprites);
        components.Register<TowerWallCrackView>("TowerWallCrackView");
        EXPECT_TRUE(templates
                        ->Load("Tower/WallCrack", nlohmann::json::parse(R"({"name": "WallCrack", "scale": [-1, 1],
            "components": [{"type": "SortingGroup"}, {"type": "TowerWallCrackView"}],
            "children": [{"name": "Crack", "components": [{"type": "SpriteRenderer", "sprite": "white",
                          "material": {"shader": "Effects/EdgeReveal"}}]},
                         {"name": "ClickHint", "active": false, "components": []}]})"))
                        .ok());
        Node* root = scene.CreateNode("Wall_Room_2");
        // The node stays inactive while components are added and their fields filled in. After
        // Setup(true) the first test expects to find it active.
        root->SetActive(false);
        wallSr = root->AddComponent<SpriteRenderer>(WhiteSprite(40, 40));
        // The crack's sorting group is later expected to carry this same 7.
        wallSr->setSortingOrder(7);
        wallSr->setSharedMaterialInstance(platform::render::MaterialInstance::Create("Effects/DissolveRipple"));
        for (int i = 0; i < 4; ++i) windows.push_back(AddPiece(root, "Window" + std::to_string(i), {0, 0, 0}, 4, 4));
        roof = AddPiece(root, "Roof", {0, 3, 0}, 40, 10);
        animator = root->AddComponent<TowerWallAnimator>();
        animator->_renderer = wallSr;
        animator->_windowsSr = windows;
        animator->_roofsSr = {roof};
        // The tests' waits are worked out from these durations. The last of the four windows
        // starts at 3 x 0.1 = 0.3 s and ends at 0.5 s; changing a value here means recounting the
        // waits below.
        animator->_ripplingAnimationSettings.duration = 0.5f;
        animator->_dissolveAnimationSettings.duration = 2;
        animator->_windowDisappearAnimationSettings.duration = 0.2f;
        animator->_windowDisappearAnimationSettings.delay = 0.1f;
        animator->_towerWallCrackPrefab = templates->Get("Tower/WallCrack");
        animator->_templates = templates;
        wall = root->AddComponent<TowerRoomLockedView>();
        wall->SetServices(nullptr, sounds, nullptr);
        wall->_camera = camera;
        wall->_animator = animator;
        wall->SetWallHits(hits.AsObservable());
        wall->Setup(true);
    }

    bool Keyword(const char* k) const { return wallSr->sharedMaterialInstance()->IsKeywordEnabled(k); }
    float Dissolve() const {
        return wallSr->sharedMaterialInstance()->GetFloat(platform::render::MaterialProperty::Dissolve());
    }
};

TEST_F(Walls, ATapRipplesOnceWithOneSoundAndAgainAfterTheRippleEnds) {
    EXPECT_TRUE(wall->node().activeSelf());
    EXPECT_FALSE(Keyword("_DISSOLVE_ON"));
    hits.OnNext(wall);
    // The second tap lands during the ripple and the third names no wall, so neither may add a
    // sound to the list.
    hits.OnNext(wall);
    hits.OnNext(nullptr);
    EXPECT_TRUE(animator->isRippling());
    EXPECT_TRUE(Keyword("_DISSOLVE_ON") && Keyword("_RIPPLE_ON"));
    EXPECT_EQ(sounds->played, std::vector<std::string>{"WallStoneErrorClip"});
    // A few frames in, the ripple still runs, so the camera must be off its resting angle. Once
    // the 0.5 s are over it must be back at exactly 0, or repeated taps would leave it tilted.
    Frames(5);
    EXPECT_NE(camera->localRotation(), 0) << "the camera's rotation shakes";
    Seconds(0.6);
    EXPECT_FALSE(animator->isRippling());
    EXPECT_FALSE(Keyword("_DISSOLVE_ON") || Keyword("_RIPPLE_ON"));
    EXPECT_FLOAT_EQ(camera->localRotation(), 0);
    hits.OnNext(wall);
    EXPECT_EQ(sounds->played.size(), 2u);
}

TEST_F(Walls, NoRippleWhenSwitchedOffOrOnceReadyForUnlock) {
    // Changed after Setup and expected to work at once, so the flag has to be read when the tap
    // arrives.
    wall->_isToShowRippleOnWallHit = false;
    hits.OnNext(wall);
    EXPECT_FALSE(animator->isRippling());
    wall->_isToShowRippleOnWallHit = true;
    wall->SetReadyForUnlock();
    hits.OnNext(wall);
    EXPECT_FALSE(animator->isRippling());
    EXPECT_TRUE(sounds->played.empty());
    ASSERT_TRUE(animator->towerWallCrack());
    EXPECT_FALSE(animator->towerWallCrack()->node().activeSelf()) << "hidden until it plays";
    EXPECT_EQ(animator->towerWallCrack()->node().localScale().x, 1) << "a mirrored crack shows unmirrored";
    EXPECT_EQ(animator->towerWallCrack()->node().GetComponent<platform::view::SortingGroup>()->sortingOrder(), 7);

    // Only the unlock's wait reacts to a tap now.
    task::Task<void> tap = wall->WaitForInteraction();
    // A tap that hits no wall must leave the wait pending; only this wall completes it.
    hits.OnNext(nullptr);
    EXPECT_FALSE(tap.IsCompleted());
    hits.OnNext(wall);
    EXPECT_TRUE(tap.IsCompletedSuccessfully());
}

TEST_F(Walls, WindowsShrinkOneAfterAnotherThenTheCrackSpreadsAndTheHintShowsAfterHalfTheDissolve) {
    wall->SetReadyForUnlock();
    TowerWallCrackView* crack = animator->towerWallCrack();
    task::Task<void> cracking = wall->WallCrackAnimPlay();
    EXPECT_TRUE(crack->node().activeSelf());
    // Each window shrinks for 0.2 s starting 0.1 s after the one before.
    Frames(1);
    // About 0.05 s in, only the first window has begun; the second starts at 0.1 s.
    Seconds(0.05);
    EXPECT_LT(windows[0]->node().localScale().x, 1);
    EXPECT_FLOAT_EQ(windows[1]->node().localScale().x, 1);
    // About 0.15 s in: the second window is shrinking, while the fourth waits until 0.3 s.
    Seconds(0.1);
    EXPECT_LT(windows[1]->node().localScale().x, 1);
    EXPECT_FLOAT_EQ(windows[3]->node().localScale().x, 1);
    Seconds(0.2);
    EXPECT_LT(windows[3]->node().localScale().x, 1);
    // About 0.55 s in, past the fourth window's end at 0.5 s, so its scale has reached 0.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(windows[3]->node().localScale().x, 0);
    // Then the crack spreads for 1 s (half the dissolve's 2 s) with the shake; the hint after that.
    Seconds(0.5);
    // Roughly 1.05 s in, about halfway through the crack's second. The wide bounds leave room for
    // easing and for frame rounding.
    EXPECT_GT(crack->appearEdge(), 0.3f);
    EXPECT_LT(crack->appearEdge(), 0.95f);
    EXPECT_FALSE(crack->node().Find("ClickHint")->activeSelf());
    // Roughly 1.65 s in, past the 0.5 + 1 s that the windows and the crack take together.
    Seconds(0.6);
    EXPECT_TRUE(cracking.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(crack->appearEdge(), 1);
    EXPECT_TRUE(crack->node().Find("ClickHint")->activeSelf());
    EXPECT_EQ(sounds->played, std::vector<std::string>{"WallStoneErrorClip"});

    // The dissolve takes 2 s, the roof fades for 0.4 s after it, and the wall goes.
    task::Task<void> unlock = wall->UnlockAnimPlay();
    // No time is stepped after the call, so the crack must be let go and the keywords switched
    // before UnlockAnimPlay first waits.
    EXPECT_EQ(animator->towerWallCrack(), nullptr);
    EXPECT_TRUE(Keyword("_DISSOLVE_ON"));
    // A tap turns on both keywords; the unlock's dissolve must run without the ripple.
    EXPECT_FALSE(Keyword("_RIPPLE_ON"));
    Seconds(1.9);
    EXPECT_TRUE(wallSr->enabled());
    EXPECT_LT(Dissolve(), 1);
    // At 2.1 s the wall's own renderer is off, but the roof is only 0.1 s into its 0.4 s fade and
    // still visible.
    Seconds(0.2);
    EXPECT_FALSE(wallSr->enabled());
    EXPECT_GT(roof->color().a, 0.3f);
    EXPECT_TRUE(roof->enabled());
    Seconds(0.4);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());
    EXPECT_FALSE(roof->enabled());
    EXPECT_FALSE(wall->node().activeSelf());
    EXPECT_EQ(sounds->played.back(), "WallOpenClip");
}

TEST_F(Walls, WithoutRoofsTheDissolveEndsRightAfterItsTween) {
    // With no roof to fade, 2.1 s is enough; with one the unlock would last until 2.4 s.
    animator->_roofsSr.clear();
    task::Task<void> unlock = wall->UnlockAnimPlay();
    Seconds(2.1);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());
    EXPECT_FALSE(wallSr->enabled());
}

TEST_F(Walls, DestroyingTheWallStopsTheUnlockQuietly) {
    wall->SetReadyForUnlock();
    task::Task<void> cracking = wall->WallCrackAnimPlay();
    Seconds(0.2);
    // Destroyed 0.2 s in, while the windows are still shrinking. The task must end without a fault
    // instead of staying pending.
    platform::scene::Object::Destroy(&wall->node());
    Seconds(2);
    EXPECT_TRUE(cracking.IsCompleted());
    EXPECT_FALSE(cracking.IsFaulted());
}

TEST_F(Walls, AtlasSpritesPutTheirRectOnTheMaterialAndWindowsAreFoundByName) {
    Node* root = scene.CreateNode("Atlas");
    root->SetActive(false);
    platform::render::Sprite packed = WhiteSprite(100, 50);
    // On a 100 by 50 sheet x, width and height come to 50/100, 50/100 and 25/50. The expected y of
    // 0.5 is 1 - (0 + 25)/50, counted from the opposite edge.
    packed.rect = {50, 0, 50, 25};
    packed.packed = true;
    auto* sr = root->AddComponent<SpriteRenderer>(packed);
    sr->setSharedMaterialInstance(platform::render::MaterialInstance::Create("Effects/DissolveRipple"));
    AddPiece(root, "WindowA", {}, 2, 2);
    Node* hidden = scene.CreateNode("Hidden", root);
    // WindowB sits under an inactive node and Door has another name; neither may be collected.
    hidden->SetActive(false);
    AddPiece(hidden, "WindowB", {}, 2, 2);
    AddPiece(root, "Door", {}, 2, 2);
    auto* a = root->AddComponent<TowerWallAnimator>();
    a->_renderer = sr;
    // Activated only once _renderer is set, since the rect is expected on the material right after
    // this.
    root->SetActive(true);
    const platform::Vector4 rect = sr->sharedMaterialInstance()->GetVector(platform::render::MaterialProperty::Id("_spriteRect"));
    EXPECT_EQ(rect, platform::Vector4(0.5f, 0.5f, 0.5f, 0.5f));
    a->ValidateWindows();
    ASSERT_EQ(a->_windowsSr.size(), 1u);
    EXPECT_EQ(a->_windowsSr[0]->node().name(), "WindowA");
}

} // namespace
} // namespace towertest
