/*
 * Checks how a mesh renderer draws, sorts and reports bounds, both in the world and under a UI
 * canvas, and how it is read from a template. Tests in the world put small squares in a
 * ViewFixture, draw a frame and read pixels back at world positions. WindowFixture adds a UI
 * system on the same loop with two canvases and a mesh whose sorting order lies between theirs.
 * The last test parses templates against a registry and needs no frame.
 */
#include "ViewFixture.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/SortingGroup.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace viewtest {
namespace {

namespace ui = platform::ui;
using platform::Vector2;
using platform::Vector3;
using platform::render::MaterialInstance;
using platform::render::MaterialProperty;
using platform::render::Mesh;
using platform::view::MeshRenderer;

// A 2 x 2 world-unit square as a mesh: two triangles, channel 0 over 0..1.
std::shared_ptr<Mesh> Square(float half = 1) {
    // A grid of one cell has four corners and two triangles, centred on the origin; half = 15
    // gives the 30 x 30 mesh the window tests use.
    auto mesh = std::make_shared<Mesh>(Mesh::Grid(1, 1, {half * 2, half * 2}));
    return mesh;
}

// The renderer belongs to its node, so callers hold the returned pointer without freeing it.
MeshRenderer* AddMesh(ViewFixture& f, const std::string& name, Rgba8 colour, float half = 1, Node* parent = nullptr) {
    Node* node = f.scene.CreateNode(name, parent);
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->setMesh(Square(half));
    renderer->setColor(Color::FromRgba8(colour.r, colour.g, colour.b));
    return renderer;
}

TEST(MeshRenderer, AMeshRewrittenEveryFrameDrawsWhereItsVerticesAreWithoutReallocating) {
    ViewFixture f;
    MeshRenderer* renderer = AddMesh(f, "Moving", kRed);
    Mesh& mesh = *renderer->mesh();
    std::vector<Vector3> scratch(mesh.vertices());
    // Kept to be compared after the loop: the same address means CopyVertices wrote into the
    // existing storage each frame.
    const Vector3* storage = mesh.vertices().data();
    for (int frame = 0; frame < 3; ++frame) {
        const float dx = -3.0f + 3.0f * frame;
        // The offsets build on the vertices of the frame before: -3 on frame 0, then 3 more each
        // time, which puts the square's centre at -3, 0 and 3, the values of dx.
        for (size_t i = 0; i < scratch.size(); ++i) scratch[i] = mesh.vertices()[i] + Vector3{frame == 0 ? dx : 3.0f, 0, 0};
        mesh.CopyVertices(scratch);
        f.Frame();
        EXPECT_COLOUR(f.At(dx, 0), kRed) << "frame " << frame;
        // The square reaches 1 unit to each side of dx, so 1.6 away the background has to show,
        // with no trace of the frame before.
        EXPECT_COLOUR(f.At(dx + 1.6f, 0), kGrey) << "frame " << frame;
        EXPECT_COLOUR(f.At(dx - 1.6f, 0), kGrey) << "frame " << frame;
    }
    EXPECT_EQ(mesh.vertices().data(), storage) << "the vertices moved to new storage";
    const platform::Bounds b = renderer->bounds();
    // The bounds are not recalculated by hand here; they have to follow CopyVertices.
    EXPECT_NEAR(b.center.x, 3, 1e-4f) << "bounds follow the rewritten vertices";
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
}

TEST(MeshRenderer, EachUvChannelIsKeptAndAChannelOneShaderDrawsItsOwnCoordinates) {
    ViewFixture f;
    // Left half red, right half blue.
    auto texture = Paint(20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    MeshRenderer* renderer = AddMesh(f, "Sticker", kRed);
    // The red tint from AddMesh would spoil the texture's blue half, so it is put back to white.
    renderer->setColor(Color::White());
    Mesh& mesh = *renderer->mesh();
    // Channel 1 is the right half of the texture (v up), channel 2 its size.
    std::vector<Vector2> one, two;
    for (const Vector2& uv : mesh.uv(0)) {
        // Squeezes 0..1 into 0.5..1, the texture's right half: 0 becomes 0.5 and 1 stays 1.
        one.push_back({0.5f + 0.5f * uv.x, uv.y});
        two.push_back({0.5f, 1});
    }
    mesh.CopyUv(1, one);
    mesh.CopyUv(2, two);
    ASSERT_EQ(mesh.uv(1).size(), 4u);
    EXPECT_FLOAT_EQ(mesh.uv(1)[3].x, 1);
    EXPECT_FLOAT_EQ(mesh.uv(2)[0].x, 0.5f);
    // A channel that was not written reads as empty rather than as zeros.
    EXPECT_TRUE(mesh.uv(7).empty());

    auto plain = MaterialInstance::Create("Sprites/Default");
    plain->SetTexture(MaterialProperty::Id("_MainTex"), texture);
    ASSERT_FALSE(plain->HasProperty("_HighlightAnimationTime"));
    renderer->setSharedMaterialInstance(plain);
    f.Frame();
    // World x -0.5 is a quarter of the way across, u = 0.25, which is texel 5 of 20 and red.
    EXPECT_COLOUR(f.At(-0.5f, 0), kRed) << "channel 0 spans the whole texture";
    EXPECT_COLOUR(f.At(0.5f, 0), kBlue);

    auto sticker = MaterialInstance::Create("Effects/Highlight");
    sticker->SetTexture(MaterialProperty::Id("_MainTex"), texture);
    renderer->setSharedMaterialInstance(sticker);
    f.Frame();
    // The same point now reads u = 0.5 + 0.5 * 0.25 = 0.625, texel 12 of 20, which is blue.
    EXPECT_COLOUR(f.At(-0.5f, 0), kBlue) << "channel 1 picks the right half";
    EXPECT_COLOUR(f.At(0.5f, 0), kBlue);
}

// The group stands at x = 1, so the piece covers 0 to 2 and the sample at 0.2 lies where the piece
// and the outsider overlap.
TEST(MeshRenderer, SortsInItsSortingGroupAndReportsWorldBounds) {
    ViewFixture f;
    Node* group = f.scene.CreateNode("Group");
    group->setLocalPosition({1, 0, 0});
    auto* sorting = group->AddComponent<platform::view::SortingGroup>();
    sorting->setSortingOrder(5);
    MeshRenderer* piece = AddMesh(f, "Piece", kRed, 1, group);
    // Larger than the outsider's 10 on purpose: if it were compared directly, the piece would win
    // and the first check would fail.
    piece->setSortingOrder(100);
    auto* outsider = f.AddSprite("Outsider", kBlue);
    outsider->setSortingOrder(10);
    f.Frame();
    EXPECT_COLOUR(f.At(0.2f, 0), kBlue) << "the group's order counts, not the piece's";
    outsider->setSortingOrder(1);
    f.Frame();
    EXPECT_COLOUR(f.At(0.2f, 0), kRed);
    group->setLocalScale({2, 1, 1});
    // Read with no frame in between. The half width of 1 doubles about the group's x of 1, which
    // gives -1 to 3, while y keeps its scale.
    const platform::Bounds b = piece->bounds();
    EXPECT_NEAR(b.min().x, -1, 1e-4f);
    EXPECT_NEAR(b.max().x, 3, 1e-4f);
    EXPECT_NEAR(b.max().y, 1, 1e-4f);
}

struct WindowFixture : ViewFixture {
    ui::UiSystem uiSystem{loop};
    Node* window = nullptr;
    MeshRenderer* mesh = nullptr;

    // A window canvas (order 0) with a green 60 x 60 box, a mesh (order 5, red,
    // 30 x 30) and a nested canvas (order 10) with a blue 10 x 10 box.
    WindowFixture() {
        // The UI system is made current and given its size before the canvases are created.
        uiSystem.MakeCurrent();
        // Equal to the frame's 100 x 100 pixels, so a canvas unit is a pixel and the centre used
        // by Pixel is the canvases' centre.
        uiSystem.SetScreenSize({100, 100});
        // Joins the two sides: with the UI set, the scene renderer draws the canvases and what
        // lies under them.
        sceneRenderer.SetUi(&uiSystem);
        window = scene.CreateNode("Window");
        window->AddComponent<ui::RectTransform>();
        window->AddComponent<ui::Canvas>();
        Box(window, "Back", kGreen, 60);
        Node* top = window->CreateChild("Top");
        top->AddComponent<ui::RectTransform>()->setSizeDelta({10, 10});
        auto* nested = top->AddComponent<ui::Canvas>();
        // Without the override the nested canvas would sort with its parent and its order of 10
        // would not count.
        nested->setOverrideSorting(true);
        nested->setSortingOrder(10);
        Box(top, "Front", kBlue, 10);
        Node* meshNode = window->CreateChild("Mesh");
        mesh = meshNode->AddComponent<MeshRenderer>();
        mesh->setMesh(Square(15));
        mesh->setColor(Color::FromRgba8(kRed.r, kRed.g, kRed.b));
        mesh->setSortingOrder(5);
    }

    // Adds a centred, square, plain image; its node belongs to the parent.
    void Box(Node* parent, const std::string& name, Rgba8 colour, float size) {
        Node* box = parent->CreateChild(name);
        box->AddComponent<ui::RectTransform>()->setSizeDelta({size, size});
        box->AddComponent<ui::Image>()->setColor(Color::FromRgba8(colour.r, colour.g, colour.b));
    }

    // Offsets are from the centre, dx to the right and dy upwards. Rows count from the top, so dy
    // is subtracted: Pixel(10, 0) reads column 60, row 49.
    Rgba8 Pixel(int dx, int dy) const { return device.ReadPixel(50 + dx, 49 - dy); }
};

// The boxes are nested so that one row of pixels tells them apart: the blue reaches 5 from the
// centre, the red 15 and the green 30. Offsets 0, 10 and 25 then have three, two and one of them
// on the spot.
TEST(MeshRenderer, UnderAWindowItSortsBetweenTheWindowsCanvasesAndFadesWithIt) {
    WindowFixture f;
    f.Frame();
    EXPECT_TRUE(f.mesh->drawnByCanvas());
    EXPECT_COLOUR(f.Pixel(0, 0), kBlue) << "the nested canvas (10) is over the mesh (5)";
    EXPECT_COLOUR(f.Pixel(10, 0), kRed) << "the mesh (5) is over the window's own canvas (0)";
    EXPECT_COLOUR(f.Pixel(25, 0), kGreen);
    EXPECT_EQ(f.sceneRenderer.LastStats().worldItems, 0) << "a mesh in a canvas is not drawn in the world";

    f.mesh->setSortingOrder(20);
    f.Frame();
    EXPECT_COLOUR(f.Pixel(0, 0), kRed) << "above both canvases now";
    // Below the window's own order of 0, so the green box covers the mesh at offset 10.
    f.mesh->setSortingOrder(-1);
    f.Frame();
    EXPECT_COLOUR(f.Pixel(10, 0), kGreen) << "below both";

    f.mesh->setSortingOrder(5);
    // The fade applies to each item by itself and not to the finished window: red weighs 1/2, the
    // green behind it 1/4 and the grey 1/4. The green channel tells the two apart, as a window
    // faded as a whole would show no green here.
    f.window->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    f.Frame();
    const Rgba8 faded = f.Pixel(10, 0);
    // Half red over half green over grey.
    EXPECT_NEAR(faded.r, 137, 6) << Str(faded);
    EXPECT_NEAR(faded.g, 74, 6) << Str(faded);
}

TEST(MeshRenderer, TemplatesGenerateAGridAndRejectABadOne) {
    platform::scene::ComponentRegistry registry;
    // The registry has to know the type before Parse, which checks the template's components
    // against it.
    platform::view::RegisterViewComponents(registry, nullptr);
    const auto good = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Sticker", "components": [{"type": "MeshRenderer", "size": [2, 3], "grid": [22, 22], "sortingOrder": 3,
          "material": {"shader": "Effects/Highlight", "properties": {"_HighlightAnimationTime": 0.25, "_Alpha": 0.5}}}]})"),
        registry, "sticker.json");
    ASSERT_TRUE(good.ok()) << good.Describe();
    ViewFixture f;
    platform::scene::TemplateRegistry templates(registry);
    Node* node = templates.Instantiate(*good.value, f.scene);
    auto* renderer = node->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->mesh(), nullptr);
    // A grid of 22 x 22 cells has 23 x 23 = 529 corners, as neighbouring cells share theirs.
    EXPECT_EQ(renderer->mesh()->vertexCount(), 529u);
    EXPECT_EQ(renderer->mesh()->triangleCount(), 22u * 22u * 2u);
    EXPECT_NEAR(renderer->mesh()->bounds().size().y, 3, 1e-4f);
    EXPECT_FLOAT_EQ(renderer->sharedMaterialInstance()->GetFloat(MaterialProperty::Id("_Alpha")), 0.5f);

    // Both entries are wrong in their own way: 0 cells, and text where a number belongs.
    const auto bad = platform::scene::ViewTemplate::Parse(
        nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "MeshRenderer", "grid": [0, "x"]}]})"), registry,
        "bad.json");
    EXPECT_FALSE(bad.ok());
    // The message has to name the field, so that whoever wrote the template can find it.
    EXPECT_NE(bad.Describe().find("grid"), std::string::npos) << bad.Describe();
}

} // namespace
} // namespace viewtest
