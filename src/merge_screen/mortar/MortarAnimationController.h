#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

// The mortar's skeleton: its one-shots and its idle loop.
class MortarAnimationController final : public UI::SkeletonAnimationControllerBase {
public:
    struct Animations {
        static constexpr const char* ADD_INGREDIENT = "add";
        static constexpr const char* IDLE_EMPTY = "empty_idle";
        static constexpr const char* APPEAR = "appear";
    };
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
