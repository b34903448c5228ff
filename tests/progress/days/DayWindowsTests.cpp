/*
 * Runs the coming-soon offer window and the day-completed window inside a simulated widget world
 * and checks what a player would see and pay. Each test builds its own world, whose constructor
 * registers the components and, for the offers, binds the game's services before a window is
 * spawned from inline JSON. The test then clicks buttons and steps time by hand, because
 * purchases, fades and the skip button all depend on elapsed seconds. Results are read back from
 * the widgets, and for the offers also from the wallet, the recorded rewards and the messages
 * heard on the game's broker.
 */
#include "support/CoinWallet.h"
#include "ui/widgets/WidgetWorld.h"

#include "progress/days/windows/ComingSoonWindow.h"
#include "progress/days/windows/DayCompletedAnimators.h"
#include "progress/days/windows/DayCompletedWindow.h"
#include "progress/windows/LevelWindowComponents.h"

#include "analytics/messages/ComingSoonPackPurchasedAnalyticMessage.h"
#include "analytics/messages/ComingSoonWindowOpenedAnalyticMessage.h"
#include "rewards/currency/CoinsSpentAnalyticMessage.h"
#include "rewards/service/IPendingRewardService.h"
#include "ui/skeleton/EffectViews.h"

#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/MessageBrokerBinding.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using Progress::ComingSoonStickerPackOfferView;
using Progress::ComingSoonWindow;
using Rewards::PendingRewardData;

// Keeps granted rewards in a public vector that the tests read directly. The removing and
// reordering calls change nothing, so the vector only grows through the service and its size
// counts the grants. Nothing is pushed into the subject here, so code that waits for either stream
// hears no events.
class RecordingPending final : public Rewards::IPendingRewardService {
public:
    rx::Observable<PendingRewardData> onPendingRewardAddedRx() const override { return added_.AsObservable(); }
    rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const override { return added_.AsObservable(); }
    const std::vector<PendingRewardData>& mergeFieldPendingRewards() const override { return rewards; }
    void AddReward(const PendingRewardData& reward) override { rewards.push_back(reward); }
    void AddRewards(const std::vector<PendingRewardData>& all) override { rewards.insert(rewards.end(), all.begin(), all.end()); }
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    void RemoveReward(const PendingRewardData&) override {}
    std::vector<PendingRewardData> rewards;

private:
    rx::Subject<PendingRewardData> added_;
};

// Builds the node tree of one offer card. The view's fields are paths from the card's own node, so
// "Buy/Price" and "Disabled/Price" must match the child names built below; renaming a child means
// changing its path too.
nlohmann::json Card(const std::string& name) {
    // The doubled braces matter: nlohmann reads a list made up solely of string-led pairs as an
    // object. Written as {{"type", a}, {"type", b}}, the two components would collapse into one
    // object with a single "type" key instead of an array of two.
    const auto leaf = [](const std::string& n, const char* type) {
        return nlohmann::json{{"name", n}, {"components", {{{"type", "RectTransform"}}, {{"type", type}}}}};
    };
    nlohmann::json buy = leaf("Buy", "Image");
    buy["components"].push_back({{"type", "Button"}});
    buy["children"] = {leaf("Price", "Text")};
    // The disabled state has a price text of its own, apart from the one under the buy button, so
    // a test can check that both are filled whichever state is showing.
    nlohmann::json disabled = {{"name", "Disabled"}, {"components", {{{"type", "RectTransform"}}}}, {"children", {leaf("Price", "Text")}}};
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "ComingSoonStickerPackOfferView"}, {"buyButton", "Buy"}, {"priceText", "Buy/Price"}, {"disabledPriceText", "Disabled/Price"}}}},
            {"children", {buy, disabled}}};
}

// The window and its cards injected from a game's container: its broker,
// wallet and pending rewards.
struct SoonWorld : widgettest::WidgetWorld {
    // Members are built in the order they are declared: the reference and the wallet below both
    // use this broker, so it has to stay above them.
    std::shared_ptr<rx::MessageBroker> gameBroker = std::make_shared<rx::MessageBroker>();
    rx::MessageBroker& broker = *gameBroker;
    std::shared_ptr<testsupport::CoinWallet> wallet = std::make_shared<testsupport::CoinWallet>(broker);
    std::shared_ptr<RecordingPending> pending = std::make_shared<RecordingPending>();
    di::Container container;
    std::vector<std::string> spentReasons, bought;
    int opened = 0;
    // Declared last and so destroyed first, before the lists and the counter that the callbacks
    // write to through the captured this.
    std::vector<rx::Disposable> watches;

    SoonWorld() {
        Progress::RegisterLevelWindowComponents(components);
        container.BindInstance(gameBroker);
        // The interface is named explicitly because the pointer's own type is the concrete wallet,
        // while the binding is meant for the currency service interface. The pending rewards below
        // are bound the same way.
        container.BindInstance<Rewards::ICurrencyService>(wallet);
        container.BindInstance<Rewards::IPendingRewardService>(pending);
        container.Start(loop);
        watches.push_back(broker.Receive<Analytics::AnalyticMessages::Global::CoinsSpentAnalyticMessage>().Subscribe(
            [this](const Analytics::AnalyticMessages::Global::CoinsSpentAnalyticMessage& m) { spentReasons.push_back(m.source()); }));
        namespace Global = Analytics::AnalyticMessages::Global;
        watches.push_back(broker.Receive<Global::ComingSoonPackPurchasedAnalyticMessage>().Subscribe(
            [this](const Global::ComingSoonPackPurchasedAnalyticMessage& m) { bought.push_back(m.packId()); }));
        // Subscribed in the constructor, before a test can call Window(), so an opening reported
        // while a window is being set up is already counted.
        watches.push_back(broker.Receive<Global::ComingSoonWindowOpenedAnalyticMessage>().Subscribe(
            [this](const Global::ComingSoonWindowOpenedAnalyticMessage&) { ++opened; }));
    }
    // Spawns another window on each call and leaves earlier ones in place. The window and its
    // cards are injected one by one, and Setup comes last so that it runs with the game's services
    // already in place.
    ComingSoonWindow* Window() {
        nlohmann::json window = {{"name", "ComingSoonWindow"},
                                 {"components",
                                  {{{"type", "RectTransform"}},
                                   {{"type", "ComingSoonWindow"}, {"packsCardViews", {"Card0", "Card1", "Card2"}}}}},
                                 {"children", {Card("Card0"), Card("Card1"), Card("Card2")}}};
        auto* view = Spawn(window)->GetComponent<ComingSoonWindow>();
        container.Inject(*view);
        for (const auto& card : view->packsCardViews()) container.Inject(*card);
        view->Setup({});
        return view;
    }
    // Gives one flag per card, in card order: true where the buy button's own node is active,
    // which the tests take to mean that the pack can be bought.
    std::vector<bool> Shown(const ComingSoonWindow& window) const {
        std::vector<bool> out;
        for (const auto& card : window.packsCardViews()) out.push_back(card->buyButton()->node().activeSelf());
        return out;
    }
};

// Walks the balance over the price edges with the window left open. At 749 the second pack, priced
// 750, is one coin short; at exactly 750 it opens, so the comparison includes the price itself. At
// 1500 the third opens too, with no new Setup in between.
TEST(ComingSoonWindow, TheShownCoinsDecideWhichPacksCanBeBought) {
    SoonWorld w;
    w.wallet->coins.Add(749, "test");
    ComingSoonWindow* window = w.Window();
    EXPECT_EQ(w.Shown(*window), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(window->packsCardViews()[1]->priceText()->text(), "750");
    EXPECT_EQ(window->packsCardViews()[1]->disabledPriceText()->text(), "750");
    w.wallet->coins.Add(1, "test");
    EXPECT_EQ(w.Shown(*window), (std::vector<bool>{true, true, false}));
    w.wallet->coins.Add(750, "test");
    EXPECT_EQ(w.Shown(*window), (std::vector<bool>{true, true, true}));
    // Ties the constant to the price of the last offer, so changing one without the other fails
    // here.
    EXPECT_EQ(ComingSoonWindow::FULFILLMENT_COIN_THRESHOLD, ComingSoonWindow::Offers().back().price);
}

// Starts with 700 coins and a first offer of 300. After one purchase 400 remain, enough for
// another, so it is the tap guard and not the balance that stops the second click.
TEST(ComingSoonWindow, ADoubleTapBuysOnceWithTheOfferIdAsReasonAndThePacksStayForSale) {
    SoonWorld w;
    w.wallet->coins.Add(700, "test");
    ComingSoonWindow* window = w.Window();
    ComingSoonStickerPackOfferView* first = window->packsCardViews()[0].get();
    widgettest::Click(*first->buyButton());
    widgettest::Click(*first->buyButton());
    EXPECT_EQ(w.wallet->coins.amount(), 400) << "one purchase within 0.2 s";
    EXPECT_EQ(w.spentReasons, std::vector<std::string>{"sticker_pack_coming_soon_offer_1"});
    // An assert, since the lines below index the first element and would read past the end of an
    // empty list.
    ASSERT_EQ(w.pending->rewards.size(), 1u);
    EXPECT_EQ(w.pending->rewards[0].id, "large_uncommon_pack");
    EXPECT_EQ(w.pending->rewards[0].type, Rewards::ERewardType::StickerPack);
    EXPECT_EQ(w.pending->rewards[0].count, 1);
    EXPECT_EQ(w.bought, std::vector<std::string>{"large_uncommon_pack"});

    // Steps past the 0.2 s guard, so the next click counts as a new purchase: 400 - 300 = 100. The
    // click after that finds 100 coins against a price of 300, and the reward count stays at two.
    w.StepSeconds(0.3f);
    widgettest::Click(*first->buyButton());
    EXPECT_EQ(w.wallet->coins.amount(), 100) << "no purchase limit";
    w.StepSeconds(0.3f);
    widgettest::Click(*first->buyButton());
    EXPECT_EQ(w.wallet->coins.amount(), 100) << "the wallet refuses; nothing is granted";
    EXPECT_EQ(w.pending->rewards.size(), 2u);
}

// Both windows belong to one world and one broker, so a report sent once per game instead of once
// per window would give 1.
TEST(ComingSoonWindow, EveryOpeningIsReported) {
    SoonWorld w;
    w.Window();
    w.Window();
    EXPECT_EQ(w.opened, 2);
}

// Two games in one process: the window reports to the game whose container
// made it, also while a game made after it is the last one bound.
TEST(ComingSoonWindow, ReportsToItsOwnGameWhileALaterGameIsBound) {
    namespace Global = Analytics::AnalyticMessages::Global;
    SoonWorld first;
    rx::MessageBroker later;
    // Made after the first world and kept to the end of the test, so the later broker is the bound
    // one while the window opens and sells. A window that looked up the bound broker would be
    // heard there.
    rx::MessageBrokerBinding laterGame(later);
    int heardByLater = 0;
    rx::Disposable opens = later.Receive<Global::ComingSoonWindowOpenedAnalyticMessage>().Subscribe(
        [&](const Global::ComingSoonWindowOpenedAnalyticMessage&) { ++heardByLater; });
    rx::Disposable buys = later.Receive<Global::ComingSoonPackPurchasedAnalyticMessage>().Subscribe(
        [&](const Global::ComingSoonPackPurchasedAnalyticMessage&) { ++heardByLater; });

    // Exactly the price of the first pack, so the single click below can buy it.
    first.wallet->coins.Add(300, "test");
    ComingSoonWindow* window = first.Window();
    widgettest::Click(*window->packsCardViews()[0]->buyButton());
    EXPECT_EQ(first.opened, 1);
    EXPECT_EQ(first.bought, std::vector<std::string>{"large_uncommon_pack"});
    // Both subscriptions raise the same counter, so zero rules out a stray opening and a stray
    // purchase alike.
    EXPECT_EQ(heardByLater, 0);
    opens.Dispose();
    buys.Dispose();
}

// A witch whose flights last 2 s in and 0.5 s out, and orbits of 1 s; each a
// single keyed bone, drawn with no pictures.
const char* kTestWitch = R"({"name": "test_witch", "bones": [{"name": "root"}], "slots": [], "skins": [],
  "animations": [
    {"name": "fly_in", "duration": 2, "bones": [{"bone": "root", "translate": [{"time": 0, "x": -100}, {"time": 2, "x": 0}]}]},
    {"name": "idle", "duration": 1, "bones": [{"bone": "root", "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}]},
    {"name": "fly_out", "duration": 0.5, "bones": [{"bone": "root", "translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 100}]}]}]})";
// The 1 s clips differ on purpose from the witch's 2 s and 0.5 s: a fade timed by the orbits would
// be complete at 1 s, where the test expects it to be midway.
const char* kTestOrbits = R"({"name": "test_orbits", "bones": [{"name": "root"}], "slots": [], "skins": [],
  "animations": [
    {"name": "start", "duration": 1, "bones": [{"bone": "root", "scale": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 1, "y": 1}]}]},
    {"name": "idle", "duration": 1, "bones": [{"bone": "root", "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}]},
    {"name": "finish", "duration": 1, "bones": [{"bone": "root", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 0, "y": 0}]}]}]})";

struct NightWorld : widgettest::WidgetWorld {
    platform::skeleton::SkeletonLibrary library;

    // Fills the library under the same keys that the "skeleton" fields in Open() name, then
    // registers the skeleton components with it.
    NightWorld() {
        Progress::RegisterLevelWindowComponents(components);
        for (auto [key, text] : {std::pair{"test/witch", kTestWitch}, std::pair{"test/orbits", kTestOrbits}}) {
            auto loaded = platform::skeleton::SkeletonJson::Parse(text, key);
            // An expect, because googletest's fatal asserts cannot be used in a constructor. The
            // check for an empty problem list keeps front() from being called on an empty vector.
            EXPECT_TRUE(loaded.data) << (loaded.problems.empty() ? "" : loaded.problems.front());
            library.Add(key, loaded.data, nullptr);
        }
        platform::skeleton::RegisterSkeletonComponents(components, library);
    }
    // Spawns the window and starts its entrance. Paths are relative to the node holding the
    // component: the animator sits on Content and says "Skip", while the window, one level up,
    // says "Content/Skip" for the same node.
    Progress::DayCompletedWindow* Open(int day) {
        const auto leaf = [](const std::string& n, nlohmann::json extra) {
            nlohmann::json components = {{{"type", "RectTransform"}}};
            for (auto& c : extra) components.push_back(c);
            return nlohmann::json{{"name", n}, {"components", components}};
        };
        nlohmann::json content = {
            {"name", "Content"},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "DayCompletedWindowAnimator"}, {"flyingWitchAnimator", "Witch"}, {"skyOrbitsAnimator", "Orbits"},
               {"nightSky", "Night"}, {"infoView", "Info"}, {"skipButtonImage", "Skip"}}}},
            {"children",
             {leaf("Night", {{{"type", "Image"}}}),
              leaf("Witch", {{{"type", "SkeletonGraphic"}, {"skeleton", "test/witch"}}, {{"type", "FlyingWitchAnimator"}}}),
              leaf("Orbits", {{{"type", "SkeletonGraphic"}, {"skeleton", "test/orbits"}}, {{"type", "SkyOrbitsAnimator"}}}),
              {{"name", "Info"}, {"components", {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}}}, {"children", {leaf("Title", {{{"type", "Text"}}})}}},
              leaf("Skip", {{{"type", "Image"}}, {{"type", "Button"}}})}}};
        nlohmann::json window = {{"name", "DayCompletedWindow"},
                                 {"components",
                                  {{{"type", "RectTransform"}},
                                   {{"type", "DayCompletedWindow"}, {"dayTitle", "Content/Info/Title"}, {"skipButton", "Content/Skip"},
                                    {"animator", "Content"}}}},
                                 {"children", {content}}};
        auto* view = Spawn(window)->GetComponent<Progress::DayCompletedWindow>();
        Progress::DayCompletedWindowData data;
        data.dayNumber = day;
        view->Setup(data);
        // Kept in a member so that the entrance's task outlives this call; a second Open() on the
        // same world would replace it.
        opening = view->OnSetupDone();
        Step(1);
        return view;
    }
    task::Task<void> opening;
};

// Follows one timeline: fade in until 2 s, button grown by 2.4 s, then a click and a 0.5 s fade
// out.
TEST(DayCompletedWindow, TheFadesTakeTheWitchsFlightsAndTheSkipAnswersOnlyOnceGrown) {
    NightWorld w;
    Progress::DayCompletedWindow* window = w.Open(3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dayTitle()->text(), "Day 3 done!");
    Progress::DayCompletedWindowAnimator* night = window->animator();
    ASSERT_TRUE(night && night->witch() && night->orbits());
    EXPECT_FLOAT_EQ(night->witch()->currentAnimationDuration(), 2.0f) << "the fly-in";
    EXPECT_FLOAT_EQ(window->skipButton()->node().localScale().x, 0.0f);

    w.StepSeconds(1.0f);
    // The bounds are wide so that an eased fade passes as well as a linear one; the exact
    // comparisons that follow check that the sky and the skip image share this same alpha.
    const float midway = night->infoView()->alpha;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.95f) << "half way through the 2 s fly-in";
    EXPECT_FLOAT_EQ(night->nightSky()->color().a, midway) << "the sky, the title and the skip fade together";
    EXPECT_FLOAT_EQ(night->skipButtonImage()->color().a, midway);
    widgettest::Click(*window->skipButton());
    EXPECT_FALSE(window->isClosing()) << "no skip during the entrance";

    w.StepSeconds(0.9f);
    EXPECT_LT(night->infoView()->alpha, 1.0f) << "1.9 s: not yet";
    w.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(night->infoView()->alpha, 1.0f) << "2 s: the fly-in's length";
    EXPECT_FALSE(window->isSkipReady()) << "the button is still growing";
    w.StepSeconds(0.4f);
    // An assert, because the closing checks below mean nothing if the button does not answer yet.
    ASSERT_TRUE(window->isSkipReady());
    EXPECT_FLOAT_EQ(window->skipButton()->node().localScale().x, 1.0f);

    widgettest::Click(*window->skipButton());
    EXPECT_TRUE(window->isClosing());
    EXPECT_FLOAT_EQ(night->witch()->currentAnimationDuration(), 0.5f) << "the fly-out";
    w.StepSeconds(0.4f);
    EXPECT_GT(night->infoView()->alpha, 0.0f) << "0.4 s of the 0.5 s fly-out";
    EXPECT_TRUE(night->nightSky()->node().activeSelf());
    // A second click 0.4 s into the closing must not start it again. A restarted 0.5 s wait would
    // run until 0.9 s, and the sky would still be active at the 0.6 s checked next.
    widgettest::Click(*window->skipButton());
    w.StepSeconds(0.2f);
    EXPECT_FALSE(night->nightSky()->node().activeSelf()) << "the sky goes once the fly-out's wait is over";
    EXPECT_FLOAT_EQ(night->infoView()->alpha, 0.0f);
}

} // namespace
