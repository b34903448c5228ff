/*
 * Boots the whole game in process for each test and then checks, through its container, scenes and
 * input, that the parts are joined together. The fixture steps frames until gameplay is entered,
 * so a test body starts with a live scene and filled services. From there a test resolves a
 * service from the boot's container, finds a node by name in the active or the persistent scene,
 * acts on one side and looks at the other. Work started by a test moves on as frames are stepped,
 * so a wait stands between an action and the check of its result.
 */
#include "app/AppEngine.h"
#include "app/GameBoot.h"
#include "app/PointerBridge.h"
#include "core/identity/IIdentityState.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "flow/calendar/CalendarService.h"
#include "support/LogLines.h"
#include "ui/toasts/EnergyModeSwitchToast.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/ToastsPresenterView.h"
#include "shop/discount/ShopDiscountService.h"
#include "cloud/identity/DeviceIdFile.h"
#include "core/input/EInputGroup.h"
#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionService.h"
#include "core/scenes/ISceneService.h"
#include "game/states/GameplayGameState.h"
#include "game/states/IGameStateService.h"
#include "data/content/ComponentReference.h"
#include "data/localization/ILocalizationRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/service/FieldDevHistorySettings.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/di/Container.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "InProcessApp.h"
#include "support/TempDir.h"
#include "progress/profile/IPlayerProfileService.h"
#include "ui/hud/PlayerAvatarView.h"
#include "ui/reward_tooltips/RewardTooltipView.h"
#include "ui/tooltips/TooltipConfigRepository.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <map>
#include <fstream>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Cloud = Orchardy::Scripts::Cloud;
namespace Input = Orchardy::Scripts::Core::Input;
namespace States = Orchardy::Scripts::Core::States;

// Handed to the app as its screen size. The taps below are points in this space, so {2, 2} lies
// close to a corner.
const platform::Vector2 kScreen{540, 960};
constexpr float kFrame = 1.0f / 60;

// The midpoint of two opposite corners, which stays right under any position and scale: corners at
// (100, 200) and (180, 240) give (140, 220). The node must have a RectTransform, as the pointer is
// used unchecked.
platform::Vector2 CentreOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Goes root by root, testing the root itself before what lies under it. A match deep under the
// first root therefore wins over a second root of the same name. Null means no node has the name.
platform::scene::Node* FindNamed(const platform::scene::Scene& scene, std::string_view name) {
    for (platform::scene::Node* root : scene.GetRootNodes()) {
        if (root->name() == name) return root;
        if (auto* found = root->FindChildRecursive(name)) return found;
    }
    return nullptr;
}

// The app as a player starts it, online, over the local stand-ins, its clock
// stepped with the frames and taps going through the app's pointer bridge,
// run until the game states have entered gameplay.
struct BootedGame : testing::Test, appscreens::InProcessApp {
    BootedGame() : InProcessApp(kScreen) {}


    void SetUp() override {
        StartPlatform();
        StartBoot();
        // Up to 3600 frames, a minute at 60 a second. Stepping one at a time ends the wait on the
        // first frame that finds gameplay entered.
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
        // The loading window fades out and goes.
        StepFrames(60);
        WaitForPromisedChapters();
    }

    // googletest runs this after a failed SetUp too, so the run is also ended when the boot never
    // got to gameplay.
    void TearDown() override { EndRun(); }

    // Press and release go into separate input frames, and the frames stepped afterwards play them
    // both. A test can check the outcome as soon as this returns.
    void Tap(platform::Vector2 at) {
        backend.PressAt(at).NextFrame().Release().NextFrame();
        StepFrames(3);
    }

    // Gameplay shows "MainScene" and then the tower, whose screen carries the top panel.
    platform::scene::Node* InGameplayScene(std::string_view name) {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        // A helper that returns a value cannot use ASSERT, so a wrong scene is recorded as a
        // failure and null is returned. The callers still have to stop on null themselves.
        if (!scene || (scene->name() != "MainScene" && scene->name() != "TowerScene")) {
            ADD_FAILURE() << "no gameplay scene is active";
            return nullptr;
        }
        // Looks in the active scene alone; nodes kept across loads, such as the toast overlay,
        // have to be sought in the persistent scene.
        return FindNamed(*scene, name);
    }
};

// The loading scene's event system is gone once the loop attaches; the one
// the project container was given takes the taps of every later scene and
// follows the UI input group.
TEST_F(BootedGame, ATapOnAButtonOfTheGameplaySceneReachesItsClickHandlerWhileTheUiGroupIsOn) {
    platform::ui::EventSystem* current = platform::ui::EventSystem::current(engine.loop().world());
    ASSERT_NE(current, nullptr) << "gameplay has an event system";
    EXPECT_EQ(current->node().scene(), &engine.scenes().persistentScene()) << "kept across scene loads";

    platform::scene::Node* panel = InGameplayScene("TopPanel");
    ASSERT_NE(panel, nullptr);
    platform::scene::Node* frame = panel->Find("Avatar/Xp/Level");
    ASSERT_NE(frame, nullptr) << "the top panel's level badge";
    auto* button = frame->GetComponent<platform::ui::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    // The handler is added beside whatever the game itself attached, so the badge still does its
    // own work when clicked. The id is kept for removing it at the end.
    const int listener = button->onClick().AddListener([&clicks] { ++clicks; });
    const platform::Vector2 centre = CentreOf(*frame);

    // A control tap: it shows that a click is counted for a hit on the badge and not for a tap
    // anywhere.
    Tap({2, 2});
    EXPECT_EQ(clicks, 0) << "a tap beside the button";
    auto interaction = boot->container().Resolve<Input::IInteractionService>();
    interaction->SetInputGroupState(Input::EInputGroup::Ui, Input::EInputGroupState::Disabled, "test");
    // The same point is tapped with the group off and then on, so the group's state is the one
    // thing that can explain 0 clicks here and 1 below.
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "the UI group switches the game's event system off";
    interaction->SetInputGroupState(Input::EInputGroup::Ui, Input::EInputGroupState::Enabled, "test");
    // The badge opens the level window over the screen, so one tap is all it takes.
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // The lambda holds a reference to the local counter, while the button lives on until TearDown
    // ends the run, so it must be detached before the counter goes.
    button->onClick().RemoveListener(listener);
}

// The tooltip config names content addresses; a reference to one builds the
// bubble in the running game, its texts localized from the game's table.
// The top panel's avatar is the bound profile's: the default avatar's picture
// at boot, another one's once the player has chosen it.
TEST_F(BootedGame, TheTopPanelAvatarShowsTheAvatarChosenInTheProfile) {
    auto profile = boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProfileService>();
    // Also guards the back() call further down, which needs a list that is not empty.
    ASSERT_FALSE(profile->avatars().empty()) << "the list is built from the shipped config";
    platform::scene::Node* panel = InGameplayScene("TopPanel");
    ASSERT_NE(panel, nullptr);
    platform::scene::Node* avatar = panel->Find("Avatar");
    ASSERT_NE(avatar, nullptr);
    auto* view = avatar->GetComponent<Orchardy::Scripts::UI::PlayerAvatarView>();
    ASSERT_TRUE(view && view->avatarImage());
    // Half a second for the picture to arrive before the sprite is read.
    StepFrames(30);
    const platform::render::Sprite* shown = view->avatarImage()->sprite();
    ASSERT_TRUE(shown && shown->IsValid()) << "the current avatar " << profile->currentAvatarId() << " is shown";
    // Kept by itself because the view's sprite is read anew after the change.
    const auto first = shown->texture;

    // Takes the last avatar of the list, which must not be the one chosen at boot. Since textures
    // are compared below, the two pictures must also lie in different textures.
    profile->SetCurrentAvatar(profile->avatars().back().id);
    StepFrames(30);
    shown = view->avatarImage()->sprite();
    ASSERT_TRUE(shown && shown->IsValid());
    EXPECT_NE(shown->texture, first) << "the chosen avatar's picture replaces the default's";
}

TEST_F(BootedGame, ATooltipReferenceFromTheTooltipConfigInstantiatesWithItsLocalizedTexts) {
    auto data = boot->container().Resolve<Orchardy::Scripts::Data::IStaticDataService>();
    const auto& tooltips = data->tooltipConfig().tooltips();
    const auto entry = tooltips.find("CoinCraze");
    ASSERT_NE(entry, tooltips.end());
    platform::scene::Node* screen = InGameplayScene("TowerScreen");
    ASSERT_NE(screen, nullptr);

    // The type argument is the component expected on the built node, so the result is that
    // component rather than a bare node.
    Core::ComponentReference<Core::RewardTooltipView> reference(entry->second.address);
    auto handle = reference.InstantiateAsync(screen);
    // Instantiation may take several frames. The wait ends as soon as the handle is done, with or
    // without success, and the next line tells the two apart and prints the error.
    for (int frame = 0; frame < 60 && !handle.IsDone(); ++frame) StepFrames(1);
    ASSERT_TRUE(handle.Succeeded()) << handle.Error();
    Core::RewardTooltipView* tooltip = *handle.Result();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->node().parent(), screen);
    StepFrames(1);

    platform::scene::Node* title = tooltip->node().Find("Content/Title");
    ASSERT_NE(title, nullptr);
    // The expected title is read from the same localization table the game uses, so rewording the
    // text does not break the test, while a title left as its key does.
    std::string expected;
    ASSERT_TRUE(boot->container().Resolve<Core::ILocalizationRepository>()->TryGetString("tooltip.coin_craze.title", expected));
    EXPECT_EQ(title->GetComponent<platform::ui::Text>()->text(), expected);
    reference.ReleaseInstance(handle);
    // Asked straight after the release, with no frame stepped between, because the tooltip pointer
    // is still used to name the node.
    EXPECT_FALSE(Core::ContentReference::IsInstance(&tooltip->node()));
}

// A view of a referenced template is handed the project container's services
// as it is built, as views of the window factories are.
class ServiceProbe final : public Core::ViewBehaviour {
public:
    // The base class is constructed first, as in any view. TryResolve is used so that a container
    // without the service shows up as a null field in the test's comparison.
    void Construct(di::Resolver& resolver) override {
        ViewBehaviour::Construct(resolver);
        windows = resolver.TryResolve<Core::IWindowService>();
    }
    std::shared_ptr<Core::IWindowService> windows;
};

// Takes the full route of a referenced template: a component type is registered under a name, a
// template naming it is loaded from JSON, and an instance is built under the tower's screen.
TEST_F(BootedGame, ViewsOfReferencedTemplatesAreConstructedFromTheProjectContainer) {
    const auto& references = Core::ContentReference::platform();
    ASSERT_TRUE(references.content && references.templates && references.scenes) << "configured by the composition root";
    EXPECT_EQ(references.scenes.get(), &engine.scenes());

    auto components = boot->container().Resolve<platform::scene::ComponentRegistry>();
    // Has to come before the template is built, since the JSON refers to the component by this
    // registered name.
    ASSERT_TRUE(components->Register<ServiceProbe>("ServiceProbe"));
    const auto loaded = references.templates->Load(
        "test/ServiceProbe", nlohmann::json::parse(R"({"name": "Probe", "components": [{"type": "ServiceProbe"}]})"));
    ASSERT_TRUE(loaded.ok()) << loaded.Describe();
    platform::scene::Node* screen = InGameplayScene("TowerScreen");
    ASSERT_NE(screen, nullptr);
    platform::scene::Node* probe = references.templates->Instantiate(*loaded.value, *screen);
    ASSERT_NE(probe, nullptr);
    auto windows = boot->container().Resolve<Core::IWindowService>();
    // Pointers are compared, so the view must hold the very window service the container gives
    // out, not merely one of the same type.
    EXPECT_EQ(probe->GetComponent<ServiceProbe>()->windows, windows);
}

// The identity the boot's sign-in resolved is the one the game's services read.
TEST_F(BootedGame, TheContainerHoldsTheBootsIdentityState) {
    auto identity = boot->container().TryResolve<Cloud::IIdentityState>();
    ASSERT_NE(identity, nullptr);
    // Reads the id from the run's own config directory. Had the boot not stored its id there, a
    // newly created one would not match the identity's.
    const auto deviceId = Core::Identity::DeviceIdFile(dir / "config").LoadOrCreate();
    ASSERT_TRUE(deviceId.has_value());
    EXPECT_EQ(identity->deviceId(), deviceId);
    EXPECT_FALSE(identity->viewOnly());
}


// Toasts asked of the toast service show on the game's own overlay, which
// outlives the scene that made it.
TEST_F(BootedGame, AToastAskedOfTheToastServiceShowsOverTheGame) {
    platform::scene::Node* overlay = FindNamed(engine.scenes().persistentScene(), "ToastsPresenter");
    ASSERT_NE(overlay, nullptr) << "the toasts' overlay is made with the window canvas";
    auto* presenter = overlay->GetComponentInChildren<Core::ToastsPresenterView>(true);
    ASSERT_NE(presenter, nullptr);
    // Drops what the boot logged, so the count at the end covers the lines written from here on.
    platform::Log::ClearRecent();
    boot->container().Resolve<Core::IToastService>()->Show(std::make_shared<Core::EnergyModeSwitchToast>(2));
    StepFrames(30);
    // A toast may be held among the counted ones or as the unique view of its type; either is
    // proof that it is shown.
    EXPECT_TRUE(presenter->multipleCount() > 0 || presenter->uniqueView(typeid(Core::EnergyModeSwitchToast)))
        << "the energy switch's toast is shown";
    EXPECT_EQ(testsupport::LogLinesWith("no sprite \"energy_mode_x4\""), 0) << "its art is among the game's sheets";
}

// The shipped schedule (tools/calendar/make_schedule.py) runs every calendar
// feature from 2026-12 to the end of 2031: the calendar reads it once remote
// configuration has loaded, keeps every run of it, hands the discount
// promotion no run today and keeps its timer for the runs to come.
TEST_F(BootedGame, TheCalendarReadsTheShippedScheduleAndKeepsItsTimer) {
    auto calendar = boot->container().TryResolve<Orchardy::Scripts::Flow::Calendar::CalendarService>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(calendar->schedule(), nullptr);
    EXPECT_TRUE(calendar->schedule()->isParsed());
    // Both maps count runs by feature name, one from the parsed calendar and one from the shipped
    // file.
    std::map<std::string, int> runs, shipped;
    for (const auto& run : calendar->schedule()->events()) ++runs[run.featureName];
    // The schedule is a string value inside the configuration's JSON, so the file is parsed once
    // for its values and that string is parsed again for the runs.
    const auto values = nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json")).at("values");
    for (const auto& run : nlohmann::json::parse(values.at("event_calendar_schedule").get<std::string>()))
        ++shipped[run.at("featureName").get<std::string>()];
    // Comparing whole maps catches a lost run, an extra one and a missing feature: 5 shipped
    // against 4 read fails for that name.
    EXPECT_EQ(runs, shipped) << "no shipped run is dropped";
    // Checked before the lookups below, because indexing a map with a missing name would add an
    // entry and change the size.
    EXPECT_EQ(runs.size(), 14u);
    // Five years of 52 weeks hold 65 seasons of four weeks, so the bound leaves some slack.
    EXPECT_GE(runs["SeasonPassSpecialEvent"], 60) << "five years of four-week seasons";
    EXPECT_EQ(runs["BlackFridayPromotion"], 5) << "the seasonal market sale of late November, 2027 to 2031";
    EXPECT_GE(runs["StarlightCupSpecialEvent"], 60) << "a cup each month of five years";
    EXPECT_TRUE(calendar->timer().isRunningRx().Value());
    auto discounts = boot->container().TryResolve<Orchardy::Scripts::Shop::IShopDiscountService>();
    ASSERT_NE(discounts, nullptr) << "the promotion is the calendar's feature";
    EXPECT_FALSE(discounts->isActiveRx().Value());
    auto tokens = boot->container().TryResolve<Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeTokensEvent>();
    ASSERT_NE(tokens, nullptr) << "the mini-merge tokens run is the calendar's feature too";
    EXPECT_FALSE(tokens->isActivated()) << "no run is due yet";
    auto voyage = boot->container().TryResolve<Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeTravelerEvent>();
    ASSERT_NE(voyage, nullptr);
    EXPECT_FALSE(voyage->isActivated()) << "the voyage is not due yet either";
}

// The merge screen's developer undo/redo history is a debug-console switch,
// off in the game as a player starts it; switched on, the next merge screen
// keeps a history of what the player does.
TEST_F(BootedGame, TheDeveloperFieldHistoryIsAConsoleSwitchOffByDefault) {
    namespace Field = Orchardy::Scripts::MergeField;
    auto& options = engine.debugOptions();
    const auto* option = options.Find(std::string(app::GameBoot::kFieldDevHistoryCategory),
                                      std::string(app::GameBoot::kFieldDevHistoryLabel));
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->getBool());

    auto scenes = boot->container().Resolve<Core::Scenes::ISceneService>();
    // Loads the merge scene and takes the field service from that scene's own container, not the
    // boot's. Null comes back if the scene, its container or the service is missing, and the
    // callers assert on it.
    auto openField = [&]() -> std::shared_ptr<Field::MergeFieldService> {
        auto load = scenes->Load(Core::Scenes::SceneName::MergeScreenScene, true, false);
        // At most ten seconds of frames for the load.
        for (int frame = 0; frame < 600 && !load.IsCompleted(); ++frame) StepFrames(1);
        EXPECT_TRUE(load.IsCompletedSuccessfully());
        platform::scene::Scene* scene = engine.scenes().GetSceneByName("MergeScreenScene");
        auto container = scene ? scene->containerAs<di::Container>() : nullptr;
        return container ? container->Resolve<Field::MergeFieldService>() : nullptr;
    };
    // Plays the part of the player by selecting each item in turn. Empty cells are skipped, so the
    // field must hold at least one item for the history to fill.
    auto selectEveryItem = [](Field::MergeFieldService& service) {
        auto& field = service.mutableFieldState();
        for (const auto& cell : field.cells())
            if (cell && cell->hasItem()) service.SelectItem(cell->itemReactive(), true);
    };

    auto service = openField();
    ASSERT_NE(service, nullptr);
    selectEveryItem(*service);
#ifdef FENNWICK_DEV_TOOLS
    // The history is asked about in builds with the developer tools; other builds still go through
    // the switch and the scene loads.
    EXPECT_FALSE(service->isDevHistoryEnabled());
    EXPECT_EQ(service->commandDevHistory().historyCount(), 0u);
#endif
    // Gives up this test's share of the first service before its scene is left.
    service.reset();

    ASSERT_TRUE(options.SetBool(std::string(app::GameBoot::kFieldDevHistoryCategory),
                                std::string(app::GameBoot::kFieldDevHistoryLabel), true));
    // Leaving for the tower makes the next call open the merge screen anew, so that it is built
    // with the switch already on.
    auto tower = scenes->Load(Core::Scenes::SceneName::TowerScene, true, false);
    for (int frame = 0; frame < 600 && !tower.IsCompleted(); ++frame) StepFrames(1);
    service = openField();
    ASSERT_NE(service, nullptr);
    selectEveryItem(*service);
#ifdef FENNWICK_DEV_TOOLS
    EXPECT_TRUE(service->isDevHistoryEnabled());
    EXPECT_GT(service->commandDevHistory().historyCount(), 0u);
    EXPECT_LE(service->commandDevHistory().capacity(), Field::FieldDevHistorySettings::kDefaultLength);
#endif
}

} // namespace
