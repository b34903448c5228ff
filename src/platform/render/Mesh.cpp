/*
 * Builds and edits triangle meshes held as separate lists of points, uvs, indices and normals. The
 * lists are set one at a time and are not checked against each other, so triangleCount and
 * RecalculateNormals test each index before use. Bounds and normals are not updated by the
 * setters: call the Recalculate methods after changing points.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

Mesh Mesh::Grid(int columns, int rows, Vector2 size) {
    Mesh mesh;
    // At least one cell each way, which also keeps the divisions below from dividing by zero.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(static_cast<size_t>((columns + 1) * (rows + 1)));
    uv.reserve(vertices.capacity());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            const float u = static_cast<float>(i) / columns, v = static_cast<float>(j) / rows;
            vertices.push_back({(u - 0.5f) * size.x, (v - 0.5f) * size.y, 0});
            uv.push_back({u, v});
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(columns * rows * 6));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Corners run a, b, c, d counter-clockwise from the bottom left. With 2 columns a row
            // holds 3 vertices, so cell i = 1, j = 0 gives a = 1, b = 2, d = 4, c = 5 and the
            // triangles 1 2 5 and 1 5 4.
            const int a = j * (columns + 1) + i, b = a + 1, d = a + columns + 1, c = d + 1;
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
    return mesh;
}

void Mesh::SetUv(int channel, std::vector<Vector2> uv) {
    if (channel < 0 || channel >= kUvChannels) return;
    uvs_[channel] = std::move(uv);
    ++version_;
}

void Mesh::CopyVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    ++version_;
}

void Mesh::CopyUv(int channel, std::span<const Vector2> uv) {
    if (channel < 0 || channel >= kUvChannels) return;
    uvs_[channel].assign(uv.begin(), uv.end());
    ++version_;
}

const std::vector<Vector2>& Mesh::uv(int channel) const {
    static const std::vector<Vector2> none;
    return channel >= 0 && channel < kUvChannels ? uvs_[channel] : none;
}

void Mesh::Clear() {
    vertices_.clear();
    for (auto& channel : uvs_) channel.clear();
    ++version_;
    triangles_.clear();
    normals_.clear();
    bounds_ = {};
}

size_t Mesh::triangleCount() const {
    size_t count = 0;
    const int n = static_cast<int>(vertices_.size());
    // Stepping while i + 2 is in range leaves out one or two spare indices at the end.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n) ++count;
    }
    return count;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    bounds_ = Bounds(vertices_[0], {});
    for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3{});
    const int n = static_cast<int>(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vector3 u = vertices_[b] - vertices_[a], v = vertices_[c] - vertices_[a];
        // The cross product is left unnormalised: its length is twice the face's area, so larger
        // faces weigh more in the sum.
        const Vector3 face{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vector3& normal : normals_) {
        const float length = normal.Length();
        // A vertex that no face uses, or whose faces cancel out, keeps a zero normal.
        if (length > 0) normal = normal / length;
    }
}

} // namespace platform::render
