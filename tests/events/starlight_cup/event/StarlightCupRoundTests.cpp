/*
 * Exercises a cup round from its making to its ranking, against the shared CupWorld fixture. The
 * controller or the configuration helper takes the world's random source and fills or advances a
 * round object that the test also holds, so results are read straight from its tracks. Rounds that
 * need exact numbers are built by hand with the Opponent function and dates relative to the
 * current server time. The last test goes through the world's running cup instead and reads the
 * round it publishes. Setting isFinished on a round is how several tests keep the controller from
 * racing it further.
 */
#include "StarlightCupWorld.h"

#include "events/starlight_cup/StarlightCupRoundConfigurationHelper.h"
#include "events/starlight_cup/StarlightCupRoundController.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace cuptest;
using Cup::StarlightCupRoundData;
using Cup::StarlightCupTrackData;

// One table row: the streak is the input, the rest is expected output. playerTrack is a zero-based
// index equal to racers / 2 in whole numbers, so 5 and 4 racers give 2, while 3 and 2 give 1.
struct Generated {
    int32_t streak;
    int32_t racers, target, trophies, playerTrack;
};

// A round made by the controller from the streak, its records checked against the table.
TEST(StarlightCupRounds, TheStreakSetsRacersTargetTrophiesAndThePlayersMiddleTrack) {
    // Each streak step removes one racer until two remain. The row for streak 7 repeats the values
    // of streak 3, which pins down that longer streaks stay on the last step instead of running
    // past it.
    const Generated cases[] = {{0, 5, 125, 3, 2}, {1, 4, 275, 2, 2}, {2, 3, 450, 1, 1}, {3, 2, 700, 1, 1}, {7, 2, 700, 1, 1}};
    CupWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.streak);
        auto controller = std::make_shared<Cup::StarlightCupRoundController>(world.random, &world.time.loop);
        auto round = std::make_shared<StarlightCupRoundData>();
        controller->StartNewRound(round, c.streak, "b3", world.balloons, world.names, world.avatars);
        EXPECT_EQ(round->racersCount, c.racers);
        EXPECT_EQ(round->roundCount, c.streak);
        EXPECT_EQ(round->targetPoints, c.target);
        ASSERT_EQ(round->trophies.size(), static_cast<size_t>(c.trophies));
        // Trophy places count from 1 and follow the list order, unlike track indices, which count
        // from 0.
        for (size_t i = 0; i < round->trophies.size(); ++i) EXPECT_EQ(round->trophies[i].place, static_cast<int32_t>(i + 1));
        EXPECT_EQ(round->playerTrackIndex, c.playerTrack);
        ASSERT_EQ(round->tracks.size(), static_cast<size_t>(c.racers));
        std::set<std::string> balloons;
        std::set<int64_t> starts;
        for (size_t i = 0; i < round->tracks.size(); ++i) {
            const auto& track = round->tracks[i];
            const bool isPlayer = static_cast<int32_t>(i) == c.playerTrack;
            EXPECT_EQ(track.isRealPlayer, isPlayer);
            EXPECT_EQ(track.playerData.isRealPlayer, isPlayer);
            // An opponent model is present exactly on the tracks that are not the player's; other
            // code can tell the two kinds apart by it.
            EXPECT_EQ(track.opponentModel.has_value(), !isPlayer);
            EXPECT_EQ(track.targetPoints, c.target);
            EXPECT_EQ(track.currentPoints, 0);
            EXPECT_EQ(track.animatedPoints, 0);
            EXPECT_EQ(track.place, 0);
            EXPECT_FALSE(track.isPlaceLocked);
            // Inserted before the player's branch leaves the loop body, so the uniqueness check
            // after the loop covers the player's balloon as well.
            balloons.insert(track.playerData.playerBalloonId);
            if (isPlayer) {
                EXPECT_EQ(track.playerData.playerBalloonId, "b3");
                EXPECT_EQ(track.playerData.playerName, "");
                EXPECT_EQ(track.playerData.playerAvatarId, "");
                // The player's track has no opponent model, and the checks below dereference one.
                continue;
            }
            EXPECT_FALSE(track.playerData.playerName.empty());
            EXPECT_FALSE(track.playerData.playerAvatarId.empty());
            starts.insert(track.opponentModel->startDateUtc.ticks);
            EXPECT_GT(track.opponentModel->finishDateUtc.ticks, track.opponentModel->startDateUtc.ticks);
            // Finish points may lie below the target: such an opponent uses up its time without
            // ever finishing.
            EXPECT_LE(track.opponentModel->finishPointCounts, c.target);
        }
        EXPECT_EQ(balloons.size(), static_cast<size_t>(c.racers)) << "no two racers share a balloon";
        EXPECT_EQ(starts.size(), 1u) << "every opponent starts with the round";
        round->isFinished = true;  // the controller's loop ends on its next tick
    }
}

// Over many rounds: only target-finishing models reach the target, the
// never-jumping models are fixed, and the two-racer trophy's gems are 10, 15 or 20.
TEST(StarlightCupRounds, ModelsAndTheTwoRacerTrophyFollowTheirTables) {
    CupWorld world;
    Cup::StarlightCupRoundConfigurationHelper helper(world.random);
    std::set<int32_t> gems;
    std::set<std::string> generators;
    // The 200 passes give 200 rounds for each racer count. The set comparisons at the end need
    // every listed reward to be drawn at least once, so a much smaller number could miss one by
    // chance.
    for (int i = 0; i < 200; ++i) {
        for (int racers = 2; racers <= 5; ++racers) {
            StarlightCupRoundData round;
            // The racer count is the only field filled in beforehand; the helper derives the
            // target, trophies and tracks from it.
            round.racersCount = racers;
            helper.InitRoundData(round, "b1", world.balloons, world.names, world.avatars);
            int finishers = 0;
            int neverJump = 0;
            for (const auto& track : round.tracks) {
                if (!track.opponentModel) continue;
                const auto& model = *track.opponentModel;
                // The comparison adds 1 when true and 0 when false, counting the opponents whose
                // finish points equal the target.
                finishers += model.finishPointCounts == round.targetPoints;
                // Both values together mark a model that never jumps. Exact float comparison works
                // here because 0 and 1 are represented exactly.
                if (model.snipeChance == 0.0f && model.snipeProgressBorder == 1.0f) ++neverJump;
                EXPECT_GE(model.skipTickChance, 0.0f);
                // An opponent's race lasts at least 5 minutes and strictly less than 300, which is
                // five hours.
                const double minutes = Core::TotalSeconds(model.finishDateUtc - model.startDateUtc) / 60.0;
                EXPECT_GE(minutes, 5.0);
                EXPECT_LT(minutes, 300.0);
            }
            // With three racers the number of finishers varies, so only its lower bound is fixed:
            // one or both of the two opponents. Otherwise it is exact: the sole opponent of a
            // two-racer round finishes, and two do among four or five racers.
            if (racers == 3) {
                EXPECT_GE(finishers, 1);
            } else {
                EXPECT_EQ(finishers, racers == 2 ? 1 : 2) << racers;
            }
            if (racers >= 4) {
                EXPECT_GE(neverJump, 1) << "the last model of " << racers << " never jumps ahead";
            }
            // Rewards are read by position: a fixed pack, then a drawn generator, then gems in a
            // drawn amount. The size assertions come first because the indexing relies on them.
            if (racers == 2) {
                ASSERT_EQ(round.trophies.size(), 1u);
                ASSERT_EQ(round.trophies[0].rewards.size(), 3u);
                EXPECT_EQ(round.trophies[0].rewards[0].id, "epic_pack");
                generators.insert(round.trophies[0].rewards[1].id);
                EXPECT_EQ(round.trophies[0].rewards[2].id, "GemCurrency1");
                gems.insert(round.trophies[0].rewards[2].count);
            }
        }
    }
    // Comparing whole sets fails on a value that never came up as well as on one outside the
    // table.
    EXPECT_EQ(gems, (std::set<int32_t>{10, 15, 20}));
    EXPECT_EQ(generators, (std::set<std::string>{"CyrGoldenDomeGenerator1", "SkipperGenerator1", "SplitterGenerator1",
                                                 "GoldenSmartChestGenerator1", "BoosterGenerator1"}));
}

// The four pace curves: Hermite segments through their keys.
TEST(StarlightCupRounds, PaceCurvesRunThroughTheirKeys) {
    CupWorld world;
    Cup::StarlightCupRoundConfigurationHelper helper(world.random);
    // Curves are sorted by shape: ten times the key count, plus 1 if the first key leaves with a
    // rising slope. Two keys thus give 21 for linear and 20 for flat ends, and the longer curves
    // give 40 and 50. emplace keeps the first curve of each shape and ignores repeats.
    std::map<size_t, Core::Utils::KeyframeCurve> forms;
    for (int i = 0; i < 100; ++i) {
        auto curve = helper.GetRandomCurve();
        forms.emplace(curve.keys().size() * 10 + (curve.keys()[0].outSlope > 0 ? 1 : 0), curve);
    }
    // Stops the test if a shape was never drawn, since the at() lookups below would throw for a
    // missing form.
    ASSERT_EQ(forms.size(), 4u) << "linear, ease in and out, four and five keys";
    EXPECT_NEAR(forms.at(21).Evaluate(0.3f), 0.3f, 1e-5) << "linear: progress is the time";
    // At s = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625, behind the linear pace.
    EXPECT_NEAR(forms.at(20).Evaluate(0.25f), 0.15625f, 1e-5) << "flat ends: 3s^2 - 2s^3";
    EXPECT_NEAR(forms.at(40).Evaluate(0.3f), 0.45f, 1e-5);
    EXPECT_NEAR(forms.at(40).Evaluate(0.5f), 0.65f, 1e-5);
    EXPECT_NEAR(forms.at(50).Evaluate(0.8f), 0.95f, 1e-5);
    // Whatever the shape, progress runs from 0 to 1, so an opponent starts with nothing and ends
    // on its full finish points.
    for (const auto& [form, curve] : forms) {
        EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.0f);
        EXPECT_FLOAT_EQ(curve.Evaluate(1), 1.0f);
    }
}

// Builds an opponent's track with a straight pace: both slopes are 1, so half the time gives half
// the finish points. By default it never skips a tick and never jumps. Target and finish are
// separate so that a test can make an opponent that falls short.
StarlightCupTrackData Opponent(int32_t target, int32_t finish, DateTime start, DateTime end, float skip = 0, float snipe = 0,
                               float border = 1) {
    Cup::StarlightOpponentModel model;
    model.startDateUtc = start;
    model.finishDateUtc = end;
    model.finishPointCounts = finish;
    model.paceCurve = Core::Utils::KeyframeCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    model.skipTickChance = skip;
    model.snipeChance = snipe;
    model.snipeProgressBorder = border;
    return StarlightCupTrackData(0, 0, 0, target, false, model, {});
}

// Five racers resumed after the opponents' finish times: the immediate tick
// sets finishers in track order until the trophies are taken, then stops.
TEST(StarlightCupRounds, AResumedRoundCatchesUpAtOnceAndStopsWhenTheTrophiesAreTaken) {
    CupWorld world;
    const DateTime now = Core::ServerTime::UtcNow();
    auto round = std::make_shared<StarlightCupRoundData>();
    // There are four tracks, with the player at index 2. Tracks 0 and 1 can finish and there are
    // two trophies, so they take both before the walk gets to track 3.
    round->racersCount = 4;
    round->targetPoints = 100;
    round->playerTrackIndex = 2;
    round->trophies = {{{}, 1}, {{}, 2}};
    // Track 1 reached its finish time an hour before track 0, yet both are already due and are
    // handled by index, not by date. Track 3 would get 40 points if the walk reached it.
    round->tracks = {Opponent(100, 100, now - 3h, now - 1h), Opponent(100, 100, now - 3h, now - 2h),
                     StarlightCupTrackData(0, 10, 0, 100, true, std::nullopt, {}), Opponent(100, 40, now - 3h, now - 1h)};
    auto controller = std::make_shared<Cup::StarlightCupRoundController>(world.random, &world.time.loop);
    bool finishedBeforeNotice = false;
    int notices = 0;
    // Subscribed before the round starts because the notice arrives during StartExistingRound. The
    // flag is copied inside the callback, since reading it afterwards could not show which came
    // first.
    auto sub = controller->onRoundUpdatedByBots().Subscribe([&](const rx::Unit&) {
        ++notices;
        finishedBeforeNotice = round->isFinished;
    });
    // The catch-up runs inside this call: the checks below hold without the test moving time
    // forward.
    controller->StartExistingRound(round);
    EXPECT_EQ(round->tracks[0].currentPoints, 100);
    EXPECT_EQ(round->tracks[1].currentPoints, 100);
    EXPECT_EQ(round->tracks[3].currentPoints, 0) << "the walk stopped with the last trophy taken";
    EXPECT_TRUE(round->isFinished);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(finishedBeforeNotice) << "the last trophy by an opponent finishes the round before the notice";
    world.time.Seconds(600);
    EXPECT_EQ(notices, 1) << "a finished round's loop has ended";
    sub.Dispose();
}

// One opponent step by step: a skip keeps the points, the curve sets them,
// a jump past the border goes straight to the finish points.
TEST(StarlightCupRounds, AnOpponentSkipsFollowsItsCurveOrSnipes) {
    CupWorld world;
    const DateTime now = Core::ServerTime::UtcNow();
    auto controller = std::make_shared<Cup::StarlightCupRoundController>(world.random, &world.time.loop);

    // The call works on the track passed in, with no round started. At half its time the curve
    // would give 50, so staying at 7 shows that the skip is decided first.
    auto skipper = Opponent(100, 100, now - 1h, now + 1h, /*skip*/ 1.0f);
    skipper.currentPoints = 7;
    EXPECT_TRUE(controller->TryIncreaseOpponentProgress(skipper)) << "an unfinished track reports progress";
    EXPECT_EQ(skipper.currentPoints, 7);

    auto follower = Opponent(100, 100, now - 1h, now + 1h);
    // The points drop from 90 to 50, so the curve's value replaces the old one even when it is
    // lower.
    follower.currentPoints = 90;  // above no border: border 1 never jumps
    controller->TryIncreaseOpponentProgress(follower);
    EXPECT_EQ(follower.currentPoints, 50) << "half its time, half its points: the curve sets them outright";

    auto sniper = Opponent(100, 100, now - 1h, now + 1h, 0, /*snipe*/ 1.0f, /*border*/ 0.4f);
    // 41 of 100 is 0.41, just above the border of 0.4, and a chance of 1 makes the jump certain.
    // The next case holds 40, exactly on the border, and follows the curve to 50 instead.
    sniper.currentPoints = 41;
    controller->TryIncreaseOpponentProgress(sniper);
    EXPECT_EQ(sniper.currentPoints, 100);

    auto belowBorder = Opponent(100, 100, now - 1h, now + 1h, 0, 1.0f, 0.4f);
    belowBorder.currentPoints = 40;
    controller->TryIncreaseOpponentProgress(belowBorder);
    EXPECT_EQ(belowBorder.currentPoints, 50) << "not above the border: no jump";

    auto done = Opponent(100, 100, now - 1h, now + 1h);
    done.currentPoints = 100;
    EXPECT_FALSE(controller->TryIncreaseOpponentProgress(done));
    // Its time is over, so the curve is at its end and gives the full 60 finish points, still
    // short of the target of 100.
    auto shortOne = Opponent(100, 60, now - 2h, now - 1h);
    controller->TryIncreaseOpponentProgress(shortOne);
    EXPECT_EQ(shortOne.currentPoints, 60);
    EXPECT_FALSE(shortOne.isFinished()) << "finish points below the target never finish";
}

// Ranking: locked places first, then points; equal points keep track order.
TEST(StarlightCupRounds, RankingKeepsFinishersPlacesAndOrdersTheRestByPoints) {
    CupWorld world;
    auto round = std::make_shared<StarlightCupRoundData>();
    round->racersCount = 4;
    round->targetPoints = 100;
    round->trophies = {{{}, 1}, {{}, 2}};
    for (int i = 0; i < 4; ++i) round->tracks.emplace_back(0, 0, 0, 100, i == 2, std::nullopt, Cup::StarlightCupPlayerData{});
    // Set before the round is handed over, so the points change only where this test writes them.
    round->isFinished = true;
    auto controller = std::make_shared<Cup::StarlightCupRoundController>(world.random, &world.time.loop);
    controller->StartExistingRound(round);
    controller->EvaluatePlaces();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(round->tracks[static_cast<size_t>(i)].place, i + 1) << "all at 0: track order";

    // Track 3 finishes and is ranked before track 0 scores, and that order is what matters: the
    // lock is set by EvaluatePlaces. If both had reached 100 before a single call, equal points
    // would put track 0 first.
    round->tracks[3].currentPoints = 100;
    controller->EvaluatePlaces();
    EXPECT_EQ(round->tracks[3].place, 1);
    EXPECT_TRUE(round->tracks[3].isPlaceLocked);
    round->tracks[0].currentPoints = 100;
    round->tracks[1].currentPoints = 30;
    controller->EvaluatePlaces();
    EXPECT_EQ(round->tracks[3].place, 1) << "the first finisher keeps first place against a later one";
    EXPECT_EQ(round->tracks[0].place, 2);
    EXPECT_EQ(round->tracks[1].place, 3);
    EXPECT_EQ(round->tracks[2].place, 4);
    EXPECT_TRUE(controller->IsAllTrophiesTaken());
}

// The whole round survives the record: dates, curves and chances as they were.
TEST(StarlightCupRounds, ARoundSavedAndReloadedKeepsItsOpponents) {
    CupWorld world;
    auto controller = std::make_shared<Cup::StarlightCupRoundController>(world.random, &world.time.loop);
    auto round = std::make_shared<StarlightCupRoundData>();
    controller->StartNewRound(round, 0, "b1", world.balloons, world.names, world.avatars);
    round->isFinished = true;
    const auto reloaded = nlohmann::json(*round).get<StarlightCupRoundData>();
    // Comparing the JSON covers only what is written to it, so the dates and curves are also
    // compared directly below.
    EXPECT_EQ(nlohmann::json(reloaded), nlohmann::json(*round));
    ASSERT_EQ(reloaded.tracks.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        if (!round->tracks[i].opponentModel) continue;
        const auto& a = *round->tracks[i].opponentModel;
        const auto& b = *reloaded.tracks[i].opponentModel;
        EXPECT_EQ(a.finishDateUtc, b.finishDateUtc);
        // The samples include times between keys, where the value depends on the slopes too, so
        // keys restored without their slopes would show up.
        for (float t : {0.1f, 0.45f, 0.9f}) EXPECT_FLOAT_EQ(a.paceCurve.Evaluate(t), b.paceCurve.Evaluate(t));
    }
}

// Too few balloons or no avatars: the round keeps its racers, balloons come round again, avatars stay blank.
TEST(StarlightCupRounds, ARoundWithTooFewBalloonsAndNoAvatarsIsStillRaced) {
    CupWorld world;
    Cup::StarlightCupRoundConfigurationHelper helper(world.random);
    StarlightCupRoundData round;
    round.racersCount = 5;
    // The player takes b1, which leaves two balloons for four opponents. They are dealt in turn,
    // so opponents 0 and 2 match, as do 1 and 3.
    Cup::StarlightCupConfig two{{{"b1", "s"}, {"b2", "s"}, {"b3", "s"}}};
    helper.InitRoundData(round, "b1", two, world.names, {});
    ASSERT_EQ(round.tracks.size(), 5u);
    EXPECT_EQ(round.targetPoints, 125);
    EXPECT_EQ(round.trophies.size(), 3u);
    std::vector<std::string> opponents;
    for (const auto& track : round.tracks)
        if (!track.isRealPlayer) {
            opponents.push_back(track.playerData.playerBalloonId);
            EXPECT_EQ(track.playerData.playerAvatarId, "");
        }
    ASSERT_EQ(opponents.size(), 4u);
    EXPECT_EQ(opponents[0], opponents[2]);
    EXPECT_EQ(opponents[1], opponents[3]);
    EXPECT_NE(opponents[0], opponents[1]);
}

// A round's opponents are told apart: no two share a name (the table's repeats included) or a face,
// and none wears the player's own.
TEST(StarlightCupRounds, OpponentsHaveNamesAndFacesOfTheirOwnAndNoneIsThePlayers) {
    // The player wears the first, middle and last of five faces in turn. That leaves exactly four
    // for four opponents, so a repeat or a use of the player's face would make a set too small or
    // fail the last check.
    for (const char* player : {"a1", "a3", "a5"}) {
        SCOPED_TRACE(player);
        CupWorld world;
        // Six entries but five different names: drawing by entry alone could give two opponents
        // the name Pip.
        world.names = {"Pip", "Pip", "Ann", "Bo", "Cy", "Dee"};
        world.avatars.resize(5);
        for (size_t i = 0; i < world.avatars.size(); ++i) world.avatars[i].id = "a" + std::to_string(i + 1);
        world.playerAvatar = player;
        world.Start();
        world.RunningRound();
        const auto round = world.cup->raceProgressDataRx().Value();
        ASSERT_NE(round, nullptr);
        ASSERT_EQ(round->racersCount, 5);
        std::set<std::string> names, faces;
        for (const auto& track : round->tracks) {
            // Skipped because the sets must hold opponents only; the expected size of 4 is the
            // five racers less the player.
            if (track.isRealPlayer) continue;
            names.insert(track.playerData.playerName);
            faces.insert(track.playerData.playerAvatarId);
        }
        EXPECT_EQ(names.size(), 4u);
        EXPECT_EQ(faces.size(), 4u);
        EXPECT_EQ(faces.count(player), 0u);
    }
}

} // namespace
