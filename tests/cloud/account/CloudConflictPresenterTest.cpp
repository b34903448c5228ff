#include "cloud/account/CloudConflictPresenter.h"
#include "cloud/account/CloudConflictWindowData.h"

#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/FrameLoop.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/CompletedTasks.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts;
using CloudSave::CloudConflictPresenter;
using Core::ESaveLoadReason;

namespace {

// Records opens; a canvas exists once the test gives one.
class FakeWindowService final : public Core::IWindowService {
public:
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opens.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closes.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index windowType, std::shared_ptr<Core::WindowData>, std::string source) override {
        opened.push_back(windowType);
        sources.push_back(source);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index windowType, std::string) override {
        closes.OnNext(windowType);
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return canvas; }
    void CloseAll(std::string) override {
        for (const auto& type : opened) closes.OnNext(type);
    }

    rx::Subject<std::type_index> opens, closes;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<std::type_index> opened;
    std::vector<std::string> sources;
    platform::scene::Node* canvas = nullptr;
};

struct OtherData : Core::WindowData {};

class CloudConflictPresenterTest : public ::testing::Test {
protected:
    CloudConflictPresenterTest() {
        windows->canvas = scene.CreateNode("WindowCanvas");
        scenes.Register("TowerScene", [](platform::scene::Scene&) {});
        presenter.Initialize();
    }
    ~CloudConflictPresenterTest() override { presenter.Dispose(); }

    size_t Opens() const { return windows->opened.size(); }

    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MainScene");
    rx::Subject<ESaveLoadReason> conflicts;
    std::shared_ptr<FakeWindowService> windows = std::make_shared<FakeWindowService>();
    CloudConflictPresenter presenter{conflicts.AsObservable(), windows, loop, scenes};
};

} // namespace

TEST_F(CloudConflictPresenterTest, ConflictOpensTheWindowOnceWhateverFollows) {
    conflicts.OnNext(ESaveLoadReason::AppPause);
    ASSERT_EQ(Opens(), 1u);
    EXPECT_EQ(windows->opened[0], Core::WindowKey<CloudSave::CloudConflictWindowData>());
    EXPECT_EQ(windows->sources[0], "auto");
    conflicts.OnNext(ESaveLoadReason::Purchase);
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 1u) << "several conflicts, one window";
}

TEST_F(CloudConflictPresenterTest, ConflictOfAnUploadOnQuitIsIgnored) {
    conflicts.OnNext(ESaveLoadReason::AppQuit);
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 0u);
    EXPECT_FALSE(presenter.pending());
}

TEST_F(CloudConflictPresenterTest, InTheBackgroundItWaitsForFocus) {
    loop.SetFocus(false);
    conflicts.OnNext(ESaveLoadReason::AppPause);
    EXPECT_EQ(Opens(), 0u);
    EXPECT_TRUE(presenter.pending());
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 1u);
}

TEST_F(CloudConflictPresenterTest, BeforeTheInterfaceExistsItWaitsForASceneLoad) {
    windows->canvas = nullptr;
    conflicts.OnNext(ESaveLoadReason::AppPause);
    EXPECT_EQ(Opens(), 0u);
    windows->canvas = scene.CreateNode("WindowCanvas");
    auto load = scenes.LoadScene("TowerScene", platform::scene::LoadSceneMode::Additive);
    for (int i = 0; i < 10 && Opens() == 0; ++i) loop.Step(1);
    EXPECT_EQ(Opens(), 1u);
}

TEST_F(CloudConflictPresenterTest, ClosedWindowComesBackAtTheNextFocusOrSceneLoad) {
    conflicts.OnNext(ESaveLoadReason::AppPause);
    windows->CloseFor(Core::WindowKey<OtherData>(), "x");
    EXPECT_TRUE(presenter.shown()) << "another window's close changes nothing";
    windows->CloseAll("closeAll");
    EXPECT_TRUE(presenter.pending());
    EXPECT_EQ(Opens(), 1u);
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 2u);
    windows->CloseAll("closeAll");
    auto load = scenes.LoadScene("TowerScene", platform::scene::LoadSceneMode::Additive);
    for (int i = 0; i < 10 && Opens() == 2; ++i) loop.Step(1);
    EXPECT_EQ(Opens(), 3u);
}

TEST_F(CloudConflictPresenterTest, DisposedPresenterNoLongerListens) {
    presenter.Dispose();
    conflicts.OnNext(ESaveLoadReason::AppPause);
    EXPECT_EQ(Opens(), 0u);
}
