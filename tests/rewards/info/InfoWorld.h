/*
 * Gives the info tests their shared fixture and fakes. A test fills the public maps of the
 * resolver and the containers, creates cells with Cell, taps them through InfoButton and Click,
 * and reads the outcome from Tooltips or from the calls the windows and sounds recorded. The maps
 * are read on each lookup, so they can be filled after the fixture is built but must be filled
 * before the cell that relies on them. The fixture's constructor depends on its order: bindings
 * first, then the container's start, then component types, injector and templates, and the canvas
 * last.
 */
#pragma once
// A phone screen with the window canvas, the reward cells of the info
// templates and the info controllers wired as the composition root wires
// them, over fakes of the presenters, the containers, the windows and sound.
#include "merge_field/production/IQuestProductionContextService.h"
#include "core/audio/ISoundService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/RewardViewData.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/info/ContainerTooltipView.h"
#include "rewards/presentation/info/DefaultTooltipView.h"
#include "rewards/presentation/info/RewardInfoComponents.h"
#include "rewards/presentation/info/RewardInfoControllerFactory.h"
#include "rewards/presentation/info/RewardInfoControllers.h"
#include "rewards/presentation/info/RewardInfoViewHolder.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "support/RecordingSounds.h"
#include "support/RewardWindowFakes.h"
#include "support/ScreenshotWorld.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace infotest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;
using SpriteMap = testsupport::RewardSpriteMap;

// What the presentation entries of the test say about each reward id.
struct Entry {
    // The name the controller factory is asked for, such as "container_tooltip". Empty means the
    // reward has no info.
    std::string infoType;
    // The template name of a custom tooltip view. Empty means there is none, and the fallback from
    // the presentation config is used.
    std::string infoViewPrefab;
};

// Answers the info questions from its own copy of an Entry. The strings are returned by reference
// into that copy, so they are valid only as long as the presenter lives.
struct InfoPresenter final : testsupport::PicturePresenterBase {
    InfoPresenter(Entry entry, const SpriteMap& pictures) : PicturePresenterBase(pictures), entry(std::move(entry)) {}
    bool hasCustomInfoView() const override { return !entry.infoViewPrefab.empty(); }
    const std::string& GetCustomInfoViewPrefab() const override { return entry.infoViewPrefab; }
    const std::string& infoType() const override { return entry.infoType; }
    // The two flags and the float are ignored: the view gets just the picture and the formatted
    // amount.
    void SetupView(IRewardView& view, const RewardData& data, bool, bool, float) const override {
        RewardViewData d;
        d.sprite = ResolveSprite(data).sprite;
        d.text = FormatAmount(data);
        view.Setup(d);
    }
    Entry entry;
};

struct InfoResolver final : IRewardPresenterResolver {
    // Makes a new presenter on each call and never returns null: an unknown id gets an empty
    // Entry. The entry is copied, so changing the map later does not reach presenters already
    // handed out. The optional second argument plays no part in the lookup.
    std::shared_ptr<IRewardPresenter> Resolve(const RewardData& data, const std::optional<std::string>&) override {
        const auto found = entries.find(data.id());
        return std::make_shared<InfoPresenter>(found == entries.end() ? Entry{} : found->second, pictures);
    }
    std::map<std::string, Entry> entries;
    SpriteMap pictures;
};

struct FakeContainers final : IPredefinedRewardContainers {
    // On success the output list is replaced, not appended to; on failure it is left as it was. An
    // id mapped to an empty list still counts as a container and returns true with no rewards.
    bool TryGetRewardsFromContainer(const RewardData& c, std::vector<RewardData>& rewards) const override {
        const auto found = contents.find(c.id());
        if (found == contents.end()) return false;
        rewards = found->second;
        return true;
    }
    bool IsPredefinedContainer(const RewardData& r) const override { return contents.count(r.id()) > 0; }
    std::map<std::string, std::vector<RewardData>> contents;
};

// One recorded OpenFor call. It shares ownership of the window data, so tests can inspect the data
// after the controller is done with it.
struct Opened {
    std::type_index type;
    std::shared_ptr<Core::WindowData> data;
    std::string source;
};

// Stands in for the window service by writing down what was opened. Nothing is really shown, and
// closing does not remove a record, so the list only grows, in call order.
struct RecordingWindows final : Core::IWindowService {
    // Opening and closing share one subject. Nothing in this struct emits on it, so a test that
    // wants such an event has to push it itself.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    // The record is made before the finished task is returned, so a test can read it right after
    // the call without stepping the loop.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        opened.push_back({type, std::move(data), std::move(source)});
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return true; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        return task::CompletedTask();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return canvas; }
    void CloseAll(std::string) override {}
    rx::Subject<std::type_index> subject;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<Opened> opened;
    // Null until InfoWorld sets it. Tests that use this fake alone leave it null.
    platform::scene::Node* canvas = nullptr;
};

using RecordingSound = testsupport::RecordingSounds;

// Delivers the click directly to the button, with default event data and no hit test, so neither
// the position nor anything lying on top matters.
inline void Click(platform::ui::Button& button) {
    platform::ui::PointerEventData click;
    button.OnPointerClick(click);
}

// The game always binds the quests' production context; with no quest running it hints nothing.
struct NoQuestRunning final : MergeField::IQuestProductionContextService {
    std::optional<Quests::QuestProductionHint> CurrentHint() const override { return std::nullopt; }
};

// Members are initialised in the order they are declared, and that order matters here: the factory
// takes the container, so the container has to come before it.
struct InfoWorld : testsupport::ScreenshotWorld {
    // The aliasing constructor with an empty owner gives a shared_ptr that points at the base's
    // registry without owning it. The container needs a shared_ptr, but the registry is a member
    // and must not be deleted through it. No copy may be used after the world is gone.
    std::shared_ptr<platform::scene::TemplateRegistry> sharedTemplates{std::shared_ptr<void>{}, &templates};
    std::shared_ptr<InfoResolver> resolver = std::make_shared<InfoResolver>();
    std::shared_ptr<FakeContainers> containers = std::make_shared<FakeContainers>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::shared_ptr<RewardsPresentationConfig> config = std::make_shared<RewardsPresentationConfig>();
    di::Container container;
    std::shared_ptr<RewardInfoControllerFactory> factory = std::make_shared<RewardInfoControllerFactory>(container);
    platform::scene::Node* canvas = nullptr;

    // `bind` adds bindings of the test before the container starts.
    explicit InfoWorld(int w = 1080, int h = 1920, const std::function<void(di::Container&)>& bind = {})
        : ScreenshotWorld(w, h) {
        platform::FrameLoop::SetCurrent(&loop);
        RewardInfoControllers::Register(*factory);
        // These names have to match the ones the templates are loaded under further down: the
        // prefix "rewards/info/" plus the file name.
        config->SetFallbackContainerTooltipViewPrefab("rewards/info/ContainerTooltip");
        config->SetFallbackDefaultTooltipViewPrefab("rewards/info/DefaultTooltip");
        container.Bind<Core::IWindowService>().FromInstance(windows);
        container.Bind<Core::Audio::ISoundService>().FromInstance(sound);
        container.Bind<IRewardPresenterResolver>().FromInstance(resolver);
        container.Bind<IPredefinedRewardContainers>().FromInstance(containers);
        container.Bind<RewardsPresentationConfig>().FromInstance(config);
        container.Bind<platform::scene::TemplateRegistry>().FromInstance(sharedTemplates);
        container.Bind<IRewardInfoControllerFactory>().FromInstance(
            std::static_pointer_cast<IRewardInfoControllerFactory>(factory));
        // The test's bindings go in before the default below, so that a test can supply its own
        // quest context and the check then skips the default. A test binding QuestHint, for
        // example, never gets NoQuestRunning.
        if (bind) bind(container);
        if (!container.HasBindingHere<MergeField::IQuestProductionContextService>())
            container.Bind<MergeField::IQuestProductionContextService>().FromInstance(std::make_shared<NoQuestRunning>());
        // Starting comes after the last binding, both the fixture's and the test's.
        container.Start(loop);
        RegisterRewardViewComponents(*components);
        RegisterRewardInfoComponents(*components);
        // Runs for the components that templates create and passes over those that are not views.
        // It captures this, so the world has to stay where it was built. Screen sets an injector
        // of its own in its place.
        templates.SetInjector([this](platform::scene::Component& c) {
            if (auto* view = dynamic_cast<Core::ViewBehaviour*>(&c)) view->Construct(container);
        });
        const auto dir = testsupport::SourceDir() / "assets" / "rewards" / "info";
        for (const char* name : {"RewardInfoCell", "ContainerTooltip", "DefaultTooltip"})
            EXPECT_TRUE(templates.LoadFile(std::string("rewards/info/") + name, dir / (std::string(name) + ".json")).ok())
                << name;
        canvas = SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
        // Only now does the fake know the canvas; until this line windowCanvas returns null.
        windows->canvas = canvas;
    }

    // A reward cell under the canvas, centred at (x, y) from the screen's centre.
    RewardViewHolder* Cell(const RewardData& reward, platform::Vector2 at = {0, 0}) {
        // The node belongs to the canvas, so the returned pointer is only borrowed and ends with
        // the scene. Entries for this reward have to be in the resolver before the call, because
        // Setup is run here.
        platform::scene::Node* node = templates.Instantiate("rewards/info/RewardInfoCell", *canvas);
        node->GetComponent<platform::ui::RectTransform>()->setAnchoredPosition(at);
        auto* holder = node->GetComponent<RewardViewHolder>();
        holder->Setup(reward);
        return holder;
    }
    // Expects a cell whose info holder exists and has a Button on its own node; both are
    // dereferenced without a check. The button is returned even when it is hidden.
    static platform::ui::Button& InfoButton(RewardViewHolder& cell) {
        return *cell.infoViewHolder()->node().GetComponent<platform::ui::Button>();
    }
    template <class TView>
    std::vector<TView*> Tooltips() const {
        std::vector<TView*> found;
        // Looks at the canvas's direct children only, in child order. A tooltip opened from within
        // another one is found as well, since it also hangs directly under the canvas. Views that
        // are destroyed, or whose node waits for the frame's end to be, are left out, so a closed
        // tooltip is not counted while its node lingers.
        for (size_t i = 0; i < canvas->childCount(); ++i)
            if (auto* view = canvas->GetChild(i)->GetComponent<TView>();
                view && !view->node().destroyPending() && !view->destroyed())
                found.push_back(view);
        return found;
    }
};

} // namespace infotest
