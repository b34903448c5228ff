/*
 * Checks emission from a mesh: where particles start, how they spread over triangles of unequal
 * size and which way they fly. The first test emits enough particles to compare counts with areas,
 * and the second covers a mesh that has no triangles.
 */
#include "ParticleFixture.h"

#include "platform/render/Mesh.h"

using namespace particletest;
using namespace platform;
using namespace platform::particles;

namespace {

TEST_F(ParticleTest, MeshShapeEmitsOnTheTrianglesByArea) {
    // Two triangles: a big one (area 8) left of x = 4 and a small one (area 0.5) far right.
    auto mesh = std::make_shared<render::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {10, 0, 0}, {11, 0, 0}, {10, 1, 0}});
    mesh->SetTriangles({0, 1, 2, 3, 4, 5});
    mesh->RecalculateBounds();
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.shape.type = ShapeModule::Type::Mesh;
        p.shape.mesh = mesh;
        p.main.startSpeed = MinMaxFloat::Constant(1);
        p.main.maxParticles = 2000;
    });
    // The areas add up to 8.5, so 1700 particles make 200 for each unit of area.
    ps->Emit(1700);
    int left = 0, right = 0;
    for (const Particle& p : ps->particles()) {
        const bool inBig = p.position.x >= -1e-4f && p.position.y >= -1e-4f && p.position.x + p.position.y <= 4 + 1e-4f;
        const bool inSmall = p.position.x >= 10 - 1e-4f && p.position.y >= -1e-4f &&
                             (p.position.x - 10) + p.position.y <= 1 + 1e-4f;
        ASSERT_TRUE(inBig || inSmall) << p.position.x << ", " << p.position.y;
        (inBig ? left : right)++;
        // Heading away from the mesh's centre (5.5, 2).
        const Vector2 away = p.position - Vector2{5.5f, 2};
        // The centre is that of the bounds, x 0..11 and y 0..4. It lies in neither triangle, so
        // the vector is never zero.
        EXPECT_GT(Vector2::Dot(away, p.velocity), 0);
    }
    // 8 : 0.5 of the area, so about 1600 : 100.
    EXPECT_NEAR(left, 1600, 80);
    // The spread of this count is about 10, so 40 leaves room for chance.
    EXPECT_NEAR(right, 100, 40);
}

TEST_F(ParticleTest, MeshShapeWithoutTrianglesEmitsFromTheOrigin) {
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.shape.type = ShapeModule::Type::Mesh;
        // A mesh with no vertices offers no area to choose from; the particles must still be
        // emitted.
        p.shape.mesh = std::make_shared<render::Mesh>();
    });
    ps->Emit(3);
    ASSERT_EQ(ps->particleCount(), 3u);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.position, Vector2(0, 0));
}

} // namespace
