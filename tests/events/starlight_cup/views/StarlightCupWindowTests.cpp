/*
 * Views are described as JSON trees, spawned into a ViewWorld, given their services, and then set
 * up, in that order. From there a test drives them with Step, Click and values pushed into the
 * fake cup. Results are read in three places: the view's own accessors, the calls the fakes
 * recorded, and the round object, which test and window share, so animation progress and claim
 * flags can be read from the test's own pointer. RaceWorld and ChoiceWorld wrap the opening of the
 * two windows; the popup, widget and badge are spawned directly. Timing checks count from the
 * moment of opening or of the call that starts an animation.
 */
#include "StarlightCupViewWorld.h"

#include "events/starlight_cup/views/StarlightCupBadge.h"
#include "events/starlight_cup/views/StarlightCupBalloonView.h"
#include "events/starlight_cup/views/StarlightCupMainWindow.h"
#include "events/starlight_cup/views/StarlightCupPlayerView.h"
#include "events/starlight_cup/views/StarlightCupPresentationWindow.h"
#include "events/starlight_cup/views/StarlightCupTrackView.h"
#include "events/starlight_cup/views/StarlightCupTrophyView.h"
#include "events/starlight_cup/views/StarlightCupWidget.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"

#include "analytics/messages/HowToOpenedAnalyticMessage.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/rx/MessageBroker.h"
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace cupviews;
using nlohmann::json;
using HowTo = Orchardy::Scripts::Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage;

json Rect(float x = 0, float y = 0, float w = 100, float h = 100) {
    // nlohmann::json turns a braced list of pairs that begin with a string into an object and
    // other lists into arrays, so this is an object whose two vectors are arrays of numbers.
    return {{"type", "RectTransform"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}
json Node(const std::string& name, json components, json children = json::array(), bool active = true) {
    json n{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    // Written only for hidden nodes; a node without the key counts as active.
    if (!active) n["active"] = false;
    return n;
}
json Button(const std::string& name) { return Node(name, {Rect(), {{"type", "Image"}}, {{"type", "Button"}}}); }
json Label(const std::string& name) { return Node(name, {Rect(), {{"type", "Text"}}}); }

// The rules panel with three steps, as both cup windows hold it.
json Popup() {
    // The steps and the close button all sit under Background, so switching that one node off
    // hides the whole panel while Info, which carries the component, stays active. The names built
    // here must match the paths in `infoSteps`.
    json steps = json::array();
    for (int i = 1; i <= 3; ++i) steps.push_back(Node("Step" + std::to_string(i), {Rect()}));
    steps.push_back(Button("Close"));
    return Node("Info",
                {Rect(), {{"type", "StarlightInfoPopup"}, {"background", "Background"}, {"closeButton", "Background/Close"},
                          {"infoSteps", {"Background/Step1", "Background/Step2", "Background/Step3"}}}},
                {Node("Background", {Rect()}, steps)});
}

// A race window of five lanes, parts named as the shipped one's.
std::string RaceWindow() {
    // `lanes` collects the nodes and `paths` the references to them. Both are filled in the same
    // loop, so entry i of each view list belongs to lane i.
    json lanes = json::array(), paths = {{"trophyViews", json::array()}, {"trackViews", json::array()},
                                         {"trackDividersViews", json::array()}, {"playerViews", json::array()}};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        // Lane centres run -380, -190, 0, 190, 380. At a width of 180 that leaves 10 units between
        // neighbours, and index 2 is the middle of the window.
        const float x = -380.0f + 190.0f * i;
        // Paths inside a component are relative to its own node, hence "Win/Trophy" and not
        // "Lanes/Track0/Win/Trophy". Win starts hidden, and the balloon starts at the height of
        // Start, -300, with End at 300 and Complete above it at 360.
        lanes.push_back(Node("Track" + n,
                             {Rect(x, 0, 180, 800),
                              {{"type", "StarlightCupTrackView"}, {"balloonView", "Balloon"}, {"balloonProgressText", "Points"},
                               {"winBackgroundImage", "Win"}, {"trophyImage", "Win/Trophy"}, {"trophyCanvasGroup", "Win/Trophy"},
                               {"winPlaceText", "Win/Place"}, {"startPosition", "Start"}, {"endPosition", "End"},
                               {"completePosition", "Complete"}}},
                             {Node("Start", {Rect(0, -300)}), Node("End", {Rect(0, 300)}), Node("Complete", {Rect(0, 360)}),
                              Node("Win", {Rect(), {{"type", "Image"}}},
                                   {Node("Trophy", {Rect(), {{"type", "Image"}}, {{"type", "CanvasGroup"}}}), Label("Place")}, false),
                              Node("Balloon", {Rect(0, -300), {{"type", "StarlightCupBalloonView"}, {"balloonImage", "Image"}}},
                                   {Node("Image", {Rect(), {{"type", "Image"}}})}),
                              Label("Points")}));
        // The trophy has a CanvasGroup of its own, because it can be active and still faded out;
        // ShownPlaces reads both.
        lanes.push_back(Node("Trophy" + n, {Rect(x, 500), {{"type", "CanvasGroup"}},
                                            {{"type", "StarlightCupTrophyView"}, {"trophyImage", "Image"}}},
                             {Node("Image", {Rect(), {{"type", "Image"}}})}));
        lanes.push_back(Node("Player" + n, {Rect(x, -500), {{"type", "StarlightCupPlayerView"}, {"playerName", "Name"}}}, {Label("Name")}));
        // Half a lane step to the right, so Divider0 at -285 stands between lanes 0 and 1. The
        // line is a child node, which lets it be hidden while the divider stays.
        lanes.push_back(Node("Divider" + n, {Rect(x + 95, 0)}, {Node("Line", {Rect()})}));
        // These are resolved from the window's node, so they carry the Lanes prefix.
        paths["trackViews"].push_back("Lanes/Track" + n);
        paths["trophyViews"].push_back("Lanes/Trophy" + n);
        paths["playerViews"].push_back("Lanes/Player" + n);
        paths["trackDividersViews"].push_back("Lanes/Divider" + n);
    }
    json window{{"type", "StarlightCupMainWindow"}, {"closeButton", "Close"}, {"timerValue", "Timer"}, {"roundTitle", "Title"},
                {"roundTargetText", "Target"}, {"roundOverView", "Over"}, {"roundVictoryView", "Victory"}, {"gotItButton", "GotIt"},
                {"infoButton", "InfoButton"}, {"starlightInfoPopup", "Info"}};
    // Merges the four path lists into the component's object; their keys do not clash with those
    // above.
    window.update(paths);
    // Over, Victory and GotIt are built inactive, so when a test finds one active, the window has
    // switched it on.
    return Node("Race", {Rect(0, 0, 1000, 1600), window},
                {Button("Close"), Label("Timer"), Label("Title"), Label("Target"), Node("Over", {Rect()}, json::array(), false),
                 Node("Victory", {Rect()}, json::array(), false), Node("GotIt", {Rect(), {{"type", "Image"}}, {{"type", "Button"}}}, json::array(), false),
                 Button("InfoButton"), Popup(), Node("Lanes", {Rect(0, 0, 1000, 1400)}, lanes)})
        .dump();
}

struct RaceWorld : ViewWorld {
    // The round goes into the cup first, so the window finds it during Setup. Balloon and player
    // views get their sources by hand, the window itself gets its services from the container, and
    // Setup comes last because it needs them all.
    Cup::StarlightCupMainWindow* Open(std::shared_ptr<Round> round) {
        cup->round.SetValue(std::move(round));
        // The counter gives a second window in the same world its own name, race2 after race1.
        platform::scene::Node* made = Spawn("race" + std::to_string(++opened), RaceWindow());
        for (auto* balloon : made->GetComponentsInChildren<Cup::StarlightCupBalloonView>(true)) balloon->Construct(Balloons());
        for (auto* racer : made->GetComponentsInChildren<Cup::StarlightCupPlayerView>(true)) racer->Construct(profile, nullptr);
        auto* window = made->GetComponent<Cup::StarlightCupMainWindow>();
        Game().Inject(*window);
        window->Setup({});
        return window;
    }
    // One number per lane from left to right: the trophy's place, or 0 where the trophy is
    // inactive or fully transparent.
    std::vector<int> ShownPlaces(Cup::StarlightCupMainWindow* window) {
        std::vector<int> places;
        for (size_t i = 0; i < 5; ++i) {
            auto* trophy = window->trophyView(i);
            places.push_back(trophy->node().activeSelf() && trophy->canvasGroup()->alpha > 0 ? trophy->shownPlace : 0);
        }
        return places;
    }
    int opened = 0;
};

TEST(StarlightCupRace, AFreshRoundShowsItsTrophiesAroundTheMiddleLaneAndAnimatesNothing) {
    // `places` is what ShownPlaces should return. With five racers, first place stands over lane
    // 2, second to its left and third to its right; with two racers, the single trophy stands over
    // lane 1.
    struct Case {
        std::vector<int> points;
        int player;
        std::vector<int> places;
    };
    // Five racers race the first round of a streak, two the fourth and later (one trophy).
    for (const Case& c : {Case{{0, 0, 0, 0, 0}, 2, {0, 2, 1, 3, 0}}, Case{{0, 0}, 1, {0, 1, 0, 0, 0}}}) {
        RaceWorld world;
        // Round counts start at 0 and titles at 1, so count 3 reads "Round 4"; it also makes
        // MakeRound hand out a single trophy.
        auto* race = world.Open(MakeRound(c.points, c.player, 125, c.points.size() == 5 ? 0 : 3));
        EXPECT_EQ(race->roundTitle()->text(), c.points.size() == 5 ? "Round 1" : "Round 4");
        EXPECT_EQ(world.ShownPlaces(race), c.places);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(race->trackView(i)->node().activeSelf(), i < c.points.size()) << "lane " << i;
        // The last lane in use has index size - 1: Divider4 for five racers, Divider1 for two.
        EXPECT_FALSE(race->node().Find(("Lanes/Divider" + std::to_string(c.points.size() - 1) + "/Line").c_str())->activeSelf())
            << "no line after the last lane";
        // Long enough for a pass to have locked the buttons if one had started.
        world.Step(0.1f);
        EXPECT_TRUE(race->infoButton()->interactable()) << "nothing to animate, nothing locked";
        EXPECT_FALSE(race->gotItButton()->node().activeSelf());
        EXPECT_EQ(race->completedPasses(), 0);
    }
}

TEST(StarlightCupRace, AnOpponentFinishingWhileOpenTakesTheLastTrophyAndTheRoundIsOver) {
    RaceWorld world;
    auto round = MakeRound({0, 0}, 1, 125, 3);
    auto* race = world.Open(round);
    // Lets the opening settle. Both racers have zero points, so no pass is running when the round
    // changes below.
    world.Step(1);
    // The window holds this same object, so the edits reach it at once but unannounced. MakeRound
    // ranks only when it builds, so the places are written along with the points.
    round->tracks[0].currentPoints = 125;
    round->tracks[0].place = 1;
    round->tracks[0].isPlaceLocked = true;
    round->tracks[1].place = 2;
    // The pointer is the one the property already holds, so an ordinary set would not count as a
    // change; the notification has to be forced.
    world.cup->round.SetValueAndForceNotify(round);
    // Still inside the half second a pass waits before anything moves, which shows that the lock
    // comes at the start of the pass and not with the first climb.
    world.Step(0.2f);
    EXPECT_FALSE(race->infoButton()->interactable()) << "a pass locks the buttons";
    // Covers the wait, the climb and the claim: 0.5 + 3 + 1.85 = 5.35 s.
    world.Step(6);
    EXPECT_EQ(round->tracks[0].animatedPoints, 125);
    EXPECT_TRUE(round->tracks[0].isClaimed);
    EXPECT_TRUE(world.grants->promised.empty()) << "an opponent's trophy pays the player nothing";
    EXPECT_TRUE(world.grants->grantTimes.empty());
    // The round's one trophy went to the opponent, so the window shows the round as over and not
    // as a victory, though the player never reached the target.
    EXPECT_TRUE(race->roundOverView()->activeSelf());
    EXPECT_FALSE(race->roundVictoryView()->activeSelf());
    EXPECT_TRUE(race->gotItButton()->node().activeSelf());
    EXPECT_TRUE(race->infoButton()->interactable());
}

TEST(StarlightCupRace, ThePlayersClaimIsSavedWithItsPromiseAndPaidAfterTheAnimationsEvenWithTheWindowGone) {
    // Both runs make the same promise at the same moment. With `closeEarly` the window is
    // destroyed from inside its own call to PromiseRewards, the harshest point at which it can go,
    // and the grant must still come.
    for (const bool closeEarly : {false, true}) {
        RaceWorld world;
        auto round = MakeRound({125, 40, 10}, 0);
        round->tracks[0].isPlaceLocked = true;
        bool claimedAtPromise = false;
        // Captured by reference and assigned only when Open returns. The callback may use it
        // because the promise comes about 3.5 s later, well after that.
        Cup::StarlightCupMainWindow* race = nullptr;
        world.grants->onPromise = [&] {
            claimedAtPromise = round->tracks[0].isClaimed;
            if (closeEarly) platform::scene::Object::Destroy(&race->node());
        };
        race = world.Open(round);
        // 0.5 s wait, the climb of 125 points (3 s), the claim (1 s fill, 0.85 s pop), 0.5 s, the grant.
        world.Step(3.55f);
        // The wait and the climb end at 3.5 s, and the clock stands at 3.55 s. ASSERT is used
        // because the next line reads element 0.
        ASSERT_EQ(world.grants->promised.size(), 1u) << "the first place's rewards";
        // The first trophy from MakeRound pays 10 * 1.
        EXPECT_EQ(world.grants->promised[0].count, 10);
        // Were the promise saved first, a stop between the two would leave a reward promised for a
        // track still marked unclaimed, and a later pass could promise it again.
        EXPECT_TRUE(claimedAtPromise) << "the claim flag is set before the promise saves";
        world.Step(3.0f);
        // The clock is now at 6.55 s, past both expected grant times, 4.0 s closed and 5.85 s
        // open. Exactly one entry also rules out a second grant.
        ASSERT_EQ(world.grants->grantTimes.size(), 1u) << (closeEarly ? "closed early" : "open");
        if (closeEarly) {
            // The claim animations went with the window; the grant follows half a second later all the same.
            EXPECT_NEAR(world.grants->grantTimes[0], 3.5 + 0.5, 0.1);
            continue;
        }
        // 3.5 + 1.85 + 0.5 = 5.85 s, with 0.1 s, or six frames, of tolerance.
        EXPECT_NEAR(world.grants->grantTimes[0], 3.5 + 1.85 + 0.5, 0.1) << "half a second after the claim animations";
        EXPECT_TRUE(race->roundVictoryView()->activeSelf());
        EXPECT_TRUE(race->gotItButton()->node().activeSelf());
        EXPECT_EQ(race->completedPasses(), 1);
    }
}

TEST(StarlightCupRace, ClosingInTheFirstHalfSecondAnimatesAndClaimsNothing) {
    RaceWorld world;
    auto round = MakeRound({125, 40}, 0);
    auto* race = world.Open(round);
    // The pass has begun but is still in its 0.5 s wait, so no balloon has moved.
    world.Step(0.3f);
    platform::scene::Object::Destroy(&race->node());
    // Longer than the wait and the climb together, so a pass that survived its window would show
    // up in the checks below.
    world.Step(5);
    // Untouched progress is what lets the next window start over: whether there is something to
    // animate is read from the round, not from the window.
    EXPECT_EQ(round->tracks[0].animatedPoints, 0);
    EXPECT_FALSE(round->tracks[0].isClaimed);
    EXPECT_TRUE(world.grants->promised.empty());

    // Opened again, the pass runs from the saved state.
    auto* again = world.Open(round);
    // A full pass with claim and grant takes 5.85 s.
    world.Step(7);
    EXPECT_TRUE(round->tracks[0].isClaimed);
    // The rival's balloon climbs to its 40 points in the same pass, short of the target and with
    // nothing to claim.
    EXPECT_EQ(round->tracks[1].animatedPoints, 40);
    // The count belongs to the window object, so the interrupted first opening does not show in
    // it.
    EXPECT_EQ(again->completedPasses(), 1);
}

TEST(StarlightCupRace, GotItClaimsTheRoundOnceAndCloses) {
    RaceWorld world;
    // Round count 0 offers three trophies, and tracks 0 to 2 stand at the target; the player on
    // track 4 has no points.
    auto round = MakeRound({125, 125, 125, 0, 0}, 4);
    // Marks the finished racers as already animated and claimed, as an earlier opening would have
    // left them. Without this the window would begin a pass, and the button would not be there
    // after 0.1 s.
    for (auto& track : round->tracks)
        if (track.isFinished()) track.animatedPoints = 125, track.isClaimed = true;
    auto* race = world.Open(round);
    world.Step(0.1f);
    ASSERT_TRUE(race->gotItButton()->node().activeSelf()) << "all trophies are gone at opening";
    EXPECT_TRUE(race->roundOverView()->activeSelf());
    Click(race->gotItButton());
    // The fake cup counts every call, so a total of 1 means the window itself ignores the second
    // tap.
    Click(race->gotItButton());
    EXPECT_EQ(world.cup->claims, 1);
}

TEST(StarlightCupRace, AFinishedPlayerBeyondTheTrophiesWinsNothingAndStaysOutOfLaterPasses) {
    RaceWorld world;
    // Count 2 gives one trophy, so the player's second place lies just beyond it.
    auto round = MakeRound({0, 0}, 1, 125, 2);
    // The opponent's climb and claim are already behind it, which leaves the player's balloon as
    // the one thing to animate.
    round->tracks[0].currentPoints = round->tracks[0].animatedPoints = 125;
    round->tracks[0].place = 1;
    round->tracks[0].isClaimed = true;
    round->tracks[1].currentPoints = 125;
    round->tracks[1].place = 2;
    auto* race = world.Open(round);
    world.Step(5);
    EXPECT_EQ(round->tracks[1].animatedPoints, 125) << "the balloon still rises";
    // The flag stays false for good here. It cannot on its own mean that work is pending, or this
    // player would start a new pass on every change of the round.
    EXPECT_FALSE(round->tracks[1].isClaimed);
    EXPECT_TRUE(world.grants->promised.empty());
    EXPECT_TRUE(race->roundOverView()->activeSelf());
    // Compared with itself after the forced notification, so the check holds however many passes
    // the opening took.
    const int passes = race->completedPasses();
    world.cup->round.SetValueAndForceNotify(round);
    world.Step(2);
    EXPECT_EQ(race->completedPasses(), passes) << "nothing is left to animate";
}

TEST(StarlightCupRace, TheInfoButtonOpensTheRulesAndSaysSo) {
    RaceWorld world;
    auto* race = world.Open(MakeRound({0, 0, 0}, 1));
    std::vector<HowTo> opened;
    // Listens on the same broker instance the container gave the window, from before the click, so
    // exactly the messages of this click are collected.
    auto subscription = world.broker->Receive<HowTo>().Subscribe([&](const HowTo& m) { opened.push_back(m); });
    world.Step(0.1f);
    EXPECT_FALSE(race->infoPopup()->background()->activeSelf());
    Click(race->infoButton());
    EXPECT_TRUE(race->infoPopup()->isShowing());
    ASSERT_EQ(opened.size(), 1u);
    // The message names the event, the window and what opened the rules; all of it must match for
    // the two to compare equal.
    EXPECT_EQ(opened[0], HowTo("StarlightCupSpecialEvent", "StarlightCupMainWindow", "button_click"));
}

TEST(StarlightInfoPopup, StepsPopInOneAfterAnotherAndTheCloseButtonWaitsForTheReveal) {
    ViewWorld world;
    // The panel stands alone here, with no window and no container, so Setup is called by hand
    // before it is shown.
    auto* popup = world.Spawn("popup", Popup().dump())->GetComponent<Cup::StarlightInfoPopup>();
    popup->Setup();
    EXPECT_FALSE(popup->background()->activeSelf());
    // The task is kept because it spans the whole showing; the last check of the test is that
    // closing the panel completes it.
    auto shown = popup->ShowInfoPanel();
    const auto& steps = popup->infoSteps();
    ASSERT_EQ(steps.size(), 3u);
    // Steps count as shown once their scale leaves zero, since the pop-in grows them from nothing.
    auto grown = [&](size_t i) { return steps[i]->node().localScale().x > 0; };
    world.Step(0.15f);
    EXPECT_FALSE(grown(0)) << "the first step waits for a quarter of the reveal";
    // Four more frames bring the clock to 13 frames, about 0.22 s: the first step has started and
    // the second has not.
    world.Step(0.07f);
    EXPECT_TRUE(grown(0));
    EXPECT_FALSE(grown(1));
    // Ten more frames, about 0.38 s in all: the second step is out and the third is still waiting.
    world.Step(0.16f);
    EXPECT_TRUE(grown(1));
    EXPECT_FALSE(grown(2));
    // Tapped in the middle of the reveal. The checks after the next wait show that the third step
    // still comes and the panel stays open.
    Click(popup->closeButton());
    world.Step(0.25f);
    EXPECT_TRUE(grown(2));
    EXPECT_TRUE(popup->isShowing()) << "a tap before the reveal ends does nothing";
    // Takes the clock to about 1.23 s, when the reveal is over and the button answers. The 0.35 s
    // after the tap leave time for the panel to hide.
    world.Step(0.6f);
    Click(popup->closeButton());
    world.Step(0.35f);
    EXPECT_FALSE(popup->background()->activeSelf());
    EXPECT_TRUE(shown.IsCompleted());
}

// Place, Done and RedDot are built active, so where a case expects one to be hidden, the widget
// has hidden it.
constexpr const char* kWidget = R"({"name": "Widget", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
  {"type": "StarlightCupWidget", "button": "Button", "doneButton": "Done", "doneButtonLabel": "Done/Text", "redDot": "RedDot",
   "timerText": "Timer", "placeHolder": "Place", "placeText": "Place/Text", "progressBar": "Bar"}],
  "children": [
    {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Place", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [160, 30]}, {"type": "RectProgressBar", "fill": "Fill"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
    {"name": "Done", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "RedDot", "components": [{"type": "RectTransform"}]}]})";

TEST(StarlightCupWidget, TheWidgetShowsThePlayersRaceAndItsAction) {
    // `round` tells whether the cup has a round at all; the next three fields describe it, and
    // `place` and `label` are what the widget should show.
    struct Case {
        const char* name;
        bool round, finished, claimed;
        int points;
        bool place;
        const char* label;  // null: no action button
    };
    // The label follows from the round's state. No round or a claimed one offers "Go!". At 120 of
    // 125 there is no button, at 125 it reads "Claim". Once the round is finished, the player's
    // points decide: 60 gives "Go!" and 125 gives "Claim". The place is shown only while the round
    // is neither finished nor claimed.
    for (const Case& c : {Case{"no round", false, false, false, 0, false, "Go!"},
                          Case{"claimed", true, true, true, 125, false, "Go!"},
                          Case{"under way", true, false, false, 120, true, nullptr},
                          Case{"at the target", true, false, false, 125, true, "Claim"},
                          Case{"won by the opponents", true, true, false, 60, false, "Go!"},
                          Case{"finished and reached", true, true, false, 125, false, "Claim"}}) {
        ViewWorld world;
        // MakeRound ranks this player first, so a "2" in the text can only have come from the
        // cup's own place property.
        world.cup->place.SetValue(2);
        if (c.round) {
            auto round = MakeRound({c.points, 0}, 0);
            round->isFinished = c.finished;
            round->isClaimed = c.claimed;
            world.cup->round.SetValue(round);
        }
        auto* widget = world.Spawn("widget", kWidget)->GetComponent<Cup::StarlightCupWidget>();
        widget->Construct(world.cup);
        widget->Setup();
        EXPECT_EQ(widget->placeHolder()->activeSelf(), c.place) << c.name;
        EXPECT_EQ(widget->doneButton()->node().activeSelf(), c.label != nullptr) << c.name;
        if (c.label) {
            EXPECT_EQ(widget->doneButtonLabel()->text(), c.label) << c.name;
        }
        if (c.place) {
            EXPECT_EQ(widget->placeText()->text(), "2") << c.name;
            EXPECT_EQ(widget->progressBar()->value(), c.points) << c.name;
            EXPECT_EQ(widget->progressBar()->maxValue(), 125) << c.name;
        }
        // Both buttons are clicked in every case. A hidden Done button must ignore the click,
        // which is why a case without a label expects one request and not two.
        Click(widget->doneButton());
        Click(widget->button());
        EXPECT_EQ(world.cup->windowRequests, c.label ? 2 : 1) << "each shown button asks the cup for its window";
    }
}

TEST(StarlightCupWidget, LandingPointsPunchOnceAtATimeAndTheWidgetFollowsTheRun) {
    ViewWorld world;
    world.cup->round.SetValue(MakeRound({10, 0}, 0));
    auto* widget = world.Spawn("widget", kWidget)->GetComponent<Cup::StarlightCupWidget>();
    widget->Construct(world.cup);
    widget->Setup();
    widget->PlayOnCollectAnimation();
    world.Step(0.05f);
    // Lands 0.05 s into the first punch, which is still running at 0.15 s and over at 0.25 s.
    widget->PlayOnCollectAnimation();
    world.Step(0.1f);
    EXPECT_TRUE(widget->isPunching());
    world.Step(0.1f);
    EXPECT_FALSE(widget->isPunching()) << "the second landing inside the punch started no other";
    // The bar must return to exactly its own size; a punch started from a half-grown bar could
    // leave it larger after each landing.
    EXPECT_FLOAT_EQ(widget->progressBar()->node().localScale().x, 1.0f);
    // Setup is not called again, so this and the change below reach the widget through its
    // subscriptions.
    world.cup->redDot.SetValue(true);
    EXPECT_TRUE(widget->redDot()->activeSelf());
    world.cup->active.SetValue(false);
    EXPECT_FALSE(widget->node().activeSelf()) << "hidden when the run ends";
}

constexpr const char* kBadge = R"({"name": "Badge", "components": [{"type": "RectTransform", "sizeDelta": [170, 170]},
  {"type": "StarlightCupBadge", "button": "Button", "timerText": "Timer", "redDot": "RedDot"}],
  "children": [{"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
               {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "RedDot", "components": [{"type": "RectTransform"}]}]})";

TEST(StarlightCupBadge, TheBadgeAnnouncesTheRunWithoutACountdownAndHidesWithoutOne) {
    ViewWorld world;
    // The fake cup starts out active, so the state before the run has to be set up by hand, and
    // before Setup.
    world.cup->active.SetValue(false);
    world.cup->soon.SetValue(true);
    auto* badge = world.Spawn("badge", kBadge)->GetComponent<Cup::StarlightCupBadge>();
    badge->Construct(world.cup);
    badge->Setup();
    EXPECT_TRUE(badge->node().activeSelf());
    // The fake cup has no timer for the time before the run, and the badge falls back to plain
    // words.
    EXPECT_EQ(badge->timerText()->text(), "Coming Soon");
    Click(badge->button());
    EXPECT_EQ(world.cup->windowRequests, 1);
    // The run is now neither active nor announced, the one combination this test expects to hide
    // the badge.
    world.cup->soon.SetValue(false);
    EXPECT_FALSE(badge->node().activeSelf());
}

constexpr int kSlots = 5;
std::string Carousel() {
    // `slots` ends up holding all children of the window, buttons and popup included; `paths`
    // lists the carousel slots alone, from left to right.
    json slots = json::array(), paths = json::array();
    for (int i = 0; i < kSlots; ++i) {
        // Centres at -400, -200, 0, 200 and 400, so slot 2 is the middle one, and its balloon is
        // the chosen one.
        slots.push_back(Node("Slot" + std::to_string(i), {Rect(-400.0f + 200.0f * i, 0), {{"type", "Image"}}}));
        paths.push_back("Slot" + std::to_string(i));
    }
    for (const char* b : {"Play", "Left", "Right", "InfoButton", "Close"}) slots.push_back(Button(b));
    slots.push_back(Node("Selection", {Rect(), {{"type", "Image"}}}));
    slots.push_back(Label("Name"));
    slots.push_back(Popup());
    return Node("Choice", {Rect(0, 0, 1000, 1400),
                           {{"type", "StarlightCupPresentationWindow"}, {"closeButton", "Close"}, {"playButton", "Play"},
                            {"leftBalloonButton", "Left"}, {"rightBalloonButton", "Right"}, {"balloonSelectionImage", "Selection"},
                            {"playerName", "Name"}, {"infoButton", "InfoButton"}, {"starlightInfoPopup", "Info"}, {"balloonViews", paths}}},
                slots)
        .dump();
}

struct ChoiceWorld : ViewWorld {
    // Services are passed by hand, not through the container. The balloons and the last selection
    // must be in place before this call, because the window picks its first row while it opens.
    Cup::StarlightCupPresentationWindow* Open() {
        auto* window = Spawn("choice" + std::to_string(++opened), Carousel())->GetComponent<Cup::StarlightCupPresentationWindow>();
        window->Construct(cup, profile, Balloons());
        window->Setup({});
        return window;
    }
    // The balloon ids as the slots show them, from left to right; index 2 is the choice.
    std::vector<std::string> Row(Cup::StarlightCupPresentationWindow* window) {
        std::vector<std::string> ids;
        for (int i = 0; i < kSlots; ++i) ids.push_back(window->SlotBalloonId(i));
        return ids;
    }
    int opened = 0;
};

TEST(StarlightCupChoice, TwoBalloonsFillFiveSlotsAndTurnRoundBothWays) {
    ChoiceWorld world;
    auto* choice = world.Open();
    // Slots are filled by going round the list, so with two balloons slot i shows balloon i % 2
    // and the middle one is balloon_a.
    EXPECT_EQ(world.Row(choice), (std::vector<std::string>{"balloon_a", "balloon_b", "balloon_a", "balloon_b", "balloon_a"}));
    EXPECT_EQ(choice->playerName()->text(), "Ada");
    Click(choice->rightBalloonButton());
    // Comes while the first turn is still moving. Had it been queued, two turns of two balloons
    // would have brought the opening row back.
    Click(choice->rightBalloonButton());
    EXPECT_TRUE(choice->isAnimating());
    world.Step(0.2f);
    EXPECT_FALSE(choice->isAnimating());
    EXPECT_EQ(world.Row(choice), (std::vector<std::string>{"balloon_b", "balloon_a", "balloon_b", "balloon_a", "balloon_b"}))
        << "the click during the turn was ignored";
    // A turn slides the slots and then gives them new balloons. Their positions must be reset at
    // the end, or the row would drift further with each turn.
    EXPECT_EQ(choice->balloonView(0)->node().GetComponent<platform::ui::RectTransform>()->anchoredPosition().x, -400)
        << "the slots are back where they were";
    // The middle holds balloon_b after the right turn; one turn left gives balloon_a, and the next
    // one wraps round to balloon_b.
    Click(choice->leftBalloonButton());
    world.Step(0.2f);
    Click(choice->leftBalloonButton());
    world.Step(0.2f);
    EXPECT_EQ(choice->ChosenBalloonId(), "balloon_b") << "turning left from the first wraps to the last";
    Click(choice->playButton());
    Click(choice->playButton());
    EXPECT_EQ(world.cup->started, std::vector<std::string>{"balloon_b"}) << "one round for two taps";
}

TEST(StarlightCupChoice, TheLastBalloonComesBackToTheMiddleUnlessTheConfigDroppedIt) {
    struct Case {
        const char* selected;
        int startIndex;
        const char* chosen;
    };
    // `startIndex` is the balloon in slot 0, and the choice sits two further on: (0 + 2) % 2 = 0
    // is balloon_a, (1 + 2) % 2 = 1 is balloon_b. An id that is no longer in the map falls back to
    // index 0.
    for (const Case c : {Case{"", 0, "balloon_a"}, Case{"balloon_b", 1, "balloon_b"}, Case{"balloon_gone", 0, "balloon_a"}}) {
        ChoiceWorld world;
        world.cup->balloon = c.selected;
        auto* choice = world.Open();
        EXPECT_EQ(choice->startIndex(), c.startIndex) << c.selected;
        EXPECT_EQ(choice->ChosenBalloonId(), c.chosen) << c.selected;
    }
    ChoiceWorld five;
    five.balloons = {{"b1", "kit_badge"}, {"b2", "kit_badge"}, {"b3", "kit_badge"}, {"b4", "kit_badge"}, {"b5", "kit_badge"}};
    // The same arithmetic from index 0: (0 + 2) % 5 = 2, the third id in key order.
    EXPECT_EQ(five.Open()->ChosenBalloonId(), "b3") << "a first visit offers the third balloon";
}

TEST(StarlightCupChoice, WithoutBalloonsTheCarouselIsEmptyAndPlayStartsNothing) {
    ChoiceWorld world;
    // Cleared before Open, so the window never sees a balloon. The slots are then switched off,
    // and both the arrows and Play have to cope with an empty list.
    world.balloons.clear();
    auto* choice = world.Open();
    EXPECT_FALSE(choice->balloonView(2)->enabled());
    Click(choice->rightBalloonButton());
    // Read without running a frame, so the turn was refused at the click and did not merely end
    // quickly.
    EXPECT_FALSE(choice->isAnimating());
    Click(choice->playButton());
    EXPECT_TRUE(world.cup->started.empty());
}

TEST(StarlightCupChoice, TheRunEndingWithTheChoiceOpenClosesItWithoutARound) {
    ChoiceWorld world;
    auto* choice = world.Open();
    world.Step(0.1f);
    world.cup->active.SetValue(false);
    // No frame runs between the end of the run and these clicks, so the window must turn them down
    // at once, not when it has finished closing.
    Click(choice->playButton());
    Click(choice->rightBalloonButton());
    EXPECT_TRUE(world.cup->started.empty()) << "a closing window starts nothing";
    EXPECT_FALSE(choice->isAnimating());

    // A choice opened after the end closes at once as well.
    auto* late = world.Open();
    // Nothing notifies this window of a change, as the run was over before it opened; it has to
    // check the current state while it is being set up.
    Click(late->playButton());
    EXPECT_TRUE(world.cup->started.empty());
}

} // namespace
