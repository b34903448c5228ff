/*
 * Plays a prebuilt path of offsets around a start value. One of the build methods fills offsets_
 * and times_ as parallel arrays, Startup reads the start value, and Render then looks up the
 * offset for the current progress and writes the sum. Without a build the offset is zero, so
 * Render just writes the start value.
 */
#include "platform/tween/KeyframeTween.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace platform::tween::detail {

namespace {

constexpr float kDegToRad = 0.0174532925f;

} // namespace

KeyframeTween::KeyframeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double seconds)
    : getter_(std::move(getter)), setter_(std::move(setter)) {
    duration = seconds < 0 ? 0 : seconds;
}

// Reads duration, so a build must come after it is set, and a later change leaves the count as it
// was. A vibrato of 10 over 0.5 seconds gives 5 swings; the minimum of 2 leaves one offset between
// the zeros and keeps swings - 1 above zero as a divisor.
int KeyframeTween::SwingCount(int vibrato) const {
    return std::max(2, static_cast<int>(vibrato * duration));
}

void KeyframeTween::BuildPunch(Vector3 direction, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int swings = SwingCount(vibrato);
    offsets_.clear();
    offsets_.reserve(swings + 1);
    offsets_.push_back(Vector3::Zero());
    // With 5 swings and elasticity 0.5 the factors on direction are 1, -0.375, 0.5 and -0.125,
    // between the two zeros. Elasticity 0 stops each return at the start value.
    for (int i = 0; i < swings - 1; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(swings - 1);
        if (i == 0) offsets_.push_back(direction);
        else if (i % 2 == 1) offsets_.push_back(direction * (-elasticity * fade));
        else offsets_.push_back(direction * fade);
    }
    offsets_.push_back(Vector3::Zero());
    BuildTimes();
}

void KeyframeTween::BuildShake(Vector3 strength, int vibrato, float randomness, bool fadeOut, ShakeRandomness mode,
                               Random& random) {
    const int swings = SwingCount(vibrato);
    const bool harmonic = mode == ShakeRandomness::Harmonic;
    const float spread = std::clamp(harmonic ? randomness / 2 : randomness, 0.0f, 180.0f);
    offsets_.clear();
    offsets_.reserve(swings + 1);
    offsets_.push_back(Vector3::Zero());
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < swings - 1; ++i) {
        // Harmonic shakes weaken once per back-and-forth pair, full ones every swing.
        const int step = harmonic ? (i / 2) * 2 : i;
        const float fade = fadeOut ? 1.0f - static_cast<float>(step) / static_cast<float>(swings - 1) : 1.0f;
        // Half a turn sends the swing to the other side and the spread makes it stray; a spread of
        // 180 allows any direction. Harmonic mode halves the randomness given.
        if (i > 0) angle += 180.0f + random.Range(-spread, spread);
        const float radians = angle * kDegToRad;
        offsets_.push_back({std::cos(radians) * strength.x * fade, std::sin(radians) * strength.y * fade, 0});
    }
    offsets_.push_back(Vector3::Zero());
    // Shakes are even; only punches slow down as they settle.
    times_.assign(offsets_.size(), 0);
    for (size_t i = 0; i < times_.size(); ++i) times_[i] = static_cast<float>(i) / static_cast<float>(times_.size() - 1);
}

// Needs offsets_ filled first. Segment k gets a share of k + 1: five segments sum to 15, so the
// times are 0, 1/15, 3/15, 6/15, 10/15 and 1.
void KeyframeTween::BuildTimes() {
    const size_t segments = offsets_.size() - 1;
    times_.assign(offsets_.size(), 0);
    const float total = static_cast<float>(segments * (segments + 1)) / 2;
    float sum = 0;
    for (size_t k = 0; k < segments; ++k) {
        sum += static_cast<float>(k + 1);
        times_[k + 1] = sum / total;
    }
    times_.back() = 1;
}

void KeyframeTween::ReleaseResources() {
    TweenCore::ReleaseResources();
    // Dropping the functions frees what they captured, and the null checks in Startup and Render
    // then make later calls do nothing.
    getter_ = nullptr;
    setter_ = nullptr;
}

void KeyframeTween::Startup() {
    if (getter_) start_ = getter_();
}

// Progress outside 0..1 is held at the zero ends, so an overshooting ease does not carry past the
// path.
Vector3 KeyframeTween::OffsetAt(float t) {
    if (offsets_.size() < 2) return Vector3::Zero();
    if (t <= 0) return offsets_.front();
    if (t >= 1) return offsets_.back();
    const size_t last = times_.size() - 2;
    // The remembered segment may come from a longer path. The search then walks either way from
    // it, so playing backwards or restarting works too.
    segment_ = std::min(segment_, last);
    while (segment_ > 0 && t < times_[segment_]) --segment_;
    while (segment_ < last && t > times_[segment_ + 1]) ++segment_;
    const float span = times_[segment_ + 1] - times_[segment_];
    const float local = span > 0 ? (t - times_[segment_]) / span : 1.0f;
    return Vector3::Lerp(offsets_[segment_], offsets_[segment_ + 1], local);
}

void KeyframeTween::Render(int loopIndex, double position) {
    if (!setter_) return;
    // Adds to the stored start, not to the current value, so offsets do not pile up from frame to
    // frame.
    setter_(start_ + OffsetAt(Progress(loopIndex, position)));
}

} // namespace platform::tween::detail
