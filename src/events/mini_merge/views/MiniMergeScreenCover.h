#pragma once
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace platform::scene {
class Scene;
class SceneManager;
} // namespace platform::scene
namespace platform::ui {
class Canvas;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The board lies over the screen it was opened from. The board's camera
// draws over that screen's world, but interface canvases draw after every
// camera: the screen's panels, badges and buttons would show through the
// board and take its taps. So while the board is shown, every root canvas of
// the other scenes that sorts below the board's HUD is switched off, and
// switched back on when the board goes; windows, toasts and whatever else
// sorts above the HUD stay.
class MiniMergeScreenCover {
public:
    MiniMergeScreenCover() = default;
    MiniMergeScreenCover(const MiniMergeScreenCover&) = delete;
    MiniMergeScreenCover& operator=(const MiniMergeScreenCover&) = delete;
    ~MiniMergeScreenCover() { Uncover(); }

    void Cover(platform::scene::SceneManager& scenes, const platform::scene::Scene& board, int32_t belowSortingOrder);
    // Only the canvases this cover switched off, and only those still off.
    void Uncover();
    size_t coveredCount() const { return _covered.size(); }

private:
    void CoverIn(const platform::scene::Scene& scene, int32_t belowSortingOrder);

    std::vector<platform::scene::Ref<platform::ui::Canvas>> _covered;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
