#include "InProcessApp.h"

#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/records/PendingRewardData.h"
#include "rewards/service/IGrantRewardService.h"

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Rewards = Orchardy::Scripts::Rewards;
namespace Progress = Orchardy::Scripts::Progress;

// A chore's rewards granted in the tower, as the day's chores grant them: each
// kind flies to its counter on the top panel and is paid there. Without a
// landing place the experience stayed promised for ever and no level came.
TEST(GrantedRewardsInTheApp, ExperienceCoinsAndGemsFlyToTheTopPanelAndArePaid) {
    appscreens::InProcessApp app({540, 960});
    ASSERT_TRUE(app.BootToGameplay());
    auto grants = app.boot->container().Resolve<Rewards::IGrantRewardService>();
    auto progress = app.boot->container().Resolve<Progress::IPlayerProgressService>();
    auto currency = app.boot->container().Resolve<Rewards::ICurrencyService>();
    for (const Rewards::ERewardType kind : {Rewards::ERewardType::Xp, Rewards::ERewardType::CoinCurrency, Rewards::ERewardType::GemCurrency})
        EXPECT_NE(grants->GetAnchorForReward(kind), nullptr) << "a landing place for " << static_cast<int>(kind);

    const int xp = progress->playerLevelXpProgressRx().Value();
    const int coins = currency->coinStorage().amountRx().Value();
    const int gems = currency->gemsStorage().amountRx().Value();
    task::Task<void> granted = grants->GrantRewards({{"xp", 10, Rewards::ERewardType::Xp},
                                                     {"CoinCurrency1", 25, Rewards::ERewardType::CoinCurrency},
                                                     {"GemCurrency1", 3, Rewards::ERewardType::GemCurrency}},
                                                    false, std::nullopt, false);
    // Every icon in flight carries its reward's picture: the experience's flew blank.
    int flying = 0;
    std::vector<std::string> blank;
    for (int frame = 0; frame < 20 * 60 && !granted.IsCompleted(); ++frame) {
        app.StepFrames(1);
        for (auto* icon : app.engine.scenes().FindObjectsOfType<platform::ui::Image>())
            if (icon->node().name() == "TempCurrency") {
                ++flying;
                if (!icon->sprite()) blank.push_back(icon->node().name());
            }
    }
    ASSERT_TRUE(granted.IsCompleted()) << "the flights land";
    EXPECT_GT(flying, 0);
    EXPECT_TRUE(blank.empty()) << blank.size() << " blank icon frames";
    app.StepFrames(60);
    EXPECT_EQ(progress->playerLevelXpProgressRx().Value(), xp + 10);
    EXPECT_EQ(currency->coinStorage().amountRx().Value(), coins + 25);
    EXPECT_EQ(currency->gemsStorage().amountRx().Value(), gems + 3);
    EXPECT_EQ(currency->coinStorage().promisedAmountRx().Value(), currency->coinStorage().amountRx().Value())
        << "nothing stays promised";
    app.EndRun();
}

} // namespace
