#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

#include <vector>

namespace platform::render {

// Triangles in 3D points with one uv channel: what sprites combine into and
// particle systems emit from. One sub-mesh; indices are into `vertices`.
class Mesh {
public:
    void Clear();
    void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
    void SetUv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
    void RecalculateBounds();
    // Per-vertex normals: the normalised sum of the faces' normals around it.
    void RecalculateNormals();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const Bounds& bounds() const { return bounds_; }
    size_t vertexCount() const { return vertices_.size(); }
    // Whole triangles whose three indices name vertices.
    size_t triangleCount() const;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
    Bounds bounds_;
};

} // namespace platform::render
