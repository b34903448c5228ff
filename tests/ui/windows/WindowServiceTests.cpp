/*
 * Checks the window service's normal life cycle: open, ignore a duplicate open, close, clear, wait
 * for a close, reuse a cached template and play animations. Tests act through OpenFor and the
 * close calls, step the frame loop by hand, and compare the state map, the instance list, the open
 * and close events and the analytics messages, which are separate records and do not always change
 * together. Much of what is checked is timing, that is, what has happened when a call returns and
 * what needs another frame. The last tests cover a duplicate canvas, two games in one process and
 * the naming of keys.
 */
#include "WindowWorld.h"

#include "platform/rx/MessageBrokerBinding.h"
#include "platform/task/CancellationTokenSource.h"
#include "ui/windows/WindowCamera.h"
#include "ui/windows/WindowCanvas.h"

using namespace windowtest;

namespace {

const std::type_index kTest = WindowKey<TestWindowData>();
const std::type_index kOther = WindowKey<OtherWindowData>();
const std::type_index kAnimated = WindowKey<AnimatedWindowData>();

// The animated template is written and registered before the world starts, so every test of this
// fixture can open all three window types.
struct Windows : ::testing::Test {
    WindowWorld w;
    void SetUp() override {
        w.AddAnimatedWindow();
        w.Start();
    }

    // Runs the open to its end before returning, so callers get a window that is already set up.
    // The cast relies on TestWindow being the class registered for TestWindowData.
    TestWindow* OpenTest(const std::string& text, const std::string& source = "unknown") {
        TestWindowData data;
        data.text = text;
        auto open = w.service->OpenFor(data, source);
        w.Run(open);
        EXPECT_TRUE(open.IsCompletedSuccessfully());
        return static_cast<TestWindow*>(w.service->FindView<TestWindowData>());
    }
};

// The path is relative to the window's root, as in "Pop". It has to name a node of the template
// that carries a TestAnimation, since neither lookup is checked.
TestAnimation* Animation(IWindow<>& window, const std::string& path) {
    return window.transform().Find(path)->GetComponent<TestAnimation>();
}

} // namespace

TEST_F(Windows, OpenSetsUpOnTheCanvasAnnouncesAndPublishes) {
    // The delay keeps both loads in flight together, so the order checked below comes from the
    // OpenFor calls and not from one window being finished before the other is asked for.
    w.system->faults().slowMs = 50;
    OtherWindowData other;
    auto first = w.service->OpenFor(other, "auto");
    TestWindowData data;
    data.text = "apples";
    auto open = w.service->OpenFor(data, "badge_click");
    // The state is entered before OpenFor returns, with no frame stepped. That is what lets a
    // second call for the type be recognised while the first still loads.
    EXPECT_EQ(w.State(kTest), EWindowState::Opening);
    w.Run(open);
    w.Run(first);

    TestWindow* window = static_cast<TestWindow*>(w.service->FindView<TestWindowData>());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(w.State(kTest), EWindowState::Opened);
    EXPECT_EQ(window->data()->text, "apples");
    // The source passed to OpenFor ends up in the window's own data as well as in the analytics
    // message.
    EXPECT_EQ(window->data()->openSource, "badge_click");
    EXPECT_EQ(window->setups, 1);
    EXPECT_EQ(window->showed, 1);
    EXPECT_EQ(window->alphaDuringSetup, 0) << "content is hidden while the data is set";
    EXPECT_FALSE(window->blocksDuringSetup);
    auto* content = window->transform().Find("Content")->GetComponent<platform::ui::CanvasGroup>();
    EXPECT_EQ(content->alpha, 1);
    EXPECT_TRUE(content->blocksRaycasts);

    EXPECT_EQ(window->transform().parent(), &w.canvas->node());
    // An anchor maximum of (1, 1) ties the window's upper corner to that of the canvas, though the
    // template sets no anchors.
    EXPECT_EQ(window->transform().GetComponent<platform::ui::RectTransform>()->anchorMax(), platform::Vector2(1, 1));
    EXPECT_EQ(w.service->windowInstances().keys(), (std::vector<std::type_index>{kOther, kTest}))
        << "places follow the order of the OpenFor calls";

    EXPECT_EQ(w.opened, (std::vector<std::type_index>{kOther, kTest}));
    ASSERT_EQ(w.openMessages.size(), 2u);
    // Index 1 because the other window was asked for first. The message carries the window's class
    // name, not that of its data.
    EXPECT_EQ(w.openMessages[1], WindowOpenedAnalyticMessage("TestWindow", "badge_click"));
}

TEST_F(Windows, OpeningATypeThatIsOpeningOrOpenIsIgnored) {
    w.system->faults().slowMs = 50;
    TestWindowData first;
    first.text = "first";
    TestWindowData second;
    second.text = "second";
    auto a = w.service->OpenFor(first);
    auto b = w.service->OpenFor(second);
    w.Run(a);
    // The ignored open was never run on its own. It completes successfully and not with a fault,
    // so a caller awaiting it simply goes on.
    ASSERT_TRUE(b.IsCompletedSuccessfully());
    // The first duplicate came while the type was Opening; this one comes when it is Opened.
    auto c = w.service->OpenFor(second);
    w.Run(c);

    TestWindow* window = static_cast<TestWindow*>(w.service->FindView<TestWindowData>());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->data()->text, "first");
    EXPECT_EQ(window->setups, 1);
    EXPECT_EQ(w.CountInScenes<TestWindow>(), 1u);
    EXPECT_EQ(w.openMessages.size(), 1u);
    EXPECT_EQ(w.opened.size(), 1u);
}

TEST_F(Windows, CloseForOfATypeNeverOpenedLogsAndChangesNothing) {
    OpenTest("open");
    platform::Log::ClearRecent();
    EXPECT_FALSE(w.service->CloseFor<OtherWindowData>("settings"));
    EXPECT_TRUE(WindowWorld::Logged("Not found: Orchardy::Scripts::Core::Window<windowtest::OtherWindowData>"));
    EXPECT_EQ(w.service->openWindowsRx().Count(), 1u);
    EXPECT_TRUE(w.closeMessages.empty());
}

TEST_F(Windows, CloseRunsTheCloseStepsOnce) {
    OpenTest("open");
    std::vector<EWindowState> states;
    bool removed = false;
    // Both observers are attached before the close, since CloseFor makes all its state changes
    // before it returns.
    auto replaced = w.service->openWindowsRx().ObserveReplace().Subscribe(
        [&](const auto& change) { states.push_back(change.newValue); });
    auto gone = w.service->openWindowsRx().ObserveRemove().Subscribe([&](const auto&) { removed = true; });

    EXPECT_TRUE(w.service->CloseFor<TestWindowData>("settings"));
    // The entry passes through Closing and Closed and is then removed, so a closed type ends with
    // no state at all and not with a lasting Closed.
    EXPECT_EQ(states, (std::vector<EWindowState>{EWindowState::Closing, EWindowState::Closed}));
    EXPECT_TRUE(removed);
    EXPECT_FALSE(w.State(kTest).has_value());
    EXPECT_EQ(w.closed, (std::vector<std::type_index>{kTest}));
    ASSERT_EQ(w.closeMessages.size(), 1u);
    EXPECT_EQ(w.closeMessages[0], WindowClosedAnalyticMessage("TestWindow", "settings"));
    // The service forgets the window at once, while its node needs one more frame to leave the
    // scene.
    EXPECT_EQ(w.service->FindView<TestWindowData>(), nullptr);
    w.loop.Step(1);
    EXPECT_EQ(w.CountInScenes<TestWindow>(), 0u);

    // With the type no longer listed, a second close returns false and publishes nothing.
    EXPECT_FALSE(w.service->CloseFor<TestWindowData>());
    EXPECT_EQ(w.closeMessages.size(), 1u);
}

TEST_F(Windows, CloseAllUsesTheCloseAllSource) {
    OpenTest("open");
    auto other = w.service->OpenFor(OtherWindowData{});
    w.Run(other);
    // The argument does not reach the messages: both report "closeAll", whatever the caller
    // passes.
    w.service->CloseAll("whatever");
    ASSERT_EQ(w.closeMessages.size(), 2u);
    for (const auto& message : w.closeMessages) EXPECT_EQ(message.source(), "closeAll");
    EXPECT_EQ(w.service->openWindowsRx().Count(), 0u);
}

TEST_F(Windows, ClearCanvasesForgetsStatesAtOnceAndRemovesWindowsAFrameLater) {
    OpenTest("open");
    auto other = w.service->OpenFor(OtherWindowData{});
    w.Run(other);
    w.service->ClearCanvases();
    EXPECT_EQ(w.service->openWindowsRx().Count(), 0u);
    // Clearing is not closing. The states go at once, the close events follow with the first
    // frame, the nodes are gone after the second, and no analytics message is sent.
    EXPECT_TRUE(w.closed.empty());
    w.loop.Step(1);
    EXPECT_EQ(w.closed.size(), 2u);
    EXPECT_TRUE(w.closeMessages.empty());
    w.loop.Step(1);
    EXPECT_EQ(w.CountInScenes<TestWindow>() + w.CountInScenes<OtherWindow>(), 0u);
}

TEST_F(Windows, WaitUntilWindowCloseWaitsForItsOwnTypeAndCanBeCancelled) {
    OpenTest("open");
    auto other = w.service->OpenFor(OtherWindowData{});
    w.Run(other);
    auto wait = w.service->WaitUntilWindowClose(kTest);
    task::CancellationTokenSource cancel;
    // Two waits on the same type, one with a token. Cancelling it must end that wait alone and
    // leave the other to finish with the real close.
    auto cancelled = w.service->WaitUntilWindowClose(kTest, cancel.Token());

    // Closing another type must not release a wait for this one.
    w.service->CloseFor<OtherWindowData>();
    EXPECT_FALSE(wait.IsCompleted());
    cancel.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    w.service->CloseFor<TestWindowData>();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

// At the quit the service lets go whoever waits for a close, then and later,
// and opens nothing more: a flow left waiting would never be freed.
TEST_F(Windows, DisposedItEndsEveryCloseWaitAndOpensNothing) {
    OpenTest("open");
    auto wait = w.service->WaitUntilWindowClose(kTest);
    EXPECT_FALSE(wait.IsCompleted());
    w.service->Dispose();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    // A wait begun after Dispose is complete as soon as it is returned, so late callers are not
    // held either.
    EXPECT_TRUE(w.service->WaitUntilWindowClose(kOther).IsCompletedSuccessfully());

    auto open = w.service->OpenFor(OtherWindowData{});
    w.Run(open);
    EXPECT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_EQ(w.service->FindView<OtherWindowData>(), nullptr);
    EXPECT_FALSE(w.service->openWindowsRx().Contains(kOther));
}

TEST_F(Windows, TemplateIsReusedWithinFiveSecondsAndReleasedAfter) {
    OpenTest("one");
    EXPECT_EQ(w.Refs("windows/Test"), 1);
    w.service->CloseFor<TestWindowData>();
    // Four seconds is within the five for which the template is kept, so the count is still 1 when
    // the window is reopened.
    w.Seconds(4);
    OpenTest("two");
    EXPECT_EQ(w.Refs("windows/Test"), 1) << "the reopen used the cached template";
    w.service->CloseFor<TestWindowData>();
    // 4.9 seconds are 294 frames and the 0.2 below are 12 more, 306 in all against a limit of 300.
    // The time runs from the second close: counted from the first, the template would be long
    // overdue here.
    w.Seconds(4.9);
    EXPECT_EQ(w.Refs("windows/Test"), 1);
    w.Seconds(0.2);
    EXPECT_EQ(w.Refs("windows/Test"), 0);
    OpenTest("three");
    EXPECT_EQ(w.Refs("windows/Test"), 1) << "loaded again after the release";
}

TEST_F(Windows, ALiveWindowStillListedIsSetUpAgainWithoutAnOpenAnnouncement) {
    TestWindow* window = OpenTest("first");
    ASSERT_NE(window, nullptr);
    // A removal forgets the state at once while the window lives on until
    // the next frame; listing it again leaves a live entry without a state.
    w.service->ClearCanvases();
    w.service->windowInstances().Add<TestWindowData>(window);

    TestWindowData again;
    again.text = "again";
    auto open = w.service->OpenFor(again, "auto");
    // Complete without a single frame: there is no template to load and no window to create.
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_EQ(w.State(kTest), EWindowState::Opened);
    EXPECT_EQ(window->setups, 2);
    EXPECT_EQ(window->data()->text, "again");
    EXPECT_EQ(window->showed, 2);
    // The analytics message is published for the reuse too, which makes two, while the open event
    // stays at the one from the first open.
    EXPECT_EQ(w.openMessages.size(), 2u);
    EXPECT_EQ(w.opened.size(), 1u) << "no open announcement on the reuse path";
}

TEST_F(Windows, AppearAnimationsPlayOneAfterAnotherAndSkipInactiveOnes) {
    auto open = w.service->OpenFor(AnimatedWindowData{});
    w.loop.Step(1);
    IWindow<>* window = w.service->FindView<AnimatedWindowData>();
    ASSERT_NE(window, nullptr);
    TestAnimation* pop = Animation(*window, "Pop");
    TestAnimation* pop2 = Animation(*window, "Pop2");
    EXPECT_EQ(pop->played, 1);
    EXPECT_EQ(pop2->played, 0) << "the second waits for the first";
    // "Hidden" comes first in the template's list, so an animation on an inactive node must be
    // passed over and not waited for.
    EXPECT_EQ(Animation(*window, "Hidden")->played, 0);
    EXPECT_EQ(w.State(kAnimated), EWindowState::Opening);

    // Finish resumes the open within the call, which is why the second animation can be checked
    // without stepping a frame.
    pop->Finish();
    EXPECT_EQ(pop2->played, 1);
    EXPECT_FALSE(open.IsCompleted());
    pop2->Finish();
    EXPECT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_EQ(w.State(kAnimated), EWindowState::Opened);
    EXPECT_EQ(w.opened, (std::vector<std::type_index>{kAnimated}));
}

TEST_F(Windows, CloseWindowPlaysTheDisappearAnimationThenClosesWithUnknownSource) {
    auto open = w.service->OpenFor(AnimatedWindowData{});
    w.loop.Step(1);
    IWindow<>* window = w.service->FindView<AnimatedWindowData>();
    ASSERT_NE(window, nullptr);
    Animation(*window, "Pop")->Finish();
    Animation(*window, "Pop2")->Finish();
    ASSERT_TRUE(open.IsCompletedSuccessfully());

    // Closing through the window plays the disappear animation first and reaches the service's
    // close afterwards, whereas CloseFor closes at once.
    auto close = window->CloseWindow();
    TestAnimation* fade = Animation(*window, "Fade");
    EXPECT_EQ(fade->played, 1);
    EXPECT_EQ(w.State(kAnimated), EWindowState::Opened) << "the state stays Opened while it plays";
    // The state is still Opened during the fade, so this open is ignored, and the window closes
    // all the same when the fade ends.
    auto ignored = w.service->OpenFor(AnimatedWindowData{});
    EXPECT_TRUE(ignored.IsCompletedSuccessfully());
    fade->Finish();
    ASSERT_TRUE(close.IsCompletedSuccessfully());
    EXPECT_FALSE(w.State(kAnimated).has_value());
    ASSERT_EQ(w.closeMessages.size(), 1u);
    // CloseWindow takes no source here, so the message says "unknown".
    EXPECT_EQ(w.closeMessages[0], WindowClosedAnalyticMessage("AnimatedWindow", "unknown"));
}

TEST_F(Windows, ASecondWindowCanvasRemovesItselfAndItsCameraAndTheFirstKeepsServing) {
    platform::scene::Node* copyCamera = w.scene->CreateNode("WindowCamera (copy)");
    // Both nodes are built inactive, so the copy wakes only after it has been given its camera.
    // Otherwise it could remove itself without knowing which camera to take along.
    copyCamera->SetActive(false);
    auto* camera = copyCamera->AddComponent<WindowCamera>();
    platform::scene::Node* copy = w.scene->CreateNode("WindowCanvas (copy)");
    copy->SetActive(false);
    copy->AddComponent<platform::ui::RectTransform>();
    copy->AddComponent<WindowCanvas>()->setWindowCamera(camera);
    copy->SetActive(true);
    w.loop.Step(1);
    EXPECT_EQ(w.scenes.FindObjectsOfType<WindowCanvas>(true).size(), 1u);
    // The world's own canvas was made without a camera, so an empty result means that the copy's
    // camera is gone.
    EXPECT_TRUE(w.scenes.FindObjectsOfType<WindowCamera>(true).empty());
    EXPECT_EQ(w.service->windowCanvas(), &w.canvas->node());
    // The serving canvas has left "MainScene", where it was created, for the scene that survives
    // scene changes.
    EXPECT_EQ(w.canvas->node().scene()->name(), "DontDestroyOnLoad");
}

// Two games in one process: each keeps the first window canvas that woke in
// its own world, and the current frame loop's game is the one served.
TEST(WindowCanvases, EachGameKeepsItsOwnFirstCanvas) {
    WindowWorld first;
    WindowWorld second;
    first.loop.Step(1);
    second.loop.Step(1);
    for (WindowWorld* game : {&first, &second}) {
        EXPECT_EQ(game->scenes.FindObjectsOfType<WindowCanvas>(true).size(), 1u) << "no game's canvas is another's copy";
        // Current takes no argument and depends on the frame loop set as current, so it has to be
        // switched before each check.
        platform::FrameLoop::SetCurrent(&game->loop);
        EXPECT_EQ(WindowCanvas::Current(), game->canvas);
    }
    // Locals are destroyed in reverse order, so second goes first. With first's loop current, the
    // current loop is still alive while second is torn down.
    platform::FrameLoop::SetCurrent(&first.loop);
}

// Two games in one process: a game's windows are reported to its own broker,
// also when another game is the last one bound as this one's service is made.
TEST(WindowReports, GoToTheGameOfTheWindowServiceAndNotToAnotherBoundGame) {
    rx::MessageBroker other;
    rx::MessageBrokerBinding otherGame(other);
    std::vector<WindowOpenedAnalyticMessage> heardByOther;
    rx::Disposable watch = other.Receive<WindowOpenedAnalyticMessage>().Subscribe(
        [&](const WindowOpenedAnalyticMessage& m) { heardByOther.push_back(m); });
    // Built while the other broker is bound, so a service that picked up the bound broker, and not
    // its container's, would be caught by the lists below.
    WindowWorld w;
    w.Start();
    auto open = w.service->OpenFor(TestWindowData{}, "auto");
    w.Run(open);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_TRUE(w.service->CloseFor<TestWindowData>("settings"));
    EXPECT_EQ(w.openMessages, (std::vector{WindowOpenedAnalyticMessage("TestWindow", "auto")}));
    EXPECT_EQ(w.closeMessages, (std::vector{WindowClosedAnalyticMessage("TestWindow", "settings")}));
    EXPECT_TRUE(heardByOther.empty());
    watch.Dispose();
}

// A window key is the type Window<TestWindowData>, and its name comes out as "TestWindowData".
// Namespaces are dropped, and several type arguments are joined with a comma and a space, as the
// pair shows.
TEST(WindowNames, ToNameGivesTheTypeArgumentsOfAGenericKeyElseTheClassName) {
    EXPECT_EQ(WindowService::ToName(WindowKey<TestWindowData>()), "TestWindowData");
    EXPECT_EQ(WindowService::ToName(InnerViewKey<ItemModel>()), "ItemModel");
    EXPECT_EQ(WindowService::ToName(typeid(TestWindowData)), "TestWindowData");
    EXPECT_EQ(WindowService::ToName(typeid(std::pair<TestWindowData, ItemModel>)), "TestWindowData, ItemModel");
}
