#pragma once
#include "core/graphics/IShaderVariantCollection.h"
#include "platform/render/EffectCache.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::render {
class MaterialLibrary;
struct Sprite;
class Texture;
} // namespace platform::render

namespace Orchardy::Scripts::Core {

// The renderer's counterpart of shader variants: every material runs the
// built-in effect stack, baked on the CPU once per (texture region, material
// parameters) and kept in the EffectCache. Warming a variant bakes that
// texture ahead of its first draw. A variant whose material draws the art
// unchanged needs nothing and counts as warm once reached.
//
// Baked textures stay cached while drawn; one that no frame draws within the
// cache's keep window is dropped again, so record what the first screens show.
class EffectVariantCollection final : public IShaderVariantCollection {
public:
    EffectVariantCollection(const platform::render::MaterialLibrary& materials, platform::render::EffectCache& effects);
    ~EffectVariantCollection() override;

    // Records the sprite drawn with the named material (unknown names mean "Default").
    void Add(const platform::render::Sprite& sprite, std::string_view material);

    bool isWarmedUp() const override { return _warmed >= _variants.size(); }
    int warmedUpVariantCount() const override { return static_cast<int>(_warmed); }
    int variantCount() const override { return static_cast<int>(_variants.size()); }
    void WarmUpProgressively(int count) override;

private:
    struct Variant {
        std::shared_ptr<platform::render::Texture> texture;
        platform::render::PixelRegion region;
        uint16_t material;
    };
    void WarmUp(const Variant& variant);

    const platform::render::MaterialLibrary& _materials;
    platform::render::EffectCache& _effects;
    std::vector<Variant> _variants;
    size_t _warmed = 0;
};

} // namespace Orchardy::Scripts::Core
