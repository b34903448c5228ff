/*
 * Checks the book's section view, its slots and its claimed mark by building a small section from
 * JSON and reading the state of the resulting nodes. SectionWorld supplies the parts: Chain adds
 * items, Section spawns the view, and Data bundles the items for Setup, so the chains have to be
 * added before Data is called. Tests then pass hand-written evaluations to Render, without
 * starting a traveler event. Animations are checked by stepping time with Play and looking between
 * the steps, and slot claims end up in a list on the world.
 */
#include "BookWorld.h"

#include "events/mini_merge/traveler/book/MiniMergeBookGlow.h"
#include "events/mini_merge/traveler/book/MiniMergeClaimedMark.h"

#include "mini_merge/config/MiniMergeItemConfig.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/scene/NodeLookup.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace booktest;
using MM::MiniMergeCollectionsSectionView;
using MM::MiniMergeCollectionsSlotView;
using SlotState = MM::MiniMergeTravelerCollectionsState::SlotState;
using Item = Orchardy::Scripts::MiniMerge::MiniMergeItemConfig;

TEST(MiniMergeCollectionsSectionView, SplitsAKeyIntoWordsAtItsCapitals) {
    // A space goes before a capital that follows a small letter, and before the last capital of a
    // run when a small letter comes next: XLBox splits before the B, while ABC stays whole. A
    // digit opens no gap, so Page2Go is left together, and the case of the letters does not
    // change.
    const std::pair<const char*, const char*> cases[] = {
        {"RoyalJewels", "Royal Jewels"}, {"XLBox", "XL Box"}, {"mm_shell", "mm_shell"}, {"", ""},
        {"seaShellsByTheShore", "sea Shells By The Shore"}, {"ABC", "ABC"}, {"A", "A"}, {"HTMLPage2Go", "HTML Page2Go"}};
    for (const auto& [key, words] : cases) EXPECT_EQ(MiniMergeCollectionsSectionView::SplitWords(key), words) << key;
}

// A section whose slot host is 1000 wide with insets of 20 and a spacing of
// 10, over the shipped 100 x 120 slot.
constexpr const char* kFixedSection = R"({"name": "FixedSection", "components": [{"type": "RectTransform", "sizeDelta": [1000, 600]},
  {"type": "MiniMergeCollectionsSectionView", "categoryName": "Title", "progressBar": "Bar", "slotsHost": "Slots",
   "slotTemplate": "events/mini_merge/traveler/MiniMergeCollectionsSlot", "lastSlotTemplate": "events/mini_merge/traveler/MiniMergeCollectionsLastSlot",
   "bundleRoot": "Bundle", "bundleAura": "Bundle/Aura", "bundleGlow": "Bundle/Glow",
   "bundleRewardViews": ["Bundle/R0", "Bundle/R1"], "bundleChecks": ["Bundle/C0", "Bundle/C1"]}],
  "children": [
    {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "RectProgressBar", "fill": "Fill", "progressText": "Value"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                  {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Slots", "components": [{"type": "RectTransform", "sizeDelta": [WIDTH, 0]},
      {"type": "GridLayoutGroup", "cellSize": [77, 88], "spacing": [10, 10], "padding": [20, 20, 0, 0]}]},
    {"name": "Bundle", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Aura", "components": [{"type": "RectTransform"}]},
      {"name": "Glow", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "MiniMergeBookGlow"}]},
      {"name": "R0", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "RewardViewHolder"}]},
      {"name": "R1", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "RewardViewHolder"}]},
      {"name": "C0", "components": [{"type": "RectTransform"}]},
      {"name": "C1", "components": [{"type": "RectTransform"}]}]}]})";

// Owns everything the view data points at: the items, and the list its claim callback writes to.
// The world therefore has to outlive any use of that data.
struct SectionWorld : BookWorld {
    MiniMergeCollectionsSectionView* Section(int hostWidth = 1000) {
        std::string json = kFixedSection;
        // Replaces the five letters of the placeholder in the slot host's sizeDelta, so 1000 gives
        // [1000, 0]. The width is also part of the template's name, which keeps sections of
        // different widths apart.
        json.replace(json.find("WIDTH"), 5, std::to_string(hostWidth));
        platform::scene::Node* made = Spawn("FixedSection" + std::to_string(hostWidth), json);
        made->SetParent(canvas, false);
        auto* view = made->GetComponent<MiniMergeCollectionsSectionView>();
        view->CollapseGrid();
        return view;
    }
    // A chain of `count` items "<category>_<level>".
    void Chain(const std::string& category, int count) {
        // Levels start at 1, and items are appended to those of earlier chains.
        for (int level = 1; level <= count; ++level) {
            auto& item = items.emplace_back();
            item.descriptor.id = category + "_" + std::to_string(level);
            item.descriptor.categoryId = category;
            item.descriptor.lvl = level;
            item.sprite = "mm_book_icon";
        }
        // The end is a position in the whole list, not within the chain: 7 items followed by 5
        // give the ends 6 and 11. It is taken from the total size, so a chain needs at least one
        // item.
        ends.insert(static_cast<int>(items.size()) - 1);
    }
    // The bundle is borrowed, not copied, at this point: the caller keeps the vector alive. Null
    // means that no bundle is passed at all, which differs from passing an empty one.
    MM::MiniMergeCollectionsSectionViewData Data(const std::vector<Rewards::RewardData>* bundle = nullptr) {
        MM::MiniMergeCollectionsSectionViewData data;
        data.sectionKey = "RoyalJewels";
        for (const auto& item : items) data.items.push_back(&item);
        data.chainEndIndices = ends;
        data.bundleRewards = bundle;
        data.onSlotClaim = [this](const std::string& id, platform::Vector2) { claims.push_back(id); };
        return data;
    }
    // A deque because Data hands out pointers to the items: adding at its end leaves the existing
    // elements where they are, whereas a growing vector would move them.
    std::deque<Item> items;
    std::set<int> ends;
    std::vector<std::string> claims;
};

TEST(MiniMergeCollectionsSectionView, BuildsOneSlotPerItemWithTheLastSlotAtEveryChainEndInFiveColumns) {
    SectionWorld world;
    world.Chain("ruby", 7);
    world.Chain("opal", 5);
    MiniMergeCollectionsSectionView* section = world.Section();
    section->Setup(world.Data());

    ASSERT_EQ(section->slots().size(), 12u);
    std::string looks;
    // The Crown node tells the two templates apart: a slot that has one was made from the
    // last-slot template.
    for (const auto& slot : section->slots()) looks += slot.get()->node().Find("Crown") ? 'L' : '.';
    EXPECT_EQ(looks, "......L....L") << "positions 6 and 11 end their chains";
    // Node names count from 1 and positions from 0.
    EXPECT_EQ(section->slots()[6].get()->node().name(), "Slot7");
    EXPECT_EQ(section->categoryName()->text(), "Royal Jewels") << "no title: the key in words";

    auto* grid = section->slotsHost()->GetComponent<platform::ui::GridLayoutGroup>();
    // Five columns have four gaps of 10 between them, and the two insets take 40 more, so 920 is
    // left and each cell is 184 wide. The height keeps the template's proportions: 184 x 120 / 100
    // = 220.8.
    EXPECT_EQ(grid->constraint, platform::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 5);
    EXPECT_FLOAT_EQ(grid->cellSize.x, 184.0f) << "(1000 - 40 - 40) / 5";
    EXPECT_FLOAT_EQ(grid->cellSize.y, 220.8f) << "the slot template's 100 x 120";
    // Fitting changes the grid's cellSize but not the remembered size from the JSON, which the
    // view falls back on when it cannot fit.
    EXPECT_EQ(section->authoredCellSize(), (platform::Vector2{77, 88}));
}

TEST(MiniMergeCollectionsSectionView, AHostWithNoWidthKeepsTheAuthoredCellSizeAndSaysSoOnce) {
    SectionWorld world;
    world.Chain("ruby", 3);
    // With a width of 0, the same sum would give (0 - 40 - 40) / 5 = -16, a negative cell, so the
    // view must not fit the grid here.
    MiniMergeCollectionsSectionView* section = world.Section(0);
    // Cleared just before Setup, so the count below covers only what Setup logs.
    platform::Log::ClearRecent();
    section->Setup(world.Data());
    auto* grid = section->slotsHost()->GetComponent<platform::ui::GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, (platform::Vector2{77, 88}));
    EXPECT_EQ(testsupport::LogLinesWith("the slot host has no width yet"), 1);
    EXPECT_EQ(section->slots().size(), 3u);
}

TEST(MiniMergeCollectionsSectionView, RendersSlotStatesAndRefusesAnEvaluationOfAnotherSize) {
    SectionWorld world;
    world.Chain("ruby", 3);
    MiniMergeCollectionsSectionView* section = world.Section();
    section->Setup(world.Data());
    MM::MiniMergeTravelerCollectionsState::Section evaluated;
    evaluated.key = "RoyalJewels";
    evaluated.itemCount = 3;
    evaluated.discoveredCount = 2;
    // One slot for each state, in the order of the items, so a single render covers all three
    // looks.
    evaluated.slots = {{"ruby_1", SlotState::SlotClaimed}, {"ruby_2", SlotState::ClaimableSlot}, {"ruby_3", SlotState::Locked}};
    section->Render(evaluated);

    // Joins the name of each visible part, so a slot showing two at once, such as "?icon", fails
    // the comparison too. The reward counts only when its button is both active and interactable.
    const auto look = [](MiniMergeCollectionsSlotView* slot) {
        return std::string(slot->unknownBg()->activeSelf() ? "?" : "") + (slot->icon()->node().activeSelf() ? "icon" : "") +
               (slot->rewardButton()->node().activeSelf() && slot->rewardButton()->interactable() ? "reward" : "");
    };
    EXPECT_EQ(look(section->slots()[0].get()), "icon");
    EXPECT_EQ(look(section->slots()[1].get()), "reward");
    EXPECT_EQ(look(section->slots()[2].get()), "?");
    EXPECT_TRUE(section->slots()[1].get()->isHopping());
    EXPECT_EQ(section->progressBar()->value(), 2);
    EXPECT_EQ(section->progressBar()->maxValue(), 3);

    platform::Log::ClearRecent();
    // Besides losing a slot, the copy turns the first one to Locked. Had Render painted the slots
    // that still match, that slot would read "?", so an unchanged "icon" shows the whole
    // evaluation was refused.
    auto shorter = evaluated;
    shorter.slots.pop_back();
    shorter.slots[0].state = SlotState::Locked;
    section->Render(shorter);
    EXPECT_EQ(testsupport::LogLinesWith("evaluated 2 slots but 3 are built"), 1);
    EXPECT_EQ(look(section->slots()[0].get()), "icon") << "nothing repainted";
}

TEST(MiniMergeCollectionsSectionView, ShowsAsManyBundleRewardsAsItHasViewsFor) {
    // The string has one sign per reward view, plus for active and minus for hidden; logged is the
    // expected number of warnings.
    struct Case {
        int rewards;
        std::string shown;
        int logged;
    };
    for (const Case& c : {Case{3, "++", 1}, Case{1, "+-", 0}, Case{2, "++", 0}}) {
        // A new world for each case, so no view or item is left over from the one before.
        SectionWorld world;
        world.Chain("ruby", 2);
        std::vector<Rewards::RewardData> bundle;
        for (int i = 0; i < c.rewards; ++i) bundle.emplace_back("GemCurrency", 5 + i, "GemCurrency");
        MiniMergeCollectionsSectionView* section = world.Section();
        platform::Log::ClearRecent();
        section->Setup(world.Data(&bundle));
        std::string shown;
        for (const auto& view : section->bundleRewardViews()) shown += view.get()->node().activeSelf() ? '+' : '-';
        EXPECT_EQ(shown, c.shown) << c.rewards << " rewards";
        // The text names 3 rewards, so it can match only in the first case; with one or two
        // rewards nothing is left without a view.
        EXPECT_EQ(testsupport::LogLinesWith("3 bundle rewards but 2 reward views"), c.logged);
        EXPECT_TRUE(section->bundleRoot()->activeSelf());
    }
    SectionWorld world;
    world.Chain("ruby", 2);
    // Empty but not null: the pointer is passed on, and the view has to look inside to find there
    // is nothing to show.
    const std::vector<Rewards::RewardData> none;
    MiniMergeCollectionsSectionView* section = world.Section();
    section->Setup(world.Data(&none));
    EXPECT_FALSE(section->bundleRoot()->activeSelf()) << "no bundle: no bundle block";
}

TEST(MiniMergeCollectionsSectionView, AHeldMarkSurvivesRendersUntilTheClaimedAnimationShowsIt) {
    SectionWorld world;
    world.Chain("ruby", 1);
    const std::vector<Rewards::RewardData> bundle{{"GemCurrency", 5, "GemCurrency"}};
    MiniMergeCollectionsSectionView* section = world.Section();
    section->Setup(world.Data(&bundle));
    MM::MiniMergeTravelerCollectionsState::Section evaluated;
    evaluated.key = "RoyalJewels";
    evaluated.slots = {{"ruby_1", SlotState::SlotClaimed}};
    evaluated.isBundleClaimable = true;
    section->Render(evaluated);
    EXPECT_TRUE(section->bundleAura()->activeSelf());
    EXPECT_TRUE(section->bundleGlow()->enabled());

    // The hold has to come before the render that reports the claim. Without it, that render could
    // fade the reward and show the check at once, ahead of the animation.
    section->HoldClaimedMark();
    evaluated.isBundleClaimable = false;
    evaluated.isBundleClaimed = true;
    section->Render(evaluated);
    // The hold covers only the claimed look. The aura follows isBundleClaimable and goes out with
    // this same render.
    auto* group = section->bundleRewardViews()[0].get()->node().GetComponent<platform::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "held: not yet shown as claimed";
    EXPECT_FALSE(section->bundleChecks()[0]->activeSelf());
    EXPECT_FALSE(section->bundleAura()->activeSelf());

    // The hold is released as soon as the animation starts, which is why it is checked before any
    // time has passed. The faded reward and the full-size check are read only after the animation
    // has ended.
    auto claimed = section->PlayClaimed();
    EXPECT_FALSE(section->isClaimedMarkHeld());
    world.Play(2);
    EXPECT_TRUE(claimed.IsCompleted());
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(section->bundleChecks()[0]->activeSelf());
    EXPECT_FLOAT_EQ(section->bundleChecks()[0]->localScale().x, 1.0f);
}

TEST(MiniMergeCollectionsSlotView, AClaimedSlotStopsHoppingAndRestsWhereItStarted) {
    SectionWorld world;
    world.Chain("ruby", 1);
    MiniMergeCollectionsSectionView* section = world.Section();
    section->Setup(world.Data());
    MiniMergeCollectionsSlotView* slot = section->slots()[0].get();
    platform::scene::Node& reward = slot->rewardButton()->node();
    // Read before the first render, since a claimable slot starts to hop and its position then no
    // longer tells where it rests.
    const platform::Vector3 rest = reward.localPosition();
    slot->Render(SlotState::ClaimableSlot);
    world.Play(0.5);
    EXPECT_NE(reward.localPosition().y, rest.y) << "hopping";

    // The callback only records the id, with no event behind it to change the slot, so the test
    // itself renders the claimed state next.
    Click(slot->rewardButton());
    EXPECT_EQ(world.claims, std::vector<std::string>{"ruby_1"});

    slot->Render(SlotState::SlotClaimed);
    EXPECT_FALSE(slot->isHopping());
    EXPECT_EQ(reward.localPosition(), rest);
    EXPECT_EQ(reward.localScale(), (platform::Vector3{1, 1, 1}));
    // The position was already right straight after the render. Letting a second pass shows that
    // no animation survived to move the node again.
    world.Play(1);
    EXPECT_EQ(reward.localPosition(), rest) << "no hop left running";
}

TEST(MiniMergeClaimedMark, ShowingUnclaimedAfterAClaimGivesTheRewardBack) {
    SectionWorld world;
    platform::scene::Node* holder = world.scene.CreateNode("Holder");
    auto* group = holder->AddComponent<platform::ui::CanvasGroup>();
    platform::scene::Node* check = world.scene.CreateNode("Check", holder);
    MM::MiniMergeClaimedMark::Show(group, check, true);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(static_cast<bool>(group->blocksRaycasts));
    EXPECT_TRUE(check->activeSelf());

    // Leaves the check as an interrupted scale animation would, at 0.3. Hiding it has to reset the
    // scale as well, or the next claim would show a small check.
    check->setLocalScale({0.3f, 0.3f, 1});
    MM::MiniMergeClaimedMark::Show(group, check, false);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(static_cast<bool>(group->blocksRaycasts));
    EXPECT_FALSE(check->activeSelf());
    EXPECT_EQ(check->localScale(), (platform::Vector3{1, 1, 1}));
}

TEST(MiniMergeClaimedMark, TheAcquisitionShakesBurstsFlashesAndPunchesThenLetsTheFlashGo) {
    SectionWorld world;
    platform::scene::Node* view = world.scene.CreateNode("View", world.canvas);
    view->AddComponent<platform::ui::RectTransform>();
    platform::scene::Node* flashNode = world.scene.CreateNode("Flash", view);
    flashNode->AddComponent<platform::ui::Image>();
    auto* flash = flashNode->AddComponent<MM::MiniMergeBookGlow>();
    // Switched off first, so that finding it enabled later can only come from the acquisition.
    flash->setEnabled(false);
    const platform::Vector3 start = view->localPosition();

    // The flash is not passed in; the call reaches it through the nodes it is given. The steps
    // below look at about 0.25 s, within the 0.4 s shake; 0.75 s, within the punch that ends at
    // 0.9 s; 1.25 s, when the task is complete but the flash still on; and 2.5 s, when it is off.
    auto played = MM::MiniMergeClaimedMark::PlayAcquisition(*view, {}, *world.canvas);
    world.Play(0.25);
    EXPECT_NE(view->localPosition().x, start.x) << "shaking on x";
    // Compared exactly, because the shake must leave y alone.
    EXPECT_EQ(view->localPosition().y, start.y);
    EXPECT_FALSE(flash->enabled()) << "the flash waits for the shake";
    world.Play(0.5);
    EXPECT_TRUE(flash->enabled());
    world.Play(0.5);
    // The task covers the shake and the punch but not the flash, so code that awaits it continues
    // while the flash is still lit.
    EXPECT_TRUE(played.IsCompleted()) << "0.4 s of shake and 0.5 s of punch";
    EXPECT_TRUE(flash->enabled()) << "on a second longer";
    world.Play(1.25);
    EXPECT_FALSE(flash->enabled());
}

} // namespace
