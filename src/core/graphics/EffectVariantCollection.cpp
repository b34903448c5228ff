/*
 * Records sprite and material pairs, then bakes their effect textures in small batches. Add
 * reduces a sprite to its texture, a whole-pixel region and a material handle; WarmUpProgressively
 * walks that list from the front with _warmed as its cursor, and WarmUp resolves the settings and
 * has the cache produce the texture.
 */
#include "core/graphics/EffectVariantCollection.h"

#include "platform/core/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MaterialParams.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Sprite.h"

#include <cmath>

namespace Orchardy::Scripts::Core {

using platform::render::MaterialProperty;

EffectVariantCollection::EffectVariantCollection(const platform::render::MaterialLibrary& materials,
                                                 platform::render::EffectCache& effects)
    : _materials(materials), _effects(effects) {}

EffectVariantCollection::~EffectVariantCollection() = default;

void EffectVariantCollection::Add(const platform::render::Sprite& sprite, std::string_view material) {
    if (!sprite.IsValid()) {
        platform::Log::Warning("[ShaderWarmup] sprite '{}' has no texture or an empty rect, not recorded", sprite.name);
        return;
    }
    // Rounds to the nearest pixel: a width of 15.9996 becomes 16, where a plain cast would give
    // 15.
    const platform::render::PixelRegion region{
        static_cast<int>(std::lround(sprite.rect.x)), static_cast<int>(std::lround(sprite.rect.y)),
        static_cast<int>(std::lround(sprite.rect.width)), static_cast<int>(std::lround(sprite.rect.height))};
    _variants.push_back({sprite.texture, region, _materials.Find(material)});
}

void EffectVariantCollection::WarmUpProgressively(int count) {
    // The cursor moves before WarmUp runs, so a variant that throws is not tried again. With five
    // variants and a count of 2, successive calls bring _warmed to 2, 4 and 5.
    for (int i = 0; i < count && !isWarmedUp(); ++i) WarmUp(_variants[_warmed++]);
}

void EffectVariantCollection::WarmUp(const Variant& variant) {
    // The same resolution the renderer applies to an item that sets no parameters of its own.
    const platform::render::MaterialParams none;
    platform::render::EffectSettings e;
    e.greyscale = _materials.Resolve(variant.material, none, MaterialProperty::Greyscale(), 0);
    e.dissolve = _materials.Resolve(variant.material, none, MaterialProperty::Dissolve(), 0);
    e.shineLocation = _materials.Resolve(variant.material, none, MaterialProperty::ShineLocation(), 0);
    // Width and gloss fall back to the defaults EffectSettings starts with, not to 0.
    e.shineWidth = _materials.Resolve(variant.material, none, MaterialProperty::ShineWidth(), e.shineWidth);
    e.shineGloss = _materials.Resolve(variant.material, none, MaterialProperty::ShineGloss(), e.shineGloss);
    if (e.dissolve >= 1 || !e.Any()) return;
    (void)_effects.Get(*variant.texture, variant.region, e);
}

} // namespace Orchardy::Scripts::Core
