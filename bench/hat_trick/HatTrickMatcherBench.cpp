// What matching a stage's items on a full board costs, timed in the same run
// as copying that board's field state, so the ratio compares across machines. The
// stage asks for three items the walk finds only at the board's far end.
#include "merge_field/model/FieldFixture.h"

#include "events/hat_trick/HatTrickOrderMatcher.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"

#include "support/Against.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace fieldtest;
using Orchardy::Scripts::Events::HatTrick::HatTrickOrderMatcher;

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 11;

// Every cell holds a first-level leaf but the last three, which hold what the stage asks for.
struct FullBoard {
    Field field{kWidth, kHeight, OpenLayout(kWidth, kHeight)};
    std::vector<HexCell*> cells;

    FullBoard() {
        field.Defaults();
        const auto& descriptors = field.data->itemDescriptors().descriptors();
        const auto& all = field.state->cells();
        for (size_t i = 0; i < all.size(); ++i) {
            HexCell* cell = all[i].get();
            cells.push_back(cell);
            if (!cell) continue;
            const char* id = i + 3 >= all.size() ? (i + 1 == all.size() ? "Leaf3" : "Leaf2") : "Leaf1";
            cell->itemReactive(std::make_shared<FieldItem>(descriptors.at(id), cell->coordinates()));
        }
    }
};

void BM_MatchFullBoard(benchmark::State& bench) {
    FullBoard board;
    const std::vector<std::string> ids{"Leaf3", "Leaf2", "Leaf2"};
    HatTrickOrderMatcher::Found found;
    fwbench::TimeAgainst(
        bench, "ratio_to_state_copy", [] {},
        [&] {
            found = HatTrickOrderMatcher::Match(board.cells, ids);
            benchmark::DoNotOptimize(found);
        },
        [&] {
            if (!HatTrickOrderMatcher::IsComplete(found)) bench.SkipWithError("the stage's items were not found");
            found.clear();
        },
        [] {},
        [&] {
            auto copy = board.field.state->Clone();
            benchmark::DoNotOptimize(copy);
            return copy;
        },
        [] {});
}

} // namespace

BENCHMARK(BM_MatchFullBoard)->UseManualTime();
BENCHMARK_MAIN();
