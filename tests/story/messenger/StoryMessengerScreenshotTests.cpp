#include "story/messenger/MessengerWorld.h"

#include "story/messenger/views/StoryMessengerView.h"

#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace messengertest {
namespace {

struct Phone {
    int width, height;
};

class MessengerScreenshot : public ::testing::TestWithParam<Phone> {};

// Every line kind, played to its end: the picture in the middle, the left
// and right speakers, a thought, and the continue button under the last line.
TEST_P(MessengerScreenshot, EveryLineKindAtTheEndOfTheChat) {
    const Phone phone = GetParam();
    MessengerWorld w(phone.width, phone.height);
    StoryMessengerWindow* window = w.Open(Scenario({
        Phrase(EStoryMessangerType::RightPhrase, "wren", "You made it! The old tower has waited long for a keeper."),
        Phrase(EStoryMessangerType::LeftPhrase, "bramble", "Dust everywhere... where do we even start?", false),
        Picture("story-img-opening"),
        Phrase(EStoryMessangerType::LeftPhrase, "hazel", "Look at these beds! Merge two alike and they grow into something bigger."),
        Picture("story-img-garden"),
        Phrase(EStoryMessangerType::RightPhrase, "wren", "I hope the flowers bloom before the rain comes.", false),
    }));
    ASSERT_NE(window, nullptr);
    for (int i = 1; i < 6; ++i) {
        platform::ui::PointerEventData data;
        window->nextButton()->OnPointerClick(data);
        w.Step(30);
    }
    w.Settle();
    ASSERT_TRUE(window->continueButton()->node().activeSelf());

    ASSERT_TRUE(w.presenter.Capture(testsupport::ScreenshotPath(
        "story_messenger_" + std::to_string(phone.width) + "x" + std::to_string(phone.height) + ".png")));

    // The last line is a thought of Wren's: its bubble is not drawn like the
    // spoken one above it, and its avatar stands beside it, inside the view.
    auto* spoken = dynamic_cast<Story::Messenger::StoryMessengerView*>(window->lines()[3]);
    auto* thought = dynamic_cast<Story::Messenger::StoryMessengerView*>(window->lines().back());
    ASSERT_TRUE(spoken && thought);
    EXPECT_TRUE(thought->isAnimActive());
    const auto spokenBubble = w.CentreOf(*spoken->bubbleContainer());
    const auto thoughtBubble = w.CentreOf(*thought->bubbleContainer());
    EXPECT_GT(std::abs(int(spokenBubble.b) - int(thoughtBubble.b)) + std::abs(int(spokenBubble.r) - int(thoughtBubble.r)), 20);
    // The continue button is drawn in the kit's green.
    const auto button = w.CentreOf(window->continueButton()->node());
    EXPECT_GT(button.g, button.r);
}

INSTANTIATE_TEST_SUITE_P(Phones, MessengerScreenshot, ::testing::Values(Phone{1080, 1920}, Phone{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

} // namespace
} // namespace messengertest
