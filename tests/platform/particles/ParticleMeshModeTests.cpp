/*
 * Checks particles that are drawn as meshes or through a material, emission shaped by a texture's
 * alpha, and the template settings that select these. The drawing tests go two ways: they inspect
 * the draw list that Submit fills, then render it on a software device and read pixels back.
 * Textures are painted in memory by a small helper, so each expected texel or pixel can be worked
 * out from the numbers in the test. The template test parses one good and one bad description and
 * looks at the problems reported.
 */
#include "ParticleFixture.h"

#include "platform/particles/ParticleComponents.h"
#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ViewTemplate.h"

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

using namespace platform;
using namespace platform::particles;
using particletest::ParticleTest;

namespace {

// Builds a white texture whose alpha comes from the callback, which is given the column and the
// row counted from the top. Only alpha varies, so the tests that use it depend on shape and not on
// colour.
std::shared_ptr<render::Texture> Paint(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found by pitch, not by w * 4, because SDL may pad them. RGBA32 means the
            // bytes lie in the order r, g, b, a on every platform, so p[3] is alpha.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha(x, y);
        }
    return render::Texture::Adopt(s, "shape");
}

// A right triangle mesh (0,0) (2,0) (0,1): an L-ish piece, not a square.
std::shared_ptr<render::Mesh> Piece() {
    auto mesh = std::make_shared<render::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}});
    mesh->SetUv({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    return mesh;
}

TEST_F(ParticleTest, MeshModeDrawsTheMeshPerParticleSizedTurnedAndTinted) {
    auto mesh = Piece();
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.renderer.renderMode = ParticleRendererSettings::RenderMode::Mesh;
        p.renderer.mesh = mesh;
        p.main.startSpeed = MinMaxFloat::Constant(0);
        p.main.startSize = MinMaxFloat::Constant(10);
        p.main.startColor = MinMaxColor::Constant(Color(0, 0, 1, 1));
    });
    // With size 10 at (16, 16) the triangle's corners land on (16, 16), (36, 16) and (16, 26).
    ps->node().setLocalPosition({16, 16, 0});
    ps->Emit(1);
    render::DrawList list;
    ps->Submit(list);
    ASSERT_EQ(list.Size(), 1u);
    const render::DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.kind, render::DrawKind::Mesh);
    EXPECT_EQ(item.mesh, mesh.get());
    // The mesh's (2, 0) corner lands 20 units right of the particle.
    EXPECT_NEAR(item.meshTransform.TransformPoint({2, 0}).x, 36, 1e-4f);

    render::SoftwareDevice device(48, 48);
    render::Renderer renderer(device);
    renderer.Clear(Color::Black());
    renderer.Draw(list);
    // Inside the triangle (a pixel above and right of its corner) it is blue; past its slanted edge, nothing.
    const render::Rgba8 inside = device.ReadPixel(20, 48 - 18);
    EXPECT_EQ(inside.b, 255);
    EXPECT_EQ(inside.r, 0);
    // Centre (30.5, 23.5) gives 14.5 / 20 + 7.5 / 10 = 1.475, beyond the slanted edge though still
    // within the mesh's bounding box. A plain quad would have coloured it.
    EXPECT_EQ(device.ReadPixel(30, 48 - 24).b, 0);

    // Drops only the system's reference; the local pointer still holds the mesh.
    ps->renderer.mesh.reset();
    list.Clear();
    ps->Submit(list);
    EXPECT_EQ(list.Size(), 0u) << "mesh mode without a mesh draws nothing";
}

// The texture is a distance field of a disc with radius 12: alpha is 1 up to radius 6, 0.5 on the
// edge at 12 and 0 from 18 outwards.
std::shared_ptr<render::MaterialInstance> MaterialPtr() {
    auto m = render::MaterialInstance::Create("Particles/Sdf");
    m->SetTexture(render::MaterialProperty::Id("_SDF"), Paint(32, 32, [](int x, int row) {
        // The half texel moves the sample to the texel's centre, which keeps the disc symmetric
        // about 16.
        const float r = std::hypot(x + 0.5f - 16, row + 0.5f - 16);
        return static_cast<uint8_t>(std::clamp(0.5f + (12 - r) / 12, 0.0f, 1.0f) * 255);
    }));
    return m;
}

TEST_F(ParticleTest, AParticleMaterialDrawsWithEveryParticle) {
    auto sdf = MaterialPtr();
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.main.startSpeed = MinMaxFloat::Constant(0);
        p.main.startSize = MinMaxFloat::Constant(20);
        p.renderer.material = sdf;
    });
    ps->node().setLocalPosition({16, 16, 0});
    ps->Emit(1);
    render::DrawList list;
    ps->Submit(list);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].instance, sdf.get());
    render::SoftwareDevice device(32, 32);
    render::Renderer renderer(device);
    renderer.Clear(Color::Black());
    renderer.Draw(list);
    EXPECT_EQ(device.ReadPixel(16, 16).r, 255) << "the distance field's inside";
    // The quad of size 20 spans 6 to 26, so this pixel is covered. It lies 8.5 pixels from the
    // middle on each axis, or 13.6 texels, about 19 in all, where the field is 0.
    EXPECT_EQ(device.ReadPixel(7, 7).r, 0) << "the square's corner is outside the shape";
}

TEST_F(ParticleTest, TextureShapedEmissionLandsOnlyOnOpaqueTexels) {
    // 8 x 8 over a 8 x 8 box: opaque only in the top-right 2 x 2 texels and a faint column on the left.
    auto texture = Paint(8, 8, [](int x, int row) -> uint8_t {
        // One texel covers one unit of the box centred on the origin, so columns 6 and 7 and the
        // two top rows map to 2..4 on both axes.
        if (x >= 6 && row < 2) return 255;
        // 60 of 255 is about 0.24: under the first cutoff of 0.5, over the later one of 0.2.
        return x == 0 ? 60 : 0;
    });
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.shape.type = ShapeModule::Type::Box;
        p.shape.boxSize = {8, 8};
        p.shape.texture = texture;
        p.shape.textureAlphaCutoff = 0.5f;
        p.main.maxParticles = 500;
        p.randomSeed = 3;
    });
    ps->Emit(300);
    ASSERT_EQ(ps->particleCount(), 300u);
    for (const Particle& p : ps->particles()) {
        ASSERT_GE(p.position.x, 2.0f) << p.position.x;
        ASSERT_LE(p.position.x, 4.0f);
        ASSERT_GE(p.position.y, 2.0f) << p.position.y;
        ASSERT_LE(p.position.y, 4.0f);
    }
    ps->Clear();
    ps->shape.textureAlphaCutoff = 0.2f;
    ps->Emit(300);
    int left = 0;
    // The faint column spans x from -4 to -3. With 8 of the 12 accepted texels in it, about 200 of
    // 300 particles are expected, so 100 is a wide margin.
    for (const Particle& p : ps->particles()) left += p.position.x < -3 ? 1 : 0;
    EXPECT_GT(left, 100) << "a lower cutoff takes the faint column too (8 of 12 texels)";
    ps->Clear();
    ps->shape.texture = Paint(4, 4, [](int, int) -> uint8_t { return 0; });
    ps->Emit(5);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.position, Vector2{}) << "no texel: from the centre";
}

TEST_F(ParticleTest, TemplatesChooseTheRenderModeMaterialAndCutoff) {
    scene::ComponentRegistry registry;
    RegisterParticleComponents(registry, nullptr);
    const auto good = scene::ViewTemplate::Parse(nlohmann::json::parse(R"({"name": "Stars", "components": [
        {"type": "ParticleSystem", "renderMode": "mesh", "shape": "box", "textureAlphaCutoff": 0.3,
         "material": {"shader": "Particles/Sdf", "properties": {"_Alpha": 0.5}}}]})"), registry, "stars.json");
    ASSERT_TRUE(good.ok()) << good.Describe();
    const auto bad = scene::ViewTemplate::Parse(nlohmann::json::parse(R"({"name": "Bad", "components": [
        {"type": "ParticleSystem", "renderMode": "ribbon", "textureAlphaCutoff": 2}]})"), registry, "bad.json");
    EXPECT_FALSE(bad.ok());
    // Both keys have to be named, so parsing must go on past the first bad setting.
    for (const char* key : {"renderMode", "textureAlphaCutoff"})
        EXPECT_NE(bad.Describe().find(key), std::string::npos) << bad.Describe();
}

} // namespace
