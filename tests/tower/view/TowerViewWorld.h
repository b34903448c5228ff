/*
 * Assembles a complete tower view for one test and gives it helpers to load, drive and inspect it.
 * The constructor spawns the parts and hands them to the view; Load then gives the service its
 * save, and SetUp starts the view on it, so the calls must come in that order. From there a test
 * acts through the service or through queued touches, and time moves only when frames are stepped.
 * The test and the view hold the same service, blocker, messenger and windows, so what one side
 * does is visible to the other.
 */
#pragma once
// The shipped tower scene with its view wired as the scene installer wires
// it: the real tower service over the shipped configuration, the style
// panel, hold bar and marker on the tower canvas, the characters view, a
// window canvas, and scripted fingers. The display, the input blocker, the
// messenger and the messenger window belong to other parts of the game and
// are recorded here.
#include "tower/characters/TowerCharactersView.h"
#include "tower/clusters/ChooseTowerStyleProgressBar.h"
#include "tower/model/TowerService.h"
#include "tower/ui/ChooseTowerStyleView.h"
#include "tower/ui/NavigateBackMarker.h"
#include "tower/ui/TowerUiWorld.h"
#include "tower/view/ITowerScreen.h"
#include "tower/view/TowerView.h"

#include "ui/windows/InteractionBlockerService.h"
#include "core/input/InteractionService.h"
#include "story/messenger/IStoryMessengerService.h"
#include "story/messenger/views/StoryMessengerWindowData.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowCanvas.h"

#include "support/LogLines.h"

#include "platform/core/Log.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/ui/CanvasGroup.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace towerviewtest {

using namespace toweruitest;
using Orchardy::Scripts::Core::Input::EInputGroup;
using Orchardy::Scripts::Core::Input::EInputGroupState;
using Orchardy::Scripts::Story::Messenger::StoryMessengerScenario;
using Orchardy::Scripts::Story::Messenger::StoryMessengerWindowData;
using Orchardy::Scripts::Story::Messenger::StoryParticipant;
using Orchardy::Scripts::Story::Messenger::StoryRequest;

// The display as the tower view sees it; a fault makes the next hide or show fail.
struct RecordingScreen final : ITowerScreen {
    // No chore view is offered, so code that asks the display for one gets null.
    CharacterChoreView* characterChoreView() const override { return nullptr; }
    task::Task<void> HideUi(task::CancellationToken) override {
        // The count and the flag change before the outcome is decided, so a hide that fails is
        // still counted and still leaves shown false.
        ++hides;
        shown = false;
        return Outcome(failHide);
    }
    task::Task<void> ShowUi(task::CancellationToken) override {
        ++shows;
        shown = true;
        return Outcome(failShow);
    }
    // Takes the flag by reference and clears it while reading, so one fault breaks one call: with
    // failHide set, the first hide fails and the second completes. The error travels inside the
    // returned task and is not thrown at the call itself.
    static task::Task<void> Outcome(bool& fail) {
        if (!std::exchange(fail, false)) return task::CompletedTask();
        return task::FromException(std::make_exception_ptr(std::runtime_error("display broke")));
    }
    int hides = 0, shows = 0;
    bool shown = true;
    bool failHide = false, failShow = false;
};

// The game's input gate over the game's group switch, with every request
// kept so a test can see which source asked for what.
struct RecordingBlocker final : Orchardy::Scripts::Core::Input::IInteractionBlockerService {
    explicit RecordingBlocker(std::shared_ptr<Orchardy::Scripts::Core::IWindowService> windows)
        : gate(std::make_shared<Orchardy::Scripts::Core::Input::InteractionBlockerService>(groups, std::move(windows))) {}
    void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) override {
        // Noted before it is passed on, so the list holds each request whatever the gate makes of
        // it. The source is copied here because the next line moves it away.
        calls.emplace_back(group, state, source);
        gate->SetInputGroupState(group, state, std::move(source));
    }
    EInputGroupState nonUiCachedState() const override { return gate->nonUiCachedState(); }
    // The state the game's switch holds now.
    EInputGroupState ui() const { return groups->uiState(); }

    // Must stay declared above gate: members are initialised in declaration order, and the
    // constructor passes this switch to the gate.
    std::shared_ptr<Orchardy::Scripts::Core::Input::InteractionService> groups =
        std::make_shared<Orchardy::Scripts::Core::Input::InteractionService>(nullptr,
                                                                             Orchardy::Scripts::Core::Input::InteractionGroup{});
    std::shared_ptr<Orchardy::Scripts::Core::Input::InteractionBlockerService> gate;
    std::vector<std::tuple<EInputGroup, EInputGroupState, std::string>> calls;
};

// The messenger window is not built yet: opens are recorded and the test closes it.
struct MessengerWindows final : Orchardy::Scripts::Core::IWindowService {
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    // Opening and closing a window raise the events but leave this dictionary alone; it holds only
    // what a test puts into it.
    const rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState>& openWindowsRx() const override {
        return open;
    }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Orchardy::Scripts::Core::WindowData> data,
                             std::string) override {
        // Data of another type makes the cast null, so such a window raises the open event but
        // adds no scenario. The id is stored before the event, so a subscriber can already find
        // it.
        if (auto* messenger = dynamic_cast<StoryMessengerWindowData*>(data.get()))
            shownScenarios.push_back(messenger->storyMessengerScenario.id);
        opened.OnNext(type);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        // Listeners hear of the close before the waiting tasks are released. Each pending wait is
        // released whatever window type it was made for, and the list is emptied so that a later
        // close does not complete it again.
        closed.OnNext(type);
        for (auto& wait : waits) wait.TrySetResult();
        waits.clear();
        return true;
    }
    // Each caller gets a completion source of its own. The cancellation token is not watched, so
    // only a close ends the wait.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        waits.emplace_back();
        return waits.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    void CloseMessenger() { CloseFor(Orchardy::Scripts::Core::WindowKey<StoryMessengerWindowData>(), "test"); }

    rx::Subject<std::type_index> opened, closed;
    rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState> open;
    std::vector<task::CompletionSource<>> waits;
    std::vector<std::string> shownScenarios;
};

// Stands in for the story side: ShowScenario completes at once and does nothing, and requests
// reach the view only when a test calls Publish.
struct Messenger final : Orchardy::Scripts::Story::Messenger::IStoryMessengerService {
    rx::Observable<StoryRequest> onStoryRequested() const override { return requests.AsObservable(); }
    task::Task<void> ShowScenario(const std::string&) override { return task::CompletedTask(); }
    // Sends the request to the subscribers before returning it, so whatever they do synchronously
    // has happened by the time the test gets its copy.
    StoryRequest Publish(StoryMessengerScenario scenario) {
        StoryRequest request{{}, std::move(scenario)};
        requests.OnNext(request);
        return request;
    }
    rx::Subject<StoryRequest> requests;
};

struct TowerViewWorld : TowerUiWorld {
    std::shared_ptr<TowerService> service = std::make_shared<TowerService>(staticData);
    std::shared_ptr<FamiliarQuest> familiar = std::make_shared<FamiliarQuest>();
    std::shared_ptr<Messenger> messenger = std::make_shared<Messenger>();
    std::shared_ptr<MessengerWindows> windows = std::make_shared<MessengerWindows>();
    // Needs windows to exist already, so it has to stay below that member.
    std::shared_ptr<RecordingBlocker> blocker = std::make_shared<RecordingBlocker>(windows);
    // The view is given this member's address, so a world must stay where it was built; a copy's
    // view would still point at the first one's display.
    RecordingScreen display;
    // These pointers are filled in by the constructor and never deleted here; the components
    // belong to the nodes they were spawned with.
    ChooseTowerStyleView* panel = nullptr;
    ChooseTowerStyleProgressBar* bar = nullptr;
    NavigateBackMarker* marker = nullptr;
    TowerCharactersView* characters = nullptr;
    platform::ui::CanvasGroup* windowCanvas = nullptr;

    // The default 360 by 640 gives the aspect of 0.5625 that the camera size checks rely on.
    explicit TowerViewWorld(int w = 360, int h = 640) : TowerUiWorld(w, h) {
        // Logged searches the recent lines, so they are emptied first to keep one test's messages
        // out of the next one's counts. A second world in the same test would wipe the first one's
        // lines too.
        platform::Log::ClearRecent();
        Node* windowNode = screen.scene.CreateNode("WindowCanvas");
        windowNode->AddComponent<platform::ui::RectTransform>();
        windowNode->AddComponent<platform::ui::Canvas>();
        windowNode->AddComponent<Orchardy::Scripts::Core::WindowCanvas>();
        // Kept because its alpha and blocksRaycasts tell a test whether the view has faded the
        // windows or let taps through.
        windowCanvas = windowNode->AddComponent<platform::ui::CanvasGroup>();

        panel = SpawnUi("ChooseTowerStyleView")->GetComponent<ChooseTowerStyleView>();
        panel->SetServices(nullptr, sounds, nullptr);
        // Starts hidden, so a test that finds the panel active knows that something opened it.
        panel->node().SetActive(false);
        bar = SpawnUi("ChooseTowerStyleProgressBar")->GetComponent<ChooseTowerStyleProgressBar>();
        marker = SpawnUi("NavigateBackMarker")->GetComponent<NavigateBackMarker>();
        characters = screen.SpawnFile(kAssets / "tower" / "TowerCharactersView.json")->GetComponent<TowerCharactersView>();
        // The characters view gets the same service as the tower view below, so both work from one
        // set of records.
        characters->Construct(service, staticData, familiar);
        characters->SetServices(nullptr, sounds, nullptr);

        // The scene parts are put in place before Construct and well before Setup, so the view has
        // them all by the time it starts work.
        towerView->_towerScreen = &display;
        towerView->_chooseTowerStyleProgressBar = bar;
        towerView->_chooseTowerStyleView = panel;
        towerView->_navigateBackMarker = marker;
        towerView->_charactersView = characters;
        towerView->Construct(service, blocker, messenger);
        towerView->SetServices(windows, sounds, nullptr);
    }

    // The save the service loads: the fixture's merged state, changed first by `edit`.
    template <class Edit>
    void Load(Edit edit) {
        // The edit is applied before LoadSave, so the service starts from the changed save and
        // never sees the unedited one.
        TowerStateData saved = state;
        edit(saved);
        service->LoadSave(saved, 1);
    }
    void Load() {
        Load([](TowerStateData&) {});
    }
    void SetUp() {
        towerView->Setup();
        // One frame runs after Setup, so a test's first reads come after the view has been through
        // an update.
        screen.loop.Step(1);
    }
    void LoadAndSetUp() {
        Load();
        SetUp();
    }

    // Looks up the service's current state on each call and returns a reference into it, so
    // writing through it changes the live record. It needs a loaded save.
    TowerRoomStateData& RoomRecord(const std::string& room) { return service->towerStateData().Value()->towerRooms->at(room); }
    TowerClusterStateData& Record(const std::string& room, const std::string& cluster) {
        return RoomRecord(room).roomClusters->at(cluster);
    }
    // Serves the edit step, before the service has any state. Using at() makes a mistyped room or
    // piece fail instead of quietly adding a new record.
    static TowerClusterStateData& In(TowerStateData& saved, const std::string& room, const std::string& cluster) {
        return saved.towerRooms->at(room).roomClusters->at(cluster);
    }

    platform::Vector2 CameraAt() const { return {camera->node().position().x, camera->node().position().y}; }
    float CameraSize() const { return camera->camera().orthographicSize; }
    // The bounds' centre is an offset from the room's node, so the two are added: a node at height
    // 10 with a centre at 2 gives 12. The name must be one of the fixture's rooms.
    platform::Vector2 RoomCentre(const std::string& room) {
        const platform::Vector3 at = rooms[room]->node().position();
        return {at.x + rooms[room]->roomBounds().center().x, at.y + rooms[room]->roomBounds().center().y};
    }
    int Logged(const std::string& text) const { return testsupport::LogLinesWith(text); }
    // Matches any part of the path, so a short clip name also counts longer names that contain it.
    int Played(const std::string& clip) const {
        return static_cast<int>(std::count_if(sounds->played.begin(), sounds->played.end(),
                                              [&](const std::string& path) { return path.find(clip) != std::string::npos; }));
    }
    // Steps frames of 1/60 s until `done` holds, at most `seconds`.
    template <class Done>
    bool StepUntil(Done done, double seconds = 10) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default limit is 10 * 60 = 600 frames. It is evaluated once more for the result, so it
        // must give the same answer when asked twice in a row.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) screen.loop.Step(1, 1.0 / 60.0);
        return done();
    }
    // A style request for a piece of Room_1 that offers a choice, played until the panel is up.
    void RequestChoice(const std::string& cluster, std::function<void()> done) {
        service->RequestChangeStyle({"Room_1", cluster, std::move(done)});
        // 0.7 s covers the 0.5 s camera fit with some to spare. The piece must offer a choice; for
        // others the request simply plays on and no panel opens.
        Seconds(0.7);
        Layout();
    }
    // A finger held on a world point for `frames` frames, then lifted.
    void HoldAt(platform::Vector2 world, int frames) {
        // Only queues the touch; nothing happens until the script is run. The screen point is
        // worked out at this call, so the camera should already be where the touch is meant to
        // land.
        backend.FingerDown(1, ToScreen(world)).NextFrame(frames).FingerUp(1).NextFrame();
    }
    void TapAt(platform::Vector2 world) { backend.FingerDown(1, ToScreen(world)).NextFrame().FingerUp(1).NextFrame(); }
};

} // namespace towerviewtest
