#include "GrantWorld.h"

#include "events/coin_craze/ICoinCrazeService.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/grant/GrantRewardPayment.h"
#include "rewards/grant/IGrantRewardAnchor.h"
#include "rewards/service/IPendingRewardService.h"
#include "support/LogLines.h"
#include "ui/collect/ICurrencyView.h"

#include <gtest/gtest.h>

namespace {

using namespace granttest;
using Rewards::GrantRewardPayment;
using Rewards::GrantRewardWindowData;
using MergeScreen::Tools::EToolLockState;

constexpr float kFrame = 1.0f / 60.0f;

// A HUD counter that is also the grant flow's anchor for one kind.
struct CounterAnchor final : platform::scene::Component, Rewards::IGrantRewardAnchor, UI::ICurrencyView {
    ERewardType type = ERewardType::Xp;
    int landed = 0;
    ERewardType rewardType() const override { return type; }
    platform::Vector3 position() const override { return node().position(); }
    platform::scene::Node* animationAnchor() const override { return &node(); }
    void PlayOnCollectAnimation() override { ++landed; }
};

struct Pending final : Rewards::IPendingRewardService {
    std::vector<PendingRewardData> added;
    rx::Subject<PendingRewardData> subject;
    rx::Observable<PendingRewardData> onPendingRewardAddedRx() const override { return subject.AsObservable(); }
    rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const override { return subject.AsObservable(); }
    const std::vector<PendingRewardData>& mergeFieldPendingRewards() const override { return added; }
    void AddReward(const PendingRewardData& r) override { added.push_back(r); }
    void AddRewards(const std::vector<PendingRewardData>& rs) override { for (auto& r : rs) added.push_back(r); }
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    void RemoveReward(const PendingRewardData&) override {}
};

struct Inventory final : MergeScreen::Tools::IPlayerInventoryService {
    rx::ReactiveProperty<EToolLockState> mortar{EToolLockState::Locked};
    rx::ReactiveProperty<EToolLockState> flask{EToolLockState::Locked};
    int potToUnlock = 2;
    std::vector<std::pair<int, std::string>> skins;
    std::vector<std::pair<int, EToolLockState>> potStates;
    const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const override { return mortar; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const override { return flask; }
    void SetPotLockState(int i, EToolLockState s) override { potStates.emplace_back(i, s); }
    void SetMortarLockState(EToolLockState s) override { mortar.SetValue(s); }
    void SetFlaskLockState(EToolLockState s) override { flask.SetValue(s); }
    int GetPotIndexToUnlock() const override { return potToUnlock; }
    void SetPotActiveSkin(int i, const std::string& skin) override { skins.emplace_back(i, skin); }
};

struct Craze final : SpecialEvents::CoinCraze::ICoinCrazeService {
    std::vector<int> minutes;
    void ActivateCoinCraze(int m) override { minutes.push_back(m); }
};

struct FakeProgress final : Progress::IPlayerProgressService {
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<int> levelXp{0};
    int promised = 0, incremented = 0, validations = 0;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return levelXp; }
    void PromiseXp(int xp) override { promised += xp; }
    void IncrementXp(int xp) override { incremented += xp; }
    void ValidateXp(bool) override { ++validations; }
};

// The flow's live promised list, a window's data over it, and the payment over a headless layer.
struct PaymentWorld {
    GrantWorld flow;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Window");
    platform::scene::Node* layer = scene.CreateNode("AnimationLayer");
    std::shared_ptr<Rewards::CurrencyService> currencies = std::make_shared<Rewards::CurrencyService>(&loop);
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    std::shared_ptr<Craze> craze = std::make_shared<Craze>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::vector<PendingRewardData> live;
    std::vector<PendingRewardData> confirmed;
    std::unique_ptr<GrantRewardPayment> payment;

    PaymentWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        GrantRewardPayment::Collaborators c;
        c.grantRewardService = &flow.service;
        c.pendingRewardService = pending;
        c.currencyService = currencies;
        c.staticDataService = flow.data;
        c.animationConfig = std::make_shared<MergeField::MergeFieldConfig>();
        c.playerInventoryService = inventory;
        c.playerProgressService = progress;
        c.coinCrazeService = craze;
        payment = std::make_unique<GrantRewardPayment>(c, nullptr, *layer, &tweens);
    }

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

    auto pay = w.Pay({PendingRewardData::Gem(3), R(ERewardType::Xp, "xp", 5), R(ERewardType::General, "Leaf1")});
    // Experience takes the first slot, the currencies the next, the items the last.
    for (const auto& start : w.StartsOf("TempCurrency")) EXPECT_EQ(start.y, 0.0f);
    const auto icons = w.StartsOf("TempCurrency");
    ASSERT_EQ(icons.size(), 5u + 3u);
    EXPECT_EQ(icons.front().x, -200.0f) << "experience flies from the first slot";
    EXPECT_EQ(icons.back().x, 0.0f) << "the gems from the second";
    EXPECT_EQ(w.StartsOf("GrantedReward_Leaf1"), (std::vector<platform::Vector3>{{200, 0, 0}}));
    EXPECT_EQ(gemStorage.promisedAmount(), gemsBefore + 3) << "the gems are promised before they fly";
    EXPECT_EQ(w.progress->promised, 5);

    w.StepSeconds(6);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    EXPECT_EQ(gemStorage.amount(), gemsBefore + 3);
    EXPECT_EQ(w.progress->incremented, 5);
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
    auto pay = w.Pay({R(ERewardType::MortarTool, "m"), R(ERewardType::MortarTool, "m2"), R(ERewardType::FlaskTool, "f"),
                      R(ERewardType::CoinCraze, "cc", 15), R(ERewardType::Pot, "skin_blue")});
    EXPECT_EQ(w.inventory->mortar.Value(), EToolLockState::ReadyToUnlock);
    EXPECT_EQ(w.inventory->flask.Value(), EToolLockState::ReadyToUnlock);
    EXPECT_EQ(w.craze->minutes, std::vector{15});
    w.StepSeconds(3);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    EXPECT_TRUE(w.inventory->skins.empty());
    EXPECT_TRUE(w.inventory->potStates.empty());
    EXPECT_EQ(testsupport::LogLinesWith("No locked pot left for skin skin_blue") - noPot, 1);
    EXPECT_EQ(w.live, std::vector{R(ERewardType::MortarTool, "m2")}) << "only the first mortar is paid";
}

TEST(GrantRewardPayment, APotSkinGoesOnTheFirstLockedPot) {
    PaymentWorld w;
    auto pay = w.Pay({R(ERewardType::Pot, "skin_red")});
    w.StepSeconds(3);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    EXPECT_EQ(w.inventory->skins, (std::vector<std::pair<int, std::string>>{{2, "skin_red"}}));
    EXPECT_EQ(w.inventory->potStates, (std::vector<std::pair<int, EToolLockState>>{{2, EToolLockState::ReadyToUnlock}}));
    EXPECT_TRUE(w.live.empty());
}

TEST(GrantRewardPayment, ACurrencyWithoutACounterIsPromisedAndConfirmedAndTheLaterOnesStayPromised) {
    PaymentWorld w;
    auto& coins = w.currencies->coinStorage();
    const int before = coins.promisedAmount();
    auto pay = w.Pay({PendingRewardData::Coin(10), PendingRewardData::Coin(7)});
    w.StepSeconds(2);
    ASSERT_TRUE(pay.IsCompletedSuccessfully());
    EXPECT_EQ(coins.promisedAmount(), before + 10);
    EXPECT_EQ(w.confirmed, std::vector{PendingRewardData::Coin(10)});
    EXPECT_EQ(w.live, std::vector{PendingRewardData::Coin(7)});
    EXPECT_TRUE(w.StartsOf("TempCurrency").empty()) << "no flight without a counter";
}

} // namespace
