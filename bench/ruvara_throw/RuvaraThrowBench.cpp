// One frame of the merge screen while Queen Ruvara's chest throws five items
// along their arcs with their trails and landing bursts, against the same
// screen at rest, measured in the same run. The app boots to gameplay over its
// local stand-ins, the story's step starts the chain and the queen's card
// comes in; each round the queen opens her chest and throws five of the
// field's own items back into their cells (a full board keeps its items, so
// every round finds the same five).

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"
#include "support/Frames.h"
#include "support/Report.h"

#include "events/ruvara/RuvaraFlightFxPool.h"
#include "events/ruvara/RuvaraQueenAvatarAnimator.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/views/ItemView.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/IOrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "story/service/IStoryService.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Orders = Orchardy::Scripts::Orders;
namespace Ruvara = Orchardy::Scripts::Events::Ruvara;
constexpr int kThrows = 5;

struct QueenOnScreen {
    appscreens::InProcessApp app{{1080, 1920}};
    di::Container* scene = nullptr;
    Ruvara::RuvaraQueenAvatarAnimator* queen = nullptr;

    QueenOnScreen() {
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        fwbench::OpenMergeScreen(app);
        scene = app.engine.scenes().activeScene()->containerAs<di::Container>().get();
        task::Task<void> chapter = app.boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>()->EnqueueChapter("story_ruvara_arrival");
        for (int frame = 0; frame < 1200 && !queen; ++frame) {
            app.StepFrames(1);
            queen = FindQueen();
        }
        if (!queen) throw std::runtime_error("the queen's card did not come in");
        queen->PrewarmFlightFx(scene->Resolve<Ruvara::RuvaraFlightFxPool>());
        app.StepFrames(120);
    }
    ~QueenOnScreen() { app.EndRun(); }

    Ruvara::RuvaraQueenAvatarAnimator* FindQueen() {
        auto panel = scene->TryResolve<Orders::OrdersPanelView>();
        if (!panel) return nullptr;
        for (const auto& [id, order] : scene->Resolve<Orders::IOrdersService>()->ordersRx()) {
            Orders::IOrderView* view = nullptr;
            if (order && order->clientId() == "RuvaraQueen" && panel->TryGetOrderView(id, view))
                if (auto* card = dynamic_cast<platform::scene::Component*>(view))
                    return card->node().GetComponentInChildren<Ruvara::RuvaraQueenAvatarAnimator>(true);
        }
        return nullptr;
    }
    // Five of the field's items, each thrown from the chest back into its own cell.
    void Throw(int index) {
        auto* field = app.engine.scenes().activeScene()->Find("MergeScreenScene")->Find("MergeFieldView")->GetComponent<Orchardy::Scripts::MergeScreen::MergeFieldView>();
        int seen = 0;
        for (const auto& cell : scene->Resolve<Field::MergeFieldState>()->cells()) {
            if (!cell || !cell->hasItem()) continue;
            Orchardy::Scripts::MergeScreen::ItemView* view = field->Item(cell->index());
            if (!view || seen++ != index) continue;
            view->node().setPosition(queen->chestAnchorPosition());
            queen->PlayFlight(*view, *cell, view->node().position(), [] {});
            return;
        }
    }
};

double FrameNanos(QueenOnScreen& screen, int frames) { return fwbench::MeanFrameNanos(screen.app, frames); }

void BM_MergeScreenFrameWhileTheQueenThrowsFive(benchmark::State& state) {
    QueenOnScreen screen;
    double throwing = 0, resting = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        resting += FrameNanos(screen, 60);
        int thrown = 0;
        task::Task<void> open = screen.queen->PlayChestOpen(kThrows, [&screen, &thrown] { screen.Throw(thrown++); });
        // The opening, then the throws and their flights: 0.1 s after the open and 0.4 s apart, each 0.45 s long.
        screen.app.StepFrames(66);
        throwing += FrameNanos(screen, 120);
        screen.app.StepFrames(60);
        if (thrown != kThrows) throw std::runtime_error("the queen did not throw five items");
        ++rounds;
    }
    fwbench::ReportRatio(state, {"frame_throwing_ns", throwing}, {"frame_at_rest_ns", resting}, "ratio_vs_at_rest", static_cast<double>(rounds));
}
BENCHMARK(BM_MergeScreenFrameWhileTheQueenThrowsFive)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
