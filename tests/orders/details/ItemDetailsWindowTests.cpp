/*
 * Checks the window that shows one item's chain along with what makes it, what it makes, its
 * comment and its shop offers. A test prepares progress or offers, opens the window through
 * ItemWindowWorld::Open, and reads the sections; which ones are active depends on the item, the
 * unlocked makers and the bound services. The later tests go through clicks and look at what the
 * recording window service, field and shop received. Offers must be in the shop before the window
 * opens, which ShopCase takes care of.
 */
#include "DetailsWorld.h"

#include "orders/windows/ItemCategoryDetailsWindow.h"
#include "orders/windows/ItemCommentSectionView.h"
#include "orders/windows/ItemProgressSectionView.h"
#include "orders/windows/ItemSlotPurchaseButtonView.h"
#include "orders/windows/ProducedBySectionView.h"
#include "orders/windows/ProducesSectionView.h"
#include "progress/collections/ItemSlotView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace detailstest;
using Orders::ItemCategoryDetailsWindow;
using Orders::ItemCategoryDetailsWindowData;

// Inherits the constructors of DetailsWorld, so a test can leave out the field or the shop with
// the same two flags.
struct ItemWindowWorld : DetailsWorld {
    using DetailsWorld::DetailsWorld;
    // The source travels in the window data and later decides whether a tap on a count highlights
    // the makers too. Anything but the order case can use the default.
    ItemCategoryDetailsWindow* Open(const std::string& itemId, const std::string& source = "unknown") {
        auto* window = Make<ItemCategoryDetailsWindow>("ItemCategoryDetailsWindowView");
        EXPECT_NE(window, nullptr);
        ItemCategoryDetailsWindowData data(itemId);
        data.openSource = source;
        window->Setup(data);
        Step(1);
        return window;
    }
    // In the chain section the slots are named by level, as in ItemSlotView_3, whereas the
    // sections for makers and products name theirs by item id. Returns null if the node or its
    // slot component is absent.
    static Progress::ItemSlotView* Slot(const platform::scene::Node& section, const std::string& name) {
        platform::scene::Node* node = Find(section, name);
        return node ? node->GetComponent<Progress::ItemSlotView>() : nullptr;
    }
    // Works on nodes that have a RectTransform; the result is not checked.
    static float Height(const platform::scene::Node& node) { return node.GetComponent<platform::ui::RectTransform>()->rect().height; }
};

TEST(ItemCategoryDetailsWindow, OpeningAnUndiscoveredLevelDiscoversItAndItsSlotTurnsKnown) {
    ItemWindowWorld w;
    w.Category("Leaf").UnlockItem(1);
    // Shows that Leaf3 starts out undiscovered, so that the later check can credit the opening
    // with the change.
    ASSERT_FALSE(w.Category("Leaf").Item(3)->isDiscovered());
    ItemCategoryDetailsWindow* window = w.Open("Leaf3");
    EXPECT_TRUE(w.Category("Leaf").Item(3)->isDiscovered());
    EXPECT_EQ(window->title()->text(), "LEAF3 (LV. 3)") << "the name (here its id), the level word and the level, in capitals";
    const platform::scene::Node& chain = window->itemProgressSectionView()->node();
    Progress::ItemSlotView* third = ItemWindowWorld::Slot(chain, "ItemSlotView_3");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->itemIcon()->node().activeSelf()) << "known now";
    EXPECT_FLOAT_EQ(third->itemIcon()->color().a, 0.3f) << "discovered, not unlocked";
    // Opening discovers the level that was asked for and not the ones above it: Leaf4 still has no
    // picture.
    EXPECT_FALSE(ItemWindowWorld::Slot(chain, "ItemSlotView_4")->itemIcon()->node().activeSelf());
    ASSERT_NE(window->itemProgressSectionView()->selector(), nullptr);
    EXPECT_EQ(window->itemProgressSectionView()->selector()->parent(), &third->node()) << "the shown level is framed";
    EXPECT_TRUE(window->itemProgressSectionView()->selector()->activeSelf());
}

TEST(ItemCategoryDetailsWindow, AGeneratorWithoutMakerShowsWhatItMakesNowAndNextAndTheTopLevelOnlyNow) {
    struct Case {
        const char* id;
        const char* nowFirst;
        const char* next;
    };
    // Basket1 has a next level, so both sections are due. Basket8 is the last of its chain, and a
    // null next means that the second section must be hidden.
    const Case cases[] = {{"Basket1", "ItemSlot_Seed1", "ItemSlot_Seed1"}, {"Basket8", "ItemSlot_Seed3", nullptr}};
    for (const Case& c : cases) {
        ItemWindowWorld w;
        ItemCategoryDetailsWindow* window = w.Open(c.id);
        EXPECT_FALSE(window->producesBySectionView()->node().activeSelf()) << c.id << ": nothing makes baskets";
        Orders::ProducesSectionView* now = window->producesSectionView();
        ASSERT_TRUE(now->node().activeSelf()) << c.id;
        EXPECT_EQ(now->title()->text(), "Produces:");
        EXPECT_NE(ItemWindowWorld::Find(now->node(), c.nowFirst), nullptr) << c.id;
        Orders::ProducesSectionView* next = window->producesNextSectionView();
        EXPECT_EQ(next->node().activeSelf(), c.next != nullptr) << c.id << ": the top level has no next level";
        if (!c.next) continue;
        EXPECT_EQ(next->title()->text(), "At next level will produce:");
        EXPECT_NE(ItemWindowWorld::Find(next->node(), "ItemSlot_Leaf1"), nullptr) << "Basket2 makes leaves as well";
        // Anchored y is negative below the top edge, so the sign is turned to get a distance
        // downwards. If the first section starts 400 down and is 200 high, the next must start 600
        // down.
        const float top = -now->node().GetComponent<platform::ui::RectTransform>()->anchoredPosition().y;
        const float below = -next->node().GetComponent<platform::ui::RectTransform>()->anchoredPosition().y;
        EXPECT_FLOAT_EQ(below, top + now->height()) << "stacked from the top";
    }
}

TEST(ItemCategoryDetailsWindow, TheHighestUnlockedMakerIsShownAndNoneUnlockedShowsNone) {
    struct Case {
        std::vector<int> unlocked;
        const char* shown;
    };
    // Leaf1 is listed by Basket2, Basket5 and Basket7. With 2 and 5 unlocked the choice is
    // Basket5, and Basket7 is passed over because it is still locked.
    const Case cases[] = {{{2, 5}, "Basket5"}, {{2}, "Basket2"}, {{7}, "Basket7"}, {{}, nullptr}};
    for (const Case& c : cases) {
        ItemWindowWorld w;
        for (int level : c.unlocked) w.Category("Basket").UnlockItem(level);
        // The table lists Leaf1 alone, yet Leaf2 is opened: the maker is found for the chain, not
        // just for the exact level.
        ItemCategoryDetailsWindow* window = w.Open("Leaf2");
        Orders::ProducedBySectionView* producedBy = window->producesBySectionView();
        // The section's own flag and its node must agree, whether or not a maker is found.
        EXPECT_EQ(producedBy->isUsed(), c.shown != nullptr);
        EXPECT_EQ(producedBy->node().activeSelf(), c.shown != nullptr);
        if (!c.shown) continue;
        EXPECT_EQ(producedBy->label()->text(), "Produced by:");
        EXPECT_NE(ItemWindowWorld::Find(producedBy->node(), std::string("ItemSlot_") + c.shown), nullptr) << c.shown;
        EXPECT_FALSE(window->producesSectionView()->node().activeSelf()) << "a leaf makes nothing";
    }
}

TEST(ItemCategoryDetailsWindow, DustComesFromTheMortarWithoutLookingForAGenerator) {
    ItemWindowWorld w;
    // Basket3 is unlocked on purpose. Its row lists DustItem1, so an ordinary search for a maker
    // would have found it.
    w.Category("Basket").UnlockItem(3);
    ItemCategoryDetailsWindow* window = w.Open("DustItem1");
    Orders::ProducedBySectionView* producedBy = window->producesBySectionView();
    ASSERT_TRUE(producedBy->isUsed());
    EXPECT_EQ(producedBy->label()->text(), "Created by grinding items in a mortar");
    EXPECT_EQ(producedBy->sourceItemConfig(), nullptr) << "Basket3 lists dust, but the mortar is the source";
    platform::scene::Node* slot = ItemWindowWorld::Find(producedBy->node(), "ItemSlot_mortar");
    ASSERT_NE(slot, nullptr);
    // The mortar is not an item on the field, so its slot is the simple kind, without the item
    // slot's counter.
    auto* simple = slot->GetComponent<Progress::SimpleItemSlotView>();
    ASSERT_NE(simple, nullptr);
    EXPECT_TRUE(simple->itemIcon()->node().activeSelf());
    EXPECT_FLOAT_EQ(simple->itemIcon()->color().a, 1.0f) << "solid";
}

TEST(ItemCategoryDetailsWindow, AChainAloneLosesTheWaveFooterAndTheWindowShrinksByWhatItSaves) {
    ItemWindowWorld w;
    // Crate2 lists Pebble1, but no crate is unlocked in this world, so no maker is shown. Pebble
    // makes nothing and has no comment, which leaves the chain as the only section.
    ItemCategoryDetailsWindow* window = w.Open("Pebble1");
    Orders::ItemProgressSectionView* chain = window->itemProgressSectionView();
    EXPECT_FALSE(chain->bgWave()->activeSelf());
    EXPECT_TRUE(chain->bgCommon()->activeSelf());
    const float footer = ItemWindowWorld::Height(*chain->node().Find("Footer"));
    EXPECT_FLOAT_EQ(footer, 44);
    // The template's padding is 330 above the sections and 40 below them.
    EXPECT_FLOAT_EQ(window->actualWindow()->rect().height, chain->height() + 330 + 40);

    // A second world beside the first. The first must stay alive, because its chain section is
    // measured again below.
    ItemWindowWorld withProducer;
    withProducer.Category("Basket").UnlockItem(2);
    ItemCategoryDetailsWindow* leaf = withProducer.Open("Leaf1");
    EXPECT_TRUE(leaf->itemProgressSectionView()->bgWave()->activeSelf()) << "a producer keeps the wave";
    const float full = ItemWindowWorld::Height(*leaf->itemProgressSectionView()->node().Find("Footer"));
    // Leaf has four levels and Pebble two, but both fit in one row, so the footer is the only
    // difference. If the full footer were 144 high, the leaf's section would be 100 higher.
    EXPECT_FLOAT_EQ(leaf->itemProgressSectionView()->height() - chain->height(), full - 44)
        << "the same one-row chain, less the spacer's previous height minus 44";
    // The sum is both sections, then 32 for the extra bottom padding, then the template's 330 and
    // 40.
    EXPECT_FLOAT_EQ(leaf->actualWindow()->rect().height,
                    leaf->itemProgressSectionView()->height() + leaf->producesBySectionView()->height() + 32 + 330 + 40)
        << "a producer adds its section and the extra bottom padding";
}

TEST(ItemCategoryDetailsWindow, SpecialChainsCarryTheirCommentAndAnUnknownBoosterIsReported) {
    // The texts are pinned word for word, so a change of wording in the window has to be made here
    // too. Leaf1 stands for an ordinary chain without a comment.
    const std::pair<const char*, const char*> cases[] = {
        {"PyroCharcoalItem1", "Used for feeding Pyro"},
        {"ClonerBooster1", "Merge shards to get full Cloner.\nUsed to create a copy of any regular item."},
        {"SplitterBooster2", "Merge shards to get full Splitter.\nUsed to split an items into two items of previous level."},
        {"BrewSkipperBooster1", "Used to skip time of brewing process"},
        {"Leaf1", nullptr},
    };
    for (const auto& [id, comment] : cases) {
        ItemWindowWorld w;
        ItemCategoryDetailsWindow* window = w.Open(id);
        Orders::ItemCommentSectionView* section = window->commentSectionView();
        EXPECT_EQ(section->node().activeSelf(), comment != nullptr) << id;
        if (comment) {
            EXPECT_EQ(section->text()->text(), comment);
            EXPECT_GT(section->height(), 0) << "sized to its text";
            EXPECT_TRUE(window->itemProgressSectionView()->bgWave()->activeSelf()) << "a comment keeps the wave";
        }
    }
    ItemWindowWorld odd;
    // The log is counted before and after, because lines from earlier worlds may already be in it.
    // The count is taken once the world is built, so what its construction logs stays out. The
    // check for before + 1 also catches a message that is logged twice.
    const int before = testsupport::LogLinesWith("Unknown booster category: OddBooster");
    ItemCategoryDetailsWindow* window = odd.Open("OddBooster1");
    EXPECT_EQ(testsupport::LogLinesWith("Unknown booster category: OddBooster"), before + 1) << "a booster table fault, reported";
    EXPECT_FALSE(window->commentSectionView()->node().activeSelf());
    EXPECT_TRUE(window->itemProgressSectionView()->node().activeSelf()) << "the window still shows the chain";
}

// Crate1 has a row in the table but no products in it, while Crate2, the next level, has one. The
// two sections must be decided separately: the first is hidden and the second still shows.
TEST(ItemCategoryDetailsWindow, AGeneratorWithoutProductsLogsItAndHidesItsSection) {
    ItemWindowWorld w;
    const int before = testsupport::LogLinesWith("Generator Crate1 has no product variants");
    ItemCategoryDetailsWindow* window = w.Open("Crate1");
    // Asks for at least one new line, not exactly one, so the window may look the generator up
    // more than once.
    EXPECT_GT(testsupport::LogLinesWith("Generator Crate1 has no product variants"), before);
    EXPECT_FALSE(window->producesSectionView()->node().activeSelf());
    ASSERT_TRUE(window->producesNextSectionView()->node().activeSelf()) << "its next level makes pebbles";
    EXPECT_EQ(window->producesNextSectionView()->title()->text(), "At next level will produce:");
    EXPECT_NE(ItemWindowWorld::Find(window->producesNextSectionView()->node(), "ItemSlot_Pebble1"), nullptr);
}

TEST(ItemCategoryDetailsWindow, ACountTapClosesOnceThenHighlightsWithTheMakersOnlyFromAnOrder) {
    // Only the source "order" asks for the makers as well.
    const std::pair<const char*, bool> cases[] = {{"order", true}, {"unknown", false}};
    for (const auto& [source, withMakers] : cases) {
        ItemWindowWorld w;
        w.Category("Leaf").UnlockItem(2);
        // The first of the three numbers is the one the counter shows here: {3, 0, 0} reads "3".
        w.progress->SetItemCount("Leaf2", {3, 0, 0});
        ItemCategoryDetailsWindow* window = w.Open("Leaf2", source);
        Progress::ItemSlotView* slot = ItemWindowWorld::Slot(window->itemProgressSectionView()->node(), "ItemSlotView_2");
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->counter()->activeSelf());
        EXPECT_EQ(slot->counterText()->text(), "3");
        ASSERT_TRUE(slot->counterButton()->interactable()) << "some are on the field";
        // The click starts the closing at once, while the highlight is looked for only after the
        // world has run on.
        widgettest::Click(*slot->counterButton());
        EXPECT_TRUE(window->isClosing());
        // Calls the handler directly, as a second tap would, while the window is still closing. It
        // must neither close again nor highlight again.
        window->HandleCounterClicked("Leaf2");
        // Gives the window a second to finish closing before the recorded calls are counted.
        w.StepSeconds(1);
        EXPECT_EQ(w.windows->closes.size(), 1u) << source << ": closed once";
        ASSERT_EQ(w.mergeField->highlights.size(), 1u) << "a second tap on the closing window does nothing";
        EXPECT_EQ(w.mergeField->highlights[0], std::make_pair(std::string("Leaf2"), withMakers)) << source;
    }
}

TEST(ItemCategoryDetailsWindow, WithoutAFieldTheCountsCannotBeTapped) {
    // No IMergeFieldService is bound, so there is nothing that could highlight. The counts come
    // from the progress facade and do not depend on it.
    ItemWindowWorld w(/*withField*/ false);
    w.Category("Leaf").UnlockItem(2);
    w.progress->SetItemCount("Leaf2", {3, 0, 0});
    ItemCategoryDetailsWindow* window = w.Open("Leaf2");
    Progress::ItemSlotView* slot = ItemWindowWorld::Slot(window->itemProgressSectionView()->node(), "ItemSlotView_2");
    ASSERT_TRUE(slot->counter()->activeSelf()) << "the count still shows";
    EXPECT_FALSE(slot->counterButton()->interactable());
    // The button is disabled, so the handler is called directly to check that it does nothing by
    // itself without a field.
    window->HandleCounterClicked("Leaf2");
    EXPECT_FALSE(window->isClosing());
    EXPECT_TRUE(w.windows->closes.empty());
}

// A world whose flash sales are in place before any window opens. The tests refer to the offers by
// index, so new ones belong at the end.
struct ShopCase : ItemWindowWorld {
    // Five offers, of which two suit the Leaf chain. Index 0 is an advert offer for Leaf2 and
    // index 1 is Leaf3 for 15 gems with two left. The others must be passed over: Seed1 belongs to
    // another chain, Leaf4 has none left and Leaf1 costs real money. The vector is filled in
    // place, so the shop goes on handing out the same object.
    ShopCase() {
        using Shop::EPurchaseType;
        *shop->offers = {FakeShop::Offer(EPurchaseType::Advertisement, "Leaf2", 0, 1), FakeShop::Offer(EPurchaseType::Gems, "Leaf3", 15, 2),
                         FakeShop::Offer(EPurchaseType::Gems, "Seed1", 5, 1), FakeShop::Offer(EPurchaseType::Gems, "Leaf4", 5, 0),
                         FakeShop::Offer(EPurchaseType::RealMoney, "Leaf1", 5, 1)};
    }
    // Helpers are kept per level from index 0, so level 3 is helpers[2]. The level must be within
    // the opened chain. The result is null for a level that has no buy button.
    Orders::ItemSlotPurchaseButtonView* Button(ItemCategoryDetailsWindow& window, int level) {
        const auto& helpers = window.itemProgressSectionView()->shopHelpers();
        return helpers[static_cast<size_t>(level - 1)].buttonView;
    }
};

TEST(ItemProgressSectionView, FlashSalesOfTheChainPutBuyButtonsOnTheirLevelsAndLeadToTheShop) {
    ShopCase w;
    ItemCategoryDetailsWindow* window = w.Open("Leaf1");
    const auto& helpers = window->itemProgressSectionView()->shopHelpers();
    // One helper for each of the four Leaf levels, including those with nothing to sell.
    ASSERT_EQ(helpers.size(), 4u);
    EXPECT_EQ(helpers[0].offer, nullptr) << "real money is not sold from a slot";
    // Compares addresses, not contents. A purchase lowers countLeft on the record it is given, so
    // a copy held by the section would leave the shop's own count unchanged.
    EXPECT_EQ(helpers[1].offer, &(*w.shop->offers)[0]);
    EXPECT_EQ(helpers[2].offer, &(*w.shop->offers)[1]);
    EXPECT_EQ(helpers[3].offer, nullptr) << "none left";
    Orders::ItemSlotPurchaseButtonView* advert = w.Button(*window, 2);
    Orders::ItemSlotPurchaseButtonView* gems = w.Button(*window, 3);
    ASSERT_TRUE(advert && gems);
    // An advert offer shows a word instead of its price of 0, while a gem offer shows the icon tag
    // followed by the number.
    EXPECT_EQ(advert->priceText()->text(), "FREE");
    EXPECT_EQ(gems->priceText()->text(), "<sprite name=\"gem\"> 15");
    EXPECT_TRUE(window->itemProgressSectionView()->seeInShopButtonContainer()->activeSelf());

    widgettest::Click(*window->itemProgressSectionView()->seeInShopButton());
    ASSERT_EQ(w.windows->opens.size(), 1u);
    // The recorded data is held as the base type; the cast proves that the shop window was asked
    // for with its own data.
    auto* opened = dynamic_cast<Shop::ShopWindowData*>(w.windows->opens[0].data.get());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ScrollTo, Shop::EShopSectionType::FlashSales);
    EXPECT_EQ(w.windows->closes.size(), 1u) << "this window makes way";
}

TEST(ItemProgressSectionView, ABuyIsThrottledAndASoldOutOfferLosesItsButton) {
    ShopCase w;
    ItemCategoryDetailsWindow* window = w.Open("Leaf1");
    Orders::ItemSlotPurchaseButtonView* gems = w.Button(*window, 3);
    // Leaf3 starts with two left. The first click takes it to 1, and the second comes at the same
    // moment and is swallowed.
    widgettest::Click(*gems->button());
    widgettest::Click(*gems->button());
    ASSERT_EQ(w.shop->purchases.size(), 1u) << "at most one buy per 0.1 s";
    EXPECT_EQ(w.shop->purchases[0], &(*w.shop->offers)[1]) << "the shop's own record";
    EXPECT_TRUE(gems->node().activeSelf()) << "one of two left";
    // 0.2 s is past the throttle of 0.1 s, so the next click counts and takes the offer from 1 to
    // 0.
    w.StepSeconds(0.2f);
    widgettest::Click(*gems->button());
    EXPECT_EQ(w.shop->purchases.size(), 2u);
    EXPECT_FALSE(gems->node().activeSelf()) << "sold out";

    // From here the shop reports completion without success. The advert offer keeps its one
    // remaining piece, so its button has to stay.
    w.shop->refuse = true;
    Orders::ItemSlotPurchaseButtonView* advert = w.Button(*window, 2);
    widgettest::Click(*advert->button());
    EXPECT_TRUE(advert->node().activeSelf()) << "a refused buy leaves the button";
}

TEST(ItemProgressSectionView, AnAdvertOffersButtonFollowsWhetherAdvertsAreReady) {
    ShopCase w;
    ItemCategoryDetailsWindow* window = w.Open("Leaf1");
    Orders::ItemSlotPurchaseButtonView* advert = w.Button(*window, 2);
    EXPECT_TRUE(advert->node().activeSelf());
    // The window stays open and the world is not stepped, so the button must react to the property
    // itself. It has to come back as well when adverts return.
    w.shop->adsUnavailable.SetValue(true);
    EXPECT_FALSE(advert->node().activeSelf());
    w.shop->adsUnavailable.SetValue(false);
    EXPECT_TRUE(advert->node().activeSelf());
    EXPECT_TRUE(w.Button(*window, 3)->node().activeSelf()) << "a gem offer does not wait for adverts";
}

TEST(ItemProgressSectionView, AClosedShopOrAChainWithoutSalesShowsNoShopPart) {
    struct Case {
        bool available;
        const char* item;
    };
    // Two separate reasons for the same result. In the first case the offers for Leaf exist but
    // the shop is not available; in the second the shop is open but has no offer for Pebble.
    for (const Case& c : {Case{false, "Leaf1"}, Case{true, "Pebble1"}}) {
        ShopCase w;
        w.shop->available.SetValue(c.available);
        ItemCategoryDetailsWindow* window = w.Open(c.item);
        EXPECT_FALSE(window->itemProgressSectionView()->seeInShopButtonContainer()->activeSelf()) << c.item;
        for (const auto& helper : window->itemProgressSectionView()->shopHelpers()) EXPECT_EQ(helper.buttonView, nullptr);
    }
    // Here the shop service is not bound at all, so the section has to cope without one.
    // ItemWindowWorld is used because ShopCase takes no flags.
    ItemWindowWorld noShop(/*withField*/ true, /*withShop*/ false);
    ItemCategoryDetailsWindow* window = noShop.Open("Leaf1");
    EXPECT_FALSE(window->itemProgressSectionView()->seeInShopButtonContainer()->activeSelf()) << "a scene without the shop sells nothing";
}

} // namespace
