/*
 * Drives the lane, balloon and racer views on nodes spawned from JSON, stepping time by hand to
 * look at animations midway and at their end. A lane is placed by a track's animatedPoints, the
 * points already shown, while a climb moves towards currentPoints and writes animatedPoints when
 * it ends. Most tests here turn on that difference, so they set the two values separately. Round
 * numbers count from zero, whereas the sprite fields in the lane's JSON count from one.
 */
#include "StarlightCupViewWorld.h"

#include "events/starlight_cup/views/StarlightCupBalloonView.h"
#include "events/starlight_cup/views/StarlightCupPlayerView.h"
#include "events/starlight_cup/views/StarlightCupTrackView.h"
#include "events/starlight_cup/views/StarlightCupTrophyView.h"
#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace cupviews;
using Cup::StarlightCupTrackView;

// One lane: markers at y -300 (start), 300 (end) and 360 (finished), the balloon, its points and the win banner.
constexpr const char* kLane = R"({"name": "Lane", "components": [{"type": "RectTransform", "sizeDelta": [180, 800]},
  {"type": "StarlightCupTrackView", "balloonView": "Balloon", "balloonProgressText": "Points", "winBackgroundImage": "Win",
   "trophyImage": "Win/Trophy", "trophyCanvasGroup": "Win/Trophy", "winPlaceText": "Win/Place", "startPosition": "Start",
   "endPosition": "End", "completePosition": "Complete",
   "winSpriteRound1Place1": "kit_panel", "winSpriteRound1Place2": "kit_tab_on", "winSpriteRound1Place3": "kit_tab_off",
   "winSpriteRound2Place1": "kit_panel", "winSpriteRound2Place2": "kit_tab_on", "winSpriteRound3Place1": "kit_toast",
   "winSpriteRound4Place1": "kit_toast", "winTrophyPlace1": "kit_badge", "winTrophyPlace2": "kit_close", "winTrophyPlace3": "kit_dim"}],
  "children": [
    {"name": "Start", "components": [{"type": "RectTransform", "anchoredPosition": [10, -300]}]},
    {"name": "End", "components": [{"type": "RectTransform", "anchoredPosition": [10, 300]}]},
    {"name": "Complete", "components": [{"type": "RectTransform", "anchoredPosition": [0, 360]}]},
    {"name": "Win", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical"}],
     "children": [{"name": "Trophy", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "CanvasGroup"}]},
                  {"name": "Place", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Balloon", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]},
      {"type": "StarlightCupBalloonView", "balloonImage": "Image"}],
     "children": [{"name": "Image", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Points", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// Adds lanes to the view world, each spawned from kLane and bound to one track of a round.
struct LaneWorld : ViewWorld {
    StarlightCupTrackView* Lane(const std::shared_ptr<Round>& round, int i) {
        auto* lane = Spawn("lane" + std::to_string(++made), kLane)->GetComponent<StarlightCupTrackView>();
        // The balloon view gets its config before Setup, which looks up the track's balloon in it.
        lane->node().Find("Balloon")->GetComponent<Cup::StarlightCupBalloonView>()->Construct(Balloons());
        // This pointer shares ownership of the whole round but points at one track, so the lane
        // keeps the round alive. Index i must exist, and the tracks vector must not reallocate
        // while lanes are in use.
        lane->Setup({std::shared_ptr<Data::StarlightCupTrackData>(round, &round->tracks[i]), round->roundCount});
        return lane;
    }
    // Gives each lane a node name of its own: lane1, lane2 and so on.
    int made = 0;
};

TEST(StarlightCupLane, ClimbsTakeTheirShareOfThreeSecondsButNeverLessThanOneAndAHalf) {
    struct Case {
        int from, to, target;
        float seconds;
    };
    // The time is 3 * (to - from) / target seconds, raised to 1.5 where it falls short. From 0 to
    // 100 of 125 gives 2.4; from 0 to 30 gives 0.72 and so becomes 1.5; from 25 to 275 of 275
    // gives 250 / 275 * 3, about 2.727.
    for (const Case c : {Case{0, 30, 125, 1.5f}, Case{0, 100, 125, 2.4f}, Case{0, 125, 125, 3.0f}, Case{100, 110, 125, 1.5f},
                         Case{25, 275, 275, 2.7272727f}})
        EXPECT_NEAR(StarlightCupTrackView::ProgressDuration(c.from, c.to, c.target), c.seconds, 1e-4) << c.from << "->" << c.to;
    // A share past the target is held at the end marker.
    EXPECT_EQ(StarlightCupTrackView::PositionFor({10, -300}, {10, 300}, 200, 125).y, 300);
    // The share is held at the lower end too: negative points stay on the start marker.
    EXPECT_EQ(StarlightCupTrackView::PositionFor({10, -300}, {10, 300}, -5, 125).y, -300);
}

TEST(StarlightCupLane, WinBannersTrophiesAndLabelsFollowTheTrophiesARoundPays) {
    LaneWorld world;
    auto round = MakeRound({0, 0}, 0);
    auto* lane = world.Lane(round, 0);
    struct Case {
        int round, place;
        const char* banner;
        const char* trophy;
        const char* label;
    };
    // Round 0 uses the winSpriteRound1 fields, and round 7, beyond the four sets, still gets a
    // banner. The second round has no sprite for 3rd place, so its banner is empty while trophy
    // and label remain, as those depend on the place alone. 4th place gets none of the three.
    for (const Case c : {Case{0, 1, "kit_panel", "kit_badge", "1st\nPlace"}, Case{0, 3, "kit_tab_off", "kit_dim", "3rd\nPlace"},
                         Case{1, 2, "kit_tab_on", "kit_close", "2nd\nPlace"}, Case{1, 3, "", "kit_dim", "3rd\nPlace"},
                         Case{2, 1, "kit_toast", "kit_badge", "1st\nPlace"}, Case{7, 1, "kit_toast", "kit_badge", "1st\nPlace"},
                         Case{0, 4, "", "", ""}}) {
        EXPECT_EQ(lane->GetBGSpriteBy(c.round, c.place), c.banner) << "round " << c.round << " place " << c.place;
        EXPECT_EQ(lane->GetTrophySpriteBy(c.place), c.trophy) << c.place;
        EXPECT_EQ(Cup::GetTrophyTextBy(c.place), c.label) << c.place;
    }
}

TEST(StarlightCupLane, ALaneStandsWhereItsShownPointsPutIt) {
    LaneWorld world;
    auto round = MakeRound({0, 125, 125}, 0);
    // MakeRound fills the current points; the shown ones are set here so that these lanes open as
    // already finished.
    round->tracks[1].animatedPoints = 125;
    round->tracks[2].animatedPoints = 125;
    // Reached the target but came in outside the top three, which separates having finished from
    // having won a trophy.
    round->tracks[2].place = 4;
    auto* fresh = world.Lane(round, 0);
    EXPECT_EQ(fresh->balloonRect()->anchoredPosition().x, 10);
    EXPECT_EQ(fresh->balloonRect()->anchoredPosition().y, -300);
    EXPECT_EQ(fresh->balloonProgressText()->text(), "0");
    EXPECT_FALSE(fresh->winBackgroundImage()->node().activeSelf());

    auto* finished = world.Lane(round, 1);
    // The completion marker at 360 is used, not the end marker at 300 where a full share of the
    // climb would stop.
    EXPECT_EQ(finished->balloonRect()->anchoredPosition().y, 360) << "a finished racer rests at the completion marker";
    EXPECT_TRUE(finished->winBackgroundImage()->node().activeSelf());
    EXPECT_FALSE(finished->balloonProgressText()->node().activeSelf());
    EXPECT_EQ(finished->winPlaceText()->text(), "1st\nPlace");
    EXPECT_NE(finished->trophyImage()->sprite(), nullptr);

    auto* beyond = world.Lane(round, 2);
    EXPECT_EQ(beyond->winPlaceText()->text(), "") << "4th place wins no trophy";
    EXPECT_EQ(beyond->trophyImage()->sprite(), nullptr);
}

TEST(StarlightCupLane, AClimbArrivesBeforeItIsWrittenAndACutClimbWritesNothing) {
    LaneWorld world;
    auto round = MakeRound({30, 0}, 0);
    auto& track = round->tracks[0];
    auto* lane = world.Lane(round, 0);
    auto climb = lane->AnimateProgress(std::shared_ptr<Data::StarlightCupTrackData>(round, &track));
    // 30 of 125 points would take 0.72 seconds, so the minimum of 1.5 applies: one second in, the
    // climb is still under way, and the next step to 1.55 passes its end.
    world.Step(1.0f);
    EXPECT_EQ(track.animatedPoints, 0) << "written only on arrival";
    EXPECT_TRUE(lane->isMoving());
    EXPECT_FALSE(lane->balloonView()->isFloating()) << "no bobbing while it climbs";
    world.Step(0.55f);
    EXPECT_TRUE(climb.IsCompleted());
    EXPECT_EQ(track.animatedPoints, 30);
    // 30 / 125 of the 600 between the markers is 144, which puts the balloon at -156.
    EXPECT_NEAR(lane->balloonRect()->anchoredPosition().y, -300 + 600 * 30.0f / 125, 0.01);
    EXPECT_EQ(lane->balloonProgressText()->text(), "30");
    EXPECT_TRUE(lane->balloonView()->isFloating()) << "at rest it bobs again";

    // Nothing new, or already at the target: done at once, nothing moves.
    EXPECT_TRUE(lane->AnimateProgress(std::shared_ptr<Data::StarlightCupTrackData>(round, &track)).IsCompleted());
    EXPECT_FALSE(lane->isMoving());

    // The window goes during a climb: the lane keeps its old points for the next opening.
    track.currentPoints = 90;
    // From 30 to 90 is 1.44 seconds by share, raised to 1.5, so half a second in is well before
    // arrival.
    auto cut = lane->AnimateProgress(std::shared_ptr<Data::StarlightCupTrackData>(round, &track));
    world.Step(0.5f);
    platform::scene::Object::Destroy(&lane->node());
    // Long enough for the climb to have arrived had the lane lived. The task must still complete,
    // or code awaiting it would hang, yet the points stay at 30 rather than 90.
    world.Step(2.5f);
    EXPECT_TRUE(cut.IsCompleted());
    EXPECT_EQ(track.animatedPoints, 30);
}

TEST(StarlightCupLane, ASecondClimbReplacesTheFirstAndWritesLast) {
    LaneWorld world;
    auto round = MakeRound({40, 0}, 0);
    auto& track = round->tracks[0];
    auto* lane = world.Lane(round, 0);
    auto first = lane->AnimateProgress(std::shared_ptr<Data::StarlightCupTrackData>(round, &track));
    world.Step(0.5f);
    // Both climbs share this track. The first one still writes 40, so its end was fixed when it
    // began and is not read from the track at the finish.
    track.currentPoints = 80;
    auto second = lane->AnimateProgress(std::shared_ptr<Data::StarlightCupTrackData>(round, &track));
    world.Step(0.05f);
    EXPECT_TRUE(first.IsCompleted()) << "the replaced climb ends";
    EXPECT_EQ(track.animatedPoints, 40) << "and still writes its own end";
    // 2.05 seconds have now passed since the second call, more than the 1.92 that even a climb
    // from 0 to 80 would need.
    world.Step(2.0f);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(track.animatedPoints, 80);
}

TEST(StarlightCupLane, AClaimFillsTheBannerThenPopsTheTrophy) {
    LaneWorld world;
    auto round = MakeRound({125, 0}, 0);
    round->tracks[0].animatedPoints = 125;
    auto* lane = world.Lane(round, 0);
    // Lowered after the lane was set up, so points and position disagree: 60 of 125 would put the
    // balloon at -12. The claim has to leave it on the completion marker at 360 whatever the
    // points say.
    round->tracks[0].animatedPoints = 60;
    auto claim = lane->AnimatePlaceClaim();
    world.Step(0.5f);
    EXPECT_GT(lane->winBackgroundImage()->fillAmount(), 0.5f);
    EXPECT_LT(lane->winBackgroundImage()->fillAmount(), 1.0f);
    // 1.1 seconds in, the claim is still running; the 0.9 after that covers the rest of the
    // trophy's pop and its return to normal scale.
    world.Step(0.6f);
    EXPECT_FALSE(claim.IsCompleted()) << "the trophy's pop follows the fill";
    world.Step(0.9f);
    EXPECT_TRUE(claim.IsCompleted());
    EXPECT_EQ(lane->balloonRect()->anchoredPosition().y, 360);
    EXPECT_FLOAT_EQ(lane->trophyImage()->node().localScale().x, 1.0f);
}

TEST(StarlightCupBalloon, ABalloonTheConfigNoLongerHasRacesWithoutAPicture) {
    LaneWorld world;
    auto round = MakeRound({0, 0, 0}, 0);
    // The control case: a balloon the config does have gets a sprite and a visible image.
    auto* known = world.Lane(round, 1);
    EXPECT_NE(known->balloonView()->balloonImage()->sprite(), nullptr);
    EXPECT_TRUE(known->balloonView()->balloonImage()->enabled());
    // Log lines pile up over the whole run, so the test compares with the count taken just before
    // instead of expecting one.
    const int before = testsupport::LogLinesWith("balloon 'balloon_c' is not in the cup's config");
    auto* unknown = world.Lane(round, 2);
    EXPECT_EQ(testsupport::LogLinesWith("balloon 'balloon_c' is not in the cup's config"), before + 1);
    // The image is switched off rather than left on with no sprite.
    EXPECT_FALSE(unknown->balloonView()->balloonImage()->enabled());
    EXPECT_TRUE(unknown->balloonView()->isFloating()) << "the lane still works";
}

// The parts are direct children, so the view's fields name them without a path, unlike
// "Win/Trophy" in the lane.
constexpr const char* kRacer = R"({"name": "Racer", "components": [{"type": "RectTransform", "sizeDelta": [180, 200]},
  {"type": "StarlightCupPlayerView", "avatarImage": "Avatar", "backgroundImage": "Back", "playerName": "Name",
   "playerNameColor": "#FFFFFF", "nameColor": "#5B3F2A", "playerBackgroundColor": "#3F7D4E"}],
  "children": [{"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
               {"name": "Avatar", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
               {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

TEST(StarlightCupRacer, ThePlayerIsYouAndAnUnlistedAvatarIsReportedWithoutAskingTheProfile) {
    ViewWorld world;
    // Each call spawns a fresh view, but all share one profile, so its lookup count runs on
    // through the test: 1, 2, then still 2.
    auto make = [&](const std::string& key) {
        auto* view = world.Spawn(key, kRacer)->GetComponent<Cup::StarlightCupPlayerView>();
        view->Construct(world.profile, nullptr);
        return view;
    };
    auto* you = make("you");
    // The name and avatar given here must have no effect, because the last value marks this racer
    // as the player.
    you->Setup({"", "ignored", "balloon_a", true});
    EXPECT_EQ(you->playerName()->text(), "You");
    EXPECT_EQ(world.profile->lookups, 1) << "the player's avatar is the profile's current one";

    auto* rival = make("rival");
    rival->Setup({"Fern", "Acorn", "balloon_b", false});
    EXPECT_EQ(rival->playerName()->text(), "Fern");
    EXPECT_EQ(world.profile->lookups, 2);

    const int before = testsupport::LogLinesWith("avatar 'Ghost' is not in the player profile");
    auto* lost = make("lost");
    // The missing avatar costs the rival its picture and one log line; the name is still shown.
    lost->Setup({"Moss", "Ghost", "balloon_b", false});
    EXPECT_EQ(world.profile->lookups, 2) << "an unlisted id is never handed to the profile, which would throw";
    EXPECT_EQ(testsupport::LogLinesWith("avatar 'Ghost' is not in the player profile"), before + 1);
    EXPECT_EQ(lost->avatarImage()->sprite(), nullptr);
    EXPECT_EQ(lost->playerName()->text(), "Moss");
}

} // namespace
