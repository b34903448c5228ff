/*
 * Plays reward flights on a headless HUD and checks when promises change state and when amounts
 * are credited. A test sets up a FlightWorld, registers collectors as targets, hands a group of
 * promises to a controller's Play and then steps the frame loop until the flights end. Play does
 * its first part before it returns, so checks placed right after it see the state before any frame
 * has run. Currency flights move the shown amount up to the promised one, while experience flights
 * add portions to a fake progress service.
 */
#include "merge_field/model/MergeFieldConfig.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/flights/CollectAnimationControllers.h"
#include "rewards/flights/CollectXpAnimationController.h"
#include "rewards/flights/CurrencyCollectAnimationController.h"
#include "rewards/grant/ProgressXPGainedAnalyticMessage.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/RewardPromise.h"
#include "core/audio/ISoundService.h"
#include "platform/di/Container.h"
#include "support/LogLines.h"
#include "ui/collect/ICurrencyView.h"

#include "FlightFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <typeindex>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;
using namespace flighttest;
using Analytics::AnalyticMessages::Global::ProgressXPGainedAnalyticMessage;

constexpr float kFrame = 1.0f / 60.0f;

struct FakeProgress final : Orchardy::Scripts::Progress::IPlayerProgressService {
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<int> levelXp{40};
    std::vector<int> increments;
    int validations = 0;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return levelXp; }
    // Besides noting the portion, the total really moves. Without that, the test that expects both
    // messages to carry the starting total of 40 could not tell an early read from a late one.
    void IncrementXp(int xp) override { increments.push_back(xp); levelXp.SetValue(levelXp.Value() + xp); }
    // The controller must ask for validation with errors unmuted, so a muted call fails the test
    // from in here.
    void ValidateXp(bool isMuteError) override { EXPECT_FALSE(isMuteError); ++validations; }
};

// A headless HUD: the counter node with its collector below it, flights stepped on the frame loop.
struct FlightWorld {
    // The scheduler, tweens and scenes are built on the loop, so it has to be declared first; it
    // is then also destroyed after them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Hud");
    std::shared_ptr<Anchors> anchors = std::make_shared<Anchors>();
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();
    std::shared_ptr<MergeField::MergeFieldConfig> field = std::make_shared<MergeField::MergeFieldConfig>();
    std::vector<std::string> events;

    // The current loop is static state, so a new world makes its own loop the one in force.
    FlightWorld() { platform::FrameLoop::SetCurrent(&loop); }

    Counter* AddCollector(const std::string& type, bool withCounter = true) {
        platform::scene::Node* hud = scene.CreateNode(type + "Counter");
        hud->setPosition({400, 900, 0});
        // Without a counter the collector still gets registered, and the caller receives null.
        // This sets up the case of a target that is found but has nothing for icons to land on.
        Counter* counter = withCounter ? hud->AddComponent<Counter>() : nullptr;
        auto* collector = hud->CreateChild("Collector")->AddComponent<Collector>();
        // The type has to be set before RegisterAnchor, which files the collector under the type
        // it reports at that moment.
        collector->type = type;
        collector->events = &events;
        anchors->RegisterAnchor(*collector);
        return counter;
    }
    // Adding a half rounds to the nearest whole frame, so a product just under a whole number
    // loses no frame: 10 s give 600 frames.
    void StepSeconds(float seconds) { loop.Step(static_cast<int>(seconds * 60 + 0.5f), kFrame); }
};

std::shared_ptr<RewardPromise> Granting(RewardData data) {
    auto promise = RewardPromise::Create(std::move(data));
    promise->Grant(false);
    return promise;
}

CollectRewardsGroupAnimationData Group(std::vector<std::shared_ptr<RewardPromise>> promises, std::string sound) {
    // One presenter serves the whole group, so every reward in it has the same sound. All flights
    // start from the origin.
    auto presenter = std::make_shared<Presenter>();
    presenter->settings.soundFx = std::move(sound);
    CollectRewardsGroupAnimationData group;
    for (auto& p : promises) group.rewards.push_back({p, presenter, {0, 0}});
    return group;
}

TEST(CurrencyCollectFlight, PromisedAmountRisesAtOnceAndTheShownOneFollowsTheIcons) {
    FlightWorld w;
    Counter* counter = w.AddCollector("CoinCurrency");
    rx::MessageBroker broker;
    auto currencies = std::make_shared<CurrencyService>(&w.loop, &broker);
    ICurrencyStorage& coins = currencies->coinStorage();
    const int shownBefore = coins.amount();
    // The reward id ends in a digit that the collector's type lacks, yet CoinCurrency1 flies to
    // the CoinCurrency collector.
    auto promise = Granting(RewardData("CoinCurrency1", 37, "Currency"));
    // The currency reward controller's part: the grant raises the promised amount.
    auto sub = promise->onStateChanged().Subscribe([&](const std::shared_ptr<RewardPromise>& p) {
        // AddPromised leaves the shown amount alone. The flight has to raise that one, and this
        // split is what the test watches.
        if (p->currentState() == EPromiseState::Granted) coins.AddPromised(37, "RewardGranted");
    });
    CurrencyCollectAnimationController controller(w.anchors, w.field, currencies, w.sounds);

    auto play = controller.Play(Group({promise}, "CoinCollectClip"));
    // No frame has run yet. By the time Play returns, the grant has gone through, the collector
    // has appeared and the sound has started, but no coin has been credited to the shown amount.
    EXPECT_EQ(coins.promisedAmount(), shownBefore + 37);
    EXPECT_EQ(coins.amount(), shownBefore);
    EXPECT_EQ(w.events, std::vector<std::string>{"appear"});
    EXPECT_EQ(w.sounds->played, std::vector<std::string>{"CoinCollectClip"});

    int seen = 0;
    // The limit of 600 frames, ten seconds at 60 a second, turns a flight that never ends into a
    // failed assertion instead of a hang.
    for (int frame = 0; frame < 600 && !play.IsCompleted(); ++frame) {
        w.loop.Step(1, kFrame);
        EXPECT_GE(coins.amount(), seen) << "the shown amount only counts up";
        seen = coins.amount();
    }
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(counter->landed, 10) << "37 coins fly as ten icons";
    // 37 does not divide evenly among ten icons, so the exact total shows that the remainder is
    // credited too.
    EXPECT_EQ(coins.amount(), shownBefore + 37);
    EXPECT_EQ(promise->currentState(), EPromiseState::Completed);
    EXPECT_EQ(w.events, (std::vector<std::string>{"appear", "disappear"}));
    sub.Dispose();
}

TEST(CurrencyCollectFlight, MissingStorageFliesWithoutCreditAndMissingCollectorCreditsAndCompletesAtOnce) {
    FlightWorld w;
    // Stars get a collector but have no storage in the wallet; gems have a storage but no
    // collector. One group thus covers both gaps.
    w.AddCollector("StarCurrency");
    rx::MessageBroker broker;
    auto currencies = std::make_shared<CurrencyService>(&w.loop, &broker);
    CurrencyCollectAnimationController controller(w.anchors, w.field, currencies, w.sounds);
    // The log is shared with other tests, so the lines already there are counted now and
    // subtracted at the end.
    const int noStorage = testsupport::LogLinesWith("No currency storage for key: StarCurrency. Reward animation skipped.");
    const char* noCounter = "[CurrencyCollect] no GemCurrency counter on screen; 5 credited without a flight";
    const int noCollector = testsupport::LogLinesWith(noCounter);

    const int gemsBefore = currencies->gemsStorage().amount();
    currencies->gemsStorage().AddPromised(5, "test"); // as the gems' grant promises them
    auto stars = Granting(RewardData("StarCurrency1", 5, "Currency"));
    auto gems = Granting(RewardData("GemCurrency1", 5, "Currency"));
    auto play = controller.Play(Group({stars, gems}, ""));
    // Still before the first frame: the gems are finished inside Play, while the stars are granted
    // and on their way.
    EXPECT_EQ(gems->currentState(), EPromiseState::Completed) << "no collector: completed without a flight";
    EXPECT_EQ(currencies->gemsStorage().amount(), gemsBefore + 5) << "and credited at once, not lost";
    EXPECT_EQ(stars->currentState(), EPromiseState::Granted);
    w.StepSeconds(10);
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(stars->currentState(), EPromiseState::Completed);
    EXPECT_EQ(testsupport::LogLinesWith("No currency storage for key: StarCurrency. Reward animation skipped.") - noStorage, 1);
    EXPECT_EQ(testsupport::LogLinesWith(noCounter) - noCollector, 1) << "a screen without the counter is no fault";
    EXPECT_TRUE(w.sounds->played.empty()) << "an empty clip plays nothing";
}

TEST(XpCollectFlight, AddsExperiencePerPortionWithASoundEachAndValidatesOnceAfterTheGroup) {
    FlightWorld w;
    Counter* counter = w.AddCollector("Xp");
    // The fake starts with 40 experience in the level, which is the second number in both messages
    // below.
    auto progress = std::make_shared<FakeProgress>();
    auto broker = std::make_shared<rx::MessageBroker>();
    CollectXpAnimationController controller(w.anchors, w.field, w.sounds, progress, broker);
    std::vector<ProgressXPGainedAnalyticMessage> messages;
    auto sub = broker->Receive<ProgressXPGainedAnalyticMessage>().Subscribe(
        [&](const ProgressXPGainedAnalyticMessage& m) { messages.push_back(m); });

    auto first = Granting(RewardData("xp", 25, "Xp"));
    auto second = Granting(RewardData("xp", 4, "Xp"));
    auto play = controller.Play(Group({first, second}, "XpCollectClip"));
    EXPECT_EQ(first->currentState(), EPromiseState::Granted);
    EXPECT_EQ(messages, (std::vector{ProgressXPGainedAnalyticMessage(25, 40), ProgressXPGainedAnalyticMessage(4, 40)}))
        << "the totals are read before either flight adds anything";
    w.StepSeconds(10);
    ASSERT_TRUE(play.IsCompletedSuccessfully());

    // 25 as ten portions of 2 and the remainder 5; 4 as four portions of 1 and the remainder 0.
    int total = 0;
    for (int xp : progress->increments) total += xp;
    EXPECT_EQ(total, 29);
    // 25 splits into ten portions of 25 / 10 = 2, which make 20, and a remainder of 5. For 4 there
    // are four portions of 1, and the remainder of 0 is still passed to IncrementXp, hence 16
    // calls.
    EXPECT_EQ(progress->increments.size(), 10u + 1u + 4u + 1u);
    EXPECT_EQ(w.sounds->played.size(), progress->increments.size()) << "one sound per credited portion";
    // Only the portions have icons: 10 + 4 = 14 landings. The two remainders are credited without
    // one.
    EXPECT_EQ(counter->landed, 14);
    // Validation belongs to the group and not to each reward, so two promises still lead to a
    // single call.
    EXPECT_EQ(progress->validations, 1);
    EXPECT_EQ(second->currentState(), EPromiseState::Completed);
    EXPECT_TRUE(w.events.empty()) << "the experience collector is neither shown nor hidden";
    sub.Dispose();
}

TEST(XpCollectFlight, WithoutACounterNothingIsAddedAndThePromiseCompletes) {
    FlightWorld w;
    w.AddCollector("Xp", false);
    auto progress = std::make_shared<FakeProgress>();
    CollectXpAnimationController controller(w.anchors, w.field, w.sounds, progress, std::make_shared<rx::MessageBroker>());
    auto promise = Granting(RewardData("xp", 9, "Xp"));
    auto play = controller.Play(Group({promise}, "XpCollectClip"));
    // No frame is stepped, so the whole group has to finish inside Play. Unlike the gems without a
    // collector, which are credited at once, the 9 experience are not added here, though
    // validation still runs.
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(promise->currentState(), EPromiseState::Completed);
    EXPECT_TRUE(progress->increments.empty());
    EXPECT_EQ(progress->validations, 1);
}

TEST(CollectAnimationControllers, EveryFlightAndStoryKeyIsRegistered) {
    // An empty container is enough, because the test only asks which keys are known and has no
    // controller built.
    di::Container container;
    RewardGrantedAnimationControllerFactory factory(container);
    CollectAnimationControllers::Register(factory);
    // The list is written out by hand, so a new animation type is covered only once its key is
    // added here.
    for (const char* key : {CollectAnimationType::CURRENCY, CollectAnimationType::XP, CollectAnimationType::ROOM_UNLOCK,
                            CollectAnimationType::CLEANUP, CollectAnimationType::RENOVATION, CollectAnimationType::STORY}) {
        EXPECT_TRUE(factory.IsRegistered(key)) << key;
    }
    // NONE must stay without a controller; an unwanted registration for it would fail here.
    EXPECT_FALSE(factory.IsRegistered(CollectAnimationType::NONE));
}

} // namespace
