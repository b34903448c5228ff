#pragma once
#include "ui/views/InnerView.h"

#include "platform/core/Random.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::ui {
class Canvas;
class CanvasGroup;
}
namespace platform::view {
class Camera;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeStageDoorWorldView;

struct MiniMergeTravelOverlayData {
    // The board's item views to suck into the gate (their nodes).
    std::vector<platform::scene::Ref<platform::scene::Node>> items;
    platform::scene::Ref<MiniMergeStageDoorWorldView> door;
    platform::scene::Ref<platform::view::Camera> camera;
};

// The departure through the open gate: the screen dims, the gate grows until
// it covers the farthest screen corner, and copies of the board's items
// spiral into it. The board scene is reloaded afterwards, so nothing is put
// back.
//
// Template settings: "dim" (path of the CanvasGroup that dims; the
// overlay's own group without one), "dimDuration" (0.4), "portalGrowDuration"
// (1.2), "portalCoverMargin" (1.2), "suckDuration" (0.9), "suckStagger"
// (0.35), "spiralTurns" (1.25), "delayJitter" (0.2), "durationJitter" (0.3),
// "turnsJitter" (0.3), "seed" (1). The canvas above the overlay gives the
// sorting the portal and the copies are lifted onto.
class MiniMergeTravelOverlay final : public Orchardy::Scripts::Core::InnerView<MiniMergeTravelOverlayData> {
public:
    static constexpr int32_t kPortalOrderOffset = 10;
    static constexpr int32_t kItemsOrderOffset = 100;
    static constexpr std::array<platform::Vector2, 4> kCorners{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

    // One item's way into the gate: round the centre by its turns while the
    // distance and the scale shrink to nothing.
    class SpiralFlight {
    public:
        SpiralFlight(platform::scene::Node& item, platform::Vector2 center, float turns);
        void Apply(float t) const;
        float radius() const { return _radius; }

    private:
        platform::scene::Ref<platform::scene::Node> _item;
        platform::Vector2 _center;
        float _turns;
        platform::Vector3 _startScale;
        float _radius;
        float _startAngle;
    };

    MiniMergeTravelOverlay() = default;
    explicit MiniMergeTravelOverlay(platform::scene::ComponentSettings& settings);

    void Setup(const MiniMergeTravelOverlayData& data) override;
    task::Task<void> PlayAsync();

    // A copy of the item view's drawn sprites beside it; the view is hidden.
    static platform::scene::Node* CreateFlyer(platform::scene::Node& item);
    static void BringToFront(platform::scene::Node& flyer, int32_t sortingLayer, int32_t baseOrder);
    static float Jitter(float fraction, platform::Random& random);
    // The largest planar distance from `center` to a screen corner seen through `camera`.
    static float EvaluateFarthestCorner(const platform::view::Camera& camera, platform::Vector2 center);

    platform::ui::CanvasGroup* dim() const { return _dim; }
    float playDuration() const;
    const std::vector<platform::scene::Node*>& flyers() const { return _flyers; }

protected:
    void Awake() override;

private:
    void Resolve();

    std::string _dimPath;
    platform::ui::CanvasGroup* _dim = nullptr;
    platform::ui::Canvas* _canvas = nullptr;
    bool _resolved = false;
    float _dimDuration = 0.4f;
    float _portalGrowDuration = 1.2f;
    float _portalCoverMargin = 1.2f;
    float _suckDuration = 0.9f;
    float _suckStagger = 0.35f;
    float _spiralTurns = 1.25f;
    float _delayJitter = 0.2f;
    float _durationJitter = 0.3f;
    float _turnsJitter = 0.3f;
    platform::Random _random;
    std::vector<platform::scene::Node*> _flyers;
    float _lastLength = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
