#pragma once
#include <functional>
#include <memory>

namespace di {
class Container;
}
namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class Node;
class Scene;
}
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCamera;
class MiniMergeDebugOverlay;
class MiniMergeFieldInteraction;
class MiniMergeFieldView;
class MiniMergeGridView;
class MiniMergeInstaller;
struct MiniMergeBoardContent;

// The stand-alone board scene of development builds and tests: the board
// camera, the HUD's field area between a top and a bottom band, the grid,
// the field view and the board input, installed with the test skin and
// layout. A host hook may bind its own hooks and configure the board first,
// as an event's scene installer does.
class MiniMergeTestScene {
public:
    static constexpr const char* kName = "MiniMergeTestScene";
    // The HUD bands of the test scene, in canvas units.
    static constexpr float kTopBand = 260;
    static constexpr float kBottomBand = 320;

    using HostHook = std::function<void(di::Container& sceneContainer, MiniMergeInstaller& board)>;

    struct Built {
        std::unique_ptr<di::Container> container;
        platform::scene::Node* root = nullptr;
        MiniMergeCamera* camera = nullptr;
        MiniMergeGridView* grid = nullptr;
        MiniMergeFieldView* field = nullptr;
        MiniMergeFieldInteraction* interaction = nullptr;
        platform::ui::RectTransform* fieldArea = nullptr;
        // Development builds only; null otherwise.
        MiniMergeDebugOverlay* debugOverlay = nullptr;
    };

    // Builds the scene's objects into `scene`, installs and starts its
    // container (a child of `parent` when given). Throws what the board's
    // installer throws for a missing skin or layout. `sprites`, when given,
    // draws the items in place of the content's own atlas (an event's art).
    static Built Build(platform::scene::Scene& scene, const MiniMergeBoardContent& content, di::Container* parent = nullptr,
                       const HostHook& host = {}, const platform::render::ISpriteSource* sprites = nullptr);
};

} // namespace Orchardy::Scripts::MiniMerge
