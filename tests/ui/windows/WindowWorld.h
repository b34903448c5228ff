/*
 * Builds a small game world for the window tests, with windows and animations that record what is
 * done to them. The constructor writes JSON templates into a temporary folder, registers component
 * types and addresses, and creates the canvas. Start then binds everything in a container,
 * resolves the services and begins recording events and messages. A test may add templates between
 * the two, and calls Start once. From there time passes only when the test steps the loop, through
 * Run for a task or Seconds for a span.
 */
#pragma once
#include "analytics/messages/WindowClosedAnalyticMessage.h"
#include "analytics/messages/WindowOpenedAnalyticMessage.h"
#include "data/content/ContentService.h"
#include "ui/animations/AnimationBase.h"
#include "ui/factories/InnerViewFactory.h"
#include "ui/factories/ViewRegistry.h"
#include "ui/factories/WindowFactory.h"
#include "ui/views/InnerView.h"
#include "ui/toasts/ToastComponents.h"
#include "ui/toasts/ToastService.h"
#include "ui/toasts/TextToastView.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowComponents.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowService.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/json/AtomicFile.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace windowtest {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts::Core;
using Orchardy::Scripts::Analytics::AnalyticMessages::Global::WindowClosedAnalyticMessage;
using Orchardy::Scripts::Analytics::AnalyticMessages::Global::WindowOpenedAnalyticMessage;

// Each window class has a data type of its own, because the service keys its states and instances
// by that type.
struct TestWindowData : WindowData {
    std::string text;
    // Makes TestWindow's Setup throw, so a test can choose the failure for one open without
    // another template.
    bool failSetup = false;
};

// Records what the service did to it, and what its content looked like
// while it was being set up.
class TestWindow : public Window<TestWindowData> {
public:
    explicit TestWindow(platform::scene::ComponentSettings& settings) : Window(settings) {}

    // The base runs first so that the data is stored, and the throw comes last. Even a failing
    // setup is thus counted and has noted how its content looked.
    void Setup(const TestWindowData& data) override {
        Window::Setup(data);
        ++setups;
        if (auto* content = transform().Find("Content")) {
            if (auto* group = content->GetComponent<platform::ui::CanvasGroup>()) {
                alphaDuringSetup = group->alpha;
                blocksDuringSetup = group->blocksRaycasts;
            }
        }
        if (data.failSetup) throw std::runtime_error("the shop data is broken");
    }
    void OnShowed() override { ++showed; }

    // Empty until the first Setup has stored its data.
    const std::optional<TestWindowData>& data() const { return _data; }

    int setups = 0;
    int showed = 0;
    // The starting values are the opposite of what a correct open gives, 0 and false. If Setup
    // never found the content group, the tests would see -1 and true and fail.
    float alphaDuringSetup = -1;
    bool blocksDuringSetup = true;
};

// A second window class for the same data: a later registration wins.
class TestWindowV2 : public TestWindow {
public:
    using TestWindow::TestWindow;
};

struct AnimatedWindowData : WindowData {};
class AnimatedWindow : public Window<AnimatedWindowData> {
public:
    using Window::Window;
};

struct OtherWindowData : WindowData {};
class OtherWindow : public Window<OtherWindowData> {
public:
    using Window::Window;
};

// Registered with a template that carries no window.
struct OrphanWindowData : WindowData {};
class OrphanWindow : public Window<OrphanWindowData> {
public:
    using Window::Window;
};

// Registered with an address that has no file.
struct MissingWindowData : WindowData {};
class MissingWindow : public Window<MissingWindowData> {
public:
    using Window::Window;
};

// Never registered.
struct UnregisteredWindowData : WindowData {};

// An animation the test finishes by hand; "fails" makes it fault when played.
class TestAnimation : public AnimationBase {
public:
    // The setting is read from the component's entry in the template and is false when absent.
    explicit TestAnimation(platform::scene::ComponentSettings& settings) : fails(settings.GetBool("fails", false)) {}

    task::Task<void> Animate() override {
        ++played;
        // A new source for each play, so the animation can run again after it has finished. Finish
        // acts on the latest play.
        finish = task::CompletionSource<void>();
        // The fault is set before the task is handed out, so whoever awaits it meets the error at
        // once, with no frame in between.
        if (fails) finish.TrySetException(std::make_exception_ptr(std::runtime_error("the pop animation broke")));
        return finish.task();
    }
    // Ends the play and resumes whoever waits for it. Calling it on a play that has already ended
    // changes nothing.
    void Finish() { finish.TrySetResult(); }

    bool fails;
    int played = 0;
    task::CompletionSource<void> finish;
};

struct ItemModel {
    int id = 0;
};
class ItemView : public InnerView<ItemModel> {
public:
    using InnerView::InnerView;
};
// Its registered template carries no BadgeView, which gives an inner view whose component cannot
// be found.
struct BadgeModel {};
class BadgeView : public InnerView<BadgeModel> {
public:
    using InnerView::InnerView;
};

// Both extras are pasted into the JSON as they are, so a non-empty one has to begin with a comma.
// extraSettings lands inside the window component, after "interactableContent"; extraChildren
// lands in the child list, after "Content". With both empty the result is a root with a
// RectTransform and the window, and one child holding a CanvasGroup.
inline std::string WindowTemplate(const std::string& type, const std::string& extraSettings = "",
                                  const std::string& extraChildren = "") {
    return R"({"name": ")" + type + R"(", "components": [{"type": "RectTransform"}, {"type": ")" + type +
           R"(", "interactableContent": "Content")" + extraSettings + R"(}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]})" +
           extraChildren + "]}";
}

// The window stack as the game wires it: content from a built-in folder,
// templates read with the game's component types, the factories and the
// service bound in a container, a window canvas in the active scene.
struct WindowWorld {
    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The folder comes before the paths made from it, the loop before all that takes it,
    // and the scene manager before the container that points to it.
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ui::UiSystem ui{loop};
    fs::path builtin = dir / "assets";
    std::shared_ptr<platform::content::ContentSystem> system;
    platform::scene::SceneManager scenes{loop};
    std::shared_ptr<platform::scene::ComponentRegistry> components = std::make_shared<platform::scene::ComponentRegistry>();
    std::shared_ptr<ViewRegistry> registry = std::make_shared<ViewRegistry>();
    // The game's broker as its container binds it: what the windows report on.
    std::shared_ptr<rx::MessageBroker> broker = std::make_shared<rx::MessageBroker>();
    // Null until Start, as are the service and the view factory; the helpers that ask the service
    // need a started world.
    std::unique_ptr<di::Container> container;
    std::shared_ptr<WindowService> service;
    std::shared_ptr<InnerViewFactory> innerViews;
    // Owned by the scene manager, as the canvas is by its node; these are plain pointers for the
    // tests to use.
    platform::scene::Scene* scene = nullptr;
    WindowCanvas* canvas = nullptr;

    // The two key lists come from the service's own events, the two message lists from the broker.
    // They are kept apart because some paths, such as clearing or reuse, fill one and not the
    // other.
    std::vector<std::type_index> opened;
    std::vector<std::type_index> closed;
    std::vector<WindowOpenedAnalyticMessage> openMessages;
    std::vector<WindowClosedAnalyticMessage> closeMessages;
    rx::CompositeDisposable subscriptions;

    WindowWorld() {
        system = std::make_shared<platform::content::ContentSystem>(loop, platform::content::ContentSettings{}, builtin,
                                                                    dir / "data", nullptr);
        platform::ui::RegisterUiComponents(*components);
        RegisterToastComponents(*components);
        RegisterWindowComponents(*components);
        // The name given here is the "type" that a template uses to ask for the component, so it
        // must match the text passed to WindowTemplate.
        components->Register<TestWindow>("TestWindow");
        components->Register<TestWindowV2>("TestWindowV2");
        components->Register<AnimatedWindow>("AnimatedWindow");
        components->Register<OtherWindow>("OtherWindow");
        components->Register<TestAnimation>("TestAnimation");
        components->Register<ItemView>("ItemView");
        components->Register<BadgeView>("BadgeView");

        Write("windows/Test.json", WindowTemplate("TestWindow"));
        // Written but not registered here, so TestWindow stays the class for TestWindowData until
        // a test registers the second one.
        Write("windows/TestV2.json", WindowTemplate("TestWindowV2"));
        Write("windows/Other.json", WindowTemplate("OtherWindow"));
        Write("windows/Orphan.json", R"({"name": "Orphan", "components": [{"type": "RectTransform"}]})");
        Write("views/Item.json", R"({"name": "Item", "components": [{"type": "RectTransform"}, {"type": "ItemView"}]})");
        Write("views/NotAnItem.json", R"({"name": "NotAnItem", "components": [{"type": "RectTransform"}]})");
        // An address is the template's path under the built-in folder without ".json":
        // "windows/Test" stands for the file written above as "windows/Test.json".
        registry->RegisterWindow<TestWindow>("windows/Test");
        registry->RegisterWindow<OtherWindow>("windows/Other");
        registry->RegisterWindow<OrphanWindow>("windows/Orphan");
        // No file is written for this address; the failing load is the point of it.
        registry->RegisterWindow<MissingWindow>("windows/Missing");
        registry->RegisterInnerView<ItemView>("views/Item");
        registry->RegisterInnerView<BadgeView>("views/NotAnItem");

        scene = &scenes.CreateScene("MainScene");
        platform::scene::Node* canvasNode = scene->CreateNode("WindowCanvas");
        canvasNode->AddComponent<platform::ui::RectTransform>();
        canvas = canvasNode->AddComponent<WindowCanvas>();
    }

    // The handlers push into this object's lists, so they are cut off here, before any member is
    // destroyed.
    ~WindowWorld() { subscriptions.Dispose(); }

    // Animated windows: appear with "Pop" then "Pop2" (and an inactive
    // "Hidden", which is skipped), disappear with "Fade".
    void AddAnimatedWindow(bool popFails = false) {
        // "Hidden" is listed ahead of the active ones, so skipping it is put to the test at the
        // start of the sequence. With popFails the first active animation, "Pop", faults, and
        // "Pop2" is not reached.
        Write("windows/Animated.json",
              WindowTemplate("AnimatedWindow",
                             R"(, "appearAnimations": ["Hidden", "Pop", "Pop2"], "disappearAnimations": ["Fade"])",
                             std::string(R"(, {"name": "Pop", "components": [{"type": "TestAnimation", "fails": )") +
                                 (popFails ? "true" : "false") + R"(}]},
                                {"name": "Pop2", "components": [{"type": "TestAnimation"}]},
                                {"name": "Hidden", "active": false, "components": [{"type": "TestAnimation"}]},
                                {"name": "Fade", "components": [{"type": "TestAnimation"}]})"));
        registry->RegisterWindow<AnimatedWindow>("windows/Animated");
    }

    void Write(const std::string& relative, const std::string& text) {
        // The subfolder, such as "windows", may not exist yet; creating it again does no harm.
        fs::create_directories((builtin / relative).parent_path());
        // ASSERT_TRUE returns from the function on failure, which is why this and Start return
        // void.
        ASSERT_TRUE(platform::json::AtomicFile::Write(builtin / relative, text));
    }

    void Start() {
        // A second start would replace the container under the running service and record every
        // event twice.
        ASSERT_FALSE(container) << "started twice";
        container = std::make_unique<di::Container>();
        container->BindInstance<IContentService>(std::make_shared<ContentService>(system));
        container->BindInstance<platform::scene::ComponentRegistry>(components);
        // The scene manager is a member of this object, so the shared pointer gets a deleter that
        // does nothing. With the default one the container would delete it a second time.
        container->BindInstance<platform::scene::SceneManager>(
            std::shared_ptr<platform::scene::SceneManager>(&scenes, [](platform::scene::SceneManager*) {}));
        container->BindInstance<ViewRegistry>(registry);
        // The broker the tests listen to is the one bound here, so the recorded messages are those
        // of this world's service alone.
        container->BindInstance(broker);
        container->BindInterfacesAndSelfTo<WindowService>().AsSingle().NonLazy();
        container->BindInterfacesAndSelfTo<WindowFactory>().AsSingle().NonLazy();
        container->BindInterfacesAndSelfTo<InnerViewFactory>().AsSingle().NonLazy();
        container->BindInterfacesAndSelfTo<ToastService>().AsSingle().NonLazy();
        container->Start(loop);
        service = container->Resolve<WindowService>();
        innerViews = container->Resolve<InnerViewFactory>();

        // Subscribing has to wait until the service is resolved, so what happens during the
        // container's start is not recorded.
        service->onWindowOpenRx().Subscribe([this](std::type_index t) { opened.push_back(t); }).AddTo(subscriptions);
        service->onWindowCloseRx().Subscribe([this](std::type_index t) { closed.push_back(t); }).AddTo(subscriptions);
        broker->Receive<WindowOpenedAnalyticMessage>()
            .Subscribe([this](const WindowOpenedAnalyticMessage& m) { openMessages.push_back(m); })
            .AddTo(subscriptions);
        broker->Receive<WindowClosedAnalyticMessage>()
            .Subscribe([this](const WindowClosedAnalyticMessage& m) { closeMessages.push_back(m); })
            .AddTo(subscriptions);
    }

    // An empty result means that the service holds no entry for the key, which is how a type that
    // is closed, rolled back or never opened looks. The local is read only after TryGet has filled
    // it.
    std::optional<EWindowState> State(std::type_index key) const {
        EWindowState state;
        if (!service->openWindowsRx().TryGet(key, state)) return std::nullopt;
        return state;
    }

    // Gives up after 600 frames, ten seconds at 60 a second, so a task that never ends cannot hang
    // the tests. Giving up is no failure in itself, so the caller checks the task afterwards. A
    // task that is already complete costs no frame.
    template <class T>
    void Run(const task::Task<T>& task, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) loop.Step(1);
    }

    // Turns seconds into frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame: 4.9 gives 294.5 and so 294, and a product that falls a hair short of a whole number
    // does not lose a frame.
    void Seconds(double seconds) { loop.Step(static_cast<int>(seconds * 60 + 0.5)); }

    // The number of holders the content system counts for a template: 1 while it is in use or kept
    // for reuse, 0 once released.
    int Refs(const std::string& address) const { return system->ReferenceCount(address); }

    template <class TComponent>
    size_t CountInScenes() const {
        return scenes.FindObjectsOfType<TComponent>(true).size();
    }

    // Matches any part of a recent line. The log is shared by the whole process, so a test clears
    // it first if an earlier step could have written the same text.
    static bool Logged(const std::string& text) {
        for (const std::string& line : platform::Log::RecentLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace windowtest
