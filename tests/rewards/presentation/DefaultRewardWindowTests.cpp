/*
 * Plays the reward window's whole show sequence on stepped time, with fakes standing in for the
 * reward, presentation, resolver and window services. Opening a promise reveals the cells one
 * after another and runs a bar. The rewards then go to the presentation, as one batch for a
 * container or as a single flight otherwise, and the window asks the window service to close it.
 * WindowRig wires this together from the template files, and the tests step it with Run and read
 * what the fakes recorded. Two further tests cover collector registration and the reveal of a lone
 * cell.
 */
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "ui/windows/IWindowService.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include <nlohmann/json.hpp>
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "rewards/presentation/DefaultRewardWindow.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/RewardCollectorView.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/RewardViewData.h"
#include "rewards/presentation/SummaryView.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "support/RewardWindowFakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;

namespace {

// Pictureless cells that show an amount unless it is a lone one.
struct FakePresenter final : testsupport::PicturePresenterBase {
    // The base is constructed before this struct's own members, so the map passed to it has to be
    // static.
    FakePresenter() : PicturePresenterBase(kNoPictures) {}
    // The view is set up even when the amount is left out. A count of 1 without isShowOneAmount
    // gives data with no text set, while 25 gives "25" either way.
    void SetupView(IRewardView& view, const RewardData& data, bool isShowOneAmount, bool, float) const override {
        RewardViewData d;
        if (data.count() != 1 || isShowOneAmount) d.text = std::to_string(data.count());
        view.Setup(d);
    }
    static inline const testsupport::RewardSpriteMap kNoPictures;
};

// Ignores the reward and the optional string and makes a new presenter for each call, so what a
// cell shows does not depend on any presenter config.
struct FakeResolver final : IRewardPresenterResolver {
    std::shared_ptr<IRewardPresenter> Resolve(const RewardData&, const std::optional<std::string>&) override {
        return std::make_shared<FakePresenter>();
    }
};

// Only the container question matters to the window.
using FakeRewardService = testsupport::ChestRewardService;

// Records what the window asks for and grants nothing. A single flight stays in the air until a
// test completes landed, so a test decides when the window may go on.
struct FakePresentation final : IRewardPresentationService {
    // Keeps the size of each batch and replaces the start positions as a whole, so starts
    // describes the latest batch.
    void PresentAndGrant(const std::vector<std::shared_ptr<IRewardPromise>>& promises, const StartPositions& from, bool,
                         bool) override {
        batches.push_back(promises.size());
        starts = from;
    }
    IRewardPromise& PresentAndGrant(const std::shared_ptr<IRewardPromise>& p, platform::Vector2, bool) override { return *p; }
    task::Task<void> Collect(const std::shared_ptr<IRewardPromise>&, platform::Vector2) override { return task::CompletedTask(); }
    // Adds one start under the promise's uid, unlike the batch call, which overwrites the map.
    void RegisterAnimationSource(const IRewardPromise& p, platform::Vector2 at) override { starts[p.uid()] = at; }
    void RegisterAnimationSources(const StartPositions&) override {}
    // The attempt is counted before the throw, so a failing flight still shows up in
    // singleFlights. The exception leaves the call itself and is not stored in a returned task.
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<IRewardPromise>&) override {
        ++singleFlights;
        if (failFlight) throw std::runtime_error("flight broke");
        return landed.task();
    }
    void RegisterAnchor(IRewardCollector& c) override { anchors.push_back(&c); }
    void UnregisterAnchor(IRewardCollector& c) override { std::erase(anchors, &c); }
    // Searches from the newest registration back, so the latest collector of a type wins and an
    // earlier one takes over once it is removed. Gives null when no collector has the type.
    IRewardCollector* GetAnchorForReward(const std::string& type) const override {
        for (auto it = anchors.rbegin(); it != anchors.rend(); ++it)
            if ((*it)->rewardType() == type) return *it;
        return nullptr;
    }
    std::vector<size_t> batches;
    StartPositions starts;
    int singleFlights = 0;
    bool failFlight = false;
    task::CompletionSource<void> landed;
    // Non-owning pointers, so a collector has to unregister before it is destroyed.
    std::vector<IRewardCollector*> anchors;
};

// Counts the closes the window asks for.
struct FakeWindowService final : Core::IWindowService {
    // Both observables come from the same subject, and no test publishes on it.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Core::WindowData>, std::string) override {
        return task::CompletedTask();
    }
    // Notes the key and reports success without hiding or destroying anything, so a test can still
    // inspect the window after its close.
    bool CloseFor(std::type_index key, std::string) override {
        closed.push_back(key);
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    rx::Subject<std::type_index> subject;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<std::type_index> closed;
};

// The window built from the shipped templates, in a plain scene (no window
// service: the close is observed through the window's own sequence).
struct WindowRig {
    // Destruction runs in reverse order: the scenes go before the tweens, and the loop goes last.
    // The teardown test at the end depends on this order.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::scene::ComponentRegistry components;
    std::shared_ptr<platform::scene::TemplateRegistry> templates;
    platform::scene::Scene& scene = scenes.CreateScene("Test");
    std::shared_ptr<FakeRewardService> rewards = std::make_shared<FakeRewardService>();
    std::shared_ptr<FakePresentation> presentation = std::make_shared<FakePresentation>();
    std::shared_ptr<FakeResolver> resolver = std::make_shared<FakeResolver>();
    std::shared_ptr<FakeWindowService> windows = std::make_shared<FakeWindowService>();
    di::Container container;
    DefaultRewardWindow* window = nullptr;

    // The width of the rewards holder decides how many cells fit in a row: 860 takes three, 500
    // takes two.
    explicit WindowRig(float holderWidth = 860) {
        ui.MakeCurrent();
        ui.SetScreenSize({1080, 1920});
        // The window service is bound before the container starts. The window reaches it through
        // this container, so its close requests end up in windows->closed.
        container.Bind<Core::IWindowService>().FromInstance(windows);
        container.Start(loop);
        platform::ui::RegisterUiComponents(components);
        RegisterRewardViewComponents(components);
        templates = std::make_shared<platform::scene::TemplateRegistry>(components);
        // Runs for each component a template creates and hands over what that component's type
        // needs. All the services it reads exist before Instantiate is called.
        templates->SetInjector([this](platform::scene::Component& c) {
            if (auto* cell = dynamic_cast<RewardViewHolder*>(&c)) cell->Construct(resolver, nullptr, templates);
            if (auto* summary = dynamic_cast<SummaryView*>(&c)) summary->Construct(templates);
            if (auto* w = dynamic_cast<DefaultRewardWindow*>(&c)) {
                // The qualified name picks the base class's Construct, which takes the container.
                // The window's own Construct then takes the reward and presentation services.
                w->Core::ViewBehaviour::Construct(container);
                w->Construct(rewards, presentation);
            }
        });
        const auto dir = testsupport::SourceDir() / "assets" / "rewards";
        // Loads the template files from the source tree, so a change to these assets can change
        // the results here. The row and the cell are loaded along with the window so that they can
        // be instantiated by key later.
        for (const char* name : {"RewardRow", "RewardCell", "DefaultRewardWindow"})
            EXPECT_TRUE(templates->LoadFile(std::string("rewards/") + name, dir / (std::string(name) + ".json")).ok()) << name;
        auto* root = templates->Instantiate("rewards/DefaultRewardWindow", *scene.CreateNode("Canvas"));
        window = root ? root->GetComponent<DefaultRewardWindow>() : nullptr;
        // Set before Open, because the cells are placed into rows for the width the holder has
        // when the window is set up.
        if (window) window->summaryView()->node().Find("Rewards")->GetComponent<platform::ui::RectTransform>()->setSizeDelta({holderWidth, 645});
    }
    // Setup fills the summary with cells and has to come before OnShowed, which starts the timed
    // sequence.
    void Open(const std::shared_ptr<IRewardPromise>& promise) {
        window->Setup(DefaultRewardWindowData(promise, std::make_shared<FakePresenter>()));
        window->OnShowed();
    }
    // Steps at 1/100 s until `seconds` of game time have passed.
    void Run(float seconds) { loop.Step(static_cast<int>(seconds * 100 + 0.5f), 0.01f); }
    // A cell counts as revealed when its default view's node is active. The bool adds 1 or 0 for
    // each cell.
    int Revealed() const {
        int n = 0;
        for (const auto& [uid, cell] : window->summaryView()->rewardViews()) n += cell->defaultRewardView()->node().activeSelf();
        return n;
    }
    // Makes a chest promise and its children with amounts counting up from 10, so three children
    // get 10, 11 and 12. The children are appended, so a second call on one rig would add to the
    // first.
    void Container(int children) {
        rewards->chest = RewardPromise::Create(RewardData("Chest", 1, "Container"));
        for (int i = 0; i < children; ++i)
            rewards->children.push_back(RewardPromise::Create(RewardData("Coins", 10 + i, "Coins")));
    }
};

} // namespace

TEST(DefaultRewardWindow, ContainerRevealsEachCellThenRunsTheBarAndGrantsTheChildrenAsOneBatch) {
    WindowRig rig;
    ASSERT_NE(rig.window, nullptr);
    rig.Container(3);
    rig.Open(rig.rewards->chest);
    const auto& cells = rig.window->summaryView()->rewardViews();
    // An assertion rather than an expectation, because the next line indexes the cells.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].second->node().parent(), cells[2].second->node().parent()) << "three cells fit one row of 860";
    EXPECT_EQ(rig.Revealed(), 0) << "cells stay hidden until revealed";

    // One cell is revealed every 0.15 s, and the checks at 0.16, 0.31 and 0.46 s each fall just
    // after a reveal.
    rig.Run(0.16f);
    EXPECT_EQ(rig.Revealed(), 1);
    rig.Run(0.15f);
    EXPECT_EQ(rig.Revealed(), 2);
    rig.Run(0.15f);
    EXPECT_EQ(rig.Revealed(), 3);
    // This brings the clock to 5.36 s, just short of the end of the bar: three reveals take 0.45 s
    // and the bar another 5 s. The next 0.2 s crosses that point.
    rig.Run(4.9f);
    EXPECT_TRUE(rig.presentation->batches.empty()) << "the bar still runs until 5.45 s";
    EXPECT_TRUE(rig.window->summaryView()->node().activeSelf());
    rig.Run(0.2f);
    ASSERT_EQ(rig.presentation->batches, std::vector<size_t>{3});
    EXPECT_EQ(rig.presentation->starts.size(), 3u) << "every child starts from its cell";
    EXPECT_FALSE(rig.window->summaryView()->node().activeSelf());
    // The fake's landed is left pending here, so a window that waited for a flight would not have
    // closed.
    rig.Run(0.02f);
    EXPECT_EQ(rig.windows->closed.size(), 1u) << "a container closes without waiting for its flights";
}

TEST(DefaultRewardWindow, ANarrowHolderPutsTwoCellsInEachRow) {
    WindowRig rig(500);
    rig.Container(3);
    rig.Open(rig.rewards->chest);
    const auto& cells = rig.window->summaryView()->rewardViews();
    ASSERT_EQ(cells.size(), 3u);
    // Cells under the same parent node share a row: the first two do, and the third goes to a row
    // of its own.
    EXPECT_EQ(cells[0].second->node().parent(), cells[1].second->node().parent());
    EXPECT_NE(cells[1].second->node().parent(), cells[2].second->node().parent());
}

TEST(DefaultRewardWindow, ASkipDuringTheRevealsRevealsNothingMoreAndFliesEveryCell) {
    WindowRig rig;
    rig.Container(5);
    rig.Open(rig.rewards->chest);
    rig.Run(0.2f);  // first reveal at 0.15, inside the second wait
    // The second reveal is due at 0.30 s. The run that follows ends at 0.40 s, so it would show up
    // if the skip had not cancelled it.
    rig.window->summaryView()->ForceSkip();
    EXPECT_FALSE(rig.window->summaryView()->node().activeSelf()) << "a tap hides the summary at once";
    rig.Run(0.2f);
    EXPECT_EQ(rig.Revealed(), 1);
    ASSERT_EQ(rig.presentation->batches, std::vector<size_t>{5});
    EXPECT_EQ(rig.presentation->starts.size(), 5u) << "unrevealed cells still give their start";
}

TEST(DefaultRewardWindow, ASkipDuringTheBarStartsTheFlightsAtOnce) {
    WindowRig rig;
    rig.Container(2);
    rig.Open(rig.rewards->chest);
    // Both cells are revealed by 0.30 s, so at 1 s the sequence is inside the bar, which would
    // otherwise run until about 5.3 s.
    rig.Run(1.f);
    EXPECT_TRUE(rig.presentation->batches.empty());
    rig.window->summaryView()->ForceSkip();
    rig.Run(0.02f);
    EXPECT_EQ(rig.presentation->batches, std::vector<size_t>{2});
}

TEST(DefaultRewardWindow, ASingleRewardShowsNoHeaderAndClosesOnlyAfterItsFlight) {
    WindowRig rig;
    auto coins = RewardPromise::Create(RewardData("Coins", 50, "Coins"));
    rig.Open(coins);
    EXPECT_FALSE(rig.window->summaryView()->node().Find("Header")->activeSelf());
    // Long enough for the bar to end and the flight to begin. The flight's task stays pending,
    // which holds the window open.
    rig.Run(5.3f);
    EXPECT_EQ(rig.presentation->singleFlights, 1);
    EXPECT_EQ(rig.presentation->starts.count(coins->uid()), 1u);
    EXPECT_TRUE(rig.windows->closed.empty()) << "waits for the flight";
    // Completes the flight's task by hand. The sequence resumes on the next frames and asks for
    // the close.
    rig.presentation->landed.TrySetResult();
    rig.Run(0.02f);
    EXPECT_EQ(rig.windows->closed.size(), 1u);
}

// The presentation waits for this window's close, and the queued rewards
// behind it wait for the presentation: a failure must still close it.
TEST(DefaultRewardWindow, AFailingShowSequenceIsReportedAndStillClosesTheWindow) {
    WindowRig rig;
    // Set before the window opens. The throwing call returns no task to wait for, so the close has
    // to come from the sequence's handling of the failure.
    rig.presentation->failFlight = true;
    rig.Open(RewardPromise::Create(RewardData("Coins", 50, "Coins")));
    rig.Run(5.3f);
    EXPECT_EQ(rig.presentation->singleFlights, 1);
    rig.Run(0.02f);
    // Must hold before front() is read, which is undefined on an empty vector.
    ASSERT_EQ(rig.windows->closed.size(), 1u) << "the failure must not leave the window open";
    EXPECT_EQ(rig.windows->closed.front(), Core::WindowKey<DefaultRewardWindowData>());
}

TEST(RewardCollectorView, RegistersWhileEnabledAndTheEarlierCollectorIsTheTargetAgain) {
    WindowRig rig;
    // The node comes straight from the scene and not from a template, so the rig's injector does
    // not run and the collector has to be given its service here.
    auto make = [&](const char* name) {
        auto* n = rig.scene.CreateNode(name);
        const nlohmann::json json = {{"rewardType", "Coins"}};
        platform::scene::ComponentSettings settings(json, name, nullptr);
        auto* c = n->AddComponent<RewardCollectorView>(settings);
        c->Construct(rig.presentation);
        return c;
    };
    auto* bar = make("Bar");
    auto* box = make("Box");
    EXPECT_EQ(rig.presentation->GetAnchorForReward("Coins"), box) << "the last enabled collector wins";
    box->node().SetActive(false);
    EXPECT_EQ(rig.presentation->GetAnchorForReward("Coins"), bar);
    // Enabling registers the collector anew at the end of the list, so the box is the newest again
    // and wins over the bar.
    box->node().SetActive(true);
    EXPECT_EQ(rig.presentation->GetAnchorForReward("Coins"), box);
    // Destroys at once, so the anchors can be checked without stepping a frame.
    platform::scene::Object::DestroyImmediate(&box->node());
    platform::scene::Object::DestroyImmediate(&bar->node());
    EXPECT_TRUE(rig.presentation->anchors.empty()) << "a destroyed collector leaves no dangling anchor";
}

TEST(RewardViewHolder, ShowsTheAmountOfOneOnlyWhenAsked) {
    WindowRig rig;
    auto* cell = rig.templates->Instantiate("rewards/RewardCell", *rig.scene.CreateNode("Host"));
    ASSERT_NE(cell, nullptr);
    auto* holder = cell->GetComponent<OnGrantRewardViewHolder>();
    holder->Setup(RewardData("Coins", 1, "Coins"));
    // The fake presenter leaves out a lone amount unless asked to show it, so the "1" proves that
    // this cell passes isShowOneAmount as true.
    EXPECT_EQ(holder->defaultRewardView()->amountText()->text(), "1");
    holder->Setup(RewardData("Coins", 25, "Coins"));
    EXPECT_EQ(holder->defaultRewardView()->amountText()->text(), "25");
    EXPECT_FALSE(holder->defaultRewardView()->node().activeSelf()) << "a cell hides its view until revealed";
    // The view is active and at full scale within two frames, with no reveal animation left to
    // wait for.
    holder->RevealItemImmediately();
    rig.Run(0.02f);
    EXPECT_TRUE(holder->defaultRewardView()->node().activeSelf());
    EXPECT_FLOAT_EQ(holder->defaultRewardView()->node().localScale().x, 1.f);
}

TEST(DefaultRewardWindow, AWindowTornDownWhileTheBarRunsEndsItsSequenceWithoutTouchingIt) {
    for (const bool single : {false, true}) {
        // Held by pointer so that the whole rig can be destroyed in the middle of a sequence. Both
        // the container path and the single path are tried.
        auto rig = std::make_unique<WindowRig>();
        if (single) {
            rig->Open(RewardPromise::Create(RewardData("Coins", 5, "Coins")));
        } else {
            rig->Container(2);
            rig->Open(rig->rewards->chest);
        }
        rig->Run(1.f);
        ASSERT_TRUE(rig->window->summaryView()->node().activeSelf()) << "the bar is running";
        // A second owner keeps the fake alive after the rig is gone, so its records can still be
        // read.
        auto presentation = rig->presentation;
        // The scene goes first and the tween manager after it, as when the app quits.
        rig.reset();
        // A sequence that went on after the teardown would have recorded a batch or a flight here.
        EXPECT_TRUE(presentation->batches.empty()) << "single=" << single;
        EXPECT_EQ(presentation->singleFlights, 0) << "single=" << single;
    }
}
