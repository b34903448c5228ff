/*
 * Checks per-item materials from their property tables up to the pixels they shade, along with the
 * quad and mesh geometry that sprites are drawn with. The first tests set and read properties and
 * keywords without drawing. The effect tests attach an instance to a draw item, render through the
 * software device and read pixels back. They compare brightness against a black background, so the
 * target has to be cleared before each draw.
 */
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

// Ids are looked up by name once and then passed to the setters and getters in the tests below.
const uint16_t kColor = MaterialProperty::Id("_Color");
const uint16_t kEpicenter = MaterialProperty::Id("_EpicenterPos");
const uint16_t kMeshSize = MaterialProperty::Id("_MeshSize");
const uint16_t kPropagation = MaterialProperty::Id("_Propagation");

TEST(MaterialInstance, PropertiesExistOnlyWhereTheShaderReadsThem) {
    auto plain = MaterialInstance::Create("Sprites/Default");
    EXPECT_TRUE(plain->HasProperty("_Color"));
    EXPECT_FALSE(plain->HasProperty("_Dissolve"));
    // A setter reports by its return value whether the shader reads the property, so a caller can
    // try one without asking first.
    EXPECT_FALSE(plain->SetFloat(MaterialProperty::Dissolve(), 0.5f));
    // A colour nobody has set reads as white, which leaves the picture unchanged when multiplied
    // in.
    EXPECT_EQ(plain->GetColor(kColor), Color::White());

    auto wall = MaterialInstance::Create("Effects/DissolveRipple");
    EXPECT_TRUE(wall->HasProperty("_Dissolve"));
    EXPECT_TRUE(wall->HasProperty("_spriteRect"));
    EXPECT_TRUE(wall->SetFloat(MaterialProperty::Dissolve(), 0.25f));
    EXPECT_FLOAT_EQ(wall->GetFloat(MaterialProperty::Dissolve()), 0.25f);

    // An unknown shader name still yields a usable material, the default sprite one, rather than
    // null.
    auto unknown = MaterialInstance::Create("NoSuchShader");
    EXPECT_EQ(unknown->shader().name, "Sprites/Default");
}

TEST(MaterialInstance, KeywordsAndClonesAreIndependent) {
    auto wall = MaterialInstance::Create("Effects/DissolveRipple");
    wall->EnableKeyword("_DISSOLVE_ON");
    // Enabling twice must count once: the copy inherits the state and a single disable below has
    // to clear it.
    wall->EnableKeyword("_DISSOLVE_ON");
    auto copy = wall->Clone();
    copy->EnableKeyword("_RIPPLE_ON");
    copy->DisableKeyword("_DISSOLVE_ON");
    EXPECT_TRUE(wall->IsKeywordEnabled("_DISSOLVE_ON"));
    EXPECT_FALSE(wall->IsKeywordEnabled("_RIPPLE_ON"));
    EXPECT_FALSE(copy->IsKeywordEnabled("_DISSOLVE_ON"));
    EXPECT_TRUE(copy->IsKeywordEnabled("_RIPPLE_ON"));
}

TEST(MaterialInstance, LoadsFromAnAsset) {
    // The asset mixes good entries with a property and a keyword that this shader does not read;
    // those two are dropped and the rest still loads.
    auto m = MaterialInstance::FromJsonText(R"({"name": "Hold", "shader": "Effects/SpreadHighlight",
        "properties": {"_Color": "#FF000080", "_MeshSize": [3, 4], "_Propagation": 1, "_Nope": 2},
        "keywords": ["_GLOW_ON"]})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "Hold");
    EXPECT_EQ(m->effect(), ShaderEffect::SpreadHighlight);
    // The last hex pair is alpha: 0x80 is 128, or about 0.502.
    EXPECT_NEAR(m->GetColor(kColor).a, 128 / 255.0f, 1e-3f);
    // A two-number array fills x and y and leaves the other components at zero.
    EXPECT_EQ(m->GetVector(kMeshSize), Vector4(3, 4, 0, 0));
    EXPECT_FLOAT_EQ(m->GetFloat(kPropagation), 1);
    EXPECT_FALSE(m->HasProperty("_Nope"));
    EXPECT_FALSE(m->IsKeywordEnabled("_GLOW_ON")) << "a keyword the shader does not read is skipped";
    EXPECT_FALSE(m->EnableKeyword("_GLOW_ON"));
    EXPECT_TRUE(MaterialInstance::Create("UI/SdfBacking")->EnableKeyword("_ISEMPTY"));
    // The text is valid JSON, but its root is an array instead of an object, so no material comes
    // back.
    EXPECT_FALSE(MaterialInstance::FromJsonText("[1]"));
}

TEST(SpriteMesh, AtlasRegionComesBackFromTheThirdAndSecondUv) {
    auto page = Solid(200, 100, kRed);
    Sprite s = Sprite::FromTexture(page, 10);
    s.rect = {50, 20, 100, 40}; // top-left origin, so v runs from 1 - 0.6 to 1 - 0.2
    s.pivot = {0, 0};
    const auto uv = s.MeshUv();
    // The region starts at 50/200 = 0.25 and is 100/200 = 0.5 wide. Its bottom row is 60 down a
    // page 100 high, so v starts at 0.4 and rises by 40/100 = 0.4.
    EXPECT_NEAR(uv[2].x, 0.25f, 1e-5f);
    EXPECT_NEAR(uv[2].y, 0.4f, 1e-5f);
    EXPECT_NEAR(uv[1].x - uv[2].x, 0.5f, 1e-5f);
    EXPECT_NEAR(uv[1].y - uv[2].y, 0.4f, 1e-5f);
    const auto v = s.MeshVertices();
    // 100 x 40 pixels at 10 per unit make 10 x 4 units. With the pivot at the bottom left, vertex
    // 0 is the top-left corner and vertex 3 the bottom-right one.
    EXPECT_EQ(v[0], Vector2(0, 4));
    EXPECT_EQ(v[3], Vector2(10, 0));
    // Both triangles turn counter-clockwise.
    const auto& t = Sprite::MeshTriangles();
    for (int i = 0; i < 6; i += 3) {
        const Vector2 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The z of the cross product of two edges is positive when a, b, c turn counter-clockwise.
        EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0);
    }
}

TEST(SpriteMesh, MeshBoundsAndNormals) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {9, 9, 0}});
    // The second triangle names index 7 while there are four vertices, and vertex 3 is used by
    // neither triangle.
    mesh.SetTriangles({0, 1, 2, 0, 1, 7});
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
    // Bounds cover every vertex, including the one that no triangle uses.
    EXPECT_EQ(mesh.bounds().max(), Vector3(9, 9, 0));
    EXPECT_EQ(mesh.triangleCount(), 1u) << "an index past the vertices is no triangle";
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, 1));
    // Without a triangle to take a direction from, the vertex gets a zero normal, so code that
    // normalises it must expect that.
    EXPECT_EQ(mesh.normals()[3], Vector3(0, 0, 0));
}

// A 32 x 32 white sprite drawn over world units 0..32 straight to screen pixels.
struct Shaded {
    // The renderer is built from the device, and members are initialised in the order they are
    // declared, so the device has to stay above it.
    SoftwareDevice device{32, 32};
    Renderer renderer{device};
    DrawList list;
    Sprite sprite = Sprite::FromTexture(Solid(16, 16, Rgba8{200, 200, 200, 255}));
    std::shared_ptr<MaterialInstance> material;

    explicit Shaded(std::string_view shader) : material(MaterialInstance::Create(shader)) {
        DrawItem& item = list.AddSprite(sprite, Affine2D::Identity(), Rect{0, 0, 32, 32});
        // The item gets a plain pointer, and the shared pointer member keeps the material alive. A
        // test can change the material between two renders without rebuilding the list.
        item.instance = material.get();
    }
    void Render() {
        // Clearing first keeps a second render from being drawn over the pixels of the one before.
        renderer.Clear(Color::Black());
        renderer.Draw(list);
    }
    // Row 0 is the top of the image; y here is up.
    Rgba8 At(int x, int y) const { return device.ReadPixel(x, 31 - y); }
};

TEST(MaterialInstanceEffects, SpreadsRunFromTheEpicentreOverTheSize) {
    struct Case {
        const char* shader;
        float propagation;
        bool nearVisible, farVisible;
    };
    // At 0.6 the spread has passed the corner at the epicentre but not the far one: dissolve has
    // emptied the near corner, condense has filled it. A value of 2 reaches past the whole sprite.
    const Case cases[] = {
        {"Effects/SpreadDissolve", 0, true, true},   {"Effects/SpreadDissolve", 0.6f, false, true},
        {"Effects/SpreadDissolve", 2, false, false}, {"Effects/SpreadCondense", 0, false, false},
        {"Effects/SpreadCondense", 0.6f, true, false}, {"Effects/SpreadCondense", 2, true, true},
    };
    for (const Case& c : cases) {
        Shaded s(c.shader);
        s.material->SetVector(kEpicenter, {0, 0, 0, 0});
        // The size equals the 32 units the sprite covers, so the corner (2, 2) is near the
        // epicentre and (29, 29) almost at the far end.
        s.material->SetVector(kMeshSize, {32, 32, 0, 0});
        s.material->SetFloat(kPropagation, c.propagation);
        s.Render();
        // The art is grey 200 on black, so 100 separates shown from hidden halfway.
        EXPECT_EQ(s.At(2, 2).r > 100, c.nearVisible) << c.shader << " " << c.propagation;
        EXPECT_EQ(s.At(29, 29).r > 100, c.farVisible) << c.shader << " " << c.propagation;
    }
}

TEST(MaterialInstanceEffects, HighlightBrightensWhereItHasSpread) {
    Shaded s("Effects/SpreadHighlight");
    s.material->SetVector(kEpicenter, {0, 0, 0, 0});
    s.material->SetVector(kMeshSize, {32, 32, 0, 0});
    s.material->SetFloat(kPropagation, 0.6f);
    s.Render();
    // Unlit art is 200, so a value above 215 can come only from the highlight; the far corner
    // keeps its 200.
    EXPECT_GT(s.At(3, 3).r, 215);
    EXPECT_NEAR(s.At(29, 29).r, 200, 3);
}

TEST(MaterialInstanceEffects, ColourKeywordsAndEdgeReveal) {
    {
        Shaded s("Sprites/Default");
        s.material->SetColor(kColor, Color(1, 0, 0, 1));
        s.Render();
        // The tint multiplies: 200 times (1, 0, 0) leaves red at 200 and clears the other
        // channels.
        EXPECT_TRUE(Near(s.At(16, 16), Rgba8{200, 0, 0, 255}));
    }
    {
        Shaded s("Effects/DissolveRipple");
        s.material->SetFloat(MaterialProperty::Dissolve(), 1);
        s.Render();
        EXPECT_EQ(s.At(16, 16).r, 200) << "no keyword, no dissolve";
        s.material->EnableKeyword("_DISSOLVE_ON");
        s.Render();
        EXPECT_EQ(s.At(16, 16).r, 0) << "dissolved away";
        s.material->EnableKeyword("_RIPPLE_ON");
        // The dissolve keyword is still on here, so this shows both keywords working together at a
        // partial amount.
        s.material->SetFloat(MaterialProperty::Dissolve(), 0.3f);
        s.Render();
        EXPECT_GT(s.At(16, 16).r, 150) << "a ripple keeps the wall";
    }
    {
        Shaded s("Effects/EdgeReveal");
        s.material->SetFloat(MaterialProperty::Id("_AppearEdge"), 0.5f);
        s.Render();
        // With the edge at one half, x = 4 lies on the side already revealed and x = 28 on the
        // side still hidden.
        EXPECT_GT(s.At(4, 16).r, 150);
        EXPECT_EQ(s.At(28, 16).r, 0);
    }
}

} // namespace

namespace {

TEST(MaterialInstanceEffects, FractionsSpreadApartThenGatherAndFadeIntoTheirPoint) {
    const uint16_t mainTex = MaterialProperty::Id("_MainTex");
    const uint16_t pos = MaterialProperty::Id("_FractionDisplacePos");
    const uint16_t drop = MaterialProperty::Id("_FractionDisplacePosFactor");
    const uint16_t spread = MaterialProperty::Id("_FractionDisplaceFactor");
    // Null is accepted as a value; the result tells whether the shader has the slot, not whether a
    // picture was given.
    EXPECT_TRUE(MaterialInstance::Create("Sprites/Default")->SetTexture(mainTex, nullptr)) << "every shader reads a main picture";
    EXPECT_FALSE(MaterialInstance::Create("Sprites/Default")->SetTexture(MaterialProperty::Id("_SDF"), nullptr))
        << "only a shader that reads a distance field takes one";
    // A picture over the middle of the pass (8..24), its point near the bottom-left corner.
    auto draw = [&](float spreadFactor, float dropFactor, int& inside, int& outside, int& atPoint) {
        SoftwareDevice device{32, 32};
        Renderer renderer{device};
        DrawList list;
        const Sprite sprite = Sprite::FromTexture(Solid(16, 16, Rgba8{200, 200, 200, 255}));
        auto material = MaterialInstance::Create("Effects/FractionDisplace");
        // The ASSERT macros return without a value, so the lambda has to be void and hands its
        // counts back through references.
        ASSERT_TRUE(material->SetTexture(mainTex, sprite.texture, sprite.Uv()));
        material->SetVector(pos, {2, 2, 0, 0});
        material->SetFloat(spread, spreadFactor);
        material->SetFloat(drop, dropFactor);
        DrawItem& item = list.AddSprite(sprite, Affine2D::Identity(), Rect{8, 8, 16, 16});
        item.instance = material.get();
        renderer.Clear(Color::Black());
        renderer.Draw(list);
        inside = outside = atPoint = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Faint pixels count as gone, so a piece that is fading out drops from the counts
                // before it is fully black.
                if (device.ReadPixel(x, 31 - y).r <= 100) continue;
                const bool in = x >= 8 && x < 24 && y >= 8 && y < 24;
                (in ? inside : outside) += 1;
                // The point's corner lies outside the picture's square, so these pixels are
                // counted in outside as well.
                if (x < 6 && y < 6) ++atPoint;
            }
    };
    int restIn, restOut, restPoint;
    draw(0, 0, restIn, restOut, restPoint);
    // The picture covers 256 pixels and the bound works out at 204, which leaves room for thin
    // seams between the pieces.
    EXPECT_GT(restIn, 16 * 16 * 8 / 10) << "at rest the picture is whole";
    EXPECT_EQ(restOut, 0);
    int spreadIn, spreadOut, spreadPoint;
    draw(1, 0, spreadIn, spreadOut, spreadPoint);
    EXPECT_GT(spreadOut, 0) << "spread pieces reach past the picture";
    EXPECT_LT(spreadIn, restIn) << "and gaps open between them";
    int nearIn, nearOut, nearPoint;
    draw(0, 0.95f, nearIn, nearOut, nearPoint);
    EXPECT_EQ(nearIn, 0) << "almost dropped, nothing is left where the picture was";
    EXPECT_GT(nearPoint, 0) << "the pieces gather in their point";
    int goneIn, goneOut, gonePoint;
    draw(0, 1, goneIn, goneOut, gonePoint);
    // Inside and outside together cover the whole target, so a zero sum means nothing bright is
    // left anywhere.
    EXPECT_EQ(goneIn + goneOut, 0) << "dropped pieces have faded";
}

} // namespace
