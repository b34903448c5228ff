/*
 * Drives two windows of the running game, the one presenting a generator and the one offering a
 * choice of rewards. A window is opened directly, by an item placed or merged on the field, or by
 * tapping a chest; the test then steps frames until it is open, reads its views, taps its buttons
 * and waits until it is gone. That last wait matters, because the helpers find a window by its
 * data type or name and could otherwise mistake an old one for the next. Most cases share a
 * fixture run once per phone size, while the tower and player-pick cases build their own app.
 */
#include "MergeScreenApp.h"

#include "data/static_data/IStaticDataService.h"
#include "story/service/IStoryService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/production/IChooseRewardWindowOpener.h"
#include "orders/windows/ChooseYourRewardCardView.h"
#include "orders/windows/ChooseYourRewardWindow.h"
#include "orders/windows/ChooseYourRewardWindowData.h"
#include "orders/windows/GeneratorItemView.h"
#include "orders/windows/GeneratorUpgradeWindow.h"
#include "orders/windows/GeneratorUpgradeWindowData.h"
#include "rewards/records/RewardData.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/EWindowState.h"
#include "platform/render/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Orders = Orchardy::Scripts::Orders;
namespace Field = Orchardy::Scripts::MergeField;
namespace Rewards = Orchardy::Scripts::Rewards;

// Kept apart from the googletest fixture so that the plain tests further down can create it as an
// ordinary object, one per run.
struct GeneratorWindowsApp : appscreens::MergeScreenApp {
    // The size member is inherited, so it is assigned in the body; an initializer list cannot name
    // a base class's member.
    explicit GeneratorWindowsApp(platform::Vector2 screen) : MergeScreenApp(screen) { size = screen; }

    // Returned by value, so the window data built from it does not depend on the table's entry.
    Field::ItemDescriptor Descriptor(const std::string& id) {
        return boot->container().Resolve<Orchardy::Scripts::Data::IStaticDataService>()->itemDescriptors()[id];
    }
    // Asks the window service directly, passing by the game's rule that presents a generator level
    // once. The opening is not awaited but stepped for, and null is returned if it does not open
    // in time, so callers must assert on the result.
    Orders::GeneratorUpgradeWindow* OpenUpgrade(const std::string& id) {
        Core::DebugExtension::ForgetWithReport(windows().OpenFor(Orders::GeneratorUpgradeWindowData(Descriptor(id))));
        if (!StepUntil([this] { return IsOpen<Orders::GeneratorUpgradeWindowData>(); })) return nullptr;
        return InWindows<Orders::GeneratorUpgradeWindow>("GeneratorUpgradeWindow");
    }
    // The size in the name keeps the pictures of one size from overwriting those of another.
    void Shot(const std::string& name) { MergeScreenApp::Shot(name + "_" + SizeName() + ".png"); }
};

struct OnTheMergeScreenWithGenerators : testing::TestWithParam<platform::Vector2>, GeneratorWindowsApp {
    // Its tests watch the stone generator's tutorial being queued.
    OnTheMergeScreenWithGenerators() : GeneratorWindowsApp(GetParam()) {
        // Done in the constructor because the list must be changed before SetUp boots the game.
        // With the chapter no longer counted as played, it can be promised during a test.
        std::erase(chaptersPlayedBefore, "tutorial_new_stone_generator");
    }
    void SetUp() override { BootToMergeScreen(); }
    void TearDown() override { EndRun(); }
};

TEST_P(OnTheMergeScreenWithGenerators, TheUpgradeWindowNamesTheLevelAndMarksWhatTheLevelBelowDidNotMake) {
    // The header is the name of the node shown, not its text. The flags stand one per product, in
    // the order the window lists them.
    struct Case {
        const char* generator;
        const char* header;
        std::vector<bool> isNew;
    };
    const std::vector<Case> cases = {
        // Level 1: everything is new.
        {"StoneGenerator1", "New", {true}},
        // Level 3 adds the crystal and the chest to level 2's stones.
        {"StoneGenerator3", "Upgrade", {false, false, true, true}},
        // The top level lists what level 5 made.
        {"StoneGenerator6", "Mastered", {false, false, false, false, false, false, false}},
        // A generator the starter bonus hands out before the field has made any of its goods.
        {"PyroCasketGenerator1", "New", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        Orders::GeneratorUpgradeWindow* window = OpenUpgrade(c.generator);
        ASSERT_NE(window, nullptr) << c.generator;
        ASSERT_NE(window->shownHeader(), nullptr) << c.generator;
        EXPECT_EQ(window->shownHeader()->name(), c.header) << c.generator;
        std::vector<bool> shown;
        // Collecting the flags first lets one comparison check both their number and their order:
        // StoneGenerator3 must list exactly four products, with the mark on the last two.
        for (const Orders::GeneratorItemView* view : window->productViews()) {
            shown.push_back(view->isNewShown());
            EXPECT_NE(view->icon()->sprite(), nullptr) << c.generator << ": each product shows its picture";
        }
        EXPECT_EQ(shown, c.isNew) << c.generator;
        if (std::string(c.generator) == "PyroCasketGenerator1") {
            // Four seconds, for the reveal to play out before the picture is taken.
            StepFrames(60 * 4);
            Shot("generator_new_window");
        }
        if (std::string(c.generator) == "StoneGenerator3") {
            // Looked at before any frame is stepped by the test, as the confetti belongs to the
            // start of the reveal.
            ASSERT_NE(window->confetti(), nullptr);
            EXPECT_TRUE(window->confetti()->isPlaying()) << "the reveal starts with confetti";
            // Catches the reveal part of the way through, at two thirds of a second.
            StepFrames(40);
            Shot("generator_upgrade_reveal");
            StepFrames(60 * 4);
            // The phase equals the count once the last stage has been passed. No button was
            // pressed here, so the stages must have moved on by themselves.
            EXPECT_EQ(window->currentPhase(), Orders::GeneratorUpgradeWindow::kPhasesCount) << "the stages chain on their own";
            Shot("generator_upgrade_window");
        }
        windows().CloseFor<Orders::GeneratorUpgradeWindowData>();
        // The next case may start only when this window is gone; otherwise OpenUpgrade would see
        // it as open at once and return the old one.
        ASSERT_TRUE(StepUntil([this] { return IsGone<Orders::GeneratorUpgradeWindowData>(); }));
        StepFrames(5);
    }
}

// Six presses are made and two of them are ignored, the first for coming too early and the third
// for following too closely. The four that count end stages one, two and three and then close the
// window.
TEST_P(OnTheMergeScreenWithGenerators, ContinueIsDeafForASecondThenHurriesOneStagePerPressAndFinallyCloses) {
    Orders::GeneratorUpgradeWindow* window = OpenUpgrade("StoneGenerator3");
    ASSERT_NE(window, nullptr);
    const platform::scene::Node& button = window->continueButton()->node();
    // 20 frames are a third of a second, well inside the deaf first second.
    StepFrames(20);
    TapNode(button);
    EXPECT_EQ(window->currentPhase(), 0) << "a press in the first second is not seen";
    // With the 20 frames before, 65 have been stepped, about 1.08 seconds, so the next press falls
    // after the deaf time.
    StepFrames(45);
    TapNode(button);
    EXPECT_EQ(window->currentPhase(), 1) << "the first stage is cut short";
    TapNode(button);
    EXPECT_EQ(window->currentPhase(), 1) << "a second press within 0.2 s is dropped";
    // 12 frames at 60 a second make up the 0.2 seconds in which a further press is dropped.
    StepFrames(12);
    TapNode(button);
    EXPECT_EQ(window->currentPhase(), 2);
    StepFrames(12);
    TapNode(button);
    EXPECT_EQ(window->currentPhase(), 3) << "all three stages shown";
    EXPECT_TRUE(IsOpen<Orders::GeneratorUpgradeWindowData>()) << "the window waits for one more press";
    StepFrames(12);
    // The closing press may destroy the button, so it is watched through a Ref, which turns false
    // when its object is gone. The check below tests that before asking whether the button is
    // interactable.
    platform::scene::Ref<platform::ui::Button> continueButton(window->continueButton());
    TapNode(button);
    EXPECT_TRUE(!continueButton || !continueButton->interactable()) << "no press after the closing one";
    EXPECT_TRUE(StepUntil([this] { return IsGone<Orders::GeneratorUpgradeWindowData>(); })) << "the fourth counted press closes";
}

TEST_P(OnTheMergeScreenWithGenerators, ANewGeneratorFromARewardAndFromAMergeIsPresentedInItsUpgradeWindow) {
    Field::HexCell* a = Place("KitchenGenerator2");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Orders::GeneratorUpgradeWindowData>(); }))
        << "a generator level placed for the first time is presented";
    windows().CloseFor<Orders::GeneratorUpgradeWindowData>();
    ASSERT_TRUE(StepUntil([this] { return IsGone<Orders::GeneratorUpgradeWindowData>(); }));
    // Lets the field settle before the second generator of the same level is placed.
    StepFrames(30);
    Field::HexCell* b = Place("KitchenGenerator2");
    ASSERT_NE(b, nullptr);
    // The wait gives a wrongly opened window time to appear; checked at once, its absence would
    // prove nothing.
    StepFrames(30);
    EXPECT_TRUE(IsGone<Orders::GeneratorUpgradeWindowData>()) << "a level already presented is not presented again";
    // The first generator is dropped on the second, so the merged one stands in the second's cell:
    // two of level 2 become one of level 3, a level not yet presented.
    Drag(*a, ScreenOf(*b));
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Orders::GeneratorUpgradeWindowData>(); }))
        << "the merge's reveal ends in the window";
    ASSERT_TRUE(b->hasItem());
    EXPECT_EQ(b->itemReactive()->descriptor().id, "KitchenGenerator3");
    Orders::GeneratorUpgradeWindow* window = InWindows<Orders::GeneratorUpgradeWindow>("GeneratorUpgradeWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->shownHeader()->name(), "Upgrade");
}

TEST_P(OnTheMergeScreenWithGenerators, TheFifthStoneGeneratorAlsoQueuesItsTutorialBehindTheWindow) {
    auto story = boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>();
    Field::HexCell* a = Place("StoneGenerator4");
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Orders::GeneratorUpgradeWindowData>(); }));
    // A control for the last check: the window for level 4 is open as well, yet promises no
    // chapter, so the promise below comes from reaching level 5.
    EXPECT_FALSE(story->isAnyPromisedChapter()) << "the fourth level brings no tutorial";
    windows().CloseFor<Orders::GeneratorUpgradeWindowData>();
    ASSERT_TRUE(StepUntil([this] { return IsGone<Orders::GeneratorUpgradeWindowData>(); }));
    StepFrames(30);
    Field::HexCell* b = Place("StoneGenerator4");
    ASSERT_TRUE(a && b);
    StepFrames(30);
    Drag(*a, ScreenOf(*b));
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Orders::GeneratorUpgradeWindowData>(); }));
    EXPECT_EQ(b->itemReactive()->descriptor().id, "StoneGenerator5");
    // Asked while the window is still open, since the chapter is meant to be waiting at that point
    // and not yet playing.
    EXPECT_TRUE(story->isAnyPromisedChapter()) << "the stone generator's tutorial waits behind the window";
}

// The choose window opened the way the field opens it, with the pick handed back.
struct Pick {
    // Needed beside the id, because an empty id is itself an answer. This flag tells a window
    // closed without a pick from one that has not called back yet.
    bool answered = false;
    std::optional<std::string> id;
};

TEST_P(OnTheMergeScreenWithGenerators, TwoRewardsFillTwoCardsAndThePickHandsBackTheSelectedOne) {
    auto opener = sceneContainer().Resolve<Field::IChooseRewardWindowOpener>();
    // The callback writes here by reference, so it has to outlive the window's answer.
    Pick pick;
    opener->Open({Rewards::RewardData("StoneItem3", 1, "General"), Rewards::RewardData("CrystalItem2", 1, "General")},
                 "items/TreasureChest1", [&pick](const std::optional<std::string>& id) {
                     pick.answered = true;
                     pick.id = id;
                 });
    // Already true before a frame is stepped, so the field can tell that a choice is under way
    // while the window is still on its way.
    EXPECT_TRUE(opener->IsOpenOrOpening());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Orders::ChooseYourRewardWindowData>(); }));
    StepFrames(20);
    auto* window = InWindows<Orders::ChooseYourRewardWindow>("ChooseYourRewardWindow");
    ASSERT_NE(window, nullptr);
    // The window has three cards whatever the number of rewards; with two given, the third is
    // there but inactive.
    ASSERT_EQ(window->cards().size(), 3u);
    Orders::ChooseYourRewardCardView* first = window->cards()[0].get();
    Orders::ChooseYourRewardCardView* second = window->cards()[1].get();
    EXPECT_FALSE(window->cards()[2]->node().activeSelf()) << "a card without a reward is hidden";
    EXPECT_FALSE(window->pickButtonGroup()->node().activeSelf()) << "nothing to pick yet";
    Shot("choose_reward_window");

    TapNode(first->button()->node());
    StepFrames(20);
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(window->pickButtonGroup()->node().activeSelf()) << "the first selection brings the pick button";
    TapNode(second->button()->node());
    // Checked right after the tap, as the bounce is over by the time the next 30 frames have
    // passed.
    EXPECT_TRUE(second->selectBounceSequence().IsActive()) << "the new choice bounces";
    // Long enough for both the fade and the bounce to end, so the values below are final ones,
    // compared with a small tolerance.
    StepFrames(30);
    EXPECT_FALSE(first->isSelected());
    EXPECT_NEAR(first->checkmark()->color().a, 0, 1e-3f) << "the old choice's mark faded out";
    EXPECT_TRUE(second->isSelected());
    EXPECT_NEAR(second->checkmark()->color().a, 1, 1e-3f);
    EXPECT_NEAR(second->node().localScale().x, 1, 1e-3f) << "and bounced back to its size";
    // Two selections were made, but the button was already in place for the second and must not
    // come in again.
    EXPECT_EQ(window->pickButtonAppearances(), 1) << "the pick button comes in once";
    EXPECT_FALSE(pick.answered) << "selecting is not picking";
    Shot("choose_reward_window_selected");

    // What an event's window flies from the card: a copy of its reward that takes no taps.
    platform::scene::Node* flight = second->CreateFlightVisual();
    ASSERT_NE(flight, nullptr);
    const platform::scene::Node* holder = second->node().FindChildRecursive("Reward");
    // Sharing the parent and position of the card's own reward makes the copy start exactly over
    // it.
    EXPECT_EQ(flight->parent(), holder->parent());
    EXPECT_NEAR(flight->position().x, holder->position().x, 1e-3f);
    EXPECT_NEAR(flight->position().y, holder->position().y, 1e-3f);
    ASSERT_NE(flight->GetComponent<platform::ui::CanvasGroup>(), nullptr);
    EXPECT_FALSE(flight->GetComponent<platform::ui::CanvasGroup>()->blocksRaycasts);
    const auto* copiedIcon = flight->Find("View/Icon")->GetComponent<platform::ui::Image>();
    const auto* cardIcon = holder->Find("View/Icon")->GetComponent<platform::ui::Image>();
    ASSERT_NE(copiedIcon->sprite(), nullptr);
    // The pictures are matched by sprite name, so the copy need not share the sprite object.
    EXPECT_EQ(copiedIcon->sprite()->name, cardIcon->sprite()->name);
    // The copy belongs to the caller, here the test, and is removed before the pick goes on.
    platform::scene::Object::Destroy(flight);

    TapNode(window->pickButton()->node());
    EXPECT_TRUE(StepUntil([this] { return IsGone<Orders::ChooseYourRewardWindowData>(); }));
    EXPECT_TRUE(pick.answered);
    // Names the second card's reward, although the first was selected earlier. An empty id would
    // fail this comparison too.
    EXPECT_EQ(pick.id, std::optional<std::string>("CrystalItem2"));
}

TEST_P(OnTheMergeScreenWithGenerators, ClosingTheChooseWindowAnswersNone) {
    auto opener = sceneContainer().Resolve<Field::IChooseRewardWindowOpener>();
    Pick pick;
    opener->Open({Rewards::RewardData("StoneItem3", 1, "General")}, "", [&pick](const std::optional<std::string>& id) {
        pick.answered = true;
        pick.id = id;
    });
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Orders::ChooseYourRewardWindowData>(); }));
    StepFrames(20);
    auto* window = InWindows<Orders::ChooseYourRewardWindow>("ChooseYourRewardWindow");
    ASSERT_NE(window, nullptr);
    TapNode(*window->node().FindChildRecursive("Close"));
    EXPECT_TRUE(StepUntil([this] { return IsGone<Orders::ChooseYourRewardWindowData>(); }));
    // The window being gone and the answer being delivered need not fall in the same frame.
    StepFrames(10);
    EXPECT_TRUE(pick.answered) << "the caller is never left waiting";
    EXPECT_EQ(pick.id, std::nullopt);
}

// Runs each parameterized test twice. Both sizes are 9:16, so they differ in scale and not in
// shape; the tower test below keeps its own list of the same two.
INSTANTIATE_TEST_SUITE_P(Phones, OnTheMergeScreenWithGenerators,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// A generator handed out as a reward while the player is at the tower (the starter bonus's) is
// presented there, and its window lists what it makes with their pictures.
TEST(GeneratorWindowAtTheTower, ANewGeneratorListsItsProductsWithTheirPictures) {
    // A plain test takes no parameter, so it loops over the sizes with a new app for each pass and
    // ends one run before the next boots.
    for (const platform::Vector2 screen : {platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}}) {
        GeneratorWindowsApp app(screen);
        ASSERT_TRUE(app.BootToGameplay());
        Orders::GeneratorUpgradeWindow* window = app.OpenUpgrade("PyroCasketGenerator1");
        ASSERT_NE(window, nullptr);
        // The products come in during the reveal, so it is left to play out before they are
        // checked.
        app.StepFrames(60 * 4);
        app.Shot("generator_new_at_tower");
        ASSERT_EQ(window->productViews().size(), 4u);
        for (const Orders::GeneratorItemView* view : window->productViews()) {
            ASSERT_NE(view->icon()->sprite(), nullptr) << "each product shows its picture";
            // Holds only if the view and all its parents are active, which a check of the view
            // alone would not show.
            EXPECT_TRUE(view->node().activeInHierarchy());
        }
        app.EndRun();
    }
}

// The game's tables with the treasure chest turned into a player-pick generator.
std::filesystem::path PlayerPickResources(const std::filesystem::path& into) {
    // The edit is made on a copy, so the game's own tables stay as they are for the other tests.
    const std::filesystem::path source = testsupport::SourceDir() / "Orchardy" / "Resources";
    std::filesystem::copy(source, into, std::filesystem::copy_options::recursive);
    const std::filesystem::path table = into / "Data" / "generatorConfigs.json";
    // The stream is a temporary closed at the end of this statement, which leaves the file free to
    // be rewritten below. The writing stream likewise closes before the path is returned.
    nlohmann::json rows = nlohmann::json::parse(std::ifstream(table));
    for (auto& row : rows)
        if (row["generatorId"] == "TreasureChest1") row["selectionMode"] = "PlayerPick";
    std::ofstream(table) << rows.dump(1);
    return into;
}

TEST(PlayerPickGenerator, APickReplacesTheChestInItsOwnCellAndAClosedWindowLeavesIt) {
    GeneratorWindowsApp app({720, 1280});
    // Must be set before the boot, which is when the tables are read.
    app.resourcesDir = PlayerPickResources(app.dir.path() / "resources");
    app.BootToMergeScreen();
    // A fatal failure inside the boot returns from that function alone, so this test has to ask
    // for it and stop by itself.
    if (testing::Test::HasFatalFailure()) return;
    Field::HexCell* chest = app.Place("TreasureChest1");
    ASSERT_NE(chest, nullptr);
    // Remembers the item itself, so the check after closing tells the same chest from a new one
    // with the same id.
    const auto chestItem = chest->itemReactive();

    // Tapped twice: selected, then triggered.
    app.Tap(*chest);
    app.Tap(*chest);
    ASSERT_TRUE(app.StepUntil([&app] { return app.IsOpen<Orders::ChooseYourRewardWindowData>(); })) << "the chest asks";
    app.StepFrames(20);
    auto* window = app.InWindows<Orders::ChooseYourRewardWindow>("ChooseYourRewardWindow");
    ASSERT_NE(window, nullptr);
    app.TapNode(*window->node().FindChildRecursive("Close"));
    ASSERT_TRUE(app.StepUntil([&app] { return app.IsGone<Orders::ChooseYourRewardWindowData>(); }));
    app.StepFrames(20);
    EXPECT_EQ(chest->itemReactive(), chestItem) << "no pick, no product: the chest stays";

    // One tap is enough this time, as the chest is still selected from before.
    app.Tap(*chest);
    ASSERT_TRUE(app.StepUntil([&app] { return app.IsOpen<Orders::ChooseYourRewardWindowData>(); }));
    app.StepFrames(20);
    window = app.InWindows<Orders::ChooseYourRewardWindow>("ChooseYourRewardWindow");
    ASSERT_NE(window, nullptr);
    Orders::ChooseYourRewardCardView* card = window->cards()[1].get();
    // Copied out now because the card goes with the window. The test does not fix which rewards
    // the chest offers, so the expected id is read from the card.
    const std::string chosen = card->reward().id();
    app.TapNode(card->button()->node());
    // The pick button appears after a first selection, so it needs this time before it can be
    // tapped.
    app.StepFrames(30);
    app.TapNode(window->pickButton()->node());
    ASSERT_TRUE(app.StepUntil([&app] { return app.IsGone<Orders::ChooseYourRewardWindowData>(); }));
    // A second for the chosen item to take the chest's place on the field.
    app.StepFrames(60);
    ASSERT_TRUE(chest->hasItem());
    EXPECT_EQ(chest->itemReactive()->descriptor().id, chosen) << "the pick stands where the chest stood";
    app.EndRun();
}

} // namespace
