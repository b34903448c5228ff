/*
 * Checks the debug console from its option registry up to the options that steer the local
 * platform services. The registry tests bind getters and setters to local variables and look at
 * those variables after addressing an option by category and name. The fixture tests share one
 * frame loop, manual clock and registry, let StandInOptions fill the registry, and then press or
 * set options where a player would click. Several service results arrive through the loop, so a
 * test has to step it before reading them. The returned handles and the StandInOptions object must
 * stay alive while their options are used.
 */
#include "platform/ads/LocalAdMediation.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/debug_console/DebugConsole.h"
#include "platform/debug_console/OptionRegistry.h"
#include "platform/debug_console/StandInOptions.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/LocalReachability.h"
#include "platform/store/LocalStore.h"

#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform::debug_console;

// The five handles are kept in named variables because an option goes away with its handle.
// Out-of-range numbers are accepted and clamped: 99 into 1 to 50 gives 50, and -3 into 0 to 10
// gives 0, with both setters returning true. A false result is left for an option that is missing,
// of another kind, or given an unknown choice.
TEST(OptionRegistry, DrivesEachKindWithinItsRange) {
    OptionRegistry registry;
    bool flag = false;
    int count = 0, level = 5, choice = 0;
    float speed = 1;
    auto a = registry.AddToggle("Cheats", "God mode", [&] { return flag; }, [&](bool v) { flag = v; });
    auto b = registry.AddButton("Cheats", "Add gems", [&] { ++count; });
    auto c = registry.AddInt("Cheats", "Level", [&] { return level; }, [&](int v) { level = v; }, 1, 50);
    auto d = registry.AddFloat("Time", "Speed", [&] { return speed; }, [&](float v) { speed = v; }, 0.f, 10.f);
    // The bound variable holds an index into the list, not the text. Choosing "Summer" stores 1,
    // and ChoiceOf turns that 1 back into "Summer".
    auto e = registry.AddChoice("Time", "Season", {"Spring", "Summer"}, [&] { return choice; }, [&](int v) { choice = v; });

    EXPECT_TRUE(registry.SetBool("Cheats", "God mode", true));
    EXPECT_TRUE(registry.Press("Cheats", "Add gems"));
    EXPECT_TRUE(registry.SetInt("Cheats", "Level", 99));
    EXPECT_TRUE(registry.SetFloat("Time", "Speed", -3));
    EXPECT_TRUE(registry.SetChoice("Time", "Season", "Summer"));
    // An unknown label must leave the index alone, which is why ChoiceOf still answers "Summer"
    // further down.
    EXPECT_FALSE(registry.SetChoice("Time", "Season", "Winter"));
    EXPECT_FALSE(registry.Press("Cheats", "God mode"));  // wrong kind
    EXPECT_FALSE(registry.Press("Cheats", "Nothing"));
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(level, 50);
    EXPECT_EQ(speed, 0.f);
    EXPECT_EQ(registry.ChoiceOf("Time", "Season"), "Summer");
    // Three options share "Cheats" and two share "Time", yet a category is listed once.
    EXPECT_EQ(registry.Categories(), (std::vector<std::string>{"Cheats", "Time"}));
}

TEST(OptionRegistry, HandleRemovesItsOptionEvenFromInsideItsOwnAction) {
    OptionRegistry registry;
    OptionRegistry::Handle handle;
    int presses = 0;
    // The action captures the handle by reference and is stored before the handle is assigned.
    // That works because the body does not run until Press, when the handle already owns the
    // option.
    handle = registry.AddButton("X", "Once", [&] {
        ++presses;
        // This removes the option while its own action is still running, so Press must not depend
        // on the stored option after the call. The second Press then finds nothing and returns
        // false, leaving the count at 1.
        handle.Reset();
    });
    EXPECT_TRUE(registry.Press("X", "Once"));
    EXPECT_FALSE(registry.Press("X", "Once"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(registry.options().empty());
    {
        auto scoped = registry.AddButton("X", "Scoped", [] {});
        EXPECT_NE(registry.Find("X", "Scoped"), nullptr);
    }
    EXPECT_EQ(registry.Find("X", "Scoped"), nullptr);
}

// The handle is declared outside the block that holds the registry, so the registry is destroyed
// first and the later Reset has nothing left to remove.
TEST(OptionRegistry, HandlesMayOutliveTheRegistry) {
    OptionRegistry::Handle handle;
    int presses = 0;
    {
        OptionRegistry registry;
        handle = registry.AddButton("X", "Y", [&] { ++presses; });
        EXPECT_TRUE(registry.Press("X", "Y"));
    }
    EXPECT_EQ(presses, 1);
    EXPECT_NO_THROW(handle.Reset()); // the registry is gone; the handle must not touch it
}

namespace {

// Members are built in declaration order, and the later ones take references or pointers to the
// earlier ones: ads and notifications need the loop, and ads also needs reachability. Keep the
// dependencies above their users. The store is a pointer so that a test can replace it halfway
// through.
struct StandInFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(24 * 19000))};
    platform::device::LocalReachability reachability;
    std::unique_ptr<platform::store::LocalStore> store;
    platform::ads::LocalAdMediation ads{loop, platform::ads::AdsSettings{}, dir / "consent.json", &reachability};
    platform::device::LocalNotifications notifications{loop, clock, dir / "notifications.json", 0.1};
    OptionRegistry registry;

    StandInFixture() { OpenStore(); }
    void OpenStore() {
        platform::store::StoreSettings s;
        s.products = {{"gems", platform::store::ProductType::Consumable, 1, "Gems", ""}};
        s.confirmation = platform::store::ConfirmationMode::AskPlayer;
        // The old store is destroyed before its successor is built, because both use orders.json
        // and must not have it open together. Calling this again therefore acts like a restart of
        // the game with the same saved orders.
        store.reset();
        store = std::make_unique<platform::store::LocalStore>(loop, clock, s, dir / "orders.json", &reachability);
    }
    // The null entries stand for services that this fixture does not provide, and no options are
    // expected for them. The store is passed as a raw pointer, so build StandInOptions after the
    // last OpenStore call.
    StandIns All() { return {store.get(), &ads, &reachability, &notifications, nullptr, nullptr, nullptr, nullptr}; }
    // Products can be fetched once the connection is up, so the loop runs between the two requests
    // and again afterwards to let the fetch finish.
    void ConnectAndFetch() {
        store->Connect();
        loop.Step(30);
        store->FetchProducts({{"gems"}}, 1);
        loop.Step(30);
    }
};

} // namespace

TEST_F(StandInFixture, FaultSwitchesOfEveryStandInAreChoicesThatSetTheFault) {
    StandInOptions options(registry, All());
    EXPECT_EQ(registry.ChoiceOf("Faults", "Store"), "None");
    ASSERT_TRUE(registry.SetChoice("Faults", "Store", "Deferred"));
    EXPECT_EQ(store->fault(), platform::store::StoreFault::Deferred);
    ASSERT_TRUE(registry.SetChoice("Faults", "Ads", "NoFill"));
    EXPECT_EQ(ads.fault(), platform::ads::AdsFault::NoFill);
    ASSERT_TRUE(registry.SetChoice("Faults", "Network", "Offline"));
    EXPECT_FALSE(reachability.IsOnline());
    ASSERT_TRUE(registry.SetChoice("Faults", "Notifications", "PermissionDenied"));
    EXPECT_EQ(notifications.fault(), platform::device::NotificationFault::PermissionDenied);
    EXPECT_EQ(registry.Find("Faults", "Mail"), nullptr);  // not handed over
    // This "Network" option lives under "Device" and sets the kind of connection, while the one
    // under "Faults" sets the fault. The category is what keeps the two apart.
    ASSERT_TRUE(registry.SetChoice("Device", "Network", "ReachableViaCarrierDataNetwork"));
    EXPECT_EQ(reachability.state(), platform::device::Reachability::ReachableViaCarrierDataNetwork);
}

TEST_F(StandInFixture, PurchasePromptsAppearAsButtonsAndGoAwayOnceAnswered) {
    StandInOptions options(registry, All());
    ConnectAndFetch();
    std::vector<std::string> results;
    auto pending = store->onPurchasePending().Subscribe([&](const platform::store::Order& o) { results.push_back("paid " + o.productId()); });
    auto failed = store->onPurchaseFailed().Subscribe([&](const platform::store::FailedOrder&) { results.push_back("failed"); });
    store->Purchase("gems");
    // The id is copied out before the button is pressed, since answering removes the prompt. It is
    // also part of the button label, which keeps two prompts for the same product distinct.
    const std::string tx = store->prompts().at(0).transactionId;
    ASSERT_TRUE(registry.Press("Store", "Approve gems (" + tx + ")"));
    // Answering one way takes the opposite button away as well, so a prompt cannot be answered
    // twice.
    EXPECT_EQ(registry.Find("Store", "Decline gems (" + tx + ")"), nullptr);
    loop.Step(30);
    EXPECT_EQ(results, std::vector<std::string>{"paid gems"});

    store->Purchase("gems");
    // Index 0 is the new prompt, because the first one left the list when it was approved.
    const std::string tx2 = store->prompts().at(0).transactionId;
    ASSERT_TRUE(registry.Press("Store", "Decline gems (" + tx2 + ")"));
    loop.Step(30);
    EXPECT_EQ(results.back(), "failed");
}

TEST_F(StandInFixture, DeferredPurchasesOfAnEarlierRunCanBeApproved) {
    ConnectAndFetch();
    // Automatic confirmation takes the player prompt out of the way, so the purchase goes straight
    // to the deferred state chosen by the fault.
    store->SetConfirmationMode(platform::store::ConfirmationMode::Auto);
    store->SetFault(platform::store::StoreFault::Deferred);
    store->Purchase("gems");
    loop.Step(120);
    const std::string tx = store->deferredOrders().at(0).transactionId;
    // The reopened store knows the order from the file alone. The options are created after this,
    // so the approve button must come from orders that already exist, not from an event seen while
    // listening.
    OpenStore();
    StandInOptions options(registry, All());
    ASSERT_TRUE(registry.Press("Store", "Approve deferred gems (" + tx + ")"));
    EXPECT_TRUE(store->deferredOrders().empty());
    EXPECT_EQ(store->pendingOrders().size(), 1u);
    EXPECT_EQ(registry.Find("Store", "Approve deferred gems (" + tx + ")"), nullptr);
}

TEST_F(StandInFixture, ConsentFormIsAnsweredFromTheConsole) {
    StandInOptions options(registry, All());
    ASSERT_TRUE(registry.SetBool("Ads", "Ask for consent", true));
    platform::ads::ConsentStatus status = platform::ads::ConsentStatus::Unknown;
    ads.ShowConsentIfRequired([&](platform::ads::ConsentStatus s) { status = s; });
    loop.Step(120);
    ASSERT_TRUE(ads.consentFormOpen());
    // No frame is stepped after the press, so the consent callback has to run inside Press for the
    // status to be Denied on the next line.
    ASSERT_TRUE(registry.Press("Ads", "Consent: deny"));
    EXPECT_EQ(status, platform::ads::ConsentStatus::Denied);
}

TEST(DebugConsole, ToggleKeysAndHeadlessConsoleStaysOut) {
    EXPECT_TRUE(DebugConsole::IsToggleKey(SDLK_F1));
    EXPECT_TRUE(DebugConsole::IsToggleKey(SDLK_BACKQUOTE));
    EXPECT_FALSE(DebugConsole::IsToggleKey(SDLK_ESCAPE));
    OptionRegistry registry;
    // With null pointers in place of its first two arguments the console stays inactive: it does
    // not consume the F1 press, ignores SetVisible(true), and Render must still return normally.
    DebugConsole console(nullptr, nullptr, registry);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F1;
    EXPECT_FALSE(console.HandleEvent(press));
    console.SetVisible(true);
    EXPECT_FALSE(console.visible());
    console.Render();
}
