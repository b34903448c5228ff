#include "platform/render/Renderer.h"

#include "platform/render/Device.h"
#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/TriangleFill.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <limits>
#include <type_traits>
#include <utility>

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

Vector2 Bilinear(const Vector2 (&p)[4], float s, float t) {
    const Vector2 bottom = p[0] + (p[1] - p[0]) * s;
    const Vector2 top = p[3] + (p[2] - p[3]) * s;
    return bottom + (top - bottom) * t;
}

// A point on the unit square's edge in the direction of `degrees` from its centre.
Vector2 SquareEdge(float degrees) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * k, 0.5f + s * k};
}

float OriginAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
    case FillOrigin::Bottom: return 270;
    }
    return 270;
}

// Bottom edge running right and left edge running up the screen, as an
// unrotated, unmirrored sprite has them.
template <typename V>
bool IsUprightRect(const V& bottomLeft, const V& bottomRight, const V& topLeft) {
    constexpr float eps = 1e-3f;
    return bottomRight.x > bottomLeft.x && std::fabs(bottomRight.y - bottomLeft.y) < eps &&
           topLeft.y < bottomLeft.y && std::fabs(topLeft.x - bottomLeft.x) < eps;
}

// The texture region a mesh item draws: its uv rect for channel 0; for a
// shader drawing channel 1, the box of that channel's coordinates (v up there,
// down in the rect).
} // namespace

float SweepLocation(double time, float timeScale) {
    const double phase = time * timeScale;
    const float f = static_cast<float>(phase - std::floor(phase));
    return std::clamp((f - kSweepStart) / kSweepSpan, 0.0f, 1.0f);
}

namespace {

Rect MeshRegion(const DrawItem& item) {
    const uint8_t channel = item.instance ? item.instance->shader().meshUvChannel : 0;
    if (channel == 0 || !item.mesh) return item.uv;
    const auto& uv = item.mesh->uv(channel);
    if (uv.empty() || uv.size() != item.mesh->vertexCount()) return item.uv;
    Vector2 lo = uv[0], hi = uv[0];
    for (const Vector2& p : uv) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (hi.x - lo.x <= 1e-6f || hi.y - lo.y <= 1e-6f) return item.uv;
    return {lo.x, 1 - hi.y, hi.x - lo.x, hi.y - lo.y};
}

// An item's corners in SDL output pixels (rows down from the top of an output `h` high): x and row extents.
struct Box {
    float minX, maxX, minY, maxY;
};
Box RowsBox(const DrawItem& item, const Affine2D& toScreen, int h) {
    Box box{1e30f, -1e30f, 1e30f, -1e30f};
    for (const Vector2& corner : item.corners) {
        const Vector2 p = toScreen.TransformPoint(corner);
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, h - p.y);
        box.maxY = std::max(box.maxY, h - p.y);
    }
    return box;
}

} // namespace

Renderer::Renderer(Device& device) : device_(device) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
    static_assert(sizeof(Vertex) == 20, "vertex layout feeds SDL_RenderGeometryRaw strides");
}

Renderer::~Renderer() {
    // SDL frees a renderer's textures with it: only a live device's scratch is ours to free.
    if (Device::IsAlive(scratchOwner_)) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        if (layer_) SDL_DestroyTexture(layer_);
        if (stillPieces_) SDL_DestroyTexture(stillPieces_);
    }
}

void Renderer::Clear(Color color) {
    stats_ = {};
    itemIndex_ = 0;
    if (retained_) {
        recording_ = true;
        clearColor_ = color;
        passCount_ = 0;
        return;
    }
    ClearNow(color);
}

void Renderer::ClearNow(Color color) {
    SDL_Renderer* r = device_.Sdl();
    if (!r) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderClear(r);
}

void Renderer::Draw(DrawList& list) { Submit(list, nullptr, false); }

void Renderer::Draw(DrawList& list, OrthographicCamera& camera) { Submit(list, &camera, false); }

void Renderer::DrawTaking(DrawList& list) { Submit(list, nullptr, true); }

void Renderer::DrawTaking(DrawList& list, OrthographicCamera& camera) { Submit(list, &camera, true); }

void Renderer::Submit(DrawList& list, OrthographicCamera* camera, bool take) {
    if (camera) camera->SetScreenSize({static_cast<float>(device_.Width()), static_cast<float>(device_.Height())});
    if (recording_) {
        Pass& pass = RecordPass();
        if (take)
            pass.list.TakeFrom(list);
        else
            pass.list.CopyFrom(list);
        if (camera)
            pass.camera = *camera;
        else
            pass.camera.reset();
        return;
    }
    if (camera) {
        RunPass(list, camera->WorldToScreenMatrix(), camera->PixelRect(), camera);
    } else {
        const Rect full{0, 0, static_cast<float>(device_.Width()), static_cast<float>(device_.Height())};
        RunPass(list, Affine2D::Identity(), full, nullptr);
    }
    if (take) list.Clear();
}

void Renderer::Draw(DrawList& list, std::span<OrthographicCamera* const> cameras) {
    cameraOrder_.assign(cameras.begin(), cameras.end());
    // Insertion sort: stable, and unlike std::stable_sort it never allocates a buffer.
    for (size_t i = 1; i < cameraOrder_.size(); ++i) {
        for (size_t j = i; j > 0 && cameraOrder_[j] && cameraOrder_[j - 1] &&
                           cameraOrder_[j]->depth < cameraOrder_[j - 1]->depth;
             --j) {
            std::swap(cameraOrder_[j], cameraOrder_[j - 1]);
        }
    }
    for (OrthographicCamera* camera : cameraOrder_) {
        if (camera) Draw(list, *camera);
    }
}

void Renderer::EndFrame() { effects_.EndFrame(); }

namespace {

// A hash of plain values taken eight bytes at a time (every item of every
// frame is printed, so a byte at a time cost more than the rest of the print).
// Each step is a bijection of the hash for a given word, and the shift brings
// the high bits down, so no word's change is lost to a later one.
class Fingerprint {
public:
    template <typename T>
    Fingerprint& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (size_t at = 0; at < sizeof(T); at += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + at, std::min(sizeof(uint64_t), sizeof(T) - at));
            Mix(word);
        }
        return *this;
    }
    Fingerprint& Add(const Affine2D& m) { return Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty); }
    Fingerprint& Add(const Rect& r) { return Add(r.x).Add(r.y).Add(r.width).Add(r.height); }
    Fingerprint& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Fingerprint& Add(const Vector2& v) { return Add(v.x).Add(v.y); }
    uint64_t value() const { return hash_; }

private:
    void Mix(uint64_t word) {
        hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
        hash_ ^= hash_ >> 29;
    }
    uint64_t hash_ = 1469598103934665603ull;
};

// Rectangles past this many are merged; a frame that changed in more places than this is drawn whole.
constexpr size_t kMaxRects = 8;
constexpr size_t kMaxChanges = 256;
// Room around a changed rectangle that its still piece keeps, so a part that
// sways a little stays inside the piece drawn for it.
constexpr int kPieceMargin = 16;
constexpr size_t kMaxPieces = 16;
// How soon after it was drawn deeper a piece that goes counts as drawn for
// nothing, and how long the pieces there are then kept as they are.
constexpr uint64_t kShortLivedFrames = 2;
constexpr uint64_t kHoldFrames = 120;
// An item that changed twice within this many frames is not drawn into a piece.
constexpr uint64_t kRestlessFrames = 120;

} // namespace

void Renderer::SetRedrawChanges(bool on, bool wholeFrames) {
    retained_ = on;
    wholeFrames_ = on && wholeFrames;
    recording_ = false;
    last_.valid = false;
}

Renderer::Pass& Renderer::RecordPass() {
    if (passCount_ == passes_.size()) passes_.emplace_back();
    return passes_[passCount_++];
}

void Renderer::RunRecorded(Pass& pass) {
    // The print lists the items that count, so a replay goes straight to those it draws.
    if (printing_) pass.counted.clear();
    counted_ = &pass.counted;
    if (pass.camera) {
        RunPass(pass.list, pass.camera->WorldToScreenMatrix(), pass.camera->PixelRect(), &*pass.camera);
        counted_ = nullptr;
        return;
    }
    const Rect full{0, 0, static_cast<float>(device_.Width()), static_cast<float>(device_.Height())};
    RunPass(pass.list, Affine2D::Identity(), full, nullptr);
    counted_ = nullptr;
}

Renderer::ScreenRect Renderer::BoundsOf(const DrawItem& item, const Affine2D& toScreen, const ScreenRect& clip) const {
    // Pieces and ripples move the picture off its quad.
    if (const MaterialInstance* m = item.instance) {
        const ShaderEffect effect = m->effect();
        if (effect == ShaderEffect::FractionDisplace || effect == ShaderEffect::DissolveRipple ||
            effect == ShaderEffect::SpreadDissolve || effect == ShaderEffect::SpreadCondense ||
            effect == ShaderEffect::SpreadHighlight)
            return clip;
    }
    const int h = device_.Height();
    const auto [minX, maxX, minY, maxY] = RowsBox(item, toScreen, h);
    // A pixel beyond the corners on each side: SDL rounds the edges of what it copies.
    const auto lo = [](float v) { return static_cast<int>(std::max(-1e9f, std::floor(v))) - 1; };
    const auto hi = [](float v) { return static_cast<int>(std::min(1e9f, std::ceil(v))) + 1; };
    return {std::max(clip.x0, lo(minX)), std::max(clip.y0, lo(minY)), std::min(clip.x1, hi(maxX)), std::min(clip.y1, hi(maxY))};
}

bool Renderer::OpaqueTexels(const Texture& texture, int x0, int y0, int x1, int y1) {
    SDL_Surface* surface = texture.Pixels();
    if (!surface || !surface->pixels || surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface))
        return false;
    // In the texture's coordinates: a part kept alone answers only for the texels it holds.
    x0 = std::clamp(x0, 0, texture.Width());
    x1 = std::clamp(x1, 0, texture.Width());
    y0 = std::clamp(y0, 0, texture.Height());
    y1 = std::clamp(y1, 0, texture.Height());
    if (x1 <= x0 || y1 <= y0 || !texture.HoldsTexels(x0, y0, x1, y1)) return false;
    const TexelRegion key{texture.Id(), texture.contentVersion(), x0, y0, x1, y1};
    if (const auto found = opaque_.find(key); found != opaque_.end()) return found->second;
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    const int px = texture.PixelsX(), py = texture.PixelsY();
    bool opaque = true;
    for (int y = y0; opaque && y < y1; ++y) {
        const uint8_t* row = pixels + (y - py) * surface->pitch;
        for (int x = x0; x < x1 && opaque; ++x) opaque = row[(x - px) * 4 + 3] == 255;
    }
    // A screen's pictures are few and asked about as they move; past the bound the answers start over.
    if (opaque_.size() >= kMaxOpaqueAnswers) opaque_.clear();
    opaque_.emplace(key, opaque);
    return opaque;
}

Renderer::ScreenRect Renderer::CoverOf(const DrawItem& item, const Texture* texture, const Rect& uv,
                                       const Affine2D& toScreen, const ScreenRect& clip) {
    constexpr ScreenRect none{0, 0, 0, 0};
    // Only a plain picture or fill, drawn as it is, at full alpha and blended normally.
    if (item.kind != DrawKind::Quad && item.kind != DrawKind::Sliced) return none;
    if (item.instance || item.mesh || item.maskInteraction != MaskInteraction::None || item.tint.A8() != 255 ||
        item.material != MaterialLibrary::kDefault || item.params.count != 0 || texture != item.texture)
        return none;
    const int h = device_.Height();
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 s = toScreen.TransformPoint(item.corners[i]);
        p[i] = {s.x, static_cast<float>(h) - s.y};
    }
    if (!IsUprightRect(p[0], p[1], p[3])) return none;
    // The part whose texels are all opaque: the whole picture, or a 9-slice's middle.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1, u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (item.kind == DrawKind::Sliced) {
        s0 = item.slice.s[1], s1 = item.slice.s[2], t0 = item.slice.t[1], t1 = item.slice.t[2];
        u0 = item.slice.u[1], u1 = item.slice.u[2], v0 = item.slice.v[1], v1 = item.slice.v[2];
    }
    if (s1 - s0 <= 0 || t1 - t0 <= 0) return none;
    const Vector2 lo = Bilinear(p, s0, t1), hi = Bilinear(p, s1, t0);
    // A pixel in from each edge: SDL rounds the edges of what it draws.
    int marginX = 1, marginY = 1;
    if (texture) {
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        const float x0 = (uv.x + u0 * uv.width) * tw, x1 = (uv.x + u1 * uv.width) * tw;
        const float y0 = (uv.y + (1 - v1) * uv.height) * th, y1 = (uv.y + (1 - v0) * uv.height) * th;
        const int nx0 = static_cast<int>(std::floor(std::min(x0, x1) + 1e-3f)), nx1 = static_cast<int>(std::ceil(std::max(x0, x1) - 1e-3f));
        const int ny0 = static_cast<int>(std::floor(std::min(y0, y1) + 1e-3f)), ny1 = static_cast<int>(std::ceil(std::max(y0, y1) - 1e-3f));
        if (nx1 <= nx0 || ny1 <= ny0) return none;
        // SDL may round what it samples a texel outwards: with the texels around
        // the region opaque too, that changes nothing; else a texel's width in
        // from each edge is left out.
        if (!OpaqueTexels(*texture, nx0 - 1, ny0 - 1, nx1 + 1, ny1 + 1)) {
            if (!OpaqueTexels(*texture, nx0, ny0, nx1, ny1)) return none;
            marginX += static_cast<int>(std::ceil((hi.x - lo.x) / static_cast<float>(nx1 - nx0)));
            marginY += static_cast<int>(std::ceil((hi.y - lo.y) / static_cast<float>(ny1 - ny0)));
        }
    }
    const ScreenRect cover{std::max(clip.x0, static_cast<int>(std::ceil(lo.x)) + marginX),
                           std::max(clip.y0, static_cast<int>(std::ceil(lo.y)) + marginY),
                           std::min(clip.x1, static_cast<int>(std::floor(hi.x)) - marginX),
                           std::min(clip.y1, static_cast<int>(std::floor(hi.y)) - marginY)};
    return cover.x1 > cover.x0 && cover.y1 > cover.y0 ? cover : none;
}

bool Renderer::DrawnGeometry(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                             uint64_t& print) {
    // Only where the triangles are filled on the processor from whole pixels
    // (the fill, or SDL's software triangles, which cut their corners alike);
    // a GPU draws the fractions. Shader effects, masks and meshes are left out.
    if (!device_.DrawnSurface() || !texture || item.kind == DrawKind::Mesh || item.instance || item.mesh ||
        item.maskInteraction != MaskInteraction::None)
        return false;
    const size_t firstVertex = vertices_.size(), firstIndex = indices_.size();
    EmitItem(item, uv, toScreen);
    bool plain = true;
    Fingerprint f;
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    const auto texel = [](float c, float size) { return static_cast<int>(std::clamp(c * size, 0.0f, size)); };
    for (size_t k = firstIndex; plain && k + 2 < indices_.size(); k += 3) {
        if (IsOwnUprightQuad(k)) {
            for (size_t m = k; m < k + 6; ++m) f.Add(indices_[m] - static_cast<int>(firstVertex));
            k += 3;
            continue;
        }
        if (MayBeHalfOfACopy(k, firstIndex)) plain = false;
        for (size_t m = k; m < k + 3; ++m) f.Add(indices_[m] - static_cast<int>(firstVertex));
    }
    constexpr float kMaxCoord = 1 << 22;
    for (size_t v = firstVertex; plain && v < vertices_.size(); ++v) {
        const Vertex& q = vertices_[v];
        f.Add(static_cast<int>(std::clamp(q.x, -kMaxCoord, kMaxCoord))).Add(static_cast<int>(std::clamp(q.y, -kMaxCoord, kMaxCoord)));
        f.Add(texel(q.u, tw)).Add(texel(q.v, th)).Add(q.r).Add(q.g).Add(q.b).Add(q.a);
    }
    vertices_.resize(firstVertex);
    indices_.resize(firstIndex);
    if (!plain) return false;
    f.Add(texture->Id()).Add(texture->contentVersion()).Add(texture->Width()).Add(texture->Height());
    print = f.value();
    return true;
}

void Renderer::Print(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                     const ScreenRect& clip, uint32_t group, const DrawList& list) {
    uint64_t drawn = 0;
    // `at` (screen units) is taken from every position; `cut` says whether the
    // clip counts; `byPixels`, whether the item's place is taken as it reaches
    // the pixels (`drawn`) instead of as it is.
    const auto print = [&](Vector2 at, int x, int row, bool cut, bool byPixels) {
        Fingerprint f;
        f.Add(item.texture ? item.texture->Id() : 0).Add(item.texture ? item.texture->contentVersion() : 0);
        if (byPixels) {
            // Its corners, picture region, slices, fill and tint as they reach
            // the pixels: moved by less than a pixel, an item draws what it drew.
            f.Add(drawn);
        } else {
            for (const Vector2& corner : item.corners) f.Add(toScreen.TransformPoint(corner) - at);
            f.Add(item.uv).Add(item.tint);
            if (item.kind == DrawKind::Sliced) f.Add(item.slice);
            if (item.kind == DrawKind::Filled)
                f.Add(item.fill.method).Add(item.fill.origin).Add(item.fill.clockwise).Add(item.fill.amount);
        }
        f.Add(item.kind).Add(item.maskInteraction).Add(item.material);
        f.Add(item.params.count);
        for (int i = 0; i < item.params.count; ++i) f.Add(item.params.ids[i]).Add(item.params.values[i]);
        Affine2D mesh = item.meshTransform;
        if (item.kind == DrawKind::Mesh) {
            mesh.tx -= at.x;
            mesh.ty -= at.y;
        }
        f.Add(item.instance).Add(item.instance ? item.instance->version() : 0).Add(item.mesh).Add(mesh);
        if (cut) f.Add(clip.x0 - x).Add(clip.y0 - row).Add(clip.x1 - x).Add(clip.y1 - row);
        return f.value();
    };
    uint64_t relative = 0;
    if (group != 0) {
        // From the list's origin; a clip of the list's own (a label's) moves with it, its viewport does not.
        const ScrollGroup& g = next_.groups[group - 1];
        const Vector2 origin{static_cast<float>(g.x), static_cast<float>(device_.Height() - g.row)};
        relative = print(origin, g.x, g.row, item.clip != list.Scroll(item.scroll).clip, false);
    }
    const uint64_t exact = print({0, 0}, 0, 0, true, false);
    const size_t at = next_.items.size();
    const Printed* was = last_.valid && at < last_.items.size() ? &last_.items[at] : nullptr;
    uint64_t printed = 0;
    if (was && was->exact == exact) {
        // The same to the bit as last frame: what it drew then it draws now.
        printed = was->print;
    } else {
        const bool byPixels = DrawnGeometry(item, texture, uv, toScreen, drawn);
        printed = Fingerprint().Add(byPixels ? print({0, 0}, 0, 0, true, true) : exact).value();
    }
    // A mesh may be rewritten in place, and the sweep runs on the shader clock.
    const bool always = item.kind == DrawKind::Mesh || (item.instance && item.instance->effect() == ShaderEffect::ShineSweep);
    // An item as it was at the same place last frame covers what it covered then.
    const ScreenRect cover = was && was->print == printed ? was->cover : CoverOf(item, texture, uv, toScreen, clip);
    const ScreenRect bounds = BoundsOf(item, toScreen, clip);
    if (group != 0) {
        ScrollGroup& g = next_.groups[group - 1];
        if (!Inside(bounds, g.view) && bounds.x1 > bounds.x0 && bounds.y1 > bounds.y0) g.usable = false;
    }
    next_.items.push_back({printed, relative, group, bounds, always, cover, exact});
}

void Renderer::SnapScrolled(DrawItem& item, const ScrollView& view) {
    // Whole pixels from a whole-pixel origin, at 1/64 of a pixel from it: the
    // same item one list's move further is the same picture moved, to the bit.
    const Vector2 base{std::round(view.origin.x), std::round(view.origin.y)};
    for (Vector2& corner : item.corners) {
        const Vector2 from = corner - view.origin;
        corner = base + Vector2{std::round(from.x * 64) / 64, std::round(from.y * 64) / 64};
    }
    if (item.kind == DrawKind::Mesh) {
        item.meshTransform.tx += base.x - view.origin.x;
        item.meshTransform.ty += base.y - view.origin.y;
    }
}

Renderer::ScreenRect Renderer::ClipPixels(const DrawList& list, uint16_t index, const Affine2D& toScreen) const {
    if (index == 0) return passViewport_;
    const int h = device_.Height();
    const Rect& c = list.ClipRect(index);
    const Vector2 a = toScreen.TransformPoint(c.min());
    const Vector2 b = toScreen.TransformPoint(c.max());
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = h - static_cast<int>(std::lround(std::max(a.y, b.y)));
    const int y1 = h - static_cast<int>(std::lround(std::min(a.y, b.y)));
    return Intersection(passViewport_, {x0, y0, x1, y1});
}

uint32_t Renderer::NoteScrolled(const DrawList& list, const DrawItem& item, size_t drawn) {
    std::vector<ScrollGroup>& groups = next_.groups;
    size_t at = groups.size();
    if (!groups.empty() && groups.back().pass == passIndex_ && groups.back().id == item.scroll) {
        at = groups.size() - 1;
    } else {
        for (size_t k = 0; k < groups.size(); ++k)
            if (groups[k].pass == passIndex_ && groups[k].id == item.scroll) at = k;
        if (at == groups.size()) {
            const ScrollView& view = list.Scroll(item.scroll);
            ScrollGroup& g = groups.emplace_back();
            g.pass = passIndex_;
            g.id = item.scroll;
            g.begin = g.end = drawn;
            // A list with no viewport to cut it may be anywhere.
            g.usable = view.clip != 0;
            g.view = ClipPixels(list, view.clip, Affine2D::Identity());
            g.x = static_cast<int>(std::round(view.origin.x));
            g.row = device_.Height() - static_cast<int>(std::round(view.origin.y));
        }
    }
    ScrollGroup& g = groups[at];
    // Items of another list or none in between: not one run.
    if (g.end != drawn) g.usable = false;
    g.end = drawn + 1;
    if (item.maskInteraction != MaskInteraction::None) g.usable = false;
    return static_cast<uint32_t>(at + 1);
}

uint64_t Renderer::PrintFrame() const {
    Fingerprint f;
    f.Add(device_.Width()).Add(device_.Height()).Add(clearColor_).Add(passCount_);
    for (size_t i = 0; i < passCount_; ++i) {
        const Pass& pass = passes_[i];
        f.Add(pass.camera.has_value());
        if (pass.camera) {
            f.Add(pass.camera->WorldToScreenMatrix()).Add(pass.camera->PixelRect()).Add(pass.camera->cullingMask);
            f.Add(pass.camera->clearColor.has_value());
            if (pass.camera->clearColor) f.Add(*pass.camera->clearColor);
        }
        // What the sprite masks cut changes every item they meet.
        for (const MaskShape& mask : pass.list.Masks()) {
            f.Add(mask.count).Add(mask.layer);
            for (int c = 0; c < mask.count; ++c) f.Add(mask.corners[c]);
        }
    }
    return f.value();
}

std::vector<Renderer::ScreenRect> Renderer::ChangedRects() const {
    const std::vector<Printed>& was = last_.items;
    const std::vector<Printed>& now = next_.items;
    std::vector<ScreenRect> rects;
    const auto same = [](const Printed& a, const Printed& b) { return a.print == b.print; };
    const auto add = [&rects](const Printed& p) {
        if (p.bounds.x1 > p.bounds.x0 && p.bounds.y1 > p.bounds.y0) rects.push_back(p.bounds);
    };
    if (was.size() == now.size()) {
        // Still items that paint a part of the screen opaque: a change under one of them shows nowhere.
        std::vector<size_t> covers;
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].cover.x1 > now[i].cover.x0 && same(was[i], now[i]) && !now[i].always) covers.push_back(i);
        const auto hidden = [&](size_t i) {
            for (auto j = std::upper_bound(covers.begin(), covers.end(), i); j != covers.end(); ++j)
                if (Inside(was[i].bounds, now[*j].cover) && Inside(now[i].bounds, now[*j].cover)) return true;
            return false;
        };
        // Item by item: one that changed marks where it was and where it is.
        for (size_t i = 0; i < now.size(); ++i) {
            if (same(was[i], now[i]) && !now[i].always) continue;
            if (hidden(i)) continue;
            add(was[i]);
            add(now[i]);
        }
    } else {
        // Items came or went (a spark born, another gone): each item now is
        // the first of last frame's with its print after the one matched
        // before it, so what stayed keeps its order; what came, went or
        // changed marks where it is or was. Everything between the first and
        // the last change used to be redrawn, a whole window for one spark.
        std::unordered_map<uint64_t, std::vector<size_t>> seen;
        for (size_t j = 0; j < was.size(); ++j) seen[was[j].print].push_back(j);
        std::vector<bool> kept(was.size(), false);
        size_t last = 0;
        bool any = false;
        for (size_t i = 0; i < now.size(); ++i) {
            const auto found = seen.find(now[i].print);
            size_t match = was.size();
            if (found != seen.end())
                for (size_t j : found->second)
                    if (!kept[j] && (!any || j > last)) {
                        match = j;
                        break;
                    }
            if (match == was.size()) {
                add(now[i]);
                continue;
            }
            kept[match] = true;
            last = match;
            any = true;
            if (now[i].always) {
                add(was[match]);
                add(now[i]);
            }
        }
        for (size_t j = 0; j < was.size(); ++j)
            if (!kept[j]) add(was[j]);
    }
    return rects;
}

bool Renderer::ScrolledChanges(std::vector<ScreenRect>& rects, std::vector<Move>& moves) {
    const std::vector<Printed>& was = last_.items;
    const std::vector<Printed>& now = next_.items;
    const std::vector<ScrollGroup>& before = last_.groups;
    const std::vector<ScrollGroup>& after = next_.groups;
    if (after.empty() || before.size() != after.size()) return false;
    // The same lists in the same places, with as many items between them as before.
    for (size_t k = 0; k < after.size(); ++k) {
        const ScrollGroup& a = before[k];
        const ScrollGroup& b = after[k];
        if (!a.usable || !b.usable || a.pass != b.pass || a.id != b.id || std::memcmp(&a.view, &b.view, sizeof a.view) != 0)
            return false;
        const size_t gapBefore = a.begin - (k ? before[k - 1].end : 0), gapAfter = b.begin - (k ? after[k - 1].end : 0);
        if (gapBefore != gapAfter) return false;
    }
    if (was.size() - before.back().end != now.size() - after.back().end) return false;

    // Each item now and the one it was last frame (none: it came). Outside the
    // lists, by place; in a list, by what it shows from the list's origin, in
    // the same order.
    // Kept from frame to frame: a screen's few hundred items asked for fresh
    // buffers (and a map of lists) every frame, and the allocator's sweeps
    // after such requests cost more than the matching itself.
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t>& from = scrollFrom_;
    std::vector<uint8_t>& kept = scrollKept_;
    from.assign(now.size(), kNone);
    kept.assign(was.size(), 0);
    // A list's items of last frame by what they show, each print's in draw order.
    std::vector<std::pair<uint64_t, size_t>>& seen = scrollSeen_;
    size_t prevEnd = 0, nextEnd = 0;
    const auto byPlace = [&](size_t wasFrom, size_t nowFrom, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            from[nowFrom + i] = wasFrom + i;
            kept[wasFrom + i] = 1;
        }
    };
    for (size_t k = 0; k < after.size(); ++k) {
        const ScrollGroup& a = before[k];
        const ScrollGroup& b = after[k];
        byPlace(prevEnd, nextEnd, b.begin - nextEnd);
        seen.clear();
        for (size_t j = a.begin; j < a.end; ++j) seen.emplace_back(was[j].relative, j);
        std::sort(seen.begin(), seen.end());
        size_t last = a.begin;
        bool any = false;
        for (size_t i = b.begin; i < b.end; ++i) {
            const uint64_t shows = now[i].relative;
            auto candidate = std::lower_bound(seen.begin(), seen.end(), std::pair<uint64_t, size_t>{shows, 0});
            while (candidate != seen.end() && candidate->first == shows && (kept[candidate->second] || (any && candidate->second <= last)))
                ++candidate;
            if (candidate == seen.end() || candidate->first != shows) continue;
            const size_t j = candidate->second;
            from[i] = j;
            kept[j] = 1;
            last = j;
            any = true;
        }
        prevEnd = a.end;
        nextEnd = b.end;
    }
    byPlace(prevEnd, nextEnd, now.size() - nextEnd);

    // How far each list moved, and whether its pixels may move with it.
    struct Shift {
        int dx = 0, drow = 0;
        bool moves = false;
        // Moved, but drawn again in place of moving its pixels.
        bool redrawn = false;
        // The part of the viewport whose pixels move: where the backdrop is the same along the move.
        ScreenRect band{0, 0, 0, 0};
    };
    std::vector<Shift> shifts(after.size());
    for (size_t k = 0; k < after.size(); ++k) {
        const ScrollGroup& a = before[k];
        const ScrollGroup& b = after[k];
        Shift& s = shifts[k];
        s.dx = b.x - a.x;
        s.drow = b.row - a.row;
        if (s.dx == 0 && s.drow == 0) continue;
        const int vw = b.view.x1 - b.view.x0, vh = b.view.y1 - b.view.y0;
        const bool near = std::abs(s.dx) < vw && std::abs(s.drow) < vh;
        const bool backdropHeld = a.backdrop == b.backdrop && b.steadyBackdrop && OwnFillTarget() != nullptr;
        const auto known = std::find_if(backdrops_.begin(), backdrops_.end(), [&](const Backdrop& e) { return e.print == b.backdrop; });
        if (near && backdropHeld && known != backdrops_.end()) {
            // Up and down, over the rows that are all alike; sideways, over rows of one colour each.
            s.band = s.drow == 0 ? b.view : ScreenRect{b.view.x0, known->sameFrom, b.view.x1, known->sameTo};
            s.moves = (s.dx == 0 || known->plainRows) && std::abs(s.drow) < s.band.y1 - s.band.y0;
        } else if (near && backdropHeld && learnAt_ == static_cast<size_t>(-1)) {
            // Drawn whole this time; what lies under the list is read on the way.
            learnAt_ = b.begin;
            learnView_ = b.view;
            learnPrint_ = b.backdrop;
        }
        s.redrawn = !s.moves;
        if (s.redrawn) rects.push_back(b.view);
    }
    const auto groupOf = [](const Printed& p) { return p.group ? static_cast<int>(p.group) - 1 : -1; };
    const auto add = [&rects](const ScreenRect& r) {
        if (r.x1 > r.x0 && r.y1 > r.y0) rects.push_back(r);
    };
    const auto moved = [](ScreenRect r, int dx, int drow) { return ScreenRect{r.x0 + dx, r.y0 + drow, r.x1 + dx, r.y1 + drow}; };
    // Where an item of last frame's pixels are now: moved with its list's.
    const auto wasAt = [&](const Printed& p) {
        const int k = groupOf(p);
        if (k < 0 || !shifts[static_cast<size_t>(k)].moves) return p.bounds;
        const Shift& s = shifts[static_cast<size_t>(k)];
        return Intersection(moved(p.bounds, s.dx, s.drow), s.band);
    };
    // Still items that paint a part of the screen opaque: a change under one of them shows nowhere.
    std::vector<size_t>& covers = scrollCovers_;
    covers.clear();
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].cover.x1 > now[i].cover.x0 && from[i] != kNone && was[from[i]].print == now[i].print && !now[i].always &&
            groupOf(now[i]) < 0)
            covers.push_back(i);
    const auto hidden = [&](size_t i, const ScreenRect& then) {
        for (auto j = std::upper_bound(covers.begin(), covers.end(), i); j != covers.end(); ++j)
            if (Inside(then, now[*j].cover) && Inside(now[i].bounds, now[*j].cover)) return true;
        return false;
    };
    for (size_t i = 0; i < now.size(); ++i) {
        const int k = groupOf(now[i]);
        if (k >= 0 && shifts[static_cast<size_t>(k)].redrawn) continue;
        const bool same = from[i] != kNone && (k >= 0 || was[from[i]].print == now[i].print);
        if (same && !now[i].always) continue;
        const ScreenRect then = from[i] != kNone ? wasAt(was[from[i]]) : ScreenRect{0, 0, 0, 0};
        if (from[i] != kNone && hidden(i, then)) continue;
        add(then);
        add(now[i].bounds);
    }
    for (size_t j = 0; j < was.size(); ++j) {
        if (kept[j]) continue;
        const int k = groupOf(was[j]);
        if (k >= 0 && shifts[static_cast<size_t>(k)].redrawn) continue;
        add(wasAt(was[j]));
    }
    for (size_t k = 0; k < after.size(); ++k) {
        const Shift& s = shifts[k];
        if (!s.moves) continue;
        const ScreenRect& view = after[k].view;
        const ScreenRect& v = s.band;
        moves.push_back({v, s.dx, s.drow});
        // The viewport above and below what moves is drawn again.
        add({view.x0, view.y0, view.x1, v.y0});
        add({view.x0, v.y1, view.x1, view.y1});
        // The strips that came into view.
        if (s.drow > 0) add({v.x0, v.y0, v.x1, v.y0 + s.drow});
        if (s.drow < 0) add({v.x0, v.y1 + s.drow, v.x1, v.y1});
        // Sideways, the rows the strip above or below holds already are left
        // out: two strips that meet are drawn apart, not as their whole box.
        const int top = s.drow > 0 ? v.y0 + s.drow : v.y0, bottom = s.drow < 0 ? v.y1 + s.drow : v.y1;
        if (s.dx > 0) add({v.x0, top, v.x0 + s.dx, bottom});
        if (s.dx < 0) add({v.x1 + s.dx, top, v.x1, bottom});
        // What was drawn over the list moved with its pixels, and is drawn again where it is.
        for (size_t j = before[k].end; j < was.size(); ++j)
            if (Overlap(was[j].bounds, v)) add(Intersection(moved(was[j].bounds, s.dx, s.drow), v));
        for (size_t i = after[k].end; i < now.size(); ++i)
            if (Overlap(now[i].bounds, v)) add(Intersection(now[i].bounds, v));
    }
    return true;
}

void Renderer::MovePixels(const Move& move) {
    SDL_Surface* surface = OwnFillTarget();
    if (!surface) return;
    SDL_RenderFlush(device_.Sdl());
    // The part of the viewport the moved pixels land on, and where they come from.
    const ScreenRect to = Intersection(move.view, {move.view.x0 + move.dx, move.view.y0 + move.drow, move.view.x1 + move.dx,
                                                   move.view.y1 + move.drow});
    const ScreenRect screen{0, 0, surface->w, surface->h};
    const ScreenRect land = Intersection(to, Intersection(screen, {screen.x0 + move.dx, screen.y0 + move.drow,
                                                                   screen.x1 + move.dx, screen.y1 + move.drow}));
    if (land.x1 <= land.x0 || land.y1 <= land.y0) return;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const size_t bytes = static_cast<size_t>(land.x1 - land.x0) * 4;
    const auto rowAt = [&](int row, int x) { return pixels + static_cast<ptrdiff_t>(row) * surface->pitch + static_cast<ptrdiff_t>(x) * 4; };
    // Rows moving down are moved from the bottom up, so none is read after it was written.
    if (move.drow > 0)
        for (int row = land.y1 - 1; row >= land.y0; --row) std::memmove(rowAt(row, land.x0), rowAt(row - move.drow, land.x0 - move.dx), bytes);
    else
        for (int row = land.y0; row < land.y1; ++row) std::memmove(rowAt(row, land.x0), rowAt(row - move.drow, land.x0 - move.dx), bytes);
    ++redraw_.moved;
    redraw_.movedPixels += static_cast<int64_t>(land.x1 - land.x0) * (land.y1 - land.y0);
}

void Renderer::LearnBackdrop() {
    SDL_Surface* surface = OwnFillTarget();
    const ScreenRect v = Intersection(learnView_, {0, 0, surface ? surface->w : 0, surface ? surface->h : 0});
    // Only a redraw of all of the viewport, onto the surface itself, has it drawn here.
    if (!surface || v.x1 <= v.x0 || v.y1 <= v.y0 || (only_ && !Inside(v, *only_))) return;
    learnAt_ = static_cast<size_t>(-1);
    Flush();
    SDL_RenderFlush(device_.Sdl());
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    const size_t bytes = static_cast<size_t>(v.x1 - v.x0) * 4;
    const uint8_t* first = pixels + static_cast<ptrdiff_t>(v.y0) * surface->pitch + static_cast<ptrdiff_t>(v.x0) * 4;
    // The longest run of rows equal to the one before (a plain panel with a
    // rim or a picture at an end), and whether every row is one colour.
    bool plainRows = true;
    int runFrom = v.y0, bestFrom = v.y0, bestTo = v.y0 + 1;
    const uint8_t* previous = first;
    for (int row = v.y0; row < v.y1; ++row) {
        const uint8_t* line = pixels + static_cast<ptrdiff_t>(row) * surface->pitch + static_cast<ptrdiff_t>(v.x0) * 4;
        if (row > v.y0 && std::memcmp(line, previous, bytes) != 0) runFrom = row;
        if (row + 1 - runFrom > bestTo - bestFrom) {
            bestFrom = runFrom;
            bestTo = row + 1;
        }
        for (size_t x = 4; plainRows && x < bytes; x += 4) plainRows = std::memcmp(line + x, line, 4) == 0;
        previous = line;
    }
    if (backdrops_.size() >= kMaxBackdrops) backdrops_.erase(backdrops_.begin());
    backdrops_.push_back({learnPrint_, bestFrom, bestTo, plainRows});
}

SDL_Texture* Renderer::Target(SDL_Texture*& texture) {
    SDL_Renderer* r = device_.Sdl();
    const int w = device_.Width(), h = device_.Height();
    if (scratchOwner_ != device_.Serial() || scratchWidth_ != w || scratchHeight_ != h) {
        if (Device::IsAlive(scratchOwner_)) {
            if (scratch_) SDL_DestroyTexture(scratch_);
            if (layer_) SDL_DestroyTexture(layer_);
            if (stillPieces_) SDL_DestroyTexture(stillPieces_);
        }
        scratch_ = layer_ = stillPieces_ = nullptr;
        layerValid_ = false;
        stillAreas_.clear();
        scratchOwner_ = device_.Serial();
        scratchWidth_ = w;
        scratchHeight_ = h;
    }
    if (texture) return texture;
    // The scratch has the target's own format, so drawing into it blends as drawing into the target does.
    uint32_t format = SDL_PIXELFORMAT_RGBA32;
    if (const auto* soft = dynamic_cast<const SoftwareDevice*>(&device_); soft && soft->Surface())
        format = soft->Surface()->format->format;
    else if (SDL_Window* window = SDL_RenderGetWindow(r))
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) format = surface->format->format;
    texture = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

void Renderer::Bake(size_t count) {
    SDL_Renderer* r = device_.Sdl();
    SDL_Texture* layer = Target(layer_);
    if (!layer || SDL_SetRenderTarget(r, layer) != 0) return;
    intoTexture_ = true;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, clearColor_.R8(), clearColor_.G8(), clearColor_.B8(), clearColor_.A8());
    SDL_RenderClear(r);
    itemIndex_ = 0;
    drawBelow_ = count;
    for (size_t i = 0; i < passCount_; ++i) RunRecorded(passes_[i]);
    drawBelow_ = static_cast<size_t>(-1);
    SDL_SetRenderTarget(r, nullptr);
    intoTexture_ = false;
    layerCount_ = count;
    layerValid_ = true;
}

size_t Renderer::FirstChangeIn(const ScreenRect& area, size_t below) const {
    const std::vector<Printed>& was = last_.items;
    const std::vector<Printed>& now = next_.items;
    if (!last_.valid || was.size() != now.size()) return 0;
    const size_t end = std::min(below, now.size());
    for (size_t i = 0; i < end; ++i)
        if ((was[i].print != now[i].print || now[i].always) && (Overlap(was[i].bounds, area) || Overlap(now[i].bounds, area)))
            return i;
    return below;
}

size_t Renderer::FirstUnsettledIn(const ScreenRect& area, size_t below) const {
    const std::vector<Printed>& was = last_.items;
    const std::vector<Printed>& now = next_.items;
    if (!last_.valid || was.size() != now.size() || changedAt_.size() != now.size()) return 0;
    const size_t end = std::min(below, now.size());
    for (size_t i = 0; i < end; ++i) {
        const bool changed = was[i].print != now[i].print || now[i].always;
        // Changed twice of late: it comes and goes (a pulse that draws the
        // same pixels now and then), and a piece holding it would soon go.
        const bool restless = changedAt_[i].before != 0 && frames_ - changedAt_[i].before <= kRestlessFrames;
        if ((changed || restless) && (Overlap(was[i].bounds, area) || Overlap(now[i].bounds, area))) return i;
    }
    return below;
}

void Renderer::NoteChanges() {
    const std::vector<Printed>& was = last_.items;
    const std::vector<Printed>& now = next_.items;
    if (!last_.valid || was.size() != now.size()) {
        // Another set of items: what changed of late is not known for them.
        changedAt_.assign(now.size(), {});
        return;
    }
    changedAt_.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i)
        if (was[i].print != now[i].print || now[i].always) changedAt_[i] = {frames_, changedAt_[i].last};
}

void Renderer::KeepStillPieces(bool everything) {
    if (everything || !last_.valid || last_.items.size() != next_.items.size()) {
        stillAreas_.clear();
        return;
    }
    std::erase_if(holds_, [this](const Hold& hold) { return hold.until <= frames_; });
    std::erase_if(stillAreas_, [this](const StillPiece& piece) {
        if (FirstChangeIn(piece.area, piece.count) == piece.count) return false;
        if (piece.deeper && frames_ - piece.madeAt <= kShortLivedFrames && holds_.size() < kMaxPieces)
            holds_.push_back({piece.area, frames_ + kHoldFrames});
        return true;
    });
}

int Renderer::PieceFor(const ScreenRect& rect) {
    bool deeper = false;
    for (size_t i = 0; i < stillAreas_.size() && !deeper; ++i) {
        if (!Inside(rect, stillAreas_[i].area)) continue;
        // Kept while something under the part changed too: once that stood
        // still, the piece is drawn again to hold it. Where a piece drawn
        // deeper went again at once (a part that draws the same pixels one
        // frame in two as it sways), the piece there is kept as it is for a
        // while: drawing it again each time would cost more than it saves.
        const StillPiece& piece = stillAreas_[i];
        // Still valid here (nothing under it changed); drawn again deeper
        // only once what lies between it and the change has settled.
        if (FirstUnsettledIn(piece.area, next_.items.size()) <= piece.count) return static_cast<int>(i);
        const auto held = [&piece, this](const Hold& hold) { return hold.until > frames_ && Overlap(hold.area, piece.area); };
        if (std::any_of(holds_.begin(), holds_.end(), held)) return static_cast<int>(i);
        deeper = true;
    }
    // Only a change that came back to where the last frame changed too: a
    // piece for something passing by would be drawn and thrown away.
    const bool again = std::any_of(lastRects_.begin(), lastRects_.end(), [&rect](const ScreenRect& r) { return Overlap(r, rect); });
    if (!deeper && !again) return -1;
    const int w = device_.Width(), h = device_.Height();
    ScreenRect area{std::max(rect.x0 - kPieceMargin, 0), std::max(rect.y0 - kPieceMargin, 0), std::min(rect.x1 + kPieceMargin, w),
                    std::min(rect.y1 + kPieceMargin, h)};
    // The room gives way to a piece beside the change, which would otherwise
    // go (two pulses side by side would throw each other's pieces away).
    for (const StillPiece& piece : stillAreas_) {
        const ScreenRect& p = piece.area;
        if (!Overlap(p, area) || Overlap(p, rect)) continue;
        if (p.x1 <= rect.x0) area.x0 = std::max(area.x0, p.x1);
        else if (p.x0 >= rect.x1) area.x1 = std::min(area.x1, p.x0);
        else if (p.y1 <= rect.y0) area.y0 = std::max(area.y0, p.y1);
        else area.y1 = std::min(area.y1, p.y0);
    }
    const size_t base = layerValid_ && layer_ ? layerCount_ : 0;
    const size_t count = FirstUnsettledIn(area, next_.items.size());
    if (count <= base) return -1;
    SDL_Renderer* r = device_.Sdl();
    SDL_Texture* pieces = Target(stillPieces_);
    if (!pieces || SDL_SetRenderTarget(r, pieces) != 0) return -1;
    std::erase_if(stillAreas_, [&area](const StillPiece& piece) { return Overlap(piece.area, area); });
    if (stillAreas_.size() >= kMaxPieces) stillAreas_.erase(stillAreas_.begin());
    const SDL_Rect clip{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderSetClipRect(r, &clip);
    const size_t seen = FirstSeenIn(area, base);
    if (seen < count && Inside(area, next_.items[seen].cover)) {
        drawFrom_ = seen;
    } else if (base > 0) {
        SDL_RenderCopy(r, layer_, &clip, &clip);
        drawFrom_ = base;
    } else {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, clearColor_.R8(), clearColor_.G8(), clearColor_.B8(), clearColor_.A8());
        SDL_RenderFillRect(r, &clip);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    only_ = &area;
    drawBelow_ = count;
    itemIndex_ = 0;
    intoTexture_ = true;
    for (size_t i = 0; i < passCount_; ++i) RunRecorded(passes_[i]);
    intoTexture_ = false;
    only_ = nullptr;
    drawFrom_ = 0;
    drawBelow_ = static_cast<size_t>(-1);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    stillAreas_.push_back({area, count, deeper, frames_});
    return static_cast<int>(stillAreas_.size() - 1);
}

size_t Renderer::FirstSeenIn(const ScreenRect& rect, size_t from) const {
    for (size_t i = next_.items.size(); i-- > from;)
        if (Inside(rect, next_.items[i].cover)) return i;
    return from;
}

void Renderer::RedrawRect(const ScreenRect& rect) {
    SDL_Renderer* r = device_.Sdl();
    const SDL_Rect area{rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
    // Drawn first: it draws into a target of its own.
    int piece = PieceFor(rect);
    // The device's own surface (off screen, or a window's under the software
    // renderer) keeps nothing of the frame outside the rectangle's draws (every
    // one is cut to it), so it is drawn in place: the triangles filled on the
    // CPU reach it, and no copy is paid.
    const bool inPlace = OwnFillTarget() != nullptr;
    SDL_Texture* scratch = inPlace ? nullptr : Target(scratch_);
    if (!inPlace && (!scratch || SDL_SetRenderTarget(r, scratch) != 0)) {
        // No scratch to draw into: the whole frame, straight onto the target.
        ClearNow(clearColor_);
        itemIndex_ = 0;
        for (size_t i = 0; i < passCount_; ++i) RunRecorded(passes_[i]);
        redraw_.full = true;
        return;
    }
    SDL_RenderSetClipRect(r, &area);
    // The scratch's making drops every piece when the device changed under it.
    if (piece >= 0 && (static_cast<size_t>(piece) >= stillAreas_.size() || !stillPieces_)) piece = -1;
    const size_t base = piece >= 0 ? stillAreas_[static_cast<size_t>(piece)].count : layerValid_ && layer_ ? layerCount_ : 0;
    // An opaque still item over all of the rectangle: nothing under it shows, so drawing starts there.
    const size_t seen = FirstSeenIn(rect, base);
    if (seen < next_.items.size() && Inside(rect, next_.items[seen].cover)) {
        drawFrom_ = seen;
    } else if (piece >= 0) {
        // What lies under the moving part, as the piece keeps it.
        SDL_RenderCopy(r, stillPieces_, &area, &area);
        drawFrom_ = base;
    } else if (layerValid_ && layer_) {
        // The still items under the change as the layer holds them, copied as they are.
        SDL_RenderCopy(r, layer_, &area, &area);
        drawFrom_ = layerCount_;
    } else {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, clearColor_.R8(), clearColor_.G8(), clearColor_.B8(), clearColor_.A8());
        SDL_RenderFillRect(r, &area);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    only_ = &rect;
    itemIndex_ = 0;
    if (!inPlace) intoTexture_ = true;
    for (size_t i = 0; i < passCount_; ++i) RunRecorded(passes_[i]);
    intoTexture_ = false;
    only_ = nullptr;
    drawFrom_ = 0;
    SDL_RenderSetClipRect(r, nullptr);
    if (!inPlace) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, scratch, &area, &area);
    } else if (SDL_Surface* surface = OwnFillTarget()) {
        // SDL leaves its last draw's clip on the surface until it draws again;
        // the copy from the scratch used to clear it, and whoever blits or
        // fills the surface itself after the frame expects all of it.
        SDL_RenderFlush(r);
        SDL_SetClipRect(surface, nullptr);
    }
    ++redraw_.rects;
    redraw_.pixels += static_cast<int64_t>(area.w) * area.h;
}

void Renderer::FinishFrame() {
    if (!retained_ || !recording_) return;
    recording_ = false;
    ++frames_;
    redraw_ = {};
    if (!device_.Sdl()) return;
    next_.items.clear();
    next_.groups.clear();
    next_.frame = PrintFrame();
    itemIndex_ = 0;
    printing_ = true;
    for (size_t i = 0; i < passCount_; ++i) {
        passIndex_ = i;
        RunRecorded(passes_[i]);
    }
    printing_ = false;
    stats_ = {};
    // What each scrolled list is drawn over: the items before it that reach
    // its viewport, from the last that paints all of it opaque (a window's
    // panel over the walkers behind it).
    for (ScrollGroup& g : next_.groups) {
        Fingerprint f;
        f.Add(next_.frame).Add(g.view);
        size_t start = 0;
        for (size_t i = std::min(g.begin, next_.items.size()); i-- > 0;)
            if (Inside(g.view, next_.items[i].cover)) {
                start = i;
                break;
            }
        const size_t begin = std::min(g.begin, next_.items.size());
        std::vector<size_t>& covers = scrollCovers_;
        covers.clear();
        for (size_t i = start + 1; i < begin; ++i)
            if (next_.items[i].cover.x1 > next_.items[i].cover.x0) covers.push_back(i);
        for (size_t i = start; i < begin; ++i) {
            const Printed& p = next_.items[i];
            if (!Overlap(p.bounds, g.view)) continue;
            // Under a later opaque item wherever it reaches the viewport: it shows nowhere there.
            const ScreenRect reach = Intersection(p.bounds, g.view);
            if (std::any_of(std::upper_bound(covers.begin(), covers.end(), i), covers.end(),
                            [&](size_t j) { return Inside(reach, next_.items[j].cover); }))
                continue;
            f.Add(p.print);
            g.steadyBackdrop = g.steadyBackdrop && !p.always;
        }
        g.backdrop = f.value();
    }

    const int w = device_.Width(), h = device_.Height();
    const int64_t screen = static_cast<int64_t>(w) * h;
    bool full = !last_.valid || last_.frame != next_.frame;
    // The items at the start of the frame that stood still since the last one.
    size_t head = 0;
    if (!full)
        while (head < last_.items.size() && head < next_.items.size() && last_.items[head].print == next_.items[head].print &&
               !next_.items[head].always)
            ++head;
    if (full || head < layerCount_) layerValid_ = false;
    std::vector<ScreenRect> rects;
    std::vector<Move> moves;
    learnAt_ = static_cast<size_t>(-1);
    if (!full) {
        if (!ScrolledChanges(rects, moves)) {
            rects = ChangedRects();
            moves.clear();
        }
        full = rects.size() > kMaxChanges;
    }
    if (!full) {
        for (ScreenRect& rc : rects) rc = {std::max(rc.x0, 0), std::max(rc.y0, 0), std::min(rc.x1, w), std::min(rc.y1, h)};
        std::erase_if(rects, [](const ScreenRect& rc) { return rc.x1 <= rc.x0 || rc.y1 <= rc.y0; });
        const auto unite = [](const ScreenRect& a, const ScreenRect& b) {
            return ScreenRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        };
        const auto area = [](const ScreenRect& rc) { return static_cast<int64_t>(rc.x1 - rc.x0) * (rc.y1 - rc.y0); };
        // Overlapping rectangles become one; past kMaxRects, the pair whose union adds least.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < rects.size() && !merged; ++i)
                for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                    if (Overlap(rects[i], rects[j])) {
                        rects[i] = unite(rects[i], rects[j]);
                        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                    }
        }
        while (rects.size() > kMaxRects) {
            size_t bi = 0, bj = 1;
            int64_t best = std::numeric_limits<int64_t>::max();
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    const int64_t growth = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                    if (growth < best) {
                        best = growth;
                        bi = i;
                        bj = j;
                    }
                }
            rects[bi] = unite(rects[bi], rects[bj]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        }
        int64_t total = 0;
        for (const ScreenRect& rc : rects) total += area(rc);
        // Past half the screen the rectangles' copies cost more than they save.
        full = total * 2 > screen;
        if (!full && rects.size() > 1) {
            // Each rectangle costs its copies and every item in it, cut to it; many
            // changes under many items may cost more than the whole frame.
            const size_t still = std::min(head, lastHead_);
            const size_t from = layerValid_ ? layerCount_ : still;
            const ScreenRect whole{0, 0, w, h};
            const auto onScreen = [&](const ScreenRect& rc) {
                return area({std::max(rc.x0, 0), std::max(rc.y0, 0), std::min(rc.x1, w), std::min(rc.y1, h)});
            };
            const auto drawnFor = [&](const std::vector<ScreenRect>& set, size_t first) {
                int64_t pixels = 0;
                for (const ScreenRect& rc : set) {
                    // Two copies of the rectangle (the layer under it, the result onto the screen).
                    pixels += area(rc) / 2;
                    // Each item that reaches the rectangle and shows there, cut to it.
                    for (size_t i = FirstSeenIn(rc, first); i < next_.items.size(); ++i) {
                        const ScreenRect& b = next_.items[i].bounds;
                        if (b.x1 > b.x0 && b.y1 > b.y0 && Overlap(b, rc))
                            pixels += onScreen(Intersection(b, rc));
                    }
                }
                return pixels;
            };
            const int64_t apart = drawnFor(rects, from), everything = drawnFor({whole}, 0) - area(whole) / 2;
            full = everything < apart;
        }
    }
    // A target that loses its pixels at each present is drawn whole or not at all.
    if (wholeFrames_ && !rects.empty()) full = true;
    NoteChanges();
    KeepStillPieces(full);
    if (full) {
        ClearNow(clearColor_);
        itemIndex_ = 0;
        for (size_t i = 0; i < passCount_; ++i) RunRecorded(passes_[i]);
        redraw_.full = true;
        redraw_.rects = 1;
        redraw_.pixels = screen;
    } else if (!rects.empty()) {
        // Items that stood still for two frames in a row make the layer the changes are drawn over.
        const size_t still = std::min(head, lastHead_);
        if (!layerValid_ && still > 0) Bake(still);
        for (const Move& move : moves) MovePixels(move);
        for (const ScreenRect& rc : rects) RedrawRect(rc);
    }
    learnAt_ = static_cast<size_t>(-1);
    lastRects_ = full ? std::vector<ScreenRect>{} : std::move(rects);
    lastHead_ = head;
    std::swap(last_, next_);
    last_.valid = true;
}

void Renderer::RunPass(DrawList& list, const Affine2D& toScreen, const Rect& viewportPixels,
                       const OrthographicCamera* camera) {
    SDL_Renderer* r = device_.Sdl();
    if (!r) return;
    const int h = device_.Height();
    // Screen space has y up; SDL rows run down from the top.
    passViewport_ = {static_cast<int>(std::floor(viewportPixels.x)),
                     h - static_cast<int>(std::ceil(viewportPixels.y + viewportPixels.height)),
                     static_cast<int>(std::ceil(viewportPixels.x + viewportPixels.width)),
                     h - static_cast<int>(std::floor(viewportPixels.y))};
    const size_t passStart = itemIndex_;
    if (camera && camera->clearColor && !printing_ && passStart >= drawFrom_ && passStart < drawBelow_) {
        const Color c = *camera->clearColor;
        // Redrawing a rectangle, nothing outside it may be touched.
        const ScreenRect fill = only_ ? Intersection(passViewport_, *only_) : passViewport_;
        const SDL_Rect area{fill.x0, fill.y0, std::max(0, fill.x1 - fill.x0), std::max(0, fill.y1 - fill.y0)};
        SDL_RenderSetClipRect(r, &area);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.R8(), c.G8(), c.B8(), c.A8());
        SDL_RenderFillRect(r, &area);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    batchTexture_ = nullptr;
    batchMesh_ = false;
    batchClip_ = passViewport_;
    passMasks_.clear();
    for (const MaskShape& mask : list.Masks()) {
        if (camera && !camera->Sees(mask.layer)) continue;
        if (mask.count < 3) continue;
        PassMask& m = passMasks_.emplace_back();
        m.count = mask.count;
        for (int i = 0; i < mask.count; ++i) {
            const Vector2 s = toScreen.TransformPoint(mask.corners[i]);
            m.corners[i] = {s.x, static_cast<float>(h) - s.y};
        }
        m.min = m.max = m.corners[0];
        for (int i = 1; i < mask.count; ++i) {
            const Vector2& c = m.corners[i];
            m.min = {std::min(m.min.x, c.x), std::min(m.min.y, c.y)};
            m.max = {std::max(m.max.x, c.x), std::max(m.max.y, c.y)};
        }
    }
    // A replay of a printed pass: only the items it draws, each under the
    // number the print gave it (the others are neither resolved nor cut again).
    const bool replay = !printing_ && counted_ && passStart + counted_->size() <= next_.items.size();
    replayOrder_.clear();
    replayDrawn_.clear();
    if (replay) {
        const size_t end = std::min(passStart + counted_->size(), drawBelow_);
        for (size_t drawn = std::max(passStart, drawFrom_); drawn < end; ++drawn)
            if (!only_ || Overlap(next_.items[drawn].bounds, *only_)) {
                replayOrder_.push_back((*counted_)[drawn - passStart]);
                replayDrawn_.push_back(drawn);
            }
    }
    const std::span<const uint32_t> order = replay ? std::span<const uint32_t>(replayOrder_) : list.SortedOrder();
    for (size_t k = 0; k < order.size(); ++k) {
        const uint32_t index = order[k];
        const DrawItem* source = &list.Items()[index];
        if (replay) itemIndex_ = replayDrawn_[k];
        if (camera && !camera->Sees(source->layer)) continue;
        // A scrolled list's items, in the screen's pass, at whole pixels.
        const bool scrolled = source->scroll != 0 && !camera;
        if (scrolled) {
            snapped_ = *source;
            SnapScrolled(snapped_, list.Scroll(source->scroll));
            source = &snapped_;
        }
        const DrawItem& item = *source;
        const Texture* texture = item.texture;
        Rect uv = item.kind == DrawKind::Mesh ? MeshRegion(item) : item.uv;
        const Rect region = uv;
        if (!ResolveEffect(item, texture, uv)) continue;
        const ScreenRect clip = ClipFor(list, item, toScreen, scrolled ? &list.Scroll(source->scroll) : nullptr);
        if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) {
            ++stats_.culled;
            continue;
        }
        const size_t drawn = itemIndex_++;
        if (printing_) {
            if (counted_) counted_->push_back(index);
            Print(item, texture, uv, toScreen, clip, scrolled ? NoteScrolled(list, item, drawn) : 0, list);
            continue;
        }
        if (drawn == learnAt_ && drawn >= drawFrom_) LearnBackdrop();
        if (drawn < drawFrom_ || drawn >= drawBelow_) continue;
        if (only_ && !Overlap(BoundsOf(item, toScreen, clip), *only_)) continue;
        if (item.kind == DrawKind::Mesh) {
            if (item.mesh) EmitMesh(item, texture, uv, region, toScreen, clip);
        } else if (item.instance) {
            EmitInstanced(item, texture, uv, toScreen, clip);
        } else {
            Bind(texture, clip);
            EmitItem(item, uv, toScreen);
        }
        ++stats_.items;
    }
    if (replay) itemIndex_ = passStart + counted_->size();
    Flush();
}

float Renderer::Read(const DrawItem& item, uint16_t id, float fallback) const {
    if (item.params.Has(id)) return item.params.Get(id, fallback);
    if (item.instance && item.instance->HasProperty(id)) return item.instance->GetFloat(id, fallback);
    return materials_.Resolve(item.material, item.params, id, fallback);
}

bool Renderer::ResolveEffect(const DrawItem& item, const Texture*& texture, Rect& uv) {
    if (item.tint.a <= 0) return false;
    const MaterialInstance* m = item.instance;
    const ShaderEffect effect = m ? m->effect() : ShaderEffect::None;
    // Shaders whose picture is a texture property of their own.
    static const uint16_t sdfId = MaterialProperty::Id("_SDF");
    static const uint16_t dissolveTexId = MaterialProperty::Id("_DissolveTex");
    if (effect == ShaderEffect::SdfShape && m->GetTexture(sdfId)) {
        texture = m->GetTexture(sdfId);
        uv = m->GetTextureRect(sdfId);
    } else if (effect == ShaderEffect::TextureDissolve && !texture && m->GetTexture(dissolveTexId)) {
        texture = m->GetTexture(dissolveTexId);
        uv = m->GetTextureRect(dissolveTexId);
    }
    if (m && m->GetFloat(MaterialProperty::Id("_Alpha"), 1) <= 0) return false;
    if (!texture || (item.material == MaterialLibrary::kDefault && item.params.count == 0 && !item.instance))
        return true;
    EffectSettings e;
    e.greyscale = materials_.Resolve(item.material, item.params, MaterialProperty::Greyscale(), 0);
    e.dissolve = materials_.Resolve(item.material, item.params, MaterialProperty::Dissolve(), 0);
    e.shineLocation = materials_.Resolve(item.material, item.params, MaterialProperty::ShineLocation(), 0);
    e.shineWidth = materials_.Resolve(item.material, item.params, MaterialProperty::ShineWidth(), e.shineWidth);
    e.shineGloss = materials_.Resolve(item.material, item.params, MaterialProperty::ShineGloss(), e.shineGloss);
    e.exposure = materials_.Resolve(item.material, item.params, MaterialProperty::Exposure(), e.exposure);
    e.flash = materials_.Resolve(item.material, item.params, MaterialProperty::Flash(), 0);
    e.outerEdge = materials_.Resolve(item.material, item.params, MaterialProperty::OuterEdge(), 0);
    if (const MaterialInstance* m = item.instance; m && m->effect() == ShaderEffect::DissolveRipple &&
                                                   m->IsKeywordEnabled("_DISSOLVE_ON") &&
                                                   !m->IsKeywordEnabled("_RIPPLE_ON")) {
        e.dissolve = std::max(e.dissolve, m->GetFloat(MaterialProperty::Dissolve()));
    }
    static const uint16_t outlineId = MaterialProperty::Id("_OutlineWidth");
    static const uint16_t highlightId = MaterialProperty::Id("_HighlightAnimationTime");
    static const uint16_t progressId = MaterialProperty::Id("_Progress");
    static const uint16_t angleId = MaterialProperty::Id("_Angle");
    static const uint16_t enabledId = MaterialProperty::Id("_Enabled");
    static const uint16_t timeScaleId = MaterialProperty::Id("_TimeScale");
    static const uint16_t transitionId = MaterialProperty::Id("_TransitionRate");
    switch (effect) {
    case ShaderEffect::SdfBacking:
        e.sdf = m->IsKeywordEnabled("_ISEMPTY") ? 2 : 1;
        e.sdfOutline = std::clamp(Read(item, outlineId, 0.06f), 0.0f, 1.0f);
        break;
    case ShaderEffect::SdfShape: e.sdf = 1; break;
    case ShaderEffect::Highlight: e.shineLocation = std::clamp(Read(item, highlightId, 0), 0.0f, 1.0f); break;
    case ShaderEffect::Transition: e.shineLocation = std::clamp(Read(item, transitionId, 0), 0.0f, 1.0f); break;
    case ShaderEffect::ShineSweep:
        if (Read(item, enabledId, 0) >= 0.5f) e.shineLocation = SweepLocation(shaderTime_, Read(item, timeScaleId, 0.5f));
        break;
    case ShaderEffect::TextureDissolve:
        e.noise = m->GetTexture(dissolveTexId);
        e.noiseDissolve = std::clamp(Read(item, MaterialProperty::Dissolve(), 0), 0.0f, 1.0f);
        if (e.noise && e.noiseDissolve >= 1) return false;
        break;
    case ShaderEffect::Peel:
        e.peel = std::clamp(Read(item, progressId, 0), 0.0f, 1.0f);
        e.peelAngle = Read(item, angleId, 0);
        if (e.peel >= 1) return false;
        break;
    default: break;
    }
    if (e.dissolve >= 1) return false;
    if (!e.Any()) return true;
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    const PixelRegion region{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                             static_cast<int>(std::lround(uv.width * tw)),
                             static_cast<int>(std::lround(uv.height * th))};
    const Texture* baked = effects_.Get(*texture, region, e);
    if (!baked) return false;
    texture = baked;
    uv = {0, 0, 1, 1};
    return true;
}

Renderer::ScreenRect Renderer::ClipFor(const DrawList& list, const DrawItem& item, const Affine2D& toScreen,
                                      const ScrollView* scroll) const {
    const int h = device_.Height();
    ScreenRect clip = passViewport_;
    if (item.clip != 0) {
        Rect c = list.ClipRect(item.clip);
        // A clip inside the list moves to whole pixels with it; the viewport stays.
        const bool inList = scroll && item.clip != scroll->clip;
        if (inList) {
            c.x += std::round(scroll->origin.x) - scroll->origin.x;
            c.y += std::round(scroll->origin.y) - scroll->origin.y;
        }
        const Vector2 a = toScreen.TransformPoint(c.min());
        const Vector2 b = toScreen.TransformPoint(c.max());
        const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        const int y0 = h - static_cast<int>(std::lround(std::max(a.y, b.y)));
        const int y1 = h - static_cast<int>(std::lround(std::min(a.y, b.y)));
        clip = Intersection(clip, {x0, y0, x1, y1});
        if (inList) clip = Intersection(clip, ClipPixels(list, scroll->clip, toScreen));
    }
    // Items wholly outside the clip never reach SDL.
    const auto [minX, maxX, minY, maxY] = RowsBox(item, toScreen, h);
    if (maxX <= clip.x0 || minX >= clip.x1 || maxY <= clip.y0 || minY >= clip.y1) return {0, 0, 0, 0};
    return clip;
}

void Renderer::Bind(const Texture* texture, const ScreenRect& clip, bool additive, bool mesh) {
    const bool sameClip = clip.x0 == batchClip_.x0 && clip.y0 == batchClip_.y0 && clip.x1 == batchClip_.x1 &&
                          clip.y1 == batchClip_.y1;
    if (texture == batchTexture_ && sameClip && additive == batchAdditive_ && mesh == batchMesh_) return;
    Flush();
    batchTexture_ = texture;
    batchClip_ = clip;
    batchAdditive_ = additive;
    batchMesh_ = mesh;
}

namespace {

// Whether the fill writes the surface's pixels: four bytes, red or blue first.
bool FillsFormat(uint32_t format) {
    return format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_BGRA32 ||
           (SDL_BYTEORDER == SDL_LIL_ENDIAN && format == SDL_PIXELFORMAT_XRGB8888);
}

bool BlueFirst(uint32_t format) { return format != SDL_PIXELFORMAT_RGBA32; }

} // namespace

SDL_Surface* Renderer::OwnFillTarget() const {
    if (intoTexture_) return nullptr;
    // The off-screen surface, or a window's own surface under SDL's software renderer.
    SDL_Surface* surface = device_.DrawnSurface();
    if (!surface || !surface->pixels || !FillsFormat(surface->format->format) || SDL_MUSTLOCK(surface)) return nullptr;
    return surface;
}

bool Renderer::IsOwnUprightQuad(size_t k) const {
    if (k + 5 >= indices_.size()) return false;
    const int base = indices_[k];
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    if (base < 0 || static_cast<size_t>(base) + 3 >= vertices_.size() ||
        !std::equal(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(k)))
        return false;
    // Bottom-left, bottom-right, top-right, top-left, as EmitCell lays them, y down the screen.
    const Vertex* q = &vertices_[static_cast<size_t>(base)];
    return q[1].x > q[0].x && q[1].y == q[0].y && q[2].x == q[1].x && q[2].y < q[1].y && q[3].x == q[0].x &&
           q[3].y == q[2].y;
}

bool Renderer::SharesCorner(size_t k, size_t j) const {
    if (j + 2 >= indices_.size()) return false;
    for (size_t m = k; m < k + 3; ++m)
        for (size_t n = j; n < j + 3; ++n)
            if (indices_[m] == indices_[n]) return true;
    return false;
}

bool Renderer::MayBeHalfOfACopy(size_t k, size_t first) const {
    const Vertex& a = vertices_[static_cast<size_t>(indices_[k])];
    const Vertex& b = vertices_[static_cast<size_t>(indices_[k + 1])];
    const Vertex& c = vertices_[static_cast<size_t>(indices_[k + 2])];
    const bool sameX = a.x == b.x || b.x == c.x || a.x == c.x;
    const bool sameY = a.y == b.y || b.y == c.y || a.y == c.y;
    return sameX && sameY && ((k >= first + 3 && SharesCorner(k, k - 3)) || SharesCorner(k, k + 3));
}

bool Renderer::FillOwnTriangles(const ScreenRect& clip) {
    SDL_Surface* target = OwnFillTarget();
    SDL_Surface* picture = batchTexture_ ? batchTexture_->Pixels() : nullptr;
    if (!target || !picture || !picture->pixels || picture->format->format != SDL_PIXELFORMAT_RGBA32 ||
        SDL_MUSTLOCK(picture))
        return false;
    // SDL's software triangles go wrong a few thousand pixels out; such a batch stays SDL's.
    constexpr float kFar = 3000;
    for (const Vertex& v : vertices_)
        if (std::fabs(v.x) > kFar || std::fabs(v.y) > kFar) return false;
    if (batchTexture_->IsPart() && !PartHoldsBatch(*batchTexture_)) return false;
    // SDL takes two triangles sharing an edge's indices for an upright
    // rectangle, and draws it as a scaled copy (filtered), only when the pair
    // starts at the rectangle's top-left corner. An upright quad of EmitCell's
    // starts at its bottom-left one, so SDL has always drawn it as two
    // triangles, which the fill matches (a sticker's glow, a scaled sprite:
    // TriangleFillTests holds SDL to it). SDL pairs a triangle only with the
    // one before it, and only through shared indices: an upright quad laid
    // out as six corners of its own (a mirrored attachment of a skeleton) is
    // two triangles to it, whichever way it faces. Any other triangle with an
    // upright right angle may be half of a copy: its batch stays SDL's.
    if (!batchMesh_)
        for (size_t k = 0; k + 2 < indices_.size(); k += 3) {
            if (IsOwnUprightQuad(k)) {
                k += 3;
                continue;
            }
            if (MayBeHalfOfACopy(k, 0)) return false;
        }
    // What SDL still holds queued lands first, so the triangles go over it.
    SDL_RenderFlush(device_.Sdl());
    static_assert(sizeof(FillVertex) == sizeof(Vertex) && offsetof(FillVertex, u) == offsetof(Vertex, u),
                  "the batch's vertices are handed over as they are");
    const FillSurface out{static_cast<uint8_t*>(target->pixels), target->pitch, target->w, target->h,
                          BlueFirst(target->format->format)};
    const FillTexture in{static_cast<const uint8_t*>(picture->pixels), picture->pitch, batchTexture_->Width(),
                         batchTexture_->Height(), batchTexture_->PixelsX(), batchTexture_->PixelsY()};
    FillTriangles(out, {clip.x0, clip.y0, clip.x1, clip.y1}, &in,
                  {reinterpret_cast<const FillVertex*>(vertices_.data()), vertices_.size()}, indices_,
                  batchAdditive_ ? FillBlend::Add : FillBlend::Blend);
    return true;
}

namespace {
// The texel a texture coordinate picks on the processor (the fill's and SDL's
// software triangles' cut): the coordinate times the size, cut towards zero.
int CutTexel(float c, int size) {
    return static_cast<int>(std::clamp(c * static_cast<float>(size), 0.0f, static_cast<float>(size)));
}
} // namespace

bool Renderer::PartHoldsBatch(const Texture& part) const {
    // Each corner's texel in the part; one at the sheet's far edge is pulled in to its last texel.
    const auto holds = [](int t, int from, int count, int size) {
        return t >= from && (t < from + count || (t == size && from + count == size));
    };
    for (const Vertex& v : vertices_)
        if (!holds(CutTexel(v.u, part.Width()), part.PixelsX(), part.PixelsWidth(), part.Width()) ||
            !holds(CutTexel(v.v, part.Height()), part.PixelsY(), part.PixelsHeight(), part.Height()))
            return false;
    return true;
}

void Renderer::MapOntoPart(const Texture& part) {
    const float w = static_cast<float>(part.Width()), h = static_cast<float>(part.Height());
    const float pw = static_cast<float>(part.PixelsWidth()), ph = static_cast<float>(part.PixelsHeight());
    const float px = static_cast<float>(part.PixelsX()), py = static_cast<float>(part.PixelsY());
    if (device_.DrawnSurface()) {
        // SDL's software renderer cuts each corner to a whole texel as the fill
        // does: the same texel of the part, at its centre, so the cut finds it.
        // (A texel past the part, which a sprite's own coordinates never reach, is kept to its edge.)
        const auto cut = [](float c, int size, int from, int count) {
            return static_cast<float>(std::clamp(CutTexel(c, size), from, from + count) - from) + 0.5f;
        };
        for (Vertex& v : vertices_) {
            v.u = cut(v.u, part.Width(), part.PixelsX(), part.PixelsWidth()) / pw;
            v.v = cut(v.v, part.Height(), part.PixelsY(), part.PixelsHeight()) / ph;
        }
        return;
    }
    for (Vertex& v : vertices_) {
        v.u = (v.u * w - px) / pw;
        v.v = (v.v * h - py) / ph;
    }
}

void Renderer::Submit(const ScreenRect& clip, SDL_Texture* gpu) {
    SDL_Renderer* r = device_.Sdl();
    const SDL_Rect area{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    if (area.w <= 0 || area.h <= 0) return;
    SDL_RenderSetClipRect(r, &area);
    const Vertex* v = vertices_.data();
    SDL_RenderGeometryRaw(r, gpu, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->r), sizeof(Vertex),
                          gpu ? &v->u : nullptr, sizeof(Vertex), static_cast<int>(vertices_.size()), indices_.data(),
                          static_cast<int>(indices_.size()), sizeof(int));
}

void Renderer::Flush() {
    if (indices_.empty()) return;
    SDL_Renderer* r = device_.Sdl();
    const ScreenRect cut = only_ ? Intersection(batchClip_, *only_) : batchClip_;
    // Triangles on the software device are filled here: SDL's software
    // triangles cost about 40 ns a pixel, these the same pixels at a fraction
    // of it. A mesh's are filled alike, even a pair SDL would have drawn as a
    // scaled copy; a turned sprite's, a star's, an upright quad's are SDL's
    // triangles anyway.
    if (cut.x1 > cut.x0 && cut.y1 > cut.y0 && FillOwnTriangles(cut)) {
        ++stats_.batches;
        stats_.triangles += static_cast<int>(indices_.size() / 3);
        vertices_.clear();
        indices_.clear();
        return;
    }
    SDL_Texture* gpu = batchTexture_ ? batchTexture_->Bind(device_) : nullptr;
    // A part kept alone is uploaded alone: its texture coordinates are the sheet's.
    if (gpu && batchTexture_->IsPart()) MapOntoPart(*batchTexture_);
    // Glows add light; the blend mode is the texture's state, so it goes back at once.
    if (batchAdditive_) {
        if (gpu) SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_ADD);
        else SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
    }
    // Redrawing a rectangle, the batch is cut to it: SDL's software renderer
    // samples a copy (scaled or not) and a triangle by where each target pixel
    // lies in the whole shape, so a cut draws the same pixels as the whole
    // (CutShapesDrawTheirWholesPixels holds SDL to it), and a still panel under
    // a breathing button costs the rectangle, not the panel.
    Submit(cut, gpu);
    if (batchAdditive_) {
        if (gpu) SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
        else SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ++stats_.batches;
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

void Renderer::EmitItem(const DrawItem& item, const Rect& uv, const Affine2D& toScreen) {
    const int h = device_.Height();
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 s = toScreen.TransformPoint(item.corners[i]);
        p[i] = {s.x, static_cast<float>(h) - s.y};
    }
    switch (item.kind) {
    case DrawKind::Mesh: break; // EmitMesh draws meshes
    case DrawKind::Quad:
        if (item.maskInteraction != MaskInteraction::None)
            EmitMaskedQuad(item, p, uv);
        else
            EmitCell(item, p, uv, 0, 1, 0, 1, 0, 1, 0, 1);
        break;
    case DrawKind::Sliced: {
        const SliceGrid& g = item.slice;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                EmitCell(item, p, uv, g.s[i], g.s[i + 1], g.t[j], g.t[j + 1], g.u[i], g.u[i + 1], g.v[j], g.v[j + 1]);
            }
        }
        break;
    }
    case DrawKind::Filled: {
        const float a = std::clamp(item.fill.amount, 0.0f, 1.0f);
        if (a <= 0) break;
        if (item.fill.method == FillMethod::Radial360 && a < 1) {
            EmitRadial(item, p, uv);
        } else if (item.fill.method == FillMethod::Vertical) {
            const bool fromTop = item.fill.origin == FillOrigin::Top;
            const float t0 = fromTop ? 1 - a : 0, t1 = fromTop ? 1 : a;
            EmitCell(item, p, uv, 0, 1, t0, t1, 0, 1, t0, t1);
        } else if (item.fill.method == FillMethod::Horizontal) {
            const bool fromRight = item.fill.origin == FillOrigin::Right;
            const float s0 = fromRight ? 1 - a : 0, s1 = fromRight ? 1 : a;
            EmitCell(item, p, uv, s0, s1, 0, 1, s0, s1, 0, 1);
        } else {
            EmitCell(item, p, uv, 0, 1, 0, 1, 0, 1, 0, 1);
        }
        break;
    }
    }
}

Renderer::Vertex Renderer::MakeVertex(const Vector2 (&p)[4], const Rect& uv, float s, float t, float uf, float vf,
                                      const Color& tint) {
    const Vector2 pos = Bilinear(p, s, t);
    return {pos.x, pos.y, tint.R8(), tint.G8(), tint.B8(), tint.A8(), uv.x + uf * uv.width, uv.y + (1 - vf) * uv.height};
}

// SDL's software renderer reads two consecutive triangles that share two
// vertex indices as a rectangle and draws it as a plain copy, which is right
// only for an upright, unmirrored rectangle. Everything else gets its own
// vertices per triangle, so no two triangles share an index.
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The part of convex polygon `in` on the left of the directed line a -> b
// (keepLeft) or on its right, into `out`.
void ClipHalfPlane(const std::vector<Vector2>& in, Vector2 a, Vector2 b, bool keepLeft, std::vector<Vector2>& out) {
    out.clear();
    const Vector2 d = b - a;
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = in[i], q = in[(i + 1) % n];
        float sp = Cross(d, p - a), sq = Cross(d, q - a);
        if (!keepLeft) sp = -sp, sq = -sq;
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            // The same point whichever way the edge runs, so two pieces that
            // share the edge share the corner to the last bit.
            const bool forward = p.x < q.x || (p.x == q.x && p.y < q.y);
            const Vector2 u = forward ? p : q, w = forward ? q : p;
            const float su = forward ? sp : sq, sw = forward ? sq : sp;
            out.push_back(u + (w - u) * (su / (su - sw)));
        }
    }
}

float Area(const std::vector<Vector2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) a += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return a * 0.5f;
}

// Every texel of a small region opaque white; larger regions are not looked at.
bool IsPlainWhite(const Texture& texture, const Rect& uv) {
    SDL_Surface* surface = texture.Pixels();
    if (!surface || !surface->pixels || surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface))
        return false;
    // In the texture's coordinates; a part kept alone holds its pixels at an offset.
    const int w = texture.Width(), h = texture.Height();
    const int x0 = std::clamp(static_cast<int>(std::floor(uv.x * w)), 0, w);
    const int x1 = std::clamp(static_cast<int>(std::ceil((uv.x + uv.width) * w)), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::floor(uv.y * h)), 0, h);
    const int y1 = std::clamp(static_cast<int>(std::ceil((uv.y + uv.height) * h)), 0, h);
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > 64 * 64 || !texture.HoldsTexels(x0, y0, x1, y1)) return false;
    const int px = texture.PixelsX(), py = texture.PixelsY();
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y - py) * surface->pitch;
        for (int x = (x0 - px) * 4; x < (x1 - px) * 4; ++x)
            if (row[x] != 255) return false;
    }
    return true;
}

// Peeling leaves a piece's corner in the middle of a neighbour's edge (a
// T-junction); SDL's software rasteriser then leaves single pixels undrawn
// along the seam, dots of the field through the dim. Every corner that lies
// on another piece's edge becomes a corner of that edge too, so the pieces
// meet edge to edge.
void MendTJunctions(std::vector<std::vector<Vector2>>& pieces, std::vector<Vector2>& scratch) {
    if (pieces.size() < 2) return;
    constexpr float kOnEdge = 1e-5f;
    for (size_t p = 0; p < pieces.size(); ++p) {
        std::vector<Vector2>& poly = pieces[p];
        scratch.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            const Vector2 d = b - a;
            const float len2 = d.x * d.x + d.y * d.y;
            scratch.push_back(a);
            if (len2 <= 0) continue;
            const size_t firstOnEdge = scratch.size();
            for (size_t q = 0; q < pieces.size(); ++q) {
                if (q == p) continue;
                for (const Vector2& v : pieces[q]) {
                    const Vector2 r = v - a;
                    const float along = (r.x * d.x + r.y * d.y) / len2;
                    if (along <= kOnEdge || along >= 1 - kOnEdge) continue;
                    if (std::fabs(Cross(d, r)) > kOnEdge * std::sqrt(len2)) continue;
                    scratch.push_back(v);
                }
            }
            // Along the edge from a, without repeats.
            std::sort(scratch.begin() + static_cast<std::ptrdiff_t>(firstOnEdge), scratch.end(), [&](Vector2 u, Vector2 w) {
                return (u.x - a.x) * d.x + (u.y - a.y) * d.y < (w.x - a.x) * d.x + (w.y - a.y) * d.y;
            });
            scratch.erase(std::unique(scratch.begin() + static_cast<std::ptrdiff_t>(firstOnEdge), scratch.end(),
                                      [](Vector2 u, Vector2 w) { return u.x == w.x && u.y == w.y; }),
                          scratch.end());
        }
        if (scratch.size() != poly.size()) poly = scratch;
    }
}

} // namespace

void Renderer::EmitMaskedQuad(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv) {
    const bool inside = item.maskInteraction == MaskInteraction::VisibleInsideMask;
    if (passMasks_.empty()) {
        if (!inside) EmitCell(item, p, uv, 0, 1, 0, 1, 0, 1, 0, 1);
        return;
    }
    // Cut in the quad's own (s, t) space, where it is the unit square: the
    // pieces map back to positions and texture coordinates alike.
    const Vector2 e1 = p[1] - p[0], e2 = p[3] - p[0];
    const float det = Cross(e1, e2);
    if (std::fabs(det) < 1e-9f) return;
    auto toST = [&](Vector2 q) {
        const Vector2 r = q - p[0];
        return Vector2{Cross(r, e2) / det, Cross(e1, r) / det};
    };
    Vector2 qmin = p[0], qmax = p[0];
    for (const Vector2& c : p) {
        qmin = {std::min(qmin.x, c.x), std::min(qmin.y, c.y)};
        qmax = {std::max(qmax.x, c.x), std::max(qmax.y, c.y)};
    }
    auto emit = [&](const std::vector<Vector2>& poly) {
        if (poly.size() < 3) return;
        const Vertex first = MakeVertex(p, uv, poly[0].x, poly[0].y, poly[0].x, poly[0].y, item.tint);
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            PushTriangle(first, MakeVertex(p, uv, poly[i].x, poly[i].y, poly[i].x, poly[i].y, item.tint),
                         MakeVertex(p, uv, poly[i + 1].x, poly[i + 1].y, poly[i + 1].x, poly[i + 1].y, item.tint));
    };
    if (IsUprightRect(p[0], p[1], p[3])) {
        EmitMaskedUprightQuad(item, p, uv, inside, toST);
        return;
    }
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vector2>& mask = maskST_;
    if (inside) {
        for (const PassMask& m : passMasks_) {
            if (m.max.x <= qmin.x || m.min.x >= qmax.x || m.max.y <= qmin.y || m.min.y >= qmax.y) continue;
            mask.clear();
            for (int i = 0; i < m.count; ++i) mask.push_back(toST(m.corners[i]));
            if (Area(mask) < 0) std::reverse(mask.begin(), mask.end());
            cutA_ = square;
            for (size_t i = 0; i < mask.size() && cutA_.size() >= 3; ++i) {
                ClipHalfPlane(cutA_, mask[i], mask[(i + 1) % mask.size()], true, cutB_);
                std::swap(cutA_, cutB_);
            }
            emit(cutA_);
        }
        return;
    }
    // SDL's software rasteriser drops triangles much larger than a thousand
    // pixels (the same limit EmitCell works around), and a full-screen dim is
    // cut into pieces as long as the screen: the quad is first kept to the
    // pass's viewport and tiled, so no piece outgrows a tile.
    pieces_.assign(1, square);
    {
        const ScreenRect& v = passViewport_;
        const Vector2 corners[4] = {{static_cast<float>(v.x0), static_cast<float>(v.y0)},
                                    {static_cast<float>(v.x1), static_cast<float>(v.y0)},
                                    {static_cast<float>(v.x1), static_cast<float>(v.y1)},
                                    {static_cast<float>(v.x0), static_cast<float>(v.y1)}};
        const Vector2 centre = toST({(v.x0 + v.x1) * 0.5f, (v.y0 + v.y1) * 0.5f});
        for (int i = 0; i < 4 && pieces_[0].size() >= 3; ++i) {
            const Vector2 a = toST(corners[i]), b = toST(corners[(i + 1) % 4]);
            ClipHalfPlane(pieces_[0], a, b, Cross(b - a, centre - a) >= 0, cutB_);
            std::swap(pieces_[0], cutB_);
        }
        if (pieces_[0].size() < 3 || std::fabs(Area(pieces_[0])) < 1e-9f) return;
        auto split = [&](Vector2 a, Vector2 b) {
            nextPieces_.clear();
            for (const std::vector<Vector2>& piece : pieces_) {
                for (const bool left : {true, false}) {
                    ClipHalfPlane(piece, a, b, left, cutB_);
                    if (cutB_.size() >= 3 && std::fabs(Area(cutB_)) > 1e-9f) nextPieces_.push_back(cutB_);
                }
            }
            std::swap(pieces_, nextPieces_);
        };
        constexpr int kTile = 512;
        const float x0 = static_cast<float>(v.x0), x1 = static_cast<float>(v.x1);
        const float y0 = static_cast<float>(v.y0), y1 = static_cast<float>(v.y1);
        for (int x = v.x0 + kTile; x < v.x1; x += kTile)
            split(toST({static_cast<float>(x), y0}), toST({static_cast<float>(x), y1}));
        for (int y = v.y0 + kTile; y < v.y1; y += kTile)
            split(toST({x0, static_cast<float>(y)}), toST({x1, static_cast<float>(y)}));
    }
    for (const PassMask& m : passMasks_) {
        if (m.max.x <= qmin.x || m.min.x >= qmax.x || m.max.y <= qmin.y || m.min.y >= qmax.y) continue;
        mask.clear();
        for (int i = 0; i < m.count; ++i) mask.push_back(toST(m.corners[i]));
        if (Area(mask) < 0) std::reverse(mask.begin(), mask.end());
        Vector2 mmin = mask[0], mmax = mask[0];
        for (const Vector2& c : mask) {
            mmin = {std::min(mmin.x, c.x), std::min(mmin.y, c.y)};
            mmax = {std::max(mmax.x, c.x), std::max(mmax.y, c.y)};
        }
        nextPieces_.clear();
        for (std::vector<Vector2>& piece : pieces_) {
            Vector2 pmin = piece[0], pmax = piece[0];
            for (const Vector2& c : piece) {
                pmin = {std::min(pmin.x, c.x), std::min(pmin.y, c.y)};
                pmax = {std::max(pmax.x, c.x), std::max(pmax.y, c.y)};
            }
            if (mmax.x <= pmin.x || mmin.x >= pmax.x || mmax.y <= pmin.y || mmin.y >= pmax.y) {
                nextPieces_.push_back(std::move(piece));
                continue;
            }
            // Peel off what lies outside each edge; what is left lies inside the mask.
            cutA_ = piece;
            for (size_t i = 0; i < mask.size() && cutA_.size() >= 3; ++i) {
                const Vector2 a = mask[i], b = mask[(i + 1) % mask.size()];
                ClipHalfPlane(cutA_, a, b, false, cutB_);
                if (cutB_.size() >= 3 && Area(cutB_) > 1e-9f) nextPieces_.push_back(cutB_);
                ClipHalfPlane(cutA_, a, b, true, cutB_);
                std::swap(cutA_, cutB_);
            }
        }
        std::swap(pieces_, nextPieces_);
    }
    MendTJunctions(pieces_, cutA_);
    for (const auto& piece : pieces_) emit(piece);
}

// An upright quad (a full-screen dim) is cut along pixel rows: every row
// of the quad splits into the spans outside (or inside) the masks at its
// pixel centres, and runs of rows with the same spans become one rectangle.
// SDL draws triangles from vertices truncated to whole pixels, so slanted
// seams between cut pieces leave pixels out or draw them twice; rectangles
// on whole pixels meet exactly, on the window as off screen.
void Renderer::EmitMaskedUprightQuad(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv, bool inside,
                                     const std::function<Vector2(Vector2)>& toST) {
    const int x0 = std::max(static_cast<int>(std::floor(p[0].x)), passViewport_.x0);
    const int x1 = std::min(static_cast<int>(std::floor(p[1].x)), passViewport_.x1);
    const int y0 = std::max(static_cast<int>(std::floor(p[3].y)), passViewport_.y0);
    const int y1 = std::min(static_cast<int>(std::floor(p[0].y)), passViewport_.y1);
    if (x1 <= x0 || y1 <= y0) return;

    // A plain white region (the dim's square) draws as its tint alone: SDL
    // fills a blended rectangle much faster than it blits a scaled texture,
    // and a dim covers the whole screen.
    if (batchTexture_ && IsPlainWhite(*batchTexture_, uv)) Bind(nullptr, batchClip_, batchAdditive_);
    const Color tint = item.tint;
    auto corner = [&](int x, int y) {
        const Vector2 st = toST({static_cast<float>(x), static_cast<float>(y)});
        return Vertex{static_cast<float>(x), static_cast<float>(y), tint.R8(), tint.G8(), tint.B8(), tint.A8(),
                      uv.x + st.x * uv.width, uv.y + (1 - st.y) * uv.height};
    };
    // SDL's software renderer loses parts of upright quads past about a
    // thousand pixels a side (see EmitCell).
    constexpr int kLargest = 512;
    auto emitRect = [&](int left, int top, int right, int bottom) {
        for (int ya = top; ya < bottom; ya += kLargest) {
            const int yb = std::min(bottom, ya + kLargest);
            for (int xa = left; xa < right; xa += kLargest) {
                const int xb = std::min(right, xa + kLargest);
                const int base = static_cast<int>(vertices_.size());
                vertices_.push_back(corner(xa, yb));
                vertices_.push_back(corner(xb, yb));
                vertices_.push_back(corner(xb, ya));
                vertices_.push_back(corner(xa, ya));
                const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
                indices_.insert(indices_.end(), quad, quad + 6);
            }
        }
    };

    std::vector<std::pair<int, int>>& covered = rowCovered_;
    std::vector<std::pair<int, int>>& spans = rowSpans_;
    std::vector<std::pair<int, int>>& pending = pendingSpans_;
    pending.clear();
    int pendingTop = y0;
    auto flush = [&](int bottom) {
        for (const auto& [left, right] : pending) emitRect(left, pendingTop, right, bottom);
    };
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        covered.clear();
        for (const PassMask& m : passMasks_) {
            if (yc < m.min.y || yc > m.max.y || m.max.x <= static_cast<float>(x0) || m.min.x >= static_cast<float>(x1))
                continue;
            float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
            for (int i = 0; i < m.count; ++i) {
                const Vector2 a = m.corners[i], b = m.corners[(i + 1) % m.count];
                if ((a.y <= yc) == (b.y <= yc)) continue;
                const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            if (lo > hi) continue;
            // Columns whose pixel centres lie within the mask.
            const int from = std::max(x0, static_cast<int>(std::ceil(lo - 0.5f)));
            const int to = std::min(x1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
            if (to > from) covered.emplace_back(from, to);
        }
        std::sort(covered.begin(), covered.end());
        spans.clear();
        int at = x0;
        for (const auto& [from, to] : covered) {
            if (inside) {
                if (!spans.empty() && from <= spans.back().second)
                    spans.back().second = std::max(spans.back().second, to);
                else
                    spans.emplace_back(from, to);
                continue;
            }
            if (from > at) spans.emplace_back(at, from);
            at = std::max(at, to);
        }
        if (!inside && at < x1) spans.emplace_back(at, x1);
        if (spans != pending) {
            flush(y);
            pending.swap(spans);
            pendingTop = y;
        }
    }
    flush(y1);
}

void Renderer::PushTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    const int tri[3] = {base, base + 1, base + 2};
    indices_.insert(indices_.end(), tri, tri + 3);
}

void Renderer::EmitCell(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv, float s0, float s1, float t0,
                        float t1, float u0, float u1, float v0, float v1) {
    if (s1 - s0 <= 1e-6f || t1 - t0 <= 1e-6f) return;
    const Vertex q[4] = {MakeVertex(p, uv, s0, t0, u0, v0, item.tint), MakeVertex(p, uv, s1, t0, u1, v0, item.tint),
                         MakeVertex(p, uv, s1, t1, u1, v1, item.tint), MakeVertex(p, uv, s0, t1, u0, v1, item.tint)};
    if (!IsUprightRect(q[0], q[1], q[3])) {
        PushTriangle(q[0], q[1], q[2]);
        PushTriangle(q[0], q[2], q[3]);
        return;
    }
    // SDL's software renderer loses half of an upright quad past about a
    // thousand pixels on a side; large ones are drawn as four smaller ones.
    constexpr float kLargestQuad = 512;
    if (q[1].x - q[0].x > kLargestQuad || q[0].y - q[3].y > kLargestQuad) {
        const float sm = (s0 + s1) * 0.5f, tm = (t0 + t1) * 0.5f, um = (u0 + u1) * 0.5f, vm = (v0 + v1) * 0.5f;
        EmitCell(item, p, uv, s0, sm, t0, tm, u0, um, v0, vm);
        EmitCell(item, p, uv, sm, s1, t0, tm, um, u1, v0, vm);
        EmitCell(item, p, uv, s0, sm, tm, t1, u0, um, vm, v1);
        EmitCell(item, p, uv, sm, s1, tm, t1, um, u1, vm, v1);
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), q, q + 4);
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), quad, quad + 6);
}

void Renderer::EmitRadial(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv) {
    const float sweep = std::clamp(item.fill.amount, 0.0f, 1.0f) * 360.0f;
    const float start = OriginAngle(item.fill.origin);
    const float dir = item.fill.clockwise ? -1.0f : 1.0f;
    const Vertex centre = MakeVertex(p, uv, 0.5f, 0.5f, 0.5f, 0.5f, item.tint);
    // Origins sit at edge midpoints, so the square's corners come every 90
    // degrees starting 45 degrees into the sweep.
    Vertex previous{};
    float angle = 0;
    for (int i = 0;; ++i) {
        const Vector2 st = SquareEdge(start + dir * angle);
        const Vertex edge = MakeVertex(p, uv, st.x, st.y, st.x, st.y, item.tint);
        if (i > 0) PushTriangle(centre, previous, edge);
        previous = edge;
        if (angle >= sweep) break;
        angle = std::min(sweep, i == 0 ? 45.0f : angle + 90.0f);
    }
}

namespace {

struct Shading {
    float alpha = 1;
    float glow = 0;
    Vector2 offset; // in the pass's space
};

// Fraction of the way from untouched (0) to passed (1) by a front at `front`
// (0..1 of the reach, soft over `width`) for a point at normalised distance `n`.
float Passed(float n, float front, float width) { return std::clamp((front * (1 + width) - n) / width, 0.0f, 1.0f); }

// The spread shaders at a point of the pass's space.
struct SpreadShade {
    explicit SpreadShade(const MaterialInstance& m) : effect(m.effect()) {
        static const uint16_t epicenterId = MaterialProperty::Id("_EpicenterPos");
        static const uint16_t meshSizeId = MaterialProperty::Id("_MeshSize");
        static const uint16_t propagationId = MaterialProperty::Id("_Propagation");
        const Vector4 epicenter4 = m.GetVector(epicenterId);
        const Vector4 size4 = m.GetVector(meshSizeId);
        epicenter = {epicenter4.x, epicenter4.y};
        // Half the diagonal: from a centred epicentre the front reaches the corners as the effect ends.
        reach = std::max(0.5f * std::sqrt(size4.x * size4.x + size4.y * size4.y + size4.z * size4.z), 1e-4f);
        front = std::clamp(m.GetFloat(propagationId) * 0.5f, 0.0f, 1.0f);
    }
    bool Applies() const {
        return effect == ShaderEffect::SpreadDissolve || effect == ShaderEffect::SpreadCondense ||
               effect == ShaderEffect::SpreadHighlight;
    }
    Shading At(Vector2 world) const {
        Shading out;
        const float n = Vector2::Distance(world, epicenter) / reach;
        // Complete means everything, also the far side of an epicentre off the centre.
        const float passed = front >= 1 ? 1.0f : Passed(n, front, 0.2f);
        const float band = 4 * passed * (1 - passed);
        if (effect == ShaderEffect::SpreadDissolve) out.alpha = 1 - passed;
        if (effect == ShaderEffect::SpreadCondense) out.alpha = passed;
        out.glow = effect == ShaderEffect::SpreadHighlight ? 0.25f * passed + 0.6f * band : 0.8f * band;
        return out;
    }

    ShaderEffect effect;
    Vector2 epicenter;
    float reach = 1;
    float front = 0;
};

} // namespace

void Renderer::EmitInstanced(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                             const ScreenRect& clip) {
    const MaterialInstance& m = *item.instance;
    static const uint16_t colorId = MaterialProperty::Id("_Color");
    static const uint16_t alphaId = MaterialProperty::Id("_Alpha");
    DrawItem tinted = item;
    tinted.tint = item.tint * m.GetColor(colorId, Color::White());
    tinted.tint.a *= std::clamp(m.GetFloat(alphaId, 1), 0.0f, 1.0f);
    const ShaderEffect effect = m.effect();
    if (effect == ShaderEffect::FractionDisplace && item.kind == DrawKind::Quad) {
        EmitFractions(tinted, texture, uv, toScreen, clip);
        return;
    }
    const bool ripple = effect == ShaderEffect::DissolveRipple && m.IsKeywordEnabled("_DISSOLVE_ON") &&
                        m.IsKeywordEnabled("_RIPPLE_ON");
    const bool gridded = effect == ShaderEffect::SpreadDissolve || effect == ShaderEffect::SpreadCondense ||
                         effect == ShaderEffect::SpreadHighlight || effect == ShaderEffect::EdgeReveal || ripple;
    if (!gridded || item.kind != DrawKind::Quad) {
        Bind(texture, clip);
        EmitItem(tinted, uv, toScreen);
        return;
    }

    static const uint16_t appearId = MaterialProperty::Id("_AppearEdge");
    static const uint16_t spriteRectId = MaterialProperty::Id("_spriteRect");
    const SpreadShade spread(m);
    const float appear = std::clamp(m.GetFloat(appearId), 0.0f, 1.0f);
    const float dissolve = std::clamp(m.GetFloat(MaterialProperty::Dissolve()), 0.0f, 1.0f);
    const Vector4 spriteRect = m.GetVector(spriteRectId);
    const Vector2 quadSize{Vector2::Distance(item.corners[0], item.corners[1]),
                           Vector2::Distance(item.corners[0], item.corners[3])};

    auto shade = [&](Vector2 world, float s, float t, float uf, float vf) {
        Shading out;
        switch (effect) {
        case ShaderEffect::SpreadDissolve:
        case ShaderEffect::SpreadCondense:
        case ShaderEffect::SpreadHighlight: out = spread.At(world); break;
        case ShaderEffect::EdgeReveal: out.alpha = Passed(s, appear, 0.1f); break;
        case ShaderEffect::DissolveRipple: {
            // The sprite's own square, from its atlas region when the material says where that is.
            Vector2 local{s, t};
            if (spriteRect.z > 0 && spriteRect.w > 0) {
                const float tu = uv.x + uf * uv.width, tvUp = 1 - (uv.y + (1 - vf) * uv.height);
                local = {(tu - spriteRect.x) / spriteRect.z, (tvUp - spriteRect.y) / spriteRect.w};
            }
            const Vector2 d = local - Vector2{0.5f, 0.5f};
            const float r = d.Length() * 2;
            const float fade = 1 - dissolve;
            const float wave = std::sin(6.2831853f * (r * 3 - dissolve * 4)) * fade;
            const Vector2 dir = r > 1e-4f ? d / (r * 0.5f) : Vector2{};
            out.offset = Vector2::Scale(dir, quadSize) * (0.012f * wave);
            out.glow = std::max(0.0f, wave) * 0.35f;
            break;
        }
        default: break;
        }
        return out;
    };

    const float halfTexelU = texture && texture->Width() > 0 ? 0.5f / static_cast<float>(texture->Width()) : 0.0f;
    const float halfTexelV = texture && texture->Height() > 0 ? 0.5f / static_cast<float>(texture->Height()) : 0.0f;
    const int cols = effect == ShaderEffect::EdgeReveal ? 16 : 10;
    const int rows = effect == ShaderEffect::EdgeReveal ? 1 : 10;
    const int h = device_.Height();
    gridBase_.clear();
    gridGlow_.clear();
    bool anyGlow = false;
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const float s = static_cast<float>(i) / cols, t = static_cast<float>(j) / rows;
            const Vector2 world = Bilinear(item.corners, s, t);
            const Shading sh = shade(world, s, t, s, t);
            const Vector2 screen = toScreen.TransformPoint(world + sh.offset);
            Color base = tinted.tint;
            base.a *= sh.alpha;
            const Color glow(sh.glow, sh.glow, sh.glow, tinted.tint.a * sh.alpha);
            anyGlow |= sh.glow > 0.004f && glow.a > 0;
            // Half a texel inside the texture: SDL's software triangles read
            // one texel past a coordinate of exactly 1, off the end of the pixels.
            const float u = std::clamp(uv.x + s * uv.width, halfTexelU, 1 - halfTexelU);
            const float v = std::clamp(uv.y + (1 - t) * uv.height, halfTexelV, 1 - halfTexelV);
            gridBase_.push_back({screen.x, static_cast<float>(h) - screen.y, base.R8(), base.G8(), base.B8(), base.A8(), u, v});
            gridGlow_.push_back({screen.x, static_cast<float>(h) - screen.y, glow.R8(), glow.G8(), glow.B8(), glow.A8(), u, v});
        }
    }
    auto emitGrid = [&](const std::vector<Vertex>& grid) {
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const Vertex& a = grid[j * (cols + 1) + i];
                const Vertex& b = grid[j * (cols + 1) + i + 1];
                const Vertex& c = grid[(j + 1) * (cols + 1) + i + 1];
                const Vertex& d = grid[(j + 1) * (cols + 1) + i];
                if (a.a == 0 && b.a == 0 && c.a == 0 && d.a == 0) continue;
                PushTriangle(a, b, c);
                PushTriangle(a, c, d);
            }
        }
    };
    // SDL's software renderer pairs up consecutive triangles of one call to
    // find rectangles; grids go in calls of their own so a neighbouring
    // quad's pair is never split across a grid.
    Flush();
    Bind(texture, clip);
    emitGrid(gridBase_);
    Flush();
    if (!anyGlow) return;
    Bind(texture, clip, true);
    emitGrid(gridGlow_);
    Flush();
}

void Renderer::EmitMesh(const DrawItem& item, const Texture* texture, const Rect& uv, const Rect& region,
                        const Affine2D& toScreen, const ScreenRect& clip) {
    const Mesh& mesh = *item.mesh;
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    const size_t n = vertices.size();
    if (n == 0 || triangles.size() < 3) return;
    Color tint = item.tint;
    std::optional<SpreadShade> spread;
    uint8_t channel = 0;
    if (const MaterialInstance* m = item.instance) {
        static const uint16_t colorId = MaterialProperty::Id("_Color");
        static const uint16_t alphaId = MaterialProperty::Id("_Alpha");
        tint = tint * m->GetColor(colorId, Color::White());
        tint.a *= std::clamp(m->GetFloat(alphaId, 1), 0.0f, 1.0f);
        if (SpreadShade s(*m); s.Applies()) spread = s;
        channel = m->shader().meshUvChannel;
    }
    if (tint.a <= 0) return;
    const auto& uv0 = mesh.uv(0);
    const auto& own = mesh.uv(channel);
    const bool ownChannel = channel != 0 && own.size() == n && region.width > 0 && region.height > 0;
    const bool hasUv0 = uv0.size() == n;
    const float halfTexelU = texture && texture->Width() > 0 ? 0.5f / static_cast<float>(texture->Width()) : 0.0f;
    const float halfTexelV = texture && texture->Height() > 0 ? 0.5f / static_cast<float>(texture->Height()) : 0.0f;
    const float h = static_cast<float>(device_.Height());
    const float regionBottom = 1 - region.y - region.height;
    gridBase_.resize(n);
    gridGlow_.resize(spread ? n : 0);
    bool anyGlow = false;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 listPoint = item.meshTransform.TransformPoint(vertices[i].xy());
        const Vector2 screen = toScreen.TransformPoint(listPoint);
        Vector2 st = hasUv0 ? uv0[i] : Vector2{};
        if (ownChannel) st = {(own[i].x - region.x) / region.width, (own[i].y - regionBottom) / region.height};
        const float u = std::clamp(uv.x + st.x * uv.width, halfTexelU, 1 - halfTexelU);
        const float v = std::clamp(uv.y + (1 - st.y) * uv.height, halfTexelV, 1 - halfTexelV);
        Color base = tint;
        if (spread) {
            const Shading sh = spread->At(listPoint);
            base.a *= sh.alpha;
            const Color glow(sh.glow, sh.glow, sh.glow, base.a);
            anyGlow |= sh.glow > 0.004f && glow.a > 0;
            gridGlow_[i] = {screen.x, h - screen.y, glow.R8(), glow.G8(), glow.B8(), glow.A8(), u, v};
        }
        gridBase_[i] = {screen.x, h - screen.y, base.R8(), base.G8(), base.B8(), base.A8(), u, v};
    }
    const int count = static_cast<int>(n);
    auto emit = [&](const std::vector<Vertex>& grid) {
        for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
            const int a = triangles[k], b = triangles[k + 1], c = triangles[k + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            if (grid[a].a == 0 && grid[b].a == 0 && grid[c].a == 0) continue;
            PushTriangle(grid[a], grid[b], grid[c]);
        }
    };
    // In calls of their own, as the effect grids: SDL's software renderer
    // pairs consecutive triangles of a call when it looks for rectangles.
    Flush();
    Bind(texture, clip, false, true);
    emit(gridBase_);
    Flush();
    if (!anyGlow) return;
    Bind(texture, clip, true, true);
    emit(gridGlow_);
    Flush();
}

namespace {

// A steady pseudo-random 0..1 per piece, so each piece keeps its own tilt frame after frame.
float PieceNoise(int i, int j, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u ^ static_cast<uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

} // namespace

// The picture cut into a grid of pieces: the spread pushes each piece away
// from the centre (tilted a little, with gaps opening between them), the drop
// carries them into the target point, shrinking, and fades them at its end.
void Renderer::EmitFractions(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                             const ScreenRect& clip) {
    constexpr int kPieces = 5;
    const MaterialInstance& m = *item.instance;
    static const uint16_t posId = MaterialProperty::Id("_FractionDisplacePos");
    static const uint16_t posFactorId = MaterialProperty::Id("_FractionDisplacePosFactor");
    static const uint16_t spreadId = MaterialProperty::Id("_FractionDisplaceFactor");
    const Vector4 target4 = m.GetVector(posId);
    const Vector2 target{target4.x, target4.y};
    const float spread = std::clamp(m.GetFloat(spreadId), 0.0f, 2.0f);
    const float drop = std::clamp(m.GetFloat(posFactorId), 0.0f, 1.0f);
    const float fall = drop * drop;
    const float fade = drop <= 0.7f ? 1.0f : std::clamp(1 - (drop - 0.7f) / 0.3f, 0.0f, 1.0f);
    if (fade <= 0) return;
    const Vector2 centre = Bilinear(item.corners, 0.5f, 0.5f);
    const float size = std::max(Vector2::Distance(item.corners[0], item.corners[1]), Vector2::Distance(item.corners[0], item.corners[3]));
    const float gap = 1 - 0.15f * std::min(spread / 0.3f, 1.0f);
    const float shrink = 1 - 0.75f * fall;
    Color tint = item.tint;
    tint.a *= fade;
    const int h = device_.Height();
    const float halfTexelU = texture && texture->Width() > 0 ? 0.5f / static_cast<float>(texture->Width()) : 0.0f;
    const float halfTexelV = texture && texture->Height() > 0 ? 0.5f / static_cast<float>(texture->Height()) : 0.0f;
    Flush();
    Bind(texture, clip);
    for (int j = 0; j < kPieces; ++j) {
        for (int i = 0; i < kPieces; ++i) {
            const float s0 = static_cast<float>(i) / kPieces, s1 = static_cast<float>(i + 1) / kPieces;
            const float t0 = static_cast<float>(j) / kPieces, t1 = static_cast<float>(j + 1) / kPieces;
            const Vector2 home = Bilinear(item.corners, (s0 + s1) * 0.5f, (t0 + t1) * 0.5f);
            const Vector2 away = home - centre;
            const Vector2 lift{0, (PieceNoise(i, j, 1) - 0.3f) * size * 0.25f * spread};
            const Vector2 spreadAt = home + away * (spread * 2.0f) + lift;
            const Vector2 at = spreadAt + (target - spreadAt) * fall;
            const float degrees = (PieceNoise(i, j, 2) - 0.5f) * 2 * (90 * spread + 120 * fall);
            const float c = std::cos(degrees * 3.14159265358979f / 180), sn = std::sin(degrees * 3.14159265358979f / 180);
            Vertex q[4];
            const float ss[4] = {s0, s1, s1, s0}, ts[4] = {t0, t0, t1, t1};
            for (int k = 0; k < 4; ++k) {
                const Vector2 d = (Bilinear(item.corners, ss[k], ts[k]) - home) * (gap * shrink);
                const Vector2 world{at.x + d.x * c - d.y * sn, at.y + d.x * sn + d.y * c};
                const Vector2 screen = toScreen.TransformPoint(world);
                const float u = std::clamp(uv.x + ss[k] * uv.width, halfTexelU, 1 - halfTexelU);
                const float v = std::clamp(uv.y + (1 - ts[k]) * uv.height, halfTexelV, 1 - halfTexelV);
                q[k] = {screen.x, static_cast<float>(h) - screen.y, tint.R8(), tint.G8(), tint.B8(), tint.A8(), u, v};
            }
            PushTriangle(q[0], q[1], q[2]);
            PushTriangle(q[0], q[2], q[3]);
        }
    }
    Flush();
}

} // namespace platform::render
