/*
 * Opens the collection book from the tower's button in a game seeded with discovery progress, then
 * claims two rewards by tap: a gem for one item and energy for a whole category. BookRun boots the
 * game, writes the history straight into the category states, and places the button with a level
 * of the test's choosing. The button is given the same facade that was seeded, so what it shows
 * follows from that history. Balances are read once before the claims and compared after each, so
 * the order of the steps in the test matters.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "progress/IPlayerProgressService.h"
#include "progress/collections/CategorySectionView.h"
#include "progress/collections/ItemSlotView.h"
#include "progress/collections/ProgressCollectionsButton.h"
#include "progress/collections/ProgressCollectionsWindow.h"
#include "progress/collections/ProgressCollectionsWindowData.h"
#include "progress/collections/TabPageView.h"
#include "progress/tables/ProgressCollectionsRepository.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Progress = Orchardy::Scripts::Progress;
namespace Rewards = Orchardy::Scripts::Rewards;

using appscreens::CentreOf;

// The level the tower screen's button is shown at.
class LevelThree final : public Progress::IPlayerProgressService {
public:
    // The button receives this instead of the game's own progress service, so whether it shows
    // does not depend on the level the booted game has reached.
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::ReactiveProperty<int> level{3};
};

// The game booted to gameplay with a discovery history: the first bread levels
// unlocked with their gems to take, every jam level's gem taken so only its
// energy waits.
struct BookRun : appscreens::InProcessApp {
    // Keeps the size as well as passing it on, because Shoot needs it to make a device that
    // matches the screen.
    explicit BookRun(platform::Vector2 screen = {540, 960}) : InProcessApp(screen), screenSize(screen) {}
    platform::Vector2 screenSize;

    void Boot() {
        ASSERT_TRUE(BootToGameplay()) << "the boot reached gameplay within a minute";
        // Kept as a member because PlaceButton hands it to the button, so Boot has to run first.
        facade = boot->container().Resolve<Field::ItemProgressServiceFacade>();
        Field::CategoryState* bread = facade->FindCategoryState("BreadItem");
        Field::CategoryState* jam = facade->FindCategoryState("JamItem");
        Field::CategoryState* plant = facade->FindCategoryState("PlantItem");
        // All three are used through plain pointers below, so a category missing from the data
        // must stop the boot here.
        ASSERT_TRUE(bread && jam && plant);
        // Levels 1 to 3 are unlocked with their gems left untaken, while level 4 is only
        // discovered, so the bread section holds slots in different states.
        for (int level = 1; level <= 3; ++level) bread->UnlockItem(level);
        bread->DiscoverItem(4);
        for (int level = 1; level <= jam->levelCount(); ++level) {
            // Each level is unlocked before its reward is taken. Levels count from 1, so the loop
            // includes levelCount itself.
            jam->UnlockItem(level);
            jam->TakeRewardFromItemOfLvl(level);
        }
        for (int level = 1; level <= 5; ++level) plant->UnlockItem(level);
        // Taking these gems again leaves the plant levels unlocked with nothing to collect from
        // them.
        for (int level = 1; level <= 5; ++level) plant->TakeRewardFromItemOfLvl(level);
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    bool BookOpen() {
        return Get<Core::IWindowService>()->openWindowsRx().Contains(Core::WindowKey<Progress::ProgressCollectionsWindowData>());
    }
    // Searches afresh on each call and returns null when the canvas, the node or the component is
    // not there, so it can be called before the book is open.
    Progress::ProgressCollectionsWindow* Window() {
        platform::scene::Node* canvas = Get<Core::IWindowService>()->windowCanvas();
        platform::scene::Node* node = canvas ? canvas->FindChildRecursive("ProgressCollectionsWindow") : nullptr;
        return node ? node->GetComponent<Progress::ProgressCollectionsWindow>() : nullptr;
    }
    // The tower screen's button as the tower scene places it, with the test's level.
    Progress::ProgressCollectionsButton* PlaceButton() {
        // The screen may be a root of the active scene or lie below one. The method returns null
        // if the screen, the template's node or its component is not found.
        platform::scene::Scene* scene = engine.scenes().activeScene();
        platform::scene::Node* screen = nullptr;
        for (platform::scene::Node* root : scene->GetRootNodes())
            if ((screen = root->name() == "TowerScreen" ? root : root->FindChildRecursive("TowerScreen"))) break;
        if (!screen) return nullptr;
        platform::scene::Node* made = Get<platform::scene::TemplateRegistry>()->Instantiate("progress/collections/ProgressCollectionsButton", *screen);
        auto* button = made ? made->GetComponent<Progress::ProgressCollectionsButton>() : nullptr;
        if (!button) return nullptr;
        // The dependencies have to be in place before Setup runs. The level comes from the test,
        // the facade and the static data from the game.
        button->Construct(facade, level, Get<Orchardy::Scripts::Data::IStaticDataService>(), nullptr);
        button->Setup();
        StepFrames(2);
        return button;
    }
    void Shoot(const std::string& name) {
        platform::render::SoftwareDevice device{static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        // Read back from the device so that the name states the size really drawn, as in
        // collection_book_kitchen_720x1280.png.
        const std::string size = std::to_string(device.Width()) + "x" + std::to_string(device.Height());
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("collection_book_" + name + "_" + size + ".png")));
    }

    std::shared_ptr<Field::ItemProgressServiceFacade> facade;
    std::shared_ptr<LevelThree> level = std::make_shared<LevelThree>();
};

// Looks through the sections of every tab page, not just the active one, and returns null for an
// unknown id. The pointer is borrowed from the page, so it is good only while the page keeps that
// section.
Progress::CategorySectionView* SectionOf(Progress::ProgressCollectionsWindow& window, const std::string& id) {
    for (const auto& page : window.tabPages())
        for (const auto& [section, data] : page->sections())
            if (data.categoryId == id) return section.get();
    return nullptr;
}

struct Size {
    int width, height;
};
class CollectionBookInTheApp : public ::testing::TestWithParam<Size> {};

// Each tab is shot after the claims, the kitchen before them with both kinds of reward waiting.
TEST_P(CollectionBookInTheApp, TheButtonOpensTheBookWhoseTapsPayGemsForItemsAndEnergyForACategory) {
    BookRun run({static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    ASSERT_NO_FATAL_FAILURE(run.Boot());
    Progress::ProgressCollectionsButton* button = run.PlaceButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->node().activeInHierarchy()) << "shown at level 3";
    EXPECT_TRUE(button->redDot()->activeSelf()) << "rewards wait";
    run.Tap(CentreOf(button->node()));
    // Two waits: up to 120 frames until the book is listed as open, then 90 more for it to settle
    // before its parts are tapped.
    for (int frame = 0; frame < 120 && !run.BookOpen(); ++frame) run.StepFrames(1);
    run.StepFrames(90);
    Progress::ProgressCollectionsWindow* window = run.Window();
    ASSERT_NE(window, nullptr) << "the button opens the book";
    const auto& tabs = run.Get<Orchardy::Scripts::Data::IStaticDataService>()->progressCollectionsConfig().configs();
    // The counts must match because the configuration's index is used below to pick the tab in the
    // window.
    ASSERT_EQ(window->tabs().size(), tabs.size());

    Rewards::ICurrencyService& wallet = *run.Get<Rewards::ICurrencyService>();
    // Both balances are taken before the first claim, so the checks below measure the difference
    // and do not depend on what the game starts with.
    const int gems = wallet.gemsStorage().amount();
    const int energy = wallet.energyStorage().amount();

    // Kitchen: bread level 1's gem.
    int kitchen = -1;
    // The tab is found by a category it lists, so reordering the tabs in the data does not break
    // the test. The index stays -1 if no tab lists bread.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (std::find(tabs[i].categories.begin(), tabs[i].categories.end(), "BreadItem") != tabs[i].categories.end())
            kitchen = static_cast<int>(i);
    ASSERT_GE(kitchen, 0);
    run.Tap(CentreOf(window->tabs()[static_cast<size_t>(kitchen)]->node()));
    run.StepFrames(40);
    EXPECT_EQ(window->activeTabId(), kitchen);
    Progress::CategorySectionView* bread = SectionOf(*window, "BreadItem");
    ASSERT_NE(bread, nullptr);
    // Checked before slot 0, the first bread level, is used.
    ASSERT_EQ(bread->slots().size(), 12u);
    run.Shoot("kitchen");
    Progress::ItemSlotView* first = bread->slots()[0].get();
    ASSERT_TRUE(first->rewardButton() && first->rewardButton()->node().activeInHierarchy());
    run.Tap(CentreOf(first->rewardButton()->node()));
    // Three seconds at 60 frames a second for the payout to reach the balance before it is read.
    run.StepFrames(180);
    // Three bread gems were waiting, so a rise of exactly one shows that the tap claimed its own
    // level and left the others.
    EXPECT_EQ(wallet.gemsStorage().amount(), gems + 1) << "one gem for the level";
    EXPECT_FALSE(first->rewardButton()->node().activeSelf());

    // Jam: every gem taken, its energy waits.
    Progress::CategorySectionView* jam = SectionOf(*window, "JamItem");
    ASSERT_NE(jam, nullptr);
    ASSERT_TRUE(jam->rewardButton()->interactable());
    run.Tap(CentreOf(jam->rewardButton()->node()));
    run.StepFrames(180);
    // A category of 10 items, for example, pays 20 energy. The amount is worked out from the
    // section's own count, so it follows the data.
    EXPECT_EQ(wallet.energyStorage().amount(), energy + 2 * jam->itemsCount()) << "twice the levels in energy";
    EXPECT_TRUE(jam->checkmark()->activeSelf());
    EXPECT_FALSE(jam->rewardButton()->node().activeSelf());

    // Goes through the tabs by tapping, so each picture shows a page as the player reaches it,
    // with the claims above already made.
    for (size_t i = 0; i < tabs.size(); ++i) {
        run.Tap(CentreOf(window->tabs()[i]->node()));
        run.StepFrames(60);
        run.Shoot("tab" + std::to_string(i));
    }
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, CollectionBookInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
