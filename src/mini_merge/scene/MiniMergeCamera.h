#pragma once
#include "mini_merge/layout/MiniMergeFieldData.h"

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform::ui {
class RectTransform;
class SafeArea;
}
namespace platform::view {
class Camera;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeEventConfig;

// Sizes and centres the board camera so that the whole layout fits between
// the HUD's top and bottom bands: at most the full screen's width, at most
// the free band's height, centred in that band. It waits up to ten frames
// for a usable safe area, and fits again whenever the screen's size changes
// (the desktop window is resizable).
class MiniMergeCamera : public platform::scene::Component {
public:
    static constexpr int MAX_LAYOUT_WAIT_FRAMES = 10;

    struct FitResult {
        float orthographicSize = 1;
        platform::Vector2 centre;
    };
    // Board rect B, reference rect R (world units, margins included), screen
    // S, safe area A and the bands top and bottom (pixels).
    static FitResult Evaluate(platform::Rect board, platform::Rect reference, platform::Rect screen, platform::Rect safe, float topBand,
                        float bottomBand);

    void SetRuntimeConfig(std::shared_ptr<const MiniMergeEventConfig> config, std::optional<MiniMergeFieldData> fieldData);
    // Kept only when both are 1 or more.
    void SetReferenceGrid(int columns, int rows);
    void SetHud(const platform::ui::SafeArea* safePadding, platform::ui::RectTransform* fieldArea,
                platform::ui::RectTransform* topChrome = nullptr);
    // The stand-alone test scene's layout text, parsed when none was handed over.
    void SetFieldDataJson(std::string json) { _fieldDataJson = std::move(json); }

    platform::ui::RectTransform* fieldArea() const { return _fieldArea.get(); }
    std::pair<int, int> referenceGrid() const { return _referenceGrid; }
    // The bottom band becomes at least `canvasUnits`; 0 or less does nothing.
    void ReserveFieldAreaBottom(float canvasUnits);
    void ReserveFieldAreaTop(float canvasUnits);
    // The top band reaches down to the bottom edge of a top-anchored sibling.
    void ReserveFieldAreaTopTo(platform::ui::RectTransform* topChrome);

    void SetupToFitMergeField();
    void Fit(const MiniMergeFieldData& fieldData, std::pair<int, int> referenceGrid, float gridMargin);

    int fitCount() const { return _fitCount; }

protected:
    void Start() override;
    void Update() override;

private:
    float BandPixels(float canvasUnits) const;
    void ReserveError(const char* edge, float canvasUnits) const;

    std::shared_ptr<const MiniMergeEventConfig> _config;
    std::optional<MiniMergeFieldData> _fieldData;
    std::string _fieldDataJson;
    const platform::ui::SafeArea* _safePadding = nullptr;
    platform::scene::Ref<platform::ui::RectTransform> _fieldArea;
    platform::scene::Ref<platform::ui::RectTransform> _topChrome;
    platform::view::Camera* _camera = nullptr;
    std::pair<int, int> _referenceGrid{0, 0};
    bool _waiting = false;
    int _waitedFrames = 0;
    platform::Vector2 _fittedScreen{};
    int _fitCount = 0;
};

} // namespace Orchardy::Scripts::MiniMerge
