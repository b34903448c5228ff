// A traveler stage frame while the travel overlay plays and while a newly
// found item flies into the book button, against the same stage at rest, in
// one run. The stage is the board's own scene over a real voyage run (the
// run's stage layout and items on the board, its door placed and open, the
// HUD root with its stage label, items bar, book button and pending stack,
// the key and travel overlays), stepped with the game's frame loop and drawn
// off screen at 1080x1920 on the software device by the game's renderer. That
// renderer redraws only what changed, so a frame at rest draws next to
// nothing; the same still stage redrawn whole every frame is measured as a
// second baseline.
#include "events/mini_merge/traveler_stage/StageRun.h"

#include "events/mini_merge/traveler/book/MiniMergeBookComponents.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"
#include "merge_screen/hints/HintMessageService.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"

#include "platform/render/SpriteAtlas.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Board = Orchardy::Scripts::MiniMerge;
using Orchardy::Scripts::MergeField::HexCoordinates;
using Clock = std::chrono::steady_clock;
using platform::Vector3;

constexpr int kRestFrames = 60;
constexpr int kFlightFrames = 60;

// The HUD draws from the stage's atlas, the book's and the kit's; the board's
// item pictures come last, for the icon that flies into the book.
struct StageSprites final : platform::render::ISpriteSource {
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        for (const platform::render::ISpriteSource* source : sources)
            if (const platform::render::Sprite* found = source ? source->FindSprite(name) : nullptr) return found;
        return nullptr;
    }
    std::vector<const platform::render::ISpriteSource*> sources;
};

struct Stage {
    stagetest::StageRun run{1080, 1920, true, true};
    platform::render::SpriteAtlas book, kit;
    StageSprites sprites;
    std::shared_ptr<Orchardy::Scripts::MergeScreen::HintMessageService> hints =
        std::make_shared<Orchardy::Scripts::MergeScreen::HintMessageService>();
    MM::MiniMergeCollectionsButton* button = nullptr;
    std::unique_ptr<MM::MiniMergeTravelerNewItemPresenter> presenter;

    Stage() {
        if (!run.stage || !run.board->content) throw std::runtime_error("the stage's or the board's content did not load");
        // The voyage opens with the key held, so the door stands open for the travel.
        run.event->GrantKey();
        run.PlaceDoor(*run.door);
        run.door->SetLocked(false);
        const auto folder = testsupport::SourceDir() / "assets";
        if (!MM::RegisterMiniMergeBookComponents(run.stage->components)) throw std::runtime_error("the book's components did not register");
        if (!book.Load(folder / "events/mini_merge/traveler/MiniMergeBookSpriteAtlas.json", run.textures) ||
            !kit.Load(folder / "ui/kit/KitSpriteAtlas.json", run.textures))
            throw std::runtime_error("the book's or the kit's atlas did not load");
        for (const char* name : {"MiniMergeCollectionsFlightIcon", "MiniMergeCollectionsButton"}) {
            const auto loaded = run.stage->templates.LoadFile(std::string("events/mini_merge/traveler/") + name,
                                                              folder / "events/mini_merge/traveler" / (std::string(name) + ".json"));
            if (!loaded.ok()) throw std::runtime_error(loaded.Describe());
        }
        run.BuildBar();
        sprites.sources = {&run.stage->sprites, &book, &kit, run.art.get()};
        run.board->ui.SetSprites(&sprites);
        BuildHudRoot();
        MM::MiniMergeTravelerNewItemPresenter::Dependencies d;
        d.run = run.event;
        d.fieldService = run.board->Get<Board::MiniMergeFieldService>();
        d.fieldState = run.board->Get<Board::MiniMergeFieldState>();
        d.itemsBar = run.bar;
        d.collectionsButton = button;
        d.grid = run.board->built.grid;
        d.broker = &run.world.broker;
        d.loop = &run.board->loop;
        presenter = std::make_unique<MM::MiniMergeTravelerNewItemPresenter>(std::move(d));
        presenter->Initialize();
        run.board->StepSeconds(2);
    }
    ~Stage() {
        if (presenter) presenter->Dispose();
    }

    std::shared_ptr<const platform::scene::TemplateRegistry> templates() {
        return {&run.stage->templates, [](const platform::scene::TemplateRegistry*) {}};
    }

    // The HUD root with its pieces under the names it looks for, as the overlay's HUD has them.
    void BuildHudRoot() {
        platform::scene::Node* root = run.stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kHud, *run.hudRoot);
        if (!root) throw std::runtime_error("no HUD root");
        run.bar->node().SetParent(root, false);
        run.bar->node().setName("ItemsBar");

        platform::scene::Node* made = run.stage->templates.Instantiate("events/mini_merge/traveler/MiniMergeCollectionsButton", *root);
        button = made ? made->GetComponent<MM::MiniMergeCollectionsButton>() : nullptr;
        if (!button) throw std::runtime_error("no book button");
        made->setName("CollectionsButton");
        button->Construct(nullptr, templates());

        platform::scene::Node* propNode = run.stage->templates.Instantiate(*run.stage->templates.Get(MM::MiniMergeTravelerStageContent::kPendingStack),
                                                                           run.board->scene);
        auto* prop = propNode->GetComponent<MM::MiniMergePendingStackWorldView>();
        PlaceBelowTheBoard(*prop);
        auto* stack = run.stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kPendingStackView, *root)
                          ->GetComponent<MM::MiniMergePendingStackView>();
        stack->node().setName("PendingStack");
        stack->Construct(run.board->Get<Board::MiniMergeFieldService>(), run.board->Get<Board::MiniMergeAssetResolver>(),
                         run.board->Get<Board::MiniMergeItemCreator>(), hints,
                         {templates(), MM::MiniMergeTravelerStageContent::kPendingStackBadge});
        stack->AssignWorldView(prop);

        auto* hud = root->GetComponent<MM::MiniMergeTravelerHudView>();
        if (!hud) throw std::runtime_error("the HUD root has no view");
        hud->Construct(run.event, nullptr);
        run.board->Step(2);
    }

    // The stack's prop half a row below the board's lowest cells, in front of the grid.
    void PlaceBelowTheBoard(MM::MiniMergePendingStackWorldView& prop) {
        float lowest = std::numeric_limits<float>::max(), x = 0;
        for (const auto& cell : run.board->state().cells()) {
            if (!cell) continue;
            const Vector3 at = HexCoordinates::ToPosition(cell->coordinates());
            if (at.y < lowest) {
                lowest = at.y;
                x = at.x;
            }
        }
        prop.node().setPosition({x, lowest - 0.95f, run.board->built.grid->node().position().z - 0.5f});
    }

    platform::render::Renderer& renderer() { return run.board->presenter->renderer(); }

    // Steps `frames` frames of the stage, each updated and drawn; nanoseconds a frame.
    double Frames(int frames, int64_t& pixels) {
        double total = 0;
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            run.board->Step(1);
            total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            pixels += renderer().LastRedraw().pixels;
        }
        return total / frames;
    }

    // The same stage at rest, every frame drawn whole.
    double FullRedrawFrames(int frames, int64_t& pixels) {
        renderer().SetRedrawChanges(false);
        const double nanos = Frames(frames, pixels);
        renderer().SetRedrawChanges(true);
        run.board->Step(2);
        return nanos;
    }

    // A book item no one has found yet, on an empty open cell, found now: its picture flies into the book button.
    bool StartDiscoveryFlight() {
        std::string id;
        for (const auto& input : MM::MiniMergeCollectionBook::Build(*run.event, false).inputs)
            for (const auto& candidate : input.itemIds)
                if (id.empty() && !run.event->IsDiscovered(candidate)) id = candidate;
        if (id.empty()) return false;
        for (const auto& cell : run.board->state().cells()) {
            if (!cell || !cell->isEmpty() || cell->stateReactive() != Orchardy::Scripts::MergeField::ECellState::Open) continue;
            if (!run.board->service().TrySpawnItem(id, std::nullopt, cell->coordinates())) return false;
            run.board->StepSeconds(1);
            run.event->MarkDiscovered(id);
            return button->flyingIcon() != nullptr;
        }
        return false;
    }

    // Plays the travel as the door presenter does after "Travel": every item view of the board spirals into the gate.
    double TravelFrames(int64_t& pixels, int& frames) {
        MM::MiniMergeTravelOverlayData data;
        for (const auto& cell : run.board->state().cells())
            if (cell && cell->itemReactive())
                if (auto* view = run.board->field()[cell->index()]) data.items.push_back(&view->node());
        data.door = run.door;
        data.camera = &run.board->camera();
        run.travelOverlay->Setup(data);
        task::Task<void> play = run.travelOverlay->PlayAsync();
        double total = 0;
        frames = 0;
        while (!play.IsCompleted() && frames < 60 * 10) {
            total += Frames(1, pixels);
            ++frames;
        }
        if (!play.IsCompletedSuccessfully()) throw std::runtime_error("the travel overlay did not finish");
        return total / frames;
    }
};

void BM_TravelerStageFrameDuringTravelAndDiscoveryOverAtRest(benchmark::State& state) {
    double rest = 0, full = 0, flight = 0, travel = 0;
    int64_t restPixels = 0, fullPixels = 0, flightPixels = 0, travelPixels = 0;
    int64_t rounds = 0, travelFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The travel hides the board's items for the next stage's reload, so every round plays a fresh stage.
        Stage stage;
        state.ResumeTiming();
        rest += stage.Frames(kRestFrames, restPixels);
        full += stage.FullRedrawFrames(kRestFrames, fullPixels);
        if (!stage.StartDiscoveryFlight()) {
            state.SkipWithError("no discovery flew into the book button");
            return;
        }
        flight += stage.Frames(kFlightFrames, flightPixels);
        if (!stage.button->flyingIcon()) {
            state.SkipWithError("the flight ended before its frames were measured");
            return;
        }
        stage.run.board->StepSeconds(1);
        int frames = 0;
        travel += stage.TravelFrames(travelPixels, frames);
        travelFrames += frames;
        ++rounds;
    }
    const double restFrames = static_cast<double>(rounds * kRestFrames);
    state.counters["frame_at_rest_ns"] = rest / rounds;
    state.counters["frame_full_redraw_ns"] = full / rounds;
    state.counters["frame_travel_ns"] = travel / rounds;
    state.counters["frame_discovery_ns"] = flight / rounds;
    state.counters["travel_ratio_vs_at_rest"] = travel / rest;
    state.counters["discovery_ratio_vs_at_rest"] = flight / rest;
    state.counters["travel_ratio_vs_full_redraw"] = travel / full;
    state.counters["discovery_ratio_vs_full_redraw"] = flight / full;
    state.counters["at_rest_pixels_per_frame"] = static_cast<double>(restPixels) / restFrames;
    state.counters["full_redraw_pixels_per_frame"] = static_cast<double>(fullPixels) / restFrames;
    state.counters["discovery_pixels_per_frame"] = static_cast<double>(flightPixels) / static_cast<double>(rounds * kFlightFrames);
    state.counters["travel_pixels_per_frame"] = static_cast<double>(travelPixels) / static_cast<double>(travelFrames);
    state.counters["travel_frames"] = static_cast<double>(travelFrames) / rounds;
}
BENCHMARK(BM_TravelerStageFrameDuringTravelAndDiscoveryOverAtRest)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
