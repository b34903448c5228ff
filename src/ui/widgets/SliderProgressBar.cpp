/*
 * Drives a slider from the fraction a progress bar computes. Awake looks the slider up once, and
 * ApplyFill and fillArea then work on that pointer; with no slider found, ApplyFill does nothing
 * and fillArea falls back to the node's own rect.
 */
#include "ui/widgets/SliderProgressBar.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Orchardy::Scripts::Core {

SliderProgressBar::SliderProgressBar(platform::scene::ComponentSettings& settings)
    : ProgressBar(settings), _progressBarPath(settings.GetString("progressBar", "")) {}

void SliderProgressBar::Awake() {
    platform::scene::Node* sliderNode = _progressBarPath.empty() ? &node() : node().Find(_progressBarPath);
    _progressBar = sliderNode ? sliderNode->GetComponent<platform::ui::Slider>() : nullptr;
    if (!_progressBar) platform::Log::Error("[ProgressBar] {}: no slider at \"{}\"", node().path(), _progressBarPath);
    // The base runs last, so an ApplyFill or fillArea call made from there already finds the
    // slider.
    ProgressBar::Awake();
}

void SliderProgressBar::ApplyFill(float normalized) {
    if (_progressBar) _progressBar->setNormalizedValue(normalized);
}

platform::ui::RectTransform* SliderProgressBar::fillArea() const {
    if (_progressBar && _progressBar->fillRect()) {
        if (auto* area = _progressBar->fillRect()->parentRect()) return area;
    }
    return node().GetComponent<platform::ui::RectTransform>();
}

} // namespace Orchardy::Scripts::Core
