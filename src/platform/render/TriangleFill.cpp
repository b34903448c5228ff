#include "platform/render/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::render {
namespace {

// Corners farther out than this are pulled in: the edge arithmetic stays in
// 64 bits and nothing that far off any output is visible anyway.
constexpr float kMaxCoord = 1 << 22;

// floor(n / d) for d > 0, exactly, by a multiply with 1 / d and a correction:
// a division per row and edge would cost more than a small triangle's pixels.
struct Divisor {
    int64_t d = 1;
    double inverse = 1;
    explicit Divisor(int64_t divisor) : d(divisor), inverse(1.0 / static_cast<double>(divisor)) {}
    int64_t Floor(int64_t n, int64_t& remainder) const {
        // Cut towards zero, one off at most below zero: the correction below mends it.
        int64_t q = static_cast<int64_t>(static_cast<double>(n) * inverse);
        int64_t r = n - q * d;
        while (r < 0) {
            --q;
            r += d;
        }
        while (r >= d) {
            ++q;
            r -= d;
        }
        remainder = r;
        return q;
    }
    int64_t Floor(int64_t n) const {
        int64_t r;
        return Floor(n, r);
    }
};

// Corners are cut towards zero, as SDL's software renderer cuts them.
int Snap(float v) { return static_cast<int>(std::clamp(v, -kMaxCoord, kMaxCoord)); }

// x / 255 rounded down, exact for 0 .. 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A pixel's four bytes in the 16-bit lanes of a word, so that all four are
// multiplied by one factor and divided by 255 at once (255 x 255 fits a lane).
inline uint64_t Lanes(uint32_t p) {
    uint64_t x = p;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}

inline uint32_t Packed(uint64_t x) {
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    return static_cast<uint32_t>(x | (x >> 16));
}

// Div255 in every lane.
inline uint64_t Div255Lanes(uint64_t x) {
    return ((x + 0x0001000100010001ull + ((x >> 8) & 0x00FF00FF00FF00FFull)) >> 8) & 0x00FF00FF00FF00FFull;
}

// A linear function of the doubled pixel centre (X, Y) = (2x + 1, 2y + 1),
// in whole numbers: F = a X + b Y + c.
struct Linear {
    int64_t a, b, c;
    int64_t At(int64_t X, int64_t Y) const { return a * X + b * Y + c; }
};

// A value interpolated over the triangle as (sum of weight_i value_i) / total,
// the weights being the edge functions (whole numbers at every pixel centre),
// rounded down. Stepped along a row as quotient and remainder, so every pixel
// gets the exact quotient whatever pixel the row's drawing started from.
// floor(n / d) for an n that moves by a fixed step, as quotient and
// remainder, so a step never divides again.
struct FloorStep {
    int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    void Next() {
        q += dq;
        r += dr;
        const bool carry = r >= d;
        q += carry;
        r -= carry ? d : 0;
    }
};

struct Stepper : FloorStep {
    // The step along a row, once per triangle.
    void Prepare(const Linear& f, const Divisor& den) {
        d = den.d;
        dq = den.Floor(2 * f.a, dr);
    }
};

// Walked from row to row: an edge's bound on the span.
struct Walker : FloorStep {
    void Start(int64_t n, int64_t step, const Divisor& den) {
        d = den.d;
        q = den.Floor(n, r);
        dq = den.Floor(step, dr);
    }
};

// An interpolated value at a column of the current row, kept from row to
// row: one step down, then a few steps along to where the next row's span
// starts (a left edge moves a pixel or two a row), dividing only after a jump.
struct RowStart {
    Stepper along;          // the step along a row
    int64_t qy = 0, ry = 0; // the step down a row
    int64_t at = 0;         // the column the value is kept at
    bool started = false;
    void Prepare(const Linear& f, const Divisor& den) {
        along.Prepare(f, den);
        qy = den.Floor(2 * f.b, ry);
    }
    // The value at column `x` of the row at doubled Y, into `along`.
    void MoveTo(const Linear& f, int64_t x, int64_t Y, const Divisor& den) {
        const int64_t shift = x - at;
        if (!started || shift > 8 || shift < -8) {
            along.q = den.Floor(f.At(2 * x + 1, Y), along.r);
        } else {
            for (int64_t i = 0; i < shift; ++i) along.Next();
            for (int64_t i = 0; i > shift; --i) {
                along.q -= along.dq;
                along.r -= along.dr;
                const bool borrow = along.r < 0;
                along.q -= borrow;
                along.r += borrow ? along.d : 0;
            }
        }
        at = x;
        started = true;
    }
    void Down() {
        if (!started) return;
        along.q += qy;
        along.r += ry;
        const bool carry = along.r >= along.d;
        along.q += carry;
        along.r -= carry ? along.d : 0;
    }
};

// Texel columns (or rows) at the three corners: each corner's coordinate cut
// to a whole texel, and the corners at the far end pulled in by one, since the
// interpolation reaches the far corner's value itself.
void TexelCorners(float c0, float c1, float c2, int size, int64_t (&t)[3]) {
    const auto cut = [size](float c) {
        return static_cast<int64_t>(std::clamp(c * static_cast<float>(size), 0.0f, static_cast<float>(size)));
    };
    t[0] = cut(c0);
    t[1] = cut(c1);
    t[2] = cut(c2);
    const int64_t lo = std::min({t[0], t[1], t[2]}), hi = std::max({t[0], t[1], t[2]});
    if (hi > lo)
        for (int64_t& k : t)
            if (k == hi) --k;
    // Only a triangle wholly at the far edge is left past the last texel; inside a
    // triangle every value lies between its corners', so no pixel needs a check.
    for (int64_t& k : t) k = std::min<int64_t>(k, size - 1);
}

struct Edge {
    // E(X, Y) = A X + B Y + C over doubled coordinates; inside where E + bias >= 0.
    int64_t a, b, c, bias;
};

// sum_i weight_i value_i as a linear function: edge i runs from corner i to
// corner i + 1, and its function weighs corner i + 2.
Linear Combine(const Edge (&e)[3], const int64_t (&value)[3]) {
    Linear f{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const int64_t k = value[(i + 2) % 3];
        f.a += e[i].a * k;
        f.b += e[i].b * k;
        f.c += e[i].c * k;
    }
    return f;
}

// Red and blue swapped, for a target that keeps blue first.
inline uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu); }

// `src` (its alpha byte 255) over the pixel at `to` with alpha `sa`: source and
// destination each rounded down on their own, as SDL's blits blend; the source's
// alpha lane holds 255, so its share comes out as sa itself.
[[gnu::always_inline]] inline void BlendOver(uint8_t* to, uint32_t src, uint32_t sa) {
    if (sa == 255) {
        std::memcpy(to, &src, 4);
        return;
    }
    uint32_t dst;
    std::memcpy(&dst, to, 4);
    const uint32_t packed = Packed(Div255Lanes(Lanes(src) * sa) + Div255Lanes(Lanes(dst) * (255 - sa)));
    std::memcpy(to, &packed, 4);
}

template <bool Textured, bool Uniform, FillBlend Mode, bool Bgr>
void FillOne(const FillSurface& target, const FillClip& clip, const FillTexture* texture, const FillVertex* const (&v)[3],
             const int (&x)[3], const int (&y)[3], int64_t area2) {
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = 2 * static_cast<int64_t>(x[j] - x[i]), dy = 2 * static_cast<int64_t>(y[j] - y[i]);
        // E = dx (Y - 2 y_i) - dy (X - 2 x_i); the inside is where it is positive.
        Edge& e = edges[i];
        e.a = -dy;
        e.b = dx;
        e.c = -dx * 2 * y[i] + dy * 2 * x[i];
        // A centre on a left or top edge belongs inside, on the others outside.
        const bool owns = e.a > 0 || (e.a == 0 && e.b > 0);
        e.bias = owns ? 0 : -1;
    }
    const int minY = std::max({std::min({y[0], y[1], y[2]}), clip.y0});
    const int maxY = std::min({std::max({y[0], y[1], y[2]}), clip.y1});
    const int minX = std::max({std::min({x[0], x[1], x[2]}), clip.x0});
    const int maxX = std::min({std::max({x[0], x[1], x[2]}), clip.x1});
    if (minY >= maxY || minX >= maxX) return;
    // The weights at any point add up to this.
    const int64_t total = 4 * area2;
    const Divisor byTotal(total);
    // Each edge bounds a row's span: x >= ceil((-k - a) / 2a) for a > 0, x <= floor((k + a) / -2a) for a < 0,
    // k = B Y + C + bias being the edge's value at X = 0.
    const Divisor byEdge[3] = {Divisor(std::max<int64_t>(1, 2 * std::abs(edges[0].a))),
                               Divisor(std::max<int64_t>(1, 2 * std::abs(edges[1].a))),
                               Divisor(std::max<int64_t>(1, 2 * std::abs(edges[2].a)))};

    Linear fu{}, fv{};
    int tw = 0, th = 0;
    if constexpr (Textured) {
        tw = texture->width;
        th = texture->height;
        int64_t tu[3], tv[3];
        TexelCorners(v[0]->u, v[1]->u, v[2]->u, tw, tu);
        TexelCorners(v[0]->v, v[1]->v, v[2]->v, th, tv);
        // Into the pixels held: the weights add up to the same total at every
        // pixel, so the interpolated texel moves by the offset exactly.
        for (int k = 0; k < 3; ++k) {
            tu[k] -= texture->pixelsX;
            tv[k] -= texture->pixelsY;
        }
        fu = Combine(edges, tu);
        fv = Combine(edges, tv);
    }
    Linear fc[4]{};
    uint32_t cr = v[0]->r, cg = v[0]->g, cb = v[0]->b, ca = v[0]->a;
    if constexpr (!Uniform) {
        const auto channel = [&](uint8_t FillVertex::*m) {
            const int64_t value[3] = {v[0]->*m, v[1]->*m, v[2]->*m};
            return Combine(edges, value);
        };
        fc[0] = channel(&FillVertex::r);
        fc[1] = channel(&FillVertex::g);
        fc[2] = channel(&FillVertex::b);
        fc[3] = channel(&FillVertex::a);
    }
    const bool white = cr == 255 && cg == 255 && cb == 255;
    const bool plain = white && ca == 255;
    Stepper colourStep[4];
    if constexpr (!Uniform)
        for (int k = 0; k < 4; ++k) colourStep[k].Prepare(fc[k], byTotal);
    RowStart ru, rv;
    if constexpr (Textured) {
        ru.Prepare(fu, byTotal);
        rv.Prepare(fv, byTotal);
    }
    // The edges' bounds walked down the rows; an edge along a row only says whether the row is inside.
    Walker bound[3];
    int64_t flat[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const Edge& e = edges[i];
        const int64_t k = e.b * (2 * static_cast<int64_t>(minY) + 1) + e.c + e.bias;
        if (e.a != 0) bound[i].Start(k + e.a, 2 * e.b, byEdge[i]);
        else flat[i] = k;
    }
    const auto down = [&] {
        for (int i = 0; i < 3; ++i) {
            if (edges[i].a != 0) bound[i].Next();
            else flat[i] += 2 * edges[i].b;
        }
        if constexpr (Textured) {
            ru.Down();
            rv.Down();
        }
    };

    for (int row = minY; row < maxY; ++row, down()) {
        const int64_t Y = 2 * static_cast<int64_t>(row) + 1;
        // The row's span from each edge: A X + (B Y + C + bias) >= 0 with X = 2 x + 1.
        int64_t lo = minX, hi = maxX - 1;
        for (int i = 0; i < 3; ++i) {
            const Edge& e = edges[i];
            if (e.a > 0) {
                lo = std::max(lo, -bound[i].q);
            } else if (e.a < 0) {
                hi = std::min(hi, bound[i].q);
            } else if (flat[i] < 0) {
                hi = lo - 1;
            }
        }
        if (lo > hi) continue;
        uint8_t* out = target.pixels + static_cast<size_t>(row) * static_cast<size_t>(target.pitch) + lo * 4;
        const int count = static_cast<int>(hi - lo + 1);
        const int64_t X = 2 * lo + 1;
        Stepper su, sv;
        if constexpr (Textured) {
            ru.MoveTo(fu, lo, Y, byTotal);
            rv.MoveTo(fv, lo, Y, byTotal);
            su = ru.along;
            sv = rv.along;
        }
        // One colour over the whole triangle, blended over: the source's bytes
        // depend on the texel alone.
        [[maybe_unused]] const auto put = [&](uint8_t* to, uint32_t texel) __attribute__((always_inline)) {
            uint32_t sa = texel >> 24;
            if (sa == 0) return;
            uint32_t src = texel | 0xFF000000u;
            if (!plain) {
                if (!white)
                    src = Div255((texel & 0xFF) * cr) | Div255((texel >> 8 & 0xFF) * cg) << 8 |
                          Div255((texel >> 16 & 0xFF) * cb) << 16 | 0xFF000000u;
                if (ca != 255) sa = Div255(sa * ca);
                if (sa == 0) return;
            }
            if constexpr (Bgr) src = SwapRedBlue(src);
            BlendOver(to, src, sa);
        };
        if constexpr (Textured && Uniform && Mode == FillBlend::Blend) {
            // A row along one texel row (an upright picture, every label and
            // panel): the row's texels found once, the column alone stepped,
            // and at a texel a pixel no step at all. The same bytes as below.
            if (sv.dq == 0 && sv.dr == 0) {
                const uint8_t* texels = texture->pixels + static_cast<size_t>(sv.q) * static_cast<size_t>(texture->pitch);
                if (su.dq == 1 && su.dr == 0) {
                    const uint8_t* from = texels + su.q * 4;
                    for (int i = 0; i < count; ++i, out += 4, from += 4) {
                        uint32_t texel;
                        std::memcpy(&texel, from, 4);
                        put(out, texel);
                    }
                } else {
                    for (int i = 0; i < count; ++i, out += 4) {
                        uint32_t texel;
                        std::memcpy(&texel, texels + su.q * 4, 4);
                        su.Next();
                        put(out, texel);
                    }
                }
                continue;
            }
        }
        // Any other row (a turned or sheared picture: a skeleton's parts) walks
        // the texel's byte offset itself, the column's and the row's carries
        // each adding one texel or one texel row, with no multiply a pixel.
        [[maybe_unused]] const int64_t pitch = Textured ? texture->pitch : 0;
        [[maybe_unused]] const int64_t step = su.dq * 4 + sv.dq * pitch;
        [[maybe_unused]] int64_t offset = sv.q * pitch + su.q * 4, remU = su.r, remV = sv.r;
        [[maybe_unused]] const auto texelHere = [&] {
            uint32_t texel;
            std::memcpy(&texel, texture->pixels + offset, 4);
            remU += su.dr;
            remV += sv.dr;
            const bool carryU = remU >= su.d, carryV = remV >= sv.d;
            remU -= carryU ? su.d : 0;
            remV -= carryV ? sv.d : 0;
            offset += step + (carryU ? 4 : 0) + (carryV ? pitch : 0);
            return texel;
        };
        if constexpr (Textured && Uniform && Mode == FillBlend::Blend) {
            const uint8_t* const texels = texture->pixels;
            const int64_t d = su.d, du = su.dr, dv = sv.dr;
            int64_t at = offset, u = remU, v = remV;
            for (int i = 0; i < count; ++i, out += 4) {
                uint32_t texel;
                std::memcpy(&texel, texels + at, 4);
                u += du;
                v += dv;
                const bool carryU = u >= d, carryV = v >= d;
                u -= carryU ? d : 0;
                v -= carryV ? d : 0;
                at += step + (carryU ? 4 : 0) + (carryV ? pitch : 0);
                put(out, texel);
            }
            continue;
        }
        // Colours differing per corner stepped as quotient and remainder too.
        Stepper sc[4];
        if constexpr (!Uniform)
            for (int k = 0; k < 4; ++k) {
                sc[k] = colourStep[k];
                sc[k].q = byTotal.Floor(fc[k].At(X, Y), sc[k].r);
            }
        for (int i = 0; i < count; ++i, out += 4) {
            // The source's colour with 255 in its alpha byte, and its alpha apart.
            uint32_t src, sa;
            if constexpr (!Uniform) {
                cr = static_cast<uint32_t>(std::clamp<int64_t>(sc[0].q, 0, 255));
                cg = static_cast<uint32_t>(std::clamp<int64_t>(sc[1].q, 0, 255));
                cb = static_cast<uint32_t>(std::clamp<int64_t>(sc[2].q, 0, 255));
                ca = static_cast<uint32_t>(std::clamp<int64_t>(sc[3].q, 0, 255));
                for (Stepper& k : sc) k.Next();
            }
            if constexpr (Textured) {
                const uint32_t texel = texelHere();
                sa = texel >> 24;
                if (sa == 0) continue;
                if (Uniform && white) {
                    src = texel | 0xFF000000u;
                } else {
                    src = Div255((texel & 0xFF) * cr) | Div255((texel >> 8 & 0xFF) * cg) << 8 |
                          Div255((texel >> 16 & 0xFF) * cb) << 16 | 0xFF000000u;
                }
                if (ca != 255) sa = Div255(sa * ca);
            } else {
                src = cr | cg << 8 | cb << 16 | 0xFF000000u;
                sa = ca;
            }
            if (sa == 0) continue;
            if constexpr (Bgr) src = SwapRedBlue(src);
            if constexpr (Mode == FillBlend::Blend) {
                BlendOver(out, src, sa);
            } else {
                out[0] = static_cast<uint8_t>(std::min<uint32_t>(255, out[0] + Div255((src & 0xFF) * sa)));
                out[1] = static_cast<uint8_t>(std::min<uint32_t>(255, out[1] + Div255((src >> 8 & 0xFF) * sa)));
                out[2] = static_cast<uint8_t>(std::min<uint32_t>(255, out[2] + Div255((src >> 16 & 0xFF) * sa)));
            }
        }
    }
}

template <bool Textured, FillBlend Mode, bool Bgr>
void FillOrdered(const FillSurface& target, const FillClip& clip, const FillTexture* texture,
                 const FillVertex* const (&v)[3], const int (&x)[3], const int (&y)[3], int64_t area2) {
    const bool uniform = v[0]->r == v[1]->r && v[0]->r == v[2]->r && v[0]->g == v[1]->g && v[0]->g == v[2]->g &&
                         v[0]->b == v[1]->b && v[0]->b == v[2]->b && v[0]->a == v[1]->a && v[0]->a == v[2]->a;
    if (uniform)
        FillOne<Textured, true, Mode, Bgr>(target, clip, texture, v, x, y, area2);
    else
        FillOne<Textured, false, Mode, Bgr>(target, clip, texture, v, x, y, area2);
}

template <bool Textured, FillBlend Mode>
void FillPicked(const FillSurface& target, const FillClip& clip, const FillTexture* texture,
                const FillVertex* const (&v)[3], const int (&x)[3], const int (&y)[3], int64_t area2) {
    if (target.bgr)
        FillOrdered<Textured, Mode, true>(target, clip, texture, v, x, y, area2);
    else
        FillOrdered<Textured, Mode, false>(target, clip, texture, v, x, y, area2);
}

} // namespace

void FillTriangles(const FillSurface& target, FillClip clip, const FillTexture* texture,
                   std::span<const FillVertex> vertices, std::span<const int> indices, FillBlend blend) {
    if (!target.pixels) return;
    clip = {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width), std::min(clip.y1, target.height)};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    const bool textured = texture && texture->pixels && texture->width > 0 && texture->height > 0;
    const int n = static_cast<int>(vertices.size());
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        const int i0 = indices[k], i1 = indices[k + 1], i2 = indices[k + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        const FillVertex* v[3] = {&vertices[i0], &vertices[i1], &vertices[i2]};
        int x[3] = {Snap(v[0]->x), Snap(v[1]->x), Snap(v[2]->x)};
        int y[3] = {Snap(v[0]->y), Snap(v[1]->y), Snap(v[2]->y)};
        int64_t area2 = static_cast<int64_t>(x[1] - x[0]) * (y[2] - y[0]) - static_cast<int64_t>(y[1] - y[0]) * (x[2] - x[0]);
        if (area2 == 0) continue;
        if (area2 < 0) {
            std::swap(v[1], v[2]);
            std::swap(x[1], x[2]);
            std::swap(y[1], y[2]);
            area2 = -area2;
        }
        if (textured) {
            if (blend == FillBlend::Blend) FillPicked<true, FillBlend::Blend>(target, clip, texture, v, x, y, area2);
            else FillPicked<true, FillBlend::Add>(target, clip, texture, v, x, y, area2);
        } else {
            if (blend == FillBlend::Blend) FillPicked<false, FillBlend::Blend>(target, clip, texture, v, x, y, area2);
            else FillPicked<false, FillBlend::Add>(target, clip, texture, v, x, y, area2);
        }
    }
}

} // namespace platform::render
