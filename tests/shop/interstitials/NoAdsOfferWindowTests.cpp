/*
 * Drives the real offer window, built from scene nodes, through buying, failing and closing.
 * WindowRig adds the scene to the interstitial world; a test calls Start, then Open, clicks
 * buttons and answers the purchase with Resolve. Held closes stretch the moment between the
 * purchase and the window's disappearance, where the bundle must be registered but not yet
 * granted. The outcome is read from the buttons, the reward record and the ledger.
 */
#include "shop/interstitials/InterstitialWorld.h"

#include "rewards/service/RewardPromise.h"
#include "shop/ads/NoAdsOfferViews.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace adtest {
namespace {

using Strings = std::vector<std::string>;

// The window's own nodes: a buy button with its price, a close button.
struct WindowRig : InterstitialWorld {
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("NoAds");
    NoAdsOfferWindow* window = nullptr;

    // Needs Start first, since the window is constructed with the current service. The window gets
    // its services before Setup, which hands it the data to show.
    NoAdsOfferWindow& Open(std::string source) {
        auto* root = scene.CreateNode("NoAdsOfferWindow");
        root->AddComponent<platform::ui::RectTransform>();
        for (const char* name : {"Buy", "Close"}) {
            auto* button = root->CreateChild(name);
            button->AddComponent<platform::ui::RectTransform>();
            button->AddComponent<platform::ui::Button>();
        }
        auto* price = root->Find("Buy")->CreateChild("Price");
        price->AddComponent<platform::ui::RectTransform>();
        // A placeholder that stays visible unless the window writes a price over it.
        price->AddComponent<platform::ui::Text>()->setText("—");
        // The values are node paths below the root, so "Buy/Price" is the text inside the buy
        // button. They have to match the names created above.
        const nlohmann::json json = {{"closeButton", "Close"}, {"buyButton", "Buy"}, {"priceValue", "Buy/Price"}};
        platform::scene::ComponentSettings settings(json, "NoAdsOfferWindow", nullptr);
        window = root->AddComponent<NoAdsOfferWindow>(settings);
        window->SetServices(windows, nullptr, nullptr);
        window->Construct(service, purchases);
        // Marked open directly instead of through OpenFor, which would close the window at once
        // under autoClose and add a line to the journal.
        windows->open.Add(Core::WindowKey<NoAdsOfferWindowData>(), Core::EWindowState::Opened);
        NoAdsOfferWindowData data;
        data.openSource = std::move(source);
        window->Setup(data);
        Step(0.1); // the close button is wired on the first frame
        return *window;
    }
    void Click(platform::ui::Button* button) {
        platform::ui::PointerEventData event;
        button->OnPointerClick(event);
    }
    // Looks into the record that a save would write rather than at live promises, so true means
    // that a commit at this moment would keep the bundle. No record counts as not registered.
    bool BundleRegistered() {
        const auto record = rig.service->GetSave();
        if (!record) return false;
        for (const auto& promise : record->promisesData)
            if (promise.data.id() == "PurchaseRedelivery_fennwick.offer.noads") return true;
        return false;
    }
};

// Follows one purchase in three stages: the store at work, the window closing and the window gone.
// Each stage has its own rule for what the player can press or receive.
TEST(NoAdsOfferWindow, ABuyRegistersTheBundleAtOnceAndGrantsItOnlyOnceTheWindowHasClosed) {
    WindowRig rig;
    rig.Start();
    auto& window = rig.Open("badge_click");
    EXPECT_EQ(window.priceValue()->text(), "USD 3.99");
    ASSERT_TRUE(window.buyButton()->interactable());
    rig.Click(window.buyButton());
    EXPECT_FALSE(window.buyButton()->interactable());
    EXPECT_FALSE(window.closeButtonView()->interactable()) << "no close while the store works";
    // The source given to Open comes back as the last word of the request, so the purchase is tied
    // to where the window was opened from.
    EXPECT_EQ(rig.purchases->requests, Strings{"fennwick.offer.noads NoAdsOffer NoAdsOfferWindow badge_click"});

    // Has to be set before Resolve, because the window asks to close while Resolve is still
    // running.
    rig.windows->holdCloses = true; // the window takes its time to disappear
    rig.purchases->Resolve(true);
    EXPECT_EQ(rig.windows->heldCloses.size(), 1u) << "a purchase closes the window";
    EXPECT_TRUE(rig.BundleRegistered()) << "in the reward record before the purchase's commit";
    // Ten frames would be ample for a grant to be applied, so the empty list shows that the window
    // really waits.
    rig.Step(1);
    EXPECT_TRUE(rig.granted.empty()) << "nothing is presented over the closing window";

    // Completes the window's wait for its own close, and the grant follows from there.
    rig.windows->ReleaseCloses();
    rig.Step(0.2);
    EXPECT_EQ(rig.granted, (Strings{"PurchaseRedelivery_fennwick.offer.noads enqueued", "NoAdsGems enqueued"}));
    // Registering early and granting later must pay one bundle: 150, not 300.
    EXPECT_EQ(rig.ledger.applied["NoAdsGems"], 150) << "granted once";
    EXPECT_FALSE(rig.service->isInterstitialEnabledRx().Value());
}

TEST(NoAdsOfferWindow, AGameStoppedWhileTheWindowClosesPaysTheBundleAtItsNextStart) {
    std::optional<Rewards::RewardService::SaveData> rewardsOnDisk;
    {
        WindowRig rig;
        rig.Start();
        // The store has been asked but has not answered, so closes can still be held before the
        // answer.
        rig.Click(rig.Open("auto").buyButton());
        rig.windows->holdCloses = true;
        rig.purchases->Resolve(true);
        rig.Step(0.1);
        // Taken while the close is still held, so the record contains a bundle that is registered
        // but unpaid.
        rewardsOnDisk = rig.rig.service->GetSave(); // the purchase's commit, then the game stops
    }
    // Nothing but the reward record is carried over, so the missed reward has to be paid from it
    // alone.
    InterstitialWorld next;
    next.Start();
    next.rig.service->LoadSave(*rewardsOnDisk, 1);
    auto paid = next.rig.service->GrantMissedRewards();
    next.Step(0.5);
    EXPECT_EQ(next.ledger.applied["NoAdsGems"], 150);
}

// Two ways to end without a sale: the store refuses, or it has no price to offer.
TEST(NoAdsOfferWindow, AFailedPurchaseLetsThePlayerTryAgainOrCloseAndWithoutAPriceNothingSells) {
    WindowRig rig;
    rig.Start();
    auto& window = rig.Open("badge_click");
    rig.Click(window.buyButton());
    // A refusal must undo what the click did, so both buttons are usable again with no frame in
    // between.
    rig.purchases->Resolve(false);
    EXPECT_TRUE(window.buyButton()->interactable());
    EXPECT_TRUE(window.closeButtonView()->interactable());
    EXPECT_TRUE(rig.windows->heldCloses.empty());
    EXPECT_TRUE(rig.windows->IsOfferOpen()) << "the window stays";
    EXPECT_TRUE(rig.granted.empty());
    EXPECT_FALSE(rig.service->saveData().isNoAdsPurchased);

    WindowRig noStore;
    // Emptied before the window opens, so GetPrice returns an empty string when the window asks.
    noStore.purchases->prices.clear();
    noStore.Start();
    auto& unsold = noStore.Open("auto");
    EXPECT_FALSE(unsold.buyButton()->interactable()) << "the store knows no price";
    EXPECT_EQ(unsold.priceValue()->text(), "—") << "the template's text stays";
}

} // namespace
} // namespace adtest
