#include "data/static_data/FolderFileReader.h"
#include "data/static_data/IFileProvider.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "merge_field/model/HexCoordinates.h"
#include "progress/tables/LevelConfigRepository.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "rewards/records/ERewardType.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;

// What a player can get from the fresh field by the tables' own rules, with
// no luck assumed on the way:
// - a generator that refills (cooldown) makes each of its products without end;
//   a chest (no cooldown) does so only once chests themselves come without end;
// - rewards (every level of the level table, every chore of the story days),
//   the layout's items and the chest on it count once each;
// - two items of a level merge into one of the next: from a finite pile of
//   items the highest level reachable is the top bit of its sum in level-one units;
// - a merge on a cell opens its blocked neighbours once their sector's level
//   is reached (into semi-blocked when they hold an item, else open), and a
//   semi-blocked cell opens when a twin of its item is dropped on it, which
//   the player can always do only for items that come without end.
class ReachableContent : public testing::Test {
protected:
    static std::unique_ptr<Data::ResourcesFileProvider> Files() {
        return std::make_unique<Data::ResourcesFileProvider>(testsupport::SourceDir() / "Orchardy" / "Resources");
    }
    struct ConfigAssets final : Data::IFileProvider {
        std::string GetFile(const std::string& address) const override {
            return Data::FolderFileReader::Read(testsupport::SourceDir() / "assets" / "config", address);
        }
    };

    void SetUp() override {
        items.Load("itemDescriptors");
        generators.Load("generatorConfigs");
        layout.Load("mergeFieldConfig");
        levels.Load("levelConfig");
        days.Load("PlayerProgressConfig");
        for (const auto& [id, descriptor] : items.descriptors())
            top[descriptor.categoryId] = std::max(top[descriptor.categoryId], descriptor.lvl);
        for (const auto& level : levels.levels()) maxLevel = std::max(maxLevel, level.level);
    }

    // Every item reward of the levels and the chores, as the player collects them.
    std::vector<Rewards::PendingRewardData> ItemRewards() const {
        std::vector<Rewards::PendingRewardData> rewards;
        auto keep = [&](const Rewards::PendingRewardData& reward) {
            if (reward.type == Rewards::ERewardType::General && items.descriptors().count(reward.id)) rewards.push_back(reward);
        };
        for (const auto& level : levels.levels())
            for (const auto& reward : level.rewards) keep(reward);
        for (const auto& [id, day] : days.daysProgressData())
            for (const auto& chore : day.chores)
                for (const auto& reward : chore.rewards) keep(reward);
        return rewards;
    }

    bool Endless(const std::string& id) const {
        const ItemDescriptor& item = items[id];
        return std::any_of(endless.begin(), endless.end(), [&](const std::string& other) {
            const ItemDescriptor& o = items[other];
            return o.categoryId == item.categoryId && o.lvl <= item.lvl;
        });
    }
    int HighestLevel(const std::string& category) const {
        for (const std::string& id : endless)
            if (items[id].categoryId == category) return top.at(category);
        auto pile = finite.find(category);
        int level = 0;
        for (long long sum = pile == finite.end() ? 0 : pile->second; sum > 0; sum >>= 1) ++level;
        return level;
    }
    bool Reachable(const std::string& id) const { return Endless(id) || HighestLevel(items[id].categoryId) >= items[id].lvl; }
    void Collect(const std::string& id, int count) { finite[items[id].categoryId] += static_cast<long long>(count) << (items[id].lvl - 1); }

    // Runs the rules until nothing more opens or comes without end.
    void Explore() {
        for (const auto& reward : ItemRewards()) Collect(reward.id, reward.count);
        std::map<HexCoordinates::Offset, bool> semi;
        for (const auto& [offset, cell] : layout.cells()) {
            if (cell.state == ECellState::Open || cell.state == ECellState::Special) Open(offset);
            if (cell.state == ECellState::SemiBlocked) semi[offset] = true;
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& [id, config] : generators.generatorConfigs()) {
                const bool producing = config.cooldownSec > 0 ? Reachable(id) : Endless(id);
                if (!producing) continue;
                for (const ItemVariant& variant : config.productVariants)
                    if (!variant.id.empty() && variant.chance > 0 && !Endless(variant.id))
                        changed |= endless.insert(variant.id).second;
            }
            for (const auto& [offset, cell] : layout.cells()) {
                if (opened.count(offset) || cell.state == ECellState::Removed) continue;
                if (cell.state == ECellState::Blocked && !semi.count(offset)) {
                    if (cell.lvlBlock > maxLevel || !NextToOpenCell(offset)) continue;
                    if (cell.itemId.empty()) {
                        changed |= Open(offset);
                        continue;
                    }
                    semi[offset] = changed = true;
                }
                if (semi.count(offset) && !cell.itemId.empty() && Endless(cell.itemId)) changed |= Open(offset);
            }
        }
    }
    bool Open(HexCoordinates::Offset offset) {
        if (!opened.insert(offset).second) return false;
        const std::string& id = layout.cells().at(offset).itemId;
        if (!id.empty()) Collect(id, 1);
        return true;
    }
    bool NextToOpenCell(HexCoordinates::Offset offset) const {
        const HexCoordinates hex = HexCoordinates::FromOffsetCoordinates(offset.first, offset.second);
        for (int d = 0; d < 6; ++d) {
            const auto next = HexCoordinates::ToOffsetCoordinates(HexCoordinates::Neighbor(hex, static_cast<HexDirection>(d)));
            if (opened.count(next)) return true;
        }
        return false;
    }

    ItemDescriptorsRepository items{Files()};
    GeneratorConfigsRepository generators{Files()};
    MergeFieldConfigRepository layout{Files()};
    Progress::LevelConfigRepository levels{Files()};
    Progress::PlayerProgressConfigRepository days{std::make_unique<ConfigAssets>()};
    std::map<std::string, int> top;
    int maxLevel = 0;
    std::set<std::string> endless;
    std::map<std::string, long long> finite;
    std::set<HexCoordinates::Offset> opened;
};

TEST_F(ReachableContent, EverySemiBlockedCellHoldsAnItemOfTheBalance) {
    for (const auto& [offset, cell] : layout.cells()) {
        if (cell.state != ECellState::SemiBlocked) continue;
        EXPECT_FALSE(cell.itemId.empty()) << "(" << offset.first << ", " << offset.second
                                          << ") is semi-blocked and empty: no merge or drop can ever open it";
        if (!cell.itemId.empty()) {
            EXPECT_EQ(items.descriptors().count(cell.itemId), 1u) << cell.itemId;
        }
    }
}

// Gift generators that only the timed events hand out (the starter bonus's,
// the vitrage's and the cup's rewards): no field rule makes them, by design.
const std::set<std::string> kEventOnlyCategories = {"GiftBoxGenerator",      "TreasuresPotGenerator", "SkipperGenerator",
                                                    "PyroCasketGenerator",   "PyroCharcoalGenerator", "ChocoBoxGenerator",
                                                    "CyrGoldenDomeGenerator", "BoosterGenerator",      "CoinGenerator",
                                                    "CyrDomeGenerator",       "EnergyGenerator",       "GemGenerator",
                                                    "GoldenSmartChestGenerator", "PiggyBagCatGenerator", "SmartChestGenerator",
                                                    "SplitterGenerator",
                                                    // The familiar quest hands these out, one stage each.
                                                    "BookshelfGenerator", "TelescopeToolboxGenerator", "CookieGenerator",
                                                    "QuestClothingGenerator"};

TEST_F(ReachableContent, EveryCellOpensAndEveryGeneratorChainAndBoosterIsReachable) {
    Explore();
    for (const auto& [offset, cell] : layout.cells()) {
        if (cell.state == ECellState::Removed) continue;
        EXPECT_TRUE(opened.count(offset)) << "(" << offset.first << ", " << offset.second << ") never opens";
    }

    int generatorChains = 0, boosters = 0;
    for (const auto& [id, descriptor] : items.descriptors()) {
        if (kEventOnlyCategories.count(descriptor.categoryId)) continue;
        const GeneratorConfig* generator = generators.Find(id);
        const bool refills = generator && generator->cooldownSec > 0;
        if (refills && descriptor.isLvlMax) {
            EXPECT_TRUE(Reachable(id)) << id << ": the chain stops at level " << HighestLevel(descriptor.categoryId);
            ++generatorChains;
        }
        if (descriptor.type == EItemType::Booster) {
            EXPECT_TRUE(Reachable(id)) << id;
            ++boosters;
        }
    }
    EXPECT_EQ(generatorChains, 3) << "plant, stone and kitchen";
    EXPECT_GE(boosters, 3);
}

// The player meets the boosters early: rewards of the first levels or the first days bring some.
TEST_F(ReachableContent, BoostersComeWithTheFirstDaysRewards) {
    std::set<std::string> early;
    for (const auto& level : levels.levels())
        for (const auto& reward : level.rewards)
            if (level.level <= 5 && items.descriptors().count(reward.id)) early.insert(reward.id);
    for (const auto& [id, day] : days.daysProgressData())
        for (const auto& chore : day.chores)
            for (const auto& reward : chore.rewards)
                if (day.day <= 4 && items.descriptors().count(reward.id)) early.insert(reward.id);
    std::set<std::string> categories;
    for (const std::string& id : early)
        if (items[id].type == EItemType::Booster) categories.insert(items[id].categoryId);
    EXPECT_EQ(categories, (std::set<std::string>{"BrewSkipperBooster", "ClonerBooster", "SplitterBooster"}));
}

// The shop's built-in flash sales sell a fifth mushroom and a fourth candy; both chains are made
// in play, and a chore of the first days gives a planter that already makes mushrooms, so the
// mushroom tutorial that follows the planter upgrade finds its producer on the field.
TEST_F(ReachableContent, TheMushroomAndCandyChainsAreMadeAndTheMushroomsFromTheFirstDays) {
    Explore();
    for (const char* id : {"MushroomItem5", "MushroomItem7", "CandyItem4", "CandyItem6"}) {
        ASSERT_EQ(items.descriptors().count(id), 1u) << id;
        EXPECT_TRUE(Reachable(id)) << id;
    }
    auto makesMushrooms = [&](const std::string& id) {
        const GeneratorConfig* generator = generators.Find(id);
        return generator && generator->cooldownSec > 0 &&
               std::any_of(generator->productVariants.begin(), generator->productVariants.end(),
                           [](const ItemVariant& v) { return v.id == "MushroomItem1" && v.chance > 0; });
    };
    bool early = false;
    for (const auto& [id, day] : days.daysProgressData())
        for (const auto& chore : day.chores)
            for (const auto& reward : chore.rewards) early |= day.day <= 4 && makesMushrooms(reward.id);
    EXPECT_TRUE(early) << "a chore of days 1 to 4 gives a generator that makes mushrooms";
    EXPECT_TRUE(makesMushrooms("PlantGenerator5")) << "the upgraded planter the mushroom tutorial points at";
}

// The event-only list holds only what the field really cannot make, so a
// chain that later becomes part of the field's rules leaves the list.
TEST_F(ReachableContent, EventOnlyGeneratorsExistAndAreNotMadeOnTheField) {
    Explore();
    std::set<std::string> seen;
    for (const auto& [id, descriptor] : items.descriptors()) {
        if (!kEventOnlyCategories.count(descriptor.categoryId)) continue;
        seen.insert(descriptor.categoryId);
        EXPECT_EQ(descriptor.type, EItemType::Generator) << id;
        EXPECT_FALSE(Reachable(id)) << id << " is made on the field: drop its chain from the event-only list";
        ASSERT_NE(generators.Find(id), nullptr) << id;
        for (const ItemVariant& variant : generators.Find(id)->productVariants)
            EXPECT_TRUE(variant.id.empty() || items.descriptors().count(variant.id)) << id << " makes " << variant.id;
    }
    EXPECT_EQ(seen, kEventOnlyCategories);
}

} // namespace
