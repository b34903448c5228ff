#include "BoardScene.h"

#include "mini_merge/views/MiniMergeCellBlocker.h"
#include "mini_merge/views/MiniMergeCellView.h"
#include "mini_merge/views/MiniMergeFieldItemSelection.h"
#include "mini_merge/views/MiniMergeGeneratorView.h"
#include "mini_merge/views/MiniMergeMergeCandidateIndicator.h"

#include "platform/view/SpriteRenderer.h"

namespace {

using namespace boardscene;
using MergeField::ECellState;

TEST(MiniMergeTestScene, TheBoardAtRestShowsEveryCellAndItem) {
    BoardScene s;
    MiniMergeFieldState& state = s.state();
    int cells = 0, items = 0;
    for (const auto& cell : state.cells()) {
        if (!cell) {
            continue;
        }
        ++cells;
        ASSERT_NE(s.grid().Item(cell->index()), nullptr);
        EXPECT_EQ((s.field()[cell->index()] != nullptr), cell->hasItem()) << cell->index();
        items += cell->hasItem();
    }
    EXPECT_EQ(cells, 62) << "7 x 9 less the hole";
    EXPECT_GT(items, 3);
    EXPECT_EQ(s.grid().Item(0, 8), nullptr) << "the hole has no cell view";
    auto* crate = dynamic_cast<MiniMergeGeneratorView*>(s.ViewAt(3, 0));
    ASSERT_NE(crate, nullptr) << "a generator gets the generator template";
    EXPECT_TRUE(crate->readyVfx()->activeSelf());
    EXPECT_TRUE(crate->energyIcon()->activeSelf()) << "the crate's charges cost energy";
    EXPECT_FALSE(crate->cooldownObject()->activeSelf());
    EXPECT_TRUE(crate->isEnergyIconAnimating());
    auto* basket = dynamic_cast<MiniMergeGeneratorView*>(s.ViewAt(1, 1));
    ASSERT_NE(basket, nullptr);
    EXPECT_FALSE(basket->energyIcon()->activeSelf()) << "the basket's charges are free";
    EXPECT_EQ(s.camera().camera().orthographicSize, s.built.camera->node().GetComponent<platform::view::Camera>()->camera().orthographicSize);
    EXPECT_EQ(s.built.camera->fitCount(), 1);

    s.Shoot("mini_merge_board_rest_1080x1920.png");
}

TEST(MiniMergeTestScene, TheBoardAtRestOnASmallerPhone) {
    BoardScene s(720, 1280);
    EXPECT_EQ(s.built.camera->fitCount(), 1);
    s.Shoot("mini_merge_board_rest_720x1280.png");
}

} // namespace
