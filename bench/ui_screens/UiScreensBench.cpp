// What the game's screens cost the interface layer, each as a ratio to the
// same screen without what grows: a gameplay frame with 60 buttons deep in
// nested canvas groups against the frame with one; a 300-cell list under a
// mask (two images and two auto-size labels per cell), submitted and hit
// once, against the list holding only the 12 cells in view (and the same
// items in a ListView, which holds only those cells); and one label's
// text changed in a list of layout groups, as a fraction of a 60 fps frame.

#include "platform/core/FrameLoop.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using platform::Vector2;
using platform::scene::Node;
namespace ui = platform::ui;

constexpr double kFrameNanos = 1e9 / 60.0;

double NanosPer(Clock::time_point start, Clock::time_point end, int64_t count) {
    return std::chrono::duration<double, std::nano>(end - start).count() / static_cast<double>(count);
}

// A loop, a scene and an interface on a phone-sized screen with fonts.
struct Screen {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Bench");
    ui::UiSystem system{loop};
    platform::text::FontLibrary fonts;
    Node* canvas = nullptr;

    Screen() {
        system.MakeCurrent();
        system.SetScreenSize({540, 960});
        fonts.RegisterDejaVu();
        system.SetFonts(&fonts);
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
    }

    static ui::RectTransform* Rect(Node* parent, const char* name, Vector2 position, Vector2 size) {
        Node* node = parent->CreateChild(name);
        auto* rect = node->AddComponent<ui::RectTransform>();
        rect->setSizeDelta(size);
        rect->setAnchoredPosition(position);
        return rect;
    }
    static ui::Image* Picture(Node* parent, const char* name, Vector2 position, Vector2 size) {
        return Rect(parent, name, position, size)->node().AddComponent<ui::Image>();
    }
    static ui::Text* Label(Node* parent, const char* name, Vector2 position, Vector2 size, std::string text) {
        auto* label = Rect(parent, name, position, size)->node().AddComponent<ui::Text>();
        label->setAutoSize(true, 10, 24);
        label->setText(std::move(text));
        return label;
    }
};

// ---- a gameplay frame with buttons in nested groups

constexpr int kFieldCells = 400;
constexpr int kGroupDepth = 8;

// The field's cells (plain images) and `buttons` buttons spread over the
// inner panels of a stack of nested canvas groups, as a HUD's are.
struct GameplayScreen : Screen {
    platform::render::DrawList list;

    explicit GameplayScreen(int buttons) {
        Node* field = &Rect(canvas, "Field", {}, {540, 540})->node();
        for (int i = 0; i < kFieldCells; ++i)
            Picture(field, "Cell", {static_cast<float>(i % 20) * 27 - 256, static_cast<float>(i / 20) * 27 - 256}, {26, 26});
        std::vector<Node*> panels;
        Node* panel = canvas;
        for (int d = 0; d < kGroupDepth; ++d) {
            panel = &Rect(panel, "Panel", {}, {540, 960})->node();
            panel->AddComponent<ui::CanvasGroup>();
            panels.push_back(panel);
        }
        for (int b = 0; b < buttons; ++b) {
            Node* parent = panels[kGroupDepth - 1 - b % 3];
            ui::Image* image = Picture(parent, "Button", {static_cast<float>(b % 6) * 80 - 200, static_cast<float>(b / 6) * 50 + 300}, {70, 40});
            image->node().AddComponent<ui::Button>();
        }
        loop.Step(2);
    }

    double FrameNanos(int64_t frames) {
        const auto start = Clock::now();
        for (int64_t i = 0; i < frames; ++i) {
            loop.RunFrame(platform::FrameLoop::kDefaultStep);
            list.Clear();
            system.Submit(list);
            benchmark::DoNotOptimize(list.Size());
        }
        return NanosPer(start, Clock::now(), frames);
    }
};

void BM_GameplayFrame60ButtonsInNestedGroups(benchmark::State& state) {
    GameplayScreen many(60);
    GameplayScreen one(1);
    int64_t frames = 0;
    double manyNanos = 0;
    for (auto _ : state) {
        manyNanos += many.FrameNanos(1);
        ++frames;
    }
    const double oneNanos = one.FrameNanos(frames);
    state.counters["frame_60_buttons_ns"] = manyNanos / static_cast<double>(frames);
    state.counters["frame_1_button_ns"] = oneNanos;
    // Goal: under 1.5.
    state.counters["ratio_vs_1_button"] = manyNanos / static_cast<double>(frames) / oneNanos;
}
BENCHMARK(BM_GameplayFrame60ButtonsInNestedGroups)->Unit(benchmark::kMicrosecond);

// ---- a long list under a mask

constexpr float kCellHeight = 80;
constexpr int kVisibleCells = 12;

// A 540 x 960 masked view whose cells stack from its top: the first 12 fill it.
struct ListScreen : Screen {
    platform::render::DrawList list;
    std::vector<ui::RaycastResult> hits;

    explicit ListScreen(int cells) {
        auto* view = Rect(canvas, "View", {}, {540, 960});
        view->node().AddComponent<ui::RectMask2D>();
        auto* content = Rect(&view->node(), "Content", {}, {540, 960});
        for (int i = 0; i < cells; ++i) {
            const float y = 480 - kCellHeight * (static_cast<float>(i) + 0.5f);
            Node* cell = &Rect(&content->node(), "Cell", {0, y}, {520, kCellHeight - 4})->node();
            cell->AddComponent<ui::Image>();
            Picture(cell, "Icon", {-220, 0}, {60, 60});
            Label(cell, "Name", {0, 12}, {300, 30}, "Orchard crate " + std::to_string(i));
            Label(cell, "Price", {200, 0}, {80, 30}, std::to_string(10 * i + 5));
        }
        // Lay the labels out once: the bench times drawing and hitting.
        list.Clear();
        system.Submit(list);
    }

    double SubmitNanos(int64_t times) {
        const auto start = Clock::now();
        for (int64_t i = 0; i < times; ++i) {
            list.Clear();
            system.Submit(list);
            benchmark::DoNotOptimize(list.Size());
        }
        return NanosPer(start, Clock::now(), times);
    }
    double RaycastNanos(int64_t times) {
        const auto start = Clock::now();
        for (int64_t i = 0; i < times; ++i) {
            system.RaycastAll({270, 500}, hits);
            benchmark::DoNotOptimize(hits.size());
        }
        return NanosPer(start, Clock::now(), times);
    }
};

// Times `measured` in the loop and the 12-cell list as often after it.
void ListRatios(benchmark::State& state, ListScreen& measured) {
    ListScreen visible(kVisibleCells);
    int64_t rounds = 0;
    double submit = 0, raycast = 0;
    for (auto _ : state) {
        submit += measured.SubmitNanos(1);
        raycast += measured.RaycastNanos(1);
        ++rounds;
    }
    const double n = static_cast<double>(rounds);
    const double visibleSubmit = visible.SubmitNanos(rounds);
    const double visibleRaycast = visible.RaycastNanos(rounds);
    state.counters["submit_ns"] = submit / n;
    state.counters["submit_12_ns"] = visibleSubmit;
    state.counters["raycast_ns"] = raycast / n;
    state.counters["raycast_12_ns"] = visibleRaycast;
    // Goal for both: under 2.
    state.counters["submit_ratio_vs_12"] = submit / n / visibleSubmit;
    state.counters["raycast_ratio_vs_12"] = raycast / n / visibleRaycast;
}

void BM_List300CellsUnderAMask(benchmark::State& state) {
    ListScreen all(300);
    ListRatios(state, all);
}
BENCHMARK(BM_List300CellsUnderAMask)->Unit(benchmark::kMicrosecond);

// The same 300 items in a ListView, which holds only the cells in view.
struct PooledListScreen : ListScreen {
    PooledListScreen() : ListScreen(0) {
        Node* view = canvas->GetChild(0);
        auto* scroll = view->AddComponent<ui::ScrollRect>();
        scroll->setContent(view->GetChild(0)->GetComponent<ui::RectTransform>());
        scroll->horizontal = false;
        auto* items = view->AddComponent<ui::ListView>();
        items->cellExtent = kCellHeight;
        items->SetItemCount(300);
        items->Setup(
            [](ui::RectTransform& content) {
                ui::RectTransform* cell = Rect(&content.node(), "Cell", {}, {520, kCellHeight - 4});
                cell->node().AddComponent<ui::Image>();
                Picture(&cell->node(), "Icon", {-220, 0}, {60, 60});
                Label(&cell->node(), "Name", {0, 12}, {300, 30}, "");
                Label(&cell->node(), "Price", {200, 0}, {80, 30}, "");
                return cell;
            },
            [](ui::RectTransform& cell, int index) {
                cell.node().Find("Name")->GetComponent<ui::Text>()->setText("Orchard crate " + std::to_string(index));
                cell.node().Find("Price")->GetComponent<ui::Text>()->setText(std::to_string(10 * index + 5));
            });
        loop.Step(1);
        list.Clear();
        system.Submit(list);
    }
};

void BM_List300ItemsInAListView(benchmark::State& state) {
    PooledListScreen pooled;
    ListRatios(state, pooled);
}
BENCHMARK(BM_List300ItemsInAListView)->Unit(benchmark::kMicrosecond);

// ---- one label changed in a list of layout groups

// A column group of 300 row groups, each holding an icon and two labels.
// A row's layout element fixes its height and, for a list's usual fixed
// cells, its width too; without that a longer name widens its row, and the
// column (whose own width follows its widest row) is laid out again.
struct LayoutListScreen : Screen {
    std::vector<ui::Text*> names;

    explicit LayoutListScreen(bool fixedCells) {
        auto* content = Rect(canvas, "Content", {}, {540, 300 * kCellHeight});
        auto* column = content->node().AddComponent<ui::VerticalLayoutGroup>();
        column->childForceExpandHeight = false;
        for (int i = 0; i < 300; ++i) {
            auto* row = Rect(&content->node(), "Row", {}, {540, kCellHeight});
            row->node().AddComponent<ui::HorizontalLayoutGroup>()->setSpacing(8);
            auto* element = row->node().AddComponent<ui::LayoutElement>();
            element->setPreferredHeight(kCellHeight);
            if (fixedCells) element->setPreferredWidth(540);
            element->setLayoutPriority(1);
            Picture(&row->node(), "Icon", {}, {60, 60});
            names.push_back(Label(&row->node(), "Name", {}, {300, 30}, "Orchard crate " + std::to_string(i)));
            Label(&row->node(), "Price", {}, {80, 30}, std::to_string(10 * i + 5));
        }
        system.UpdateLayout();
    }
};

void OneLabelChanged(benchmark::State& state, bool fixedCells) {
    LayoutListScreen screen(fixedCells);
    ui::Text* label = screen.names[150];
    int64_t changes = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        label->setText(changes % 2 ? "Orchard crate 150" : "Golden pear basket");
        screen.system.UpdateLayout();
        benchmark::DoNotOptimize(label->mesh());
        ++changes;
    }
    const double nanos = NanosPer(start, Clock::now(), changes);
    state.counters["change_ns"] = nanos;
    state.counters["fraction_of_16_7ms"] = nanos / kFrameNanos;
}

// Goal: under 0.01 of a frame.
void BM_OneLabelChangedInALayoutList(benchmark::State& state) { OneLabelChanged(state, true); }
BENCHMARK(BM_OneLabelChangedInALayoutList)->Unit(benchmark::kMicrosecond);

// For comparison: the change reaches the whole column.
void BM_OneLabelWidensItsRowInALayoutList(benchmark::State& state) { OneLabelChanged(state, false); }
BENCHMARK(BM_OneLabelWidensItsRowInALayoutList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
