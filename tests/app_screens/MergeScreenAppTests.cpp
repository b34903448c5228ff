#include "InProcessApp.h"

#include "core/scenes/ISceneService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/grid/HexGridView.h"
#include "merge_screen/views/ItemView.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/FramePresenter.h"
#include "support/ScreenshotPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Screen = Orchardy::Scripts::MergeScreen;
namespace Scenes = Orchardy::Scripts::Core::Scenes;

// The app booted to gameplay, then on the merge screen through the console's button.
struct MergeScreenApp : appscreens::InProcessApp {
    explicit MergeScreenApp(platform::Vector2 screen) : InProcessApp(screen) {}

    void BootToMergeScreen() {
        StartPlatform();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
        StepFrames(60);
        ASSERT_TRUE(engine.debugOptions().Press("Merge field", "Open the merge screen"));
        for (int frame = 0; frame < 600 && !OnMergeScreen(); ++frame) StepFrames(1);
        ASSERT_TRUE(OnMergeScreen()) << "the merge screen opened";
        StepFrames(30);
    }

    bool OnMergeScreen() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        return scene && scene->name() == "MergeScreenScene" && root() && scene->containerAs<di::Container>() &&
               scene->containerAs<di::Container>()->started();
    }
    platform::scene::Node* root() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        return scene ? scene->Find("MergeScreenScene") : nullptr;
    }
    di::Container& sceneContainer() { return *engine.scenes().activeScene()->containerAs<di::Container>(); }
    Screen::MergeFieldView* fieldView() { return root()->Find("MergeFieldView")->GetComponent<Screen::MergeFieldView>(); }
    Screen::HexGridView* grid() { return root()->Find("HexGridView")->GetComponent<Screen::HexGridView>(); }
    Field::MergeFieldState& state() { return *sceneContainer().Resolve<Field::MergeFieldState>(); }

    void Shot(const std::string& name) {
        platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name)));
    }

    platform::Vector2 size;
};

// Every cell of the field has its view, every item its view in its cell's slot, at its cell.
void ExpectViewTreeMatchesField(MergeScreenApp& app) {
    Field::MergeFieldState& state = app.state();
    Screen::MergeFieldView* field = app.fieldView();
    Screen::HexGridView* grid = app.grid();
    int cells = 0, items = 0;
    for (const auto& cell : state.cells()) {
        if (!cell) continue;
        ++cells;
        Screen::HexCellView* cellView = grid->CellAt(cell->index());
        ASSERT_NE(cellView, nullptr) << "cell " << cell->index();
        EXPECT_EQ(cellView->data(), cell.get());
        Screen::ItemView* view = field->Item(cell->index());
        if (!cell->hasItem()) {
            EXPECT_EQ(view, nullptr) << "empty cell " << cell->index();
            continue;
        }
        ++items;
        ASSERT_NE(view, nullptr) << "item of cell " << cell->index();
        EXPECT_EQ(view->data(), cell->itemReactive());
    }
    EXPECT_GT(cells, 0);
    EXPECT_GT(items, 0) << "a new field starts with items";
}

class MergeScreenAtPhoneSize : public testing::TestWithParam<platform::Vector2> {};

TEST_P(MergeScreenAtPhoneSize, TheConsoleOpensTheFieldWithAViewForEveryCellAndItem) {
    MergeScreenApp app(GetParam());
    app.size = GetParam();
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    ExpectViewTreeMatchesField(app);
    app.Shot("merge_screen_full_board_" + std::to_string(static_cast<int>(GetParam().x)) + ".png");
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MergeScreenAtPhoneSize,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
