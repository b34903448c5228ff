#pragma once
#include "merge_screen/views/ItemBoosterView.h"

namespace Orchardy::Scripts::MergeScreen {

// Its own type only so that this booster has its own template.
class ClonerBoosterView final : public ItemBoosterView {
public:
    using ItemBoosterView::ItemBoosterView;
};

} // namespace Orchardy::Scripts::MergeScreen
