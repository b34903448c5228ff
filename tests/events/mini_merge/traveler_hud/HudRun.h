/*
 * Builds the pending stack's prop and view and the how-to panel from the stage's templates over a
 * running voyage, and gives tests the taps, screen points and counts to check them with. The
 * constructor lays out the HUD and empties the event's queue, so a test enqueues its own items and
 * calls BuildStack before or after that. BuildStack fills prop and stack, which are null until
 * then, and TapProp needs prop. The view and the run share one hint service, whose messages gather
 * in shown.
 */
#pragma once
// The traveler HUD's pending stack and how-to panel over a real voyage run
// beside the board's test scene: the stack's prop stands just below the
// board and its view sits on the HUD canvas in front of the board camera.
#include "../traveler_stage/StageRun.h"

#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"

#include "merge_screen/hints/HintMessageService.h"
#include "mini_merge/input/MiniMergeWorldTapTargets.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "orders/hints/HintMessageData.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace hudtest {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Board = Orchardy::Scripts::MiniMerge;
using MM::MiniMergePendingStackView;
using MM::MiniMergePendingStackWorldView;
using platform::Vector2;
using platform::Vector3;

struct HudRun : stagetest::StageRun {
    explicit HudRun(int width = 1080, int height = 1920) : StageRun(width, height) {
        BuildHud();
        // The voyage opens with items waiting; each test lays out its own stack.
        for (std::string id; event->queue().TryDequeue(id);) {
        }
        // The handler captures this, so the run has to stay at one address while the subscription
        // held in subs lives.
        hints->onHintMessage().Subscribe([this](const Orchardy::Scripts::Orders::HintMessageData& m) { shown.push_back(m); }).AddTo(subs);
    }

    // The empty deleter makes this a non-owning pointer: the registry belongs to the stage, so no
    // copy may be used after the run is gone.
    std::shared_ptr<const platform::scene::TemplateRegistry> templates() {
        return {&stage->templates, [](const platform::scene::TemplateRegistry*) {}};
    }

    // The prop half a row below the board's lowest cells, in front of the grid.
    MiniMergePendingStackWorldView& PlaceProp(MiniMergePendingStackWorldView& view) {
        // Starting at the largest float lets the first real cell win. The strict comparison below
        // keeps the first of several cells at the same height, so x comes from that one.
        float lowest = std::numeric_limits<float>::max(), x = 0;
        for (const auto& cell : board->state().cells()) {
            if (!cell) continue;
            const Vector3 at = boardscene::HexCoordinates::ToPosition(cell->coordinates());
            if (at.y < lowest) {
                lowest = at.y;
                x = at.x;
            }
        }
        // With the lowest cell at y = -3 the prop stands at y = -3.95, and its z is 0.5 less than
        // the grid's.
        view.node().setPosition({x, lowest - 0.95f, board->built.grid->node().position().z - 0.5f});
        return view;
    }

    // `construct` false leaves the view's collaborators to whoever injects it.
    MiniMergePendingStackView& BuildStack(MiniMergePendingStackWorldView* view = nullptr, bool withProp = true, bool construct = true) {
        // A view passed in wins over withProp. With no view and withProp false nothing is placed,
        // and the stack is set up with a null prop.
        if (!view && withProp) {
            platform::scene::Node* node = stage->templates.Instantiate(*stage->templates.Get(MM::MiniMergeTravelerStageContent::kPendingStack),
                                                                        board->scene);
            view = node->GetComponent<MiniMergePendingStackWorldView>();
        }
        if (view) prop = &PlaceProp(*view);
        platform::scene::Node* node = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kPendingStackView, *hudRoot);
        stack = node->GetComponent<MiniMergePendingStackView>();
        // Assigned ahead of the early return, so a caller that injects the collaborators itself
        // gets a view that already has its prop.
        stack->AssignWorldView(prop);
        if (!construct) return *stack;
        stack->Construct(board->Get<Board::MiniMergeFieldService>(), board->Get<Board::MiniMergeAssetResolver>(),
                         board->Get<Board::MiniMergeItemCreator>(), hints,
                         {templates(), MM::MiniMergeTravelerStageContent::kPendingStackBadge});
        stack->AssignWorldView(prop);
        stack->Setup(event);
        board->Step(2);
        return *stack;
    }

    MM::MiniMergeHowToOverlay& BuildHowTo() {
        platform::scene::Node* node = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kHowToOverlay, *hudRoot);
        howTo = node->GetComponent<MM::MiniMergeHowToOverlay>();
        // Non-owning again: the broker is a member of the world.
        howTo->Construct(std::shared_ptr<rx::MessageBroker>(&world.broker, [](rx::MessageBroker*) {}));
        howTo->Setup(event);
        board->Step(2);
        return *howTo;
    }

    // HUD rects and board points both go through the board camera, so their results are pixels of
    // one screen and can be compared.
    Vector2 ScreenOf(Vector3 world) { return board->camera().camera().WorldToScreenPoint(Vector2{world.x, world.y}); }
    Vector2 ScreenOf(const platform::ui::RectTransform& rect) {
        Vector3 corners[4];
        // Corners 0 and 2 lie on one diagonal, so their mean is the rect's centre wherever its
        // pivot is.
        rect.GetWorldCorners(corners);
        return ScreenOf((corners[0] + corners[2]) * 0.5f);
    }
    void TapProp() { board->Tap(ScreenOf(prop->node().position())); }

    // Skips null cells and cells without an item. Tests compare against a count taken before the
    // tap, because the voyage's board may already hold the same item.
    int CountOnBoard(const std::string& id) {
        int n = 0;
        for (const auto& cell : board->state().cells())
            if (cell && cell->itemReactive() && cell->itemReactive()->descriptor().id == id) ++n;
        return n;
    }

    std::shared_ptr<Orchardy::Scripts::MergeScreen::HintMessageService> hints = std::make_shared<Orchardy::Scripts::MergeScreen::HintMessageService>();
    std::vector<Orchardy::Scripts::Orders::HintMessageData> shown;
    rx::CompositeDisposable subs;
    MiniMergePendingStackWorldView* prop = nullptr;
    MiniMergePendingStackView* stack = nullptr;
    MM::MiniMergeHowToOverlay* howTo = nullptr;
};

} // namespace hudtest
