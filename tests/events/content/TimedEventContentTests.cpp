#include "collections/tables/StickerPackConfigRepository.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "events/coin_craze/CoinCrazeService.h"
#include "events/hat_trick/HatTrickBalance.h"
#include "events/starlight_cup/StarlightCupRoundConfigurationHelper.h"
#include "events/vitrage/VitrageProgressData.h"
#include "platform/core/Random.h"
#include "events/starter_bonus/StarterBonusMission.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "events/welcome_back/WelcomeBackBalance.h"
#include "events/welcome_back/WelcomeBackExtraOrders.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "progress/tables/LevelConfigRepository.h"
#include "rewards/records/ERewardType.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace {

using namespace Orchardy::Scripts;
using Rewards::ERewardType;

// The timed events name their rewards by id in code and in the shipped
// remote defaults; a typo or a table row that never landed only shows when a
// player reaches that reward, so every id is checked against the tables here.
class TimedEventContent : public testing::Test {
protected:
    static std::unique_ptr<Data::ResourcesFileProvider> Files() {
        return std::make_unique<Data::ResourcesFileProvider>(testsupport::SourceDir() / "Orchardy" / "Resources");
    }
    void SetUp() override {
        items.Load("itemDescriptors");
        packs.Load("stickerCollectionPacks");
    }
    bool IsItem(const std::string& id) const { return items.descriptors().count(id) == 1; }
    // A sticker pack of the collection, a coin-craze minute count, or an item of the tables.
    void ExpectKnown(const Rewards::PendingRewardData& reward) {
        SCOPED_TRACE(reward.id);
        if (reward.type == ERewardType::StickerPack) {
            EXPECT_NE(packs.packs().Find(reward.id), nullptr) << "no sticker pack";
        } else if (reward.type != ERewardType::CoinCraze) {
            EXPECT_TRUE(IsItem(reward.id)) << "no item descriptor";
        }
    }

    MergeField::ItemDescriptorsRepository items{Files()};
    Collections::StickerPackConfigRepository packs{Files()};
};

TEST_F(TimedEventContent, EveryStarterBonusRewardIsAnItemOrAStickerPackOfTheTables) {
    const auto missions = SpecialEvents::StarterBonus::StarterBonusConfigHelper::GetMissionsData();
    ASSERT_EQ(missions.size(), 21u);
    for (size_t i = 0; i < missions.size(); ++i)
        for (const auto& reward : missions[i].missionRewards) {
            SCOPED_TRACE("mission " + std::to_string(i + 1) + ": " + reward.id);
            switch (reward.type) {
            case ERewardType::StickerPack:
                EXPECT_NE(packs.packs().Find(reward.id), nullptr) << "no sticker pack";
                break;
            case ERewardType::CoinCraze:
                break;
            default:
                // General rewards land on the field; currency rewards name the item their flight shows.
                EXPECT_TRUE(IsItem(reward.id)) << "no item descriptor";
            }
        }
}

// The player's level stops at the table's last row; a mission beyond it would
// keep the event and its badge running for ever.
TEST_F(TimedEventContent, EveryStarterBonusLevelMissionAsksForALevelOfTheTable) {
    Progress::LevelConfigRepository levels{Files()};
    levels.Load("levelConfig");
    int top = 0;
    for (const auto& level : levels.levels()) top = std::max(top, level.level);
    for (const auto& mission : SpecialEvents::StarterBonus::StarterBonusConfigHelper::GetMissionsData())
        if (mission.missionType == SpecialEvents::StarterBonus::EMissionType::Level) {
            EXPECT_LE(mission.missionGoal, top) << "the level table ends at " << top;
        }
}

TEST_F(TimedEventContent, TheShippedWelcomeBackBalanceIsValidAndPaysItemsOfTheTables) {
    std::ifstream in(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json");
    ASSERT_TRUE(in) << "assets/platform/remote_config.json";
    const nlohmann::json shipped = nlohmann::json::parse(in);
    const nlohmann::json& raw = shipped.at("values").at(SpecialEvents::WelcomeBack::WelcomeBackBalance::REMOTE_KEY);
    const auto balance = (raw.is_string() ? nlohmann::json::parse(raw.get<std::string>()) : raw)
                             .get<SpecialEvents::WelcomeBack::WelcomeBackBalanceData>();
    EXPECT_EQ(SpecialEvents::WelcomeBack::WelcomeBackBalance::Problems(&balance), std::vector<std::string>{});
    ASSERT_TRUE(balance.tiers.has_value());
    for (const auto& tier : *balance.tiers) {
        ASSERT_TRUE(tier.has_value());
        for (const auto& reward : tier->GetRewards()) {
            if (reward.type() == "CoinCraze") continue;
            EXPECT_TRUE(IsItem(reward.id())) << reward.id();
        }
    }
}

// A returning player at any level the extra orders reach (from level 3, the
// first with a level two below) finds the balance's two cheap orders among
// the easy orders of the levels two below and lower.
TEST_F(TimedEventContent, WelcomeBackFindsTwoCheapEasyOrdersForEveryLevelFromThree) {
    Data::StaticOrdersV2Repository orders{Files()};
    orders.Load("staticOrdersV2");
    Data::ItemConfigsDataRepository prices{Files()};
    prices.Load("itemConfigs");
    Progress::LevelConfigRepository levels{Files()};
    levels.Load("levelConfig");
    const auto ordersOfLevel = [&](int level) {
        const auto it = orders.ordersByLevel().find(level);
        return it == orders.ordersByLevel().end() ? std::vector<Data::StaticOrderV2>{} : it->second;
    };
    const auto priceOf = [&](const Data::StaticOrderV2& order) {
        int sum = 0;
        for (const std::string& item : *order.items) {
            const auto it = prices.configs().find(item);
            if (it == prices.configs().end()) return -1;
            sum += it->second.orderPrice;
        }
        return sum;
    };
    const SpecialEvents::WelcomeBack::WelcomeBackExtraOrdersBalanceData extra;
    for (const auto& level : levels.levels()) {
        if (level.level < 3) continue;
        SCOPED_TRACE("player level " + std::to_string(level.level));
        const auto picked = SpecialEvents::WelcomeBack::WelcomeBackExtraOrders::Pick(level.level, extra.count, ordersOfLevel, priceOf);
        EXPECT_EQ(static_cast<int>(picked.size()), extra.count);
        ASSERT_FALSE(ordersOfLevel(level.level - 2).empty()) << "the level two below has orders of its own";
        for (const auto& order : picked) EXPECT_LT(priceOf(order), extra.cheapOrderPrice) << order.staticOrderId;
    }
}

TEST_F(TimedEventContent, CoinCrazeDropsOnlyItemsOfTheTables) {
    const auto& bonus = SpecialEvents::CoinCraze::CoinCrazeService::BonusItems();
    ASSERT_FALSE(bonus.empty());
    for (const auto& item : bonus) {
        EXPECT_TRUE(IsItem(item.itemId)) << item.itemId;
        EXPECT_GT(item.chance, 0) << item.itemId;
    }
}

// The vitrage's missions and grand prize, every cup trophy (the two-racer one
// over many draws of its generator) and the shipped hat-trick variants name
// items and packs of the tables, and the vitrage's currency items are there.
TEST_F(TimedEventContent, EveryCupVitrageAndHatTrickRewardIsInTheTables) {
    const auto vitrage = Events::Vitrage::VitrageProgressDataConfig().GetProgressData();
    for (const auto& mission : vitrage.missions) {
        for (const auto& reward : mission.rewards) ExpectKnown(reward);
        for (const auto& reward : mission.bonusRewards) ExpectKnown(reward);
    }
    for (const auto& reward : vitrage.GrandPrize) ExpectKnown(reward);
    for (int n = 1; n <= 5; ++n) {
        const std::string id = "VitrageCurrency" + std::to_string(n);
        ASSERT_TRUE(IsItem(id)) << id;
        EXPECT_EQ(items.descriptors().at(id).categoryId, "VitrageCurrency");
    }

    SpecialEvents::StarlightCup::Data::StarlightCupRoundConfigurationHelper cup(std::make_shared<platform::Random>(5));
    for (int i = 0; i < 60; ++i)
        for (int racers = 2; racers <= 5; ++racers) {
            SpecialEvents::StarlightCup::Data::StarlightCupRoundData round;
            round.racersCount = racers;
            cup.InitRoundRewards(round);
            for (const auto& trophy : round.trophies)
                for (const auto& reward : trophy.rewards) ExpectKnown(reward);
        }

    std::ifstream file(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json");
    const auto values = nlohmann::json::parse(file).at("values");
    const auto balance = values.at(Events::HatTrick::HatTrickBalance::REMOTE_KEY).get<Events::HatTrick::HatTrickBalanceData>();
    ASSERT_TRUE(balance.configs.has_value());
    for (const auto& variant : *balance.configs) {
        ASSERT_TRUE(variant.has_value());
        for (const auto& reward : Events::HatTrick::HatTrickBalanceRewards::ToRewards(variant->grandPrize))
            EXPECT_TRUE(IsItem(reward.id())) << reward.id();
        for (const auto& stage : *variant->stages)
            for (const auto& id : *stage->items) EXPECT_TRUE(IsItem(*id)) << *id;
    }
}

} // namespace
