/*
 * Exercises the interaction service on its own, with fakes that write each switch and its reason
 * to a journal. The service remembers a state and a reason for the UI inputs, reached through the
 * event system, and for the other inputs, held in a replaceable list. Replacing the list replays
 * both remembered states, so tests that look at later calls clear the journal after an override.
 */
#include "InputFakes.h"

#include "core/input/InteractionService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace inputtest;
using namespace Orchardy::Scripts::Core::Input;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ServiceFixture {
    std::vector<std::string> journal;
    std::shared_ptr<FakeInteraction> field = std::make_shared<FakeInteraction>("field", journal);
    std::shared_ptr<FakeInteraction> pot = std::make_shared<FakeInteraction>("pot", journal);
    // The list starts empty, so field and pot hear nothing until a test links them with
    // OverrideInteractionGroup.
    InteractionService service{std::make_shared<FakeEventSystem>(journal), {}};
};

TEST(InteractionServiceTest, BothGroupsStartEnabled) {
    ServiceFixture f;
    EXPECT_EQ(f.service.uiState(), EInputGroupState::Enabled);
    EXPECT_EQ(f.service.nonUiState(), EInputGroupState::Enabled);
    // The starting states are only remembered; constructing the service sends no call to the
    // inputs.
    EXPECT_THAT(f.journal, IsEmpty());
}

TEST(InteractionServiceTest, EachGroupSwitchesOnlyItsOwnInputsInListOrder) {
    ServiceFixture f;
    f.service.OverrideInteractionGroup({f.field, f.pot});
    f.journal.clear();

    f.service.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "Tutorial");
    f.service.SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, "Story");
    f.service.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Enabled, "Tutorial.End");

    EXPECT_THAT(f.journal, ElementsAre("field off Tutorial", "pot off Tutorial", "ui off Story",
                                       "field on Tutorial.End", "pot on Tutorial.End"));
    EXPECT_EQ(f.service.uiState(), EInputGroupState::Disabled);
    EXPECT_EQ(f.service.nonUiState(), EInputGroupState::Enabled);
}

TEST(InteractionServiceTest, NewGroupGetsTheRememberedStatesNonUiFirst) {
    ServiceFixture f;
    // No interaction is linked yet, so this leaves just a state and a reason behind, which the
    // override then replays to field.
    f.service.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "RoomUnlock");
    f.journal.clear();

    f.service.OverrideInteractionGroup({f.field});

    EXPECT_THAT(f.journal, ElementsAre("field off OverrideInteractionGroup() -> APPLY_CACHED -> RoomUnlock",
                                       "ui on OverrideInteractionGroup() -> APPLY_CACHED -> Ctor"));
}

TEST(InteractionServiceTest, ReleasedGroupIsForgottenOnlyWhileItIsStillCurrent) {
    ServiceFixture f;
    InteractionGroup tower{f.field};
    InteractionGroup board{f.pot};
    f.service.OverrideInteractionGroup(tower);
    f.service.OverrideInteractionGroup(board);
    // The board has already replaced the tower, so this late release must leave the board linked:
    // "a" still reaches pot. Releasing the board itself empties the list, and "b" reaches nobody.
    f.service.ReleaseInteractionGroup(tower);
    f.journal.clear();

    f.service.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "a");
    f.service.ReleaseInteractionGroup(board);
    f.service.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Enabled, "b");

    EXPECT_THAT(f.journal, ElementsAre("pot off a"));
}

TEST(InteractionServiceTest, UnknownGroupIsRefused) {
    ServiceFixture f;
    try {
        // The cast gives a value outside the named groups. It has to be refused before an input is
        // touched, which the empty journal confirms.
        f.service.SetInputGroupState(static_cast<EInputGroup>(2), EInputGroupState::Disabled, "x");
        // Reached only when nothing was thrown; the try block is used so that the message can be
        // compared as well.
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "group");
    }
    EXPECT_THAT(f.journal, IsEmpty());
}

TEST(InteractionServiceTest, WorksWithoutAnEventSystem) {
    std::vector<std::string> journal;
    // With a null event system a UI switch is still remembered but has no input to call, and the
    // non-UI list works as usual.
    InteractionService service{nullptr, {std::make_shared<FakeInteraction>("flask", journal)}};
    service.SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, "x");
    service.SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "y");
    EXPECT_EQ(service.uiState(), EInputGroupState::Disabled);
    EXPECT_THAT(journal, ElementsAre("flask off y"));
}

} // namespace
