/*
 * Scales a layered particle burst to the level of the merged item. Awake finds the layers and
 * captures their authored values, Setup switches the extra layers and enlarges them, and Play
 * starts the main system. Setup multiplies whatever values the layers hold at that moment, so a
 * reused effect needs ResetToInitial before the next Setup or the growth compounds.
 */
#include "merge_screen/effects/MergeItemsVfx.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace Orchardy::Scripts::MergeScreen {

using platform::particles::MinMaxFloat;
using platform::particles::ParticleSystem;

namespace {

// Only the main system may fall back to the root node; an extra layer without a path stays null,
// so it never doubles as the root's own system.
ParticleSystem* SystemAt(platform::scene::Node& root, const std::string& path, bool selfWhenEmpty) {
    if (path.empty()) return selfWhenEmpty ? root.GetComponent<ParticleSystem>() : nullptr;
    platform::scene::Node* node = root.Find(path);
    return node ? node->GetComponent<ParticleSystem>() : nullptr;
}

int Scaled(int count, float factor) { return static_cast<int>(std::lround(static_cast<float>(count) * factor)); }

} // namespace

MergeItemsVfx::MergeItemsVfx(platform::scene::ComponentSettings& settings)
    : _psPath(settings.GetString("ps", "")),
      _linesPath(settings.GetString("lines", "")),
      _starsPath(settings.GetString("stars", "")),
      _cloudsPath(settings.GetString("clouds", "")),
      _sizeLvlFactor(settings.GetFloat("sizeLvlFactor", 1.2f)),
      _countLvlFactor(settings.GetFloat("countLvlFactor", 1.2f)) {}

void MergeItemsVfx::Awake() {
    _ps = SystemAt(node(), _psPath, true);
    _lines = SystemAt(node(), _linesPath, false);
    _stars = SystemAt(node(), _starsPath, false);
    _clouds = SystemAt(node(), _cloudsPath, false);
    _starsInitial = Capture(_stars);
    _linesInitial = Capture(_lines);
    _cloudsInitial = Capture(_clouds);
}

// Only the first burst is recorded, matching the one burst that Setup changes. A missing layer
// yields defaults, which Restore ignores.
MergeItemsVfx::Authored MergeItemsVfx::Capture(const ParticleSystem* layer) {
    Authored a;
    if (!layer) return a;
    a.startSize = layer->main.startSize;
    if (!layer->emission.bursts.empty()) {
        a.hasBurst = true;
        a.burstMin = layer->emission.bursts.front().minCount;
        a.burstMax = layer->emission.bursts.front().maxCount;
    }
    return a;
}

void MergeItemsVfx::Restore(ParticleSystem* layer, const Authored& authored) {
    if (!layer) return;
    layer->main.startSize = authored.startSize;
    if (authored.hasBurst && !layer->emission.bursts.empty()) {
        layer->emission.bursts.front().minCount = authored.burstMin;
        layer->emission.bursts.front().maxCount = authored.burstMax;
    }
}

float MergeItemsVfx::duration() const { return _ps ? _ps->main.duration : 0.0f; }

void MergeItemsVfx::Setup(int itemLvl) {
    // Levels up to 3 switch the extra layers off, level 4 shows them as authored, and level 5
    // upwards also enlarges them.
    const bool extra = itemLvl > 3;
    for (ParticleSystem* layer : {_lines, _stars, _clouds})
        if (layer) layer->node().SetActive(extra);
    if (itemLvl < 5) return;

    // The exponent counts from level 3, so growth starts with a squared factor: at 1.2, level 5
    // gives 1.44 and level 6 gives 1.728.
    const float k = static_cast<float>(itemLvl - 3);
    const float a = std::pow(_sizeLvlFactor, k);
    const float b = std::pow(_countLvlFactor, k);
    for (ParticleSystem* layer : {_stars, _clouds}) {
        if (!layer) continue;
        const MinMaxFloat size = layer->main.startSize;
        layer->main.startSize = MinMaxFloat::Between(a * size.min, a * size.max);
    }
    // Lines lose their size range and take the scaled maximum, while stars and clouds keep a
    // scaled range.
    if (_lines) _lines->main.startSize = MinMaxFloat::Constant(a * _lines->main.startSize.max);
    for (ParticleSystem* layer : {_lines, _stars, _clouds}) {
        if (!layer || layer->emission.bursts.empty()) continue;
        auto& burst = layer->emission.bursts.front();
        // Minimum and maximum both come from the old maximum, so the count is no longer random: a
        // burst of 5 to 10 at level 5 becomes exactly 14, rounded from 14.4.
        const int count = Scaled(burst.maxCount, b);
        burst.minCount = count;
        burst.maxCount = count;
    }
}

void MergeItemsVfx::ResetToInitial() {
    Restore(_stars, _starsInitial);
    Restore(_lines, _linesInitial);
    Restore(_clouds, _cloudsInitial);
}

void MergeItemsVfx::Play() {
    if (_ps) _ps->Play(true);
}

} // namespace Orchardy::Scripts::MergeScreen
