/*
 * Builds an axis with ticks and labels, then counts truncated samples into buckets and turns each
 * bucket into a vertical bar. The counts stay in _buckets until the next call clears them. Ticks
 * and bars both get their x from an index divided by _bucketCount, so they line up.
 */
#include "core/utils/GaussianVisualizer.h"

#include "core/utils/GaussianRandom.h"

#include <fmt/format.h>

#include <cmath>

namespace Orchardy::Scripts::Core::Utils {
namespace {

constexpr platform::Color kAxis{0.54f, 0.78f, 1.0f, 1.0f};
constexpr platform::Color kBar{1.0f, 0.83f, 0.57f, 1.0f};

bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }

// "0.#": at most one decimal, no trailing zero.
std::string TickText(float w) {
    std::string text = fmt::format("{:.1f}", w);
    // A small negative such as -0.04 prints as "-0.0"; without this the label would read "-0".
    if (text == "-0.0") text = "0.0";
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

} // namespace

GaussianVisualizer::Shapes GaussianVisualizer::DrawShapes(platform::Random& random) {
    Shapes shapes;
    _buckets.clear();
    shapes.lines.push_back({{-1, -1, 0}, {1, -1, 0}, 2, kAxis});
    for (int i = -_bucketCount; i <= _bucketCount; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(_bucketCount);
        const bool major = Approximately(w, 0) || Approximately(w, 1) || Approximately(w, -1);
        const float half = major ? 0.05f : 0.025f;
        shapes.lines.push_back({{w, -1 + half, 0}, {w, -1 - half, 0}, major ? 2.0f : 1.0f, kAxis});
        shapes.labels.push_back({{w, -1 - half - 0.05f, 0}, TickText(w), major ? 0.7f : 0.35f});
    }
    for (int n = 0; n < _sampleCount; ++n) {
        const float value = GaussianRandom::GenerateTruncated(random, _mean, _standardDeviation, _truncMin, _truncMax);
        // ceil puts a sample in the bucket at its upper edge: with _bucketCount 10, 0.31 scales to
        // 3.1 and lands in bucket 4, drawn at x = 0.4.
        ++_buckets[static_cast<int>(std::ceil(value * static_cast<float>(_bucketCount)))];
    }
    const float thickness = 0.9f / static_cast<float>(_bucketCount);
    for (const auto& [bucket, count] : _buckets) {
        const float x = static_cast<float>(bucket) / static_cast<float>(_bucketCount);
        // The bar's height is its share of the samples times the scale: 80 of 1000 at scale 3
        // gives 0.24.
        const float top = -1 + _histogramOffset + _histogramScale * static_cast<float>(count) / static_cast<float>(_sampleCount);
        shapes.lines.push_back({{x, -1 + _histogramOffset, 0}, {x, top, 0}, thickness, kBar});
    }
    return shapes;
}

} // namespace Orchardy::Scripts::Core::Utils
