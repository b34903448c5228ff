// A set's album page drawn off screen at 1080 x 1920 while it places its nine
// stickers at once (nine animators curling their meshes, the highlight and
// the particles), as a ratio to the same page at rest, and to the page at rest
// drawn whole on a second surface each frame (what a renderer that does not
// look for changes pays; the pixels are compared at the end), all in one run.

#include "collections/album/AlbumComponents.h"
#include "collections/stickers/StickerRenderingConfig.h"
#include "collections/stickers/StickerAnimator.h"
#include "collections/stickers/StickerView.h"
#include "collections/stickers/StickerViewComponents.h"

#include "platform/core/FrameLoop.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/SoftwareDevice.h"
#include "SamePixels.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/Report.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Collections = Orchardy::Scripts::Collections;
using Clock = std::chrono::steady_clock;

// The folder comes from a path fixed at build time, so the bench finds its art whatever the
// working directory.
const std::filesystem::path kAssets = std::filesystem::path(FENNWICK_SOURCE_DIR) / "assets";

// Holds a complete small engine around one album page. Members are declared in dependency order,
// since later ones are built from references to earlier ones. The entries of views and states are
// paired by index: views[i] is always set up from states[i].
struct PageFrame {
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas sheet;
    std::shared_ptr<platform::scene::ComponentRegistry> components = std::make_shared<platform::scene::ComponentRegistry>();
    std::shared_ptr<platform::scene::TemplateRegistry> templates = std::make_shared<platform::scene::TemplateRegistry>(*components);
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device{1080, 1920};
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    // A reference into the scene manager, so it must not be used once scenes is gone.
    platform::scene::Scene& scene = scenes.CreateScene("Bench");
    std::shared_ptr<Collections::StickerRenderingConfig> rendering;
    std::vector<Collections::StickerView*> views;
    std::vector<std::shared_ptr<Collections::StickerStateData>> states;
    // Gathers the results of the atlas and both template loads; one failure keeps it false for
    // good, because each later step is combined with the earlier value.
    bool ok = false;

    PageFrame() {
        ui.MakeCurrent();
        ui.SetScreenSize({1080, 1920});
        sceneRenderer.SetUi(&ui);
        ok = sheet.Load(kAssets / "ui" / "collections" / "StickersAtlas.json", textures, 1);
        ui.SetSprites(&sheet);
        // Component types are registered before any template is loaded or instantiated, as the
        // template registry works from this same component registry.
        platform::ui::RegisterUiComponents(*components);
        platform::particles::RegisterParticleComponents(*components, &sheet);
        Collections::RegisterStickerViewComponents(*components);
        Collections::RegisterAlbumComponents(*components);
        std::ifstream in(kAssets / "ui" / "collections" / "StickerRenderingConfig.json");
        rendering = std::make_shared<Collections::StickerRenderingConfig>(
            Collections::StickerRenderingConfig::FromJsonText(std::string(std::istreambuf_iterator<char>(in), {})));
        // Gives components what they need: a sticker view gets the rendering config and the
        // templates, an animator only the config, and other types are left as they are. The lambda
        // reads both through this when it is called, so rendering must be set before the page is
        // instantiated and the struct must not move.
        templates->SetInjector([this](platform::scene::Component& component) {
            if (auto* view = dynamic_cast<Collections::StickerView*>(&component)) view->Construct(rendering, templates);
            if (auto* animator = dynamic_cast<Collections::StickerAnimator*>(&component)) animator->Construct(rendering);
        });
        ok = ok && templates->LoadFile("ui/collections/StickerAnimator", kAssets / "ui" / "collections" / "StickerAnimator.json").ok();
        const auto page = templates->LoadFile("page", kAssets / "ui" / "collections" / "pages" / "set_1.json");
        ok = ok && page.ok();
        // Returning here leaves views empty, which the benchmark checks together with ok before it
        // measures.
        if (!ok) return;
        platform::scene::Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<platform::ui::RectTransform>()->setSizeDelta({1080, 1920});
        canvas->AddComponent<platform::ui::Canvas>();
        platform::scene::Node* holder = canvas->CreateChild("PageHolder");
        holder->AddComponent<platform::ui::RectTransform>()->setSizeDelta({960, 960});
        platform::scene::Node* made = templates->Instantiate(*page.value, *holder);
        views = made->GetComponentsInChildren<Collections::StickerView>();
        for (int i = 0; i < static_cast<int>(views.size()); ++i) {
            auto state = std::make_shared<Collections::StickerStateData>();
            state->config.stickerId = "set_1_" + std::to_string(i + 1);
            // Integer division gives the nine stickers 1, 1, 2, 2, 3, 3, 4, 4 and 5 as their first
            // rarity value; the last one, i = 8, is also the only golden one.
            state->config.rarity = {1 + i / 2, i == 8 ? Collections::EStickerType::Golden : Collections::EStickerType::Basic};
            state->saveData = std::make_shared<Collections::StickerSaveData>(
                Collections::StickerSaveData{state->config.stickerId, Collections::EStickerState::ReadyToUnlock, 1});
            states.push_back(state);
        }
    }

    // Applies the prepared states to the views and runs one frame, so that this set-up frame falls
    // outside the timings that follow.
    void ShowPage() {
        for (size_t i = 0; i < views.size(); ++i) views[i]->Setup(*states[i]);
        loop.RunFrame(1.0f / 60);
    }

    // `redrawAll` also draws each frame whole on a second surface, as a renderer
    // that does not look for changes would.
    double NanosPerFrame(int frames, platform::view::FramePresenter* redrawAll = nullptr) {
        // Returns the mean wall time of a frame, so frames must be above zero. Page time moves by
        // a fixed 1/60 s per frame however long the drawing takes: 120 frames are two seconds of
        // animation on any machine.
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            loop.RunFrame(1.0f / 60);
            // Inside the timed span, so the full redraw figure contains the ordinary frame as well
            // as the second drawing.
            if (redrawAll) redrawAll->PresentFrame();
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / frames;
    }
};

void BM_SetPagePlacingNineStickersAgainstThePageAtRest(benchmark::State& state) {
    PageFrame frame;
    if (!frame.ok || frame.views.size() != 9) {
        state.SkipWithError("the page or its art did not load");
        return;
    }
    platform::render::SoftwareDevice wholeDevice{1080, 1920};
    // Shares the loop and scene renderer with the page but draws to its own surface. It is
    // declared after frame, so it is destroyed before the loop it refers to.
    platform::view::FramePresenter whole{frame.loop, frame.sceneRenderer, wholeDevice, false};
    double placingNs = 0, restNs = 0, fullNs = 0;
    for (auto _ : state) {
        frame.ShowPage();
        // Keeps the nine tasks alive until the end of the iteration, past all three measurements.
        std::vector<task::Task<void>> placings;
        for (Collections::StickerView* view : frame.views) placings.push_back(view->PlayStickerAnimation());
        // The uncurl and the shine after it: two seconds of frames.
        placingNs += frame.NanosPerFrame(120);
        // Ten frames whose time is discarded, a gap between the placing and the frames counted as
        // rest.
        frame.NanosPerFrame(10);
        restNs += frame.NanosPerFrame(120);
        // Runs last so that both surfaces end on the same frame, which the pixel comparison after
        // the loop depends on.
        fullNs += frame.NanosPerFrame(120, &whole);
    }
    // The frames redrawn by changes hold what a full redraw of the same page draws.
    const bool same = fwbench::SamePixels(frame.device, wholeDevice);
    if (!same) state.SkipWithError("the page redrawn by changes differs from a full redraw");
    // Each sum holds one per-frame mean per iteration, so the iteration count goes along with the
    // sums.
    const double n = static_cast<double>(state.iterations());
    fwbench::ReportRatio(state, {"placing_frame_ns", placingNs}, {"rest_frame_ns", restNs}, "ratio_vs_rest", n);
    fwbench::ReportRatio(state, {"placing_frame_ns", placingNs}, {"full_redraw_ns", fullNs}, "ratio_vs_full_redraw", n);
}
// The count is fixed at three because an iteration is long: 1 + 120 + 10 + 120 + 120 = 371 frames,
// or 1113 in all.
BENCHMARK(BM_SetPagePlacingNineStickersAgainstThePageAtRest)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
