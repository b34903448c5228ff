/*
 * Turns the board's world rectangle and the HUD's insets into an orthographic size and a camera
 * position. Update decides when to fit, SetupToFitMergeField finds the data, Fit measures the
 * screen, safe area and bands, and Evaluate does the arithmetic from its arguments alone. The
 * Reserve methods only move the field area's offsets, which Fit later reads back as bands, so
 * neither they nor the setters show an effect before the next fit.
 */
#include "mini_merge/scene/MiniMergeCamera.h"

#include "mini_merge/config/MiniMergeEventConfig.h"

#include "platform/core/Log.h"
#include "platform/render/OutputSize.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "ui/layout/ScreenUtils.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::MiniMerge {

namespace {

constexpr float kClamp = 1'000'000.0f;

bool Usable(const std::optional<platform::Rect>& rect) { return rect && rect->width > 0 && rect->height > 0; }

platform::Rect Expand(platform::Rect r, float margin) {
    return {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
}

} // namespace

// Finds the world height h that the full screen must show, taking the larger need of board and
// reference. For a 10 x 8 board, an equal reference, a fully safe 1000 x 2000 screen and bands of
// 300 and 100 pixels, the width needs 10 / 0.5 = 20 and the height 8 * 2000 / 1600 = 10, so h is
// 20 and the size 10. Both screen sides must be positive, as they act as divisors.
MiniMergeCamera::FitResult MiniMergeCamera::Evaluate(platform::Rect board, platform::Rect reference, platform::Rect screen,
                                               platform::Rect safe, float topBand, float bottomBand) {
    const float aspect = screen.width / screen.height;
    // The floor of one pixel keeps the ratio finite and positive when the bands use up the whole
    // safe height.
    const float band = std::max(1.0f, safe.height - topBand - bottomBand);
    const float ratio = screen.height / band;
    const auto needed = [&](const platform::Rect& r) { return std::max(r.width / aspect, r.height * ratio); };
    const float h = std::max(needed(board), needed(reference));
    const float bandCentre = ((safe.y + safe.height - topBand) + (safe.y + bottomBand)) / 2;
    FitResult fit;
    const float x = board.x + board.width / 2;
    // One pixel covers h / screen.height world units. With the numbers above, the band's centre
    // lies at pixel 900, 100 below the screen's middle, so the camera rises by 100 * 20 / 2000 = 1
    // unit and the board appears lower. The reference affects the size but not this position.
    const float y = board.y + board.height / 2 + (screen.height / 2 - bandCentre) * h / screen.height;
    fit.centre = {std::clamp(x, -kClamp, kClamp), std::clamp(y, -kClamp, kClamp)};
    fit.orthographicSize = std::max(1.0f, h / 2);
    return fit;
}

void MiniMergeCamera::SetRuntimeConfig(std::shared_ptr<const MiniMergeEventConfig> config, std::optional<MiniMergeFieldData> fieldData) {
    _config = std::move(config);
    _fieldData = std::move(fieldData);
}

void MiniMergeCamera::SetReferenceGrid(int columns, int rows) {
    if (columns >= 1 && rows >= 1) _referenceGrid = {columns, rows};
}

void MiniMergeCamera::SetHud(const platform::ui::SafeArea* safePadding, platform::ui::RectTransform* fieldArea,
                             platform::ui::RectTransform* topChrome) {
    _safePadding = safePadding;
    _fieldArea = fieldArea;
    _topChrome = topChrome;
}

void MiniMergeCamera::ReserveError(const char* edge, float canvasUnits) const {
    platform::Log::Error("MiniMergeCamera: no FieldArea rect assigned on {} — the HUD's {} strip ({} canvas units) cannot be reserved, "
                         "so the board may render under it. Rebuild the scene via Orchardy/MiniMerge/Build Event Scene.",
                         node().name(), edge, canvasUnits);
}

void MiniMergeCamera::ReserveFieldAreaBottom(float canvasUnits) {
    if (canvasUnits <= 0) return;
    platform::ui::RectTransform* area = _fieldArea.get();
    if (!area) return ReserveError("bottom", canvasUnits);
    const platform::Vector2 min = area->offsetMin();
    // Taking the larger value lets a reservation widen the band but not shrink it: with 120 in
    // place, asking for 80 changes nothing.
    area->setOffsetMin({min.x, std::max(min.y, canvasUnits)});
}

void MiniMergeCamera::ReserveFieldAreaTop(float canvasUnits) {
    if (canvasUnits <= 0) return;
    platform::ui::RectTransform* area = _fieldArea.get();
    if (!area) return ReserveError("top", canvasUnits);
    const platform::Vector2 max = area->offsetMax();
    // Offsets from the top edge run downwards as negative numbers, so the smaller one is the
    // deeper band: -100 becomes -150 when 150 is reserved and stays -100 when 60 is.
    area->setOffsetMax({max.x, std::min(max.y, -canvasUnits)});
}

void MiniMergeCamera::ReserveFieldAreaTopTo(platform::ui::RectTransform* topChrome) {
    if (!topChrome) return;
    platform::ui::RectTransform* area = _fieldArea.get();
    if (!area) return ReserveError("top", 1);
    if (topChrome->node().parent() != area->node().parent()) {
        platform::Log::Error("MiniMergeCamera: {} is not a sibling of {} — its offsets are not measured from the same safe area, the top "
                             "band is left as authored.",
                             topChrome->node().name(), area->node().name());
        return;
    }
    const auto near1 = [](float v) { return std::fabs(v - 1) < 1e-4f; };
    if (!near1(topChrome->anchorMin().y) || !near1(topChrome->anchorMax().y)) {
        platform::Log::Error("MiniMergeCamera: {} must be top-anchored (anchor min/max y = 1) for its bottom edge to define the field band "
                             "— the top band is left as authored.",
                             topChrome->node().name());
        return;
    }
    // A lower edge at -180 reserves 180 canvas units. The two checks above make that number
    // comparable with the field area's own top offset.
    ReserveFieldAreaTop(-topChrome->offsetMin().y);
}

float MiniMergeCamera::BandPixels(float canvasUnits) const {
    platform::ui::RectTransform* area = _fieldArea.get();
    if (canvasUnits <= 0 || !area) return 0;
    const auto* scaler = area->node().GetComponentInParent<platform::ui::CanvasScaler>(true);
    if (!scaler || scaler->uiScaleMode != platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize) return canvasUnits;
    const platform::Rect screen = Core::ScreenUtils::GetScreen();
    const platform::Vector2 pixels = platform::render::OutputSize::Of(node().world()).pixels();
    const float w = screen.width > 0 ? screen.width : pixels.x;
    const float h = screen.height > 0 ? screen.height : pixels.y;
    const float m = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
    // Blends the width and height ratios as logarithms. A 1080 x 1920 reference on a 2160 x 1920
    // screen with match 0.5 gives log2(2) * 0.5 + 0 = 0.5, a factor of about 1.41, so 100 units
    // become about 141 pixels.
    const float log = std::log2(w / scaler->referenceResolution.x) * (1 - m) + std::log2(h / scaler->referenceResolution.y) * m;
    return canvasUnits * std::exp2(log);
}

void MiniMergeCamera::Start() {
    _camera = node().GetComponent<platform::view::Camera>();
    _waiting = true;
    _waitedFrames = 0;
    Update();
}

void MiniMergeCamera::Update() {
    if (_waiting) {
        // Counting the call from Start, ten checks without a usable area raise the counter to 10,
        // and the eleventh fits regardless, with the whole screen as safe area if need be.
        if (Usable(Core::ScreenUtils::GetScreenSafeArea(_safePadding)) || _waitedFrames >= MAX_LAYOUT_WAIT_FRAMES) {
            _waiting = false;
            SetupToFitMergeField();
        } else {
            ++_waitedFrames;
        }
        return;
    }
    // Fitted once the layout settled: only a new screen size fits again.
    if (_fitCount > 0 && platform::render::OutputSize::Of(node().world()).pixels() != _fittedScreen) SetupToFitMergeField();
}

void MiniMergeCamera::SetupToFitMergeField() {
    if (!_fieldData && !_fieldDataJson.empty())
        _fieldData = MiniMergeFieldData::Parse(_fieldDataJson, [](const std::string& problem) { platform::Log::Error("{}", problem); });
    if (!_config || !_fieldData) {
        platform::Log::Error("MiniMergeCamera: config/field data not assigned on {} — either assign the test config + field json "
                             "(Orchardy/MiniMerge/Create Test Config), or the hosting scene installer failed before injecting the runtime "
                             "config.",
                             node().name());
        _fittedScreen = platform::render::OutputSize::Of(node().world()).pixels();
        return;
    }
    Fit(*_fieldData, _referenceGrid, _config->gridMargin);
}

void MiniMergeCamera::Fit(const MiniMergeFieldData& fieldData, std::pair<int, int> referenceGrid, float gridMargin) {
    if (!_camera) _camera = node().GetComponent<platform::view::Camera>();
    // Must come before the offsets are read below, or the top band would miss the chrome's current
    // height.
    ReserveFieldAreaTopTo(_topChrome.get());
    const platform::Rect board = Expand(fieldData.EvaluateWorldRect(), gridMargin);
    // A valid reference grid sets a minimum view, so a board smaller than it is not zoomed in
    // further. Without one the board is its own reference.
    const platform::Rect reference = referenceGrid.first >= 1 && referenceGrid.second >= 1
                                         ? Expand(MiniMergeFieldData::EvaluateWorldRect(referenceGrid.first, referenceGrid.second), gridMargin)
                                         : board;
    const platform::Vector2 pixels = platform::render::OutputSize::Of(node().world()).pixels();
    platform::Rect screen = Core::ScreenUtils::GetScreen();
    // The game's own output size is the screen when no interface runs or it has not caught up yet.
    if (screen.width != pixels.x || screen.height != pixels.y) screen = {0, 0, pixels.x, pixels.y};
    const std::optional<platform::Rect> area = Core::ScreenUtils::GetScreenSafeArea(_safePadding);
    const platform::Rect safe = Usable(area) ? *area : screen;
    platform::ui::RectTransform* fieldArea = _fieldArea.get();
    const float top = fieldArea ? BandPixels(-fieldArea->offsetMax().y) : 0;
    const float bottom = fieldArea ? BandPixels(fieldArea->offsetMin().y) : 0;
    // Recorded before the early return, so that when a fit is abandoned after an earlier success,
    // Update waits for the next size change instead of trying every frame.
    _fittedScreen = pixels;
    if (!_camera || !(screen.width > 0) || !(screen.height > 0)) return;
    const FitResult fit = Evaluate(board, reference, screen, safe, top, bottom);
    _camera->camera().orthographicSize = fit.orthographicSize;
    node().setPosition({fit.centre.x, fit.centre.y, node().position().z});
    ++_fitCount;
}

} // namespace Orchardy::Scripts::MiniMerge
