/*
 * Taps the merge screen button and the day progress button and checks them against service doubles
 * that record what reaches them. The fixture builds one button at a time: it spawns the template,
 * hands it the doubles, sets it up and lays the canvas out. A test then taps, lets time pass or
 * changes a reactive value, and reads the recorded loads, sounds and counts. State the button
 * should find at set up has to be written before the fixture makes the button.
 */
#include "tower/ui/DayProgressButton.h"
#include "tower/ui/MergeScreenButton.h"

#include "tower/ui/TowerUiWorld.h"

#include "core/scenes/ISceneService.h"
#include "progress/IPlayerProgressService.h"

#include "support/CoinWallet.h"

#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

namespace {

using namespace toweruitest;
using Orchardy::Scripts::Core::Scenes::SceneContext;
using Orchardy::Scripts::Core::Scenes::SceneName;

// Load() notes its arguments and returns a finished task, so a test sees the request at once and
// no scene really changes. `current` stays on the tower scene unless a test sets it.
class LoadingScenes final : public Orchardy::Scripts::Core::Scenes::ISceneService {
public:
    const rx::IReadOnlyReactiveProperty<SceneContext>& currentScene() const override { return current; }
    task::Task<void> Load(SceneName sceneName, bool isWaitSceneInit, bool additive) override {
        loads.push_back({sceneName, isWaitSceneInit, additive});
        return task::CompletedTask();
    }
    task::Task<void> Unload(SceneName) override { return task::CompletedTask(); }
    struct LoadCall {
        SceneName scene;
        bool waitInit, additive;
    };
    rx::ReactiveProperty<SceneContext> current{SceneContext{SceneName::TowerScene, {}}};
    std::vector<LoadCall> loads;
};

// The reactive values live in this object and are handed out by reference, so a test that sets
// `level` or `fulfilled` reaches whoever subscribed to them.
class DayProgress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return fulfilled; }
    bool isComingSoonActive() const override { return comingSoon; }
    void ShowDayProgress() override { ++shown; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> fulfilled{false};
    bool comingSoon = false;
    int shown = 0;
};

struct ButtonsWorld : TowerUiWorld {
    ButtonsWorld() : TowerUiWorld(360, 640) { Frame("Room_1", 7.5f); }
    // Declared before the wallet, which is built from it: members are initialised in declaration
    // order and destroyed in reverse.
    rx::MessageBroker broker;
    std::shared_ptr<LoadingScenes> scenes = std::make_shared<LoadingScenes>();
    std::shared_ptr<DayProgress> progress = std::make_shared<DayProgress>();
    std::shared_ptr<testsupport::CoinWallet> wallet = std::make_shared<testsupport::CoinWallet>(broker);

    MergeScreenButton* MergeButton() {
        auto* button = SpawnUi("MergeScreenButton")->GetComponent<MergeScreenButton>();
        button->Construct(scenes);
        button->SetServices(nullptr, sounds, nullptr);
        button->Setup();
        // A tap is aimed at the widget's world corners, so the layout has to run before the test
        // touches the button.
        Layout();
        return button;
    }
    DayProgressButton* DayButton() {
        auto* button = SpawnUi("DayProgressButton")->GetComponent<DayProgressButton>();
        button->Construct(progress, wallet);
        button->SetServices(nullptr, sounds, nullptr);
        button->Setup();
        Layout();
        return button;
    }
};

TEST(MergeScreenButtonTest, ItTakesOneTapAndOnlyASecondAfterSetUp) {
    ButtonsWorld world;
    MergeScreenButton* button = world.MergeButton();
    EXPECT_FLOAT_EQ(button->interactionDelay, 1.0f);
    world.Seconds(0.9);
    world.Tap(button->node());
    EXPECT_TRUE(world.scenes->loads.empty()) << "a tap within the first second does nothing";
    EXPECT_TRUE(world.sounds->played.empty());

    // The clock now stands at about 0.9 + 0.15 = 1.05 s, just past the 1.0 s delay, while the
    // first tap fell just short of it.
    world.Seconds(0.15);
    world.Tap(button->node());
    ASSERT_EQ(world.scenes->loads.size(), 1u);
    EXPECT_EQ(world.scenes->loads[0].scene, SceneName::MergeScreenScene);
    EXPECT_TRUE(world.scenes->loads[0].waitInit);
    EXPECT_FALSE(world.scenes->loads[0].additive);
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"ClickClip"});
    EXPECT_FALSE(button->button()->interactable());

    // Two seconds is twice the delay, so the delay running out again does not bring the button
    // back.
    world.Seconds(2);
    world.Tap(button->node());
    EXPECT_EQ(world.scenes->loads.size(), 1u) << "a second tap does nothing";
}

TEST(DayProgressButtonTest, ATapOpensTheDaysProgressAndTheDotFollowsTheChore) {
    ButtonsWorld world;
    DayProgressButton* button = world.DayButton();
    EXPECT_FALSE(button->redDot()->activeSelf());
    world.progress->fulfilled.SetValue(true);
    EXPECT_TRUE(button->redDot()->activeSelf());
    world.progress->fulfilled.SetValue(false);
    EXPECT_FALSE(button->redDot()->activeSelf());
    world.Tap(button->node());
    EXPECT_EQ(world.progress->shown, 1);
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"ClickClip"});
}

TEST(DayProgressButtonTest, AfterTheLastDayTheDotCountsTheCoinsAgainst1500) {
    ButtonsWorld world;
    world.progress->comingSoon = true;
    // Set before the button exists, so the dot has to be lit from the value found at set up and
    // not from a later change.
    world.wallet->coins.Set(1500, 1500);
    DayProgressButton* button = world.DayButton();
    EXPECT_TRUE(button->redDot()->activeSelf()) << "the present amount first";
    struct Case {
        int coins;
        bool dot;
    };
    // 1499 is one coin short and 1500 is enough, so the limit itself counts. The order makes each
    // step flip the dot, which starts lit: off, on, off, on.
    for (const Case c : {Case{1499, false}, Case{1500, true}, Case{0, false}, Case{4000, true}}) {
        world.wallet->coins.Set(c.coins, c.coins);
        EXPECT_EQ(button->redDot()->activeSelf(), c.dot) << c.coins;
    }
    world.progress->fulfilled.SetValue(false);
    EXPECT_TRUE(button->redDot()->activeSelf()) << "the chore's state is not followed in this mode";
}

} // namespace
