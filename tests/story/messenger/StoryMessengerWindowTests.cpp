/*
 * Plays scripted chats through the messenger window and checks what it shows, logs and reports.
 * Most tests open the window in a MessengerWorld, click its buttons directly and read the outcome
 * from lines(), from the buttons' active state and from w.closed, which collects the closing
 * messages. Opening already shows the first line if the scenario has one, so line n takes n - 1
 * clicks on next. Step and Settle let animations run, while the reported open time follows
 * w.clock, which the tests advance by hand.
 */
#include "story/messenger/MessengerWorld.h"
#include "support/LogLines.h"

#include "story/messenger/views/StoryMessengerImageView.h"
#include "story/messenger/views/StoryMessengerView.h"

#include "progress/avatars/MessengerAvatarAnimator.h"
#include "ui/widgets/SkipButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace messengertest {
namespace {

using Story::Messenger::StoryMessengerImageView;
using Story::Messenger::StoryMessengerView;

// Hands the click straight to the button without a hit test, so a hidden or disabled button
// receives it too and has to refuse it itself; tests below click in such states on purpose. The
// ASSERT leaves only this helper, and the calling test runs on.
void Click(platform::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    platform::ui::PointerEventData data;
    button->OnPointerClick(data);
}

// The skip button asks twice: once to widen, once after the widening.
void Skip(MessengerWorld& w, StoryMessengerWindow& window) {
    Click(window.skipButton()->button());
    // Frames have to pass between the clicks, since the widening runs over time and the second
    // click counts only after it.
    w.Step(20);
    Click(window.skipButton()->button());
}

// The false on the middle line makes it a thought, so this one short chat mixes right and left
// speakers with spoken and unspoken lines.
StoryMessengerScenario ThreeLines() {
    return Scenario({Phrase(EStoryMessangerType::RightPhrase, "wren", "One"),
                     Phrase(EStoryMessangerType::LeftPhrase, "bramble", "Two", false),
                     Phrase(EStoryMessangerType::RightPhrase, "hazel", "Three")});
}

TEST(StoryMessengerWindow, ThreeLinesShowOnePerNextAndContinueClosesAfterTheLast) {
    MessengerWorld w;
    StoryMessengerWindow* window = w.Open(ThreeLines());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->lines().size(), 1u) << "the window opens with the first line";
    EXPECT_FALSE(window->continueButton()->node().activeSelf());

    // Each click adds exactly one line. Continue must stay hidden at two of three lines and come
    // up in the same call that adds the third, as no frame is stepped in between.
    Click(window->nextButton());
    EXPECT_EQ(window->lines().size(), 2u);
    EXPECT_FALSE(window->continueButton()->node().activeSelf());
    Click(window->nextButton());
    ASSERT_EQ(window->lines().size(), 3u);
    EXPECT_TRUE(window->continueButton()->node().activeSelf()) << "continue comes with the last line";

    EXPECT_FALSE(window->nextButton()->node().activeSelf()) << "after the last line only continue goes on";
    Click(window->nextButton());
    EXPECT_EQ(window->lines().size(), 3u) << "a hidden next does nothing";

    const char* phrases[] = {"One", "Two", "Three"};
    for (size_t i = 0; i < 3; ++i) {
        auto* line = dynamic_cast<StoryMessengerView*>(window->lines()[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->phraseText()->text(), phrases[i]);
    }
    // 7900 ms must come out as 7 in the message below: the seconds are cut, not rounded to 8.
    w.clock.Advance(std::chrono::milliseconds(7900));
    Click(window->continueButton());
    ASSERT_EQ(w.closed.size(), 1u);
    EXPECT_EQ(w.closed[0], (Analytics::AnalyticMessages::Global::MessengerWindowClosedAnalyticMessage{"test_chat", "", "continue_clicked", 7}));
    Click(window->continueButton());
    EXPECT_EQ(w.closed.size(), 1u) << "a second tap while closing reports nothing more";
}

TEST(StoryMessengerWindow, SkipOnTheFirstLineClosesAndReportsTheWholeSecondsOpen) {
    MessengerWorld w;
    StoryMessengerWindow* window = w.Open(ThreeLines());
    ASSERT_NE(window, nullptr);
    // One millisecond short of three seconds, so rounding would give 3 where cutting gives 2.
    w.clock.Advance(std::chrono::milliseconds(2999));
    Skip(w, *window);
    ASSERT_EQ(w.closed.size(), 1u);
    EXPECT_EQ(w.closed[0].closeSource, "skip_clicked");
    EXPECT_EQ(w.closed[0].scenarioId, "test_chat");
    EXPECT_EQ(w.closed[0].openSource, "");
    // The clock moved 2.999 s, and the skip's own widening a third of a second more.
    EXPECT_EQ(w.closed[0].timeInSeconds, 2);
    EXPECT_EQ(window->lines().size(), 1u);
}

// Continue comes with the last line, and an empty chat has none, so it never appears and skip has
// to do the closing. The step stays at 0, and next must neither add a line nor close the window.
TEST(StoryMessengerWindow, AScenarioWithoutLinesShowsNoneAndOnlySkipCloses) {
    MessengerWorld w;
    StoryMessengerWindow* window = w.Open(Scenario({}));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->lines().empty());
    EXPECT_EQ(window->currentStep(), 0);
    EXPECT_FALSE(window->continueButton()->node().activeSelf());
    Click(window->nextButton());
    EXPECT_TRUE(window->lines().empty());
    EXPECT_TRUE(w.closed.empty());
    Skip(w, *window);
    ASSERT_EQ(w.closed.size(), 1u);
    EXPECT_EQ(w.closed[0].closeSource, "skip_clicked");
}

TEST(StoryMessengerWindow, NextIsInertUntilTheWindowHasAppeared) {
    MessengerWorld w;
    // The window is set up by hand here instead of through Open, because the test has to click
    // between Setup and the end of the appearance.
    StoryMessengerWindow* window = w.Spawn();
    ASSERT_NE(window, nullptr);
    // The registry is a member of the world, so the pointer gets a deleter that does nothing; an
    // ordinary shared_ptr would delete it a second time. The world therefore has to outlive the
    // window's use of it.
    std::shared_ptr<const platform::scene::TemplateRegistry> shared(&w.templates, [](auto*) {});
    window->Construct({w.data, std::make_shared<Core::ContentService>(w.content), nullptr, shared, nullptr, &w.broker});
    // Setup alone already puts up the first line, which is why one line is counted before the
    // window has appeared.
    window->Setup(StoryMessengerWindowData(ThreeLines()));
    EXPECT_FALSE(window->nextButton()->interactable());
    Click(window->nextButton());
    EXPECT_EQ(window->lines().size(), 1u) << "a tap during the appearance shows nothing";
    // The returned task ends only when the appearance has played, so it is kept while Settle runs
    // the frames. Next becomes clickable with it.
    task::Task<void> appeared = window->OnSetupDone();
    w.Settle();
    ASSERT_TRUE(appeared.IsCompleted());
    EXPECT_TRUE(window->nextButton()->interactable());
    Click(window->nextButton());
    EXPECT_EQ(window->lines().size(), 2u);
}

TEST(StoryMessengerWindow, EachLineKindComesFromItsOwnTemplate) {
    MessengerWorld w;
    StoryMessengerWindow* window = w.Open(Scenario({Phrase(EStoryMessangerType::RightPhrase, "wren", "Aloud", true),
                                                    Phrase(EStoryMessangerType::RightPhrase, "wren", "Thinking", false),
                                                    Picture("story-img-opening"), Picture("story-img-garden")}));
    ASSERT_NE(window, nullptr);
    // Three clicks on top of the line shown at opening make four.
    for (int i = 0; i < 3; ++i) Click(window->nextButton());
    w.Settle();
    ASSERT_EQ(window->lines().size(), 4u);
    // A spoken and an unspoken phrase of the same speaker use different templates, and so do the
    // two pictures. The order matches the scenario above, index by index.
    const char* templates[] = {"SpokenPhraseLine", "ThoughtLine", "OpeningPictureLine", "PictureLine"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(templates[i]);
        auto* view = dynamic_cast<platform::scene::Component*>(window->lines()[i]);
        ASSERT_NE(view, nullptr);
        // rfind with position 0 looks only at the start of the name, so a result of 0 means the
        // name begins with the template's; whatever follows it is ignored.
        EXPECT_EQ(view->node().name().rfind(templates[i], 0), 0u) << view->node().name();
    }
    for (size_t i : {2u, 3u}) {
        auto* picture = dynamic_cast<StoryMessengerImageView*>(window->lines()[i]);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->pictureShown());
        EXPECT_TRUE(picture->node().activeSelf());
        // The scale reads 1 only once the growing animation is over, hence the Settle before the
        // loop.
        EXPECT_EQ(picture->image()->node().localScale().x, 1.0f) << "the picture has grown in";
    }
}

TEST(StoryMessengerWindow, ALeftLineIsMirroredWhileItsAvatarAndTextsReadNormally) {
    MessengerWorld w;
    StoryMessengerWindow* window = w.Open(Scenario({Phrase(EStoryMessangerType::LeftPhrase, "bramble", "Left"),
                                                    Phrase(EStoryMessangerType::RightPhrase, "wren", "Right")}));
    ASSERT_NE(window, nullptr);
    Click(window->nextButton());
    w.Settle();
    auto* left = dynamic_cast<StoryMessengerView*>(window->lines()[0]);
    auto* right = dynamic_cast<StoryMessengerView*>(window->lines()[1]);
    ASSERT_TRUE(left && right);
    // A left line is the right one flipped by an x scale of -1. That would also flip faces and
    // letters, so the avatar container and both texts carry a -1 of their own: for the phrase, -1
    // * 1 * -1 = 1 with the bubble at its full scale of 1.
    EXPECT_EQ(left->node().localScale(), (platform::Vector3{-1, 1, 1}));
    EXPECT_EQ(left->avatarContainer()->localScale(), (platform::Vector3{-1, 1, 1}));
    EXPECT_EQ(left->phraseText()->node().localScale(), (platform::Vector3{-1, 1, 1}));
    EXPECT_EQ(left->nameText()->node().localScale(), (platform::Vector3{-1, 1, 1}));
    // Mirrored twice on the way down from the line, the phrase reads the right way round.
    EXPECT_GT(left->phraseText()->node().localScale().x * left->bubbleContainer()->localScale().x * left->node().localScale().x, 0.0f);
    // The right line is the control: no flip on the line, so none on its text either.
    EXPECT_EQ(right->node().localScale(), (platform::Vector3{1, 1, 1}));
    EXPECT_EQ(right->phraseText()->node().localScale(), (platform::Vector3{1, 1, 1}));
    EXPECT_EQ(left->nameText()->text(), "Bramble");
    EXPECT_EQ(right->nameText()->text(), "Wren");
    ASSERT_NE(left->avatarView(), nullptr) << "the speaker's avatar was made";
    EXPECT_EQ(left->bubbleContainer()->localScale().x, 1.0f) << "the bubble has grown in";
}

TEST(StoryMessengerWindow, BadPicturesHideTheirLineAndTheChatGoesOn) {
    struct Case {
        const char* contentId;
        const char* error;
    };
    // The first two ids fail before there is a picture to load, and their message is checked
    // whole. The other two fail while loading; their text stops at the bracket, so the reason that
    // follows is left open. Each text holds its own id, so a line from another case cannot make up
    // the count.
    const Case cases[] = {
        {"missing-entry", "StoryMessengerImageView: no image for contentId 'missing-entry'"},
        {"no-ref", "StoryMessengerImageView: no image for contentId 'no-ref'"},
        {"unknown-address", "StoryMessengerImageView: picture failed for contentId 'unknown-address' ("},
        {"not-an-image", "StoryMessengerImageView: picture failed for contentId 'not-an-image' ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentId);
        MessengerWorld w;
        StoryMessengerWindow* window =
            w.Open(Scenario({Picture(c.contentId), Phrase(EStoryMessangerType::RightPhrase, "wren", "After the picture")}));
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->lines().size(), 1u);
        auto* picture = dynamic_cast<StoryMessengerImageView*>(window->lines()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->node().activeSelf()) << "the line is hidden";
        EXPECT_FALSE(picture->pictureShown());
        EXPECT_EQ(testsupport::LogLinesWith(c.error), 1);
        // The hidden picture still took the first place in the chat, so this one click reaches the
        // second and last line and brings up continue.
        Click(window->nextButton());
        EXPECT_EQ(window->lines().size(), 2u);
        EXPECT_TRUE(window->continueButton()->node().activeSelf());
    }
}

TEST(StoryMessengerWindow, APhraseWithoutACharacterIsLoggedHiddenAndStillCounted) {
    MessengerWorld w;
    StoryMessengerWindow* window = w.Open(Scenario({Phrase(EStoryMessangerType::RightPhrase, "nobody", "Who said that?"),
                                                    Phrase(EStoryMessangerType::RightPhrase, "wren", "I did")}));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->lines().size(), 1u);
    auto* line = dynamic_cast<StoryMessengerView*>(window->lines()[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->node().activeSelf());
    // Without a character there is no avatar to make, so code that walks over the lines has to
    // expect null here.
    EXPECT_EQ(line->avatarView(), nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("no character 'nobody'"), 1);
    // If hidden lines were not counted, the chat of two would stop at step 1 and continue would
    // never come.
    EXPECT_EQ(window->currentStep(), 1) << "the hidden line counts";
    Click(window->nextButton());
    EXPECT_EQ(window->currentStep(), 2);
    EXPECT_TRUE(window->continueButton()->node().activeSelf()) << "the chat still reaches its end";
}

TEST(StoryMessengerWindow, AvatarsStopWhenScrolledOutAndStartWhenScrolledBack) {
    MessengerWorld w;
    // The chat has to be taller than the view, or its first line would never scroll out; eight
    // lines are enough for that.
    std::vector<StoryMessangerData> lines;
    for (int i = 0; i < 8; ++i)
        lines.push_back(Phrase(i % 2 ? EStoryMessangerType::LeftPhrase : EStoryMessangerType::RightPhrase,
                               i % 2 ? "bramble" : "wren", "Line " + std::to_string(i)));
    StoryMessengerWindow* window = w.Open(Scenario(lines));
    ASSERT_NE(window, nullptr);
    for (int i = 1; i < 8; ++i) {
        Click(window->nextButton());
        w.Step(20);
    }
    w.Settle();
    ASSERT_EQ(window->lines().size(), 8u);
    auto* first = dynamic_cast<StoryMessengerView*>(window->lines().front());
    auto* last = dynamic_cast<StoryMessengerView*>(window->lines().back());
    ASSERT_TRUE(first && last && first->avatarView() && last->avatarView());
    // Vertical position 0 is the bottom of the content and 1 the top, so a value near 0 means the
    // newest line is in view.
    EXPECT_NEAR(window->scrollRect()->verticalNormalizedPosition(), 0.0f, 0.01f) << "the chat follows its last line";
    EXPECT_FALSE(first->isAnimActive()) << "the first line is above the view";
    // Being out of view has to show in both places: the line reports its animation as stopped, and
    // the avatar's node is switched off.
    EXPECT_FALSE(first->avatarView()->node().activeSelf());
    EXPECT_TRUE(last->isAnimActive());
    EXPECT_TRUE(last->avatarView()->node().activeSelf());

    // Jumping to the top swaps the roles of the first and last line. The two frames after it give
    // the lines the chance to notice the new position.
    window->scrollRect()->setVerticalNormalizedPosition(1.0f);
    w.Step(2);
    EXPECT_TRUE(first->isAnimActive()) << "scrolled back into view";
    EXPECT_TRUE(first->avatarView()->node().activeSelf());
    EXPECT_FALSE(last->isAnimActive());
}

} // namespace
} // namespace messengertest
