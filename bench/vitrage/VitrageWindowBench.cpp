// A frame of the vitrage's main window while its last piece flies in and the
// picture completes (the glass's light spreading, the grand prize filling,
// the impact's particles), against a frame of the same window at rest, timed
// in the same run in alternating rounds so drift hits both alike. The window
// is made from its shipped template with the orchard picture over a run that
// reads the state from a stand-in of the event; every frame is drawn to an
// off-screen 1080x1920 surface. Goal: at most 2.

#include "events/starlight_cup/views/StarlightCupViewComponents.h"
#include "events/vitrage/IVitrageSpecialEvent.h"
#include "events/vitrage/VitrageProgressData.h"
#include "events/vitrage/views/ConcreteVitrage.h"
#include "events/vitrage/views/VitrageMainWindow.h"
#include "events/vitrage/views/VitrageViewComponents.h"

#include "core/time/TimerV2.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/widgets/WidgetComponents.h"
#include "ui/windows/WindowComponents.h"
#include "data/localization/LocalizationComponents.h"

#include "platform/particles/ParticleComponents.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/view/ViewComponents.h"
#include "support/ScreenshotWorld.h"
#include "events/vitrage_views/VitrageWindowComponents.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace VT = Orchardy::Scripts::Events::Vitrage;
namespace Core = Orchardy::Scripts::Core;
using Clock = std::chrono::steady_clock;

constexpr int kMissions = 11;

// The overlay canvas windows open on in the game.
constexpr const char* kCanvas = R"({"name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "Overlay", "sortingOrder": 100},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}]})";
// From the piece's departure to the end of the light's spread: flight 2.7 s, the
// mission's view 0.95 s, the grand prize 0.5 s, the spread 2 s.
constexpr int kFramesPerRound = 372;

// A run one mission from the end: ten pieces set, the last mission's currency in hand (or none, at rest).
struct LastMission final : VT::IVitrageSpecialEvent {
    explicit LastMission(platform::FrameLoop* loop, int32_t inHand) : runTimer(loop), bonus(loop), soon(loop), points(inHand) {
        for (int i = 0; i < kMissions; ++i) {
            VT::VitrageMissionData mission;
            mission.targetPoints = 10;
            progress.missions.push_back(mission);
        }
        for (int i = 0; i + 1 < kMissions; ++i) used.push_back(i);
        runTimer.Start(std::chrono::hours(48));
    }
    rx::ReactiveProperty<bool> active{true}, comingSoon{false}, redDot{false};
    rx::ReactiveProperty<int> mission{kMissions - 1};
    Core::TimerV2 runTimer, bonus, soon;
    rx::ReactiveProperty<int32_t> points;
    VT::VitrageProgressData progress;
    VT::VitrageConfig picture{"vitrage_orchard", "VitrageOrchardView"};
    std::vector<int32_t> used;
    int piece = kMissions - 1;

    const VT::VitrageProgressData* vitrageProgressData() const override { return &progress; }
    const VT::VitrageConfig* currentVitrageConfig() const override { return &picture; }
    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const override { return comingSoon; }
    const rx::IReadOnlyReactiveProperty<bool>& IsRedDotActiveRx() const override { return redDot; }
    const rx::IReadOnlyReactiveProperty<int>& currentMissionIndex() const override { return mission; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentPoints() const override { return points; }
    const std::vector<int32_t>& usedPieces() const override { return used; }
    bool isHowToShown() const override { return true; }
    void isHowToShown(bool) override {}
    Core::ITimer* timer() override { return &runTimer; }
    Core::ITimer* bonusTimer() override { return &bonus; }
    Core::ITimer* comingSoonTimer() override { return &soon; }
    int GetCurrentPieceIndex() override { return piece; }
    int GetNextRandomPiece() override { return piece = -1; }
    task::Task<void> CompleteCurrentMission(int usedShardIndex) override {
        points.SetValue(0);
        used.push_back(usedShardIndex);
        co_return;
    }
    task::Task<void> CompleteEvent(bool) override { co_return; }
    void BindMergeScreen(std::shared_ptr<const Orchardy::Scripts::MergeField::IReadOnlyMergeFieldState>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IMergeFieldService>,
                         std::shared_ptr<Orchardy::Scripts::Orders::IItemStorageService>,
                         std::shared_ptr<Orchardy::Scripts::Orders::IOrdersService>) override {}
    void UnbindMergeScreen() override {}
};

struct WindowWorld : testsupport::ScreenshotWorld {
    explicit WindowWorld(int32_t inHand) : ScreenshotWorld(1080, 1920), vitrage(std::make_shared<LastMission>(&loop, inHand)) {
        vitragetest::RegisterVitrageWindowComponents(*components, &sprites);
        Core::RegisterWindowComponents(*components);
        Core::RegisterLocalizationComponents(*components);
        platform::scene::Node* canvas = Spawn("Canvas", kCanvas);
        platform::scene::Node* made = SpawnFile(testsupport::SourceDir() / "assets" / "events" / "vitrage" / "VitrageMainWindow.json");
        window = made ? made->GetComponent<VT::VitrageMainWindow>() : nullptr;
        if (!window || !canvas) return;
        made->SetParent(canvas, false);
        window->Construct(vitrage, nullptr);
        window->SetPictureLoader([this](const std::string& assetRef, platform::scene::Node& parent) -> VT::ConcreteVitrage* {
            const auto loaded = templates.LoadFile(assetRef, testsupport::SourceDir() / "assets" / "events" / "vitrage" / "pictures" /
                                                                  (assetRef + ".json"));
            platform::scene::Node* picture = loaded.ok() ? templates.Instantiate(*loaded.value, parent) : nullptr;
            return picture ? picture->GetComponent<VT::ConcreteVitrage>() : nullptr;
        });
        window->Setup(VT::VitrageMainWindowData{});
        window->OnShowed();
    }
    // The frames of one round, from the window's opening, drawn as the game draws them.
    double Round() {
        const int64_t drawnBefore = presenter.framesPresented();
        const auto started = Clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) loop.RunFrame(1.0 / 60);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        drawn = presenter.framesPresented() - drawnBefore;
        return seconds;
    }
    int64_t drawn = 0;
    std::shared_ptr<LastMission> vitrage;
    VT::VitrageMainWindow* window = nullptr;
};

void BM_VitrageWindowMidCompletion(benchmark::State& bench) {
    double activeSeconds = 0, restSeconds = 0;
    for (auto _ : bench) {
        double active = 0;
        {
            WindowWorld world(10);
            if (!world.window) {
                bench.SkipWithError("the window was not made");
                return;
            }
            // The bar fills first; the round starts as the piece sets off.
            for (int i = 0; i < 92; ++i) world.loop.RunFrame(1.0 / 60);
            if (!world.window->isFlowRunning()) bench.SkipWithError("the last mission did not start");
            active = world.Round();
            if (world.drawn < kFramesPerRound) bench.SkipWithError("frames were not drawn");
        }
        double rest = 0;
        {
            WindowWorld world(0);
            for (int i = 0; i < 92; ++i) world.loop.RunFrame(1.0 / 60);
            rest = world.Round();
        }
        activeSeconds += active;
        restSeconds += rest;
        bench.SetIterationTime(active / kFramesPerRound);
    }
    bench.counters["ratio_to_rest"] = restSeconds > 0 ? activeSeconds / restSeconds : 0;
    const double frames = static_cast<double>(bench.iterations()) * kFramesPerRound;
    bench.counters["frame_ms_completing"] = frames > 0 ? 1000 * activeSeconds / frames : 0;
    bench.counters["frame_ms_at_rest"] = frames > 0 ? 1000 * restSeconds / frames : 0;
}

} // namespace

BENCHMARK(BM_VitrageWindowMidCompletion)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
