// What resolving every ingredient's state costs on a full board with five open
// orders, as a multiple of copying the field's state, timed in the same run so
// the figure compares across machines.
#include "orders/OrdersWorld.h"
#include "support/Against.h"

#include <benchmark/benchmark.h>

using namespace orderstest;

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 11;

std::string BigLayout() {
    std::string text = "[";
    for (int c = 0; c < kWidth; ++c)
        for (int r = 0; r < kHeight; ++r)
            text += R"({"column":")" + std::to_string(c) + R"(","row":")" + std::to_string(r) + R"(","cellState":")" +
                    (r == 0 && c < 3 ? "Special" : "Open") + R"(","itemId":"","lvlBlock":"0","isAnchor":"false"},)";
    text.back() = ']';
    return text;
}

// Every cell holds an item of the two chains; five orders of three items ask for some of them.
struct FullBoard {
    OrdersWorld world;

    FullBoard() {
        world.data->layout = testsupport::LoadTable<MergeField::MergeFieldConfigRepository>(BigLayout());
        world.config->gridWidth = kWidth;
        world.config->gridHeight = kHeight;
        world.field = std::make_shared<MergeField::MergeFieldState>(world.config, world.data, world.player);
        world.field->LoadDefaults();
        world.field->Initialize();
        world.facade->isOrdersAutocreationEnabled(false);
        world.Make();
        int n = 0;
        for (int c = 0; c < kWidth; ++c)
            for (int r = 0; r < kHeight; ++r, ++n) world.Put(c, r, (n % 2 ? "Leaf" : "Berry") + std::to_string(1 + n % 8));
        const std::vector<std::vector<std::string>> orders = {{"Leaf2", "Berry3", "Leaf4"}, {"Berry5", "Berry5", "Leaf6"},
                                                              {"Leaf8", "Berry1", "Leaf2"}, {"Berry7", "Leaf3", "Berry8"},
                                                              {"Leaf5", "Leaf5", "Berry2"}};
        for (const auto& items : orders) world.service->CreateCustomOrder(items, "fox", "", -1, false);
        world.Frame();
    }
};

void BM_IngredientResolutionOnAFullBoard(benchmark::State& bench) {
    FullBoard board;
    const auto cellItem = board.world.Cell(kWidth - 1, kHeight - 1).itemReactive();
    fwbench::TimeAgainst(
        bench, "ratio_to_state_copy",
        [&] {
            // Setting a cell's item again marks the states for the next frame.
            board.world.Cell(kWidth - 1, kHeight - 1).itemReactive(nullptr);
            board.world.Cell(kWidth - 1, kHeight - 1).itemReactive(cellItem);
        },
        [&] { board.world.service->Update(); }, [] {}, [] {},
        [&] {
            auto copy = board.world.field->Clone();
            benchmark::DoNotOptimize(copy);
            return copy;
        },
        [] {});
    if (board.world.service->mostPotentialOrderRx().Value() < 0) bench.SkipWithError("no order was complete on the full board");
}

BENCHMARK(BM_IngredientResolutionOnAFullBoard)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
