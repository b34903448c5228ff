/*
 * Drives the whole app in process from boot to the merge screen and hands tests what they act on
 * there: cells, views, services, the camera, windows, pointer gestures and screenshots.
 * BootToMergeScreen comes first, because the accessors dereference the active scene and its
 * container without checking. Gestures are scripted into the input backend and take effect as
 * frames are stepped, so a check follows the stepping. Field positions go through the merge camera
 * to become screen points, while overlay interface rects are screen points already.
 */
#pragma once
#include "InProcessApp.h"

#include "core/scenes/ISceneService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/service/EActionStatus.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/grid/HexGridView.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "shop/rate/RateUsWindowData.h"
#include "promotions/diamond_pack/DiamondPackOfferService.h"
#include "promotions/starter_pack/StarterPackService.h"
#include "support/ScreenshotPixels.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/EWindowState.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace appscreens {

namespace Field = Orchardy::Scripts::MergeField;
namespace Screen = Orchardy::Scripts::MergeScreen;

// The app booted to gameplay, then on the merge screen through the console's button.
struct MergeScreenApp : appscreens::InProcessApp {
    // Run once the platform is up (its data folder written), and once the boot reached gameplay.
    std::function<void()> beforeBoot, inGameplay;
    // The size goes to the base for the app's screen. The size member at the end of the struct is
    // separate: whoever creates the app fills it in before Shot or SizeName reads it.
    explicit MergeScreenApp(platform::Vector2 screen) : InProcessApp(screen) {}

    // The ASSERTs in here end this function alone, so a caller that carries on has to ask
    // HasFatalFailure first. Each wait is bounded by a frame count, so a boot that hangs fails the
    // test instead of blocking it.
    void BootToMergeScreen(int playerLevel = 1) {
        StartPlatform();
        if (beforeBoot) beforeBoot();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
        StepFrames(60);
        // Runs before any XP is granted and before the windows are closed, so what a test sets up
        // here is in place for both.
        if (inGameplay) inGameplay();
        WaitForPromisedChapters();
        auto progress = boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        // XP goes in by fives, each promised and then granted. A level already reached adds
        // nothing, and 1000 rounds, 5000 XP, is the ceiling; the check after the loop catches a
        // level beyond that.
        for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < playerLevel; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        ASSERT_GE(progress->playerLevelRx().Value(), playerLevel);
        // The level-up windows are the player's to close before the screen opens.
        auto windows = boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>();
        // One window can open after another has gone, so closing is repeated: 20 rounds of 30
        // frames, 600 frames in all. A single pass would miss the later ones.
        for (int i = 0; i < 20; ++i) {
            StepFrames(30);
            windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
            // Level 2 also starts the starter bonus, whose first goal follows the level's window.
            windows->CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
            // From level 5 on a level-up may ask for a rating; the player declines.
            windows->CloseFor<Orchardy::Scripts::Shop::RateUsWindowData>();
            // From level 8 the starter pack, and from 10 a diamond pack run, offer themselves; the player passes.
            windows->CloseFor<Orchardy::Scripts::Promotions::StarterPackWindowData>();
            windows->CloseFor<Orchardy::Scripts::Promotions::DiamondPackOfferWindowData>();
        }
        // The press starts a scene change that finishes some frames later, within the 600 allowed.
        // The 30 frames at the end let the screen settle, and the sector tests count on being no
        // further in than that.
        ASSERT_TRUE(engine.debugOptions().Press("Merge field", "Open the merge screen"));
        for (int frame = 0; frame < 600 && !OnMergeScreen(); ++frame) StepFrames(1);
        ASSERT_TRUE(OnMergeScreen()) << "the merge screen opened";
        StepFrames(30);
    }

    // A scene can be active before it is usable, so its container must have started too. The order
    // matters: each check guards the next one from a null.
    bool OnMergeScreen() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        return scene && scene->name() == "MergeScreenScene" && root() && scene->containerAs<di::Container>() &&
               scene->containerAs<di::Container>()->started();
    }
    platform::scene::Node* root() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        return scene ? scene->Find("MergeScreenScene") : nullptr;
    }
    // Valid once OnMergeScreen holds. In another scene, or between scenes, there may be no
    // container to dereference.
    di::Container& sceneContainer() { return *engine.scenes().activeScene()->containerAs<di::Container>(); }
    Screen::MergeFieldView* fieldView() { return root()->Find("MergeFieldView")->GetComponent<Screen::MergeFieldView>(); }
    Screen::HexGridView* grid() { return root()->Find("HexGridView")->GetComponent<Screen::HexGridView>(); }
    Field::MergeFieldState& state() { return *sceneContainer().Resolve<Field::MergeFieldState>(); }

    platform::view::Camera* camera() { return root()->Find("MergeScreenCamera")->GetComponent<platform::view::Camera>(); }
    Field::MergeFieldService& service() { return *sceneContainer().Resolve<Field::MergeFieldService>(); }
    // The answer depends on the camera's current fit, so ask again after a resize rather than keep
    // the point.
    platform::Vector2 ScreenOf(const Field::HexCell& cell) {
        const platform::Vector3 at = Field::HexCoordinates::ToPosition(cell.coordinates());
        return camera()->camera().WorldToScreenPoint({at.x, at.y});
    }
    // Where a tap on a node of a world-space canvas lands: its rect's centre through the field's camera.
    platform::Vector2 ScreenOfWorldRect(const platform::scene::Node& node) {
        const platform::Vector2 centre = CentreOf(node);
        return camera()->camera().WorldToScreenPoint(centre);
    }
    // The script is two frames long, press and release, and four are stepped so that the release
    // has been handled on return.
    void Tap(const Field::HexCell& cell) {
        backend.PressAt(ScreenOf(cell)).NextFrame().Release().NextFrame();
        StepFrames(4);
    }
    // A drag in steps, as a finger moves; `release` false keeps holding at the end.
    void Drag(const Field::HexCell& from, platform::Vector2 to, bool release = true, int steps = 8) {
        // With 8 steps t runs from 1/8 to 8/8, so the last move lands exactly on the target.
        // Press, eight moves and release make ten scripted frames, and 12 are stepped. With
        // release false the pointer stays down until the test lets go through the backend.
        const platform::Vector2 start = ScreenOf(from);
        backend.PressAt(start).NextFrame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            backend.MoveTo({start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t}).NextFrame();
        }
        if (release) backend.Release().NextFrame();
        StepFrames(steps + 4);
    }
    // Empty open cells in index order.
    std::vector<Field::HexCell*> EmptyOpenCells() {
        // A snapshot: the next placement, merge or move makes it out of date, so tests call this
        // again rather than keep the list.
        std::vector<Field::HexCell*> cells;
        for (const auto& cell : state().cells())
            if (cell && cell->isEmpty() && cell->stateReactive() == Field::ECellState::Open) cells.push_back(cell.get());
        return cells;
    }
    Field::HexCell* FirstGenerator() {
        // An empty cell needs no check of its own, since casting its null item gives null again.
        // The result is null when no open cell holds a generator.
        for (const auto& cell : state().cells())
            if (cell && cell->stateReactive() == Field::ECellState::Open &&
                std::dynamic_pointer_cast<Field::GeneratorFieldItem>(cell->itemReactive()))
                return cell.get();
        return nullptr;
    }
    // Puts an item on an empty cell the way a reward does, and lets it land.
    Field::HexCell* Place(const std::string& id) {
        // The service picks the cell itself, so the empty ones are noted first and the one filled
        // since is the answer. Null means the item was refused or did not land on open ground.
        const std::vector<Field::HexCell*> before = EmptyOpenCells();
        EXPECT_EQ(service().TryPlacePendingRewardItem(id, {0, 0, 0}, std::nullopt), Field::EActionStatus::Success);
        StepFrames(60);
        for (Field::HexCell* cell : before)
            if (cell->hasItem()) return cell;
        return nullptr;
    }
    void Shot(const std::string& name) {
        platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name)));
    }

    // A rect's extent on the screen: overlay canvases lay out in screen
    // points, world-space ones are seen through the merge screen's camera.
    struct ScreenBox {
        float left, bottom, right, top;
        // The comparisons are strict, so boxes that merely touch do not overlap: with one's right
        // edge and the other's left edge both at 100, 100 < 100 is false.
        bool Overlaps(const ScreenBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    };
    ScreenBox BoxOf(const platform::scene::Node& node) {
        platform::Vector3 c[4];
        node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        // The root canvas decides how the corners are read, because nested canvases share its
        // space. A rect under no canvas keeps its corners as they are. The min and max on return
        // keep left below right and bottom below top even if the projection swaps the corners.
        auto* canvas = node.GetComponentInParent<platform::ui::Canvas>(true);
        auto* rootCanvas = canvas ? canvas->rootCanvas() : nullptr;
        platform::Vector2 lo{c[0].x, c[0].y}, hi{c[2].x, c[2].y};
        if (rootCanvas && rootCanvas->renderMode() != platform::ui::RenderMode::ScreenSpaceOverlay) {
            lo = camera()->camera().WorldToScreenPoint({c[0].x, c[0].y});
            hi = camera()->camera().WorldToScreenPoint({c[2].x, c[2].y});
        }
        return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
    }
    std::string SizeName() const { return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)); }

    // Windows over the screen: their states, their views, taps on their buttons.
    Orchardy::Scripts::Core::IWindowService& windows() { return *boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>(); }
    template <class TData>
    Orchardy::Scripts::Core::EWindowState StateOf() {
        // Stays None when the window type has no entry, so a window that was never opened needs no
        // special case.
        auto state = Orchardy::Scripts::Core::EWindowState::None;
        windows().openWindowsRx().TryGet(Orchardy::Scripts::Core::WindowKey<TData>(), state);
        return state;
    }
    template <class TData>
    bool IsOpen() { return StateOf<TData>() == Orchardy::Scripts::Core::EWindowState::Opened; }
    template <class TData>
    bool IsGone() {
        // In any state besides these two and Opened, both IsOpen and IsGone are false. Wait for
        // the one that is needed instead of negating the other.
        const auto state = StateOf<TData>();
        return state == Orchardy::Scripts::Core::EWindowState::None || state == Orchardy::Scripts::Core::EWindowState::Closed;
    }
    bool StepUntil(const std::function<bool()>& done, int seconds = 10) {
        // The condition is asked before each frame and once more at the end, so one that comes
        // true on the last frame still counts. It is asked twice on success, so it should change
        // nothing.
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) StepFrames(1);
        return done();
    }
    template <class TComponent>
    TComponent* InWindows(const char* name) {
        platform::scene::Node* canvas = windows().windowCanvas();
        platform::scene::Node* node = canvas ? canvas->FindChildRecursive(name) : nullptr;
        return node ? node->GetComponent<TComponent>() : nullptr;
    }
    // The cell version of Tap above hides the base's, which takes a screen point, hence the
    // qualified name.
    void TapNode(const platform::scene::Node& node) { InProcessApp::Tap(CentreOf(node)); }

    platform::Vector2 size;
};

} // namespace appscreens
