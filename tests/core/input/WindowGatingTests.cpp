// The gate against the real window service: windows opened and closed as the
// game does, with their templates and appear animations.
#include "InputFakes.h"

#include "ui/windows/InteractionBlockerService.h"
#include "core/input/InteractionService.h"
#include "ui/windows/WindowWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace inputtest;
using namespace windowtest;
using namespace Orchardy::Scripts::Core::Input;

// Members are destroyed from last to first, so the gate goes before the interactions and the
// window world it was built on, and the journal outlives the fakes writing to it.
struct GatedWindows : ::testing::Test {
    WindowWorld w;
    std::vector<std::string> journal;
    std::shared_ptr<InteractionService> interactions;
    std::unique_ptr<InteractionBlockerService> gate;

    void SetUp() override {
        // The window is added before the world starts, and the gate is built last because it needs
        // both the interactions and the window service.
        w.AddAnimatedWindow();
        w.Start();
        interactions = std::make_shared<InteractionService>(
            std::make_shared<FakeEventSystem>(journal), InteractionGroup{std::make_shared<FakeInteraction>("field", journal)});
        gate = std::make_unique<InteractionBlockerService>(interactions, w.service);
    }

    bool UiOn() const { return interactions->uiState() == EInputGroupState::Enabled; }
    bool WorldOn() const { return interactions->nonUiState() == EInputGroupState::Enabled; }

    // The window must have a child of this name, as the result of Find is used without a check.
    static TestAnimation* Animation(IWindow<>& window, const char* name) {
        return window.transform().Find(name)->GetComponent<TestAnimation>();
    }
};

// A window without animations may open within the call: the hold is still
// taken and given back, in that order.
TEST_F(GatedWindows, OpenTakesTheHoldAndGivesItBackWhenTheWindowIsOpen) {
    auto open = w.service->OpenFor(TestWindowData{});
    w.Run(open);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    // Two calls take the hold and two give it back, UI first both times. A group override in the
    // service goes the other way round, non-UI first.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "ui off InteractionBlocker.WindowChange[TestWindowData:Opening]");
    EXPECT_EQ(journal[1], "field off InteractionBlocker.WindowChange[TestWindowData:Opening]");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the last arrow is the remembered reason and is left open.
    EXPECT_EQ(journal[2].rfind("ui on InteractionBlocker.WindowChange[TestWindowData:Opened] -> APPLY_CACHED -> ", 0), 0u);
    EXPECT_EQ(journal[3].rfind("field on InteractionBlocker.WindowChange[TestWindowData:Opened]", 0), 0u);
    EXPECT_TRUE(UiOn());
    EXPECT_TRUE(WorldOn());
}

TEST_F(GatedWindows, AnimatingWindowKeepsInputOffAfterAnotherWindowFinishedOpening) {
    auto animated = w.service->OpenFor(AnimatedWindowData{});
    auto plain = w.service->OpenFor(TestWindowData{});
    // The two holds overlap. Opened for the plain window ends its own hold and must not end that
    // of the animated one.
    w.Run(plain);
    ASSERT_TRUE(plain.IsCompletedSuccessfully());
    EXPECT_FALSE(UiOn()) << "the animated window still plays its appear animation";

    IWindow<>* window = w.service->FindView<AnimatedWindowData>();
    ASSERT_NE(window, nullptr);
    Animation(*window, "Pop")->Finish();
    // Finishing the last animation completes the open and releases the input at once, without
    // another frame step.
    Animation(*window, "Pop2")->Finish();
    ASSERT_TRUE(animated.IsCompletedSuccessfully());
    EXPECT_TRUE(UiOn());
    EXPECT_TRUE(WorldOn());
}

TEST_F(GatedWindows, WorldSwitchedOffDuringAnOpenStaysOffAfterIt) {
    auto open = w.service->OpenFor(TestWindowData{});
    // Goes through the gate while its hold is on, so the gate keeps Disabled as the state to
    // restore. At the release the UI comes back on and the world stays off.
    gate->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "Tutorial");
    w.Run(open);
    EXPECT_TRUE(UiOn());
    EXPECT_FALSE(WorldOn());
    EXPECT_EQ(gate->nonUiCachedState(), EInputGroupState::Disabled);
}

TEST_F(GatedWindows, AnimatedOpenHoldsInputUntilItsAnimationsEnd) {
    auto animated = w.service->OpenFor(AnimatedWindowData{});
    // After one frame the window exists and its hold is in place, while the open waits for the
    // animations.
    w.loop.Step(1);
    EXPECT_FALSE(UiOn());
    EXPECT_FALSE(WorldOn());
    IWindow<>* window = w.service->FindView<AnimatedWindowData>();
    ASSERT_NE(window, nullptr);
    Animation(*window, "Pop")->Finish();
    EXPECT_FALSE(UiOn()) << "the second appear animation still plays";
    Animation(*window, "Pop2")->Finish();
    EXPECT_TRUE(UiOn());
    EXPECT_TRUE(WorldOn());
}

TEST_F(GatedWindows, CloseHoldsInputWhileClosingAndReleasesItWhenTheWindowIsGone) {
    auto open = w.service->OpenFor(TestWindowData{});
    w.Run(open);
    // Drops the four calls of the open, so that the indexes below count from the close.
    journal.clear();

    // There is no Run after this: a window without animations closes within the call, so both
    // Closing and Closed are already in the journal.
    ASSERT_TRUE(w.service->CloseFor<TestWindowData>("test"));
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "ui off InteractionBlocker.WindowChange[TestWindowData:Closing]");
    EXPECT_EQ(journal[2].rfind("ui on InteractionBlocker.WindowChange[TestWindowData:Closed] -> APPLY_CACHED -> ", 0), 0u);
    EXPECT_TRUE(UiOn());
    EXPECT_TRUE(WorldOn());
}

} // namespace
