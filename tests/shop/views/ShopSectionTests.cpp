#include "shop/views/ShopViewsWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace shopviewstest;

struct ShopSections : testing::Test {
    ShopViewsWorld world;

    // The carousel's card index each time it changes, for `seconds`.
    std::vector<int> Indices(BundleSectionView& carousel, float seconds) {
        std::vector<int> seen{carousel.currentIndex()};
        for (float t = 0; t < seconds; t += ShopViewsWorld::kFrame) {
            world.Step(ShopViewsWorld::kFrame);
            if (carousel.currentIndex() != seen.back()) seen.push_back(carousel.currentIndex());
        }
        return seen;
    }

    static void Drag(BundleSectionView& carousel, float dx) {
        platform::ui::PointerEventData data;
        data.position = {500, 900};
        carousel.OnBeginDrag(data);
        data.position = {500 + dx, 900};
        carousel.OnDrag(data);
        carousel.OnEndDrag(data);
    }

    // Horizontal distance between the centres of the carousel's view and of the card.
    static float OffCentre(BundleSectionView& carousel, int card) {
        const auto* scroll = carousel.node().GetComponent<platform::ui::ScrollRect>();
        return ShopViewTexts::WorldCentre(scroll->viewRect()->node()).x -
               ShopViewTexts::WorldCentre(carousel.cards()[card]->node()).x;
    }
};

// A single sellable bundle is centred and never moves; its dot is the only one.
TEST_F(ShopSections, OneActiveBundleIsCentredAndNeverAutoScrolls) {
    world.store->prices.erase("b.middle");
    world.store->prices.erase("b.big");
    BundleSectionView& carousel = *world.OpenShop().bundleSection();
    EXPECT_EQ(carousel.activeCount(), 1);
    EXPECT_EQ(carousel.activePageDots().size(), 1u);
    EXPECT_FALSE(ActiveAt(carousel.node(), "Dots/Dot1"));
    EXPECT_NEAR(OffCentre(carousel, 0), 0, 0.5f);
    EXPECT_EQ(Indices(carousel, 20), std::vector<int>{0});
    EXPECT_FALSE(carousel.isSnapping());
}

// Three bundles: one card per interval, back and forth between the ends.
TEST_F(ShopSections, ThreeBundlesAutoScrollToAndFroBetweenTheEnds) {
    BundleSectionView& carousel = *world.OpenShop().bundleSection();
    ASSERT_EQ(carousel.activeCount(), 3);
    EXPECT_EQ(Indices(carousel, 4 * (4.5f + 0.35f) + 1), (std::vector<int>{0, 1, 2, 1, 0}));
    world.Step(1);
    EXPECT_NEAR(OffCentre(carousel, 0), 0, 0.5f) << "each step ends on a centred card";
    const auto& dots = carousel.activePageDots();
    EXPECT_TRUE(dots[0]->isOn());
    EXPECT_FALSE(dots[0]->interactable()) << "the current card's dot";
    EXPECT_FALSE(dots[1]->isOn());
    EXPECT_TRUE(dots[1]->interactable());
}

// Swipes under 50 pixels put the card back; longer ones move one card,
// left to the next and right to the previous, never past the ends.
TEST_F(ShopSections, SwipesOfFiftyPixelsMoveOneCardWithinTheEnds) {
    BundleSectionView& carousel = *world.OpenShop().bundleSection();
    struct Case {
        float dx;
        int expected;
    };
    for (const Case& c : {Case{-49, 0}, Case{-50, 1}, Case{-300, 2}, Case{-80, 2}, Case{49, 2}, Case{50, 1}, Case{120, 0},
                          Case{60, 0}}) {
        Drag(carousel, c.dx);
        world.Step(0.5f);
        EXPECT_EQ(carousel.currentIndex(), c.expected) << "swipe of " << c.dx;
        EXPECT_NEAR(OffCentre(carousel, c.expected), 0, 0.5f) << "swipe of " << c.dx;
    }
}

// While a finger holds the carousel nothing moves by itself; the next step
// comes one interval after the drag has ended and its snap is over.
TEST_F(ShopSections, ADragPausesTheAutoScroll) {
    BundleSectionView& carousel = *world.OpenShop().bundleSection();
    world.Step(2);
    platform::ui::PointerEventData data;
    data.position = {500, 900};
    carousel.OnBeginDrag(data);
    world.Step(10);
    EXPECT_EQ(carousel.currentIndex(), 0) << "held";
    carousel.OnEndDrag(data);
    world.Step(0.35f + 4.3f);
    EXPECT_EQ(carousel.currentIndex(), 0) << "not yet one interval after the snap";
    world.Step(0.4f);
    EXPECT_EQ(carousel.currentIndex(), 1);
}

// The refresh for gems spends 20 and draws new sales, or with too few gems
// leaves them and lets the shop open the out-of-gems window; the advert
// refresh counts its adverts and takes one tap at a time.
TEST_F(ShopSections, TheRefreshButtonsPayInGemsOrAdverts) {
    FlashSaleSectionView& sales = *world.OpenShop().flashSaleSection();
    EXPECT_EQ(TextAt(sales.node(), "Refresh/ForGems/Price"), "<sprite name=\"gem\"> 20");
    EXPECT_EQ(sales.refreshForAdText()->text(), "Get (0/2)");
    const auto before = world.shop->GetFlashSaleOffers();
    ASSERT_TRUE(before && !before->empty());

    Click(*sales.refreshForGemButton());
    world.Step(0.1f);
    EXPECT_EQ(world.shop->GetFlashSaleOffers(), before) << "too few gems";
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"open out-of-gems auto"}));

    world.wallet->gems.Add(30, "test");
    world.Step(1.1f);
    Click(*sales.refreshForGemButton());
    world.Step(0.1f);
    EXPECT_EQ(world.wallet->gems.amountRx().Value(), 10);
    EXPECT_NE(world.shop->GetFlashSaleOffers(), before);
    EXPECT_EQ(world.events.back(), "flash_sales_refreshed Gems");
    const auto after = world.shop->GetFlashSaleOffers();
    for (size_t i = 0; i < sales.cards().size(); ++i)
        EXPECT_EQ(sales.cards()[i]->node().activeSelf(), i < after->size()) << "card " << i << " refilled";

    ASSERT_TRUE(sales.refreshForAdButton()->node().activeInHierarchy()) << "adverts are loaded";
    Click(*sales.refreshForAdButton());
    EXPECT_TRUE(sales.isAdProcessing());
    Click(*sales.refreshForAdButton());
    world.Step(3);
    EXPECT_FALSE(sales.isAdProcessing());
    EXPECT_EQ(sales.refreshForAdText()->text(), "Get (1/2)") << "one advert counted, not two";
}

// Opened by a feature while the shop itself is not available, the shop has
// no flash-sale list at all: that section shows no card and the sections set
// up after it fill as usual.
TEST_F(ShopSections, WithoutAFlashSaleListTheSectionIsEmptyAndTheOthersFill) {
    world.player->level.SetValue(1);
    world.RestartShop();
    ASSERT_FALSE(world.shop->isAvailableRx().Value());
    ASSERT_EQ(world.shop->GetFlashSaleOffers(), nullptr);
    ShopWindow& window = world.OpenShop();
    for (const auto* card : window.flashSaleSection()->cards()) EXPECT_FALSE(card->node().activeSelf());
    EXPECT_TRUE(window.boosterSection()->cards()[2]->node().activeSelf());
    EXPECT_TRUE(window.gemSection()->cards()[0]->node().activeSelf());
    EXPECT_TRUE(window.noAdsSection()->node().activeSelf());
}

// With rewarded adverts off, the advert refresh is hidden and the gem one stays.
TEST_F(ShopSections, WithRewardedAdvertsOffTheAdvertRefreshIsHidden) {
    world.remote->switches["rewarded_ad_enabled"] = false;
    world.RestartShop();
    FlashSaleSectionView& sales = *world.OpenShop().flashSaleSection();
    EXPECT_FALSE(sales.refreshForAdButton()->node().activeSelf());
    EXPECT_TRUE(sales.refreshForGemButton()->node().activeSelf());
}

// The No-Ads section is there while interstitials are; buying there hides it
// at once and grants the offer; a purchase that fails gives the button back.
TEST_F(ShopSections, TheNoAdsSectionFollowsTheInterstitialsAndGoesWhenBought) {
    world.interstitials->enabled.SetValue(false);
    ShopWindow& window = world.OpenShop();
    NoAdsSectionView& section = *window.noAdsSection();
    EXPECT_FALSE(section.node().activeSelf());
    world.interstitials->enabled.SetValue(true);
    EXPECT_TRUE(section.node().activeSelf());
    NoAdsOfferView& card = *section.noAdsOfferView();
    EXPECT_EQ(TextAt(card.node(), "Buy/Price"), "USD 3.99");
    EXPECT_TRUE(ActiveAt(card.node(), "Rewards/Reward0"));
    EXPECT_FALSE(ActiveAt(card.node(), "Rewards/Reward1")) << "one reward, one holder";

    Click(*card.buyButton());
    EXPECT_FALSE(card.buyButton()->interactable());
    EXPECT_EQ(world.interstitials->requests, (std::vector<std::string>{"ShopWindow badge_click"}));
    world.interstitials->answer->TrySetResult(false);
    world.Step(0.1f);
    EXPECT_TRUE(card.buyButton()->interactable());
    EXPECT_TRUE(section.node().activeSelf());

    world.Step(0.3f);
    Click(*card.buyButton());
    world.interstitials->answer->TrySetResult(true);
    world.Step(0.1f);
    EXPECT_FALSE(section.node().activeSelf()) << "hidden at once";
    EXPECT_EQ(world.interstitials->grants, 1);
}

// The sticker packs show only when the collection is active as the shop opens.
TEST_F(ShopSections, TheStickerPacksShowWithAnActiveCollection) {
    for (bool active : {false, true}) {
        world.stickers->active.SetValue(active);
        ShopWindow& window = world.OpenShop();
        EXPECT_EQ(window.stickerPackSection()->node().activeSelf(), active);
        if (active) {
            const auto& cards = window.stickerPackSection()->cards();
            EXPECT_EQ(TextAt(cards[0]->node(), "Left"), "3 Left");
            EXPECT_EQ(TextAt(cards[2]->node(), "Buy/Price"), "<sprite name=\"gem\"> 45");
        }
        platform::scene::Object::DestroyImmediate(world.shopNode);
    }
}

// The shop opens at the section it was asked for, once it has appeared.
TEST_F(ShopSections, TheShopScrollsToTheSectionItWasOpenedFor) {
    platform::scene::Node* node = world.Spawn("ShopWindow");
    ShopWindow& window = *node->GetComponent<ShopWindow>();
    window.Setup(ShopWindowData(EShopSectionType::Boosters));
    auto* content = window.mainScrollRect()->content();
    const float top = content->anchoredPosition().y;
    window.ScrollTo(static_cast<EShopSectionType>(42));
    window.ScrollTo(EShopSectionType::Undefined);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, top) << "no such section: the list stays";

    Core::DebugExtension::ForgetWithReport(window.OnSetupDone());
    // The window grows in, then scrolls.
    world.Step(0.5f);
    world.Step(0.5f);
    platform::Vector3 list[4], boosters[4];
    window.mainScrollRect()->viewRect()->GetWorldCorners(list);
    window.boosterSection()->node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(boosters);
    EXPECT_NEAR((boosters[0].y + boosters[2].y) / 2, (list[0].y + list[2].y) / 2, 10) << "centred in the list, below its top padding";
}

} // namespace
