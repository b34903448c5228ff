#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform::render {

// Triangles in 3D points with up to three uv channels: what sprites combine
// into, what a mesh renderer draws and particle systems emit from. One
// sub-mesh; indices are into `vertices`. Uv v runs up from the texture's bottom.
class Mesh {
public:
    static constexpr int kUvChannels = 3;

    // A grid of `columns` x `rows` cells, `size` wide and high, centred on the
    // origin: (columns + 1) x (rows + 1) vertices row by row from the bottom
    // left, channel 0 running 0..1 over it, two counter-clockwise triangles a cell.
    static Mesh Grid(int columns, int rows, Vector2 size);

    void Clear();
    void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); ++version_; }
    void SetUv(std::vector<Vector2> uv) { uvs_[0] = std::move(uv); ++version_; }
    // Channels 0..2; other channels are ignored.
    void SetUv(int channel, std::vector<Vector2> uv);
    void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); ++version_; }
    // Replace the contents in place: storage is reused, so a view that rewrites
    // a mesh every frame allocates nothing once the sizes settled.
    void CopyVertices(std::span<const Vector3> vertices);
    void CopyUv(int channel, std::span<const Vector2> uv);
    void RecalculateBounds();
    // Per-vertex normals: the normalised sum of the faces' normals around it.
    void RecalculateNormals();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uvs_[0]; }
    // Channel 0..2 (an empty list for any other).
    const std::vector<Vector2>& uv(int channel) const;
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const Bounds& bounds() const { return bounds_; }
    size_t vertexCount() const { return vertices_.size(); }
    // Whole triangles whose three indices name vertices.
    size_t triangleCount() const;
    // Moves with every write, so a cache can tell the mesh changed.
    uint64_t version() const { return version_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_[kUvChannels];
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
    Bounds bounds_;
    uint64_t version_ = 0;
};

} // namespace platform::render
