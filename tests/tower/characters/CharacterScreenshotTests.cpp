/*
 * Draws the tower's residents, their chore bubbles and their card avatars at two phone sizes and
 * captures a picture of each scene. The tests set up a scene, step the loop by a fixed time so
 * that the picture shows a known moment, then capture it. Parents, positions, texts and animation
 * states are checked next to the pictures, and one test also samples pixels. PlaceResidents serves
 * the tests that need the residents on their spots, and its lists share one index order with
 * kPeople and kSpots.
 */
#include "tower/characters/TowerScreenWorld.h"

#include "progress/avatars/AvatarAnimator.h"
#include "progress/avatars/MessengerAvatarAnimator.h"

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/skeleton/Animation.h"

#include <array>
#include <cmath>

namespace towertest {
namespace {

struct Size {
    int width, height;
};
class CharacterScreens : public ::testing::TestWithParam<Size> {
protected:
    // Gives "_1080x1920", for example, so the pictures of one size don't overwrite those of the
    // other.
    std::string Suffix() const { return "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }
};

// The order is relied on throughout: the index also picks the spot, Willow must stay at 5 and the
// familiar must come last. The names are also the first part of the avatar names, as in
// "wren_tower".
const std::array<const char*, 7> kPeople = {"wren", "bramble", "hazel", "tobin", "villager", "willow", "familiar"};

// Where each resident stands: the townsfolk in two rows, Willow (with the
// bubble over her) and the familiar at the top.
const std::array<platform::Vector3, 7> kSpots = {
    platform::Vector3{-1.9f, 2.2f, 0}, {0, 2.2f, 0}, {1.9f, 2.2f, 0}, {-1.2f, -0.3f, 0}, {1.2f, -0.3f, 0},
    {-1.3f, 4.6f, 0}, {1.3f, 4.6f, 0}};

struct Residents {
    // One shorter than the other two lists, since the familiar has no view. As it comes last,
    // views[i], spots[i] and kPeople[i] still mean the same resident.
    std::vector<Tower::ITowerCharacterView*> views;
    std::vector<Tower::CharacterSpot*> spots;
    // Plain pointers into the scene's nodes; one is no longer usable once its node is destroyed.
    std::vector<platform::scene::Node*> roots;
};

Residents PlaceResidents(TowerScreenWorld& world) {
    Residents r;
    platform::scene::Node* room = world.scene.CreateNode("Room_1");
    for (size_t i = 0; i < kPeople.size(); ++i) {
        platform::scene::Node* spotNode = room->CreateChild(std::string("Spot_") + kPeople[i]);
        spotNode->setPosition(kSpots[i]);
        auto* spot = spotNode->AddComponent<Tower::CharacterSpot>();
        // Even indexes face right and odd ones left, so the pictures show both directions.
        spot->rightFacing = i % 2 == 0;
        r.spots.push_back(spot);
        platform::scene::Node* root = world.Avatar(std::string(kPeople[i]) + "_tower");
        // A fatal assertion can't be used in a function that returns a value, so a missing avatar
        // is reported and skipped. The callers' check for six views then stops the test if a view
        // is lacking.
        EXPECT_TRUE(root) << kPeople[i];
        if (!root) continue;
        r.roots.push_back(root);
        // Willow has a view class of her own, so both are tried; the familiar has neither and
        // falls to the last branch.
        Tower::ITowerCharacterView* view = root->GetComponent<Tower::SimpleTowerSideCharacter>();
        if (!view) view = root->GetComponent<Tower::WillowCharacter>();
        if (view) {
            view->Setup({kPeople[i]});
            view->MoveAwayInstantly();
            // Places the resident without the animation, so it stands on its spot before the loop
            // takes a step.
            view->InstantTeleportTo(spot);
            r.views.push_back(view);
        } else {
            // The familiar's view, with its flight after Willow, is not in the tower yet: its avatar stands on the spot.
            auto* familiar = root->GetComponentInChildren<Tower::FamiliarTowerCharacterAnimator>(true);
            EXPECT_TRUE(familiar);
            familiar->Setup();
            // With false the avatar keeps its local values and so takes its place from the spot.
            root->SetParent(spotNode, false);
        }
    }
    return r;
}

TEST_P(CharacterScreens, EveryResidentStandsOnItsSpotAndWillowCarriesTheBubble) {
    TowerScreenWorld world(GetParam().width, GetParam().height);
    world.progress->requirement = std::make_shared<Requirement>(120, 200);
    Residents residents = PlaceResidents(world);
    // Seven people less the familiar. The check is fatal because index 5 is used below.
    ASSERT_EQ(residents.views.size(), 6u);
    Tower::CharacterChoreView* bubble = world.Bubble();
    ASSERT_TRUE(bubble);
    bubble->Setup();
    residents.views[5]->AssignTaskView(*bubble);
    world.loop.Step(60, 0.02f);
    ASSERT_TRUE(world.presenter.Capture(testsupport::ScreenshotPath("tower_residents_on_spots" + Suffix() + ".png")));

    for (size_t i = 0; i < residents.views.size(); ++i) {
        Tower::ITowerCharacterView& view = *residents.views[i];
        EXPECT_EQ(view.transform().parent(), &residents.spots[i]->node()) << kPeople[i];
        EXPECT_EQ(view.transform().position(), kSpots[i]);
        // The robe's colour shows just above the spot.
        platform::Vector2 screen = world.camera->camera().WorldToScreenPoint((kSpots[i] + platform::Vector3{0, 0.75f, 0}).xy());
        const platform::render::Rgba8 robe = world.At(screen.x, screen.y);
        // The check works by difference: a pixel close to this colour means that no character
        // covers the point.
        EXPECT_FALSE(testsupport::NearColor(robe, 0x9CC3D5, 20)) << kPeople[i] << ": nothing drawn on the spot";
    }
    EXPECT_EQ(bubble->textView()->text(), "120/200");
    EXPECT_EQ(bubble->node().parent(), &residents.views[5]->transform());
}

TEST_P(CharacterScreens, ResidentsMidTeleportLeaveAPuffAndGrowInWithSparkles) {
    TowerScreenWorld world(GetParam().width, GetParam().height);
    Residents residents = PlaceResidents(world);
    ASSERT_EQ(residents.views.size(), 6u);
    world.loop.Step(30, 0.02f);
    // Everyone moves one spot on; the last spot is free after the familiar steps off it.
    platform::scene::Object::Destroy(residents.roots.back());
    world.loop.Step(1, 0.02f);
    // The tasks are kept so that the end of the test can ask each one whether it completed.
    std::vector<task::Task<void>> teleports;
    // Resident 0 heads for spot 1 while resident 1 still stands there, and so on up to resident 5,
    // who takes the familiar's spot 6. All six are under way together.
    for (size_t i = 0; i < residents.views.size(); ++i)
        teleports.push_back(residents.views[i]->TeleportTo(residents.spots[i + 1]));
    // The templates' halves: 0.3 s disappearing, 0.4 s appearing (growing back in the first 0.2 s).
    world.loop.Step(10, 0.02f);
    const std::string gone = "tower_residents_teleport_out" + Suffix() + ".png";
    ASSERT_TRUE(world.presenter.Capture(testsupport::ScreenshotPath(gone)));
    for (size_t i = 0; i < residents.views.size(); ++i)
        EXPECT_EQ(residents.views[i]->transform().parent(), &residents.spots[i]->node()) << "still leaving " << kPeople[i];
    // Now 0.4 s have passed, which is 0.1 s into appearing and halfway through the growth.
    world.loop.Step(10, 0.02f);
    ASSERT_TRUE(world.presenter.Capture(testsupport::ScreenshotPath("tower_residents_teleport_in" + Suffix() + ".png")));
    for (size_t i = 0; i < residents.views.size(); ++i) {
        EXPECT_EQ(residents.views[i]->transform().parent(), &residents.spots[i + 1]->node()) << kPeople[i];
        const platform::scene::Node* avatar = residents.views[i]->transform().Find("Avatar");
        // The absolute value is needed because an avatar facing left has a negative x scale.
        EXPECT_LT(std::fabs(avatar->localScale().x), 0.01f) << "growing in " << kPeople[i];
    }
    // This brings the total to 0.8 s, past the 0.7 s that both halves take.
    world.loop.Step(20, 0.02f);
    for (const task::Task<void>& teleport : teleports) EXPECT_TRUE(teleport.IsCompletedSuccessfully());
}

TEST_P(CharacterScreens, TheBubbleInComingSoonAndChoreModes) {
    TowerScreenWorld world(GetParam().width, GetParam().height);
    // The bubbles stand in a column from y 0 to 4.2, 1.4 apart, so the camera is set near its
    // middle.
    world.camera->node().setPosition({0, 2, 0});
    world.camera->camera().orthographicSize = 3.5f;
    // Coming-soon rows use only the coins; chore rows use the progress, goal and chore index. The
    // fields a row doesn't need are zero.
    struct Mode {
        bool comingSoon, fulfilled;
        int coins, progress, goal, chore;
        platform::Vector3 at;
        const char* text;
    };
    const Mode modes[] = {{true, false, 1499, 0, 0, 0, {0, 4.2f, 0}, "1499/1500"},
                          {true, false, 2000, 0, 0, 0, {0, 2.8f, 0}, "1500/1500"},
                          {false, false, 0, 120, 200, 0, {0, 1.4f, 0}, "120/200"},
                          {false, true, 0, 3, 3, 1, {0, 0, 0}, "3/3"}};
    // Each bubble keeps reading its own services while the next ones are made.
    std::vector<std::shared_ptr<BubbleProgress>> keptProgress;
    std::vector<std::shared_ptr<testsupport::CoinWallet>> keptWallets;
    for (const Mode& m : modes) {
        // Each bubble reads its own state: the progress is set before its set-up.
        world.progress = std::make_shared<BubbleProgress>();
        world.progress->comingSoon = m.comingSoon;
        world.progress->fulfilled.SetValue(m.fulfilled);
        world.progress->requirement = std::make_shared<Requirement>(m.progress, m.goal);
        world.progress->state.choreIndexRx.SetValue(m.chore);
        // A new wallet for each row: with a shared one, the 2000 coins of the second row would
        // also reach the first bubble, which has to go on showing 1499.
        world.wallet = std::make_shared<testsupport::CoinWallet>(world.broker);
        world.wallet->coins.Set(m.coins, m.coins);
        Tower::CharacterChoreView* bubble = world.Bubble();
        ASSERT_TRUE(bubble);
        bubble->node().setPosition(m.at);
        bubble->Setup();
        EXPECT_EQ(bubble->textView()->text(), m.text);
        world.loop.Step(1, 0.01f);
        keptProgress.push_back(world.progress);
        keptWallets.push_back(world.wallet);
    }
    // 0.8 s let the last bubble finish growing too, so the picture shows all four at full size.
    world.loop.Step(40, 0.02f);
    ASSERT_TRUE(world.presenter.Capture(testsupport::ScreenshotPath("chore_bubble_modes" + Suffix() + ".png")));
}

TEST_P(CharacterScreens, OrderAndMessengerAvatarsOnTheirCards) {
    TowerScreenWorld world(GetParam().width, GetParam().height);
    platform::scene::Node* canvas =
        world.SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    ASSERT_TRUE(canvas);
    // The cards are placed in canvas units for a width of 1080 at both screen sizes; the test's
    // own width is not used here.
    const float w = 1080;
    std::vector<Progress::AvatarAnimator*> clients;
    for (size_t i = 0; i < kPeople.size(); ++i) {
        // Four columns: the remainder of i by 4 gives x at -400, -135, 130 and 395.
        const float x = -w / 2 + 140 + static_cast<float>(i % 4) * 265;
        platform::scene::Node* order = world.Avatar(std::string(kPeople[i]) + "_order");
        ASSERT_TRUE(order) << kPeople[i];
        order->SetParent(canvas, false);
        // The whole-number division i / 4 gives row 0 for the first four and row 1 for the other
        // three, so y is 420 or 90. The messengers use the same rows from -340 down.
        order->GetComponent<platform::ui::RectTransform>()->setAnchoredPosition({x, 420.0f - (i / 4) * 330.0f});
        auto* client = order->GetComponent<Progress::AvatarAnimator>();
        client->Setup();
        clients.push_back(client);

        platform::scene::Node* messenger = world.Avatar(std::string(kPeople[i]) + "_messenger");
        ASSERT_TRUE(messenger) << kPeople[i];
        messenger->SetParent(canvas, false);
        messenger->GetComponent<platform::ui::RectTransform>()->setAnchoredPosition({x, -340.0f - (i / 4) * 330.0f});
        auto* speaker = messenger->GetComponent<Progress::MessengerAvatarAnimator>();
        // Index 6 is the familiar; the cloak is put on before Setup.
        if (i == 6) speaker->WearCloak();
        speaker->Setup(i % 2 == 0 ? "happy" : "worried");
    }
    // Only one client is switched, after its Setup, so the picture shows the finished state beside
    // the others.
    clients[1]->SwitchToCompleteAnimation();
    world.loop.Step(50, 0.02f);
    ASSERT_TRUE(world.presenter.Capture(testsupport::ScreenshotPath("order_and_messenger_avatars" + Suffix() + ".png")));
    auto* done = clients[1]->node().GetComponent<platform::skeleton::SkeletonGraphic>();
    EXPECT_EQ(done->state()->GetCurrent(0)->animation().name, "done");
}

// The last argument names each case by its size, such as 720x1280, where the default would be a
// bare index.
INSTANTIATE_TEST_SUITE_P(Phones, CharacterScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace towertest
