/*
 * Boots the game through its real installer without a window on screen, then checks that views,
 * reward presentation and windows work together on the shipped assets. The fixture drives
 * everything by stepping one frame loop by hand: Boot brings content, bindings and static data up,
 * and ShowMainScene, which needs Boot first, takes the game on to a main scene with a top panel.
 * Tests then resolve services from the container and compare what a view shows with what the
 * service behind it holds. Waits are bounded by a frame count, so a stuck load ends in a failed
 * check and not in a hang.
 */
#include "GameStart.h"
#include "progress/days/IntroComicsWindowData.h"

#include "game/install/PresentationBindings.h"
#include "ui/layout/RenderingLayers.h"
#include "data/content/ComponentReference.h"
#include "progress/avatars/AvatarAnimator.h"
#include "tower/characters/TowerCharacters.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/skeleton/Animation.h"
#include "core/scenes/ISceneService.h"
#include "core/scenes/SceneName.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Text.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/presentation/DefaultRewardWindow.h"
#include "rewards/presentation/DefaultRewardWindowOpener.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/RewardGrantedAnimationControllerFactory.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "ui/badges/BadgeService.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/hud/TopPanelView.h"
#include "ui/markers/IAlertFactory.h"
#include "ui/markers/IAlertService.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowService.h"
#include "ui/reward_views/IPotSkinIcons.h"

#include "core/boot/BootDiagnostics.h"
#include "game/install/BootstrapInstaller.h"
#include "game/install/InstallerSupport.h"
#include "core/loading/ELoadingState.h"
#include "core/save/PersistentRegistry.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/GlobalEventSystem.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace UI = Orchardy::Scripts::UI;
using installtest::Assets;

// The whole game headless, as the app installs it, with its UI current.
struct ViewComposition : installtest::GameStart {
    // Runs before the test body, so the fixture's UI is already the current one when Boot and the
    // scenes start to build views.
    ViewComposition() { ui.MakeCurrent(); }

    // Brings the game up in a fixed order: content, then bindings, then the container, then static
    // data. It returns void because the ASSERT macros need that; a failed one leaves Boot, not the
    // calling test.
    void Boot() {
        auto init = content->Initialize();
        // At most 600 steps of 1/60 s, so content has 10 simulated seconds to initialise. The loop
        // also ends on a failed initialisation, which is why the next line asks the content system
        // itself.
        for (int frame = 0; frame < 600 && !init.IsDone(); ++frame) loop.Step(1, 1.0f / 60);
        ASSERT_TRUE(content->isInitialized());
        installer.InstallBindings(container);
        container.Start(loop);
        auto data = container.Resolve<Orchardy::Scripts::Data::IStaticDataService>();
        // Static data loads over frames, so its state is polled for up to 1200 steps, 20 simulated
        // seconds. Tests rely on it being loaded once Boot returns.
        for (int frame = 0; frame < 1200 && data->loadingState().Value() != ELoadingState::Loaded; ++frame)
            loop.Step(1, 1.0f / 60);
        ASSERT_EQ(data->loadingState().Value(), ELoadingState::Loaded);
    }

    // Searches the live scene anew on every call, so it can be polled while the scene is still
    // loading. It gives null as long as "MainScene" or a "TopPanel" node is absent; the first root
    // holding such a node decides the result.
    UI::TopPanelView* FindTopPanel() const {
        platform::scene::Scene* scene = scenes.GetSceneByName("MainScene");
        if (!scene) return nullptr;
        for (platform::scene::Node* root : scene->GetRootNodes())
            if (auto* node = root->FindChildRecursive("TopPanel")) return node->GetComponent<UI::TopPanelView>();
        return nullptr;
    }

    // The loading loop shows "MainScene" on its way into gameplay once every
    // service has loaded; a table without the game states leaves it to the test.
    UI::TopPanelView* ShowMainScene() {
        container.Resolve<TelemetryBootstrapService>()->Init("player-1", [](bool) {});
        auto presentation = container.Resolve<Rewards::IRewardPresentationService>();
        // The panel alone is not enough: tests ask for reward anchors right after this returns, so
        // the wait also needs the coin anchor to be registered.
        auto shown = [&] { return FindTopPanel() && presentation->GetAnchorForReward("CoinCurrency"); };
        // Gives the game's own loading loop 600 steps of 1/30 s, 20 simulated seconds, to show the
        // scene before the test loads it itself.
        for (int frame = 0; frame < 600 && !shown(); ++frame) loop.Step(1, 1.0f / 30);
        if (!shown()) {
            auto load = container.Resolve<Scenes::ISceneService>()->Load(Scenes::SceneName::MainScene, false, false);
            for (int frame = 0; frame < 600 && !load.IsCompleted(); ++frame) loop.Step(1, 1.0f / 30);
        }
        // Null when neither way produced a panel, so callers assert the result before they use it.
        return FindTopPanel();
    }

    // Runs frames until the task completes or the budget is spent; the default 1200 steps are 40
    // simulated seconds. Running out is not reported here, so the caller has to check the task or
    // its effects afterwards.
    template <class T>
    void Step(task::Task<T>& task, int frames = 1200) {
        for (int frame = 0; frame < frames && !task.IsCompleted(); ++frame) loop.Step(1, 1.0f / 30);
    }
};

TEST_F(ViewComposition, EveryViewServiceResolvesAndEveryViewComponentIsKnown) {
    Boot();
    // TryResolve yields null for a service that is not bound, so each absent one is reported on
    // its own and the test carries on.
    EXPECT_NE(container.TryResolve<Alert::IAlertService>(), nullptr);
    EXPECT_NE(container.TryResolve<Alert::IAlertFactory>(), nullptr);
    EXPECT_NE(container.TryResolve<UI::BadgeService>(), nullptr);
    EXPECT_NE(container.TryResolve<Rewards::IRewardPresenterResolver>(), nullptr);
    EXPECT_NE(container.TryResolve<platform::scene::TemplateRegistry>(), nullptr);
    auto presentation = container.TryResolve<Rewards::IRewardPresentationService>();
    ASSERT_NE(presentation, nullptr);
    // A second binding of the same interface would still resolve above; counting them shows that
    // there is just one presentation service, and so one holder of the reward anchors.
    EXPECT_EQ(container.ResolveAll<Rewards::IRewardPresentationService>().size(), 1u);

    auto flights = container.Resolve<Rewards::RewardGrantedAnimationControllerFactory>();
    for (const char* key : {"currency", "xp", "room_unlock", "cleanup", "renovation", "story"})
        EXPECT_TRUE(flights->IsRegistered(key)) << key;

    auto config = container.Resolve<Rewards::RewardsPresentationConfig>();
    // The cast checks the concrete opener behind the interface, not merely that some fallback is
    // set.
    EXPECT_NE(dynamic_cast<Rewards::DefaultRewardWindowOpener*>(config->fallbackRewardWindow().get()), nullptr)
        << "rewards without a window of their own open the default reward window";
    // A fatal check, because the at() call below throws for a missing key.
    ASSERT_TRUE(config->entries().contains("CoinCurrency")) << "the shipped configuration asset was read";
    EXPECT_NE(config->entries().at("CoinCurrency")->directSprite, nullptr) << "with its currency icons";
    EXPECT_TRUE(config->FindNoneEntriesThatWait().empty());

    for (const char* name : {"TopPanelView", "CurrencyCoinView", "XpView", "RedNotifier", "BadgeHolderView", "AlertView",
                             "RandomIdleAnimator", "RewardTooltipView", "RewardView", "DefaultRewardWindow",
                             "RewardCollectorView", "ConfirmationWindow", "LevelProgressWindow", "LevelCompleteWindow",
                             "HardResetWindow", "CloudConflictWindow", "ToastsPresenterView", "WindowAppearAnimation",
                             "TowerRoomView", "RoomClusterView", "ClusterStyleView", "TowerWallAnimator",
                             "TowerClusterFxAnimator", "TowerSpriteRenderer"})
        EXPECT_NE(installer.views.components->Find(name), nullptr) << name;
}

// The characters' avatars are content: the game builds them by their
// addresses with its rig, and they animate.
TEST_F(ViewComposition, ShippedAvatarsBuildFromTheirContentAddressesAndAnimate) {
    Boot();
    // Built once gameplay has shown the tower, so no scene change takes them away meanwhile.
    ASSERT_TRUE(ShowMainScene());
    // A local that hides the fixture's `scenes`: this one is the game's scene service with its
    // observable current scene, while FindTopPanel searches the fixture's own.
    auto scenes = container.Resolve<Scenes::ISceneService>();
    auto inTower = [&] {
        // Takes one copy of the context, so name and state are judged together. The state test
        // relies on the order of the enum: it accepts Loaded up to and including
        // ContainerInitialized, and states declared outside that range do not count as being in
        // the tower.
        const Scenes::SceneContext now = scenes->currentScene().Value();
        return now.sceneName == Scenes::SceneName::TowerScene && now.state >= Scenes::ESceneState::Loaded &&
               now.state <= Scenes::ESceneState::ContainerInitialized;
    };
    for (int frame = 0; frame < 600 && !inTower(); ++frame) loop.Step(1, 1.0f / 30);
    ASSERT_TRUE(inTower());
    ComponentReference<Orchardy::Scripts::Tower::WillowCharacter> willowRef("Avatars/willow_tower");
    // Both loads are started before any frame is stepped, so they progress side by side within the
    // same 600 frames.
    auto willowLoad = willowRef.InstantiateAsync();
    ComponentReference<Orchardy::Scripts::Progress::AvatarAnimator> clientRef("Avatars/hazel_order");
    auto clientLoad = clientRef.InstantiateAsync();
    for (int frame = 0; frame < 600 && !(willowLoad.IsDone() && clientLoad.IsDone()); ++frame) loop.Step(1, 1.0f / 30);
    // The wait above ends when both handles are done, which a failed load also is; success has to
    // be checked before the results are dereferenced.
    ASSERT_TRUE(willowLoad.Succeeded() && clientLoad.Succeeded());
    auto* willow = *willowLoad.Result();
    auto* client = *clientLoad.Result();
    ASSERT_TRUE(willow && client);
    willow->Setup({"Willow"});
    client->Setup();
    // One simulated second after Setup, so the animators have had frames to choose and start their
    // animations before the tracks are read.
    for (int frame = 0; frame < 30; ++frame) loop.Step(1, 1.0f / 30);
    auto* willowSkeleton = willow->node().GetComponentInChildren<platform::skeleton::ISkeletonAnimation>(true);
    ASSERT_TRUE(willowSkeleton && willowSkeleton->valid());
    EXPECT_EQ(willowSkeleton->skeleton()->skin()->name, "willow");
    ASSERT_TRUE(willowSkeleton->state()->GetCurrent(0));
    EXPECT_TRUE(willow->animator()->isPlaying()) << "the tower flow runs";
    // The client carries its skeleton on its own node, whereas Willow's is looked for among the
    // children.
    auto* clientSkeleton = client->node().GetComponent<platform::skeleton::ISkeletonAnimation>();
    ASSERT_TRUE(clientSkeleton && clientSkeleton->state()->GetCurrent(0));
    EXPECT_EQ(clientSkeleton->state()->GetCurrent(0)->animation().name, "idle_0");
    // Each reference releases the instance its own load made. The component pointers taken from
    // the results must not be used after this.
    willowRef.ReleaseInstance(willowLoad);
    clientRef.ReleaseInstance(clientLoad);
}

// Every window the registry lists has a template its factory can read.
TEST_F(ViewComposition, EveryRegisteredWindowTemplateIsShipped) {
    // Templates name the game's sorting layers, which the game's boot defines first.
    Orchardy::Scripts::Core::RenderingLayers::Define();
    Boot();
    // An empty registry would let the loop below pass without checking a single template.
    ASSERT_FALSE(installer.views.registry->entries().empty());
    for (const auto& entry : installer.views.registry->entries()) {
        EXPECT_TRUE(std::filesystem::exists(Assets() / (entry.path + ".json"))) << entry.path;
        // A fresh registry for each entry, so a template has to load without help from those read
        // before it. Entry paths carry no extension: "a/b" is read from "a/b.json" under the
        // assets folder. The checks are not fatal, so one run lists every broken template.
        auto template_ = platform::scene::TemplateRegistry(*installer.views.components)
                             .LoadFile(entry.path, Assets() / (entry.path + ".json"));
        EXPECT_TRUE(template_.ok()) << entry.path << ": " << template_.Describe();
    }
}

TEST_F(ViewComposition, TheMainSceneShowsTheTopPanelOverTheLiveWallet) {
    Boot();
    auto wallet = container.Resolve<Rewards::ICurrencyService>();
    // Added before the panel exists, so the counter has to pick up the current amount when it is
    // built and cannot depend on seeing a later change.
    wallet->coinStorage().Add(37, "test");
    UI::TopPanelView* panel = ShowMainScene();
    ASSERT_NE(panel, nullptr);
    auto coinText = panel->node().Find("Coins")->GetComponentInChildren<platform::ui::Text>(true);
    ASSERT_NE(coinText, nullptr);
    // Compared with the wallet's amount and not with 37, so a starting balance in a new save does
    // not matter.
    EXPECT_EQ(coinText->text(), std::to_string(wallet->coinStorage().amountRx().Value()));

    auto presentation = container.Resolve<Rewards::IRewardPresentationService>();
    for (const char* type : {"CoinCurrency", "GemCurrency", "EnergyCurrency", "Xp"}) {
        Rewards::IRewardCollector* collector = presentation->GetAnchorForReward(type);
        ASSERT_NE(collector, nullptr) << type << " lands on the panel";
        // The collector interface is cast across to the scene component that implements it, to
        // reach its node. Being a child of the panel shows that the reward flies to the panel on
        // screen and not to some other anchor.
        EXPECT_TRUE(dynamic_cast<platform::scene::Component*>(collector)->node().IsChildOf(&panel->node())) << type;
    }
}

// The screens that show the top panel (the tower, the main and the merge
// screen) make it from one shared template, read when the first of them is
// built; the reward cells' templates wait for the first cell of their kind.
TEST_F(ViewComposition, TheTopPanelIsReadOnceForEveryScreenAndTheRewardCellsOnFirstNeed) {
    Boot();
    // Kept for the whole test so that the same registry can be compared before and after the scene
    // is shown.
    const auto shared = installer.views.sharedTemplates;
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->Has("ui/hud/TopPanel"));
    // Has and IsRead differ: the key is known from the install on, but the template is read later.
    // This check must come before ShowMainScene, which triggers the read.
    EXPECT_FALSE(shared->IsRead("ui/hud/TopPanel")) << "the install read the top panel before any screen showed it";
    auto cells = container.Resolve<platform::scene::TemplateRegistry>();
    ASSERT_NE(cells, nullptr);
    for (const char* key : {"rewards/RewardCell", "events/season_pass/SeasonPassLevelRow", "ui/collections/StickerSetCard"}) {
        EXPECT_TRUE(cells->Has(key)) << key;
        EXPECT_FALSE(cells->IsRead(key)) << key << " was read at install";
    }

    ASSERT_NE(ShowMainScene(), nullptr);
    EXPECT_TRUE(shared->IsRead("ui/hud/TopPanel"));
    // The pointer is kept to show below that a second request yields the same template object and
    // does not read it again.
    const auto panel = shared->Get("ui/hud/TopPanel");
    ASSERT_NE(panel, nullptr);
    // Another screen asking for it is handed the same registry and the template already read.
    EXPECT_EQ(InstallerSupport::SharedTemplates(installer, "ui/hud/TopPanel"), shared);
    EXPECT_EQ(shared->Get("ui/hud/TopPanel"), panel);

    // This first Get is what reads the cell's template; the sticker card, registered in the same
    // way but not asked for, must stay unread.
    ASSERT_NE(cells->Get("rewards/RewardCell"), nullptr);
    EXPECT_TRUE(cells->IsRead("rewards/RewardCell"));
    EXPECT_FALSE(cells->IsRead("ui/collections/StickerSetCard")) << "one cell's read read the others";
}

TEST_F(ViewComposition, ARegisteredWindowOpensByItsType) {
    Boot();
    ASSERT_NE(ShowMainScene(), nullptr) << "the main scene made the window canvas";
    auto windows = container.Resolve<WindowService>();
    // The type of the data picks the window: ConfirmationWindowData both opens it here and finds
    // its view below.
    auto open = windows->OpenFor(ConfirmationWindowData::Simple("Plant the pear tree?"), "test");
    Step(open);
    // Completion and fault are checked apart, since a task that ended in an error has completed
    // too.
    ASSERT_TRUE(open.IsCompleted());
    EXPECT_FALSE(open.IsFaulted());
    auto* window = windows->FindView<ConfirmationWindowData>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->node().parent(), windows->windowCanvas()) << "placed on the game's window canvas";
}

// A coin reward granted with no start position opens the default reward
// window, flies from its cell into the panel's coin counter and is paid.
TEST_F(ViewComposition, AGrantedRewardIsShownAndLandsInTheWallet) {
    Boot();
    ASSERT_NE(ShowMainScene(), nullptr);
    auto wallet = container.Resolve<Rewards::ICurrencyService>();
    // Taken before the grant, so the final check measures the reward alone, whatever the save
    // started with.
    const int before = wallet->coinStorage().amountRx().Value();
    auto windows = container.Resolve<WindowService>();
    std::vector<std::type_index> opened;
    // Subscribed before the reward is registered and granted, so no window opened on the way is
    // missed.
    auto subscription = windows->onWindowOpenRx().Subscribe([&](std::type_index type) { opened.push_back(type); });

    auto promise = container.Resolve<Rewards::IRewardService>()->Register(Rewards::RewardData("Coins", 25, "CoinCurrency"));
    ASSERT_NE(promise, nullptr);
    ASSERT_FALSE(promise->isFailed());
    promise->Grant(false);
    auto done = promise->WaitUntilComplete();
    // Up to 3000 steps, 100 simulated seconds, since the promise completes only after the window
    // and the flight have run.
    Step(done, 3000);

    // The new save's intro opens its comics over the tower meanwhile.
    std::erase(opened, std::type_index(WindowKey<Orchardy::Scripts::Progress::IntroComicsWindowData>()));
    // Comparing the whole list also fails when the reward window opens twice or another window
    // opens beside it.
    EXPECT_EQ(opened, std::vector<std::type_index>{WindowKey<Rewards::DefaultRewardWindowData>()});
    EXPECT_EQ(promise->stateRx().Value(), Rewards::EPromiseState::Completed) << "the flight completed the promise";
    EXPECT_EQ(wallet->coinStorage().amountRx().Value(), before + 25) << "the counter shows the landed coins";
    // The callback writes to `opened` by reference, so it is ended while that list is still alive.
    subscription.Dispose();
}

TEST(RewardsPresentationConfigAsset, ProblemsAreListedAndTheRestIsKept) {
    // `problems` is the number of messages expected for the text, and `read` tells whether a
    // configuration comes back at all.
    struct Case {
        const char* json;
        size_t problems;
        bool read;
    };
    // Only text that is not JSON yields no configuration. A fault inside valid JSON is counted and
    // the rest kept: a missing fallback is 1 problem, while the last row has 2, the absent plain
    // chest and the bad prefix.
    const Case cases[] = {
        {"not json", 1, false},
        {R"({"entries": {}})", 1, true},  // no fallback
        {R"({"fallback": {}, "entries": {"Xp": {"viewType": "Sideways"}}})", 1, true},
        {R"({"fallback": {}, "entries": {"Xp": {"viewType": "DirectSprite", "directSprite": "nope"}}})", 1, true},
        {R"({"fallback": {"collectAnimation": {"type": "general"}}, "entries": {"Xp": {"textFormat": "+{0}"}}})", 0, true},
        // A container art table without its plain chest, and a prefix naming no sprite name.
        {R"({"fallback": {}, "containerArt": {"byIdPrefix": {"A_": 3}}})", 2, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        auto config = InstallerSupport::ReadRewardsPresentationConfig(c.json, nullptr, &problems);
        EXPECT_EQ(problems.size(), c.problems) << c.json;
        EXPECT_EQ(config != nullptr, c.read) << c.json;
        // Only the row without problems holds the "Xp" format and the "general" animation compared
        // here; at("Xp") would throw for rows without that entry.
        if (config && c.problems == 0) {
            EXPECT_EQ(config->entries().at("Xp")->textFormat, "+{0}");
            EXPECT_EQ(config->fallbackConfig()->collectAnimationSettings.type, "general");
        }
    }
}

} // namespace

TEST_F(ViewComposition, AnItemRewardIsPresentedWithItsPictureFromTheFieldConfiguration) {
    Boot();
    auto resolver = container.Resolve<Rewards::IRewardPresenterResolver>();
    // A reward is described by its id, its amount and its type: here one "PlantItem2" of type
    // "General".
    const Rewards::RewardData item("PlantItem2", 1, "General");
    auto presenter = resolver->Resolve(item, std::nullopt);
    ASSERT_NE(presenter, nullptr);
    const auto picture = presenter->ResolveSprite(item);
    EXPECT_NE(picture.sprite, nullptr) << "the item's picture comes from the shipped field configuration";
    const Rewards::RewardData unknown("NoSuchItem9", 1, "General");
    // An unknown id still gets a presenter, so the call chain is valid; the absence shows only as
    // a null sprite.
    EXPECT_EQ(resolver->Resolve(unknown, std::nullopt)->ResolveSprite(unknown).sprite, nullptr);
}

// A pot reward shows the icon of its skin, as do the common reward views; an unknown skin shows none.
TEST_F(ViewComposition, APotRewardIsPresentedWithItsSkinsIcon) {
    Boot();
    auto resolver = container.Resolve<Rewards::IRewardPresenterResolver>();
    const Rewards::RewardData frog("frog", 1, "Pot");
    const auto picture = resolver->Resolve(frog, std::nullopt)->ResolveSprite(frog);
    ASSERT_NE(picture.sprite, nullptr) << "the skin's icon comes from the shipped pot skins";
    auto icons = container.Resolve<IPotSkinIcons>();
    // The presenter and the icon service have to agree on the sprite's name, so the expected name
    // is not written into the test.
    EXPECT_EQ(picture.sprite->name, icons->GetIcon("frog"));
    EXPECT_FALSE(picture.isMaxLvl);
    const Rewards::RewardData unknown("dragon", 1, "Pot");
    EXPECT_EQ(resolver->Resolve(unknown, std::nullopt)->ResolveSprite(unknown).sprite, nullptr);
    EXPECT_EQ(icons->GetIcon("dragon"), "");
}
