// A traveler stage frame while the travel overlay plays and while a newly
// found item flies into the book button, against the same stage at rest, in
// one run. The stage is the board's own scene over a real voyage run (the
// run's stage layout and item pictures, every other empty cell given an item,
// its door placed and open, the HUD root with its stage label, items bar,
// book button, pending stack and how-to panel, the key and travel overlays,
// the new-item presenter), stepped with the game's frame loop and drawn
// off screen at 1080x1920 on the software device by the game's renderer. That
// renderer redraws only what changed, so a frame at rest draws next to
// nothing; the same still stage redrawn whole every frame is measured as a
// second baseline.
#include "events/mini_merge/traveler/TravelerWorld.h"
#include "mini_merge_board/BoardScene.h"

#include "events/mini_merge/traveler/book/MiniMergeBookComponents.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelOverlay.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelerStageContent.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"
#include "events/mini_merge/views/MiniMergeBoardArt.h"
#include "merge_screen/hints/HintMessageService.h"
#include "mini_merge/install/MiniMergeDebugOverlay.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/Report.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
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
    travelertest::TravelerWorld world;
    std::shared_ptr<travelertest::MiniMergeTravelerEvent> event;
    platform::render::TextureCache textures;
    std::unique_ptr<MM::MiniMergeTravelerStageContent> stage;
    // What the overlay's board draws its items with: the voyage's own pictures.
    std::unique_ptr<MM::MiniMergeBoardArt> art;
    std::unique_ptr<boardscene::BoardScene> board;
    MM::MiniMergeStageDoorWorldView* door = nullptr;
    MM::MiniMergeTravelOverlay* travelOverlay = nullptr;
    MM::MiniMergeTravelerItemsBar* bar = nullptr;
    platform::scene::Node* hudRoot = nullptr;
    platform::render::SpriteAtlas book, kit;
    StageSprites sprites;
    std::shared_ptr<Orchardy::Scripts::MergeScreen::HintMessageService> hints =
        std::make_shared<Orchardy::Scripts::MergeScreen::HintMessageService>();
    MM::MiniMergeCollectionsButton* button = nullptr;
    std::unique_ptr<MM::MiniMergeTravelerNewItemPresenter> presenter;

    Stage() {
        event = world.Make();
        world.Activate(*event, world.Run(-1, 48));
        // The voyage's key is held, so the door stands open for the travel.
        event->GrantKey();
        const auto assets = testsupport::SourceDir() / "assets";
        board = std::make_unique<boardscene::BoardScene>(1080, 1920, Board::MiniMergeTestScene::HostHook{}, false, true);
        if (!board->content) throw std::runtime_error("the board's content did not load");
        art = std::make_unique<MM::MiniMergeBoardArt>(&board->content->sprites, assets / "events/mini_merge/art",
                                                      std::shared_ptr<platform::render::TextureCache>(&board->textures, [](auto*) {}));
        // The board plays the run's own stage layout and items, as the overlay's installer sets it up.
        board->built = Board::MiniMergeTestScene::Build(
            board->scene, *board->content, nullptr,
            [this](di::Container&, Board::MiniMergeInstaller& installer) {
                const auto* layout = event->fieldData();
                installer.SetRuntimeConfig(event->skinConfig(), layout ? std::optional(*layout) : std::nullopt, event->eventId());
                installer.SetAuxItemConfigSource(event->sharedSkinConfig());
            },
            art.get());
        board->Step(2);
        // The test scene's development panel is no part of the stage.
        if (board->built.debugOverlay) board->built.debugOverlay->node().parent()->SetActive(false);
        FillHalfTheBoard();
        stage = MM::MiniMergeTravelerStageContent::Load(assets, textures);
        if (!stage) throw std::runtime_error("the stage's content did not load");
        PlaceDoor();
        if (!MM::RegisterMiniMergeBookComponents(stage->components)) throw std::runtime_error("the book's components did not register");
        if (!book.Load(assets / "events/mini_merge/traveler/MiniMergeBookSpriteAtlas.json", textures) ||
            !kit.Load(assets / "ui/kit/KitSpriteAtlas.json", textures))
            throw std::runtime_error("the book's or the kit's atlas did not load");
        for (const char* name : {"MiniMergeCollectionsFlightIcon", "MiniMergeCollectionsButton"}) {
            const auto loaded = stage->templates.LoadFile(std::string("events/mini_merge/traveler/") + name,
                                                          assets / "events/mini_merge/traveler" / (std::string(name) + ".json"));
            if (!loaded.ok()) throw std::runtime_error(loaded.Describe());
        }
        sprites.sources = {&stage->sprites, &book, &kit, art.get()};
        board->ui.SetSprites(&sprites);
        BuildHud();
        MM::MiniMergeTravelerNewItemPresenter::Dependencies d;
        d.run = event;
        d.fieldService = board->Get<Board::MiniMergeFieldService>();
        d.fieldState = board->Get<Board::MiniMergeFieldState>();
        d.itemsBar = bar;
        d.collectionsButton = button;
        d.grid = board->built.grid;
        d.broker = &world.broker;
        d.loop = &board->loop;
        presenter = std::make_unique<MM::MiniMergeTravelerNewItemPresenter>(std::move(d));
        presenter->Initialize();
        board->StepSeconds(2);
    }
    ~Stage() {
        if (presenter) presenter->Dispose();
    }

    // A stage in play: every other empty open cell holds one of the voyage's first items.
    void FillHalfTheBoard() {
        const char* const ids[] = {"mm_shell_1", "mm_pearl_1", "mm_coin_1"};
        int n = 0;
        for (const auto& cell : board->state().cells()) {
            if (!cell || !cell->isEmpty() || cell->stateReactive() != Orchardy::Scripts::MergeField::ECellState::Open) continue;
            if (n++ % 2 == 0 && !board->service().TrySpawnItem(ids[(n / 2) % 3], std::nullopt, cell->coordinates()))
                throw std::runtime_error("an item could not be put on the board");
        }
        board->StepSeconds(1);
    }

    // On the stage's door cell, half a unit in front of the grid, as the door presenter places it.
    void PlaceDoor() {
        door = stage->CreateStageDoor(board->scene);
        const auto offset = event->currentStageDoorPosition();
        if (!door || !offset) throw std::runtime_error("the stage has no door");
        const Vector3 at = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(offset->first, offset->second));
        door->node().setPosition({at.x, at.y, board->built.grid->node().position().z - 0.5f});
        door->node().SetActive(true);
        door->SetLocked(false);
        board->Step(1);
    }

    std::shared_ptr<const platform::scene::TemplateRegistry> templates() {
        return {&stage->templates, [](const platform::scene::TemplateRegistry*) {}};
    }

    // The traveler HUD on a canvas in front of the board camera, above the
    // board's own interface: the key and travel overlays, and the HUD root
    // with its pieces under the names it looks for.
    void BuildHud() {
        hudRoot = board->scene.CreateNode("TravelerHud");
        hudRoot->AddComponent<platform::ui::RectTransform>();
        auto* canvas = hudRoot->AddComponent<platform::ui::Canvas>();
        canvas->setRenderMode(platform::ui::RenderMode::ScreenSpaceCamera);
        canvas->setWorldCamera(&board->camera().camera());
        canvas->setSortingLayer(5);
        canvas->setSortingOrder(50);
        auto* scaler = hudRoot->AddComponent<platform::ui::CanvasScaler>();
        scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        if (!stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kKeyUnlockOverlay, *hudRoot))
            throw std::runtime_error("no key overlay");
        platform::scene::Node* travel = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kTravelOverlay, *hudRoot);
        travelOverlay = travel ? travel->GetComponent<MM::MiniMergeTravelOverlay>() : nullptr;
        platform::scene::Node* root = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kHud, *hudRoot);
        if (!travelOverlay || !root) throw std::runtime_error("no travel overlay or HUD root");

        platform::scene::Node* barNode = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kItemsBar, *root);
        bar = barNode ? barNode->GetComponent<MM::MiniMergeTravelerItemsBar>() : nullptr;
        if (!bar) throw std::runtime_error("no items bar");
        barNode->setName("ItemsBar");
        bar->Construct(&stage->templates, art.get());
        bar->Setup(event);

        platform::scene::Node* made = stage->templates.Instantiate("events/mini_merge/traveler/MiniMergeCollectionsButton", *root);
        button = made ? made->GetComponent<MM::MiniMergeCollectionsButton>() : nullptr;
        if (!button) throw std::runtime_error("no book button");
        made->setName("CollectionsButton");
        button->Construct(nullptr, templates());

        platform::scene::Node* propNode = stage->templates.Instantiate(*stage->templates.Get(MM::MiniMergeTravelerStageContent::kPendingStack),
                                                                           board->scene);
        auto* prop = propNode->GetComponent<MM::MiniMergePendingStackWorldView>();
        PlaceBelowTheBoard(*prop);
        auto* stack = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kPendingStackView, *root)
                          ->GetComponent<MM::MiniMergePendingStackView>();
        stack->node().setName("PendingStack");
        stack->Construct(board->Get<Board::MiniMergeFieldService>(), board->Get<Board::MiniMergeAssetResolver>(),
                         board->Get<Board::MiniMergeItemCreator>(), hints,
                         {templates(), MM::MiniMergeTravelerStageContent::kPendingStackBadge});
        stack->AssignWorldView(prop);

        platform::scene::Node* howTo = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kHowToOverlay, *root);
        if (!howTo) throw std::runtime_error("no how-to panel");
        howTo->setName("HowTo");
        howTo->GetComponent<MM::MiniMergeHowToOverlay>()->Construct(std::shared_ptr<rx::MessageBroker>(&world.broker, [](rx::MessageBroker*) {}));

        auto* hud = root->GetComponent<MM::MiniMergeTravelerHudView>();
        if (!hud) throw std::runtime_error("the HUD root has no view");
        hud->Construct(event, nullptr);
        board->Step(2);
    }

    // The stack's prop half a row below the board's lowest cells, in front of the grid.
    void PlaceBelowTheBoard(MM::MiniMergePendingStackWorldView& prop) {
        float lowest = std::numeric_limits<float>::max(), x = 0;
        for (const auto& cell : board->state().cells()) {
            if (!cell) continue;
            const Vector3 at = HexCoordinates::ToPosition(cell->coordinates());
            if (at.y < lowest) {
                lowest = at.y;
                x = at.x;
            }
        }
        prop.node().setPosition({x, lowest - 0.95f, board->built.grid->node().position().z - 0.5f});
    }

    platform::render::Renderer& renderer() { return board->presenter->renderer(); }

    // The frame just drawn, for a look at what was measured.
    void Shoot(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "fennwick-screens";
        std::filesystem::create_directories(folder);
        board->device.SavePng(folder / ("traveler_stage_bench_" + name + "_1080x1920.png"));
    }

    // Steps `frames` frames of the stage, each updated and drawn; nanoseconds a frame.
    double Frames(int frames, int64_t& pixels) {
        double total = 0;
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            board->Step(1);
            total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            pixels += renderer().LastRedraw().pixels;
        }
        return total / frames;
    }

    // The same stage at rest, every frame drawn whole (the whole screen's pixels).
    double FullRedrawFrames(int frames) {
        renderer().SetRedrawChanges(false);
        int64_t uncounted = 0;
        const double nanos = Frames(frames, uncounted);
        renderer().SetRedrawChanges(true);
        board->Step(2);
        return nanos;
    }

    // A book item no one has found yet, on an empty open cell, found now: its picture flies into the book button.
    bool StartDiscoveryFlight() {
        std::string id;
        for (const auto& input : MM::MiniMergeCollectionBook::Build(*event, false).inputs)
            for (const auto& candidate : input.itemIds)
                if (id.empty() && !event->IsDiscovered(candidate)) id = candidate;
        if (id.empty()) return false;
        for (const auto& cell : board->state().cells()) {
            if (!cell || !cell->isEmpty() || cell->stateReactive() != Orchardy::Scripts::MergeField::ECellState::Open) continue;
            if (!board->service().TrySpawnItem(id, std::nullopt, cell->coordinates())) return false;
            board->StepSeconds(1);
            event->MarkDiscovered(id);
            return button->flyingIcon() != nullptr;
        }
        return false;
    }

    // Plays the travel as the door presenter does after "Travel": every item view of the board spirals into the gate.
    double TravelFrames(int64_t& pixels, int& frames, bool shoot) {
        MM::MiniMergeTravelOverlayData data;
        for (const auto& cell : board->state().cells())
            if (cell && cell->itemReactive())
                if (auto* view = board->field()[cell->index()]) data.items.push_back(&view->node());
        data.door = door;
        data.camera = &board->camera();
        travelOverlay->Setup(data);
        task::Task<void> play = travelOverlay->PlayAsync();
        double total = 0;
        frames = 0;
        while (!play.IsCompleted() && frames < 60 * 10) {
            total += Frames(1, pixels);
            if (++frames == 54 && shoot) Shoot("travel");
        }
        if (!play.IsCompletedSuccessfully()) throw std::runtime_error("the travel overlay did not finish");
        return total / frames;
    }
};

void BM_TravelerStageFrameDuringTravelAndDiscoveryOverAtRest(benchmark::State& state) {
    double rest = 0, full = 0, flight = 0, travel = 0;
    int64_t restPixels = 0, flightPixels = 0, travelPixels = 0;
    int64_t rounds = 0, travelFrames = 0, travelled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The travel hides the board's items for the next stage's reload, so every round plays a fresh stage.
        Stage stage;
        state.ResumeTiming();
        rest += stage.Frames(kRestFrames, restPixels);
        if (rounds == 0) stage.Shoot("at_rest");
        full += stage.FullRedrawFrames(kRestFrames);
        if (!stage.StartDiscoveryFlight()) {
            state.SkipWithError("no discovery flew into the book button");
            return;
        }
        flight += stage.Frames(kFlightFrames / 2, flightPixels) / 2;
        if (rounds == 0) stage.Shoot("discovery");
        flight += stage.Frames(kFlightFrames - kFlightFrames / 2, flightPixels) / 2;
        if (!stage.button->flyingIcon()) {
            state.SkipWithError("the flight ended before its frames were measured");
            return;
        }
        stage.board->StepSeconds(1);
        int frames = 0;
        travel += stage.TravelFrames(travelPixels, frames, rounds == 0);
        travelFrames += frames;
        travelled = static_cast<int64_t>(stage.travelOverlay->flyers().size());
        ++rounds;
    }
    const double restFrames = static_cast<double>(rounds * kRestFrames);
    const double n = static_cast<double>(rounds);
    fwbench::ReportRatio(state, {"frame_travel_ns", travel}, {"frame_at_rest_ns", rest}, "travel_ratio_vs_at_rest", n);
    fwbench::ReportRatio(state, {"frame_discovery_ns", flight}, {"frame_at_rest_ns", rest}, "discovery_ratio_vs_at_rest", n);
    fwbench::ReportRatio(state, {"frame_travel_ns", travel}, {"frame_full_redraw_ns", full}, "travel_ratio_vs_full_redraw", n);
    fwbench::ReportRatio(state, {"frame_discovery_ns", flight}, {"frame_full_redraw_ns", full}, "discovery_ratio_vs_full_redraw", n);
    state.counters["at_rest_pixels_per_frame"] = static_cast<double>(restPixels) / restFrames;
    state.counters["discovery_pixels_per_frame"] = static_cast<double>(flightPixels) / static_cast<double>(rounds * kFlightFrames);
    state.counters["travel_pixels_per_frame"] = static_cast<double>(travelPixels) / static_cast<double>(travelFrames);
    state.counters["travel_frames"] = static_cast<double>(travelFrames) / rounds;
    state.counters["items_travelling"] = static_cast<double>(travelled);
}
BENCHMARK(BM_TravelerStageFrameDuringTravelAndDiscoveryOverAtRest)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
