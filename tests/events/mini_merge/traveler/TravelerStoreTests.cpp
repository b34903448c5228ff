/*
 * Buys the progress offer's ticket through the purchase service and checks that overlapping
 * requests share one purchase. TravelerWorld supplies the event and the offer's balance, while
 * PurchaseWorld supplies the store and its clock. The offer becomes active with the event's run,
 * so the run is activated before anything is bought.
 */
#include "TravelerWorld.h"

#include "../../../shop/purchases/PurchaseWorld.h"

#include "events/mini_merge/traveler/MiniMergeProgressOfferService.h"

#include <gtest/gtest.h>

namespace {

using namespace travelertest;

// The product, the SKU list and the expected purchase record all have to use this id.
constexpr const char* kTicket = "fennwick.voyage.ticket";

// The VIP ticket bought through the real purchase service over the local store.
TEST(MiniMergeProgressOfferStore, TwoCallsWhileTheStoreIsOpenMakeOnePurchaseAndBothGetItsAnswer) {
    TravelerWorld world;
    purchasetest::PurchaseWorld shop;
    shop.settings.products.push_back({kTicket, platform::store::ProductType::Consumable, 4.99, "Voyage ticket", ""});
    shop.remote->texts["real_money_skus"] = R"(["gems.small", "fennwick.voyage.ticket"])";
    auto& purchases = shop.StartLoaded();
    // The shipped value is a JSON object, while the remote configuration serves text, so it is
    // dumped back into a string.
    world.remote->texts["mini_merge_traveler_progress_offer_balance"] =
        nlohmann::json::parse(ReadSource("assets/platform/remote_config.json")).at("values").at("mini_merge_traveler_progress_offer_balance").dump();
    auto event = world.Make();
    auto directory = std::make_shared<MM::MiniMergeEventDirectory>(MM::MiniMergeEventDirectory::Events{event}, nullptr);
    MM::MiniMergeProgressOfferService::Dependencies d{directory, shop.service, world.rewards, world.remote, world.data, &world.broker};
    MM::MiniMergeProgressOfferService offer(d);
    offer.LoadDefaults();
    offer.Initialize();
    world.Activate(*event, world.Run(-1, 48));
    ASSERT_TRUE(offer.isActiveRx().Value());
    EXPECT_EQ(offer.GetTicketPrice(), purchases.GetPrice(kTicket));
    EXPECT_FALSE(offer.GetTicketPrice().empty());

    auto first = offer.BuyTicket("window");
    // Made before the store has answered, so this call has to join the purchase already open.
    auto second = offer.BuyTicket("window");
    EXPECT_TRUE(offer.isBuying());
    // Both tasks finish only when the store's clock moves.
    shop.Advance(3.0);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(second.Result());
    EXPECT_FALSE(offer.isBuying());
    EXPECT_TRUE(offer.isTicketBought());
    EXPECT_EQ(shop.successes, (std::vector<std::string>{"fennwick.voyage.ticket MiniMergeProgressOfferService MiniMergeProgressOfferWindow window"}))
        << "one purchase for the two calls";
    auto again = offer.BuyTicket("window");
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result()) << "a bought ticket answers at once";
    EXPECT_EQ(shop.successes.size(), 1u);
}

} // namespace
