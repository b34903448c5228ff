// Every kind of shop offer bought by a tap on its card in the booted game
// lands: currencies on their counters, items and sticker packs on the pending
// stack, none skipped for want of a place to fly to. The same data folder,
// started again, still has what was bought.
#include "InProcessApp.h"
#include "support/LogLines.h"
#include "support/ScreenshotPixels.h"

#include "events/starter_bonus/StarterBonusWindowData.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IPendingRewardService.h"
#include "shop/IShopService.h"
#include "shop/ShopWindowData.h"
#include "shop/views/BundleOfferView.h"
#include "shop/views/BundleSectionView.h"
#include "shop/views/GemOfferCardView.h"
#include "shop/views/GemSectionView.h"
#include "shop/views/ShopSectionViews.h"
#include "shop/views/ShopWindow.h"
#include "shop/views/SupplyCardViews.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"
#include "rewards/currency/IEnergyStorage.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Shop = Orchardy::Scripts::Shop;
namespace Field = Orchardy::Scripts::MergeField;

// What a start of the game has: its wallet and the pending stack.
struct Holdings {
    // Read from the live counters by ShopGame::Now, so a snapshot does not change when the game
    // goes on.
    int coins = 0, gems = 0, energy = 0;
    std::vector<std::string> pending;
    // The field's items, while on the merge screen.
    std::vector<std::string> field;

    // Counts repeated ids, so a second booster of the same kind shows as one more. The cast to int
    // keeps the comparison with "before + 1" between signed numbers.
    int Pending(const std::string& id) const { return static_cast<int>(std::count(pending.begin(), pending.end(), id)); }
};

// One start of the game over a folder given by the caller. Two of these in turn on the same folder
// make a restart. Boot must succeed before the other methods are used, since it fills the service
// pointers they work with.
struct ShopGame {
    ShopGame(const std::filesystem::path& root, platform::Vector2 size) : app(size), device(int(size.x), int(size.y)) {
        // Set before Boot, so the game reads and writes its data there and not in a folder of its
        // own.
        app.root = root;
    }
    // Ends the run even when a failed assertion leaves the test early, and before a second game
    // starts on the folder.
    ~ShopGame() { app.EndRun(); }

    bool Boot() {
        if (!app.BootToGameplay()) return false;
        windows = app.boot->container().Resolve<Core::IWindowService>();
        shop = app.boot->container().Resolve<Shop::IShopService>();
        return true;
    }
    // Gems to pay the gem offers with, as if bought before.
    void GiveGems(int amount) {
        auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
        // The amount is first promised and then added to the balance, the same two steps that
        // RaiseToShopLevel takes with experience.
        gems.AddPromised(amount, "test");
        gems.AddToBalance(amount);
    }
    // Steps the given number of frames and closes the level and starter bonus windows after each
    // one, because they may appear at any moment and one after another. It does not stop early, so
    // it also serves as a wait.
    void CloseLevelWindows(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            app.StepFrames(1);
            windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
            windows->CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
        }
    }
    void RaiseToShopLevel() {
        auto progress = app.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        // Gives experience in fives until level 2 is reached. The limit of 100 rounds, 500 points
        // in all, ends the loop if the level does not rise.
        for (int i = 0; i < 100 && progress->playerLevelRx().Value() < 2; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        // Lets the windows that the new level brings come up and go within 600 frames, so that
        // none lies over the shop later.
        CloseLevelWindows(60 * 10);
    }
    Shop::ShopWindow* OpenShop() {
        // The opening is started and not waited for here, since it needs frames to go on, and
        // those are stepped by the loop below.
        Core::DebugExtension::ForgetWithReport(windows->OpenFor(Shop::ShopWindowData{}, "test"));
        for (int frame = 0; frame < 180; ++frame) {
            app.StepFrames(1);
            if (auto* window = appscreens::OpenWindow<Shop::ShopWindow>(*windows, "ShopWindow")) {
                // The extra frames let the window settle before its cards are used.
                app.StepFrames(30);
                return window;
            }
        }
        return nullptr;
    }
    // Takes a snapshot of the wallet, the pending stack and the field. Off the merge screen the
    // field list stays empty.
    Holdings Now() {
        Holdings h;
        auto currency = app.boot->container().Resolve<Rewards::ICurrencyService>();
        h.coins = currency->coinStorage().amountRx().Value();
        h.gems = currency->gemsStorage().amountRx().Value();
        h.energy = currency->energyStorage().amountRx().Value();
        for (const auto& r : app.boot->container().Resolve<Rewards::IPendingRewardService>()->mergeFieldPendingRewards())
            h.pending.push_back(r.id);
        // The field's state is resolved from the container of the merge scene, not from that of
        // the boot, so it can be reached just while that scene is active.
        if (auto scene = OnMergeScreen() ? app.engine.scenes().activeScene()->containerAs<di::Container>() : nullptr)
            for (const auto& cell : scene->Resolve<Field::MergeFieldState>()->cells())
                if (cell && cell->hasItem()) h.field.push_back(cell->itemReactive()->descriptor().id);
        return h;
    }
    bool OnMergeScreen() {
        platform::scene::Scene* scene = app.engine.scenes().activeScene();
        // The scene can be active before its container has started. Waiting for the start as well
        // keeps callers from resolving the field too early.
        return scene && scene->name() == "MergeScreenScene" && scene->containerAs<di::Container>() &&
               scene->containerAs<di::Container>()->started();
    }
    // Goes through the debug option and gives the scene up to 600 frames to start, then 60 to
    // settle. The last check is repeated because the screen must still be there after the
    // settling.
    bool OpenMergeScreen() {
        if (!app.engine.debugOptions().Press("Merge field", "Open the merge screen")) return false;
        for (int frame = 0; frame < 600 && !OnMergeScreen(); ++frame) app.StepFrames(1);
        app.StepFrames(60);
        return OnMergeScreen();
    }
    // A player's first taps: the generator makes a few items, which the shop's next sales draw from.
    void MakeItems(int count) {
        auto* scene = app.engine.scenes().activeScene();
        auto& state = *scene->containerAs<di::Container>()->Resolve<Field::MergeFieldState>();
        auto* camera = scene->Find("MergeScreenScene")->Find("MergeScreenCamera")->GetComponent<platform::view::Camera>();
        for (const auto& cell : state.cells()) {
            // Looks for an open cell with a generator on it. The cast gives null for an empty cell
            // as well as for an ordinary item, so both are passed over.
            if (!cell || cell->stateReactive() != Field::ECellState::Open ||
                !std::dynamic_pointer_cast<Field::GeneratorFieldItem>(cell->itemReactive()))
                continue;
            // Taps need screen points, so the cell's hex coordinates become a place in the field
            // and the scene's camera turns that into a point on the screen.
            const platform::Vector3 at = Field::HexCoordinates::ToPosition(cell->coordinates());
            const platform::Vector2 screen = camera->camera().WorldToScreenPoint({at.x, at.y});
            // The loop includes its upper bound, so MakeItems(3) taps the generator four times.
            for (int i = 0; i <= count; ++i) app.Tap(screen);
            app.StepFrames(60);
            // One generator is enough; the others are left alone.
            return;
        }
    }
    void Shoot(const std::string& name) {
        platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
        // An expectation, so a failed picture is reported while the purchase is still checked to
        // its end.
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name)));
    }

    // Declared first and therefore destroyed last, after the service pointers below have been
    // released.
    appscreens::InProcessApp app;
    platform::render::SoftwareDevice device;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Shop::IShopService> shop;
    // A card's offers live as long as the card shows them.
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> flashSales;
};

// One row of the table: which card to tap, on which screen size, and what must have changed
// afterwards. The test runs the delivery check twice against the same earlier holdings, so it must
// hold both right after the purchase and after the restart.
struct OfferCase {
    // Becomes part of the test's name and of the picture files' names, so it must be unique and
    // made of letters, digits and underscores.
    const char* name;
    platform::Vector2 size;
    Shop::EShopSectionType section;
    // The card's buy button in the open shop (set up first where the shop's
    // own list is empty for a new player); null when there is none.
    std::function<platform::ui::Button*(Shop::ShopWindow&, ShopGame&)> button;
    // Bought: what the holdings after it show against those before.
    std::function<void(const Holdings& before, const Holdings& after)> delivered;
    // Bought on the merge screen after a few items were made there; else on the tower.
    bool onMergeScreen = false;
    // Rewarded adverts switched off by the remote configuration: the daily
    // supplies after the free one then cost gems instead of an advert.
    bool rewardAdsOff = false;
};

std::string CaseName(const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; }
// Found by googletest through the argument's namespace, so a failing case is shown by its name and
// not as the bytes of the struct.
void PrintTo(const OfferCase& offer, std::ostream* os) { *os << offer.name; }

// The first slot of a flash-sale or sticker list whose offer is bought with gems, set up on its card.
template <class Card>
platform::ui::Button* FirstGemCard(const std::vector<Card*>& cards, std::shared_ptr<const std::vector<Shop::SupplyOfferData>> offers,
                                   std::function<platform::ui::Button*(Card&)> button) {
    if (!offers) return nullptr;
    // Offer and card are paired by index, and the shorter of the two lists sets the limit.
    for (size_t i = 0; i < offers->size() && i < cards.size(); ++i) {
        // Offers paid in another way or already sold out are skipped, because a tap on them could
        // not be checked as a gem purchase.
        if ((*offers)[i].purchaseType != Shop::EPurchaseType::Gems || (*offers)[i].countLeft < 1) continue;
        cards[i]->node().SetActive(true);
        // The card receives the shared list together with the pointer into it, since the offer is
        // an element of that list and is valid just as long as the list lives.
        cards[i]->Setup(Shop::LiveSupplyOffer(offers, &(*offers)[i]));
        // The button is asked for after the setup, because the card may choose it by the offer it
        // shows.
        return button(*cards[i]);
    }
    return nullptr;
}

// The first daily supply card whose offer is paid the given way.
platform::ui::Button* DailySupplyPaidBy(Shop::ShopWindow& window, ShopGame& run, Shop::EPurchaseType type) {
    // The daily cards are already filled by the shop, so they are matched with the offers by index
    // and need no setup.
    auto offers = run.shop->GetDailySupplies();
    const auto& cards = window.dailySupplySection()->cards();
    for (size_t i = 0; offers && i < offers->size() && i < cards.size(); ++i)
        if ((*offers)[i].purchaseType == type && (*offers)[i].countLeft > 0) return cards[i]->buyButton();
    return nullptr;
}

// Rows that stop after the delivery check leave both flags off. A trailing "true" means the merge
// screen, and "false, true" the tower with rewarded adverts off.
const std::vector<OfferCase> kOffers = {
    {"DailySupplyForFree", {1080, 1920}, Shop::EShopSectionType::DailySupply,
     [](Shop::ShopWindow& w, ShopGame&) { return w.dailySupplySection()->cards().at(0)->buyButton(); },
     [](const Holdings& b, const Holdings& a) { EXPECT_EQ(a.energy, b.energy + 5); }},
    {"DailySupplyForGems", {720, 1280}, Shop::EShopSectionType::DailySupply,
     [](Shop::ShopWindow& w, ShopGame& r) { return DailySupplyPaidBy(w, r, Shop::EPurchaseType::Gems); },
     [](const Holdings& b, const Holdings& a) {
         EXPECT_EQ(a.coins, b.coins + 150);
         // The price is checked exactly: with 100 gems before, 97 must be left, and a purchase
         // charged twice would leave 94.
         EXPECT_EQ(a.gems, b.gems - 3);
     },
     false, true},
    {"DailySupplyForAnAdvert", {1080, 1920}, Shop::EShopSectionType::DailySupply,
     [](Shop::ShopWindow& w, ShopGame& r) { return DailySupplyPaidBy(w, r, Shop::EPurchaseType::Advertisement); },
     [](const Holdings& b, const Holdings& a) { EXPECT_EQ(a.coins, b.coins + 100); }},
    {"Booster", {1080, 1920}, Shop::EShopSectionType::Boosters,
     [](Shop::ShopWindow& w, ShopGame&) { return w.boosterSection()->cards().at(0)->buyButton(); },
     [](const Holdings& b, const Holdings& a) {
         EXPECT_EQ(a.Pending("ClonerBooster1"), b.Pending("ClonerBooster1") + 1) << "the booster waits on the pending stack";
         EXPECT_EQ(a.gems, b.gems - 15);
     }},
    // On the merge screen, where the field's items are met and the sales are drawn from them.
    {"FlashSaleItem", {720, 1280}, Shop::EShopSectionType::FlashSales,
     [](Shop::ShopWindow& w, ShopGame& r) {
         return FirstGemCard<Shop::FlashSalesOfferCardView>(w.flashSaleSection()->cards(), r.shop->GetFlashSaleOffers(),
                                                            [](Shop::FlashSalesOfferCardView& c) { return c.currentButton(); });
     },
     [](const Holdings& b, const Holdings& a) {
         // The item may land in either place, so the two are counted together. With 1 pending and
         // 4 on the field before, 2 and 4 pass and so do 1 and 5, as both make 6.
         EXPECT_EQ(a.pending.size() + a.field.size(), b.pending.size() + b.field.size() + 1)
             << "the item is on the field or waits on the pending stack";
         // The item on sale is drawn from the field, so its price is not fixed and just a drop in
         // gems is asked for.
         EXPECT_LT(a.gems, b.gems);
     },
     true},
    {"StickerPack", {1080, 1920}, Shop::EShopSectionType::StickerPacks,
     [](Shop::ShopWindow& w, ShopGame& r) {
         // The section is switched on before its card is set up, because a card under an inactive
         // parent cannot be seen or tapped.
         w.stickerPackSection()->node().SetActive(true);
         return FirstGemCard<Shop::StickerPackOfferCardView>(w.stickerPackSection()->cards(), r.shop->GetStickerPackOffers(),
                                                             [](Shop::StickerPackOfferCardView& c) { return c.buyButton(); });
     },
     [](const Holdings& b, const Holdings& a) {
         EXPECT_EQ(a.Pending("pack_1"), b.Pending("pack_1") + 1) << "the pack waits on the pending stack";
         EXPECT_EQ(a.gems, b.gems - 10);
     }},
    {"GemPack", {720, 1280}, Shop::EShopSectionType::Gems,
     [](Shop::ShopWindow& w, ShopGame&) { return w.gemSection()->cards().at(0)->buyButton(); },
     [](const Holdings& b, const Holdings& a) { EXPECT_EQ(a.gems, b.gems + 100); }},
    {"MagicBundle", {1080, 1920}, Shop::EShopSectionType::Bundles,
     [](Shop::ShopWindow& w, ShopGame&) { return w.bundleSection()->cards().at(0)->buyButton(); },
     [](const Holdings& b, const Holdings& a) {
         EXPECT_GT(a.gems, b.gems);
         // The sum rises whether the bundle brings energy, coins or both, so the check does not
         // depend on its exact contents.
         EXPECT_GT(a.energy + a.coins, b.energy + b.coins);
     }},
};

class ShopOfferDelivery : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ShopOfferDelivery, TheOfferBoughtByTapLandsAndIsThereAfterARestart) {
    const OfferCase& offer = GetParam();
    // Lives for the whole test, since both starts of the game use this folder.
    testsupport::TempDir root;
    Holdings before, landed;
    // Other cases in the same process may have logged such lines already, so the count is taken
    // first and just the increase is judged at the end.
    const int skipped = testsupport::LogLinesWith("No collector view found");
    if (offer.rewardAdsOff) {
        // The configuration has to be on disk before the game boots. In a new folder the data
        // directory may not exist yet, and opening the file would fail without it.
        std::filesystem::create_directories(root.path() / "data");
        std::ofstream(root.path() / "data" / "remote_config.json") << R"({"values": {"rewarded_ad_enabled": false}})";
    }
    {
        // The block's end runs the destructor, so the first game is over before the second reads
        // the folder.
        ShopGame run(root.path(), offer.size);
        ASSERT_TRUE(run.Boot());
        run.RaiseToShopLevel();
        run.GiveGems(100);
        if (offer.onMergeScreen) {
            ASSERT_TRUE(run.OpenMergeScreen());
            run.MakeItems(3);
            // Drawn again after the items were made, so the sales have something from the field to
            // offer, and before the shop is opened.
            run.shop->ResetFlashSales("test");
        }
        Shop::ShopWindow* window = run.OpenShop();
        ASSERT_NE(window, nullptr);
        // Fetched before the scroll, because this step may switch on cards and sections and so
        // change where things lie.
        platform::ui::Button* buy = offer.button(*window, run);
        ASSERT_NE(buy, nullptr) << "the shop offers one of this kind";
        window->ScrollTo(offer.section);
        // The tap goes to a point on the screen, so the scroll has to bring the card to rest there
        // first.
        run.app.StepFrames(40);
        ASSERT_TRUE(buy->IsInteractable());
        // Taken right before the tap, so the given gems, the level's rewards and the generator's
        // items are in it and the difference is the purchase alone.
        before = run.Now();
        run.app.Tap(appscreens::CentreOf(buy->node()));
        // The flight lands within seconds (after the advert's three and the
        // reward window's own, which closes itself).
        run.app.StepFrames(20);
        run.Shoot(std::string("shop_delivery_") + offer.name + "_flight_" + std::to_string(int(offer.size.x)) + ".png");
        // Waits 720 frames for the reward to land while closing the level windows that it may
        // bring up.
        run.CloseLevelWindows(60 * 12);
        landed = run.Now();
        offer.delivered(before, landed);
        run.Shoot(std::string("shop_delivery_") + offer.name + "_" + std::to_string(int(offer.size.x)) + ".png");
    }
    EXPECT_EQ(testsupport::LogLinesWith("No collector view found") - skipped, 0) << "no reward went without a place";
    {
        ShopGame again(root.path(), offer.size);
        ASSERT_TRUE(again.Boot());
        // Clears away windows that come up at the start, before the holdings are read or the merge
        // screen is opened.
        again.CloseLevelWindows(60);
        if (offer.onMergeScreen) {
            // The field is counted just on this screen. Without going back there, an item saved on
            // the field would be missing from the sum.
            ASSERT_TRUE(again.OpenMergeScreen());
        }
        // Compared with the holdings from before the purchase, not with those after it, so the
        // second game must show the same gain and the same price from the saved data alone.
        offer.delivered(before, again.Now());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOfferKind, ShopOfferDelivery, ::testing::ValuesIn(kOffers), CaseName);

} // namespace
