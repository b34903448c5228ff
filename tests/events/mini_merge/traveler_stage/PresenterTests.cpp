/*
 * Drives the traveler event's door and new-item presenters on a stage board through pointer input,
 * with window and hint services that record what they are asked. The main path starts with a merge
 * that yields the key item: its reveal leads to a new-item window, closing that window lets the
 * key fly to the door, and the open door asks before the run moves on and a reload is requested.
 * PresentedStage wires both presenters to one run, one broker and one frame loop. Animations
 * advance as a test steps the board, so step lengths decide which phase an assertion sees.
 */
#include "StageRun.h"

#include "analytics/messages/special_event/MiniMergeCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/MiniMergeStageCompletedAnalyticMessage.h"
#include "events/mini_merge/collect/MiniMergeConfirmationPrompt.h"
#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBoardLink.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStageAdvancer.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerDoorPresenter.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"
#include "events/mini_merge/overlay/NewItemFoundWindowData.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/views/MiniMergeCellView.h"
#include "orders/hints/IHintMessageService.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletionSource.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace stagetest;
using Orchardy::Scripts::Core::ConfirmationWindowData;
using Orchardy::Scripts::Core::EWindowState;
using Orchardy::Scripts::Core::WindowKey;
using MM::MiniMergeTravelerDoorPresenter;
using MM::MiniMergeTravelerNewItemPresenter;
using testsupport::LogLinesWith;
namespace Analytics {
using StageCompleted = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::MiniMergeStageCompletedAnalyticMessage;
using Completed = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::MiniMergeCompletedAnalyticMessage;
} // namespace Analytics

// The window service as the board sees it: opens are recorded, finish at
// once or when the test lets them, and stay open until the test closes them.
struct Windows final : Orchardy::Scripts::Core::IWindowService {
    // One accepted request to open a window. The record stays after the window closes, so a test
    // can count and read past windows too.
    struct Open {
        std::type_index key;
        std::shared_ptr<Orchardy::Scripts::Core::WindowData> data;
        std::string source;
    };
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index key, std::shared_ptr<Orchardy::Scripts::Core::WindowData> data, std::string source) override {
        // A key that is already opening or open is not opened again: the caller gets a finished
        // task and nothing is recorded. The list therefore counts accepted requests, not calls.
        if (states.Contains(key)) return task::CompletedTask();
        opens.push_back({key, std::move(data), std::move(source)});
        states.Set(key, EWindowState::Opening);
        // With holdOpening set, the state stays Opening and the returned task stays pending until
        // LetOpen. There is one completion source, so a test can hold one opening at a time.
        if (holdOpening) {
            opening = task::CompletionSource<void>();
            return opening.task();
        }
        FinishOpen(key);
        return task::CompletedTask();
    }
    void FinishOpen(std::type_index key) {
        // A window closed while it was still opening has lost its state and must not come back as
        // Opened.
        if (!states.Contains(key)) return;
        states.Set(key, EWindowState::Opened);
        opened.OnNext(key);
    }
    // Finishes the most recent open. The state and the open event come first, so code resumed by
    // the task already finds the window Opened. It needs at least one recorded open, because
    // back() on an empty vector is undefined.
    void LetOpen() {
        FinishOpen(opens.back().key);
        opening.TrySetResult();
    }
    bool CloseFor(std::type_index key, std::string source) override {
        // Closing a window that is not open changes nothing: no source is recorded, no event is
        // sent and the pending waits stay pending.
        if (!states.Contains(key)) return false;
        closes.push_back(source);
        states.Remove(key);
        closed.OnNext(key);
        // The list is moved out before its waits are completed, because resumed code may wait for
        // another window and append to it during the loop. The key plays no part here: closing one
        // window completes the pending waits for all of them.
        auto pending = std::move(waits);
        for (auto& wait : pending) wait.TrySetResult();
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken token) override {
        waits.emplace_back();
        // This copy shares its task with the entry in the list, so a close or a cancelled token
        // can finish it, whichever comes first. The callback needs a copy of its own because
        // CloseFor empties the list.
        auto source = waits.back();
        if (token.CanBeCanceled()) token.Register([source]() mutable { source.TrySetCanceled(task::CancellationToken::None()); });
        return source.task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    template <class T>
    bool IsOpen() const { return states.Contains(WindowKey<T>()); }
    template <class T>
    void Close() { CloseFor(WindowKey<T>(), "test"); }
    // Presses the prompt's only button; the window closes when it answers true.
    void Confirm() {
        // Searches from the newest record back, so the latest prompt is the one answered when a
        // test has seen several. If the click answers false, the prompt stays open.
        for (auto it = opens.rbegin(); it != opens.rend(); ++it)
            if (auto* data = dynamic_cast<ConfirmationWindowData*>(it->data.get())) {
                if (data->actions.at(0).onClick()) Close<ConfirmationWindowData>();
                return;
            }
        ADD_FAILURE() << "no prompt was asked";
    }
    // Item ids of the new-item windows in the order they were opened, including those closed
    // since. Windows carrying other data are skipped.
    std::vector<std::string> OpenedItems() const {
        std::vector<std::string> ids;
        for (const auto& open : opens)
            if (auto* data = dynamic_cast<MM::NewItemFoundWindowData*>(open.data.get())) ids.push_back(data->itemConfig.descriptor.id);
        return ids;
    }

    rx::Subject<std::type_index> opened, closed;
    rx::ReactiveDictionary<std::type_index, EWindowState> states;
    std::vector<task::CompletionSource<void>> waits;
    std::vector<Open> opens;
    std::vector<std::string> closes;
    // Has to be set before the action that opens the window, since OpenFor reads it at the moment
    // of the request.
    bool holdOpening = false;
    task::CompletionSource<void> opening;
};

// Keeps the text of each hint in order. ShowMessage does not feed the observable, so subscribers
// hear nothing of the hints shown here.
struct Hints final : Orchardy::Scripts::Orders::IHintMessageService {
    rx::Observable<Orchardy::Scripts::Orders::HintMessageData> onHintMessage() const override { return subject.AsObservable(); }
    void ShowMessage(const Orchardy::Scripts::Orders::HintMessageData& data) override { shown.push_back(data.message); }
    rx::Subject<Orchardy::Scripts::Orders::HintMessageData> subject;
    std::vector<std::string> shown;
};

// A stage board of the voyage with the scene side a traveler overlay gives
// it: the board link, the items bar and overlays of the HUD, the stage door
// and both presenters.
struct PresentedStage {
    using Before = std::function<void(StageRun&)>;
    // The hook runs on the bare stage, ahead of the items bar and the presenters, so a key, a
    // later stage or a missing door set up there is what they find when they initialize.
    explicit PresentedStage(const Before& before = {}, int width = 1080, int height = 1920, bool draw = false) : run(width, height, true, draw) {
        if (before) before(run);
        run.BuildBar();
        boardscene::BoardScene& b = *run.board;
        queue = b.Get<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue>();
        // The board link and the advancer share this recomputer, and all three work on the same
        // queue and field state. Separate copies would let the stash and the board drift apart.
        recomputer = std::make_shared<MM::MiniMergeTravelerStashRecomputer>(*run.event, b.Get<Orchardy::Scripts::MiniMerge::MiniMergeFieldState>(),
                                                                           run.world.data->shared.get(), queue);
        link = std::make_unique<MM::MiniMergeTravelerBoardLink>(*run.event, b.Get<Orchardy::Scripts::MiniMerge::MiniMergeFieldService>(),
                                                                b.Get<Orchardy::Scripts::MiniMerge::MiniMergeFieldState>(), queue, recomputer);
        link->Initialize();
        advancer = std::make_shared<MM::MiniMergeTravelerStageAdvancer>(*run.event, b.Get<Orchardy::Scripts::MiniMerge::MiniMergeFieldState>(),
                                                                       recomputer.get(), queue);
        prompt = std::make_shared<MM::MiniMergeConfirmationPrompt>(windows, nullptr);
        // The door presenter takes this one as a dependency, so it is built and initialized first.
        // The initializer is positional: the empty and null entries must keep their places.
        newItems = std::make_shared<MiniMergeTravelerNewItemPresenter>(MiniMergeTravelerNewItemPresenter::Dependencies{
            run.event, b.Get<Orchardy::Scripts::MiniMerge::MiniMergeFieldService>(), b.Get<Orchardy::Scripts::MiniMerge::MiniMergeFieldState>(),
            windows, run.bar, {}, b.built.grid, nullptr, &broker, &b.loop});
        newItems->Initialize();
        MiniMergeTravelerDoorPresenter::Dependencies d;
        d.run = run.event;
        d.door = run.door;
        d.grid = b.built.grid;
        d.field = b.built.field;
        d.fieldState = b.Get<Orchardy::Scripts::MiniMerge::MiniMergeFieldState>();
        d.advancer = advancer;
        d.hints = hints;
        d.prompt = prompt;
        d.newItemPresenter = newItems;
        d.keyUnlockOverlay = run.keyOverlay;
        d.travelOverlay = run.travelOverlay;
        d.itemsBar = run.bar;
        // The board keeps ownership of the interaction. The empty deleter turns this shared_ptr
        // into a plain handle that destroys nothing when the presenter lets go of it.
        d.interaction = std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldInteraction>(b.built.interaction, [](auto*) {});
        d.camera = b.built.camera;
        d.broker = &broker;
        door = std::make_unique<MiniMergeTravelerDoorPresenter>(std::move(d));
        door->Initialize();
        handoff = std::make_shared<MM::MiniMergeOverlayHandoff>();
        // A reload request is counted and nothing else happens, so the old board is still there
        // for a test to inspect afterwards.
        handoff->requestReload = [this] { ++reloads; };
        run.event->SetOverlayHandoff(handoff);
        // Both message callbacks capture this. Their subscriptions are held by the last member,
        // which is destroyed first, so they end before the counters they write to.
        broker.Receive<Analytics::StageCompleted>()
            .Subscribe([this](const Analytics::StageCompleted& m) { stagesLeft.push_back(m.stage()); })
            .AddTo(subscriptions);
        broker.Receive<Analytics::Completed>().Subscribe([this](const Analytics::Completed&) { ++completedRecords; }).AddTo(subscriptions);
        // Two frames give the presenters' first work time to run before a test looks at the board.
        b.Step(2);
    }
    ~PresentedStage() {
        // The handoff leaves the run first because its callback captures this. The door presenter
        // is then disposed ahead of the new-item presenter and the prompt that it was given.
        run.event->SetOverlayHandoff(nullptr);
        door->Dispose();
        newItems->Dispose();
        prompt->Dispose();
    }

    // The first open empty cells of the board, in its stored order.
    std::vector<std::pair<int, int>> EmptyCells(size_t count) {
        std::vector<std::pair<int, int>> cells;
        for (const auto& cell : run.board->state().cells()) {
            // The stored list can hold null entries, and an empty cell that is not Open cannot be
            // used either. When the board has too few usable cells the result is shorter than
            // asked for, so callers check its size or read it with at().
            if (!cell || !cell->isEmpty() || cell->stateReactive() != Orchardy::Scripts::MergeField::ECellState::Open) continue;
            const auto offset = Orchardy::Scripts::MergeField::HexCoordinates::ToOffsetCoordinates(cell->coordinates());
            cells.emplace_back(offset.first, offset.second);
            if (cells.size() == count) break;
        }
        return cells;
    }
    // Two of `id` on the board, the first dragged onto the second by the pointer.
    void Merge(const std::string& id, bool release = true) {
        // Both cells are picked before anything is spawned, because a spawned item fills its cell
        // and would change a second search.
        const auto cells = EmptyCells(2);
        ASSERT_EQ(cells.size(), 2u);
        for (const auto& [column, row] : cells)
            ASSERT_TRUE(run.board->service().TrySpawnItem(id, std::nullopt,
                                                          Orchardy::Scripts::MergeField::HexCoordinates::FromOffsetCoordinates(column, row)));
        // The items get a second to arrive before the drag, and the check after it makes sure the
        // drag starts on the right one. A failing ASSERT leaves this helper, not the test that
        // called it.
        run.board->StepSeconds(1);
        ASSERT_EQ(run.board->IdAt(cells[0].first, cells[0].second), id);
        run.board->Drag(cells[0].first, cells[0].second, cells[1].first, cells[1].second, release);
    }
    void TapDoor() { run.board->Tap(run.doorScreen()); }

    // Declared first and so destroyed last: the members below hold references and raw pointers
    // into the run and its board.
    StageRun run;
    rx::MessageBroker broker;
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Hints> hints = std::make_shared<Hints>();
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> queue;
    std::shared_ptr<MM::MiniMergeTravelerStashRecomputer> recomputer;
    std::unique_ptr<MM::MiniMergeTravelerBoardLink> link;
    std::shared_ptr<MM::MiniMergeTravelerStageAdvancer> advancer;
    std::shared_ptr<MM::MiniMergeConfirmationPrompt> prompt;
    std::shared_ptr<MiniMergeTravelerNewItemPresenter> newItems;
    std::unique_ptr<MiniMergeTravelerDoorPresenter> door;
    std::shared_ptr<MM::MiniMergeOverlayHandoff> handoff;
    int reloads = 0;
    std::vector<int> stagesLeft;
    int completedRecords = 0;
    rx::CompositeDisposable subscriptions;
};

// Meant for the constructor's hook, so that the key is already held when the door presenter
// initializes.
void HoldKey(StageRun& run) { run.event->GrantKey(); }

// Follows one unlock from the locked door to the travel prompt. Each wait is chosen to land
// between two phases, so a changed animation length can move an assertion into the wrong phase.
TEST(MiniMergeTravelerDoorPresenter, TheKeyMergeShowsItsWindowAfterTheRevealThenTheKeyFliesAndTheOpenDoorAsksToTravel) {
    PresentedStage s;
    ASSERT_NE(s.door->door(), nullptr);
    EXPECT_TRUE(s.door->door()->node().activeSelf()) << "placed on its cell";
    const Vector3 expected = MiniMergeTravelerDoorPresenter::EvaluateDoorWorldPosition(s.run.doorCell());
    EXPECT_NEAR(s.door->door()->node().position().x, expected.x, 1e-4);
    // In depth the door follows the grid rather than its cell: its z is 0.5 less than the grid's.
    EXPECT_NEAR(s.door->door()->node().position().z, s.run.board->grid().node().position().z - 0.5f, 1e-4);
    EXPECT_FALSE(s.door->isUnlockShown());
    EXPECT_EQ(LogLinesWith("[MiniMergeTravelerDoorPresenter]"), 0) << "the shipped stage is set up whole";

    s.TapDoor();
    EXPECT_EQ(s.hints->shown, std::vector<std::string>{"Merge the key item to unlock this door!"}) << "locked";

    s.Merge("mm_shell_3");
    EXPECT_TRUE(s.run.event->hasKeyRx().Value());
    EXPECT_TRUE(s.windows->OpenedItems().empty()) << "the window waits for the key's reveal in the bar";
    // Half a second after the merge the run has the key, but the unlock has not been played. The
    // tap still gives a hint, which takes the count from 1 to 2.
    s.run.board->StepSeconds(0.5f);
    s.TapDoor();
    EXPECT_EQ(s.hints->shown.size(), 2u) << "the key is held but the gate has not opened yet";
    // Now 3.5 seconds have passed since the merge, enough for the reveal to end and the window to
    // open.
    s.run.board->StepSeconds(3);
    ASSERT_EQ(s.windows->OpenedItems(), std::vector<std::string>{"mm_shell_4"});
    EXPECT_EQ(s.windows->opens.back().source, "mini_merge_new_item");
    // Time alone must not start the unlock; these two seconds pass with the window still open.
    s.run.board->StepSeconds(2);
    EXPECT_FALSE(s.door->isUnlockShown()) << "the door waits for the window";

    s.windows->Close<MM::NewItemFoundWindowData>();
    // At this moment the key may show either as a held marker in the bar or on the overlay, and
    // both count as being in flight.
    s.run.board->StepSeconds(0.2f);
    EXPECT_TRUE(s.run.bar->isKeyMarkerHeld() || s.run.keyOverlay->node().activeInHierarchy()) << "the key flight is under way";
    s.run.board->StepSeconds(5);
    EXPECT_TRUE(s.door->isUnlockShown());
    EXPECT_TRUE(s.run.door->isUnlockedShown());

    // The tap that brought a hint twice before now opens the prompt, because the unlocked look has
    // been reached.
    s.TapDoor();
    ASSERT_TRUE(s.windows->IsOpen<ConfirmationWindowData>());
    const auto* asked = dynamic_cast<ConfirmationWindowData*>(s.windows->opens.back().data.get());
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->header, "Travel on?");
    EXPECT_EQ(asked->actions.at(0).label, "Travel");
    EXPECT_EQ(s.windows->opens.back().source, "mini_merge_stage_door");
}

// Confirming moves the run almost at once, while the reload waits for the travel overlay. The
// stage number and the reload count are therefore checked at different times.
TEST(MiniMergeTravelerDoorPresenter, TravelingCarriesTheBoardToTheNextStageReportsTheStageLeftAndReloadsOnce) {
    PresentedStage s(HoldKey);
    EXPECT_TRUE(s.door->isUnlockShown()) << "a scene opened with the key shows the door open at once";
    EXPECT_TRUE(s.run.door->isUnlockedShown());
    const auto cell = s.EmptyCells(1).at(0);
    // An item left on the board, to be found again in the run's queue after the advance.
    ASSERT_TRUE(s.run.board->service().TrySpawnItem("mm_shell_2", std::nullopt,
                                                    Orchardy::Scripts::MergeField::HexCoordinates::FromOffsetCoordinates(cell.first, cell.second)));
    s.run.board->StepSeconds(1);

    // Two taps 0.3 s apart: one question.
    const Vector2 at = s.run.doorScreen();
    // Frames are driven by hand here to fix the gap between the presses. The second tap lands
    // before the question has been answered.
    s.run.board->backend.MoveTo(at).NextFrame().PressAt(at).NextFrame().Release().NextFrame();
    for (int i = 0; i < 15; ++i) s.run.board->backend.NextFrame();
    s.run.board->backend.PressAt(at).NextFrame().Release().NextFrame();
    s.run.board->Run();
    int asked = 0;
    for (const auto& open : s.windows->opens) asked += open.key == WindowKey<ConfirmationWindowData>();
    EXPECT_EQ(asked, 1);

    s.windows->Confirm();
    EXPECT_TRUE(s.door->isTravelling());
    // Two frames are enough for the advance but not for the overlay: the stage is already 2 and
    // stage 1 has been reported, while no reload has been requested.
    s.run.board->Step(2);
    EXPECT_FALSE(s.run.board->built.interaction->isActive()) << "the board takes nothing while travelling";
    EXPECT_EQ(s.run.event->currentStage(), 2);
    EXPECT_EQ(s.stagesLeft, std::vector<int>{1});
    EXPECT_EQ(s.run.event->queue().pendingItemIds().back(), "mm_shell_2") << "the board's item waits on the stack";
    s.TapDoor();
    EXPECT_EQ(s.windows->opens.size(), 1u) << "taps while travelling are ignored";
    EXPECT_EQ(s.reloads, 0) << "the overlay plays first";
    // Six seconds outlast the overlay. The interaction is not given back afterwards, because a
    // move made on the old board now would come after its items were carried over.
    s.run.board->StepSeconds(6);
    EXPECT_EQ(s.reloads, 1);
    EXPECT_FALSE(s.run.board->built.interaction->isActive()) << "input stays off until the reload";
}

// Two journeys that must not end in a reload. In the first the run refuses to advance; in the
// second it has advanced, but the presenter is disposed before the overlay ends.
TEST(MiniMergeTravelerDoorPresenter, ARefusedAdvanceGivesTheBoardBackAndATeardownMidTravelRequestsNoReload) {
    {
        SCOPED_TRACE("the key went before the answer");
        PresentedStage s(HoldKey);
        s.TapDoor();
        // The prompt is open and unanswered here. The key thus has to be checked again when the
        // answer comes, not just when the door is tapped.
        s.run.event->SetHasKey(false);
        s.windows->Confirm();
        // A refusal has to undo what the answer began: travelling ends, input returns, the stage
        // stays 1 and no stage is reported as left.
        s.run.board->Step(3);
        EXPECT_FALSE(s.door->isTravelling());
        EXPECT_EQ(s.run.event->currentStage(), 1);
        EXPECT_TRUE(s.run.board->built.interaction->isActive());
        EXPECT_TRUE(s.stagesLeft.empty());
        s.run.board->StepSeconds(6);
        EXPECT_EQ(s.reloads, 0);
    }
    {
        SCOPED_TRACE("the scene ends during the travel overlay");
        PresentedStage s(HoldKey);
        s.TapDoor();
        s.windows->Confirm();
        // Far enough for the stage to be 2, but not for the overlay to finish.
        s.run.board->StepSeconds(0.5f);
        EXPECT_EQ(s.run.event->currentStage(), 2);
        // The fixture's destructor disposes the door presenter again, so a second call has to be
        // harmless. The wait that follows is as long as the one that brings the reload in the
        // travelling test.
        s.door->Dispose();
        s.run.board->StepSeconds(6);
        EXPECT_EQ(s.reloads, 0);
    }
}

TEST(MiniMergeTravelerDoorPresenter, AStageWithoutADoorSaysWhyOnlyWhenItShouldHaveOne) {
    struct Case {
        const char* what;
        PresentedStage::Before before;
        // Null when the stage rightly has no door, in which case nothing may be logged.
        const char* logged;
    };
    const std::vector<Case> cases{
        {"the last stage", [](StageRun& run) {
             // Two advances from stage 1 reach stage 3, the last one. An advance is refused
             // without the key, so the key is granted inside the loop.
             for (int i = 0; i < 2; ++i) {
                 run.event->GrantKey();
                 ASSERT_TRUE(run.event->AdvanceStage());
             }
         }, nullptr},
        {"a scene without the door prop", [](StageRun& run) { run.door = nullptr; },
         "[MiniMergeTravelerDoorPresenter] the scene has no stage door prop (MiniMergeSceneInstaller._stageDoor) — the stage cannot be left."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log still holds lines from earlier cases, so the check is on the increase: 0 for the
        // last stage, 1 for the missing prop.
        const int before = LogLinesWith("[MiniMergeTravelerDoorPresenter]");
        PresentedStage s(c.before);
        EXPECT_EQ(s.door->door(), nullptr);
        EXPECT_EQ(LogLinesWith("[MiniMergeTravelerDoorPresenter]"), before + (c.logged ? 1 : 0));
        if (c.logged) {
            EXPECT_EQ(LogLinesWith(c.logged), 1);
        }
        // Called directly because there is no door on the screen to tap. With a null door the
        // handler has to return without asking anything.
        s.door->HandleDoorTap();
        EXPECT_TRUE(s.windows->opens.empty()) << "nothing to travel through";
    }
}

// A discovery that falls due during a drag is kept back, not dropped: its window opens once the
// pointer is released.
TEST(MiniMergeTravelerNewItemPresenter, NothingIsPresentedWhileAnItemIsHeld) {
    PresentedStage s;
    s.Merge("mm_shell_3");
    const auto cell = s.EmptyCells(1).at(0);
    ASSERT_TRUE(s.run.board->service().TrySpawnItem("mm_shell_1", std::nullopt,
                                                    Orchardy::Scripts::MergeField::HexCoordinates::FromOffsetCoordinates(cell.first, cell.second)));
    s.run.board->StepSeconds(0.5f);
    const Vector2 from = s.run.board->Screen(cell.first, cell.second);
    // The last argument leaves the pointer down. Four more seconds cover the reveal, as the window
    // opens within 3.5 seconds of the merge when nothing is held.
    s.run.board->DragTo(from, {from.x + 40, from.y + 40}, false);
    s.run.board->StepSeconds(4);
    EXPECT_TRUE(s.windows->OpenedItems().empty()) << "the reveal came, the item is still held";
    s.run.board->backend.Release().NextFrame();
    s.run.board->Run();
    EXPECT_EQ(s.windows->OpenedItems(), std::vector<std::string>{"mm_shell_4"});
}

TEST(MiniMergeTravelerNewItemPresenter, TravelingOnDuringAWindowsOpeningClosesItAndTheDoorUnlockNeverComes) {
    PresentedStage s;
    // Keeps the open task pending, so StopPresenting arrives while the presenter is still waiting
    // for its window. The window then has to be closed after it has opened.
    s.windows->holdOpening = true;
    s.Merge("mm_shell_3");
    s.run.board->StepSeconds(4);
    ASSERT_EQ(s.windows->OpenedItems(), std::vector<std::string>{"mm_shell_4"});
    s.newItems->StopPresenting();
    s.windows->LetOpen();
    s.run.board->Step(2);
    // The recorded source tells who closed the window: the stopped presenter, not the test's own
    // Close, which would leave another name.
    EXPECT_EQ(s.windows->closes, std::vector<std::string>{"mini_merge_new_item_stopped"});
    EXPECT_FALSE(s.windows->IsOpen<MM::NewItemFoundWindowData>());
    // When presenting is not stopped, about five seconds after the window closes are enough for
    // the key flight and the unlock. Here the same wait has to leave the door locked.
    s.run.board->StepSeconds(5);
    EXPECT_FALSE(s.door->isUnlockShown());
    EXPECT_FALSE(s.newItems->isPresenting());
}

TEST(MiniMergeTravelerNewItemPresenter, TheCompletedCardOpensOnceForTheRun) {
    std::unique_ptr<PresentedStage> s = std::make_unique<PresentedStage>();
    // Discovering this item completes the run directly, without a merge, so the completed card is
    // the first window to open.
    s->run.event->MarkDiscovered("mm_shell_8");
    ASSERT_TRUE(s->run.event->isCompleted());
    s->run.board->Step(2);
    ASSERT_TRUE(s->windows->IsOpen<MM::MiniMergeTravelerEventWindowData>());
    const auto* card = dynamic_cast<MM::MiniMergeTravelerEventWindowData*>(s->windows->opens.back().data.get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->kind, MM::MiniMergeTravelerEventWindowKind::Completed);
    EXPECT_EQ(s->windows->opens.back().source, "mini_merge_new_item");
    EXPECT_EQ(s->completedRecords, 1);
    EXPECT_TRUE(s->run.event->isCompletedCardShown());
    s->windows->Close<MM::MiniMergeTravelerEventWindowData>();
    s->run.board->Step(2);
    EXPECT_FALSE(s->newItems->isPresenting());

    // The next scene of the same run: the mark is in the run's record.
    MiniMergeTravelerNewItemPresenter again(MiniMergeTravelerNewItemPresenter::Dependencies{
        s->run.event, nullptr, nullptr, s->windows, {}, {}, {}, nullptr, &s->broker, &s->run.board->loop});
    // This presenter has the run, the windows, the broker and the loop, while its board parts are
    // null or empty. Starting up on a completed run must therefore work without touching the
    // board.
    again.Initialize();
    s->run.board->Step(2);
    // Still 1, the card opened by the first presenter. Neither the window nor the completed
    // message is repeated.
    EXPECT_EQ(s->windows->opens.size(), 1u);
    EXPECT_EQ(s->completedRecords, 1);
    again.Dispose();
}

TEST(MiniMergeTravelerNewItemPresenter, ADiscoveryFliesFromTheFirstCellShowingItAndTheImpactPushesItemsAwayFromTheDoor) {
    PresentedStage s(HoldKey);
    const auto cell = s.EmptyCells(1).at(0);
    ASSERT_TRUE(s.run.board->service().TrySpawnItem("mm_shell_2", std::nullopt,
                                                    Orchardy::Scripts::MergeField::HexCoordinates::FromOffsetCoordinates(cell.first, cell.second)));
    s.run.board->StepSeconds(1);
    // The start point is the grid item of the cell that shows the id, not the item view on it. An
    // id shown by no cell gives an empty optional, which a caller has to check for.
    const auto from = s.newItems->FindDiscoveryWorldPosition("mm_shell_2");
    ASSERT_TRUE(from.has_value());
    const Vector3 expected = s.run.board->grid().Item(s.run.board->Cell(cell.first, cell.second).index())->node().position();
    EXPECT_NEAR(from->x, expected.x, 1e-4);
    EXPECT_NEAR(from->y, expected.y, 1e-4);
    EXPECT_FALSE(s.newItems->FindDiscoveryWorldPosition("mm_shell_7").has_value()) << "no cell shows it";

    Orchardy::Scripts::MiniMerge::MiniMergeItemView* view = s.run.board->ViewAt(cell.first, cell.second);
    ASSERT_NE(view, nullptr);
    const Vector3 rest = view->node().position();
    const Vector3 door = s.door->door()->node().position();
    // Called directly on a door that is already open, so the push is seen without the unlock
    // sequence around it.
    s.door->HandleDoorImpact();
    // Starting at 0 means that a push towards the door, which gives negative products, leaves 0
    // here and fails the check after the loop.
    float farthest = 0;
    // Ninety frames cover both the push and the return, so the position after the loop can be
    // compared with the resting one.
    for (int frame = 0; frame < 90; ++frame) {
        s.run.board->Step(1);
        const Vector3 now = view->node().position();
        // Dot product of the item's shift and the direction from the door to its resting place. An
        // item resting 2 to the right of the door and shifted right by 0.1 gives 0.1 × 2 = 0.2;
        // shifted left it gives -0.2. The sign is what matters, so the direction is not
        // normalized.
        const float away = (now.x - rest.x) * (rest.x - door.x) + (now.y - rest.y) * (rest.y - door.y);
        farthest = std::max(farthest, away);
    }
    EXPECT_GT(farthest, 0) << "the punch points away from the door";
    EXPECT_NEAR(view->node().position().x, rest.x, 1e-3) << "and settles back";
}

} // namespace
