/*
 * Checks how spots take in and release characters, and how characters teleport, carry the chore
 * bubble and hide. The characters are built in code by ViewsWorld, with their sounds recorded. A
 * spot keeps a set of characters besides its node's children, and the two can differ, which
 * several tests make use of. A teleport enters the character in the target spot's set at once,
 * moves it after it has disappeared and ends its task once it has appeared, so the tests step time
 * between their checks.
 */
#include "tower/characters/CharactersWorld.h"

#include "tower/characters/CharacterChoreView.h"
#include "tower/characters/CharacterSpot.h"
#include "tower/characters/TowerCharacters.h"

#include "support/RecordingSounds.h"

#include <sstream>

namespace towertest {
namespace {

using Tower::CharacterSpot;
using Tower::SimpleTowerSideCharacter;
using Tower::TowerCharacterViewData;
using Tower::WillowCharacter;

// Characters as their templates build them: the view on the root, the
// avatar (skeleton and animator) on "Avatar" under it; spots in a room.
struct ViewsWorld : CharactersWorld {
    // One recorder serves every character of the world, so a test sees all their sounds in one
    // list, in order.
    std::shared_ptr<testsupport::RecordingSounds> sounds = std::make_shared<testsupport::RecordingSounds>();
    // The base class is built before this member, so the scene is ready for use here.
    platform::scene::Node* room = scene.CreateNode("Room_1");

    // Builds a character as a root node at the given point. The view type also decides the
    // animator: its class is taken from what the view's animator() returns.
    template <class TView = SimpleTowerSideCharacter>
    TView* Character(const std::string& id, platform::Vector3 at = {0, 0, 0}) {
        platform::scene::Node* root = scene.CreateNode(id);
        root->setPosition(at);
        platform::scene::Node* avatar = root->CreateChild("Avatar");
        // A scale other than 1 shows whether turning and teleporting give back the avatar's own
        // size.
        avatar->setLocalScale({1.2f, 1.2f, 1});
        using Animator = std::remove_pointer_t<decltype(std::declval<TView>().animator())>;
        // The animator is added before the view is set up.
        AddAnimator<Animator>(*avatar, {{"base", "", "", true}});
        TView* view = root->AddComponent<TView>();
        // Only the sounds are supplied; the characters in these tests run without the other two
        // services.
        view->SetServices(nullptr, sounds, nullptr);
        view->Setup(TowerCharacterViewData{id});
        return view;
    }
    CharacterSpot* Spot(const std::string& name, platform::Vector3 at, bool rightFacing = true) {
        platform::scene::Node* node = room->CreateChild(name);
        node->setPosition(at);
        auto* spot = node->AddComponent<CharacterSpot>();
        spot->rightFacing = rightFacing;
        return spot;
    }
};

TEST(CharacterSpotTest, ADefaultSpotHoldsOneRightFacingCharacterStandingOnItsOrigin) {
    ViewsWorld world;
    CharacterSpot* spot = world.Spot("Spot_1", {3, 1, 0});
    EXPECT_EQ(spot->maxCharacters, 1);
    EXPECT_TRUE(spot->rightFacing);
    EXPECT_FALSE(spot->isWillowSpot);
    EXPECT_EQ(spot->bounds, (platform::Rect{-0.5f, 0, 1, 2}));

    auto* hazel = world.Character("hazel", {8, 8, 0});
    // Turned the wrong way first, so that the scale checked below proves the spot did the turning.
    hazel->Flip(false);
    spot->PlaceCharacter(*hazel);
    EXPECT_EQ(hazel->node().parent(), &spot->node());
    EXPECT_EQ(hazel->node().localPosition(), (platform::Vector3{0, 0, 0}));
    // The facing is the sign of the avatar's x scale: 1.2 to the right, -1.2 to the left.
    EXPECT_EQ(hazel->animator()->node().localScale().x, 1.2f) << "turned the spot's way";
    EXPECT_TRUE(spot->HasCharacter(*hazel));

    CharacterSpot* left = world.Spot("Spot_2", {-3, 1, 0}, false);
    left->PlaceCharacter(*hazel);
    EXPECT_EQ(hazel->animator()->node().localScale().x, -1.2f);
}

TEST(CharacterSpotTest, ReservationsAndAnyOtherChildUseUpItsCapacity) {
    ViewsWorld world;
    CharacterSpot* spot = world.Spot("Spot_1", {0, 0, 0});
    auto* hazel = world.Character("hazel");
    auto* tobin = world.Character("tobin");
    ASSERT_TRUE(spot->isAvailable());

    // The reservation uses up the one place, so a second one is refused even for the same
    // character.
    EXPECT_TRUE(spot->ReserveFor(*hazel));
    EXPECT_FALSE(spot->isAvailable()) << "reserved before the character arrives";
    EXPECT_FALSE(spot->ReserveFor(*hazel));
    spot->PlaceCharacter(*hazel);
    EXPECT_EQ(spot->characters().size(), 1u) << "placing a reserved character again keeps one entry";

    // Tobin was never placed here, so removing him must touch neither the set nor his parent.
    spot->RemoveCharacter(*tobin);
    EXPECT_EQ(spot->characters().size(), 1u) << "a character it does not hold is left alone";
    EXPECT_EQ(tobin->node().parent(), nullptr);
    spot->RemoveCharacter(*hazel);
    EXPECT_TRUE(spot->characters().empty());
    EXPECT_EQ(hazel->node().parent(), nullptr) << "a root object again";
    EXPECT_TRUE(spot->isAvailable());

    // Children count as well as reservations: with room for one, the lantern fills the spot, and
    // raising the limit to two leaves a place.
    spot->node().CreateChild("Lantern");
    EXPECT_FALSE(spot->isAvailable()) << "any child takes room";
    spot->maxCharacters = 2;
    EXPECT_TRUE(spot->isAvailable());
}

TEST(TowerCharacterViewTest, ATeleportReservesAtOnceMovesAfterDisappearingAndEndsWhenAppeared) {
    ViewsWorld world;
    CharacterSpot* spot = world.Spot("Spot_1", {5, 0, 0});
    auto* hazel = world.Character("hazel", {-5, 0, 0});
    auto* tobin = world.Character("tobin", {-6, 0, 0});

    // The call runs as far as its first wait before it returns, so the reservation and the sound
    // are there without a frame having passed.
    task::Task<void> first = hazel->TeleportTo(spot);
    EXPECT_TRUE(spot->HasCharacter(*hazel));
    EXPECT_FALSE(spot->isAvailable()) << "the second character of the frame finds it taken";
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"AirPuffClip"});
    EXPECT_EQ(hazel->node().parent(), nullptr) << "still where she was while disappearing";

    // After 0.12 s she has moved but is still appearing; after 0.24 s the task is done. A change
    // to the timings must keep each check inside its own phase.
    world.Seconds(0.12f);
    EXPECT_EQ(hazel->node().parent(), &spot->node());
    EXPECT_EQ(hazel->node().position(), (platform::Vector3{5, 0, 0}));
    EXPECT_FALSE(first.IsCompleted()) << "appearing";
    world.Seconds(0.12f);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // The avatar has shrunk and grown on the way and must end at exactly its former scale.
    EXPECT_EQ(hazel->animator()->node().localScale(), (platform::Vector3{1.2f, 1.2f, 1}));

    // She is already held by this spot, so the task returns completed and no second puff is heard.
    task::Task<void> again = hazel->TeleportTo(spot);
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "already there";
    EXPECT_EQ(world.sounds->played.size(), 1u);
    // With no target, both kinds of teleport leave the character where it is, and the task comes
    // back completed.
    EXPECT_TRUE(tobin->TeleportTo(nullptr).IsCompletedSuccessfully());
    tobin->InstantTeleportTo(nullptr);
    EXPECT_EQ(tobin->node().position(), (platform::Vector3{-6, 0, 0}));
}

TEST(TowerCharacterViewTest, DestroyingACharacterMidTeleportCancelsIt) {
    ViewsWorld world;
    CharacterSpot* spot = world.Spot("Spot_1", {5, 0, 0});
    auto* hazel = world.Character("hazel");
    task::Task<void> teleport = hazel->TeleportTo(spot);
    // Three frames leave the teleport unfinished, and the two after the destruction give the
    // cancelling time to come through. The task must end as cancelled, so a caller can tell this
    // from an arrival.
    world.Frames(3);
    platform::scene::Object::Destroy(&hazel->node());
    world.Frames(2);
    EXPECT_TRUE(teleport.IsCanceled());
}

TEST(TowerCharacterViewTest, WillowStaysOnTheSpotSheStandsOnAndTeleportsToAnyOther) {
    ViewsWorld world;
    CharacterSpot* home = world.Spot("WillowSpot", {0, 0, 0});
    CharacterSpot* hearth = world.Spot("Hearth", {4, 0, 0});
    auto* willow = world.Character<WillowCharacter>("Willow");
    willow->InstantTeleportTo(home);

    // Freed by the room but still standing there: no spot set holds her, yet she is its child.
    home->RemoveCharacter(*willow);
    // Removing her also made her a root object, so she is put back under the spot by hand; true
    // keeps her place in the world.
    willow->node().SetParent(&home->node(), true);
    // Being the spot's child is enough here: the call ends at once and plays no sound, though the
    // spot's set is empty.
    task::Task<void> stay = willow->TeleportTo(home);
    EXPECT_TRUE(stay.IsCompletedSuccessfully());
    EXPECT_TRUE(world.sounds->played.empty());

    task::Task<void> go = willow->TeleportTo(hearth);
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"AirPuffClip"});
    // 0.25 s cover both disappearing and appearing, so the task can be checked directly.
    world.Seconds(0.25f);
    EXPECT_TRUE(go.IsCompletedSuccessfully());
    EXPECT_EQ(willow->node().parent(), &hearth->node());
}

TEST(TowerCharacterViewTest, ANewCharacterWaitsFarBelowAndCarriesTheBubbleAtItsOffset) {
    ViewsWorld world;
    auto* tobin = world.Character("tobin", {2, 2, 0});
    EXPECT_EQ(tobin->id(), "tobin");
    tobin->MoveAwayInstantly();
    // The waiting place is a fixed point, not a shift: the x of 2 is gone as well.
    EXPECT_EQ(tobin->node().position(), (platform::Vector3{0, -10000, 0}));
    world.Frames(2);
    EXPECT_EQ(world.StartsOf("base").size(), 1u) << "set up, the avatar idles";

    platform::scene::Node* bubbleNode = world.scene.CreateNode("Bubble");
    bubbleNode->setLocalScale({0.01f, 0.01f, 1});
    auto* bubble = bubbleNode->AddComponent<Tower::CharacterChoreView>();
    // The offset is set before the bubble is handed over and becomes its local position under the
    // character's root.
    tobin->setTaskViewOffset({0, 2.4f, 0});
    tobin->AssignTaskView(*bubble);
    EXPECT_EQ(bubbleNode->parent(), &tobin->node());
    EXPECT_EQ(bubbleNode->localPosition(), (platform::Vector3{0, 2.4f, 0}));
    EXPECT_EQ(bubbleNode->localScale(), (platform::Vector3{0.01f, 0.01f, 1})) << "its own local values kept";
    EXPECT_EQ(tobin->assignedChoreView(), bubble);

    // Hide switches off the avatar alone. The root stays active, and so does the bubble, which
    // hangs from the root and not from the avatar.
    tobin->Hide();
    EXPECT_FALSE(tobin->animator()->node().activeSelf());
    EXPECT_TRUE(tobin->node().activeSelf());
    EXPECT_TRUE(bubbleNode->activeInHierarchy());
    tobin->Show();
    EXPECT_TRUE(tobin->animator()->node().activeSelf());
}

TEST(TowerCharacterViewTest, ViewDataComparesAndPrintsByItsId) {
    // Two separate objects with the same id are equal, so view data can be compared without
    // sharing an instance.
    EXPECT_EQ(TowerCharacterViewData{"Willow"}, TowerCharacterViewData{"Willow"});
    EXPECT_NE(TowerCharacterViewData{"Willow"}, TowerCharacterViewData{"Familiar"});
    std::ostringstream text;
    text << TowerCharacterViewData{"Willow"};
    EXPECT_EQ(text.str(), "TowerCharacterViewData { id = Willow }");
}

} // namespace
} // namespace towertest
