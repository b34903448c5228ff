// One idle frame of the tower screen as the player sees it: the app booted to
// gameplay over its local stand-ins, the opening chapters played, nothing
// moving but the idle animations; the game's side of the frame and its
// software drawing at 1080x1920. Reported as a ratio to the tower's own
// sprites blitted bare onto the same surface (each sprite's texture region to
// its screen rectangle), measured in the same run. Goal: at most 2.

#include "app_screens/InProcessApp.h"

#include "tower/camera/TowerCameraController.h"
#include "tower/view/TowerView.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SpriteRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

namespace Tower = Orchardy::Scripts::Tower;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

struct Placed {
    const platform::render::Sprite* sprite;
    SDL_Rect destination;
};

struct IdleTower {
    appscreens::InProcessApp app{{kWidth, kHeight}};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    std::vector<Placed> placed;

    IdleTower() {
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        app.StepFrames(120);
        auto* view = app.engine.scenes().FindFirstObjectOfType<Tower::TowerView>();
        if (!view || !view->_cameraController) throw std::runtime_error("no tower view with its camera");
        PlaceSprites(view->_cameraController->node().GetComponent<platform::view::Camera>()->camera());
    }
    ~IdleTower() { app.EndRun(); }

    // Every sprite the tower draws, where the tower camera puts it on the screen.
    void PlaceSprites(const platform::render::OrthographicCamera& camera) {
        const float pixelsPerUnit = kHeight / (2 * camera.orthographicSize);
        for (platform::view::SpriteRenderer* renderer : app.engine.scenes().FindObjectsOfType<platform::view::SpriteRenderer>()) {
            if (!renderer->enabled() || !renderer->sprite().IsValid()) continue;
            const platform::render::Sprite& sprite = renderer->sprite();
            const platform::Vector3 at = renderer->node().position();
            const platform::Vector3 scale = renderer->node().lossyScale();
            const platform::Vector2 size{sprite.Size().x * scale.x * pixelsPerUnit, sprite.Size().y * scale.y * pixelsPerUnit};
            const platform::Vector2 screen = camera.WorldToScreenPoint({at.x, at.y});
            placed.push_back({&sprite, {static_cast<int>(screen.x - size.x / 2), static_cast<int>(kHeight - screen.y - size.y / 2),
                                        static_cast<int>(size.x), static_cast<int>(size.y)}});
        }
    }
};

double BareBlitNanos(IdleTower& tower, int frames) {
    SDL_Surface* target = tower.device.Surface();
    for (const Placed& p : tower.placed) SDL_SetSurfaceBlendMode(p.sprite->texture->Pixels(), SDL_BLENDMODE_BLEND);
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_FillRect(target, nullptr, 0);
        for (const Placed& p : tower.placed) {
            SDL_Rect source{static_cast<int>(p.sprite->rect.x), static_cast<int>(p.sprite->rect.y),
                            static_cast<int>(p.sprite->rect.width), static_cast<int>(p.sprite->rect.height)};
            SDL_Rect destination = p.destination;
            SDL_BlitScaled(p.sprite->texture->Pixels(), &source, target, &destination);
        }
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / frames;
}

void BM_IdleTowerFrameAgainstItsSpritesDrawnBare(benchmark::State& state) {
    IdleTower tower;
    if (tower.placed.empty()) {
        state.SkipWithError("the tower draws no sprites");
        return;
    }
    platform::view::FramePresenter presenter{tower.app.loop, tower.app.engine.sceneRenderer(), tower.device};
    tower.app.StepFrames(10);
    constexpr int kFrames = 30;
    double frame = 0, bare = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        tower.app.StepFrames(kFrames);
        frame += std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFrames;
        bare += BareBlitNanos(tower, kFrames);
        ++rounds;
    }
    state.counters["frame_ns"] = frame / rounds;
    state.counters["bare_sprites_ns"] = bare / rounds;
    state.counters["ratio_vs_bare_sprites"] = frame / bare;
    state.counters["sprites"] = static_cast<double>(tower.placed.size());
}
BENCHMARK(BM_IdleTowerFrameAgainstItsSpritesDrawnBare)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
BENCHMARK_MAIN();
