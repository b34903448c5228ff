/*
 * Keeps the built-in table of shaders and the materials that hold values for them. A shader fixes
 * which properties, textures and keywords a material has: the constructor makes the slots, and
 * later writes succeed only for an id that already has one. Property writes all pass through
 * SetVector, which, like the texture and keyword changes, raises a version counter. JSON assets go
 * through Create and the same setters, so a property the shader lacks is logged and skipped while
 * the rest still loads.
 */
#include "platform/render/MaterialInstance.h"

#include "platform/core/Log.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::render {
namespace {

// Rows give only what is particular to a shader; the loop at the end adds the tint, alpha and main
// texture they all share.
std::vector<Shader> MakeShaders() {
    const uint16_t color = MaterialProperty::Id("_Color");
    const uint16_t alpha = MaterialProperty::Id("_Alpha");
    const uint16_t epicenter = MaterialProperty::Id("_EpicenterPos");
    const uint16_t meshSize = MaterialProperty::Id("_MeshSize");
    const uint16_t propagation = MaterialProperty::Id("_Propagation");
    std::vector<Shader> shaders = {
        {"Sprites/Default", ShaderEffect::None, {}},
        {"Effects/SpreadDissolve", ShaderEffect::SpreadDissolve, {epicenter, meshSize, propagation}},
        {"Effects/SpreadCondense", ShaderEffect::SpreadCondense, {epicenter, meshSize, propagation}},
        {"Effects/SpreadHighlight", ShaderEffect::SpreadHighlight, {epicenter, meshSize, propagation}},
        {"Effects/DissolveRipple", ShaderEffect::DissolveRipple, {MaterialProperty::Dissolve(), MaterialProperty::Id("_spriteRect")},
         {}, {}, 0, {"_DISSOLVE_ON", "_RIPPLE_ON"}},
        {"Effects/EdgeReveal", ShaderEffect::EdgeReveal, {MaterialProperty::Id("_AppearEdge")}},
        {"Effects/FractionDisplace",
         ShaderEffect::FractionDisplace,
         {MaterialProperty::Id("_FractionDisplacePos"), MaterialProperty::Id("_FractionDisplacePosFactor"),
          MaterialProperty::Id("_FractionDisplaceFactor")},
         {MaterialProperty::Id("_MainTex")}},
        {"UI/SdfBacking", ShaderEffect::SdfBacking, {MaterialProperty::Id("_OutlineWidth")}, {},
         {{MaterialProperty::Id("_OutlineWidth"), {0.06f, 0, 0, 0}}}, 0, {"_ISEMPTY"}},
        {"Effects/Highlight", ShaderEffect::Highlight, {MaterialProperty::Id("_HighlightAnimationTime")},
         {MaterialProperty::Id("_MainTex")}, {}, 1},
        {"Effects/TextureDissolve", ShaderEffect::TextureDissolve, {MaterialProperty::Dissolve()},
         {MaterialProperty::Id("_DissolveTex")}},
        {"Particles/Sdf", ShaderEffect::SdfShape, {}, {MaterialProperty::Id("_SDF")}},
        {"UI/Peel", ShaderEffect::Peel, {MaterialProperty::Id("_Progress"), MaterialProperty::Id("_Angle")}},
        {"UI/ShineSweep", ShaderEffect::ShineSweep, {MaterialProperty::Id("_Enabled"), MaterialProperty::Id("_TimeScale")}, {},
         {{MaterialProperty::Id("_TimeScale"), {0.5f, 0, 0, 0}}}},
        {"UI/Transition", ShaderEffect::Transition, {MaterialProperty::Id("_TransitionRate")}},
    };
    const uint16_t mainTex = MaterialProperty::Id("_MainTex");
    for (Shader& s : shaders) {
        s.properties.insert(s.properties.begin(), {color, alpha});
        // Rows that list _MainTex themselves keep their one slot; a second with the same id would
        // never be reached, as lookups stop at the first match.
        if (std::find(s.textures.begin(), s.textures.end(), mainTex) == s.textures.end()) s.textures.insert(s.textures.begin(), mainTex);
        s.defaults.push_back({color, {1, 1, 1, 1}});
        s.defaults.push_back({alpha, {1, 0, 0, 0}});
    }
    return shaders;
}

// Built on first use and const from then on, so the addresses that Find and Default hand out, and
// that materials keep in shader_, stay valid while the program runs.
const std::vector<Shader>& Shaders() {
    static const std::vector<Shader> shaders = MakeShaders();
    return shaders;
}

} // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Shaders()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Relies on Sprites/Default being the first row of the table; a row put before it would become the
// fallback for unknown names.
const Shader& Shader::Default() { return Shaders().front(); }

MaterialInstance::MaterialInstance(const Shader& shader, std::string name) : shader_(&shader), name_(std::move(name)) {
    for (uint16_t id : shader.properties) {
        Vector4 start;
        // No early exit, so the last default listed for an id wins. For UI/SdfBacking,
        // _OutlineWidth starts at 0.06 in x, while a property without a default keeps the
        // default-constructed vector.
        for (const auto& [key, value] : shader.defaults)
            if (key == id) start = value;
        values_.push_back({id, start});
    }
    for (uint16_t id : shader.textures) textures_.push_back({id, nullptr, {0, 0, 1, 1}});
}

// False means the shader declares no such texture. Setting the same texture with the same rect
// again succeeds but leaves the version alone.
bool MaterialInstance::SetTexture(uint16_t id, std::shared_ptr<Texture> texture, Rect uv) {
    for (TextureSlot& slot : textures_) {
        if (slot.id != id) continue;
        if (slot.texture == texture && slot.uv.x == uv.x && slot.uv.y == uv.y && slot.uv.width == uv.width &&
            slot.uv.height == uv.height)
            return true;
        slot.texture = std::move(texture);
        slot.uv = uv;
        ++version_;
        return true;
    }
    return false;
}

// The slot keeps ownership, so the pointer may dangle once another texture is set. Null stands
// both for an undeclared id and for a slot not yet filled.
const Texture* MaterialInstance::GetTexture(uint16_t id) const {
    for (const TextureSlot& slot : textures_)
        if (slot.id == id) return slot.texture.get();
    return nullptr;
}

Rect MaterialInstance::GetTextureRect(uint16_t id) const {
    for (const TextureSlot& slot : textures_)
        if (slot.id == id) return slot.uv;
    return {0, 0, 1, 1};
}

std::shared_ptr<MaterialInstance> MaterialInstance::Create(std::string_view shader, std::string name) {
    const Shader* found = Shader::Find(shader);
    if (!found) {
        Log::Warning("[Render] unknown shader \"{}\", drawing with Sprites/Default", shader);
        found = &Shader::Default();
    }
    if (name.empty()) name = found->name;
    return std::shared_ptr<MaterialInstance>(new MaterialInstance(*found, std::move(name)));
}

std::shared_ptr<MaterialInstance> MaterialInstance::FromJsonText(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a failed parse yields a discarded value, which is not an object
    // either, so malformed text and a wrong top-level type both end here.
    if (!doc.is_object()) {
        Log::Error("[Render] a material asset must be a JSON object");
        return nullptr;
    }
    auto material = Create(doc.value("shader", std::string("Sprites/Default")), doc.value("name", std::string()));
    if (const auto it = doc.find("properties"); it != doc.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            const uint16_t id = MaterialProperty::Id(key);
            bool stored = false;
            if (value.is_number()) {
                stored = material->SetFloat(id, value.get<float>());
            } else if (value.is_string()) {
                if (const auto c = Color::FromHex(value.get<std::string>())) stored = material->SetColor(id, *c);
            } else if (value.is_array() && value.size() >= 2 && value.size() <= 4) {
                float v[4] = {0, 0, 0, 0};
                // Missing or non-numeric elements become 0: [1, 2] is stored as (1, 2, 0, 0). A
                // colour written as three numbers therefore gets alpha 0.
                for (size_t i = 0; i < value.size(); ++i) v[i] = value[i].is_number() ? value[i].get<float>() : 0;
                stored = material->SetVector(id, {v[0], v[1], v[2], v[3]});
            }
            // Reached by an undeclared property as well as by a value of an unsupported type, an
            // unreadable colour or an array of the wrong length.
            if (!stored) Log::Warning("[Render] material \"{}\": property \"{}\" skipped", material->name(), key);
        }
    }
    if (const auto it = doc.find("keywords"); it != doc.end() && it->is_array()) {
        for (const auto& k : *it) {
            if (k.is_string()) material->EnableKeyword(k.get<std::string>());
        }
    }
    return material;
}

// Texture slots hold shared pointers, so the copy refers to the same textures.
std::shared_ptr<MaterialInstance> MaterialInstance::Clone() const {
    return std::shared_ptr<MaterialInstance>(new MaterialInstance(*this));
}

// Copies on the first write: a shared material is cloned once, then `owned` lets later calls
// return that same copy. Whoever puts a shared material back into `material` must also clear
// `owned`, or writes will reach its other holders. A null pointer gets a fresh default material
// whatever the flag says.
MaterialInstance& MaterialInstance::OwnCopy(std::shared_ptr<MaterialInstance>& material, bool& owned) {
    if (!owned || !material) {
        material = material ? material->Clone() : Create("Sprites/Default");
        owned = true;
    }
    return *material;
}

// Null when the shader does not declare the id. Writing through the pointer does not raise the
// version, so changes belong in SetVector.
Vector4* MaterialInstance::Slot(uint16_t id) {
    for (auto& [key, value] : values_) {
        if (key == id) return &value;
    }
    return nullptr;
}

// The cast is sound because the non-const overload only searches, and the result is const again.
const Vector4* MaterialInstance::Slot(uint16_t id) const { return const_cast<MaterialInstance*>(this)->Slot(id); }

bool MaterialInstance::HasProperty(uint16_t id) const { return Slot(id) != nullptr; }
bool MaterialInstance::HasProperty(std::string_view name) const { return HasProperty(MaterialProperty::Id(name)); }

bool MaterialInstance::SetFloat(uint16_t id, float value) { return SetVector(id, {value, 0, 0, 0}); }

// Unlike SetTexture, this raises the version even when the value is unchanged.
bool MaterialInstance::SetVector(uint16_t id, Vector4 value) {
    Vector4* slot = Slot(id);
    if (!slot) return false;
    *slot = value;
    ++version_;
    return true;
}

bool MaterialInstance::SetColor(uint16_t id, Color value) { return SetVector(id, {value.r, value.g, value.b, value.a}); }

// The fallback serves undeclared ids only. A declared property that was never set returns its
// starting value, such as 1 for _Alpha.
float MaterialInstance::GetFloat(uint16_t id, float fallback) const {
    const Vector4* slot = Slot(id);
    return slot ? slot->x : fallback;
}

Vector4 MaterialInstance::GetVector(uint16_t id) const {
    const Vector4* slot = Slot(id);
    return slot ? *slot : Vector4();
}

Color MaterialInstance::GetColor(uint16_t id, Color fallback) const {
    const Vector4* slot = Slot(id);
    return slot ? Color(slot->x, slot->y, slot->z, slot->w) : fallback;
}

bool MaterialInstance::EnableKeyword(std::string_view keyword) {
    // Checking first keeps each keyword in the list at most once, which is why DisableKeyword can
    // stop after a single erase.
    if (IsKeywordEnabled(keyword)) return true;
    if (std::find(shader_->keywords.begin(), shader_->keywords.end(), keyword) == shader_->keywords.end()) {
        Log::Warning("[Render] material \"{}\": shader {} has no keyword \"{}\", skipped", name_, shader_->name, keyword);
        return false;
    }
    keywords_.emplace_back(keyword);
    ++version_;
    return true;
}

void MaterialInstance::DisableKeyword(std::string_view keyword) {
    const auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++version_;
}

bool MaterialInstance::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

} // namespace platform::render
