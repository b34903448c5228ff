#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <memory>
#include <optional>

namespace platform::ui {
class SafeArea;
}
namespace platform::view {
class Camera;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}

namespace Orchardy::Scripts::MergeScreen {

// Fits the field camera to the merge field and the screen's safe area: the
// padded field fills the view's width or its rows of the screen's layout,
// whichever needs the larger view, just below the top inset. It waits a few
// frames for a valid safe area, and fits again whenever the screen's size
// changes (the desktop window is resizable).
class MergeScreenCamera : public platform::scene::Component {
public:
    static constexpr int MAX_LAYOUT_WAIT_FRAMES = 10;

    struct Fit {
        platform::Rect field;
        platform::Rect padded;
        float orthographicSize = 1;
        platform::Vector2 position;
    };
    // The fit for a screen in pixels and its safe area (ignored unless it has
    // a positive size).
    static Fit Compute(const MergeField::MergeFieldConfig& config, platform::Rect screen, std::optional<platform::Rect> area);

    void Construct(std::shared_ptr<const MergeField::MergeFieldConfig> config, const platform::ui::SafeArea* safePadding);
    void SetupToFitMergeField();

    // Fits made since the scene started.
    int fitCount() const { return _fitCount; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<const MergeField::MergeFieldConfig> _config;
    const platform::ui::SafeArea* _safePadding = nullptr;
    platform::view::Camera* _camera = nullptr;
    int _waitedFrames = 0;
    bool _waiting = false;
    platform::Vector2 _fittedScreen{};
    int _fitCount = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
