/*
 * Pays out the rewards of a grant window and checks what reaches the wallet, progress, inventory
 * and pending items. PaymentWorld keeps a live list of promised records; Pay hands the payment a
 * function that reads this list and another that confirms a record by erasing it. What is still in
 * live at the end was not paid, so the tests judge each case by what remains there as well as by
 * the fakes. Promises and tool unlocks happen before Pay returns, while flights and landings need
 * StepSeconds.
 */
#include "GrantWindowWorld.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/grant/GrantRewardPayment.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace granttest;
using Rewards::GrantRewardPayment;
using Rewards::GrantRewardWindowData;
using MergeScreen::Tools::EToolLockState;

constexpr float kFrame = 1.0f / 60.0f;

// The flow's live promised list, a window's data over it, and the payment over a headless layer.
struct PaymentWorld : GrantPayers {
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Window");
    platform::scene::Node* layer = scene.CreateNode("AnimationLayer");
    std::vector<PendingRewardData> live;
    // Records in the order of their confirmation; a record confirmed twice would appear here
    // twice.
    std::vector<PendingRewardData> confirmed;
    std::unique_ptr<GrantRewardPayment> payment;

    PaymentWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        // The pot that the inventory names as the next locked one; a test sets -1 for none left.
        inventory->potToUnlock = 2;
        // Created before Collaborators is called below, as the payment has to work on the same
        // wallet that the tests read.
        currencies = std::make_shared<Rewards::CurrencyService>(&loop, &currencyBroker);
        payment = std::make_unique<GrantRewardPayment>(Collaborators(), nullptr, *layer, &tweens);
    }
    // The wallet keeps its frame loop, so it goes before the loop does.
    ~PaymentWorld() {
        // The wallet is a member of the base class, and base members are destroyed after the
        // members of this struct, including the loop. That is why it needs an explicit reset, with
        // the payment that uses it released first.
        payment.reset();
        currencies.reset();
    }

    // The kind is set before the anchor is registered under it. The node owns the anchor, whose
    // landed count goes up with the icons that reach it.
    CounterAnchor* AddCounter(ERewardType type, platform::Vector3 at) {
        platform::scene::Node* node = scene.CreateNode("Counter");
        node->setPosition(at);
        auto* anchor = node->AddComponent<CounterAnchor>();
        anchor->type = type;
        flow.service.RegisterAnchor(*anchor);
        return anchor;
    }

    task::Task<void> Pay(std::vector<PendingRewardData> rewards) {
        live = std::move(rewards);
        // The first function returns a copy of live at the time of the call, and the confirmation
        // erases the first equal record from live itself. A payment that walked the changing list
        // would miss records. Both functions capture this, so the world has to outlive the
        // payment's task.
        GrantRewardWindowData data([this] { return live; }, false, nullptr, [this](const PendingRewardData& r) {
            confirmed.push_back(r);
            live.erase(std::find(live.begin(), live.end(), r));
        }, std::nullopt);
        return payment->GrantRewards(data, task::CancellationToken::None());
    }

    std::vector<platform::Vector3> StartsOf(const std::string& prefix) const {
        std::vector<platform::Vector3> out;
        for (size_t i = 0; i < layer->childCount(); ++i) {
            const platform::scene::Node* child = layer->GetChild(i);
            // rfind with position 0 matches only at the beginning of the name. Called before the
            // first step, this gives the start positions; after the flights, an empty result means
            // that the icons are gone.
            if (child->name().rfind(prefix, 0) == 0) out.push_back(child->position());
        }
        return out;
    }
    void StepSeconds(float s) { loop.Step(static_cast<int>(s * 60 + 0.5f), kFrame); }
};

PendingRewardData R(ERewardType type, std::string id, int count = 1) { return PendingRewardData(type, std::move(id), count); }

TEST(GrantRewardPayment, PaysEachKindFromItsSlotAndConfirmsEveryRecordOnce) {
    PaymentWorld w;
    CounterAnchor* xp = w.AddCounter(ERewardType::Xp, {-400, 900, 0});
    CounterAnchor* gems = w.AddCounter(ERewardType::GemCurrency, {400, 900, 0});
    w.AddCounter(ERewardType::General, {0, -900, 0});
    auto& gemStorage = w.currencies->gemsStorage();
    const int gemsBefore = gemStorage.amount();

    // The list starts with the gems, but the slots go by kind and not by list order: experience at
    // x -200, currencies at 0 and items at 200.
    auto pay = w.Pay({PendingRewardData::Gem(3), R(ERewardType::Xp, "xp", 5), R(ERewardType::General, "Leaf1")});
    // Experience takes the first slot, the currencies the next, the items the last.
    for (const auto& start : w.StartsOf("TempCurrency")) EXPECT_EQ(start.y, 0.0f);
    const auto icons = w.StartsOf("TempCurrency");
    // One icon flies for each unit, 5 for the experience and 3 for the gems, with the experience
    // icons first in the layer.
    ASSERT_EQ(icons.size(), 5u + 3u);
    EXPECT_EQ(icons.front().x, -200.0f) << "experience flies from the first slot";
    EXPECT_EQ(icons.back().x, 0.0f) << "the gems from the second";
    EXPECT_EQ(w.StartsOf("GrantedReward_Leaf1"), (std::vector<platform::Vector3>{{200, 0, 0}}));
    // The promise is booked before any frame runs, while the amount itself is read only after the
    // landing, where it has risen by the same 3.
    EXPECT_EQ(gemStorage.promisedAmount(), gemsBefore + 3) << "the gems are promised before they fly";
    EXPECT_EQ(w.progress->promised, 5);

    w.StepSeconds(6);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    EXPECT_EQ(gemStorage.amount(), gemsBefore + 3);
    EXPECT_EQ(w.progress->incremented, 5);
    // Five increments are followed by a single validation, not one for each icon that lands.
    EXPECT_EQ(w.progress->validations, 1);
    EXPECT_EQ(xp->landed, 5);
    EXPECT_EQ(gems->landed, 3);
    EXPECT_EQ(w.pending->added, std::vector{R(ERewardType::General, "Leaf1")});
    EXPECT_EQ(w.confirmed.size(), 3u);
    EXPECT_TRUE(w.live.empty()) << "the snapshot let every record be paid although each confirmation erased one";
    EXPECT_TRUE(w.StartsOf("GrantedReward_").empty()) << "the item icon is gone after its flight";
}

TEST(GrantRewardPayment, ToolsAndCoinCrazeArePaidOnceAndAPotWithoutALockedPotTouchesNoPot) {
    PaymentWorld w;
    w.inventory->potToUnlock = -1;
    const int noPot = testsupport::LogLinesWith("No locked pot left for skin skin_blue");
    // Of two records for the same tool only the first is paid and confirmed; m2 stays in live
    // because nothing was granted for it.
    auto pay = w.Pay({R(ERewardType::MortarTool, "m"), R(ERewardType::MortarTool, "m2"), R(ERewardType::FlaskTool, "f"),
                      R(ERewardType::CoinCraze, "cc", 15), R(ERewardType::Pot, "skin_blue")});
    // Read before any step, so the tools are unlocked and the 15 minutes started within the call
    // itself.
    EXPECT_EQ(w.inventory->mortar.Value(), EToolLockState::ReadyToUnlock);
    EXPECT_EQ(w.inventory->flask.Value(), EToolLockState::ReadyToUnlock);
    EXPECT_EQ(w.craze->minutes, std::vector{15});
    w.StepSeconds(3);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    // With no locked pot, neither a skin nor a pot state is written and one line is logged. The
    // record is confirmed all the same, since only m2 remains in live.
    EXPECT_TRUE(w.inventory->skins.empty());
    EXPECT_TRUE(w.inventory->potStates.empty());
    EXPECT_EQ(testsupport::LogLinesWith("No locked pot left for skin skin_blue") - noPot, 1);
    EXPECT_EQ(w.live, std::vector{R(ERewardType::MortarTool, "m2")}) << "only the first mortar is paid";
}

TEST(GrantRewardPayment, WithoutTheCoinCrazeEventItsMinutesStayPromisedAndTheRestIsPaid) {
    PaymentWorld w;
    auto c = w.Collaborators();
    c.coinCrazeService = nullptr;
    // Replaces the payment made by the constructor with one that differs only in the missing
    // service.
    w.payment = std::make_unique<GrantRewardPayment>(std::move(c), nullptr, *w.layer, &w.tweens);
    auto pay = w.Pay({R(ERewardType::CoinCraze, "cc", 15), R(ERewardType::FlaskTool, "f")});
    w.StepSeconds(3);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    // The flask follows the coin craze in the list and is still paid, so the missing event does
    // not stop the payment.
    EXPECT_EQ(w.inventory->flask.Value(), EToolLockState::ReadyToUnlock);
    EXPECT_TRUE(w.craze->minutes.empty());
    EXPECT_EQ(w.live, std::vector{R(ERewardType::CoinCraze, "cc", 15)}) << "nothing may confirm a craze no event started";
}

TEST(GrantRewardPayment, APotSkinGoesOnTheFirstLockedPot) {
    PaymentWorld w;
    auto pay = w.Pay({R(ERewardType::Pot, "skin_red")});
    w.StepSeconds(3);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    // The skin and the state ReadyToUnlock both go to pot 2, the one set in the constructor.
    EXPECT_EQ(w.inventory->skins, (std::vector<std::pair<int, std::string>>{{2, "skin_red"}}));
    EXPECT_EQ(w.inventory->potStates, (std::vector<std::pair<int, EToolLockState>>{{2, EToolLockState::ReadyToUnlock}}));
    EXPECT_TRUE(w.live.empty());
}

TEST(GrantRewardPayment, ACurrencyWithoutACounterIsPromisedAndConfirmedAndTheLaterOnesStayPromised) {
    PaymentWorld w;
    auto& coins = w.currencies->coinStorage();
    const int before = coins.promisedAmount();
    // No counter was added for coins, so there is nowhere to fly. The first record is still
    // promised and confirmed, and the currencies after it are left alone: the promised amount
    // rises by 10 and not by 17, and Coin(7) stays in live.
    auto pay = w.Pay({PendingRewardData::Coin(10), PendingRewardData::Coin(7)});
    w.StepSeconds(2);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    EXPECT_EQ(coins.promisedAmount(), before + 10);
    EXPECT_EQ(w.confirmed, std::vector{PendingRewardData::Coin(10)});
    EXPECT_EQ(w.live, std::vector{PendingRewardData::Coin(7)});
    EXPECT_TRUE(w.StartsOf("TempCurrency").empty()) << "no flight without a counter";
}

} // namespace
