#include "data/content/ContentService.h"
#include "data/localization/ILocalizationRepository.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "events/ruvara/RuvaraChoiceOrdersRepository.h"
#include "events/ruvara/RuvaraOrdersRepository.h"
#include "events/starlight_cup/StarlightCupConfigRepository.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/Scheduler.h"
#include "story/engine/StoryConfigRepository.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "progress/tables/LevelConfigRepository.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "tower/tables/TowerConfigRepository.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "data/static_data/StaticDataService.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"

#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace {

using namespace Orchardy::Scripts;

// The game's shipped tables and configuration assets, read through the real
// content system over the shipped catalogue, on a stepped frame loop.
struct ShippedGame {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    std::filesystem::path assets = testsupport::SourceDir() / "assets";
    std::shared_ptr<platform::content::ContentSystem> system;
    std::shared_ptr<Core::ContentService> content;
    std::unique_ptr<Data::StaticDataService> service;

    ShippedGame() {
        platform::content::ContentSettings settings;
        settings.appVersion = FENNWICK_VERSION;
        settings.source = platform::content::CatalogueSource::Folder;
        settings.folder = "content";
        system = std::make_shared<platform::content::ContentSystem>(
            loop, settings, assets, dir / "data", platform::content::ContentSystem::MakeTransport(settings, loop, assets, nullptr));
        content = std::make_shared<Core::ContentService>(system);
        const std::filesystem::path resources = testsupport::SourceDir() / "Orchardy" / "Resources";
        Data::StaticDataService::Dependencies dependencies;
        dependencies.makeFileProvider = [resources] { return std::make_unique<Data::ResourcesFileProvider>(resources); };
        dependencies.contentService = content.get();
        service = std::make_unique<Data::StaticDataService>(std::move(dependencies));
    }

    // Steps frames until the static data is Loaded; false when it never gets there.
    bool Load() {
        // The catalogue is read before anything asks for content by address.
        system->Initialize();
        for (int frame = 0; frame < 600 && !system->isInitialized(); ++frame) loop.Step(1);
        service->Initialize();
        for (int frame = 0; frame < 600 && service->loadingState().Value() != Core::ELoadingState::Loaded; ++frame) loop.Step(1);
        return service->loadingState().Value() == Core::ELoadingState::Loaded;
    }
};

// The tables the game ships must load, and the ids they use must exist.
TEST(ShippedTablesTest, LoadCompletelyAndReferOnlyToKnownItems) {
    platform::Log::ClearRecent();
    ShippedGame game;
    ASSERT_TRUE(game.Load()) << "the shipped tables and assets reach Loaded";
    const Data::StaticDataService& service = *game.service;

    const auto& descriptors = service.itemDescriptors().descriptors();
    std::set<std::string> categories;
    for (const auto& [id, descriptor] : descriptors) {
        categories.insert(descriptor.categoryId);
        EXPECT_EQ(service.itemConfigsData().configs().count(id), 1u) << id << " has no item config";
    }
    for (const auto& [id, config] : service.generatorConfigs().generatorConfigs()) {
        EXPECT_EQ(descriptors.at(id).type, MergeField::EItemType::Generator) << id;
        for (const auto& variant : config.productVariants) {
            if (variant.id.empty()) continue;
            EXPECT_EQ(descriptors.count(variant.id), 1u) << id << " makes unknown " << variant.id;
        }
    }
    for (const auto& [level, orders] : service.staticOrdersV2().ordersByLevel()) {
        for (const auto& order : orders) {
            EXPECT_NE(order.difficulty, Data::EStaticOrderDifficulty::Undefined) << order.staticOrderId;
            for (const auto& item : *order.items) EXPECT_EQ(descriptors.count(item), 1u) << item;
        }
    }

    EXPECT_GE(service.flaskConfig().flaskTierConfigs().size(), 3u) << "the flask has three stages";
    for (const auto& whitelist : {&service.flaskLootWhitelist(), &service.giftWhitelist()}) {
        for (const auto& category : whitelist->categories()) EXPECT_EQ(categories.count(category), 1u) << category;
        for (const auto& [category, maxLvl] : whitelist->bonusCategories()) EXPECT_EQ(categories.count(category), 1u) << category;
    }
    for (const auto& order : service.ruvaraOrders().orders()) {
        for (const auto& item : order.items) EXPECT_EQ(descriptors.count(item), 1u) << item;
        if (!order.chestConfigId.empty()) {
            EXPECT_EQ(service.generatorConfigs().generatorConfigs().count(order.chestConfigId), 1u) << order.chestConfigId;
        }
    }
    bool hasFallback = false;
    for (const auto& order : service.ruvaraChoiceOrders().orders()) {
        hasFallback = hasFallback || order.configId == SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository::FALLBACK_CONFIG_ID;
        for (const auto& item : order.items) EXPECT_EQ(descriptors.count(item), 1u) << item;
    }
    EXPECT_TRUE(hasFallback);

    ASSERT_FALSE(service.miniMergeEventConfig().registryRows().empty());
    EXPECT_FALSE(service.miniMergeShared().data().isEmpty());
    EXPECT_FALSE(service.miniMergeShared().data().generators().empty());
    EXPECT_EQ(testsupport::LogLinesWith("[MiniMerge"), 0) << "the shipped registry and shared sheet are clean";
    EXPECT_EQ(testsupport::LogLinesWith("shared_localization.json' is missing"), 0);
    EXPECT_EQ(service.localization().GetString("mm_bakery.title"), "Bakery Rush");
    EXPECT_EQ(service.localization().GetString("mm_shared.coin_1"), "Coin");

    EXPECT_FALSE(service.storyConfig().storyChapters().empty());
    EXPECT_FALSE(service.levelConfig().levels().empty());
    EXPECT_FALSE(service.weeklyGoals().weeksConfig().empty());
    EXPECT_FALSE(service.towerConfig().towerRooms().empty());
    EXPECT_FALSE(service.charactersConfig().charactersConfig().empty());
    EXPECT_FALSE(service.stickerCollectionConfig().stickersConfig().empty());
    EXPECT_TRUE(service.stickerCollectionConfig().assetsConfig().has_value());
    EXPECT_GE(service.starlightCupConfig().config().balloons.size(), 5u) << "rounds of five racers need five balloons";
}

// What the orders and the flask need of the shipped tables: limits for every
// level with static orders, random-order candidates that fit the smallest
// target from the first level, regular clients, loot worth something and
// three bonus categories for the flask's cards.
TEST(ShippedTablesTest, HoldWhatTheOrdersAndTheFlaskNeed) {
    ShippedGame game;
    ASSERT_TRUE(game.Load());
    const Data::StaticDataService& service = *game.service;
    const auto& levels = service.levelConfig().levels();
    for (const auto& [level, orders] : service.staticOrdersV2().ordersByLevel()) {
        ASSERT_LT(static_cast<size_t>(level), levels.size()) << "static orders of level " << level << " have no level row";
        const auto& limits = levels[static_cast<size_t>(level)].ordersLimitByDifficulty;
        for (auto difficulty : {Data::EStaticOrderDifficulty::Easy, Data::EStaticOrderDifficulty::Medium, Data::EStaticOrderDifficulty::Hard})
            EXPECT_EQ(limits.count(difficulty), 1u) << "level " << level;
        for (const auto& order : orders)
            EXPECT_GT(limits.at(order.difficulty), 0) << "static order " << order.staticOrderId << " of level " << level << " can never open";
    }

    // A random order's smallest target is 100: some item of a random-order chain,
    // level 3 or more, must be worth no more, or the generator finds no candidate.
    const auto& descriptors = service.itemDescriptors().descriptors();
    const auto& worth = service.itemConfigsData().configs();
    const auto& chains = service.categoryConfigsData().configs();
    std::set<std::string> cheapCandidates;
    for (const auto& [id, descriptor] : descriptors) {
        auto chain = chains.find(descriptor.categoryId);
        if (descriptor.type != MergeField::EItemType::Item || chain == chains.end() || !chain->second.isAllowInRandomOrders) continue;
        if (descriptor.lvl >= 3 && worth.count(id) && worth.at(id).valuability <= 100) cheapCandidates.insert(descriptor.categoryId);
    }
    EXPECT_FALSE(cheapCandidates.empty()) << "no random-order chain has an item of level 3 or more worth 100 or less";

    int regular = 0;
    for (const auto& [id, character] : service.charactersConfig().charactersConfig()) regular += character.isRegularClient;
    EXPECT_GE(regular, 1) << "orders without a named client need regular clients";

    for (const auto& category : service.flaskLootWhitelist().categories()) {
        bool worthSomething = false;
        for (const auto& [id, descriptor] : descriptors)
            if (descriptor.categoryId == category && worth.count(id) && worth.at(id).valuability > 0) worthSomething = true;
        EXPECT_TRUE(worthSomething) << "the flask's loot chain " << category << " has no item worth anything";
    }
    // The flask's loot window shows three bonus cards, one per bonus category with an item it may show.
    const auto& bonus = service.flaskLootWhitelist().bonusCategories();
    EXPECT_EQ(bonus.size(), 3u);
    for (const auto& [category, maxLvl] : bonus) {
        bool shown = false;
        for (const auto& [id, descriptor] : descriptors) shown = shown || (descriptor.categoryId == category && descriptor.lvl <= maxLvl);
        EXPECT_TRUE(shown) << "the bonus category " << category << " has no item up to level " << maxLvl;
    }
}

// Sticker packs come with Medium and Hard static orders only. From the level the
// collection opens at to level 15 every level has both, no more of a difficulty than
// may be open at once (so each is offered as the level begins), each worth at most
// a few random orders' targets, so the level's board is not held on one of them.
TEST(ShippedTablesTest, EveryLevelOfTheCollectionsFirstWeeksHasOrdersThatCarryPacks) {
    ShippedGame game;
    ASSERT_TRUE(game.Load());
    const Data::StaticDataService& service = *game.service;
    std::ifstream file(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json");
    ASSERT_TRUE(file.good());
    const auto remote = nlohmann::json::parse(file);
    const auto& values = remote.contains("values") ? remote.at("values") : remote;
    const int firstLevel = values.value("sticker_collection_min_level", 7);
    ASSERT_LE(firstLevel, 15);
    const auto& levels = service.levelConfig().levels();
    const auto& worth = service.itemConfigsData().configs();
    const auto& byLevel = service.staticOrdersV2().ordersByLevel();
    for (int level = firstLevel; level <= 15; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(byLevel.count(level), 1u);
        std::map<Data::EStaticOrderDifficulty, int> count;
        for (const auto& order : byLevel.at(level)) {
            ++count[order.difficulty];
            int32_t value = 0;
            for (const auto& item : *order.items) value += worth.count(item) ? worth.at(item).valuability : 0;
            if (order.difficulty != Data::EStaticOrderDifficulty::Easy) {
                EXPECT_LE(value, 200) << "static order " << order.staticOrderId;
            }
        }
        const auto& limits = levels[static_cast<size_t>(level)].ordersLimitByDifficulty;
        for (auto difficulty : {Data::EStaticOrderDifficulty::Medium, Data::EStaticOrderDifficulty::Hard}) {
            EXPECT_GE(count[difficulty], 1) << "difficulty " << static_cast<int>(difficulty);
            EXPECT_LE(count[difficulty], limits.at(difficulty)) << "difficulty " << static_cast<int>(difficulty);
        }
    }
}

// Random orders and the flask weigh items by their worth, so a chain a generator
// makes rarely must be worth more: its first level lies between what it costs in
// taps of the generator's main chain at the best generator and at the first one
// that makes it. Each level doubles the one below.
TEST(ShippedTablesTest, ItemsAreWorthWhatTheirChainCostsInTaps) {
    ShippedGame game;
    ASSERT_TRUE(game.Load());
    const Data::StaticDataService& service = *game.service;
    const auto& descriptors = service.itemDescriptors().descriptors();
    const auto& worth = service.itemConfigsData().configs();
    const auto& chains = service.categoryConfigsData().configs();
    const auto worthOf = [&](const std::string& category, int lvl) {
        const auto it = worth.find(category + std::to_string(lvl));
        return it == worth.end() ? 0 : it->second.valuability;
    };

    const std::filesystem::path resources = testsupport::SourceDir() / "Orchardy" / "Resources";
    MergeField::GeneratorConfigsRepository generators(std::make_unique<Data::ResourcesFileProvider>(resources));
    generators.Load("generatorConfigsNoLucky");
    // Per rarer chain: its first level's cost in main-chain taps, cheapest and dearest.
    std::map<std::string, std::pair<double, double>> costs;
    std::map<std::string, std::string> mainOf;
    for (const auto& [id, config] : generators.generatorConfigs()) {
        if (config.kind != MergeField::EGeneratorKind::Generator || !config.isAllowToShowAsProducedBySource) continue;
        std::map<std::string, double> units; // first-level items a tap makes, per chain
        for (const auto& variant : config.productVariants) {
            const auto it = descriptors.find(variant.id);
            if (variant.id.empty() || it == descriptors.end() || it->second.type != MergeField::EItemType::Item) continue;
            units[it->second.categoryId] += variant.chance / 100.0 * std::pow(2.0, it->second.lvl - 1);
        }
        if (units.empty()) continue;
        const auto main = std::max_element(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [chain, made] : units) {
            if (chain == main->first) continue;
            mainOf[chain] = main->first;
            const double cost = main->second / made;
            auto [entry, fresh] = costs.try_emplace(chain, cost, cost);
            if (!fresh) entry->second = {std::min(entry->second.first, cost), std::max(entry->second.second, cost)};
        }
    }
    ASSERT_FALSE(costs.empty()) << "no generator makes a second chain";
    for (const auto& [chain, cost] : costs) {
        SCOPED_TRACE(chain);
        const double ratio = static_cast<double>(worthOf(chain, 1)) / worthOf(mainOf[chain], 1);
        EXPECT_GE(ratio, cost.first) << "worth less than its cheapest taps";
        EXPECT_LE(ratio, cost.second) << "worth more than its dearest taps";
    }

    // A main chain's items pay a few coins per unit of worth; a rarer chain's
    // item pays more than the main chain's item of its level and no more than
    // the main chain's item of its worth, as its by-products come with every tap.
    const auto randomOrderItem = [&](const MergeField::ItemDescriptor& descriptor) {
        const auto chain = chains.find(descriptor.categoryId);
        return descriptor.type == MergeField::EItemType::Item && chain != chains.end() && chain->second.isAllowInRandomOrders;
    };
    std::map<int, int> mainPriceOfWorth;
    for (const auto& [id, descriptor] : descriptors)
        if (randomOrderItem(descriptor) && !costs.count(descriptor.categoryId) && worth.count(id))
            mainPriceOfWorth[worth.at(id).valuability] = worth.at(id).orderPrice;
    for (const auto& [id, descriptor] : descriptors) {
        if (!randomOrderItem(descriptor)) continue;
        SCOPED_TRACE(id);
        const int value = worthOf(descriptor.categoryId, descriptor.lvl);
        ASSERT_GT(value, 0);
        if (descriptor.lvl > 1) {
            EXPECT_EQ(value, 2 * worthOf(descriptor.categoryId, descriptor.lvl - 1));
        }
        const int price = worth.at(id).orderPrice;
        if (!costs.count(descriptor.categoryId)) {
            EXPECT_GE(price, 3 * value);
            EXPECT_LE(price, 5 * value);
            continue;
        }
        const auto sameLevel = worth.find(mainOf[descriptor.categoryId] + std::to_string(descriptor.lvl));
        ASSERT_NE(sameLevel, worth.end());
        EXPECT_GT(price, sameLevel->second.orderPrice);
        if (mainPriceOfWorth.count(value)) {
            EXPECT_LE(price, mainPriceOfWorth.at(value));
        }
    }
}

TEST(ShippedTablesTest, LuckyGeneratorTableMatchesTheOneWithoutLuckyItems) {
    const std::filesystem::path resources = testsupport::SourceDir() / "Orchardy" / "Resources";
    MergeField::GeneratorConfigsRepository plain(std::make_unique<Data::ResourcesFileProvider>(resources));
    MergeField::GeneratorConfigsRepository lucky(std::make_unique<Data::ResourcesFileProvider>(resources));
    plain.Load("generatorConfigsNoLucky");
    lucky.Load("generatorConfigs");
    ASSERT_EQ(plain.generatorConfigs().size(), lucky.generatorConfigs().size());
    for (const auto& [id, config] : plain.generatorConfigs()) {
        const MergeField::GeneratorConfig* other = lucky.Find(id);
        ASSERT_NE(other, nullptr) << id;
        EXPECT_EQ(config.luckyChance1 + config.luckyChance2, 0.f) << id << " has lucky items";
        EXPECT_EQ(other->productVariants, config.productVariants) << id;
    }
}

} // namespace

// The field meets every way a generator picks its product: at random, for the
// open orders (the chest-drop window explains it) and by the player's choice
// (the choose-your-reward window); a chest's details open from its reward view.
TEST(ShippedTablesTest, GeneratorsPickInEveryModeAndChestsOpenTheirDetails) {
    const std::filesystem::path resources = testsupport::SourceDir() / "Orchardy" / "Resources";
    for (const char* table : {"generatorConfigs", "generatorConfigsNoLucky"}) {
        MergeField::GeneratorConfigsRepository generators(std::make_unique<Data::ResourcesFileProvider>(resources));
        generators.Load(table);
        std::set<MergeField::ESelectionMode> modes;
        for (const auto& [id, config] : generators.generatorConfigs()) modes.insert(config.selectionMode);
        for (auto mode : {MergeField::ESelectionMode::Random, MergeField::ESelectionMode::OrdersHelper, MergeField::ESelectionMode::PlayerPick})
            EXPECT_TRUE(modes.count(mode)) << table << " has no generator of mode " << static_cast<int>(mode);
    }
    std::ifstream file(testsupport::SourceDir() / "assets" / "rewards" / "RewardsPresentationConfig.json");
    const nlohmann::json entries = nlohmann::json::parse(file).at("entries");
    for (const char* chest : {"TreasureChest1", "TreasureChest2", "TreasureChest3"}) {
        ASSERT_TRUE(entries.contains(chest)) << chest;
        EXPECT_EQ(entries[chest].value("infoType", ""), "item_details") << chest;
    }
}
