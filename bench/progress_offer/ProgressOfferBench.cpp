// The traveler's progress offer window with a ladder of 20 rows, every row
// found and the ticket bought, so each row's free and VIP claim buttons
// breathe: frames while the ladder scrolls from top to bottom and back,
// against the same window still (frames of no time, so nothing moves), in one
// run and in alternating rounds. The window is the shipped template on a phone
// screen's canvas, drawn off screen at 1080x1920 on the software device by
// the game's renderer. That renderer redraws only what changed, so a still
// frame draws nothing; the still window redrawn whole every frame is measured
// as a second baseline.
#include "events/mini_merge/traveler_offers/OffersWorld.h"

#include "events/mini_merge/traveler/MiniMergeProgressOfferState.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindow.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindowData.h"

#include "core/save/ISaveService.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Rewards = Orchardy::Scripts::Rewards;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 20;
constexpr int kFramesPerRound = 60;

// A run far along: every row found, none claimed, the ticket bought. The
// bench never taps, so nothing is claimed or bought.
struct FoundLadder final : MM::IMiniMergeProgressOfferService {
    FoundLadder() {
        for (int i = 1; i <= kRows; ++i) {
            const std::string id = "mm_shell_" + std::to_string(i);
            config.rows.push_back({id, Rewards::RewardData("CoinCurrency", 10 * i, "CoinCurrency"), Rewards::RewardData("GemCurrency", i, "GemCurrency")});
            found.insert(id);
        }
    }
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    rx::Observable<rx::Unit> changedRx() const override { return changed.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const override { return claimable; }
    const Orchardy::Scripts::Core::IReadOnlyTimer* timer() const override { return nullptr; }
    const MM::MiniMergeProgressOfferConfig& currentConfig() const override { return config; }
    bool isTicketBought() const override { return true; }
    bool isBuying() const override { return false; }
    std::vector<offerstest::Row> GetRowStates() const override { return MM::MiniMergeProgressOfferState::Evaluate(config.rows, found, {}, {}, true); }
    std::shared_ptr<Rewards::IRewardPromise> Claim(const std::string&, bool) override { return nullptr; }
    std::vector<Claimed> ClaimAll(bool) override { return {}; }
    std::vector<std::string> TakeNewlyUnlocked() override { return {}; }
    task::Task<bool> BuyTicket(std::string) override { return task::FromResult(false); }
    std::string GetTicketPrice() const override { return "$4.99"; }
    std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string&, int32_t, const IsDiscovered&) override { return {}; }

    rx::ReactiveProperty<bool> active{true};
    rx::Subject<rx::Unit> changed;
    rx::ReactiveProperty<int> claimable{2 * kRows};
    MM::MiniMergeProgressOfferConfig config;
    MM::MiniMergeProgressOfferState::Ids found;
};

struct NoPresentation final : Rewards::IRewardPresentationService {
    void PresentAndGrant(const std::vector<std::shared_ptr<Rewards::IRewardPromise>>&, const Rewards::StartPositions&, bool, bool) override {}
    Rewards::IRewardPromise& PresentAndGrant(const std::shared_ptr<Rewards::IRewardPromise>& promise, platform::Vector2, bool) override {
        return *promise;
    }
    task::Task<void> Collect(const std::shared_ptr<Rewards::IRewardPromise>&, platform::Vector2) override { return task::CompletedTask(); }
    void RegisterAnimationSource(const Rewards::IRewardPromise&, platform::Vector2) override {}
    void RegisterAnimationSources(const Rewards::StartPositions&) override {}
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<Rewards::IRewardPromise>&) override { return task::CompletedTask(); }
    void RegisterAnchor(Rewards::IRewardCollector&) override {}
    void UnregisterAnchor(Rewards::IRewardCollector&) override {}
    Rewards::IRewardCollector* GetAnchorForReward(const std::string&) const override { return nullptr; }
};

struct NoSaves final : Orchardy::Scripts::Core::ISaveService {
    using Reason = Orchardy::Scripts::Core::ESaveLoadReason;
    void LoadAndRegister(const Orchardy::Scripts::Core::Resolver&) override {}
    void SaveAllAndUnregister(const Orchardy::Scripts::Core::Resolver&) override {}
    void Save(Orchardy::Scripts::Core::IPersistent&, Reason) override {}
    void SaveAll(Reason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Reason> onBeforeCommit() const override { return {}; }
    rx::Observable<Reason> onSaved() const override { return {}; }
};

struct OpenLadder : offerstest::OffersWorld {
    MM::MiniMergeProgressOfferWindow* window = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;

    OpenLadder() : OffersWorld(1080, 1920) {
        window = Make<MM::MiniMergeProgressOfferWindow>("MiniMergeProgressOfferWindow");
        if (!window) throw std::runtime_error("the progress offer window did not open");
        window->node().GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
        window->Construct(std::make_shared<FoundLadder>(), std::make_shared<NoPresentation>(), std::make_shared<NoSaves>(), nullptr, shared);
        MM::MiniMergeProgressOfferWindowData data;
        data.openSource = "mini_merge_progress_offer_badge";
        window->Setup(data);
        // The opening plays and the ladder settles where it scrolled to.
        Seconds(4);
        scroll = window->scrollRect();
        if (!scroll || window->rows().size() != kRows) throw std::runtime_error("the window has no ladder of " + std::to_string(kRows) + " rows");
        if (Breathing() != 2 * kRows) throw std::runtime_error("only " + std::to_string(Breathing()) + " claim buttons breathe");
    }

    int Breathing() const {
        int n = 0;
        for (const auto& row : window->rows())
            if (auto* view = row.get())
                n += (view->free().button && view->free().button->isBreathing()) + (view->paid().button && view->paid().button->isBreathing());
        return n;
    }

    platform::render::Renderer& renderer() { return presenter.renderer(); }

    // With `scrolling`, the ladder runs from top to bottom and back once a round
    // as time goes on; without, frames of no time, so nothing moves.
    double FrameNanos(bool scrolling, int64_t& pixels) {
        double total = 0;
        for (int i = 0; i < kFramesPerRound; ++i) {
            if (scrolling) scroll->setVerticalNormalizedPosition(0.5f + 0.5f * std::cos(6.2831853f * static_cast<float>(i) / kFramesPerRound));
            const auto start = Clock::now();
            loop.RunFrame(scrolling ? 1.0 / 60 : 0.0);
            total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            pixels += renderer().LastRedraw().pixels;
        }
        return total / kFramesPerRound;
    }

    double FullRedrawNanos(int64_t& pixels) {
        renderer().SetRedrawChanges(false);
        const double nanos = FrameNanos(false, pixels);
        renderer().SetRedrawChanges(true);
        loop.RunFrame(0.0);
        return nanos;
    }
};

void BM_ProgressOfferLadderOfTwentyScrollingWhileEveryButtonBreathesOverStill(benchmark::State& state) {
    OpenLadder screen;
    double scrolling = 0, still = 0, full = 0;
    int64_t scrollingPixels = 0, stillPixels = 0, fullPixels = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        scrolling += screen.FrameNanos(true, scrollingPixels);
        screen.scroll->setVerticalNormalizedPosition(1);
        screen.loop.RunFrame(1.0 / 60);
        still += screen.FrameNanos(false, stillPixels);
        full += screen.FullRedrawNanos(fullPixels);
        ++rounds;
    }
    if (screen.Breathing() != 2 * kRows) state.SkipWithError("the claim buttons stopped breathing");
    const double frames = static_cast<double>(rounds * kFramesPerRound);
    state.counters["frame_scrolling_ns"] = scrolling / rounds;
    state.counters["frame_still_ns"] = still / rounds;
    state.counters["frame_full_redraw_ns"] = full / rounds;
    state.counters["ratio_vs_still"] = scrolling / still;
    state.counters["ratio_vs_full_redraw"] = scrolling / full;
    state.counters["scrolling_pixels_per_frame"] = static_cast<double>(scrollingPixels) / frames;
    state.counters["still_pixels_per_frame"] = static_cast<double>(stillPixels) / frames;
    state.counters["full_redraw_pixels_per_frame"] = static_cast<double>(fullPixels) / frames;
    state.counters["breathing_buttons"] = screen.Breathing();
}
BENCHMARK(BM_ProgressOfferLadderOfTwentyScrollingWhileEveryButtonBreathesOverStill)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

BENCHMARK_MAIN();
