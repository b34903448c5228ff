/*
 * Fills a round from its racer count: first the target points, then the trophies, then one track
 * per racer. The order matters, because the opponent models are scaled from the target, and the
 * players are dealt around a player track index that must already be set. The tables fix the
 * ranges and the shared generator picks within them. With a seeded generator, adding, dropping or
 * moving one draw changes the results of those after it.
 */
#include "events/starlight_cup/StarlightCupRoundConfigurationHelper.h"

#include "core/time/ServerTime.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Random.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

namespace {

using Rewards::ERewardType;
using Rewards::PendingRewardData;
using Key = Core::Utils::KeyframeCurve::Key;

struct Range {
    float min, max;
};

// One opponent model row: minutes over [low, high), an optional factor on the
// target, and the three chances (a fixed value where min equals max).
struct ModelRow {
    // Whole minutes from the start to the finish date; the draw excludes the high end, so 15 and
    // 45 give 15 to 44.
    int minutesLow, minutesHigh;
    std::optional<Range> factor;
    Range snipe, border, skip;
};

// Each table holds one row per opponent, that is racers - 1 rows. The rows are static, so the
// returned reference stays valid. Any other racer count gets the empty list, and its opponents
// then have no model.
const std::vector<ModelRow>& ModelsOf(int32_t racers) {
    static const std::vector<ModelRow> two = {{30, 300, {}, {0.1f, 0.25f}, {0.7f, 0.9f}, {0.3f, 0.6f}}};
    static const std::vector<ModelRow> three = {{30, 180, {}, {0.1f, 0.25f}, {0.65f, 0.95f}, {0.1f, 0.5f}},
                                                {20, 210, Range{0.3f, 1.0f}, {0.05f, 0.15f}, {0.75f, 0.95f}, {0.3f, 0.5f}}};
    // The last row is an opponent that falls short: with a target of 275 its factor gives an end
    // count of about 55 to 165 points. Its snipe range of 0 and border of 1 keep it on its curve,
    // since progress does not exceed 1.
    static const std::vector<ModelRow> four = {{20, 120, {}, {0.1f, 0.25f}, {0.65f, 0.95f}, {0.1f, 0.5f}},
                                               {45, 180, {}, {0.0f, 0.15f}, {0.65f, 0.9f}, {0.4f, 0.7f}},
                                               {5, 60, Range{0.2f, 0.6f}, {0, 0}, {1, 1}, {0.2f, 0.5f}}};
    static const std::vector<ModelRow> five = {{15, 45, {}, {0.1f, 0.25f}, {0.8f, 0.95f}, {0.1f, 0.3f}},
                                               {20, 60, {}, {0.0f, 0.15f}, {0.85f, 0.95f}, {0.3f, 0.5f}},
                                               {30, 120, Range{0.5f, 0.9f}, {0.0f, 0.15f}, {0.8f, 0.9f}, {0.2f, 0.4f}},
                                               {5, 60, Range{0.0f, 0.6f}, {0, 0}, {1, 1}, {0.1f, 0.3f}}};
    static const std::vector<ModelRow> none;
    switch (racers) {
    case 2: return two;
    case 3: return three;
    case 4: return four;
    case 5: return five;
    default: return none;
    }
}

// Under the default rounding mode a tie goes to the even neighbour: 62.5 gives 62 and 63.5 gives
// 64.
int32_t RoundHalfToEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

PendingRewardData Reward(ERewardType type, const char* id, int32_t count) { return PendingRewardData(type, id, count); }

} // namespace

StarlightCupRoundConfigurationHelper::StarlightCupRoundConfigurationHelper(std::shared_ptr<platform::Random> random)
    : _random(std::move(random)) {}

// The fewer the racers, the longer the race: the index is racers - 2, so 2 racers play to 700
// points and 5 to 125.
int32_t StarlightCupRoundConfigurationHelper::TargetPointsOf(int32_t racersCount) {
    static constexpr int32_t kTargets[] = {700, 450, 275, 125};
    if (racersCount < 2 || racersCount > 5) return 0;
    return kTargets[racersCount - 2];
}

float StarlightCupRoundConfigurationHelper::RandomValue() { return _random->Range(0.0f, 1.0f); }

// Keys of 0.7, 0.2 and 0.5 for items 0, 1 and 2 give the order 1, 2, 0. Sorting key and index
// pairs leaves the items themselves untouched until the end, and each index occurs once, so every
// item can be moved out. The cost is one draw per entry, even for a list of one.
template <class T>
std::vector<T> StarlightCupRoundConfigurationHelper::Shuffled(std::vector<T> items) {
    std::vector<std::pair<float, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(RandomValue(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& [key, index] : keys) sorted.push_back(std::move(items[index]));
    return sorted;
}

void StarlightCupRoundConfigurationHelper::InitRoundData(StarlightCupRoundData& data, const std::string& playersBalloon,
                                                         const StarlightCupConfig& config,
                                                         const std::vector<std::string>& fakeNicknames,
                                                         const std::vector<Progress::ProfileAvatarConfig>& avatars) {
    data.targetPoints = TargetPointsOf(data.racersCount);
    InitRoundRewards(data);
    InitRoundTracks(data, playersBalloon, config, fakeNicknames, avatars);
}

// The number of places set here also decides when a race ends, because the controller closes the
// round once as many tracks have finished as there are trophies: three for 5 racers, two for 4,
// and one for 3 or 2.
void StarlightCupRoundConfigurationHelper::InitRoundRewards(StarlightCupRoundData& data) {
    std::vector<std::vector<PendingRewardData>> places;
    switch (data.racersCount) {
    case 5:
        places = {{Reward(ERewardType::EnergyCurrency, "EnergyCurrency1", 15), Reward(ERewardType::StickerPack, "common_pack", 1),
                   Reward(ERewardType::General, "BrewSkipperBooster1", 1)},
                  {Reward(ERewardType::EnergyCurrency, "EnergyCurrency1", 15), Reward(ERewardType::StickerPack, "starter_pack", 1)},
                  {Reward(ERewardType::EnergyCurrency, "EnergyCurrency1", 10)}};
        break;
    case 4:
        places = {{Reward(ERewardType::EnergyCurrency, "EnergyCurrency1", 25), Reward(ERewardType::General, "ClonerBooster1", 1),
                   Reward(ERewardType::StickerPack, "uncommon_pack", 1)},
                  {Reward(ERewardType::EnergyCurrency, "EnergyCurrency1", 15),
                   Reward(ERewardType::General, "BrewSkipperBooster2", 1)}};
        break;
    case 3:
        places = {{Reward(ERewardType::General, "EnergyGenerator1", 1), Reward(ERewardType::StickerPack, "rare_pack", 1),
                   Reward(ERewardType::General, "CyrDomeGenerator1", 1)}};
        break;
    case 2: {
        static const char* kGenerators[] = {"CyrGoldenDomeGenerator1", "SkipperGenerator1", "SplitterGenerator1",
                                            "GoldenSmartChestGenerator1", "BoosterGenerator1"};
        // The upper bound is exclusive and has to match the length of the array above.
        const char* generator = kGenerators[_random->Range(0, 5)];
        // Draws 2, 3 or 4, so the prize is 10, 15 or 20 gems.
        const int32_t gems = 5 * _random->Range(2, 5);
        places = {{Reward(ERewardType::StickerPack, "epic_pack", 1), Reward(ERewardType::General, generator, 1),
                   Reward(ERewardType::GemCurrency, "GemCurrency1", gems)}};
        break;
    }
    // Leaves before the clear below, so an unsupported racer count keeps whatever trophies the
    // round already had.
    default: return;
    }
    data.trophies.clear();
    for (size_t i = 0; i < places.size(); ++i) data.trophies.push_back({std::move(places[i]), static_cast<int32_t>(i + 1)});
}

// Picks one of four pace shapes from time 0 to 1 onto share of points 0 to 1; each key is time,
// value, slope in, slope out. The first is a straight line and the second has flat slopes at both
// ends. The third is quick early, with 45% of the points at 30% of the time. The last starts
// slowly, with 15% at a quarter of the time, then reaches 85% at 60%. All end at 1, so the curve
// arrives at the model's full count.
Core::Utils::KeyframeCurve StarlightCupRoundConfigurationHelper::GetRandomCurve() {
    switch (_random->Range(0, 4)) {
    case 0: return Core::Utils::KeyframeCurve({Key{0, 0, 1, 1}, Key{1, 1, 1, 1}});
    case 1: return Core::Utils::KeyframeCurve({Key{0, 0, 0, 0}, Key{1, 1, 0, 0}});
    case 2:
        return Core::Utils::KeyframeCurve({Key{0, 0, 0, 0}, Key{0.3f, 0.45f, 0, 0}, Key{0.7f, 0.85f, 0, 0}, Key{1, 1, 0, 0}});
    default:
        return Core::Utils::KeyframeCurve(
            {Key{0, 0, 0, 0}, Key{0.25f, 0.15f, 0, 0}, Key{0.6f, 0.85f, 0, 0}, Key{0.8f, 0.95f, 0, 0}, Key{1, 1, 0, 0}});
    }
}

std::vector<StarlightOpponentModel> StarlightCupRoundConfigurationHelper::GetOpponentModels(const StarlightCupRoundData& data) {
    const Core::DateTime start = Core::ServerTime::UtcNow();
    // A range with equal ends returns its value without using up a draw, so rows with fixed
    // chances take fewer numbers from the generator.
    auto draw = [this](const Range& range) { return range.min == range.max ? range.min : _random->Range(range.min, range.max); };
    std::vector<StarlightOpponentModel> models;
    for (const ModelRow& row : ModelsOf(data.racersCount)) {
        StarlightOpponentModel model;
        const int minutes = _random->Range(row.minutesLow, row.minutesHigh);
        model.finishPointCounts = data.targetPoints;
        // The factor lowers where this opponent stops, not the target of the race: with 450 points
        // and a drawn 0.5 it ends on 225. Rows without a factor aim at the full target.
        if (row.factor)
            model.finishPointCounts = RoundHalfToEven(static_cast<double>(static_cast<float>(data.targetPoints) * draw(*row.factor)));
        model.paceCurve = GetRandomCurve();
        model.snipeChance = draw(row.snipe);
        model.snipeProgressBorder = draw(row.border);
        model.skipTickChance = draw(row.skip);
        model.startDateUtc = start;
        model.finishDateUtc = start + std::chrono::minutes(minutes);
        models.push_back(std::move(model));
    }
    // Tracks take the models in list order, so without the shuffle the same track would get the
    // same table row in each round of that size.
    return Shuffled(std::move(models));
}

// Returns one entry per track, in track order, with the real player at data.playerTrackIndex. That
// entry gets only the balloon and the flag; its name and avatar are left at their defaults.
std::vector<StarlightCupPlayerData> StarlightCupRoundConfigurationHelper::GeneratePlayers(
    const StarlightCupRoundData& data, const std::string& playersBalloon, const StarlightCupConfig& config,
    const std::vector<std::string>& fakeNicknames, const std::vector<Progress::ProfileAvatarConfig>& avatars) {
    std::vector<std::string> pool;
    // The player's own balloon stays out of the pool, so an opponent cannot be dealt the same one.
    for (const auto& [id, sprite] : config.balloons)
        if (id != playersBalloon) pool.push_back(id);
    pool = Shuffled(std::move(pool));
    const int32_t opponents = std::max(0, data.racersCount - 1);
    if (static_cast<int32_t>(pool.size()) < opponents || avatars.empty())
        // The round is still raced: balloons come round again in pool order, avatars stay blank.
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[StarlightCup] a round of {} racers has {} spare balloons and {} avatars: opponents share what there is",
            data.racersCount, pool.size(), avatars.size()));
    // Names and faces are dealt like the balloons, so no two opponents of a round share one
    // while the tables hold enough of them.
    std::vector<std::string> names;
    // Blanks and repeats go before the shuffle, since a name listed twice could otherwise be dealt
    // to two opponents of one round.
    for (const std::string& name : fakeNicknames)
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    names = Shuffled(std::move(names));
    std::vector<std::string> faces;
    for (const auto& avatar : avatars)
        if (!avatar.id.empty() && std::find(faces.begin(), faces.end(), avatar.id) == faces.end()) faces.push_back(avatar.id);
    faces = Shuffled(std::move(faces));
    std::vector<StarlightCupPlayerData> players;
    size_t nextBalloon = 0, nextName = 0, nextFace = 0;
    for (int32_t i = 0; i < data.racersCount; ++i) {
        StarlightCupPlayerData player;
        if (i == data.playerTrackIndex) {
            player.playerBalloonId = playersBalloon;
            player.isRealPlayer = true;
        } else {
            // The modulo deals from the start again when a list runs out: two names among four
            // opponents go 0, 1, 0, 1. The empty checks keep it from dividing by zero and leave
            // the field at its default.
            if (!names.empty()) player.playerName = names[nextName++ % names.size()];
            if (!faces.empty()) player.playerAvatarId = faces[nextFace++ % faces.size()];
            if (!pool.empty()) player.playerBalloonId = pool[nextBalloon++ % pool.size()];
        }
        players.push_back(std::move(player));
    }
    return players;
}

void StarlightCupRoundConfigurationHelper::InitRoundTracks(StarlightCupRoundData& data, const std::string& playersBalloon,
                                                           const StarlightCupConfig& config,
                                                           const std::vector<std::string>& fakeNicknames,
                                                           const std::vector<Progress::ProfileAvatarConfig>& avatars) {
    // Puts the player in the middle, or just after it for an even count: index 2 of 5 or 4 racers,
    // index 1 of 3 or 2.
    data.playerTrackIndex = data.racersCount / 2;
    data.tracks.clear();
    std::vector<StarlightOpponentModel> models = GetOpponentModels(data);
    std::vector<StarlightCupPlayerData> players = GeneratePlayers(data, playersBalloon, config, fakeNicknames, avatars);
    size_t nextModel = 0;
    for (int32_t i = 0; i < data.racersCount; ++i) {
        const bool isPlayer = i == data.playerTrackIndex;
        std::optional<StarlightOpponentModel> model;
        // Models are handed only to opponents, so they have their own counter beside the track
        // index. When they run out the track keeps no model, and the controller's ticks pass it
        // over.
        if (!isPlayer && nextModel < models.size()) model = std::move(models[nextModel++]);
        // Place 0 means not ranked yet; EvaluatePlaces numbers from 1. An opponent's track carries
        // the target of the race even when its model stops short of it.
        data.tracks.emplace_back(0, 0, 0, data.targetPoints, isPlayer, std::move(model), std::move(players[static_cast<size_t>(i)]));
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
