#include "shop/views/ShopViewsWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace shopviewstest;

struct OutOfGems : testing::TestWithParam<const char*> {
    ShopViewsWorld world;

    OutOfGemsWindow& Open(const std::string& source) {
        node = world.Spawn("OutOfGemsWindow");
        auto* window = node->GetComponent<OutOfGemsWindow>();
        OutOfGemsWindowData data;
        data.openSource = source;
        window->Setup(data);
        world.Step(ShopViewsWorld::kFrame);
        return *window;
    }
    platform::scene::Node* node = nullptr;
};

// Whoever opened it, a pack bought here is sold under the window's own open
// source, granted with its first-purchase extra, and then the window closes.
TEST_P(OutOfGems, APackBoughtHereCarriesTheOpenSourceAndClosesTheWindow) {
    OutOfGemsWindow& window = Open(GetParam());
    const auto& cards = window.gemSection()->cards();
    ASSERT_EQ(cards.size(), 3u);
    Click(*cards[1]->buyButton());
    EXPECT_EQ(world.store->requests, (std::vector<std::string>{std::string("g.chest GemOfferCardView OutOfGemsWindow ") + GetParam()}));
    world.store->Answer(true);
    world.Step(0.5f);
    EXPECT_EQ(world.Applied("PackGems"), 300);
    EXPECT_EQ(world.Applied("GemCurrency1"), 50);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"close out-of-gems"}));
}

INSTANTIATE_TEST_SUITE_P(Openers, OutOfGems, testing::Values("badge_click", "auto", "button_click"));

// A purchase that fails or is cancelled leaves the window open.
TEST_F(OutOfGems, AFailedPurchaseLeavesItOpen) {
    OutOfGemsWindow& window = Open("badge_click");
    Click(*window.gemSection()->cards()[0]->buyButton());
    world.store->Answer(false);
    world.Step(0.5f);
    EXPECT_TRUE(world.windows->journal.empty());
    EXPECT_EQ(world.Applied("PackGems"), 0);
}

// A bonus taken in the out-of-gems window shows in the shop as soon as that window closes.
TEST_F(OutOfGems, ItsCloseMakesTheShopsCardsCheckTheirFirstPurchaseMark) {
    ShopWindow& shop = world.OpenShop();
    GemOfferCardView& chest = *shop.gemSection()->cards()[1];
    ASSERT_TRUE(chest.isFirstPurchaseActive());
    world.shop->MarkFirstPurchaseBonusUsed(world.shop->GetGemOffers()[1]);
    EXPECT_TRUE(chest.isFirstPurchaseActive()) << "only a close of that window makes it look";
    world.windows->CloseFor(Core::WindowKey<ShopWindowData>(), "test");
    EXPECT_TRUE(chest.isFirstPurchaseActive());
    world.windows->CloseFor(Core::WindowKey<OutOfGemsWindowData>(), "test");
    EXPECT_FALSE(chest.isFirstPurchaseActive());
    EXPECT_FALSE(ActiveAt(chest.node(), "FirstPurchase"));
}

} // namespace
