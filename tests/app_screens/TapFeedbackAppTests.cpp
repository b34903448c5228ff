/*
 * Taps and drags on the merge screen of a booted app and checks how the game answers: by a hint
 * text, a window, a camera shake or silence. The first fixture subscribes to the hint messages
 * after the boot and gathers their texts in order; most of its tests clear that list just before
 * the input and then compare the whole list, so a missing hint and a surplus one both fail. The
 * second fixture listens to nothing and measures the screen boxes of the order cards' images
 * against their panel.
 */
#include "MergeScreenApp.h"

#include "promotions/OutOfEnergyWindowData.h"

#include "core/time/TimeConverter.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_screen/tools/ToolUnlockHint.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "merge_field/ECellState.h"
#include "merge_field/service/MergeFieldStreams.h"
#include "merge_screen/hints/HintMessageView.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "merge_field/model/ItemConfig.h"
#include "orders/panel/OrderView.h"
#include "progress/days/ComingSoonWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Orders = Orchardy::Scripts::Orders;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Screen = Orchardy::Scripts::MergeScreen;
using appscreens::MergeScreenApp;

// The merge screen of a booted app; every refusal a tap meets is read back
// from the hint messages the field shows.
struct TapFeedbackOnTheMergeScreen : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    // gtest sets the parameter before it constructs the fixture, so GetParam() can already be used
    // here.
    TapFeedbackOnTheMergeScreen() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void SetUp() override {
        BootToMergeScreen();
        // A failed ASSERT inside BootToMergeScreen leaves only that function. Without this check
        // the next line would look for a service in a scene that may not have loaded.
        if (HasFatalFailure()) return;
        hints = sceneContainer().Resolve<Orders::IHintMessageService>()->onHintMessage().Subscribe(
            [this](const Orders::HintMessageData& hint) { shown.push_back(hint.message); });
    }
    void TearDown() override {
        // Disposed before the run ends, because the callback writes into this fixture. TearDown
        // also runs after a failed SetUp, when `hints` is still a default Disposable.
        hints.Dispose();
        EndRun();
    }
    Rewards::IEnergyStorage& energy() { return boot->container().Resolve<Rewards::ICurrencyService>()->energyStorage(); }
    Screen::HintMessageView* ShownView(const std::string& text) {
        for (auto* view : engine.scenes().FindObjectsOfType<Screen::HintMessageView>())
            if (view->label() && view->label()->text() == text) return view;
        return nullptr;
    }
    // A tap that selects the item, then the tap that uses it.
    void TapTwice(const Field::HexCell& cell) {
        Tap(cell);
        StepFrames(10);
        Tap(cell);
    }

    rx::Disposable hints;
    // Texts in the order they were shown, gathered since SetUp or the last clear().
    std::vector<std::string> shown;
};

// The refills' window answers the tap and tells when energy comes back; no hint is drawn over it.
TEST_P(TapFeedbackOnTheMergeScreen, AGeneratorTapWithoutEnergyOpensTheRefillsWithNoHintOverThem) {
    Field::HexCell* generator = FirstGenerator();
    ASSERT_NE(generator, nullptr);
    // Spends the whole balance, whatever it is. The check for 0 ten frames later also makes sure
    // that none has come back before the generator is tapped.
    ASSERT_TRUE(energy().TrySpend(energy().amount(), "test"));
    StepFrames(10);
    ASSERT_EQ(energy().amount(), 0);
    // A produced item would take one of these cells, so an equal count afterwards shows that the
    // generator gave nothing.
    const std::vector<Field::HexCell*> emptyBefore = EmptyOpenCells();

    TapTwice(*generator);
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Orchardy::Scripts::Promotions::OutOfEnergyWindowData>(); }))
        << "the tap is answered by the refills";
    StepFrames(20);
    // rfind with position 0 finds the text only at the start of the hint, so npos means the hint
    // does not begin with it. Other hints are allowed here, and the list covers everything since
    // SetUp.
    for (const std::string& hint : shown) EXPECT_EQ(hint.rfind("Out of energy", 0), std::string::npos) << hint;
    EXPECT_EQ(EmptyOpenCells().size(), emptyBefore.size()) << "nothing was produced";
    Shot("tap_feedback_out_of_energy_" + SizeName() + ".png");
}

TEST_P(TapFeedbackOnTheMergeScreen, ATapOnAnItemUnderFogOrACobwebSaysWhyItCannotBeUsed) {
    struct Case {
        Field::ECellState state;
        const char* text;
    };
    for (const Case& c : {Case{Field::ECellState::Blocked, "Hidden in the fog"},
                          Case{Field::ECellState::SemiBlocked, "Merge a match onto it"}}) {
        Field::HexCell* cell = Place("PlantItem2");
        ASSERT_NE(cell, nullptr);
        // The item is placed on an open cell first and the cell is closed over it afterwards, so
        // both cases differ in nothing but the state.
        cell->stateReactive(c.state);
        StepFrames(10);
        shown.clear();
        Tap(*cell);
        StepFrames(10);
        // Comparing the whole list asks for exactly one message, not just for the right one among
        // several.
        EXPECT_EQ(shown, std::vector<std::string>{c.text});
        EXPECT_NE(state().selectedItemRx().Value(), cell->itemReactive()) << "the held-back item is not selected";
        Shot(std::string("tap_feedback_locked_item_") + (c.state == Field::ECellState::Blocked ? "fog_" : "cobweb_") +
             SizeName() + ".png");
        StepFrames(120);
    }
    // The counter-check: the same item on an open cell brings no message, so the texts above come
    // from the cell's state and not from the item.
    shown.clear();
    Field::HexCell* open = Place("PlantItem2");
    ASSERT_NE(open, nullptr);
    Tap(*open);
    StepFrames(10);
    EXPECT_TRUE(shown.empty()) << "an open item is simply selected";
}

// Ingredients dropping into a pot shake the field's camera a moment later;
// the shake ends where the camera stood, and the drop's sequence runs on to
// the second splash.
TEST_P(TapFeedbackOnTheMergeScreen, ADropIntoThePotShakesTheCameraAndWaitsForTheSecondSplash) {
    Field::HexCell* cell = Place("PlantItem1");
    ASSERT_NE(cell, nullptr);
    platform::scene::Node& cameraNode = camera()->node();
    // Copied before the event, so it stays the resting place that the moving camera is measured
    // against.
    const platform::Vector3 rest = cameraNode.position();
    // Publishes the drop straight into the stream the views listen to, so no order or brewing is
    // needed to set off the shake.
    service().mutableStreams().cellItemsMovedToPotRx.OnNext({cell});
    // Read with no frame stepped in between: the sequence has to be built at once, while the event
    // is being handled.
    EXPECT_GE(fieldView()->collectionSequence().Duration(), 1.3f) << "the second splash comes at 1.3 s";
    float furthest = 0;
    // Sampled on each frame, since a shake that has already ended would leave no trace in one look
    // at the end. The larger of the two axis offsets counts: 0.03 in x and -0.05 in y give 0.05.
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        const platform::Vector3 at = cameraNode.position();
        furthest = std::max(furthest, std::max(std::abs(at.x - rest.x), std::abs(at.y - rest.y)));
    }
    EXPECT_GT(furthest, 0.005f) << "the camera shook";
    // The limit holds for each axis alone; a camera off by 0.07 in both x and y would still pass.
    EXPECT_LE(furthest, 0.07f + 1e-4f) << "by at most the configured strength";
    StepFrames(60);
    EXPECT_NEAR(cameraNode.position().x, rest.x, 1e-4f);
    EXPECT_NEAR(cameraNode.position().y, rest.y, 1e-4f);
}

// A locked tool's badge says which chore of which day unlocks it.
TEST_P(TapFeedbackOnTheMergeScreen, LockedToolsSayWhatUnlocksThem) {
    // The badge has the same node name under both tools, so the search goes to the tool first and
    // to its badge from there.
    platform::scene::Node* flaskBadge = root()->FindChildRecursive("FlaskTool")->FindChildRecursive("LvlBlockerView");
    ASSERT_NE(flaskBadge, nullptr);
    shown.clear();
    // This Tap takes a point on the screen, unlike the Tap used on field cells.
    InProcessApp::Tap(ScreenOfWorldRect(*flaskBadge));
    StepFrames(10);
    EXPECT_EQ(shown, std::vector<std::string>{"Unlocks with the chore \u201CLight the hearth\u201D on day 2"})
        << "the flask is a reward of day 2's first chore";
    EXPECT_EQ(flaskBadge->FindChildRecursive("Label")->GetComponent<platform::ui::Text>()->text(), "DAY 2");
    Shot("tap_feedback_locked_flask_" + SizeName() + ".png");

    // The mortar's badge comes with the screen's first objects, before the hint messages are bound.
    platform::scene::Node* mortarBadge = root()->FindChildRecursive("MortarTool")->FindChildRecursive("LvlBlockerView");
    ASSERT_NE(mortarBadge, nullptr);
    shown.clear();
    InProcessApp::Tap(ScreenOfWorldRect(*mortarBadge));
    StepFrames(10);
    const auto& days = sceneContainer().Resolve<Orchardy::Scripts::Data::IStaticDataService>()->playerProgressConfigs().daysProgressData();
    // Built by the game's own helper from the loaded days, so this check follows the content when
    // the mortar's chore moves. The flask's text above is spelled out and therefore holds the
    // wording itself.
    const std::string expected = Screen::Tools::ToolUnlockHint::For(days, Rewards::ERewardType::MortarTool).message;
    EXPECT_EQ(shown, std::vector<std::string>{expected}) << "a tap on the locked mortar says what unlocks it";
    Shot("tap_feedback_locked_mortar_" + SizeName() + ".png");
}

// An item put on a pot cell that no open order asks for is told so at once;
// one an order asks for lands without a word.
TEST_P(TapFeedbackOnTheMergeScreen, AnItemDroppedOnAPotCellSaysWhenNoOrderAsksForIt) {
    auto orders = sceneContainer().Resolve<Orders::IOrdersService>();
    // Takes the first ingredient of the first order that has requirements; the wanted.empty() test
    // keeps later orders from replacing it.
    std::string wanted;
    for (const auto& [id, order] : orders->ordersRx())
        if (order && !order->requirements.empty() && wanted.empty())
            wanted = order->requirements.front().itemConfig().descriptor.id;
    ASSERT_FALSE(wanted.empty()) << "the board opens with an order";
    struct Case {
        const char* what;
        std::function<Field::HexCell*()> source;
        std::vector<std::string> said;
    };
    // The sources are functions, so an item is placed on the board only when its own case runs and
    // not while this list is built.
    const std::vector<Case> cases = {
        {"a generator", [this] { return FirstGenerator(); }, {"No order asks for this"}},
        {"an ingredient an order asks for", [&] { return Place(wanted); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field::HexCell* pot = nullptr;
        // Finds the first free pot cell anew for each case, because an item left on a pot cell by
        // the first case makes that cell unusable for the second.
        for (Field::HexCell* cell : state().specialCells())
            if (cell && cell->isEmpty() && !pot) pot = cell;
        ASSERT_NE(pot, nullptr) << "a free pot cell";
        Field::HexCell* from = c.source();
        ASSERT_NE(from, nullptr);
        // Held across the drag so that the check below compares the same item object, not merely
        // one of the same kind.
        const std::shared_ptr<Field::FieldItem> dragged = from->itemReactive();
        shown.clear();
        Drag(*from, ScreenOf(*pot));
        StepFrames(10);
        ASSERT_EQ(pot->itemReactive(), dragged) << "the item stands on the pot cell";
        EXPECT_EQ(shown, c.said);
        if (!c.said.empty()) Shot("tap_feedback_pot_cell_" + SizeName() + ".png");
        StepFrames(120);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TapFeedbackOnTheMergeScreen,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// Every card of the orders panel stays inside the panel, its client's head
// and its icons included, whatever the phone's size.
struct OrdersPanelFit : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    OrdersPanelFit() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void TearDown() override { EndRun(); }
};

TEST_P(OrdersPanelFit, EveryCardWithItsHeadAndIconsFitsThePanel) {
    BootToMergeScreen();
    if (HasFatalFailure()) return;
    StepFrames(60);
    platform::scene::Node* panel = root()->FindChildRecursive("OrdersPanel");
    ASSERT_NE(panel, nullptr);
    // Screen edges with y growing upwards: bottom is the smaller value and top the larger one.
    const ScreenBox frame = BoxOf(*panel);
    const auto cards = engine.scenes().FindObjectsOfType<Orders::OrderView>();
    ASSERT_FALSE(cards.empty());
    int checked = 0;
    for (Orders::OrderView* card : cards) {
        // Measures every image below the card and not the card's own rectangle, since a head or an
        // icon can reach beyond it.
        for (auto* image : card->node().GetComponentsInChildren<platform::ui::Image>()) {
            platform::scene::Node& part = image->node();
            // The glow around a card that can be claimed may spill over; everything else is the card.
            if (part.name() == "Aura") continue;
            // Parts the player cannot see are left out: switched-off nodes and images whose own
            // colour is almost fully transparent.
            if (!part.activeInHierarchy() || image->color().a <= 0.01f) continue;
            const ScreenBox box = BoxOf(part);
            // One pixel of slack on each side absorbs rounding: with the panel's left edge at 20,
            // a part at 19 passes and one at 18.5 fails.
            EXPECT_GE(box.left, frame.left - 1) << part.path();
            EXPECT_LE(box.right, frame.right + 1) << part.path();
            EXPECT_GE(box.bottom, frame.bottom - 1) << part.path();
            EXPECT_LE(box.top, frame.top + 1) << part.path();
            ++checked;
        }
    }
    // Fails the test if every image was skipped above, which would otherwise pass without
    // measuring anything.
    EXPECT_GT(checked, 0);
    Shot("orders_panel_fit_" + SizeName() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Phones, OrdersPanelFit,
                         testing::Values(platform::Vector2{540, 960}, platform::Vector2{720, 1280},
                                         platform::Vector2{1080, 1920}));

} // namespace
