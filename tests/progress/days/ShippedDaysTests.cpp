#include "progress/tables/LevelConfigRepository.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "progress/tables/ShippedFiles.h"
#include "progress/windows/ChoresWindow.h"
#include "rewards/records/ERewardType.h"

#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/mortar/MortarView.h"

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Orchardy::Scripts::Progress;

// The shipped chain must run from the first day to a self-linked last day,
// every day with chores the service can offer.
TEST(ShippedDays, ChainRunsFromTheFirstDayToTheLastStoryDay) {
    auto repository = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    const auto& days = repository->daysProgressData();
    std::set<std::string> seen;
    std::string id = "day_1";
    int previousPrice = 0;
    while (true) {
        ASSERT_TRUE(days.count(id)) << "the chain names a missing day " << id;
        ASSERT_TRUE(seen.insert(id).second) << "the chain loops back to " << id;
        const auto& day = days.at(id);
        ASSERT_FALSE(day.chores.empty()) << id;
        for (const auto& chore : day.chores) {
            if (chore.type == EChoreType::FeedFlask) {
                EXPECT_GE(chore.price, 1) << id << " " << chore.title;
                EXPECT_LE(chore.price, 3) << id << " " << chore.title << ": the flask has stages 0 to 3";
            } else {
                EXPECT_GE(chore.price, previousPrice) << id << " " << chore.title << ": coin chores only get dearer";
                previousPrice = chore.price;
            }
        }
        if (day.isLastStoryDay()) break;
        ASSERT_FALSE(day.nextDayId.empty()) << id << " ends the chain without the coming-soon switch";
        id = day.nextDayId;
    }
    EXPECT_GE(seen.size(), 7u);
    EXPECT_EQ(seen.size(), days.size()) << "every shipped day is on the chain";
}

// A chore asks only for what its day can reach: chores run one after another,
// so no flask chore may come before the chore whose reward brings the flask.
TEST(ShippedDays, NoFlaskChoreComesBeforeTheChoreThatBringsTheFlask) {
    auto repository = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    const auto& days = repository->daysProgressData();
    bool hasFlask = false;
    int flaskDay = 0;
    for (std::string id = "day_1"; days.count(id);) {
        const auto& day = days.at(id);
        for (const auto& chore : day.chores) {
            if (chore.type == EChoreType::FeedFlask) {
                EXPECT_TRUE(hasFlask) << id << " " << chore.title << " asks for the flask before any chore brings it";
            }
            for (const auto& reward : chore.rewards) {
                if (reward.type != Orchardy::Scripts::Rewards::ERewardType::FlaskTool || hasFlask) continue;
                hasFlask = true;
                flaskDay = day.day;
            }
        }
        if (day.isLastStoryDay()) break;
        id = day.nextDayId;
    }
    EXPECT_TRUE(hasFlask) << "some chore brings the flask its chores need";
    EXPECT_GT(flaskDay, 1) << "the first day stays with the field and the coins";
}

TEST(ShippedLevels, EachLevelCostsAtLeastTheOneBefore) {
    auto repository = LoadShippedTable<LevelConfigRepository>("levelConfig");
    const auto& levels = repository->levels();
    ASSERT_GE(levels.size(), 21u) << "levels 0 to 20";
    for (size_t level = 0; level < levels.size(); ++level) EXPECT_EQ(levels[level].level, static_cast<int>(level));
    for (size_t level = 3; level < levels.size(); ++level)
        EXPECT_GE(levels[level].xpPerLvl, levels[level - 1].xpPerLvl) << "level " << level;
}

// The story days in the order a player meets them, the last story day left
// out: its chores are never offered.
std::vector<const DayProgressData*> PlayedDays(const PlayerProgressConfigRepository& repository) {
    std::vector<const DayProgressData*> played;
    const auto& days = repository.daysProgressData();
    for (std::string id = "day_1"; days.count(id);) {
        const DayProgressData& day = days.at(id);
        if (day.isLastStoryDay()) break;
        played.push_back(&day);
        id = day.nextDayId;
    }
    return played;
}

int LevelOf(const std::vector<LevelConfig>& levels, int totalXp) {
    int level = 1;
    int need = 0;
    while (level + 1 < static_cast<int>(levels.size())) {
        need += levels[static_cast<size_t>(level + 1)].xpPerLvl;
        if (totalXp < need) break;
        ++level;
    }
    return level;
}

int XpOf(const ChoreData& chore) {
    int xp = 0;
    for (const auto& reward : chore.rewards)
        if (reward.type == Orchardy::Scripts::Rewards::ERewardType::Xp) xp += reward.count;
    return xp;
}

// The levels follow the chores alone (orders pay coins): the first days stay as
// they were, level 15 comes with the last chores of day 21, and every feature
// that waits for a level opens inside that curve.
struct LevelCurve {
    std::map<int, int> levelAtEndOfDay;
    std::optional<int> levelTwoDay;
    size_t days = 0;
};

// The level the shipped chores have paid by the end of each story day.
LevelCurve ShippedCurve() {
    auto days = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    auto table = LoadShippedTable<LevelConfigRepository>("levelConfig");
    const auto& levels = table->levels();
    LevelCurve curve;
    int xp = 0;
    for (const DayProgressData* day : PlayedDays(*days)) {
        ++curve.days;
        for (const ChoreData& chore : day->chores) {
            xp += XpOf(chore);
            if (!curve.levelTwoDay && LevelOf(levels, xp) >= 2) curve.levelTwoDay = day->day;
        }
        curve.levelAtEndOfDay[day->day] = LevelOf(levels, xp);
    }
    return curve;
}

TEST(ShippedDays, TheChoresPayTheLevelsUpToFifteenByTheTwentyFirstDay) {
    const LevelCurve curve = ShippedCurve();
    ASSERT_GE(curve.days, 21u) << "chores for three weeks";
    auto levelAtEndOfDay = curve.levelAtEndOfDay;
    const auto levelTwoDay = curve.levelTwoDay;
    EXPECT_EQ(levelAtEndOfDay[1], 1) << "day 1 ends before the second level, as it always did";
    EXPECT_EQ(levelTwoDay, 2);
    EXPECT_EQ(levelAtEndOfDay[21], 15) << "level 15 around day 21";
    EXPECT_LT(levelAtEndOfDay[18], 15);
    for (int day = 2; day <= 21; ++day) EXPECT_GE(levelAtEndOfDay[day], levelAtEndOfDay[day - 1]) << day;

    // The levels the game waits for: the starter bonus 2, the collection book
    // 3, interstitials 4, the rate prompt 5, welcome back 8, the energy trigger
    // of interstitials 9, the info box's energy mode 15.
    for (int gated : {2, 3, 4, 5, 8, 9, 15}) EXPECT_LE(gated, levelAtEndOfDay[21]) << "level " << gated << " is never met";

    // The timed events and promotions unlock by the shipped remote configuration:
    // each at a level the three weeks reach.
    const auto config = nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
    int unlocks = 0;
    for (const auto& [key, value] : config.at("values").items()) {
        if (!value.is_number_integer() || key.size() < 10 || key.compare(key.size() - 10, 10, "_min_level") != 0) continue;
        ++unlocks;
        EXPECT_LE(value.get<int>(), levelAtEndOfDay[21]) << key << " is never met";
    }
    EXPECT_GE(unlocks, 10) << "the unlock levels were not found";
}

// Every feature of the shipped calendar waits for a level its shipped
// configuration names, and the chores of the first 21 story days pay it: the
// levels come from the chores alone, and a player who pays a story day's chores
// a game day has them by game day 21 (the bot, playing all of a day's energy,
// pays them in about 21 game days, docs/balance.md).
TEST(ShippedDays, EveryCalendarFeatureOpensAtALevelTheFirstThreeWeeksReach) {
    const LevelCurve curve = ShippedCurve();
    const int reached = curve.levelAtEndOfDay.at(21);
    // The key each feature's gate reads; empty: the feature has no level gate
    // (the chain starts by the story day, the shop's discounts show to all).
    const std::map<std::string, std::string> levelKeys{
        {"SeasonPassSpecialEvent", "season_pass_special_event_min_level"},
        {"DiamondPackPromotion", "diamond_pack_promotion_min_level"},
        {"StarlightCupSpecialEvent", "starlight_cup_special_event_min_level"},
        {"VitrageSpecialEvent", "vitrage_special_event_min_level"},
        {"HatTrickSpecialEvent", "hat_trick_special_event_min_level"},
        {"CrystalMineSpecialEvent", "crystal_mine_min_level"},
        {"EnergyPactPromotion", "energy_pact_promotion_min_level"},
        {"DiscoPartyPromotion", "disco_party_promotion_min_level"},
        {"MiniMergeTokensSpecialEvent", "mini_merge_tokens_min_level"},
        {"MiniMergeTravelerSpecialEvent", "mini_merge_traveler_min_level"},
        {"RuvaraChoiceSpecialEvent", "ruvara_choice_special_event_min_level"},
        {"BlackFridayPromotion", "black_friday_min_level"},
        {"ChainPromotion", ""},
        {"ShopDiscountPromotion", ""},
    };
    const auto values = nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json")).at("values");
    std::set<std::string> scheduled;
    for (const auto& run : nlohmann::json::parse(values.at("event_calendar_schedule").get<std::string>()))
        scheduled.insert(run.at("featureName").get<std::string>());
    ASSERT_GE(scheduled.size(), 10u);
    for (const std::string& feature : scheduled) {
        const auto key = levelKeys.find(feature);
        ASSERT_NE(key, levelKeys.end()) << feature << ": which level does it wait for?";
        if (key->second.empty()) continue;
        ASSERT_TRUE(values.contains(key->second)) << feature << ": " << key->second << " is not shipped";
        EXPECT_LE(values.at(key->second).get<int>(), reached) << feature << " opens at a level the first 21 days never pay";
    }
}

// A tool's badge names the level at which its chore brings it.
TEST(ShippedDays, TheFlaskAndMortarBadgesNameTheLevelTheirChoresBringThemAt) {
    auto days = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    auto table = LoadShippedTable<LevelConfigRepository>("levelConfig");
    auto chapters = nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "config" / "StoryConfig.json"));
    std::set<std::string> mortarChapters;
    for (const auto& chapter : chapters["storyChaptersJsons"])
        for (const auto& step : chapter["text"])
            if (step.value("type", "") == "MortarToolUnlockStep") mortarChapters.insert(chapter["name"].get<std::string>());
    ASSERT_FALSE(mortarChapters.empty()) << "a chapter unlocks the mortar";

    int xp = 0;
    std::optional<int> flaskLevel, mortarLevel;
    for (const DayProgressData* day : PlayedDays(*days)) {
        for (const ChoreData& chore : day->chores) {
            xp += XpOf(chore);
            const int level = LevelOf(table->levels(), xp);
            for (const auto& reward : chore.rewards) {
                if (reward.type == Orchardy::Scripts::Rewards::ERewardType::FlaskTool && !flaskLevel) flaskLevel = level;
                if (reward.type == Orchardy::Scripts::Rewards::ERewardType::MortarTool && !mortarLevel) mortarLevel = level;
            }
            for (const std::string& chapter : chore.triggerEvents)
                if (mortarChapters.count(chapter) && !mortarLevel) mortarLevel = level;
        }
    }
    ASSERT_TRUE(flaskLevel);
    ASSERT_TRUE(mortarLevel) << "some chore brings the mortar";
    using Orchardy::Scripts::MergeScreen::Tools::FlaskView;
    using Orchardy::Scripts::MergeScreen::Tools::MortarView;
    EXPECT_EQ(std::string(FlaskView::kLevelText), "LV." + std::to_string(*flaskLevel));
    EXPECT_EQ(std::string(MortarView::kLockedBadge), "LV." + std::to_string(*mortarLevel));
}

// Pots 2 to 5 come along the three weeks in skins the pot table draws, the
// owl and the mushroom among them.
TEST(ShippedDays, PotsTwoToFiveArriveInTheFirstThreeWeeksInKnownSkins) {
    auto days = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    auto rendering = nlohmann::json::parse(
        std::ifstream(testsupport::SourceDir() / "assets" / "merge_screen" / "pots" / "PotTableRenderingConfig.json"));
    std::vector<std::pair<int, std::string>> pots;
    for (const DayProgressData* day : PlayedDays(*days))
        for (const ChoreData& chore : day->chores)
            for (const auto& reward : chore.rewards)
                if (reward.type == Orchardy::Scripts::Rewards::ERewardType::Pot) pots.emplace_back(day->day, reward.id);
    ASSERT_EQ(pots.size(), 4u) << "pot 1 opens in the tutorial; four more locked pots";
    std::set<std::string> skins;
    for (const auto& [day, skin] : pots) {
        EXPECT_LE(day, 21) << skin;
        EXPECT_TRUE(rendering["potSkins"].contains(skin)) << "the pot table has no skin " << skin;
        skins.insert(skin);
    }
    EXPECT_TRUE(skins.count("owl"));
    EXPECT_TRUE(skins.count("mushroom"));
}

// Every shown reward of every chore has a slot in the chores window.
TEST(ShippedDays, EveryChoresShownRewardsFitTheChoresWindow) {
    auto days = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    auto window = nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "progress" / "ChoresWindow.json"));
    size_t slots = 0;
    for (const auto& component : window["components"])
        if (component.value("type", "") == "ChoresWindow") slots = component["rewardViews"].size();
    ASSERT_GT(slots, 0u);
    int chores = 0;
    for (const auto& [id, day] : days->daysProgressData()) {
        for (const ChoreData& chore : day.chores) {
            ++chores;
            const auto shown = ChoresWindow::ShownRewards(chore.rewards);
            EXPECT_LE(shown.size(), slots) << id << " " << chore.title;
            int xpViews = 0;
            for (const auto& reward : shown) xpViews += reward.type == Orchardy::Scripts::Rewards::ERewardType::Xp;
            EXPECT_EQ(xpViews, 1) << id << " " << chore.title << ": one experience view with all of it";
        }
    }
    EXPECT_GE(chores, 80);
}

} // namespace
