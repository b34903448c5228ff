/*
 * Checks the collections book from its rules and slot layout up to the button, the category
 * sections and the item slots, with real JSON templates and small fakes for remote config and
 * player level. BookWorld wires one item field, wallet, progress facade and container together,
 * and the tests change category states through it and read the result from the widgets. State
 * reaches a widget in two ways: what is set before Setup decides which templates and looks it
 * starts with, and later changes must arrive without another Setup. Claims are made by clicking
 * and then read back from the wallet, the broker or the progress facade.
 */
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"
#include "ui/widgets/WidgetWorld.h"

#include "progress/IPlayerProgressService.h"
#include "progress/collections/CategorySectionView.h"
#include "progress/collections/ItemSlotView.h"
#include "progress/collections/ProgressCollectionsButton.h"
#include "progress/collections/ProgressCollectionsComponents.h"
#include "progress/collections/ProgressCollectionsRules.h"
#include "progress/collections/TabPageView.h"
#include "progress/tables/ProgressCollectionsRepository.h"

#include "analytics/messages/CollectionsCategoryRewardClaimAnalyticMessage.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using MergeField::CategoryState;
using Progress::CategorySlotLayout;
using Progress::ProgressCollectionsGate;
using Progress::ProgressCollectionsRules;

// Answers with the caller's default for a key that is not in its maps, so a test that sets nothing
// sees the defaults of the code under test. Doubles, strings and remote texts can't be set here
// and fall back in every case.
class FakeRemoteConfig final : public Core::IRemoteConfigService {
public:
    bool GetBoolValue(const std::string& key, bool d) const override {
        const auto it = bools.find(key);
        return it == bools.end() ? d : it->second;
    }
    int64_t GetLongValue(const std::string& key, int64_t d) const override {
        const auto it = longs.find(key);
        return it == longs.end() ? d : it->second;
    }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    std::map<std::string, bool> bools;
    std::map<std::string, int64_t> longs;
};

// Starts at level 1. Changing the property after a widget's Setup is how the tests play a
// level-up.
class FakeLevel final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::ReactiveProperty<int> level{1};
};

// Serves the collections table and leaves the rest to the stub. It owns the parsed repository and
// hands out a reference, which is valid for as long as this object lives.
class BookData final : public testsupport::StaticDataStub {
public:
    explicit BookData(const std::string& table)
        : _table(testsupport::LoadTable<Progress::ProgressCollectionsRepository>(table)) {}
    const Progress::ProgressCollectionsRepository& progressCollectionsConfig() const override { return *_table; }

private:
    std::unique_ptr<Progress::ProgressCollectionsRepository> _table;
};

// Leaf: 4 levels in the garden; BakedGoods: 12 in the kitchen; Basket: a
// generator of 2; Pebble: 3 levels no tab lists.
const char* kTable = R"([
  {"tab1": "Garden", "tab2": "Kitchen", "tab3": "Tools"},
  {"tab1": "Leaf", "tab2": "BakedGoods", "tab3": "Basket"},
  {"tab1": "Nowhere"}
])";

// Builds the categories that kTable refers to, plus Pebble, which it leaves out. "Nowhere" goes
// the other way: it is in the table and has no category here.
std::shared_ptr<MergeField::MergeFieldConfig> BookField() {
    auto config = std::make_shared<MergeField::MergeFieldConfig>();
    for (auto [id, levels, type] : {std::tuple{"Leaf", 4, MergeField::EItemType::Item},
                                    std::tuple{"BakedGoods", 12, MergeField::EItemType::Item},
                                    std::tuple{"Basket", 2, MergeField::EItemType::Generator},
                                    std::tuple{"Pebble", 3, MergeField::EItemType::Item}}) {
        auto category = std::make_shared<MergeField::ItemCategoryConfig>();
        category->id = id;
        category->type = type;
        for (int level = 1; level <= levels; ++level) {
            auto item = std::make_shared<MergeField::ItemConfig>();
            // Category id and level are joined without a separator, as in Leaf1 or BakedGoods12.
            // Tests pass these ids to SetItemCount, so the two must match.
            item->descriptor.id = std::string(id) + std::to_string(level);
            item->descriptor.categoryId = id;
            item->descriptor.lvl = level;
            item->descriptor.type = type;
            item->sprite = "items/" + item->descriptor.id;
            category->itemConfigs.push_back(item);
        }
        config->categoryConfigs.push_back(category);
    }
    // Comes after the loop so that the rebuilt list covers all four categories.
    config->RebuildItemConfigs();
    return config;
}

// The base class brings the loop, the templates and the component registry, and is complete before
// these members are built, so they may use it. The broker is declared ahead of the wallet because
// the wallet is given its address.
struct BookWorld : widgettest::WidgetWorld {
    rx::MessageBroker broker;
    std::shared_ptr<MergeField::MergeFieldConfig> field = BookField();
    std::shared_ptr<Rewards::CurrencyService> wallet = std::make_shared<Rewards::CurrencyService>(&loop, &broker);
    // Empty until the constructor body, which loads the wallet's defaults first and then builds
    // the facade on that wallet.
    std::shared_ptr<MergeField::ItemProgressServiceFacade> progress;
    std::shared_ptr<BookData> data = std::make_shared<BookData>(kTable);
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    platform::scene::Node* canvasNode = nullptr;
    // What the game's container hands the sections it injects: the templates and the broker.
    di::Container game;

    BookWorld() {
        wallet->LoadDefaults();
        // The registry is a plain member of the base, so the deleter does nothing: the container
        // must not free it.
        game.BindInstance(std::shared_ptr<platform::scene::TemplateRegistry>(&templates, [](auto*) {}));
        // The aliasing constructor with an empty owner gives a pointer to the broker that owns
        // nothing. It serves the same end as the empty deleter above, and again the world must
        // outlive the users.
        game.BindInstance(std::shared_ptr<rx::MessageBroker>(std::shared_ptr<void>(), &broker));
        game.Start(loop);
        progress = std::make_shared<MergeField::ItemProgressServiceFacade>(field, wallet);
        // The templates name their components by type in JSON, so the types are registered before
        // any template is loaded or instantiated.
        Progress::RegisterProgressCollectionsComponents(components);
        const auto folder = testsupport::SourceDir() / "assets" / "progress" / "collections";
        for (const char* name : {"CategorySection", "ItemSlot", "ItemSlotRewarded", "LastItemSlot", "LastItemSlotRewarded",
                                 "ProgressCollectionsButton"}) {
            // The key repeats the folder path, and Button() and Section() instantiate by the same
            // key. A template that a widget needs must therefore be in this list.
            const auto loaded = templates.LoadFile(std::string("progress/collections/") + name, folder / (std::string(name) + ".json"));
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }
        canvasNode = Spawn({{"name", "Canvas"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}}});
    }
    // The result is dereferenced without a check, so the id has to be one of the categories in
    // BookField().
    CategoryState& Category(const std::string& id) { return *progress->FindCategoryState(id); }
    // Levels count from 1, and each is unlocked before its reward is taken. The reward of the
    // category as a whole stays open, which the marker and completion tests rely on.
    void UnlockAndTake(const std::string& id, int levels) {
        for (int l = 1; l <= levels; ++l) {
            Category(id).UnlockItem(l);
            Category(id).TakeRewardFromItemOfLvl(l);
        }
    }
    // The tests put remote values in place before calling this. The level may still change
    // afterwards, and the button is expected to follow it.
    Progress::ProgressCollectionsButton* Button() {
        platform::scene::Node* canvasRoot = templates.Instantiate("progress/collections/ProgressCollectionsButton", *canvasNode);
        auto* button = canvasRoot->GetComponent<Progress::ProgressCollectionsButton>();
        button->Construct(progress, level, data, remote);
        button->Setup();
        return button;
    }
    // A section laid out in a page-wide container of 1000 units.
    Progress::CategorySectionView* Section(const std::string& id) {
        platform::scene::Node* made = templates.Instantiate("progress/collections/CategorySection", *canvasNode);
        auto* rect = made->GetComponent<platform::ui::RectTransform>();
        // The width has to be set before Setup, because the slots' sizes and positions are worked
        // out from it.
        rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, 1000);
        auto* section = made->GetComponent<Progress::CategorySectionView>();
        // Injection comes before Setup, which creates the slots from the injected templates. The
        // broker it brings is the one the tests listen on.
        game.Inject(*section);
        // Category states should be in place by now, as each slot's template is picked from the
        // state of its level.
        section->Setup({id, progress, field, nullptr, nullptr});
        return section;
    }
};

// Neither key is in the fake, so the button's own defaults decide: enabled, from level 3.
TEST(ProgressCollectionsGate, AbsentKeysShowTheButtonFromLevelThreeWithoutLeavingTheScreen) {
    BookWorld w;
    w.level->level.SetValue(2);
    Progress::ProgressCollectionsButton* button = w.Button();
    EXPECT_FALSE(button->node().activeSelf()) << "level 2";
    // Changes the level with no second Setup, so this shows that the button reacts while it is on
    // screen.
    w.level->level.SetValue(3);
    EXPECT_TRUE(button->node().activeSelf()) << "shown once level 3 is reached";
    w.level->level.SetValue(4);
    EXPECT_TRUE(button->node().activeSelf());
}

// An empty optional leaves the key out of the fake, which is different from storing a value. The
// rows show that the minimum is inclusive (5 hides at level 4 and shows at 5) and that it can be
// set below the default, as with level 1.
TEST(ProgressCollectionsGate, TheRemoteSwitchesDecide) {
    struct Case {
        std::optional<bool> enabled;
        std::optional<int64_t> minLevel;
        int level;
        bool shown;
    };
    const Case cases[] = {
        {false, std::nullopt, 10, false},
        {std::nullopt, 5, 4, false},
        {std::nullopt, 5, 5, true},
        {true, 1, 1, true},
    };
    for (const Case& c : cases) {
        BookWorld w;
        if (c.enabled) w.remote->bools["progress_collections_enabled"] = *c.enabled;
        if (c.minLevel) w.remote->longs["progress_collections_min_level"] = *c.minLevel;
        w.level->level.SetValue(c.level);
        EXPECT_EQ(w.Button()->node().activeSelf(), c.shown) << "level " << c.level;
    }
    // In the table's switched-off row the level is already 10 at Setup. Here it rises after Setup,
    // so a reaction to the level that forgot the switch would be caught.
    BookWorld off;
    off.remote->bools["progress_collections_enabled"] = false;
    Progress::ProgressCollectionsButton* button = off.Button();
    off.level->level.SetValue(50);
    EXPECT_FALSE(button->node().activeSelf()) << "switched off stays hidden at any level";
}

TEST(ProgressCollectionsMarkers, TheButtonsMarkerFollowsListedCategoriesUntilTheCategoryRewardIsTaken) {
    BookWorld w;
    w.level->level.SetValue(3);
    Progress::ProgressCollectionsButton* button = w.Button();
    EXPECT_FALSE(button->redDot()->activeSelf()) << "nothing discovered";
    // Pebble now has its category reward waiting, which would light the marker if a tab listed it.
    w.UnlockAndTake("Pebble", 3);
    EXPECT_FALSE(button->redDot()->activeSelf()) << "a category no tab lists is ignored";

    w.Category("Leaf").UnlockItem(1);
    EXPECT_TRUE(button->redDot()->activeSelf()) << "an item reward waits";
    // Takes all four item rewards, so from here the category reward alone keeps the marker on.
    w.UnlockAndTake("Leaf", 4);
    EXPECT_TRUE(button->redDot()->activeSelf()) << "every item reward taken, the category's still waits";
    EXPECT_TRUE(ProgressCollectionsRules::CanClaimCategory(w.Category("Leaf")));
    MergeField::ItemProgressServiceFacade::IterationCallback onAdded;
    // Two energy for each level: 4 levels x 2 = 8. Once it is collected nothing listed is waiting,
    // and the marker must go out at once.
    EXPECT_EQ(w.progress->CollectRewardForCategory("Leaf", onAdded), 8) << "4 levels pay 8 energy";
    EXPECT_FALSE(button->redDot()->activeSelf());
    EXPECT_TRUE(ProgressCollectionsRules::IsComplete(w.Category("Leaf")));
}

TEST(ProgressCollectionsRules, UnknownIdsAreLeftOutAndItemRewardsNeedTheSwitch) {
    BookWorld w;
    // The table is read by columns: the first row names the tabs and the rows below add category
    // ids. Garden therefore lists Leaf and Nowhere, while Kitchen and Tools have one id each.
    const auto& tabs = w.data->progressCollectionsConfig().configs();
    ASSERT_EQ(tabs.size(), 3u);
    const auto garden = ProgressCollectionsRules::StatesOf(tabs[0].categories, *w.progress, "Garden");
    // An unknown id is dropped and leaves no null entry, so callers can use each state in the list
    // directly.
    ASSERT_EQ(garden.size(), 1u) << "\"Nowhere\" names no category";
    EXPECT_EQ(garden[0], w.progress->FindCategoryState("Leaf"));

    w.Category("Leaf").UnlockItem(1);
    // Item() takes a level counted from 1, not an index.
    const MergeField::IItemState& leaf1 = *w.Category("Leaf").Item(1);
    EXPECT_TRUE(ProgressCollectionsRules::CanClaimItem(leaf1, true));
    EXPECT_FALSE(ProgressCollectionsRules::CanClaimItem(leaf1, false)) << "rewards switched off";
    EXPECT_FALSE(ProgressCollectionsRules::CanClaimItem(*w.Category("Leaf").Item(2), true)) << "still locked";
    // Level 1 is unlocked but its reward is still there, and the count goes by rewards taken.
    EXPECT_EQ(ProgressCollectionsRules::TakenCount(w.Category("Leaf")), 0);
}

// A space goes before a capital that begins a new word. In "BBQSauce" the run BBQ stays whole and
// the split falls before the S, which a lowercase letter follows. A digit begins no word, and an
// empty id stays empty.
TEST(ProgressCollectionsRules, CategoryIdsReadAsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"BakedGoods", "Baked Goods"}, {"BBQSauce", "BBQ Sauce"}, {"Leaf", "Leaf"}, {"JamItem2", "Jam Item2"}, {"", ""}};
    for (const auto& [id, name] : cases) EXPECT_EQ(ProgressCollectionsRules::DisplayName(id), name) << id;
}

TEST(CategorySlotLayout, TwelveLevelsFillRowsOfFiveFiveAndTwo) {
    // Five columns have four gaps of 10 between them, so a slot is (1000 - 40) / 5 = 192 wide and,
    // at a ratio of 0.8, 192 / 0.8 = 240 high.
    const CategorySlotLayout layout = CategorySlotLayout::For(1000, {10, 20}, 0.8f, 12);
    EXPECT_FLOAT_EQ(layout.slotWidth, (1000 - 40) / 5.0f);
    EXPECT_FLOAT_EQ(layout.slotHeight, 192 / 0.8f);
    ASSERT_EQ(layout.positions.size(), 12u);
    std::map<float, int> rows;
    // Rows go downwards as negative y. Negating it makes the ordered map run from the top row to
    // the bottom one, with keys 0, 260 and 520, so begin() is the first row and rbegin() the last.
    for (const auto& p : layout.positions) ++rows[-p.y];
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ((std::vector<int>{rows.begin()->second, std::next(rows.begin())->second, rows.rbegin()->second}),
              (std::vector<int>{5, 5, 2}));
    // Level 12 has index 11: 11 / 5 gives row 2 and 11 % 5 gives column 1, hence x = 202 and y =
    // -520.
    EXPECT_FLOAT_EQ(layout.positions[11].x, 1 * (192 + 10)) << "level 12: second column";
    EXPECT_FLOAT_EQ(layout.positions[11].y, -2 * (240 + 20)) << "third row";
    // No gap follows the last row: 3 x 260 - 20 = 760.
    EXPECT_FLOAT_EQ(layout.containerHeight, 3 * (240 + 20) - 20);
}

// The target is h / 2 - y - v / 2, held between 0 and c - v. The first row gives 200 + 1000 - 400
// = 800. The second comes to -200 and is raised to 0, and the third to 2700 and is cut to 2200. In
// the last row c - v is negative, and the lower bound of 0 must win.
TEST(CollectionsScrollTarget, CentresTheSectionWithinTheScrollableRange) {
    struct Case {
        float h, y, v, c, target;
    };
    const Case cases[] = {
        {400, -1000, 800, 3000, 200 + 1000 - 400},  // centred
        {400, 0, 800, 3000, 0},                     // above the top: 0
        {400, -2900, 800, 3000, 2200},              // beyond the end: c − v
        {400, -600, 800, 500, 0},                   // content shorter than the viewport
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Progress::CollectionsScrollTarget(c.h, c.y, c.v, c.c), c.target);
}

TEST(CategorySectionView, TwelveLevelsUseTheLastTemplatesForLevelTwelveAndTheRewardedOnesWhileGemsWait) {
    BookWorld w;
    // Gives the section three kinds of level: 1 and 2 have a gem waiting, 3 is discovered without
    // being unlocked, and 4 to 12 are unknown.
    w.Category("BakedGoods").UnlockItem(1);
    w.Category("BakedGoods").UnlockItem(2);
    w.Category("BakedGoods").DiscoverItem(3);
    Progress::CategorySectionView* section = w.Section("BakedGoods");
    ASSERT_EQ(section->slots().size(), 12u);
    EXPECT_EQ(section->categoryName()->text(), "Baked Goods");
    const auto& slots = section->slots();
    // The plain template has no reward button and returns null for it, so the pointer is tested
    // before its node is read.
    EXPECT_TRUE(slots[0]->rewardButton() && slots[0]->rewardButton()->node().activeSelf()) << "level 1's gem";
    EXPECT_TRUE(slots[1]->rewardButton() && slots[1]->rewardButton()->node().activeSelf());
    EXPECT_EQ(slots[2]->rewardButton(), nullptr) << "a discovered level has the plain template";
    EXPECT_TRUE(slots[2]->itemIcon()->node().activeSelf());
    EXPECT_FLOAT_EQ(slots[2]->itemIcon()->color().a, 0.3f) << "only discovered: faint";
    EXPECT_FALSE(slots[3]->itemIcon()->node().activeSelf()) << "unknown";
    EXPECT_TRUE(slots[3]->unknownBgImage()->node().activeSelf());
    // The "Top" node tells the two last-level templates from the ordinary ones. Level 11 is
    // checked too, so that the mark can't slip to the slot before.
    EXPECT_NE(slots[11]->node().Find("Top"), nullptr) << "level 12 has the chain top's mark";
    EXPECT_EQ(slots[10]->node().Find("Top"), nullptr);
    // Node names count from 1 like the levels, so index 11 is ItemSlot_12.
    EXPECT_EQ(slots[11]->node().name(), "ItemSlot_12");

    const float w0 = slots[0]->node().GetComponent<platform::ui::RectTransform>()->rect().width;
    const float h0 = slots[0]->node().GetComponent<platform::ui::RectTransform>()->rect().height;
    const float height = section->itemSlotContainer()->GetComponent<platform::ui::RectTransform>()->rect().height;
    // Twelve slots make three rows, and the container ends at the last one without a trailing gap.
    EXPECT_FLOAT_EQ(height, 3 * (h0 + section->spacing().y) - section->spacing().y);
    // The section is 1000 wide and its margins take 40. Five columns then share 960 less four
    // gaps.
    EXPECT_FLOAT_EQ(w0, (960 - 4 * section->spacing().x) / 5) << "the container is the section less its margins";

    // Claiming level 1: its gem is promised, the slot shows the item, the bar moves 0 → 1 over a second.
    Rewards::ICurrencyStorage& gems = w.wallet->gemsStorage();
    const int before = gems.amount();
    widgettest::Click(*slots[0]->rewardButton());
    // The amount rises within the click itself, before any frame is stepped.
    EXPECT_EQ(gems.amount(), before + 1);
    EXPECT_FALSE(slots[0]->rewardButton()->node().activeSelf());
    EXPECT_TRUE(slots[0]->itemIcon()->node().activeSelf());
    EXPECT_FLOAT_EQ(slots[0]->itemIcon()->color().a, 1.0f);
    w.StepSeconds(0.5f);
    const float midway = section->progressBar()->GetShownValue();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f) << "from the shown value, not at once";
    // Brings the time to 1.2 s, safely past the one-second move, so that the bar has settled on
    // its end value.
    w.StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(section->progressBar()->GetShownValue(), 1.0f);
}

TEST(CategorySectionView, ACompletedCategoryPaysTwiceItsLevelsInEnergyOnceAndShowsTheCompleteLook) {
    BookWorld w;
    // Leaves nothing to claim in the section but the category reward.
    w.UnlockAndTake("Leaf", 4);
    std::vector<std::string> claimed;
    // The section got this same broker through the container, so a claim made in it is heard here.
    auto watch = w.broker.Receive<Analytics::AnalyticMessages::Global::CollectionsCategoryRewardClaimAnalyticMessage>().Subscribe(
        [&](const auto& m) { claimed.push_back(m.itemType()); });
    Progress::CategorySectionView* section = w.Section("Leaf");
    ASSERT_TRUE(section->rewardButton()->interactable());
    // The aura marks a reward that waits and the checkmark one that was taken. The click below has
    // to swap them.
    EXPECT_TRUE(section->aura()->activeSelf());
    EXPECT_FALSE(section->checkmark()->activeSelf());

    auto& energy = w.wallet->energyStorage();
    const int before = energy.amount();
    widgettest::Click(*section->rewardButton());
    // The second click must neither pay nor publish again. Paying twice would add 16, and a second
    // message would leave two entries in claimed.
    widgettest::Click(*section->rewardButton());
    EXPECT_EQ(energy.amount(), before + 8) << "once";
    EXPECT_EQ(claimed, std::vector<std::string>{"Leaf"});
    EXPECT_TRUE(section->checkmark()->activeSelf());
    EXPECT_FALSE(section->aura()->activeSelf());
    EXPECT_FALSE(section->rewardButton()->node().activeSelf());
}

TEST(CategorySectionView, WithRewardsOffAnUnlockedLevelOffersNoGem) {
    BookWorld w;
    // Switched off before the section is built, so Setup already sees it.
    w.progress->rewardsEnabled(false);
    w.Category("Leaf").UnlockItem(1);
    Progress::CategorySectionView* section = w.Section("Leaf");
    Progress::ItemSlotView* slot = section->slots()[0].get();
    // The template follows the level's state alone, so the rewarded one is used even now. The
    // switch then hides the button inside it and shows the item instead.
    ASSERT_NE(slot->rewardButton(), nullptr) << "the rewarded template, by the level's state";
    EXPECT_FALSE(slot->rewardButton()->node().activeSelf());
    EXPECT_TRUE(slot->itemIcon()->node().activeSelf());
    EXPECT_FALSE(section->rewardButton()->interactable()) << "no category reward before every gem";
}

TEST(ItemSlotView, OnlyAGeneratorShowsItsInfoButtonAndTheBookHidesTheCounter) {
    BookWorld w;
    w.Category("Basket").UnlockItem(1);
    w.Category("Leaf").UnlockItem(1);
    // With the rewards taken the slots show their item and not a gem. Leaf has the same state as
    // Basket, so the item type is what makes the difference for the info button.
    w.Category("Basket").TakeRewardFromItemOfLvl(1);
    w.Category("Leaf").TakeRewardFromItemOfLvl(1);
    // Gives the item a count of 3, so that the hidden counter below is due to the mode and not to
    // a count of zero.
    w.progress->SetItemCount("Basket1", {1, 2, 0});
    Progress::CategorySectionView* baskets = w.Section("Basket");
    Progress::CategorySectionView* leaves = w.Section("Leaf");
    EXPECT_TRUE(baskets->slots()[0]->infoButton()->node().activeSelf());
    EXPECT_FALSE(leaves->slots()[0]->infoButton()->node().activeSelf());
    EXPECT_FALSE(baskets->slots()[0]->counter()->activeSelf()) << "the book's counter mode is None";
}

TEST(ItemSlotView, WithTheTotalCounterTheCountShowsAndItsButtonNeedsCopiesOnTheField) {
    BookWorld w;
    w.Category("Leaf").UnlockItem(1);
    w.Category("Leaf").TakeRewardFromItemOfLvl(1);
    // The total is the sum, here 0 + 2 + 0 = 2. The first number is the copies on the field, and
    // the button depends on that one alone.
    w.progress->SetItemCount("Leaf1", {0, 2, 0});
    // Creates the slot directly from its template, as the sections use the mode without a counter.
    // Its data must then be filled in by hand.
    platform::scene::Node* made = w.templates.Instantiate("progress/collections/ItemSlot", *w.canvasNode);
    auto* slot = made->GetComponent<Progress::ItemSlotView>();
    Progress::ItemSlotViewData data;
    data.itemId = "Leaf1";
    data.itemProgressService = w.progress;
    data.mergeFieldConfig = w.field;
    data.itemState = w.Category("Leaf").Item(1);
    data.counterMode = Progress::EItemSlotCounterMode::Total;
    std::vector<std::string> clicked;
    data.onCounterClicked = [&](const std::string& id) { clicked.push_back(id); };
    slot->Setup(data);
    EXPECT_TRUE(slot->counter()->activeSelf());
    EXPECT_EQ(slot->counterText()->text(), "2");
    EXPECT_FALSE(slot->counterButton()->interactable()) << "none on the field";
    // The slot was set up once and has to pick up the new count by itself: 1 + 2 + 0 = 3, with one
    // copy on the field.
    w.progress->SetItemCount("Leaf1", {1, 2, 0});
    EXPECT_EQ(slot->counterText()->text(), "3");
    EXPECT_TRUE(slot->counterButton()->interactable());
    w.progress->SetItemCount("Leaf1", {0, 0, 0});
    EXPECT_FALSE(slot->counter()->activeSelf()) << "a total below 1 hides the count";
}

TEST(SimpleItemSlotView, ShowsThePictureByTheState) {
    BookWorld w;
    // A minimal slot in place of a template file. The component's fields name child nodes
    // ("itemIcon" points to "Icon"), so the names must agree with those under "children".
    const nlohmann::json view = {
        {"name", "Simple"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "SimpleItemSlotView"}, {"itemIcon", "Icon"}, {"defaultBgImage", "Bg"}, {"unknownBgImage", "Unknown"}}}},
        {"children",
         {{{"name", "Bg"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
          {{"name", "Unknown"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
          {{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}};
    using MergeField::EItemState;
    struct Case {
        EItemState state;
        bool icon, unknown;
        float alpha;
    };
    // Discovered alone gives a faint icon, and Unlocked added to it gives a full one. The alpha in
    // the first row is not read, as that case shows no icon.
    const Case cases[] = {{EItemState::None, false, true, 1},
                          {EItemState::Discovered, true, false, 0.3f},
                          {EItemState::Discovered | EItemState::Unlocked, true, false, 1}};
    for (const Case& c : cases) {
        auto* slot = w.Spawn(view)->GetComponent<Progress::SimpleItemSlotView>();
        slot->Setup({nullptr, c.state});
        EXPECT_EQ(slot->itemIcon()->node().activeSelf(), c.icon);
        EXPECT_EQ(slot->unknownBgImage()->node().activeSelf(), c.unknown);
        if (c.icon) {
            EXPECT_FLOAT_EQ(slot->itemIcon()->color().a, c.alpha);
        }
    }
}

} // namespace
