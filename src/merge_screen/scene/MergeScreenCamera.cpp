/*
 * Turns the merge field's grid and the screen's pixels into an orthographic size and a camera
 * position. Compute is plain arithmetic; SetupToFitMergeField gathers its inputs, moves the camera
 * and records the screen size it fitted. Start begins a wait that Update ends, after which Update
 * compares that record with the current output size. No fit is made until Construct has supplied a
 * configuration.
 */
#include "merge_screen/scene/MergeScreenCamera.h"

#include "merge_field/model/MergeFieldConfig.h"
#include "platform/render/OutputSize.h"
#include "platform/scene/Node.h"
#include "platform/view/Camera.h"
#include "ui/layout/ScreenUtils.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeScreen {

namespace {

constexpr float kHexRowHeight = 0.4330127f;
constexpr float kClamp = 1'000'000.0f;

bool Valid(const std::optional<platform::Rect>& rect) { return rect && rect->width > 0 && rect->height > 0; }

} // namespace

MergeScreenCamera::Fit MergeScreenCamera::Compute(const MergeField::MergeFieldConfig& config, platform::Rect screen,
                                                  std::optional<platform::Rect> safeArea) {
    Fit fit;
    const float w = static_cast<float>(config.gridWidth);
    const float h = static_cast<float>(config.gridHeight);
    // Cells are one unit wide with columns 0.75 apart, and the stagger adds half a cell of height:
    // a 7 by 9 grid is 5.5 wide and 19 half-rows, about 8.23, high.
    fit.field = {-0.5f, -kHexRowHeight, (1.5f * w + 0.5f) * 0.5f, (2 * h + 1) * kHexRowHeight};
    const float m = config.gridMargin;
    fit.padded = {fit.field.x - m, fit.field.y - m, fit.field.width + 2 * m, fit.field.height + 2 * m};
    const platform::Rect area = Valid(safeArea) ? *safeArea : screen;
    // The negated comparisons also catch NaN, and keep the divisions below away from zero.
    if (!(screen.width > 0) || !(screen.height > 0) || !(area.height > 0)) {
        fit.orthographicSize = 1;
        fit.position = {fit.padded.x + fit.padded.width / 2, fit.padded.y + fit.padded.height / 2};
        return fit;
    }

    const auto layout = config.gridLayout();
    const auto start = config.start();
    const auto takes = config.takes();
    const float rows = static_cast<float>(std::max(1, layout.y));
    const float takenRows = static_cast<float>(std::max(1, takes.y));
    const float screenToArea = screen.height / area.height;
    // For a padded field of 6 by 9, a 1000 by 2000 screen, a safe height of 1800 and 3 of 4 rows
    // taken, the width needs 6 / 0.5 = 12 and the height 2000 / 1800 * 9 / 3 * 4 = 13.33, so the
    // height decides.
    const float neededHeight = std::max(fit.padded.width / (screen.width / screen.height),
                                        screenToArea * fit.padded.height / takenRows * rows);
    fit.orthographicSize = std::max(1.0f, neededHeight / 2);
    const float s = fit.orthographicSize;
    const float x = fit.padded.x + fit.padded.width / 2;
    // The view's top edge sits above the padded field by the top inset plus start.y rows of the
    // safe area. In the example above, with a 100 pixel inset and start.y of 1, that is 0.67 + 3.
    const float y = (fit.padded.y + fit.padded.height) - s + (screen.height - (area.y + area.height)) * neededHeight / screen.height +
                    (2 * s / rows) * static_cast<float>(start.y) / screenToArea;
    fit.position = {std::clamp(x, -kClamp, kClamp), std::clamp(y, -kClamp, kClamp)};
    return fit;
}

void MergeScreenCamera::Construct(std::shared_ptr<const MergeField::MergeFieldConfig> config,
                                  const platform::ui::SafeArea* safePadding) {
    _config = std::move(config);
    _safePadding = safePadding;
}

void MergeScreenCamera::Start() {
    _camera = node().GetComponent<platform::view::Camera>();
    _waiting = true;
    _waitedFrames = 0;
    Update();
}

void MergeScreenCamera::Update() {
    if (_waiting) {
        const std::optional<platform::Rect> area = Core::ScreenUtils::GetScreenSafeArea(_safePadding);
        // Start makes the first check, so without a valid area the fit comes on the eleventh
        // Update after it.
        if (Valid(area) || _waitedFrames > MAX_LAYOUT_WAIT_FRAMES) {
            _waiting = false;
            SetupToFitMergeField();
        } else {
            ++_waitedFrames;
        }
        return;
    }
    // A resized window gives a new screen: the field is fitted to it at once.
    if (platform::render::OutputSize::Of(node().world()).pixels() != _fittedScreen) SetupToFitMergeField();
}

void MergeScreenCamera::SetupToFitMergeField() {
    if (!_camera) _camera = node().GetComponent<platform::view::Camera>();
    if (!_camera || !_config) return;
    const platform::Vector2 pixels = platform::render::OutputSize::Of(node().world()).pixels();
    platform::Rect screen = Core::ScreenUtils::GetScreen();
    // The game's own output size is the screen when no interface runs or it has not caught up yet.
    if (screen.width != pixels.x || screen.height != pixels.y) screen = {0, 0, pixels.x, pixels.y};
    std::optional<platform::Rect> area = Core::ScreenUtils::GetScreenSafeArea(_safePadding);
    // An area reaching past the screen belongs to another size and is dropped; half a pixel is
    // allowed for rounding.
    if (Valid(area) && (area->x + area->width > screen.width + 0.5f || area->y + area->height > screen.height + 0.5f))
        area.reset();
    const Fit fit = Compute(*_config, screen, area);
    _camera->camera().orthographicSize = fit.orthographicSize;
    const platform::Vector3 current = node().position();
    node().setPosition({fit.position.x, fit.position.y, current.z});
    _fittedScreen = pixels;
    ++_fitCount;
}

} // namespace Orchardy::Scripts::MergeScreen
