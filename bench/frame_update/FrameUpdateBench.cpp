// One frame update of a busy scene (5000 nodes, 500 running tweens, layout
// groups resized every frame, animated skeletons), transforms composed as a
// renderer would read them, as a ratio to a bare pass that only composes the
// same 5000 transforms from flat arrays, and as a fraction of a 60 fps frame.

#include "platform/core/FrameLoop.h"
#include "platform/math/Affine2D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/Report.h"
#include "support/Timing.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// The whole tracked count, interface and skeletons included. BuildWorld fills up to it, and the
// benchmark skips with an error on any other number.
constexpr int kNodes = 5000;
// Includes the width tween of each layout row; BuildWorld adds the rest.
constexpr int kTweens = 500;
constexpr int kLayoutRows = 10;
constexpr int kRowItems = 10;
constexpr int kSkeletons = 20;
constexpr int kWorldGroups = 50;
// About 16.67 million ns, so the goal of a sixteenth is roughly 1.04 ms.
constexpr double kFrameNanos = 1e9 / 60.0;

using Clock = std::chrono::steady_clock;
using fwbench::NanosPerIteration;
using platform::scene::Node;

// A node's local transform as Track found it. The parent is an index into the same vector, or -1
// for none, and is smaller than the node's own index.
struct FlatTransform {
    int parent;
    platform::Vector2 position;
    float rotation;
    platform::Vector2 scale;
};

// The same hierarchy as plain arrays: each world matrix is its parent's
// times its own local TRS, parents first.
double BaselineNanos(const std::vector<FlatTransform>& flat, benchmark::IterationCount iterations) {
    // Allocated before the clock starts, so the baseline times only the arithmetic.
    std::vector<platform::Affine2D> world(flat.size());
    float wobble = 0;
    const auto start = Clock::now();
    for (benchmark::IterationCount it = 0; it < iterations; ++it) {
        // Turns every node a little further on each pass, so no pass repeats the matrices of the
        // one before.
        wobble += 0.001f;
        for (size_t i = 0; i < flat.size(); ++i) {
            const FlatTransform& t = flat[i];
            const platform::Affine2D local = platform::Affine2D::TRS(t.position, t.rotation + wobble, t.scale);
            // Reads the parent's matrix of this same pass, which holds only because parents come
            // earlier in the array.
            world[i] = t.parent < 0 ? local : world[static_cast<size_t>(t.parent)] * local;
        }
        // Without these two the compiler could drop matrices that nobody reads.
        benchmark::DoNotOptimize(world.data());
        benchmark::ClobberMemory();
    }
    const auto end = Clock::now();
    return NanosPerIteration(start, end, iterations);
}

struct BusyScene {
    platform::FrameLoop loop;
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    std::vector<Node*> nodes;
    std::vector<FlatTransform> flat;
    // Each float has its own allocation, so the raw pointer its tween holds stays good when the
    // vector grows.
    std::vector<std::unique_ptr<float>> widths;

    // BuildWorld has to come last, as it fills whatever the other two leave of the 5000.
    BusyScene() {
        ui.MakeCurrent();
        ui.SetScreenSize({540, 960});
        platform::scene::Scene& scene = scenes.CreateScene("Busy");
        BuildInterface(scene);
        BuildSkeletons(scene);
        BuildWorld(scene);
        // Settle the first layout and start every tween.
        loop.Step(2);
    }

    // Call it once the node has its place and after its parent was tracked: an unknown parent
    // gives -1, and the baseline would treat the node as a root. The search over all nodes is slow
    // but runs only while the scene is built, outside the timing.
    void Track(Node* node) {
        int parent = -1;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i] == node->parent()) parent = static_cast<int>(i);
        }
        const platform::Vector3 p = node->localPosition(), s = node->localScale();
        // Both vectors grow together, so an index means the same node in each.
        flat.push_back({parent, {p.x, p.y}, node->localRotation(), {s.x, s.y}});
        nodes.push_back(node);
    }

    // Rows of icons whose widths are tweened, so their groups lay out every frame.
    void BuildInterface(platform::scene::Scene& scene) {
        Node* root = scene.CreateNode("Canvas");
        root->AddComponent<platform::ui::RectTransform>();
        root->AddComponent<platform::ui::Canvas>();
        Track(root);
        for (int r = 0; r < kLayoutRows; ++r) {
            Node* row = root->CreateChild("Row");
            auto* rect = row->AddComponent<platform::ui::RectTransform>();
            rect->setSizeDelta({400, 60});
            // Rows are 60 high and 64 apart, running from 300 down to 300 - 9 * 64 = -276.
            rect->setAnchoredPosition({0, 300.0f - r * 64});
            row->AddComponent<platform::ui::HorizontalLayoutGroup>()->setSpacing(4);
            Track(row);
            for (int i = 0; i < kRowItems; ++i) {
                Node* item = row->CreateChild("Icon");
                item->AddComponent<platform::ui::RectTransform>();
                item->AddComponent<platform::ui::Image>();
                Track(item);
            }
            widths.push_back(std::make_unique<float>(400.0f));
            float* width = widths.back().get();
            // The width swings between 400 and 300 without end, 0.7 seconds each way.
            platform::tween::To<float>([width] { return *width; },
                                       [width, rect](float w) {
                                           *width = w;
                                           // Resizing the row through its rect is what gives its
                                           // layout group work.
                                           rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, w);
                                       },
                                       300.0f, 0.7f)
                .SetLoops(-1, platform::tween::LoopType::Yoyo);
        }
    }

    void BuildSkeletons(platform::scene::Scene& scene) {
        auto loaded = platform::skeleton::SkeletonJson::LoadFile(FENNWICK_SOURCE_DIR "/assets/skeletons/chest.json");
        // With no skeleton data no chests are made, and BuildWorld makes up the count with plain
        // items.
        if (!loaded.data) return;
        // The chests share one set of data and mixes; each has its own animation state.
        auto mixes = std::make_shared<platform::skeleton::AnimationStateData>(loaded.data);
        for (int i = 0; i < kSkeletons; ++i) {
            Node* node = scene.CreateNode("Chest");
            // Five to a row by whole-number division: chest 7 stands at (2, 1).
            node->setLocalPosition({static_cast<float>(i % 5), static_cast<float>(i / 5), 0});
            auto* chest = node->AddComponent<platform::skeleton::SkeletonAnimation>();
            // The state is touched only if Initialize succeeds, but the node is tracked either
            // way.
            if (chest->player().Initialize(loaded.data, mixes, nullptr)) chest->state()->SetAnimation(0, "idle", true);
            Track(node);
        }
    }

    // The rest of the nodes in groups under the world root; every tenth one
    // moves or spins endlessly, so the tween count reaches 500.
    void BuildWorld(platform::scene::Scene& scene) {
        // With the chests loaded, 1 canvas, 10 rows, 100 icons and 20 chests leave 4869. That is
        // 97 a group with 19 over: a group node and 96 items, and 115 items in the last group.
        const int remaining = kNodes - static_cast<int>(nodes.size());
        const int perGroup = remaining / kWorldGroups;
        // The row widths are already running, so the count starts from them.
        int tweens = kLayoutRows;
        for (int g = 0; g < kWorldGroups; ++g) {
            Node* group = scene.CreateNode("Group");
            group->setLocalPosition({static_cast<float>(g % 10), static_cast<float>(g / 10), 0});
            Track(group);
            // The group node counts; the last group takes what the division left.
            const int children = perGroup - 1 + (g == kWorldGroups - 1 ? remaining % kWorldGroups : 0);
            for (int c = 0; c < children; ++c) {
                Node* child = group->CreateChild("Item");
                child->setLocalPosition({c * 0.1f, 0, 0});
                child->setLocalRotation(static_cast<float>(c));
                Track(child);
                // 96 items give ten tweens a group (0, 10 and so on to 90). With the 10 rows, 49
                // groups reach 500, and the last group stands still.
                if (tweens < kTweens && c % 10 == 0) {
                    // Multiples of 20 move up and down and the other tens spin, five of each in a
                    // group.
                    if (c % 20 == 0)
                        platform::tween::DOLocalMoveY(child, 1, 0.5f).SetLoops(-1, platform::tween::LoopType::Yoyo);
                    else
                        platform::tween::DOLocalRotate(child, 360, 2).SetRelative().SetLoops(-1, platform::tween::LoopType::Incremental);
                    ++tweens;
                }
            }
        }
    }

    // What the renderer reads after the update: every node's world matrix.
    void ComposeTransforms() {
        float sum = 0;
        // Adding up one value of each matrix gives the reads a result the compiler has to keep.
        for (Node* node : nodes) sum += node->worldMatrix().tx;
        benchmark::DoNotOptimize(sum);
    }
};

void BM_FrameUpdate5000Nodes500Tweens(benchmark::State& state) {
    BusyScene scene;
    // The ratio is only fair if the scene and the flat copy hold the full 5000, so any other count
    // ends the benchmark here.
    if (scene.nodes.size() != static_cast<size_t>(kNodes)) {
        state.SkipWithError("the scene did not reach 5000 nodes");
        return;
    }
    // Read before the timed loop, so it tells how many tweens were running as the measurement
    // began.
    const size_t tweensBefore = scene.tweens.activeCount();
    const auto start = Clock::now();
    for (auto _ : state) {
        // The update comes first and the matrices are read after it, so each frame pays for
        // composing what its tweens and layouts changed.
        scene.loop.RunFrame(platform::FrameLoop::kDefaultStep);
        scene.ComposeTransforms();
    }
    const auto end = Clock::now();
    const double frame = NanosPerIteration(start, end, state.iterations());
    // Runs after the timed loop with the same number of passes, so its time goes into the ratio
    // but not into the time the benchmark library reports.
    const double baseline = BaselineNanos(scene.flat, state.iterations());
    fwbench::ReportRatio(state, {"frame_ns", frame}, {"bare_transforms_ns", baseline}, "ratio_vs_bare_transforms");
    // Goal: under 1/16 (0.0625) of a 60 fps frame.
    state.counters["fraction_of_16_7ms"] = frame / kFrameNanos;
    state.counters["running_tweens"] = static_cast<double>(tweensBefore);
}
BENCHMARK(BM_FrameUpdate5000Nodes500Tweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
