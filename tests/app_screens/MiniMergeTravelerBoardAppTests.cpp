/*
 * Plays the voyage's board through taps and drags in the running game, from the tower's badge to
 * the ended card. TravelerBoardPlay adds the board's moves to VoyageRun: it finds nodes by name,
 * turns board positions into screen points and steps frames until a window or scene has come or
 * gone. The usual path is BootToTower, OpenFromBadge, moves on the board, then CloseWithBack
 * before another visit; helpers that reach into the board need its scene loaded. The tests compare
 * the event's state, above all its pending queue, with what the board and windows show.
 */
#include "MiniMergeVoyageRun.h"

#include "analytics/messages/HowToOpenedAnalyticMessage.h"
#include "analytics/messages/special_event/MiniMergeStageCompletedAnalyticMessage.h"
#include "core/scenes/SceneRegistry.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"
#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerEventWindow.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStageLabel.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindowData.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerDoorPresenter.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelOverlay.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelerStageContent.h"
#include "events/mini_merge/views/MiniMergeMergeItemsHint.h"
#include "events/mini_merge/views/MiniMergeSceneInstaller.h"
#include "events/mini_merge/views/MiniMergeTowerBadge.h"
#include "events/mini_merge/overlay/MiniMergeWindowData.h"
#include "events/mini_merge/views/NewItemFoundWindow.h"
#include "events/mini_merge/overlay/NewItemFoundWindowData.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/install/MiniMergeBoardContent.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/save/MiniMergePersistence.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "orders/hints/IHintMessageService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/views/TypeNames.h"

#include "platform/di/Container.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Forget.h"
#include "platform/ui/Text.h"
#include "data/localization/ILocalizationService.h"
#include "platform/view/Camera.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Board = Orchardy::Scripts::MiniMerge;
namespace Analytics = Orchardy::Scripts::Analytics::AnalyticMessages;

// A scheduled voyage played from the tower, the way a player reaches it:
// the run's greeting on arrival, the board from the tower's badge, taps and
// drags on the board and its props, all through the game's own input.
struct TravelerBoardPlay : appscreens::VoyageRun {
    explicit TravelerBoardPlay(platform::Vector2 screen, const std::filesystem::path* kept = nullptr, std::chrono::nanoseconds passed = {})
        : VoyageRun(screen, kept, passed) {
        // The started card is left on the screen for these tests, which look at it or close it
        // with a tap of their own.
        keepGreeting = true;
    }

    // Up to the tower with the run on; `closeGreeting` taps the started card's close button.
    void BootToTower(bool closeGreeting = true) {
        ASSERT_NO_FATAL_FAILURE(StartToGameplay());
        // Level-up windows are closed again at every check, since one may follow another. The wait
        // ends on an empty screen or on the event's card, so it also ends after a restart, when no
        // greeting comes.
        ASSERT_TRUE(StepUntil([&] {
            windows().CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
            return windows().openWindowsRx().Items().empty() || IsOpen<MM::MiniMergeTravelerEventWindowData>();
        })) << OpenWindows();
        StepFrames(30);
        // The card is optional: before the run's start and after a restart there is none, and the
        // tap is skipped.
        if (closeGreeting && IsOpen<MM::MiniMergeTravelerEventWindowData>()) {
            ASSERT_NO_FATAL_FAILURE(TapCard(false));
        }
    }

    // Names the type of every listed window, whatever its state. The waits append it to their
    // failure message, which tells at once which window stood in the way.
    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        return names;
    }
    // Looked up afresh at each call, because the node comes and goes with the card; null when
    // there is none. A pointer from here must not be kept past the card's close.
    MM::MiniMergeTravelerEventWindow* Card() {
        platform::scene::Node* node = FindAnywhere("MiniMergeTravelerEventWindow");
        return node ? node->GetComponentInChildren<MM::MiniMergeTravelerEventWindow>(true) : nullptr;
    }
    // OK or the close button of the open event card, and the card gone.
    void TapCard(bool ok) {
        MM::MiniMergeTravelerEventWindow* card = Card();
        ASSERT_NE(card, nullptr);
        TapNode((ok ? card->okButton() : card->closeButton())->node());
        // Waits for the window's entry to go rather than for a fixed time, then gives whatever the
        // close set off ten frames to begin.
        ASSERT_TRUE(StepUntil([&] { return !IsOpen<MM::MiniMergeTravelerEventWindowData>(); })) << OpenWindows();
        StepFrames(10);
    }

    // Tries the two names a board scene can be loaded under and returns null when the board is
    // closed. After a travel the board is another scene, so the result has to be asked for again;
    // tests compare the pointers to tell the new board from the old.
    platform::scene::Scene* Board() {
        for (const char* name : {"MiniMergeScene_A", "MiniMergeScene"})
            if (platform::scene::Scene* scene = engine.scenes().GetSceneByName(name)) return scene;
        return nullptr;
    }
    // Dereferences without a check, so the board must be loaded and have its container. OnBoard
    // tests both before it comes here.
    di::Container& BoardContainer() { return *Board()->containerAs<di::Container>(); }
    template <class T>
    std::shared_ptr<T> OnBoard() {
        // Null without a board or before its container exists. Callers that dereference the result
        // at once rely on OpenFromBadge having waited for the installed board.
        return Board() && Board()->containerAs<di::Container>() ? BoardContainer().TryResolve<T>() : nullptr;
    }
    template <class T>
    T* BoardComponent() {
        // Searches the scene's roots in order and returns the first match. Without a board the
        // loop runs over an empty vector, so the answer is null and the caller needs no check of
        // its own first.
        for (platform::scene::Node* root : Board() ? Board()->GetRootNodes() : std::vector<platform::scene::Node*>{})
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    MM::MiniMergeSceneInstaller* Installer() { return BoardComponent<MM::MiniMergeSceneInstaller>(); }
    // Ready means that the board's camera exists and is enabled and that the install did not fail.
    // The installer is dereferenced unchecked once the camera is on, so waits ask for Board() and
    // Installer() first and for this last.
    bool BoardReady() {
        platform::scene::Node* cameraNode = FindIn(Board(), "MiniMergeCamera");
        auto* camera = cameraNode ? cameraNode->GetComponent<platform::view::Camera>() : nullptr;
        return camera && camera->enabled() && !Installer()->installFailed();
    }
    platform::view::Camera& BoardCamera() { return *FindIn(Board(), "MiniMergeCamera")->GetComponent<platform::view::Camera>(); }
    // Only x and y go to the camera; depth plays no part in where the finger lands.
    platform::Vector2 ScreenOfBoard(platform::Vector3 at) { return BoardCamera().camera().WorldToScreenPoint({at.x, at.y}); }
    // Hex coordinates become a board position and then a screen point, so the same drag finds its
    // cells on both screen sizes.
    platform::Vector2 ScreenOfCell(const Board::MiniMergeCell& cell) {
        return ScreenOfBoard(Orchardy::Scripts::MergeField::HexCoordinates::ToPosition(cell.coordinates()));
    }

    // The badge may be rebuilt as the event's state changes, so it is fetched again at each use;
    // null when the tower shows none.
    MM::MiniMergeTowerBadge* TowerBadge() {
        platform::scene::Node* badgeNode = FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
        return badgeNode ? badgeNode->GetComponent<MM::MiniMergeTowerBadge>() : nullptr;
    }
    void OpenFromBadge() {
        platform::scene::Node* badgeNode = FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
        ASSERT_NE(badgeNode, nullptr) << "the tower shows the voyage's badge";
        TapNode(badgeNode->GetComponent<MM::MiniMergeTowerBadge>()->button()->node());
        // The conditions are evaluated in this order on purpose: BoardReady would dereference a
        // missing installer. The frames that follow let the opening settle before the first input.
        ASSERT_TRUE(StepUntil([&] { return Board() && Installer() && BoardReady(); })) << OpenWindows();
        StepFrames(90);
    }
    // Stage 2 of the shipped voyage starts its one-plus-one offer; the player
    // looks at the chest and closes it.
    void CloseOnePlusOneOffer() {
        MM::MiniMergeOfferWindow* offer = nullptr;
        // The lambda stores the window it finds in `offer`, so the pointer is set exactly when the
        // wait succeeds. The fatal assert keeps the lines below from using a null one.
        ASSERT_TRUE(StepUntil([&] { return (offer = InWindows<MM::MiniMergeOfferWindow>("MiniMergeOfferWindow")) != nullptr; }))
            << OpenWindows();
        // The close button fades in with the chest's opening, and takes taps from then on.
        ASSERT_TRUE(StepUntil([&] { return offer->closeButtonView()->interactable(); }, 20)) << "the opening ended";
        StepFrames(10);
        TapNode(offer->closeButtonView()->node());
        ASSERT_TRUE(StepUntil([&] { return !IsOpen<MM::MiniMergeOfferWindowData>(); })) << OpenWindows();
        StepFrames(30);
    }
    void CloseWithBack() {
        platform::scene::Node* back = FindIn(Board(), "BackButton");
        ASSERT_NE(back, nullptr);
        TapNode(*back);
        // Both the scene and its window entry must be gone, as they need not end on the same
        // frame, and a second visit begun too early would meet the rest of the first.
        ASSERT_TRUE(StepUntil([&] { return !Board() && !IsOpen<MM::MiniMergeWindowData>(); })) << OpenWindows();
        StepFrames(40);
    }

    Board::MiniMergeFieldState& BoardState() { return *OnBoard<Board::MiniMergeFieldState>(); }
    // Only open cells count, so an item lying on a cell that is still closed is left out. The raw
    // pointers refer to the field's own cells and are of use only while this board is loaded.
    std::vector<Board::MiniMergeCell*> CellsWith(const std::string& id) {
        std::vector<Board::MiniMergeCell*> found;
        for (const auto& cell : BoardState().cells())
            if (cell && cell->itemReactive() && cell->itemReactive()->descriptor().id == id &&
                cell->stateReactive() == Orchardy::Scripts::MergeField::ECellState::Open)
                found.push_back(cell.get());
        return found;
    }
    // A free cell must exist, be open and hold no item. Closed cells are not free, so 0 means no
    // open cell is left for a new item even if closed cells remain.
    int FreeCells() {
        int free = 0;
        for (const auto& cell : BoardState().cells())
            if (cell && !cell->itemReactive() && cell->stateReactive() == Orchardy::Scripts::MergeField::ECellState::Open) ++free;
        return free;
    }
    // Dereferences the stage's optional key id, so it may be called only on a stage that has a
    // key.
    void MergeTheKey() { MergeInto(*Event().currentStageKeyItemId()); }
    // Two of the level below `itemId` put on the board and merged by a drag.
    void MergeInto(const std::string& itemId) {
        const auto* made = Event().skinConfig()->TryGetItemConfig(itemId);
        ASSERT_NE(made, nullptr);
        // The ingredient is the item of the same category one level lower: to make an item of
        // level 4, two of level 3 are needed. An item with nothing below it cannot be made this
        // way, and the assert after this ends the helper.
        const auto* below = Event().skinConfig()->TryGetItemConfig(made->descriptor.categoryId, made->descriptor.lvl - 1);
        ASSERT_NE(below, nullptr) << itemId << " is made by a merge";
        auto field = OnBoard<Board::MiniMergeFieldService>();
        // Both spawns must succeed, so the board needs two free cells before the helper is called.
        ASSERT_TRUE(field->TrySpawnItem(below->descriptor.id));
        ASSERT_TRUE(field->TrySpawnItem(below->descriptor.id));
        StepFrames(60);
        // The halves are looked up by id instead of being remembered from the spawn, because the
        // board may already hold items of that kind. Any two of them make the same result, hence
        // at least two and not exactly two.
        const auto halves = CellsWith(below->descriptor.id);
        ASSERT_GE(halves.size(), 2u);
        DragOnBoard(ScreenOfCell(*halves[0]), ScreenOfCell(*halves[1]));
    }
    // The new-item window closed by its continue button, once it takes taps.
    void ContinueNewItem() {
        platform::scene::Node* node = FindAnywhere("NewItemFoundWindow");
        ASSERT_NE(node, nullptr);
        auto* window = node->GetComponentInChildren<MM::NewItemFoundWindow>(true);
        platform::ui::Button* button = window->continueButton();
        ASSERT_TRUE(StepUntil([&] { return button->interactable() && button->node().activeInHierarchy(); }));
        // The item is named in words, not by its key ("mm_shell_4 (Lvl 4)").
        const std::string title = window->itemTitle()->text();
        // A title with the "mm_" prefix would be the raw item id shown to the player in place of a
        // name.
        EXPECT_EQ(title.find("mm_"), std::string::npos) << title;
        EXPECT_FALSE(title.empty());
        // Presses within its first second are the player's impatience, not a close.
        StepFrames(70);
        // The first press ends the reveal, the next one closes.
        TapNode(button->node());
        StepFrames(20);
        // The first press may already have closed the window. A second tap sent without this check
        // would land on whatever lies beneath it.
        if (IsOpen<MM::NewItemFoundWindowData>()) TapNode(button->node());
        ASSERT_TRUE(StepUntil([&] { return !IsOpen<MM::NewItemFoundWindowData>(); })) << OpenWindows();
    }
    // Null on a board built without a door, which the doorless case further down relies on. The
    // installer itself must be there.
    MM::MiniMergeStageDoorWorldView* Door() { return Installer()->stageDoor(); }
    MM::MiniMergePendingStackView* Stack() { return BoardComponent<MM::MiniMergePendingStackView>(); }
    void TapProp(const platform::scene::Component& prop) {
        // Props stand in the board's world and not in the interface, so their position goes
        // through the board's camera before it can be tapped, unlike the buttons that TapNode
        // presses.
        InProcessApp::Tap(ScreenOfBoard(prop.node().position()));
        StepFrames(20);
    }
    // Null while no question is shown. Tests wait for the window's entry before they read its
    // header or press its buttons.
    Core::ConfirmationWindow* Prompt() {
        platform::scene::Node* node = FindAnywhere("ConfirmationWindow");
        return node ? node->GetComponent<Core::ConfirmationWindow>() : nullptr;
    }
    // Tests compare this with a key built from the event id, the stage and the run's generation,
    // which shows which stage of which run the open board belongs to.
    std::string ContextKey() { return OnBoard<Board::MiniMergePersistence>()->contextKey(); }

    // What the board's floating messages said.
    void ListenToHints() {
        // Needs an open board, since the hint service is taken from it and dereferenced. Earlier
        // messages are dropped, so what is heard afterwards belongs to the moves made after this
        // call.
        hintsHeard.clear();
        hintSubscription = OnBoard<Orchardy::Scripts::Orders::IHintMessageService>()->onHintMessage().Subscribe(
            [this](const Orchardy::Scripts::Orders::HintMessageData& m) { hintsHeard.push_back(m.message); });
    }
    // Kept in the order heard, so the last entry is the answer to the latest tap.
    std::vector<std::string> hintsHeard;
    rx::Disposable hintSubscription;
};

struct TravelerBoardInTheApp : testing::TestWithParam<platform::Vector2> {};

// The first door of a voyage as a player meets it: the run's greeting, the
// board from the tower with its HUD and locked door, the stack dropping an
// item, the how-to panel, the key merged and revealed, the door opened, the
// question, the travel and the next stage's board with the old one on the stack.
TEST_P(TravelerBoardInTheApp, TheFirstDoorIsOpenedByTheKeyAndLeadsToTheNextStage) {
    TravelerBoardPlay run(GetParam());
    // The greeting is left open here because the test looks at it before closing it itself.
    ASSERT_NO_FATAL_FAILURE(run.BootToTower(false));
    MM::MiniMergeTravelerEvent& event = run.Event();
    ASSERT_TRUE(event.isActivated());
    ASSERT_TRUE(run.IsOpen<MM::MiniMergeTravelerEventWindowData>()) << "the run greets the player: " << run.OpenWindows();
    run.Shot("mini_merge_traveler_started_card_" + run.SizeName() + ".png");
    ASSERT_NO_FATAL_FAILURE(run.TapCard(false));
    // Frames pass before the check so that a board opening with some delay would still be noticed.
    run.StepFrames(60);
    EXPECT_EQ(run.Board(), nullptr) << "the close button never opens the board";

    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    MM::MiniMergeSceneInstaller* installer = run.Installer();
    ASSERT_NE(installer->travelerHud(), nullptr) << "the traveler HUD is bound";
    ASSERT_NE(installer->travelerHud()->stageLabel(), nullptr);
    EXPECT_EQ(installer->travelerHud()->stageLabel()->label()->text(), "STAGE: 1/" + std::to_string(event.stageCount()));
    // The stage number is part of the key: the same comparison with 2 after the travel shows that
    // the new board belongs to the new stage.
    EXPECT_EQ(run.ContextKey(), MM::MiniMergeSceneInstaller::TravelerContextKey(event.eventId(), 1, event.runGeneration()));
    ASSERT_NE(run.Door(), nullptr);
    EXPECT_TRUE(run.Door()->node().activeInHierarchy()) << "the door stands on its cell";
    EXPECT_FALSE(run.Door()->isUnlockedShown());
    MM::MiniMergePendingStackView* stack = run.Stack();
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(stack->worldView(), nullptr);
    ASSERT_NE(stack->countNotifier(), nullptr);
    EXPECT_TRUE(stack->countNotifier()->node().activeInHierarchy()) << "the stack's badge counts the waiting items";
    // With no oven on a stage board, the board says where its items come from.
    platform::scene::Node* source = run.FindIn(run.Board(), "Source");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->activeInHierarchy());
    auto* sourceText = source->GetComponentInChildren<platform::ui::Text>(true);
    ASSERT_NE(sourceText, nullptr);
    EXPECT_EQ(sourceText->text(), "Orders with a voyage item fill the stack. Tap it to put the items on the board!");
    run.Shot("mini_merge_traveler_stage1_" + run.SizeName() + ".png");

    // A tap on the stack drops its top item onto the board.
    run.ListenToHints();
    const int waiting = event.queue().count();
    // One item is dropped next and at least one has to remain, because the later check that the
    // stack holds its items would prove nothing on an empty stack.
    ASSERT_GT(waiting, 1);
    run.TapProp(*stack->worldView());
    EXPECT_EQ(event.queue().count(), waiting - 1) << "one item left the stack";
    run.Shot("mini_merge_traveler_stack_" + run.SizeName() + ".png");

    // A tap on the locked door says what opens it.
    run.TapProp(*run.Door());
    EXPECT_FALSE(run.IsOpen<Core::ConfirmationWindowData>()) << "a locked door asks nothing";
    ASSERT_FALSE(run.hintsHeard.empty());
    EXPECT_EQ(run.hintsHeard.back(), MM::MiniMergeTravelerDoorPresenter::_LOCKED_HINT);

    // The how-to panel, opened from its info button, is recorded.
    int howTos = 0;
    auto howToSubscription =
        run.engine.broker().Receive<Analytics::Global::HowToOpenedAnalyticMessage>().Subscribe([&](const auto&) { ++howTos; });
    MM::MiniMergeHowToOverlay* howTo = run.BoardComponent<MM::MiniMergeHowToOverlay>();
    ASSERT_NE(howTo, nullptr);
    run.TapNode(howTo->infoButton()->node());
    run.StepFrames(60);
    // Exactly one: the record is written when the panel opens, and a single opening must not be
    // reported twice.
    EXPECT_EQ(howTos, 1);
    ASSERT_FALSE(howTo->steps().empty());
    auto* firstStep = howTo->steps().front()->node().GetComponentInChildren<platform::ui::Text>(true);
    ASSERT_NE(firstStep, nullptr);
    EXPECT_NE(firstStep->text().find("orders that carry a voyage item"), std::string::npos)
        << "the how-to begins with where the board's items come from: " << firstStep->text();
    run.Shot("mini_merge_traveler_how_to_" + run.SizeName() + ".png");
    run.TapNode(howTo->continueButton()->node());
    run.StepFrames(60);
    howToSubscription.Dispose();

    // The key: its window after the bar's reveal, then the flight that opens the gate.
    ASSERT_NO_FATAL_FAILURE(run.MergeTheKey());
    // The event holds the key as soon as the merge is done, while the door's look changes only
    // after the window and the flight. State and picture are therefore checked separately, and a
    // check of one does not stand for the other.
    EXPECT_TRUE(event.hasKeyRx().Value()) << "the merge granted the key";
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::NewItemFoundWindowData>(); })) << run.OpenWindows();
    EXPECT_FALSE(run.Door()->isUnlockedShown()) << "the gate waits for the new-item window";
    run.StepFrames(60);
    ASSERT_NO_FATAL_FAILURE(run.ContinueNewItem());
    // The flight begins after the window has closed and takes a while, so the door is polled
    // rather than looked at once.
    ASSERT_TRUE(run.StepUntil([&] { return run.Door()->isUnlockedShown(); }, 20)) << "the key's flight opened the door";
    run.StepFrames(120);

    // While the key waits for the door, the stack keeps its items.
    const int held = event.queue().count();
    run.TapProp(*stack->worldView());
    EXPECT_EQ(event.queue().count(), held);
    ASSERT_FALSE(run.hintsHeard.empty());
    // The list already holds the door's hint from before, so it is this comparison, and not the
    // check for an empty list, that shows the latest tap was answered by the stack.
    EXPECT_EQ(run.hintsHeard.back(), MM::MiniMergePendingStackView::_LOCKED_HINT);
    run.StepFrames(150);

    // The open door asks first; Travel moves the run on.
    int stagesDone = 0, stageLeft = 0;
    // Subscribed before Travel is pressed, as the message comes while the run moves on, before the
    // new board is there. The handler keeps both how often it came and which stage it named.
    auto stageSubscription = run.engine.broker().Receive<Analytics::SpecialEvent::MiniMergeStageCompletedAnalyticMessage>().Subscribe(
        [&](const Analytics::SpecialEvent::MiniMergeStageCompletedAnalyticMessage& m) {
            ++stagesDone;
            stageLeft = m.stage();
        });
    run.TapProp(*run.Door());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Core::ConfirmationWindowData>(); })) << run.OpenWindows();
    run.StepFrames(90);
    ASSERT_NE(run.Prompt(), nullptr);
    EXPECT_EQ(run.Prompt()->header()->text(), MM::MiniMergeTravelerDoorPresenter::_CONFIRM_HEADER);
    run.Shot("mini_merge_traveler_travel_on_" + run.SizeName() + ".png");
    // Taken just before Travel is pressed, with no move in between, as these items are what the
    // stack must grow by. Closed cells are skipped because only open items are carried over. With
    // 2 on the stack and a board of two shells of one kind and one of another, the map holds 2 and
    // 1, the sum is 3, and the stack must end at 5.
    const std::map<std::string, int> itemsLeft = [&] {
        std::map<std::string, int> items;
        for (const auto& cell : run.BoardState().cells())
            if (cell && cell->itemReactive() && cell->stateReactive() == Orchardy::Scripts::MergeField::ECellState::Open)
                ++items[cell->itemReactive()->descriptor().id];
        return items;
    }();
    const int stackBefore = event.queue().count();
    // Kept only to tell the new scene from the old one. The reload removes this scene, so the
    // pointer must not be dereferenced after that.
    platform::scene::Scene* stageOne = run.Board();
    run.TapNode(run.Prompt()->ButtonOf(Core::EConfirmationActionStyle::Positive)->button->node());
    run.StepFrames(20);
    // Looked up while the old board is still loaded, since the overlay is one of that scene's
    // components.
    MM::MiniMergeTravelOverlay* travel = run.BoardComponent<MM::MiniMergeTravelOverlay>();
    ASSERT_NE(travel, nullptr);
    run.StepFrames(15);
    run.Shot("mini_merge_traveler_travelling_" + run.SizeName() + ".png");
    // The stage changes first and the animation follows, so a player who leaves in the middle of
    // it has already travelled; a later test depends on this order.
    EXPECT_EQ(event.currentStage(), 2) << "the run moved on before the overlay played";
    EXPECT_FALSE(run.IsOpen<MM::MiniMergeOfferWindowData>()) << "stage 2's offer waits for the new stage's greeting";
    EXPECT_EQ(stagesDone, 1);
    EXPECT_EQ(stageLeft, 1) << "the record names the stage left";

    // A non-null board is not enough here, because the old one remains while the overlay plays.
    // The wait ends only when a different scene is there with its installer and camera ready.
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.Board() != stageOne && run.Installer() && run.BoardReady(); }, 30))
        << "the board reloaded: " << run.OpenWindows();
    run.StepFrames(120);
    EXPECT_EQ(run.ContextKey(), MM::MiniMergeSceneInstaller::TravelerContextKey(event.eventId(), 2, event.runGeneration()));
    EXPECT_EQ(run.Installer()->travelerHud()->stageLabel()->label()->text(), "STAGE: 2/" + std::to_string(event.stageCount()));
    EXPECT_FALSE(event.hasKeyRx().Value()) << "the key was spent on the door";
    int carried = 0;
    for (const auto& [id, count] : itemsLeft) carried += count;
    EXPECT_EQ(event.queue().count(), stackBefore + carried) << "the old board's open items wait on the stack";
    run.Shot("mini_merge_traveler_stage2_" + run.SizeName() + ".png");
    // The stage's greeting has played: the offer opens inside the overlay, over the new board.
    ASSERT_NO_FATAL_FAILURE(run.CloseOnePlusOneOffer());
    EXPECT_NE(run.Board(), nullptr) << "closing the offer leaves the board open";

    // The stack now drops again, one item per tap, the last one pushed first.
    for (int tap = 0; tap < 2; ++tap) {
        // A fresh copy for each tap. The queue must equal the copy without its last id, which
        // checks both that one item left and that the others kept their order: a, b, c becomes a,
        // b, and c is the one to look for on the board.
        const std::vector<std::string> waiting = event.queue().pendingItemIds();
        ASSERT_FALSE(waiting.empty());
        // The board may already hold items of this kind, so the count before the tap is the base
        // and one more is expected.
        const size_t onBoard = run.CellsWith(waiting.back()).size();
        run.TapProp(*run.Stack()->worldView());
        EXPECT_EQ(event.queue().pendingItemIds(), std::vector<std::string>(waiting.begin(), waiting.end() - 1));
        EXPECT_EQ(run.CellsWith(waiting.back()).size(), onBoard + 1) << waiting.back() << " came onto the board";
    }
    stageSubscription.Dispose();
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, TravelerBoardInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// A full board keeps the stack's top item and says so; restarting mid-run
// opens the same stage with the same stack; the greeting came only once.
TEST(TravelerBoardInTheAppOnce, AFullBoardKeepsTheStackAndARestartResumesTheStageWithoutASecondGreeting) {
    testsupport::TempDir kept;
    std::chrono::nanoseconds passed{};
    std::vector<std::string> stack;
    std::string context;
    {
        // A scope of its own, so this game is gone before the restarted one boots from the folder
        // it left.
        TravelerBoardPlay run({720, 1280});
        ASSERT_NO_FATAL_FAILURE(run.BootToTower());
        ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
        run.ListenToHints();
        auto field = run.OnBoard<Board::MiniMergeFieldService>();
        // The loop ends when no open cell is free. The limit of 200 keeps it finite if spawning
        // ever stopped filling cells, and the check after it reports that case.
        for (int i = 0; i < 200 && run.FreeCells() > 0; ++i) field->TrySpawnItem("mm_shell_1");
        run.StepFrames(60);
        ASSERT_EQ(run.FreeCells(), 0);
        // Copied before the tap, so the comparison covers the order of the items as well as their
        // number.
        const std::vector<std::string> before = run.Event().queue().pendingItemIds();
        run.TapProp(*run.Stack()->worldView());
        EXPECT_EQ(run.Event().queue().pendingItemIds(), before) << "the item stays on top";
        ASSERT_FALSE(run.hintsHeard.empty());
        EXPECT_EQ(run.hintsHeard.back(), MM::MiniMergePendingStackView::BOARD_FULL_HINT);
        // The refused tap changed nothing, so the list from before it is also what the restart has
        // to bring back.
        stack = before;
        context = run.ContextKey();
        ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
        run.Quit(kept.path());
        passed = run.passed;
    }
    const std::filesystem::path keptPath = kept.path();
    TravelerBoardPlay next({720, 1280}, &keptPath, passed);
    // A greeting, if one came, would be left on the screen, so its absence in the next check is a
    // real answer and not the result of the helper closing it.
    ASSERT_NO_FATAL_FAILURE(next.BootToTower(false));
    EXPECT_FALSE(next.IsOpen<MM::MiniMergeTravelerEventWindowData>()) << "the run was greeted before the restart";
    ASSERT_NO_FATAL_FAILURE(next.OpenFromBadge());
    EXPECT_EQ(next.Event().currentStage(), 1);
    EXPECT_EQ(next.ContextKey(), context);
    EXPECT_EQ(next.Event().queue().pendingItemIds(), stack);
    EXPECT_EQ(next.FreeCells(), 0) << "the full board came back";
    next.EndRun();
}

// The primary chain's top completes the voyage: after the new items' windows
// the completed card comes, once; a second top later brings none. Leaving the
// board in between counts the run's stash afresh.
TEST(TravelerBoardInTheAppOnce, TheChainsTopCompletesTheVoyageWithOneCompletedCard) {
    TravelerBoardPlay run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    MM::MiniMergeTravelerEvent& event = run.Event();
    // The chain that holds the primary key item is taken whole, and its last entry is the top that
    // completes the voyage.
    const auto chain = MM::MiniMergeItemChain::OfItem(event.skinConfig().get(), event.sharedSkinConfig().get(), *event.primaryChainKeyItemId());
    // The top is made by merging two of the item below it, so a chain of one could not be played
    // here.
    ASSERT_GE(chain.size(), 2u);
    const std::string top = chain.back()->descriptor.id;
    ASSERT_NO_FATAL_FAILURE(run.MergeInto(top));
    // The merge may bring more than one new-item window, as the spawned halves can be new to the
    // run as well as the top. Each round waits for whichever window comes next and closes only the
    // new-item kind; the card ends the loop, and six rounds bound it.
    for (int i = 0; i < 6 && !run.IsOpen<MM::MiniMergeTravelerEventWindowData>(); ++i) {
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::NewItemFoundWindowData>() || run.IsOpen<MM::MiniMergeTravelerEventWindowData>(); }))
            << run.OpenWindows();
        if (run.IsOpen<MM::NewItemFoundWindowData>()) {
            ASSERT_NO_FATAL_FAILURE(run.ContinueNewItem());
        }
    }
    ASSERT_TRUE(run.IsOpen<MM::MiniMergeTravelerEventWindowData>()) << "the completed card follows the new items";
    EXPECT_TRUE(event.isCompleted());
    EXPECT_TRUE(event.isCompletedCardShown());
    run.StepFrames(60);
    EXPECT_TRUE(run.Card()->completedRoot()->activeSelf());
    run.Shot("mini_merge_traveler_completed_card_720x1280.png");
    ASSERT_NO_FATAL_FAILURE(run.TapCard(false));
    EXPECT_NE(run.Board(), nullptr) << "the board stays under the closed card";

    // Leaving the board counts the stash again from the board as it was left.
    ASSERT_FALSE(event.saveData().discoveredItems.empty());
    // Emptied by hand, so whatever the stash holds after the board is closed must come from the
    // recount.
    event.SetStash({});
    ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
    EXPECT_FALSE(event.stash().empty()) << "the teardown recomputed the stash: the discovered items' book rewards are owed";
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    ASSERT_NO_FATAL_FAILURE(run.MergeInto(top));
    // The absence of a window gives no signal to wait for, so a fixed stretch of frames is stepped
    // to give a second card its chance to appear.
    run.StepFrames(300);
    EXPECT_FALSE(run.IsOpen<MM::MiniMergeTravelerEventWindowData>()) << "the voyage was completed once";
    run.EndRun();
}

// The started card's OK opens the board while the run is on.
TEST(TravelerBoardInTheAppOnce, TheStartedCardsOkOpensTheBoard) {
    TravelerBoardPlay run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower(false));
    ASSERT_TRUE(run.IsOpen<MM::MiniMergeTravelerEventWindowData>()) << run.OpenWindows();
    // OK and the close button differ in what follows: closing the same card leaves the player on
    // the tower, as the first door's test checks.
    ASSERT_NO_FATAL_FAILURE(run.TapCard(true));
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.Installer() && run.BoardReady(); })) << run.OpenWindows();
    EXPECT_TRUE(run.Event().saveData().isStartedCardShown);
    run.EndRun();
}

// The event card's four forms over the running voyage.
TEST_P(TravelerBoardInTheApp, TheEventCardShowsItsFourForms) {
    TravelerBoardPlay run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    using Kind = MM::MiniMergeTravelerEventWindowKind;
    // `timed` marks the two forms that use the started layout with its countdown; the other two
    // show the items bar in its place.
    struct Case {
        Kind kind;
        const char* name;
        bool timed;
    };
    for (const Case c : {Case{Kind::ComingSoon, "coming_soon", true}, Case{Kind::Started, "started", true},
                         Case{Kind::Completed, "completed", false}, Case{Kind::Ended, "ended", false}}) {
        SCOPED_TRACE(c.name);
        // Each form is requested directly through the window's data, with the event's own state
        // untouched, so all four can be shown over one running voyage.
        MM::MiniMergeTravelerEventWindowData data;
        data.kind = c.kind;
        // The returned task is let go because the test steps the frames itself; waiting on it here
        // would leave nobody to move the game on.
        task::Forget(run.windows().OpenFor(std::move(data), "test"));
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeTravelerEventWindowData>(); })) << run.OpenWindows();
        run.StepFrames(60);
        MM::MiniMergeTravelerEventWindow* card = run.Card();
        ASSERT_NE(card, nullptr);
        // One line checks both ways: the started layout is on for the timed forms and off for the
        // completed and ended ones.
        EXPECT_EQ(card->startedRoot()->activeSelf(), c.timed);
        if (!c.timed) {
            EXPECT_TRUE(card->itemsBarRoot()->activeSelf()) << "the still bar shows the chain";
        }
        run.Shot(std::string("mini_merge_traveler_card_") + c.name + "_" + run.SizeName() + ".png");
        ASSERT_NO_FATAL_FAILURE(run.TapCard(false));
    }
    EXPECT_EQ(run.Board(), nullptr) << "no form's close opened the board";

    // The card speaks the player's language, its timer caption and button too.
    auto language = run.boot->container().Resolve<Orchardy::Scripts::Core::ILocalizationService>();
    // Changed while no card is open; the card opened next is then read in the new language.
    language->ChangeLanguage(Orchardy::Scripts::Core::SystemLanguage::Ukrainian);
    MM::MiniMergeTravelerEventWindowData started;
    started.kind = Kind::Started;
    task::Forget(run.windows().OpenFor(std::move(started), "test"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeTravelerEventWindowData>() && run.Card(); })) << run.OpenWindows();
    run.StepFrames(30);
    const auto textAt = [&](const char* path) {
        platform::scene::Node* node = run.Card()->node().Find(path);
        return node && node->GetComponent<platform::ui::Text>() ? node->GetComponent<platform::ui::Text>()->text() : std::string("<none>");
    };
    EXPECT_EQ(textAt("Content/Panel/Title"), "Подорож");
    EXPECT_EQ(textAt("Content/Panel/Started/Caption"), "Подія закінчиться через:");
    EXPECT_EQ(textAt("Content/Panel/Ok/Text"), "Чудово");
    language->ChangeLanguage(Orchardy::Scripts::Core::SystemLanguage::English);
    ASSERT_NO_FATAL_FAILURE(run.TapCard(false));
    run.EndRun();
}

// The traveler's board scene as the installer builds it from stage content
// that lacks a piece: a board without a door still opens, a HUD root without
// its stage label fails the install and the window closes.
TEST(TravelerBoardInTheAppOnce, TheInstallerCopesWithADoorlessSceneAndFailsWithoutAStageLabel) {
    // `without` names the piece to leave out and `installs` tells whether the board is still
    // expected to open.
    struct Case {
        const char* without;
        bool installs;
    };
    for (const Case c : {Case{MM::MiniMergeTravelerStageContent::kStageDoor, true}, Case{"StageLabel", false}}) {
        SCOPED_TRACE(c.without);
        // Each case boots a game of its own, so the content registered for one is not carried into
        // the other.
        TravelerBoardPlay run({720, 1280});
        ASSERT_NO_FATAL_FAILURE(run.BootToTower());
        // The stage content read again, without the piece.
        // Kept with the registered installer, which outlives this case's scope in the registry.
        const std::shared_ptr<platform::render::TextureCache> cache = platform::render::TextureCache::Process();
        platform::render::TextureCache& textures = *cache;
        const std::filesystem::path assets = testsupport::SourceDir() / "assets";
        // Shared because the lambda registered below holds it too: the installer asks for the
        // stage content when a board opens, and may do so after this pointer has gone out of
        // scope.
        auto stage = std::make_shared<MM::MiniMergeTravelerStageContent>();
        const std::filesystem::path folder = assets / "events" / "mini_merge" / "traveler";
        ASSERT_TRUE(stage->sprites.Load(folder / "MiniMergeTravelerStageAtlas.json", textures));
        // The components are given the address of this object's own atlas, so atlas and components
        // have to live together in the one object that the registered lambda keeps alive.
        MM::MiniMergeTravelerStageContent::RegisterComponents(stage->components, &stage->sprites);
        testsupport::TempDir edited;
        for (const char* key : {MM::MiniMergeTravelerStageContent::kStageDoor, MM::MiniMergeTravelerStageContent::kKeyUnlockOverlay,
                                MM::MiniMergeTravelerStageContent::kTravelOverlay, MM::MiniMergeTravelerStageContent::kItemsBarSlot,
                                MM::MiniMergeTravelerStageContent::kItemsBar, MM::MiniMergeTravelerStageContent::kPendingStack,
                                MM::MiniMergeTravelerStageContent::kPendingStackView, MM::MiniMergeTravelerStageContent::kHowToOverlay,
                                MM::MiniMergeTravelerStageContent::kHud}) {
            // The door case leaves out a whole template here. The stage label is no template of
            // its own, so its case passes this line and is handled at the HUD below.
            if (std::string(key) == c.without) continue;
            // The file is named after the part behind the key's last slash, so a key "a/b/Door"
            // reads Door.json. A key without a slash is used whole, since npos + 1 wraps around to
            // 0.
            const std::string name = std::string(key).substr(std::string(key).rfind('/') + 1);
            std::filesystem::path file = folder / (name + ".json");
            if (std::string(key) == MM::MiniMergeTravelerStageContent::kHud && std::string(c.without) == "StageLabel") {
                nlohmann::json hud = nlohmann::json::parse(std::ifstream(file));
                // The HUD's root still loads, but all its children are gone and the label with
                // them. The install therefore fails at the label and not at a missing HUD.
                hud["children"] = nlohmann::json::array();
                // The changed copy goes to a temporary folder and only the path is switched, which
                // leaves the shipped file as it is.
                file = edited.path() / (name + ".json");
                std::ofstream(file) << hud.dump();
            }
            ASSERT_TRUE(stage->templates.LoadFile(key, file).ok()) << key;
        }
        auto registry = run.boot->container().Resolve<Core::Scenes::SceneRegistry>();
        auto board = std::shared_ptr<const Board::MiniMergeBoardContent>(Board::MiniMergeBoardContent::Load(assets, textures));
        ASSERT_NE(board, nullptr);
        // Registered again in the running game's registry and before the badge is tapped, so the
        // board that opens next is built from the content assembled above.
        MM::MiniMergeSceneInstaller::Register(
            *registry, [board] { return board; }, assets / "events" / "mini_merge" / "art", cache,
            [stage]() -> const MM::MiniMergeTravelerStageContent* { return stage.get(); });
        // The line may already be in the log from an earlier board of this process, so the count
        // is noted and only an increase is taken as this case's failure.
        const int failures = testsupport::LogLinesWith("carries no MiniMergeTravelerStageLabel");
        platform::scene::Node* badgeNode = run.FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
        ASSERT_NE(badgeNode, nullptr);
        // The badge is tapped directly because OpenFromBadge waits for a board that comes up,
        // which is just what the failing case must not give.
        run.TapNode(badgeNode->GetComponent<MM::MiniMergeTowerBadge>()->button()->node());
        if (c.installs) {
            ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.Installer() && run.BoardReady(); })) << run.OpenWindows();
            EXPECT_EQ(run.Installer()->stageDoor(), nullptr);
            EXPECT_NE(run.Installer()->travelerHud(), nullptr);
            ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
        } else {
            ASSERT_TRUE(run.StepUntil([&] { return testsupport::LogLinesWith("carries no MiniMergeTravelerStageLabel") > failures; }));
            // The log line comes first and the closing follows, so the scene and the window entry
            // get a wait of their own.
            ASSERT_TRUE(run.StepUntil([&] { return !run.Board() && !run.IsOpen<MM::MiniMergeWindowData>(); })) << run.OpenWindows();
        }
        run.EndRun();
    }
}

// Leaving the board while the travel overlay plays: the run has moved on,
// the scene goes, and nothing asks for a reload of a board no longer there;
// the next visit, and the one after a restart, open the next stage.
TEST(TravelerBoardInTheAppOnce, LeavingDuringTheTravelRequestsNoReloadAndARestartResumesTheNextStage) {
    testsupport::TempDir kept;
    std::chrono::nanoseconds passed{};
    std::vector<std::string> stack;
    {
        TravelerBoardPlay run({720, 1280});
        ASSERT_NO_FATAL_FAILURE(run.BootToTower());
        ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
        ASSERT_NO_FATAL_FAILURE(run.MergeTheKey());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::NewItemFoundWindowData>(); }));
        ASSERT_NO_FATAL_FAILURE(run.ContinueNewItem());
        ASSERT_TRUE(run.StepUntil([&] { return run.Door()->isUnlockedShown(); }, 20));
        run.StepFrames(120);
        run.TapProp(*run.Door());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Core::ConfirmationWindowData>(); }));
        run.StepFrames(60);
        run.TapNode(run.Prompt()->ButtonOf(Core::EConfirmationActionStyle::Positive)->button->node());
        // Waits on the run's stage and not on the scene, as this is the moment the test needs: the
        // run has moved on while the old board is still playing the travel.
        ASSERT_TRUE(run.StepUntil([&] { return run.Event().currentStage() == 2; }));
        platform::scene::Scene* travelling = run.Board();
        ASSERT_NE(travelling, nullptr) << "the old stage's board still plays the travel";
        // A reload asked of a board that has gone finds no window to do it.
        const int reloads = testsupport::LogLinesWith("no reload handler bound");
        // Both counts are taken just before leaving, so lines logged by earlier play or earlier
        // tests do not matter.
        const int exceptions = testsupport::LogLinesWith("Exception");
        ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
        // These frames give the interrupted travel the time it would have needed to ask for its
        // reload, so an unchanged count means that the request did not come.
        run.StepFrames(180);
        EXPECT_EQ(testsupport::LogLinesWith("no reload handler bound"), reloads);
        EXPECT_EQ(testsupport::LogLinesWith("Exception"), exceptions) << "the travel ended quietly with its board";
        EXPECT_EQ(run.Board(), nullptr) << "the board stays closed";
        // Left before the greeting, the arrival's offer opens on the tower instead.
        ASSERT_NO_FATAL_FAILURE(run.CloseOnePlusOneOffer());
        // The next visit opens the new stage.
        ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
        EXPECT_EQ(run.ContextKey(), MM::MiniMergeSceneInstaller::TravelerContextKey(run.Event().eventId(), 2, run.Event().runGeneration()));
        // Read after the travel has put the old board's items on the stack, so the restart is
        // compared with the final list and not with the one from before the door.
        stack = run.Event().queue().pendingItemIds();
        ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
        run.Quit(kept.path());
        passed = run.passed;
    }
    // A restart mid-run opens the same stage with the same stack.
    const std::filesystem::path keptPath = kept.path();
    TravelerBoardPlay next({720, 1280}, &keptPath, passed);
    ASSERT_NO_FATAL_FAILURE(next.BootToTower());
    ASSERT_NO_FATAL_FAILURE(next.OpenFromBadge());
    EXPECT_EQ(next.Event().currentStage(), 2);
    EXPECT_EQ(next.ContextKey(), MM::MiniMergeSceneInstaller::TravelerContextKey(next.Event().eventId(), 2, next.Event().runGeneration()));
    EXPECT_EQ(next.Event().queue().pendingItemIds(), stack);
    EXPECT_EQ(next.Installer()->travelerHud()->stageLabel()->label()->text(), "STAGE: 2/" + std::to_string(next.Event().stageCount()));
    next.EndRun();
}

// The shipped configuration alone: a fresh data folder whose clock stands
// inside the shipped voyage run, a player at the traveler's level, the
// tower's badge, the key and one door through to the next stage.
TEST(TravelerBoardInTheAppOnce, TheShippedVoyageRunsFromTheTowerBadgeThroughItsFirstDoor) {
    TravelerBoardPlay run({720, 1280});
    // Read here only to learn the shipped switch, level and dates, so the test follows the file
    // instead of repeating its values.
    const nlohmann::json shipped = nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
    const auto& values = shipped.at("values");
    ASSERT_TRUE(values.at("mini_merge_traveler_enabled").get<bool>()) << "the shipped switch lets the traveler on";
    const int minLevel = values.at("mini_merge_traveler_min_level").get<int>();
    std::set<std::string> starts;
    // The schedule is text inside the configuration and needs a parse of its own. The voyage may
    // be listed more than once, hence a set of start dates to look the expected one up in.
    for (const auto& entry : nlohmann::json::parse(values.at("event_calendar_schedule").get<std::string>()))
        if (entry.at("featureName") == MM::MiniMergeTravelerEvent::FEATURE_NAME && entry.at("configId") == "mm_voyage")
            starts.insert(entry.at("startDate").get<std::string>());
    ASSERT_TRUE(starts.count("2027-03-19T10:00:00Z")) << "the shipped calendar runs the voyage";
    // A day into the run: 2027-03-20T10:00:00Z.
    constexpr int64_t kADayIn = 1805536800000;
    // Advance takes a distance, so it is computed from whatever the device clock reads now. This
    // comes before the platform starts, so the boot already sees the chosen day.
    run.clock.Advance(std::chrono::milliseconds(kADayIn - run.DeviceNow().ToUnixMilliseconds()));
    // Empty hooks replace the ones set up earlier, so no schedule is prepared for the boot and no
    // hour is passed in gameplay; the shipped configuration and the clock above decide alone.
    run.beforeBoot = [] {};
    run.inGameplay = [] {};
    run.StartPlatform();
    run.StartBoot();
    // The boot is stepped frame by frame with a limit of 60 * 60 = 3600 frames, so one that hangs
    // ends in the failed check below.
    for (int frame = 0; frame < 60 * 60 && !run.InGameplay(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(run.InGameplay());
    run.StepFrames(60);
    run.WaitForPromisedChapters();
    auto progress = run.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    // Experience is promised and then added in steps of five until the level is reached. The limit
    // of 2000 rounds, 10,000 points in all, ends the loop if the level never comes, and the check
    // after it reports that.
    for (int i = 0; i < 2000 && progress->playerLevelRx().Value() < minLevel; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    ASSERT_GE(progress->playerLevelRx().Value(), minLevel);
    // The level-ups' windows, and the run's greeting among them, are the player's to
    // close; they come one after another, so the screen is clear once none came for two seconds.
    int quietFrames = 0;
    ASSERT_TRUE(run.StepUntil([&] {
        // The types are collected first and closed in a second loop, because closing a window can
        // change the collection being walked. Windows still on their way in or out are left for a
        // later check.
        std::vector<std::type_index> opened;
        for (const auto& [type, state] : run.windows().openWindowsRx())
            if (state == Core::EWindowState::Opened) opened.push_back(type);
        for (const std::type_index& type : opened) run.windows().CloseFor(type, "test");
        // Any listed window sets the count back to 0, so only an unbroken quiet stretch ends the
        // wait; a gap between two level-up windows does not.
        quietFrames = run.windows().openWindowsRx().Items().empty() ? quietFrames + 1 : 0;
        return run.Event().isActivated() && quietFrames > 120;
    }, 60)) << run.OpenWindows();
    EXPECT_EQ(run.Event().configId(), "mm_voyage");
    // The loop above closes the greeting along with the rest, so the saved flag is what shows that
    // it was on the screen.
    EXPECT_TRUE(run.Event().saveData().isStartedCardShown) << "the run was greeted";
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    ASSERT_NO_FATAL_FAILURE(run.MergeTheKey());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::NewItemFoundWindowData>(); })) << run.OpenWindows();
    ASSERT_NO_FATAL_FAILURE(run.ContinueNewItem());
    ASSERT_TRUE(run.StepUntil([&] { return run.Door()->isUnlockedShown(); }, 20));
    run.StepFrames(120);
    run.TapProp(*run.Door());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Core::ConfirmationWindowData>(); })) << run.OpenWindows();
    run.StepFrames(90);
    platform::scene::Scene* stageOne = run.Board();
    run.TapNode(run.Prompt()->ButtonOf(Core::EConfirmationActionStyle::Positive)->button->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.Board() != stageOne && run.Installer() && run.BoardReady(); }, 30));
    EXPECT_EQ(run.Event().currentStage(), 2);
    run.StepFrames(60);
    run.Shot("mini_merge_traveler_shipped_stage2_720x1280.png");
    run.EndRun();
}

// Before the voyage starts the tower's badge counts down and a tap shows the
// coming-soon card, never the board; once the run is on, the badge's red dot
// counts the items waiting beside the board.
TEST_P(TravelerBoardInTheApp, TheTowerBadgeShowsTheComingSoonCardAndThenCountsTheWaitingItems) {
    TravelerBoardPlay run(GetParam());
    // Replaces the hook that would move the clock on, so the boot ends with the voyage still an
    // hour away; only the coming-soon flag is noted.
    run.inGameplay = [&run] { run.comingSoonAtBoot = run.Event().isComingSoonActiveRx().Value(); };
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_TRUE(run.comingSoonAtBoot);
    ASSERT_FALSE(run.Event().isActivated());
    MM::MiniMergeTowerBadge* badge = run.TowerBadge();
    ASSERT_NE(badge, nullptr) << "the coming-soon voyage has its badge";
    // Reads the dot's own switch, so a parent that happens to be hidden cannot pass for a hidden
    // dot.
    EXPECT_FALSE(badge->redDot()->node().activeSelf()) << "nothing waits before the run";
    EXPECT_FALSE(badge->timerText()->text().empty());
    run.TapNode(badge->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeTravelerEventWindowData>(); })) << run.OpenWindows();
    run.StepFrames(60);
    MM::MiniMergeTravelerEventWindow* card = run.Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->startedRoot()->activeSelf());
    EXPECT_EQ(card->timerCaption()->text(), card->_comingSoonCaption);
    run.Shot("mini_merge_traveler_coming_soon_card_" + run.SizeName() + ".png");
    ASSERT_NO_FATAL_FAILURE(run.TapCard(false));
    EXPECT_EQ(run.Board(), nullptr) << "a coming-soon tap opens no board";
    // Besides the missing scene, the event holds no handoff for the overlay either, so the tap
    // left nothing behind for a later opening.
    EXPECT_EQ(run.Event().overlayHandoff(), nullptr);

    // The hour passes: the run's greeting, then the dot with the seeded items.
    run.PassSeconds(3600 + 5);
    ASSERT_TRUE(run.Event().isActivated());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeTravelerEventWindowData>(); })) << run.OpenWindows();
    run.StepFrames(60);
    ASSERT_NO_FATAL_FAILURE(run.TapCard(false));
    const int waiting = run.Event().queue().count();
    ASSERT_GE(waiting, 2);
    // Fetched again because the badge may have been replaced when the run started; the earlier
    // pointer is not reused.
    badge = run.TowerBadge();
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->redDot()->node().activeInHierarchy()) << "the dot shows while items wait";
    EXPECT_EQ(badge->redDot()->text()->text(), std::to_string(waiting));
    run.Shot("mini_merge_traveler_badge_red_dot_" + run.SizeName() + ".png");

    // Items dropped onto the board leave the stack, and the dot follows.
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    // Each pass asserts that exactly one item left, so a tap that drops nothing ends the test
    // instead of repeating for ever. The board must have a free cell for every waiting item.
    while (run.Event().queue().count() > 0) {
        const int before = run.Event().queue().count();
        run.TapProp(*run.Stack()->worldView());
        ASSERT_EQ(run.Event().queue().count(), before - 1);
    }
    ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
    // Fetched once more after the visit to the board, for the same reason as before.
    badge = run.TowerBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->redDot()->node().activeSelf()) << "an empty stack hides the dot";
    run.EndRun();
}

// Left alone on a voyage board with items waiting and nothing to merge, the
// pending stack's prop pulses; the tap on it that drops an item ends the pulse.
TEST_P(TravelerBoardInTheApp, AnIdleVoyageBoardWithItemsWaitingPointsAtTheStack) {
    TravelerBoardPlay run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    ASSERT_GT(run.Event().queue().count(), 0);
    platform::scene::Node& prop = run.Stack()->worldView()->node();
    // The stack's prop has a part of its own for the hint, and the test needs both: that part must
    // move while the prop around it keeps its size.
    ASSERT_NE(run.Stack()->worldView()->readyRoot(), nullptr);
    platform::scene::Node& plinth = *run.Stack()->worldView()->readyRoot();
    // The size at rest is noted before anything moves, as both the hint and the tap's bounce are
    // later measured against it.
    const platform::Vector3 propRest = prop.localScale();
    auto field = run.OnBoard<Board::MiniMergeFieldService>();
    Board::MiniMergeFieldState& state = run.BoardState();
    // One item of the lowest pair is removed per round until no pair is left. Three equal items
    // take two rounds: after the first, two still make a pair, and after the second a single one
    // remains. The limit of 200 keeps the loop finite, and the check after it makes sure it got to
    // the end.
    for (int i = 0; i < 200; ++i) {
        const auto pair = MM::MiniMergeMergeHintPicker::PickLowestPair(state);
        if (!pair) break;
        field->Remove(state[pair->first]->itemReactive(), false);
        run.StepFrames(2);
    }
    ASSERT_FALSE(MM::MiniMergeMergeHintPicker::PickLowestPair(state).has_value()) << "nothing left to merge";
    // The plinth's scale moving from frame to frame is the pulse.
    bool pulsed = false;
    // Neighbouring frames are compared, so the pulse is caught wherever it stands in its cycle,
    // and the small threshold keeps rounding from counting as movement. The limit of 60 * 12 = 720
    // frames leaves room for the idle delay before the hint starts.
    for (int frame = 0; frame < 60 * 12 && !pulsed; ++frame) {
        const float before = plinth.localScale().x;
        run.StepFrames(1);
        pulsed = std::abs(plinth.localScale().x - before) > 0.001f;
    }
    EXPECT_TRUE(pulsed) << "the idle hint pulses the pending stack";
    EXPECT_FLOAT_EQ(prop.localScale().x, propRest.x) << "the prop itself stays still";
    run.Shot("mini_merge_traveler_stack_hint_" + run.SizeName() + ".png");
    const int waiting = run.Event().queue().count();
    // Tapped directly, as TapProp steps twenty frames of its own and the drop is to be seen after
    // two.
    run.InProcessApp::Tap(run.ScreenOfBoard(prop.position()));
    run.StepFrames(2);
    EXPECT_EQ(run.Event().queue().count(), waiting - 1) << "the tap dropped an item";
    // The tap's own bounce settles within a second; the next hint waits ten.
    run.StepFrames(60);
    EXPECT_FLOAT_EQ(prop.localScale().x, propRest.x) << "the bounce ends where the prop rests";
    const float still = plinth.localScale().x;
    EXPECT_FLOAT_EQ(still, 1.0f) << "the drop ended the hint, the plinth back at its size";
    // Far shorter than the idle delay, so a plinth that moved within these frames would mean that
    // the tap had not restarted the wait.
    run.StepFrames(120);
    EXPECT_FLOAT_EQ(plinth.localScale().x, still) << "and the hint does not come back at once";
    run.EndRun();
}

// The voyage's end on the tower: the ended card comes in its turn with the
// still items bar, and the run's stash is paid only after it closes.
TEST_P(TravelerBoardInTheApp, TheVoyagesEndShowsTheEndedCardAndPaysAfterItCloses) {
    TravelerBoardPlay run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    MM::MiniMergeTravelerEvent& event = run.Event();
    ASSERT_TRUE(event.isActivated());
    // Built while the run is still on, so the checks before and after the close ask about the same
    // run whatever its end does to the event.
    const std::string key = MM::MiniMergeTravelerEvent::OccurrenceKey(event.savedEventId(), event.runGeneration());
    run.PassSeconds(30 * 3600);
    EXPECT_FALSE(event.isActivated());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeTravelerEventWindowData>(); })) << run.OpenWindows();
    run.StepFrames(60);
    MM::MiniMergeTravelerEventWindow* card = run.Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->endedRoot()->activeSelf());
    EXPECT_FALSE(card->startedRoot()->activeSelf());
    EXPECT_TRUE(card->itemsBarRoot()->activeSelf()) << "the ended card shows the run's chain";
    // Checked with the card still open. Together with the wait after the tap it ties the payment
    // to the close and not to the run's end.
    EXPECT_FALSE(event.IsStashHanded(key)) << "nothing is paid while the card is up";
    run.Shot("mini_merge_traveler_ended_card_" + run.SizeName() + ".png");
    ASSERT_NO_FATAL_FAILURE(run.TapCard(false));
    // The payment may follow the close by some frames, so it is waited for; the key from the start
    // of the test makes sure it is this run that was paid.
    ASSERT_TRUE(run.StepUntil([&] { return event.IsStashHanded(key); })) << "the close paid the run";
    // The saved id ties the shown card to this run's event, so the record tells which voyage has
    // already had its ended card.
    EXPECT_EQ(event.saveData().endedCardShownEventId, event.savedEventId());
    EXPECT_EQ(run.Board(), nullptr);
    run.EndRun();
}

} // namespace
