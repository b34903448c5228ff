// The headless bot on the merge screen of a board of 1000 open orders,
// against the same run on a board of 10: two games booted in this process to
// the merge screen, each board filled with open orders, then the bot's look
// before each frame and the frame itself, frame by frame, both boards in
// turn. Reported: the bot's time per frame on each board and the ratio of
// 1000 to 10 (goal: under 2), with the whole frame's ratio beside it. The
// two games run one after the other (one game at a time in a process), each
// after frames that let its board settle.

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"

#include "bot/Bot.h"
#include "bot/GameClock.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "ui/windows/IWindowService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kFrames = 240;
constexpr double kGoalRatio = 2.0;

struct BoardRun {
    explicit BoardRun(int openOrders) {
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        CloseRewardWindows();
        fwbench::OpenMergeScreen(app);
        app.StepFrames(60);
        auto orders = scene().Resolve<Orchardy::Scripts::Orders::IOrdersService>();
        std::string client;
        for (const auto& [id, order] : orders->ordersRx())
            if (order) client = order->clientId();
        for (int i = static_cast<int>(orders->ordersRx().Count()); i < openOrders; ++i)
            orders->CreateCustomOrder({"PlantItem3"}, client, "bench", -1, false);
        app.StepFrames(60);
        sink = std::fopen("/dev/null", "w");
        bot::Bot::Setup setup;
        setup.project = &app.boot->container();
        setup.scenes = &app.engine.scenes();
        setup.input = &app.backend;
        setup.clock = &clock;
        setup.out = sink;
        // As the game's run hands them over: the consent form and the purchase sheet are looked for only while shown.
        if (app::LocalPlatform* local = app.engine.localPlatform()) {
            setup.ads = &local->ads();
            setup.store = &local->store();
        }
        player = std::make_unique<bot::Bot>(setup);
    }
    ~BoardRun() {
        player.reset();
        app.EndRun();
        if (sink) std::fclose(sink);
    }

    di::Container& scene() { return *app.engine.scenes().activeScene()->containerAs<di::Container>(); }
    void CloseRewardWindows() {
        auto windows = app.boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>();
        windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
        windows->CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
    }

        // Frames that settle the board before the measured ones.
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            player->BeforeFrame();
            app.StepFrames(1);
        }
    }

    // One frame: the bot's look, then the frame; the time of each is added up.
    void Frame() {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        player->BeforeFrame();
        const auto looked = Clock::now();
        app.StepFrames(1);
        botSeconds += std::chrono::duration<double>(looked - start).count();
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }

    appscreens::InProcessApp app{{540, 960}};
    bot::GameClock clock;
    std::FILE* sink = nullptr;
    std::unique_ptr<bot::Bot> player;
    double botSeconds = 0, frameSeconds = 0;
};

struct Measured {
    double botSeconds = 0, frameSeconds = 0;
    size_t orders = 0;
};

Measured Measure(int openOrders) {
    BoardRun run(openOrders);
    run.Settle();
    for (int i = 0; i < kFrames; ++i) run.Frame();
    return {run.botSeconds, run.frameSeconds,
            fwbench::OnMergeScreen(run.app) ? run.scene().Resolve<Orchardy::Scripts::Orders::IOrdersService>()->ordersRx().Count() : 0};
}

void BM_BotWithThousandOpenOrders(benchmark::State& state) {
    Measured small, big;
    for (auto _ : state) {
        small = Measure(10);
        big = Measure(1000);
    }
    const double ratio = big.botSeconds / small.botSeconds;
    state.counters["bot_us_10"] = small.botSeconds / kFrames * 1e6;
    state.counters["bot_us_1000"] = big.botSeconds / kFrames * 1e6;
    state.counters["bot_ratio"] = ratio;
    state.counters["frame_ratio"] = big.frameSeconds / small.frameSeconds;
    // The game's own frame beside the bot's look: what a thousand order cards cost the game itself.
    state.counters["frame_us_10"] = small.frameSeconds / kFrames * 1e6;
    state.counters["frame_us_1000"] = big.frameSeconds / kFrames * 1e6;
    state.counters["bot_share_of_frame_1000"] = big.botSeconds / big.frameSeconds;
    state.counters["orders_1000"] = static_cast<double>(big.orders);
    state.counters["ratio_vs_goal"] = ratio / kGoalRatio;
    if (big.orders < 1000) state.SkipWithError("the big board did not hold its 1000 orders to the end");
}

BENCHMARK(BM_BotWithThousandOpenOrders)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
