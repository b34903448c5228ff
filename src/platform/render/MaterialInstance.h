#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include "platform/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::render {

class Texture;

// What a shader draws on top of the plain sprite. Every effect runs on the
// CPU side of the renderer (vertex colours over a grid, or baked textures), so
// a software screenshot shows it as the window does.
enum class ShaderEffect : uint8_t {
    None,
    // "_EpicenterPos" (world x, y), "_MeshSize" (world size), "_Propagation"
    // 0..2: a front spreads from the epicentre until it has covered a
    // distance of the size's length.
    SpreadDissolve,  // what the front has passed vanishes
    SpreadCondense,  // only what the front has passed shows
    SpreadHighlight, // what the front has passed glows
    // "_Dissolve" 0..1 with keyword "_DISSOLVE_ON": the baked noise dissolve;
    // with "_RIPPLE_ON" as well, rings run out from the sprite's centre instead.
    // "_spriteRect" (u, v, width, height of the sprite in its atlas, v up)
    // maps the atlas region back to the sprite's own 0..1 square.
    DissolveRipple,
    // "_AppearEdge" 0..1: the sprite is revealed from its left edge to its right.
    EdgeReveal,
    // "_MainTex" (the picture, with its region), "_FractionDisplaceFactor" 0..1
    // (the pieces spread from the centre), "_FractionDisplacePos" (world x, y)
    // and "_FractionDisplacePosFactor" 0..1 (the pieces fall into that point,
    // shrinking and fading): the picture cut into pieces that fly apart and drop.
    FractionDisplace,
    // Keyword "_ISEMPTY" on: the outline of the shape a distance-field texture
    // holds (its alpha, 0.5 on the edge), faint inside; off: the shape filled.
    SdfBacking,
    // "_HighlightAnimationTime" 0..1: a band of light across the picture.
    Highlight,
    // "_DissolveTex" and "_Dissolve" 0..1: texels whose noise (that texture's
    // red times its alpha) lies below the value vanish.
    TextureDissolve,
    // "_SDF": a particle (or any quad) draws that distance field's shape, filled.
    SdfShape,
    // "_Progress" 0..1, "_Angle" degrees: the picture folds back along a line
    // running across it in the angle's direction.
    Peel,
    // "_Enabled" (1 on) and "_TimeScale": a band of light sweeps across once
    // per cycle of the shader clock times the scale.
    ShineSweep,
    // "_TransitionRate" 0..1: a band of light passes over the picture once.
    Transition,
};

// A shader as the renderer knows it: its effect and the properties it reads.
struct Shader {
    std::string name;
    ShaderEffect effect = ShaderEffect::None;
    std::vector<uint16_t> properties;
    // Texture properties (the picture a mesh draws, not the renderer's own sprite).
    std::vector<uint16_t> textures = {};
    // Values the properties start with, where not 0 ("_Color" and "_Alpha" start at 1).
    std::vector<std::pair<uint16_t, Vector4>> defaults = {};
    // The uv channel a mesh is drawn with: 0 maps over the texture region;
    // 1 holds texture coordinates of their own (v up), a sprite's place in its atlas.
    uint8_t meshUvChannel = 0;
    // Keywords it reads; others are refused with a warning.
    std::vector<std::string> keywords = {};

    // The built-in shaders: "Sprites/Default", "Effects/SpreadDissolve",
    // "Effects/SpreadCondense", "Effects/SpreadHighlight",
    // "Effects/DissolveRipple", "Effects/EdgeReveal", "Effects/FractionDisplace",
    // "UI/SdfBacking", "Effects/Highlight", "Effects/TextureDissolve",
    // "Particles/Sdf", "UI/Peel", "UI/ShineSweep", "UI/Transition".
    // Every one has "_Color" and "_Alpha". Null when unknown.
    static const Shader* Find(std::string_view name);
    static const Shader& Default();
};

// A material a renderer draws with: a shader, values for the properties the
// shader declares, and enabled keywords. Renderers hold them by shared
// pointer; several renderers may share one (an effect on a whole group is
// three property writes), and a renderer that changes its own gets a copy.
class MaterialInstance {
public:
    // Unknown shader names fall back to "Sprites/Default" with a warning.
    static std::shared_ptr<MaterialInstance> Create(std::string_view shader, std::string name = {});
    // From a material asset: {"name", "shader", "properties": {"_Color": "#RRGGBB(AA)" | [r,g,b,a] |
    // number | [x,y,z,w]}, "keywords": ["_X_ON"]}. Problems are logged and skipped.
    static std::shared_ptr<MaterialInstance> FromJsonText(std::string_view json);

    std::shared_ptr<MaterialInstance> Clone() const;
    // A holder's own instance: `material` copied on first use (a plain
    // "Sprites/Default" when there is none) and `owned` set, so writes stay with that holder.
    static MaterialInstance& OwnCopy(std::shared_ptr<MaterialInstance>& material, bool& owned);

    const std::string& name() const { return name_; }
    const Shader& shader() const { return *shader_; }
    ShaderEffect effect() const { return shader_->effect; }

    // Whether the shader reads the property (values are kept only for those).
    bool HasProperty(uint16_t id) const;
    bool HasProperty(std::string_view name) const;

    // False (and nothing stored) for a property the shader does not have.
    bool SetFloat(uint16_t id, float value);
    bool SetVector(uint16_t id, Vector4 value);
    bool SetColor(uint16_t id, Color value);
    float GetFloat(uint16_t id, float fallback = 0) const;
    Vector4 GetVector(uint16_t id) const;
    Color GetColor(uint16_t id, Color fallback = Color::White()) const;

    // False (and nothing stored) for a texture property the shader does not
    // have. `uv` is the region drawn (normalised, v down from the top, as
    // `Sprite::Uv()`); null clears the texture.
    bool SetTexture(uint16_t id, std::shared_ptr<Texture> texture, Rect uv = {0, 0, 1, 1});
    const Texture* GetTexture(uint16_t id) const;
    Rect GetTextureRect(uint16_t id) const;

    // False (with a warning, nothing stored) for a keyword the shader does not read.
    bool EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Counts property and keyword writes, so a cache can tell it changed.
    uint64_t version() const { return version_; }

private:
    MaterialInstance(const Shader& shader, std::string name);
    Vector4* Slot(uint16_t id);
    const Vector4* Slot(uint16_t id) const;

    const Shader* shader_;
    std::string name_;
    std::vector<std::pair<uint16_t, Vector4>> values_;
    struct TextureSlot {
        uint16_t id;
        std::shared_ptr<Texture> texture;
        Rect uv{0, 0, 1, 1};
    };
    std::vector<TextureSlot> textures_;
    std::vector<std::string> keywords_;
    uint64_t version_ = 0;
};

} // namespace platform::render
