#include "platform/render/Mesh.h"

#include <cmath>

namespace platform::render {

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    triangles_.clear();
    normals_.clear();
    bounds_ = {};
}

size_t Mesh::triangleCount() const {
    size_t count = 0;
    const int n = static_cast<int>(vertices_.size());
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
        const Vector3 face{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vector3& normal : normals_) {
        const float length = normal.Length();
        if (length > 0) normal = normal / length;
    }
}

} // namespace platform::render
