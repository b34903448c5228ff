#include "shop/views/ShopViewsWorld.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace shopviewstest;

struct OfferCards : testing::Test {
    ShopViewsWorld world;
};

// The daily supplies: the free slot sells at once and then reads sold out;
// an advert slot of three counts its adverts in its label, one of a single
// advert asks to watch it (an advert is not "Free").
TEST_F(OfferCards, SupplyCardsShowTheirCountsAndAdvertProgressAndSellOut) {
    ShopWindow& window = world.OpenShop();
    const auto& cards = window.dailySupplySection()->cards();
    ASSERT_EQ(cards.size(), 3u);
    const platform::scene::Node& free = cards[0]->node();
    const platform::scene::Node& oneAdvert = cards[1]->node();
    const platform::scene::Node& threeAdverts = cards[2]->node();
    EXPECT_EQ(TextAt(free, "Left"), "1 Left");
    EXPECT_EQ(TextAt(free, "Buy/Price"), "Free");
    EXPECT_EQ(TextAt(oneAdvert, "Buy/Price"), "Watch") << "one advert";
    EXPECT_TRUE(ActiveAt(oneAdvert, "Buy/AdIcon"));
    EXPECT_FALSE(ActiveAt(free, "Buy/AdIcon"));
    EXPECT_EQ(TextAt(threeAdverts, "Buy/Price"), "Get (0/3)");
    for (const auto* card : cards) EXPECT_TRUE(card->buyButton()->node().activeInHierarchy());

    Click(*cards[2]->buyButton());
    Click(*cards[2]->buyButton());
    EXPECT_TRUE(cards[2]->isProcessing()) << "a second tap while the advert runs is ignored";
    world.Step(3);
    EXPECT_EQ(TextAt(threeAdverts, "Buy/Price"), "Get (1/3)");
    EXPECT_EQ(TextAt(threeAdverts, "Left"), "1 Left") << "one advert of three buys nothing yet";
    EXPECT_FALSE(cards[2]->isProcessing());

    Click(*cards[0]->buyButton());
    world.Step(0.1f);
    EXPECT_EQ(world.Applied("Energy"), 5);
    EXPECT_EQ(TextAt(free, "Left"), "0 Left");
    EXPECT_FALSE(cards[0]->buyButton()->node().activeInHierarchy()) << "sold out";
}

// A world rectangle: x, y of the lower left and upper right corners.
struct Box {
    float left, bottom, right, top;
};
Box BoxOf(const platform::scene::Node& node) {
    platform::Vector3 c[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// An advert card's icon sits inside its button, which sits inside the card, and its price text
// keeps clear of the icon; a card without an advert keeps the whole button for its text.
TEST_F(OfferCards, AnAdvertsIconStaysInsideItsCardAndBesideItsPrice) {
    ShopWindow& window = world.OpenShop();
    world.Step(0.1f);
    const auto& cards = window.dailySupplySection()->cards();
    ASSERT_EQ(cards.size(), 3u);
    for (size_t i = 1; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        const platform::scene::Node& card = cards[i]->node();
        const Box outer = BoxOf(card), button = BoxOf(*card.Find("Buy")), icon = BoxOf(*card.Find("Buy/AdIcon")),
                  price = BoxOf(*card.Find("Buy/Price"));
        EXPECT_GE(icon.left, button.left);
        EXPECT_LE(icon.right, button.right);
        EXPECT_GE(icon.bottom, button.bottom);
        EXPECT_LE(icon.top, button.top);
        EXPECT_GE(button.left, outer.left);
        EXPECT_LE(button.right, outer.right);
        EXPECT_GE(price.left, icon.right) << "the price starts right of the icon";
    }
    const platform::scene::Node& free = cards[0]->node();
    EXPECT_NEAR(BoxOf(*free.Find("Buy/Price")).left + BoxOf(*free.Find("Buy/Price")).right,
                BoxOf(*free.Find("Buy")).left + BoxOf(*free.Find("Buy")).right, 1.f)
        << "without an icon the price is centred on its button";
}

// A gem pack's benefit shows from 1 %; its price comes from the store and
// without one the pack cannot be bought.
TEST_F(OfferCards, GemCardsShowTheirBenefitAndNeedAStorePrice) {
    world.store->prices.erase("g.broken");
    ShopWindow& window = world.OpenShop();
    const auto& cards = window.gemSection()->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FALSE(ActiveAt(cards[0]->node(), "Benefit")) << "a benefit of 0 %";
    EXPECT_EQ(TextAt(cards[1]->node(), "Benefit"), "25% MORE");
    EXPECT_EQ(TextAt(cards[0]->node(), "Amount"), "100");
    EXPECT_EQ(TextAt(cards[1]->node(), "Buy/Price"), "USD 4.99");
    EXPECT_TRUE(cards[1]->buyButton()->IsInteractable());
    EXPECT_EQ(TextAt(cards[2]->node(), "Buy/Price"), "");
    EXPECT_FALSE(cards[2]->buyButton()->IsInteractable()) << "the store does not know the product";
}

// The first purchase of a pack with a bonus brings two flights from the card,
// the pack and the extra gems, and then the mark goes; the next brings the pack alone.
TEST_F(OfferCards, AFirstPurchaseFliesThePackAndItsBonusThenTheMarkGoes) {
    ShopWindow& window = world.OpenShop("auto");
    GemOfferCardView& chest = *window.gemSection()->cards()[1];
    ASSERT_TRUE(chest.isFirstPurchaseActive());
    EXPECT_TRUE(ActiveAt(chest.node(), "FirstPurchase"));
    EXPECT_EQ(chest.firstPurchaseExtraLabel(), "+50 extra");

    Click(*chest.buyButton());
    ASSERT_EQ(world.store->requests.size(), 1u);
    EXPECT_EQ(world.store->requests[0], "g.chest GemOfferCardView ShopWindow badge_click")
        << "the shop sells every gem pack as a badge click, whatever opened it";
    Click(*chest.buyButton());
    EXPECT_EQ(world.store->requests.size(), 1u) << "no second request while one runs";
    world.store->Answer(true);
    world.Step(0.1f);
    ASSERT_EQ(world.presentation->calls.size(), 1u);
    const auto& flights = world.presentation->calls[0];
    EXPECT_EQ(flights.rewards, (std::vector<std::string>{"PackGems 300", "GemCurrency1 50"}));
    EXPECT_TRUE(flights.isParallel);
    EXPECT_FALSE(flights.isEnqueue);
    const platform::Vector2 centre = ShopViewTexts::WorldCentre(chest.node());
    for (const auto& from : flights.from) {
        EXPECT_FLOAT_EQ(from.x, centre.x);
        EXPECT_FLOAT_EQ(from.y, centre.y);
    }
    EXPECT_EQ(world.Applied("PackGems"), 300);
    EXPECT_EQ(world.Applied("GemCurrency1"), 50);
    EXPECT_FALSE(chest.isFirstPurchaseActive());
    EXPECT_FALSE(ActiveAt(chest.node(), "FirstPurchase"));

    world.Step(1.1f);
    Click(*chest.buyButton());
    world.store->Answer(true);
    world.Step(0.1f);
    ASSERT_EQ(world.presentation->calls.size(), 2u);
    EXPECT_EQ(world.presentation->calls[1].rewards, (std::vector<std::string>{"PackGems 300"}));
    EXPECT_EQ(world.Applied("GemCurrency1"), 50);
}

// Bought while the window went away: granted in full, bonus included, with no flight.
TEST_F(OfferCards, APackBoughtAsItsCardGoesIsStillGrantedInFull) {
    ShopWindow& window = world.OpenShop();
    Click(*window.gemSection()->cards()[1]->buyButton());
    platform::scene::Object::DestroyImmediate(world.shopNode);
    world.Step(0.1f);
    world.store->Answer(true);
    world.Step(0.1f);
    EXPECT_EQ(world.Applied("PackGems"), 350);
    EXPECT_TRUE(world.presentation->calls.empty());
    EXPECT_FALSE(world.shop->IsFirstPurchaseBonusAvailable(world.shop->GetGemOffers()[1]));
}

// A pack the reward service cannot grant is reported to the store's service,
// so the order stays pending for a later delivery; the card takes taps again.
TEST_F(OfferCards, AGemPackWhoseGrantFailsIsReportedAndTheCardWorksOn) {
    ShopWindow& window = world.OpenShop();
    GemOfferCardView& broken = *window.gemSection()->cards()[2];
    bool succeeded = false;
    broken.onPurchaseSucceed = [&succeeded] { succeeded = true; };
    Click(*broken.buyButton());
    world.store->Answer(true);
    world.Step(0.1f);
    EXPECT_EQ(world.store->grantFailures, (std::vector<std::string>{"g.broken"}));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(broken.isPurchasing());
    // A failed or cancelled purchase changes nothing.
    world.Step(1.1f);
    Click(*broken.buyButton());
    world.store->Answer(false);
    world.Step(0.1f);
    EXPECT_EQ(world.store->grantFailures.size(), 1u);
    EXPECT_FALSE(broken.isPurchasing());
}

// A flash sale of the familiar quest's item is sold only while the quest runs
// and its item is not ready to collect; advert offers also need a loaded advert.
TEST_F(OfferCards, AFlashSaleOfTheQuestItemIsSoldOutWhileTheQuestDoesNotRun) {
    ShopWindow& window = world.OpenShop();
    FlashSalesOfferCardView& card = *window.flashSaleSection()->cards()[0];
    auto list = std::make_shared<std::vector<SupplyOfferData>>();
    list->push_back({EPurchaseType::Gems, 7, 3, Rewards::RewardData("QuestBerry", 1, "General"), 0, 0});
    list->push_back({EPurchaseType::Gems, 7, 3, Rewards::RewardData("Leaf2", 1, "General"), 0, 0});
    struct Case {
        bool active, ready;
        size_t offer;
        const char* left;
        bool sold;
    };
    for (const Case& c : {Case{true, false, 0, "3 Left", true}, Case{false, false, 0, "0 Left", false},
                          Case{true, true, 0, "0 Left", false}, Case{false, false, 1, "3 Left", true}}) {
        world.quest->active.SetValue(c.active);
        world.quest->ready.SetValue(c.ready);
        card.Setup(LiveSupplyOffer(list, &(*list)[c.offer]));
        SCOPED_TRACE(std::string("active ") + (c.active ? "yes" : "no") + ", ready " + (c.ready ? "yes" : "no") + ", offer " +
                     std::to_string(c.offer));
        EXPECT_EQ(card.suppliesLeft()->text(), c.left);
        EXPECT_EQ(card.isAvailable(), c.sold);
        EXPECT_EQ(ActiveAt(card.node(), "BuyGems"), c.sold);
        EXPECT_FALSE(ActiveAt(card.node(), "BuyAd"));
        EXPECT_EQ(TextAt(card.node(), "BuyGems/Price"), "<sprite name=\"gem\"> 7");
    }
}

// With 20 % off, the base price shows faded in the old-price label, the tag
// reads -20% and the host text shows the sale product's price 14 units down;
// a second set-up during the sale keeps that place, and the end of the sale
// puts the base price back where it was.
TEST_F(OfferCards, ADiscountMovesThePriceOnceAndItsEndPutsItBack) {
    world.store->prices["g.chest.sale"] = "USD 3.99";
    world.discounts->overrides["g.chest"] = {"g.chest", "g.chest.sale", 20};
    ShopWindow& window = world.OpenShop();
    GemOfferCardView& chest = *window.gemSection()->cards()[1];
    auto* price = chest.node().Find("Buy/Price")->GetComponent<platform::ui::RectTransform>();
    const platform::Vector2 base = price->anchoredPosition();
    EXPECT_FALSE(chest.discount()->isDiscountShown());
    EXPECT_FALSE(ActiveAt(chest.node(), "Discount/OldPrice"));

    world.discounts->active.SetValue(true);
    const platform::scene::Node& label = chest.discount()->node();
    EXPECT_TRUE(ActiveAt(label, "OldPrice"));
    EXPECT_FLOAT_EQ(label.Find("OldPrice")->GetComponent<platform::ui::CanvasGroup>()->alpha, 0.6f);
    EXPECT_EQ(TextAt(label, "OldPrice/Text"), "USD 4.99");
    EXPECT_EQ(TextAt(label, "Tag/Text"), "-20%");
    EXPECT_EQ(TextAt(chest.node(), "Buy/Price"), "USD 3.99");
    EXPECT_FLOAT_EQ(price->anchoredPosition().y, base.y - 14);

    window.gemSection()->Setup(GemSectionViewData{"GemOfferCardView", "ShopWindow", "badge_click", nullptr});
    EXPECT_FLOAT_EQ(price->anchoredPosition().y, base.y - 14) << "the place was taken before the sale moved it";
    EXPECT_EQ(TextAt(chest.node(), "Buy/Price"), "USD 3.99");

    world.discounts->active.SetValue(false);
    EXPECT_FALSE(ActiveAt(label, "OldPrice"));
    EXPECT_FALSE(ActiveAt(label, "Tag"));
    EXPECT_EQ(TextAt(chest.node(), "Buy/Price"), "USD 4.99");
    EXPECT_FLOAT_EQ(price->anchoredPosition().x, base.x);
    EXPECT_FLOAT_EQ(price->anchoredPosition().y, base.y);
}

// A bundle with one left reads Available 0/1 once bought and hides its
// button; the card does not guard a second tap, the store's service refuses it.
TEST_F(OfferCards, ABundleBoughtWithOneLeftReadsAvailableZeroOfOne) {
    ShopWindow& window = world.OpenShop();
    ShopBundleOfferView& small = *window.bundleSection()->cards()[0];
    ASSERT_EQ(small.bundleOfferId(), "bundle_magic_small");
    EXPECT_EQ(small.availableText()->text(), "Available 1/1");
    EXPECT_EQ(small.priceText()->text(), "USD 4.99");
    Click(*small.buyButton());
    Click(*small.buyButton());
    EXPECT_EQ(world.store->requests, (std::vector<std::string>{"b.small BundleOfferView ShopWindow badge_click",
                                                               "b.small BundleOfferView ShopWindow badge_click"}));
    world.store->Answer(true);
    world.Step(0.1f);
    EXPECT_EQ(small.availableText()->text(), "Available 0/1");
    EXPECT_FALSE(small.buyButton()->node().activeInHierarchy());
    EXPECT_EQ(world.granted, std::vector<std::string>{"PurchaseRedelivery_b.small"}) << "the bundle, at once";
    world.store->Answer(false);
    world.Step(0.1f);
    EXPECT_EQ(world.shop->GetShopBundleOfferData("bundle_magic_small")->countLeft, 0);
}

// The cards' states when the store or the balance has nothing to sell.
TEST_F(OfferCards, CardsWithNothingToSellHide) {
    world.store->prices.erase("b.middle");
    world.interstitials->offer.reset();
    ShopWindow& window = world.OpenShop();
    const auto& bundles = window.bundleSection()->cards();
    EXPECT_TRUE(bundles[0]->isActiveRx().Value());
    EXPECT_FALSE(bundles[1]->isActiveRx().Value()) << "no store price";
    EXPECT_FALSE(bundles[1]->node().activeSelf());
    EXPECT_FALSE(window.noAdsSection()->noAdsOfferView()->node().activeSelf()) << "no offer";

    world.interstitials->offer = NoAdsOfferBalanceData{"n.unknown", {}};
    window.noAdsSection()->noAdsOfferView()->Setup(world.interstitials->GetNoAdsOffer());
    EXPECT_FALSE(window.noAdsSection()->noAdsOfferView()->node().activeSelf()) << "an offer the store has no price for";
}

} // namespace
