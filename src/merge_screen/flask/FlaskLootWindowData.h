#pragma once
#include "core/windows/WindowData.h"

#include <cstdint>

namespace Orchardy::Scripts::Orders {
class IOrdersPanelView;
}
namespace Orchardy::Scripts::MergeScreen {
class MergeFieldRewardView;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class FlaskView;

// The flask loot window, opened by the field's flask.
struct FlaskLootWindowData : Core::WindowData {
    FlaskLootWindowData(FlaskView* flaskToolView, uint8_t stage, MergeFieldRewardView* mergeFieldRewardView,
                        Orders::IOrdersPanelView* ordersPanelView)
        : stage(stage), flaskToolView(flaskToolView), mergeFieldRewardView(mergeFieldRewardView), ordersPanelView(ordersPanelView) {}

    // The flask's stage when the window opened.
    uint8_t stage = 0;
    FlaskView* flaskToolView = nullptr;
    // The pending-reward box the loot flies into.
    MergeFieldRewardView* mergeFieldRewardView = nullptr;
    Orders::IOrdersPanelView* ordersPanelView = nullptr;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
