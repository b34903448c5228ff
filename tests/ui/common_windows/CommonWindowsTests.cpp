/*
 * Checks the texts, buttons and closing rules of the confirmation and loader windows, and how the
 * opener deals with a question asked while another is up. The window tests spawn the shipped
 * template in a fresh world, call Setup with the data, then read the widgets and click the
 * buttons. The opener test needs no real window: StateWindows keeps the window states that the
 * opener reads and records the data it was handed. Some results are checked through lines in the
 * recent log.
 */
#include "CommonWindowsWorld.h"

#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/ConfirmationWindowOpener.h"
#include "ui/common_windows/LoaderCoverWindow.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Orchardy::Scripts::Core;
using commonwindowstest::CommonWindowsWorld;
using widgettest::Click;

ConfirmationWindow* SpawnConfirmation(CommonWindowsWorld& w) {
    platform::scene::Node* node = w.SpawnShipped("ConfirmationWindow");
    // Null when the template did not load, so callers check the window before Setup.
    return node ? node->GetComponent<ConfirmationWindow>() : nullptr;
}

std::string LabelOf(const ConfirmationWindow& window, EConfirmationActionStyle style) {
    // The style must be one the template has a button for, as the result of ButtonOf is not
    // checked for null.
    return window.ButtonOf(style)->label->text();
}

TEST(ConfirmationWindow, TheShortFormShowsOneConfirmButtonAndTheClose) {
    CommonWindowsWorld w;
    ConfirmationWindow* window = SpawnConfirmation(w);
    ASSERT_NE(window, nullptr);
    window->Setup(ConfirmationWindowData::Simple("Delete the farm?"));

    EXPECT_EQ(window->header()->text(), "Confirm action");
    EXPECT_EQ(window->text()->text(), "Delete the farm?");
    EXPECT_TRUE(window->text()->node().activeSelf());
    EXPECT_FALSE(window->textWithIcon()->activeSelf());
    EXPECT_TRUE(window->ButtonOf(EConfirmationActionStyle::Positive)->button->node().activeSelf());
    EXPECT_FALSE(window->ButtonOf(EConfirmationActionStyle::Destructive)->button->node().activeSelf());
    EXPECT_EQ(LabelOf(*window, EConfirmationActionStyle::Positive), "Confirm");
    EXPECT_TRUE(window->closeButton()->node().activeSelf());
    EXPECT_TRUE(window->actionsRoot()->activeSelf());
}

TEST(ConfirmationWindow, HeaderTexts) {
    // No header gives the default text, while an empty header is a choice of its own and stays
    // empty.
    struct Case {
        std::optional<std::string> header;
        std::string shown;
    } cases[] = {{std::nullopt, "Confirm action"}, {std::string(), ""}, {std::string("Leave?"), "Leave?"}};
    for (const Case& c : cases) {
        CommonWindowsWorld w;
        ConfirmationWindow* window = SpawnConfirmation(w);
        ASSERT_NE(window, nullptr);
        window->Setup(ConfirmationWindowData::Simple("text", c.header));
        EXPECT_EQ(window->header()->text(), c.shown);
    }
}

TEST(ConfirmationWindow, ButtonsFollowTheListAndARepeatedOrMissingStyleIsSkipped) {
    CommonWindowsWorld w;
    ConfirmationWindow* window = SpawnConfirmation(w);
    ASSERT_NE(window, nullptr);
    int keeps = 0, deletes = 0;
    std::vector<ConfirmationAction> actions;
    // Four actions trace the rules: Delete and Keep get buttons in list order, "Keep too" asks for
    // Positive again and loses to the first, and style 7 matches no button and is logged as
    // Unknown.
    actions.emplace_back("Delete", EConfirmationActionStyle::Destructive, [&] { ++deletes; return true; });
    actions.emplace_back("Keep", EConfirmationActionStyle::Positive, [&] { ++keeps; return false; });
    actions.emplace_back("Keep too", EConfirmationActionStyle::Positive);
    actions.emplace_back("Odd", static_cast<EConfirmationActionStyle>(7));
    window->Setup(ConfirmationWindowData("Sure?", std::move(actions), std::string("Farm"), nullptr, {}, false));

    const auto* destructive = window->ButtonOf(EConfirmationActionStyle::Destructive);
    const auto* positive = window->ButtonOf(EConfirmationActionStyle::Positive);
    EXPECT_EQ(destructive->button->node().GetSiblingIndex(), 0);
    EXPECT_EQ(positive->button->node().GetSiblingIndex(), 1);
    EXPECT_EQ(positive->label->text(), "Keep");
    EXPECT_EQ(CommonWindowsWorld::CountLogged("ConfirmationWindow: style Positive requested twice"), 1);
    EXPECT_GE(CommonWindowsWorld::CountLogged("ConfirmationWindow: no prefab button for style Unknown"), 1);
    EXPECT_FALSE(window->closeButton()->node().activeSelf());

    // A false answer keeps the window and the button working.
    Click(*positive->button);
    Click(*positive->button);
    EXPECT_EQ(keeps, 2);
    // A true answer closes: the window's clicks end with it.
    Click(*destructive->button);
    Click(*destructive->button);
    Click(*positive->button);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(keeps, 2);
}

TEST(ConfirmationWindow, NoActionsHidesTheRowAndCancelRunsOnce) {
    CommonWindowsWorld w;
    ConfirmationWindow* window = SpawnConfirmation(w);
    ASSERT_NE(window, nullptr);
    int cancels = 0;
    // An empty action list hides the whole row. Of the two clicks on the close button only the
    // first may reach the cancel callback, because the window is closing by the second.
    window->Setup(ConfirmationWindowData("Nothing to do", {}, std::nullopt, nullptr, [&] { ++cancels; }));
    EXPECT_FALSE(window->actionsRoot()->activeSelf());
    Click(*window->closeButton());
    Click(*window->closeButton());
    EXPECT_EQ(cancels, 1);
}

TEST(ConfirmationWindow, ACountdownCountsRealSecondsBeforeTheButtonTakesClicks) {
    CommonWindowsWorld w;
    ConfirmationWindow* window = SpawnConfirmation(w);
    ASSERT_NE(window, nullptr);
    int clicks = 0;
    std::vector<ConfirmationAction> actions;
    // The 3 is the countdown in seconds. The handler answers false, so the click that finally
    // counts does not close the window.
    actions.emplace_back("Delete", EConfirmationActionStyle::Destructive, [&] { ++clicks; return false; }, 3);
    const auto* button = window->ButtonOf(EConfirmationActionStyle::Destructive);
    // The colour is read before Setup, while the label is not yet dimmed, to compare with during
    // and after the wait.
    const platform::Color active = button->label->color();
    window->Setup(ConfirmationWindowData("Sure?", std::move(actions)));
    // The game's pause must not hold the countdown.
    w.loop.setTimeScale(0);

    // The label is sampled at once and then after each of three one-second steps, which gives four
    // texts; when the count runs out the suffix goes and the button is enabled.
    std::vector<std::string> seen{button->label->text()};
    // This click falls within the wait and must not be kept for later: clicks is still 0 after the
    // countdown.
    Click(*button->button);
    EXPECT_FALSE(button->button->interactable());
    EXPECT_NE(button->label->color(), active) << "a waiting button's label is dimmed";
    for (int second = 0; second < 3; ++second) {
        w.StepSeconds(1.0f);
        seen.push_back(button->label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Delete (3s)", "Delete (2s)", "Delete (1s)", "Delete"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->button->interactable());
    EXPECT_EQ(button->label->color(), active);
    Click(*button->button);
    EXPECT_EQ(clicks, 1);
}

// Keeps window states only: what the opener reads.
class StateWindows final : public IWindowService {
public:
    using IWindowService::OpenFor;
    // Nothing sends through the subject behind these two streams; the states dictionary is what
    // changes.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject_.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject_.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<WindowData> data, std::string) override {
        // The state is added once and stays Opening until CloseFor, since there is no window to
        // finish opening. The data is recorded on every call, so a second question that got
        // through would show up in opened.
        if (!states.Contains(type)) states.Add(type, EWindowState::Opening);
        // The cast is unchecked, so this fake serves confirmation data only.
        opened.push_back(std::static_pointer_cast<ConfirmationWindowData>(data));
        return task::CompletedTask();
    }
    // Taking the state out is what lets the opener ask its next question.
    bool CloseFor(std::type_index type, std::string) override { return states.Remove(type); }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        return task::CompletedTask();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    rx::ReactiveDictionary<std::type_index, EWindowState> states;
    std::vector<std::shared_ptr<ConfirmationWindowData>> opened;

private:
    rx::Subject<std::type_index> subject_;
};

TEST(ConfirmationWindowOpener, ASecondQuestionWhileOneIsUpIsLoggedWithItsTextAndNeverRuns) {
    CommonWindowsWorld w;
    StateWindows windows;
    bool secondRan = false;
    EXPECT_TRUE(ConfirmationWindowOpener::TryOpen(windows, ConfirmationWindowData::Simple("Sell the cow?"), "test"));
    // The second question carries an action that would set the flag, so secondRan shows whether a
    // refused question's callback was run after all.
    EXPECT_FALSE(ConfirmationWindowOpener::TryOpen(
        windows, ConfirmationWindowData::Simple("Plant the pumpkin-patch-17?", {}, nullptr, [&] { secondRan = true; return true; }),
        "test"));
    ASSERT_EQ(windows.opened.size(), 1u);
    EXPECT_EQ(windows.opened[0]->description, "Sell the cow?");
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(CommonWindowsWorld::CountLogged("ignored: \"Plant the pumpkin-patch-17?\""), 1);
    bool found = false;
    // The question's own wording picks out its line. The flag follows the last matching line,
    // which must carry the [W] mark.
    for (const std::string& line : platform::Log::RecentLines())
        if (line.find("pumpkin-patch-17") != std::string::npos) found = line.find("[W]") != std::string::npos;
    EXPECT_TRUE(found) << "logged as a warning";

    // Once the first is closed, the next question opens.
    windows.CloseFor(WindowKey<ConfirmationWindowData>(), "test");
    EXPECT_TRUE(ConfirmationWindowOpener::TryOpen(windows, ConfirmationWindowData::Simple("Plant it now?"), "test"));
    EXPECT_EQ(windows.opened.size(), 2u);
}

TEST(LoaderCoverWindow, TitleOrLoading) {
    // Unlike the confirmation header, an empty title counts as no title here: both give the
    // loading text.
    struct Case {
        std::optional<std::string> title;
        std::string shown;
    } cases[] = {{std::nullopt, "Loading\u2026"}, {std::string(), "Loading\u2026"}, {std::string("Saving"), "Saving"}};
    for (const Case& c : cases) {
        CommonWindowsWorld w;
        platform::scene::Node* node = w.SpawnShipped("LoaderCoverWindow");
        ASSERT_NE(node, nullptr);
        auto* window = node->GetComponent<LoaderCoverWindow>();
        window->Setup(LoaderCoverWindowData(c.title));
        EXPECT_EQ(window->title()->text(), c.shown);
    }
}

} // namespace
