/*
 * Checks the two windows that list what a chest or a quest box can drop. Each test opens a window
 * through DropWorld with a hand-built generator config, lets the world step once, and then reads
 * the slots, texts and sizes. Progress that affects a slot's picture or counter is set before
 * opening. The product list has a hole in it on purpose, and the expected lists and counts in the
 * tests depend on that.
 */
#include "DetailsWorld.h"

#include "orders/windows/ChestDropDetailsWindow.h"
#include "orders/windows/DropVariantSlotView.h"
#include "orders/windows/DropVariantsSectionView.h"
#include "orders/windows/ProducesSectionView.h"
#include "orders/windows/QuestBoxDetailsWindow.h"
#include "progress/collections/ItemSlotView.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace detailstest;
using Orders::ChestDropDetailsWindow;
using Orders::QuestBoxDetailsWindow;

// A chest made by hand, not taken from the table, where Crate2 makes only Pebble1. The id still
// matters: opening the window marks that crate as discovered. Variants 0, 2 and 3 are filled and 1
// stays at its default, and the chances 50, 12.5 and 37.5 add up to 100.
MergeField::GeneratorConfig Chest(MergeField::ESelectionMode mode = MergeField::ESelectionMode::Random) {
    MergeField::GeneratorConfig config;
    config.id = "Crate2";
    config.charges = 7;
    config.kind = MergeField::EGeneratorKind::Chest;
    config.selectionMode = mode;
    config.productVariants[0] = {"Leaf1", 50};
    config.productVariants[2] = {"Seed2", 12.5f};  // after a gap
    config.productVariants[3] = {"Pebble2", 37.5f};
    return config;
}

// Opens either window with its data already set, so that a test can go straight to its checks.
struct DropWorld : DetailsWorld {
    // counted says whether the opener wants the charges shown in place of the explainer. The world
    // steps once after Setup, before sizes and positions are read.
    ChestDropDetailsWindow* OpenChest(const MergeField::GeneratorConfig& config, bool counted) {
        auto* window = Make<ChestDropDetailsWindow>("ChestDropDetailsWindow");
        EXPECT_NE(window, nullptr);
        window->Setup(Orders::ChestDropDetailsWindowData(config, counted));
        Step(1);
        return window;
    }
    // The charges are passed apart from the config, whose own value is 7. A test that passes 4 and
    // reads "4" therefore proves which of the two is displayed.
    QuestBoxDetailsWindow* OpenQuestBox(int charges, std::optional<Quests::QuestProductionHint> hint) {
        auto* window = Make<QuestBoxDetailsWindow>("QuestBoxDetailsWindow");
        EXPECT_NE(window, nullptr);
        MergeField::GeneratorConfig config = Chest(MergeField::ESelectionMode::QuestHelper);
        window->Setup(Orders::QuestBoxDetailsWindowData(config, charges, std::move(hint)));
        Step(1);
        return window;
    }
    // Slot nodes are named after their item, such as ItemSlot_Leaf1. Returns null if the section
    // has no such node or the node is not a drop slot.
    static Orders::DropVariantSlotView* Drop(ChestDropDetailsWindow& window, const std::string& id) {
        platform::scene::Node* node = Find(window.variantsSectionView()->node(), "ItemSlot_" + id);
        return node ? node->GetComponent<Orders::DropVariantSlotView>() : nullptr;
    }
};

TEST(ChestDropDetailsWindow, EveryProductShowsWithItsChanceAndItsPictureOnceSeen) {
    DropWorld w;
    // Three products in three states: Leaf1 is unlocked, Pebble2 is discovered only, and Seed2 is
    // left untouched. They must show a solid, a faint and no picture.
    w.Category("Leaf").UnlockItem(1);
    w.Category("Pebble").DiscoverItem(2);
    ChestDropDetailsWindow* window = w.OpenChest(Chest(), true);
    EXPECT_EQ(window->variantsSectionView()->itemSlotViews().size(), 3u) << "the gap is skipped, not a stop";

    struct Case {
        const char* id;
        const char* chance;
        bool icon;
        float alpha;
    };
    // Chances carry one decimal even when whole, so 50 reads "50.0%". The alpha of Seed2 is a
    // filler, since it is compared only where a picture is expected.
    const Case cases[] = {{"Leaf1", "50.0%", true, 1.0f}, {"Seed2", "12.5%", false, 0}, {"Pebble2", "37.5%", true, 0.3f}};
    for (const Case& c : cases) {
        Orders::DropVariantSlotView* slot = DropWorld::Drop(*window, c.id);
        ASSERT_NE(slot, nullptr) << c.id;
        EXPECT_EQ(slot->chance()->text(), c.chance) << c.id;
        EXPECT_EQ(slot->itemIcon()->node().activeSelf(), c.icon) << c.id;
        // The default background comes and goes with the picture.
        EXPECT_EQ(slot->defaultBgImage()->node().activeSelf(), c.icon) << c.id;
        if (c.icon) {
            EXPECT_FLOAT_EQ(slot->itemIcon()->color().a, c.alpha) << c.id;
        }
    }
    // The chest's id is Crate2, hence level 2 of the Crate chain.
    EXPECT_TRUE(w.Category("Crate").Item(2)->isDiscovered()) << "looking at the chest counts as seeing it";
}

TEST(ChestDropDetailsWindow, TheChargesReplaceTheExplainerOnlyWhenTheOpenerCountsThem) {
    using MergeField::ESelectionMode;
    struct Case {
        ESelectionMode mode;
        bool counted;
        const char* explainer;
    };
    // The first case has no explainer text because the counted branch never reads it. The other
    // three cover one text per selection mode.
    const Case cases[] = {
        {ESelectionMode::Random, true, nullptr},
        {ESelectionMode::Random, false, ChestDropDetailsWindow::_EXPLAINER_RANDOM},
        {ESelectionMode::OrdersHelper, false, "Generates items to help you complete your current orders!"},
        {ESelectionMode::QuestHelper, false, "Generates items for your active quest.\nGenerates treasures when there's no active quest."},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so that one window's state cannot carry over into the next.
        DropWorld w;
        ChestDropDetailsWindow* window = w.OpenChest(Chest(c.mode), c.counted);
        EXPECT_EQ(window->chargesPlate()->activeSelf(), c.counted);
        EXPECT_EQ(window->explainerText()->node().activeSelf(), !c.counted);
        if (c.counted) {
            EXPECT_EQ(window->chargesCountView()->text(), "7");
        } else {
            EXPECT_EQ(window->explainerText()->text(), c.explainer);
        }
    }
}

TEST(ChestDropDetailsWindow, ThePanelFitsTheDropsAndItsPadding) {
    DropWorld w;
    ChestDropDetailsWindow* window = w.OpenChest(Chest(), false);
    // The padding is 16 above and 16 below, so a list 200 high needs a panel of 232.
    EXPECT_FLOAT_EQ(window->actualWindow()->rect().height, window->variantsSectionView()->height() + 16 + 16);
    // Without this the height check would also hold for a section that came out empty.
    EXPECT_GT(window->variantsSectionView()->height(), 0);
}

TEST(QuestBoxDetailsWindow, AResolvedQuestHintListsItsItemAloneAndAnUnresolvedOneTheProducts) {
    struct Case {
        std::optional<Quests::QuestProductionHint> hint;
        std::vector<std::string> shown;
    };
    // Seed level 1 exists and resolves to Seed1. A chain that is not on the field, a level past
    // the three that Seed has, and no hint at all each fall back to the chest's products in their
    // order.
    const Case cases[] = {
        {Quests::QuestProductionHint{"Seed", 1}, {"Seed1"}},
        {Quests::QuestProductionHint{"Nowhere", 1}, {"Leaf1", "Seed2", "Pebble2"}},
        {Quests::QuestProductionHint{"Seed", 9}, {"Leaf1", "Seed2", "Pebble2"}},
        {std::nullopt, {"Leaf1", "Seed2", "Pebble2"}},
    };
    for (const Case& c : cases) {
        DropWorld w;
        QuestBoxDetailsWindow* window = w.OpenQuestBox(4, c.hint);
        Orders::ProducesSectionView* produces = window->producesSectionView();
        // Null entries are passed over and the "ItemSlot_" prefix is cut off, leaving the bare
        // item ids. Comparing whole vectors checks the order as well as the contents.
        std::vector<std::string> shown;
        for (Progress::ItemSlotView* slot : produces->itemSlotViews())
            if (slot) shown.push_back(slot->node().name().substr(std::string("ItemSlot_").size()));
        EXPECT_EQ(shown, c.shown) << (c.hint ? c.hint->itemCategoryId : "no hint");
        EXPECT_EQ(produces->title()->text(), "Produces:");
        EXPECT_EQ(window->chargesCountView()->text(), "4");
        EXPECT_EQ(window->caption()->text(), QuestBoxDetailsWindow::kCaption);
    }
}

TEST(QuestBoxDetailsWindow, ItsCountsCannotBeTappedAndThePanelStacksHeaderProductsAndCaption) {
    DropWorld w;
    w.Category("Seed").UnlockItem(1);
    // A count above zero makes the slot show its counter. The counter has to be visible for the
    // check on its button to mean anything.
    w.progress->SetItemCount("Seed1", {2, 0, 0});
    QuestBoxDetailsWindow* window = w.OpenQuestBox(3, Quests::QuestProductionHint{"Seed", 1});
    // The hint resolves to Seed1, so the first slot is the only one.
    Progress::ItemSlotView* slot = window->producesSectionView()->itemSlotViews().at(0);
    ASSERT_TRUE(slot->counter()->activeSelf());
    EXPECT_FALSE(slot->counterButton()->interactable()) << "no callback is handed to the quest box's slots";

    // Positions run downwards as negative y. With a header 100 high and products 200 high, the
    // products sit at -100 and the caption at -300.
    const platform::scene::Node& header = *window->node().FindChildRecursive("Header");
    const float a = header.GetComponent<platform::ui::RectTransform>()->rect().height;
    auto* produces = window->producesSectionView()->node().GetComponent<platform::ui::RectTransform>();
    auto* caption = window->caption()->node().GetComponent<platform::ui::RectTransform>();
    EXPECT_FLOAT_EQ(produces->anchoredPosition().y, -a);
    EXPECT_FLOAT_EQ(caption->anchoredPosition().y, -(a + window->producesSectionView()->height()));
    // The template's padding is 30 above and 20 below, and 48 under the caption.
    EXPECT_FLOAT_EQ(window->actualWindow()->rect().height, 30 + 20 + a + window->producesSectionView()->height() + caption->rect().height + 48);
}

} // namespace
