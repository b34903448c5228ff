/*
 * Runs the window gate over the real interaction service and reads the resulting switches from a
 * journal. With no window animating, a request passes straight through. While a window is Opening
 * or Closing, input is held off and requests are only remembered. When the last animation ends,
 * the gate sends the remembered states that differ from the applied ones, with the trail of window
 * changes as their source.
 */
#include "InputFakes.h"

#include "ui/windows/InteractionBlockerService.h"
#include "core/input/InteractionService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace inputtest;
using namespace Orchardy::Scripts::Core::Input;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the types matter: each gives its own window key, and its name appears in the source text.
struct ShopWindowData : WindowData {};
struct DailyWindowData : WindowData {};
const std::type_index kShop = WindowKey<ShopWindowData>();
const std::type_index kDaily = WindowKey<DailyWindowData>();

// The source the gate writes for a window change: the window's type name, then its state.
constexpr const char* kShopOpening = "InteractionBlocker.WindowChange[ShopWindowData:Opening]";
constexpr const char* kShopOpened = "InteractionBlocker.WindowChange[ShopWindowData:Opened]";

// The gate over the real interaction service, with one world interaction
// and the UI switch writing to the journal.
struct GateFixture {
    // Declared first because the fakes below keep a reference to it, so it is built before them
    // and destroyed after them. The gate comes last for the same reason, as it is built from both
    // services.
    std::vector<std::string> journal;
    std::shared_ptr<FakeWindowService> windows = std::make_shared<FakeWindowService>();
    std::shared_ptr<InteractionService> interactions = std::make_shared<InteractionService>(
        std::make_shared<FakeEventSystem>(journal),
        InteractionGroup{std::make_shared<FakeInteraction>("field", journal)});
    InteractionBlockerService gate{interactions, windows};

    // Hands over the entries so far and leaves the journal empty, so the next expectation sees
    // only what came later.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST(InteractionBlockerTest, WithoutWindowsRequestsPassAtOnceWithTheCallersSource) {
    GateFixture f;
    f.gate.SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, "Tutorial.Step3");
    f.gate.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "Story.Input");
    EXPECT_THAT(f.Take(), ElementsAre("ui off Tutorial.Step3", "field off Story.Input"));
    EXPECT_EQ(f.gate.nonUiCachedState(), EInputGroupState::Disabled);
}

// Sources do not stack: the last request wins whoever made the earlier ones.
TEST(InteractionBlockerTest, LastRequestWinsWhateverTheEarlierSources) {
    GateFixture f;
    f.gate.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "Tutorial");
    // Passed on although the group is already off: without a hold the gate does not filter
    // repeats. One Enabled then undoes both requests, which a counter would not allow.
    f.gate.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "RoomUnlock");
    f.gate.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Enabled, "Tutorial.End");
    EXPECT_EQ(f.gate.nonUiCachedState(), EInputGroupState::Enabled);
    EXPECT_EQ(f.interactions->nonUiState(), EInputGroupState::Enabled);
    EXPECT_THAT(f.Take(), ElementsAre("field off Tutorial", "field off RoomUnlock", "field on Tutorial.End"));
}

TEST(InteractionBlockerTest, OpeningWindowHoldsBothGroupsUntilItIsOpen) {
    GateFixture f;
    f.windows->windows.Set(kShop, EWindowState::Opening);
    EXPECT_THAT(f.Take(), ElementsAre(std::string("ui off ") + kShopOpening, std::string("field off ") + kShopOpening));

    f.windows->windows.Set(kShop, EWindowState::Opened);
    // The trail starts with the change that ended the hold, then the APPLY_CACHED marker, then the
    // changes gathered before it. Each of those is followed by an arrow, hence the one at the end.
    const std::string applied = std::string(kShopOpened) + " -> APPLY_CACHED -> " + kShopOpening + " -> ";
    EXPECT_THAT(f.Take(), ElementsAre("ui on " + applied, "field on " + applied));
}

// A tutorial step turns the world off while a window opens: remembered, not
// passed on; when the window is open only the UI needs switching back.
TEST(InteractionBlockerTest, RequestDuringAnAnimationTakesEffectAfterItOnlyWhereItDiffers) {
    GateFixture f;
    f.windows->windows.Set(kShop, EWindowState::Opening);
    // Drops the two off switches of the hold, so the journal shows only what the request causes.
    f.Take();

    f.gate.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "Tutorial");
    EXPECT_THAT(f.journal, IsEmpty());
    EXPECT_EQ(f.gate.nonUiCachedState(), EInputGroupState::Disabled) << "asked for, while the hold applies it";

    f.windows->windows.Set(kShop, EWindowState::Opened);
    std::vector<std::string> calls = f.Take();
    // The UI was remembered as Enabled but is held Disabled, so it needs a call. The world group
    // is Disabled on both sides and gets none.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind(std::string("ui on ") + kShopOpened + " -> APPLY_CACHED -> ", 0), 0u) << calls[0];
    EXPECT_EQ(f.interactions->nonUiState(), EInputGroupState::Disabled);

    // The released trail starts afresh.
    f.gate.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Enabled, "Tutorial.End");
    EXPECT_THAT(f.Take(), ElementsAre("field on Tutorial.End"));
}

TEST(InteractionBlockerTest, GroupRememberedDisabledGetsNoCallWhileWindowsAnimate) {
    GateFixture f;
    f.gate.SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, "Story");
    f.Take();

    // The UI is already remembered as off, so the hold leaves it alone. The world group is
    // remembered as Enabled and gets an off for each window change, even when the second one
    // alters nothing.
    f.windows->windows.Set(kShop, EWindowState::Opening);
    f.windows->windows.Set(kDaily, EWindowState::Opening);
    EXPECT_THAT(f.Take(), ElementsAre(std::string("field off ") + kShopOpening,
                                      "field off InteractionBlocker.WindowChange[DailyWindowData:Opening]"));
}

TEST(InteractionBlockerTest, TwoAnimatingWindowsReleaseOnlyWhenTheSecondEnds) {
    GateFixture f;
    f.windows->windows.Set(kShop, EWindowState::Opening);
    f.windows->windows.Set(kDaily, EWindowState::Opening);
    f.windows->windows.Set(kShop, EWindowState::Opened);
    EXPECT_EQ(f.interactions->uiState(), EInputGroupState::Disabled) << "the daily window still opens";
    // Drops everything sent during the hold, so the two calls counted below come from the release
    // alone.
    f.Take();

    f.windows->windows.Set(kDaily, EWindowState::Opened);
    std::vector<std::string> calls = f.Take();
    ASSERT_EQ(calls.size(), 2u);
    // Every window change of the hold is in the trail, newest first.
    EXPECT_EQ(calls[0],
              "ui on InteractionBlocker.WindowChange[DailyWindowData:Opened] -> APPLY_CACHED -> " + std::string(kShopOpened) +
                  " -> InteractionBlocker.WindowChange[DailyWindowData:Opening] -> " + kShopOpening + " -> ");
    EXPECT_EQ(calls[1].rfind("field on InteractionBlocker.WindowChange[DailyWindowData:Opened]", 0), 0u);
}

TEST(InteractionBlockerTest, RemovedWindowIsNamedWithItsLastState) {
    GateFixture f;
    // Closing holds input just as Opening does, which is why the removal below has something to
    // release.
    f.windows->windows.Set(kShop, EWindowState::Closing);
    f.Take();
    // A removal brings no new state, so the source names the one the window had last. It ends the
    // hold just as reaching Opened would.
    f.windows->windows.Remove(kShop);
    std::vector<std::string> calls = f.Take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("ui on InteractionBlocker.WindowChange[ShopWindowData:Closing] -> APPLY_CACHED -> ", 0), 0u);
}

TEST(InteractionBlockerTest, ClearingEveryWindowReleasesTheHold) {
    GateFixture f;
    f.windows->windows.Set(kShop, EWindowState::Opening);
    // The shop window never reaches Opened here. Emptying the map has to end the hold as well, or
    // input would stay off with no window left to release it.
    f.windows->ClearCanvases();
    EXPECT_EQ(f.interactions->uiState(), EInputGroupState::Enabled);
    EXPECT_EQ(f.interactions->nonUiState(), EInputGroupState::Enabled);
}

TEST(InteractionBlockerTest, UnknownGroupFailsDownstreamUnlessHeld) {
    GateFixture f;
    // A value that matches no group. Without a window animating, the request reaches the
    // interaction service, which throws.
    const auto unknown = static_cast<EInputGroup>(5);
    EXPECT_THROW(f.gate.SetInputGroupState(unknown, EInputGroupState::Disabled, "x"), std::out_of_range);
    // The gate stores the state before it passes the request on, so the state survives the throw.
    // Whatever is not Ui is stored as the world group's.
    EXPECT_EQ(f.gate.nonUiCachedState(), EInputGroupState::Disabled) << "remembered as the world group";

    f.windows->windows.Set(kShop, EWindowState::Opening);
    // During a hold nothing is passed on, so nothing throws, and only the remembered state
    // changes, from Disabled to Enabled.
    EXPECT_NO_THROW(f.gate.SetInputGroupState(unknown, EInputGroupState::Enabled, "y"));
    EXPECT_EQ(f.gate.nonUiCachedState(), EInputGroupState::Enabled);
}

} // namespace
