/*
 * Runs a 2D particle emitter from frame to frame and hands its live particles to a draw list.
 * Update feeds the frame's delta to Step, which ages and moves the particles, then advances the
 * emission clock; that clock turns elapsed time into rate particles and bursts, each born through
 * EmitOne at a point picked by the shape. Three flags steer this: playing_ for the whole run,
 * emitting_ for its birth phase, paused_ to freeze both. Random picks share random_, so the order
 * of draws is part of the result.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>

#include <cstring>
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace platform::particles {
namespace {

constexpr float kPi = 3.14159265358979f;

// Counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 Rotated(Vector2 v, float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return node().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->paused_ = false;
        // A paused run just resumes. A one-shot whose last particles are still dying counts as
        // playing too, so Play does not restart it.
        if (!ps->playing_) ps->Restart();
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->playing_ = false;
        ps->emitting_ = false;
        ps->paused_ = false;
        // Otherwise the living particles stay, and Step goes on moving them until they die.
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    // Set even on a system that is not playing: Step then returns at once, so leftover particles
    // freeze as well.
    for (ParticleSystem* ps : Targets(withChildren)) ps->paused_ = true;
}

void ParticleSystem::Restart() {
    // Seeds only from an empty state, which makes a fresh run repeatable; a restart over living
    // particles continues the random sequence.
    if (particles_.empty()) random_.Seed(randomSeed);
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    delayLeft_ = std::max(main.startDelay, 0.0f);
    rateCarry_ = 0;
    burstsFired_.assign(emission.bursts.size(), 0);
}

// Works whether or not the system is playing; a count of zero or less does nothing, and EmitOne
// enforces the particle limit.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Emit(int count, Vector2 at) {
    for (int i = 0; i < count; ++i) EmitOne(&at);
}

void ParticleSystem::Awake() {
    // A sprite already assigned wins over the name in the settings.
    if (sprites_ && !renderer.sprite.empty() && !sprite) {
        sprite = sprites_->FindSprite(renderer.sprite);
        if (!sprite) Log::Warning("[Particles] {}: no sprite \"{}\"; drawing squares", node().path(), renderer.sprite);
    }
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    const FrameLoop& loop = node().scene()->manager().frameLoop();
    Step(static_cast<float>(main.unscaledTime ? loop.unscaledDeltaTime() : loop.deltaTime()));
}

void ParticleSystem::Step(float delta) {
    if (paused_ || delta < 0) return;
    // Moving before emitting leaves this step's newborns at age 0 in their start position until
    // the next step. A delta of 0 still passes, so bursts due at time 0 can fire.
    Simulate(delta);
    if (playing_ && emitting_) AdvanceEmission(delta);
    // A one-shot is over once its cycle ended and its last particle died.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float delta) {
    // Ageing and removal come first, so the survivors have age < lifetime and their life fraction
    // stays below 1 in the curves.
    std::erase_if(particles_, [delta](Particle& p) {
        p.age += delta;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        // Gravity changes the velocity before the move: from rest, gravity -10 and delta 0.1 give
        // velocity -1 and a shift of -0.1. The lifetime velocity is added to the move only and
        // never builds up in p.velocity.
        p.velocity += main.gravity * delta;
        p.position += (p.velocity + VelocityOverLifetimeOf(p)) * delta;
    }
}

Vector2 ParticleSystem::VelocityOverLifetimeOf(const Particle& p) const {
    if (!velocityOverLifetime.enabled) return {};
    const float life = p.age / p.lifetime;
    // An empty curve evaluates to 1, which would push particles along that axis, so it is turned
    // into 0 here.
    const auto along = [life](const LifetimeCurve& curve) { return curve.keys.empty() ? 0.0f : curve.Evaluate(life); };
    return {along(velocityOverLifetime.x), along(velocityOverLifetime.y)};
}

void ParticleSystem::AdvanceEmission(float delta) {
    if (delayLeft_ > 0) {
        delayLeft_ -= delta;
        if (delayLeft_ > 0) return;
        // The part of the step beyond the delay goes to emission: 0.1 s left and a delta of 0.25
        // emit for 0.15 s.
        delta = -delayLeft_;
        delayLeft_ = 0;
    }
    const float duration = main.duration;
    if (duration <= 0) {
        // Nothing to spread over time: the bursts at 0 and done.
        EmitBetween(0, 0);
        // Ends even a looping system, since cycles without length would never use up the remaining
        // time in the loop below.
        emitting_ = false;
        return;
    }
    float remaining = delta;
    // Each pass covers at most one cycle, so a long frame can span several. With duration 1, time_
    // 0.8 and delta 0.5, the first pass emits 0.8 to 1 and the second 0 to 0.3.
    while (true) {
        const float end = time_ + remaining;
        if (end < duration) {
            EmitBetween(time_, end);
            time_ = end;
            return;
        }
        EmitBetween(time_, duration);
        remaining = end - duration;
        if (!main.looping) {
            time_ = duration;
            emitting_ = false;
            return;
        }
        time_ = 0;
        // Without this reset the bursts would fire in the first cycle only. rateCarry_ is kept, so
        // the particle rate runs on evenly across the seam.
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        if (remaining <= 0) {
            // The next cycle's bursts at 0 are due now.
            EmitBetween(0, 0);
            return;
        }
    }
}

// Only the rate uses both ends of the span. Bursts look at `to` and their fired count, so one
// whose time passed while emission was disabled fires late, on the next call in that cycle.
void ParticleSystem::EmitBetween(float from, float to) {
    if (!emission.enabled) return;
    // Fractions carry over between steps: at 10 per second and 0.03 s frames the carry reads 0.3,
    // 0.6, 0.9, 1.2; the fourth step emits one and keeps 0.2.
    rateCarry_ += static_cast<double>(std::max(emission.rateOverTime, 0.0f)) * (to - from);
    // The small slack keeps sums of frame deltas from losing a particle to rounding.
    const int count = static_cast<int>(std::floor(rateCarry_ + 1e-4));
    rateCarry_ -= count;
    Emit(count);
    // The burst list may change during a run; added entries start with no repetitions fired.
    burstsFired_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        while (burstsFired_[i] < std::max(b.cycles, 1)) {
            // Time 0.5, interval 0.1 and 3 cycles are due at 0.5, 0.6 and 0.7; a step ending at
            // 0.65 fires the first two. Repetitions past the duration are dropped.
            const float at = b.time + static_cast<float>(burstsFired_[i]) * std::max(b.interval, 0.0f);
            if (at > to || at > std::max(main.duration, 0.0f)) break;
            // Counted before the chance is rolled, so a failed roll uses up its repetition instead
            // of being tried again next step.
            ++burstsFired_[i];
            if (b.probability < 1 && !random_.Chance(b.probability)) continue;
            const int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
            Emit(random_.Range(lo, hi + 1));
        }
    }
}

// Yields a start point and unit heading in the emitter's own space. The defaults, origin and up,
// stand wherever a shape is disabled or has nothing to pick from.
void ParticleSystem::ShapePoint(Vector2& position, Vector2& direction) {
    position = {0, 0};
    direction = {0, 1};
    if (!shape.enabled) return;
    switch (shape.type) {
    case ShapeModule::Type::Point: return;
    case ShapeModule::Type::Circle: {
        const float angle = random_.Range(0.0f, 360.0f);
        // sqrt spreads starts evenly over the disc's area.
        const float r = shape.radius * std::sqrt(random_.Range(0.0f, 1.0f));
        direction = Rotated({1, 0}, angle);
        position = direction * r;
        return;
    }
    case ShapeModule::Type::Cone:
        position = {random_.Range(-shape.radius, shape.radius), 0};
        direction = Rotated({0, 1}, random_.Range(-shape.angle, shape.angle));
        return;
    case ShapeModule::Type::Box:
        if (shape.texture) {
            TexturePoint(position);
            return;
        }
        position = {random_.Range(-0.5f, 0.5f) * shape.boxSize.x, random_.Range(-0.5f, 0.5f) * shape.boxSize.y};
        return;
    case ShapeModule::Type::Mesh: MeshPoint(position, direction); return;
    }
}

void ParticleSystem::TexturePoint(Vector2& position) {
    const render::Texture* texture = shape.texture.get();
    SDL_Surface* s = texture->Pixels();
    if (!s || !s->pixels || s->w <= 0 || s->h <= 0) return;
    // The texel list is scanned once and reused until the texture object or the cutoff changes.
    if (texelTexture_ != texture || texelCutoff_ != shape.textureAlphaCutoff) {
        texelTexture_ = texture;
        texelCutoff_ = shape.textureAlphaCutoff;
        opaqueTexels_.clear();
        // Rounded up so that no alpha below the cutoff passes: 0.5 becomes 128. The a > 0 test
        // below keeps fully transparent texels out even at cutoff 0.
        const int cutoff = static_cast<int>(std::ceil(std::clamp(shape.textureAlphaCutoff, 0.0f, 1.0f) * 255.0f));
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                uint8_t r, g, b, a;
                // Rows are stepped by pitch because a surface may pad them beyond width times
                // pixel size.
                const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
                uint32_t value = 0;
                std::memcpy(&value, row + x * s->format->BytesPerPixel, std::min<size_t>(s->format->BytesPerPixel, 4));
                SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
                // Row and column are packed into one index, taken apart again below by division
                // and remainder with the width.
                if (a >= cutoff && a > 0) opaqueTexels_.push_back(y * s->w + x);
            }
        }
    }
    if (opaqueTexels_.empty()) return;
    // The clamp covers a draw that lands on the upper bound itself.
    const int pick = std::min(static_cast<int>(random_.Range(0.0f, static_cast<float>(opaqueTexels_.size()))),
                              static_cast<int>(opaqueTexels_.size()) - 1);
    const int texel = opaqueTexels_[static_cast<size_t>(pick)];
    // Rows run down the image; the box's y runs up.
    const float u = (static_cast<float>(texel % s->w) + random_.Range(0.0f, 1.0f)) / static_cast<float>(s->w);
    // In an image 4 rows high, row 0 gives v from 0.75 to 1, the top quarter of the box.
    const float v = 1 - (static_cast<float>(texel / s->w) + random_.Range(0.0f, 1.0f)) / static_cast<float>(s->h);
    position = {(u - 0.5f) * shape.boxSize.x, (v - 0.5f) * shape.boxSize.y};
}

void ParticleSystem::MeshPoint(Vector2& position, Vector2& direction) {
    const render::Mesh* mesh = shape.mesh.get();
    if (!mesh) return;
    const auto& v = mesh->vertices();
    const auto& tri = mesh->triangles();
    const int n = static_cast<int>(v.size());
    auto valid = [n](int a, int b, int c) { return a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n; };
    // One running sum is stored per triangle, so a differing count also triggers a rebuild.
    if (areaMesh_ != mesh || areaSums_.size() != tri.size() / 3) {
        areaMesh_ = mesh;
        areaSums_.clear();
        float sum = 0;
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            if (valid(tri[i], tri[i + 1], tri[i + 2])) {
                const Vector2 a = v[tri[i]].xy(), b = v[tri[i + 1]].xy(), c = v[tri[i + 2]].xy();
                sum += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
            }
            // Pushed for triangles with bad indices too, repeating the previous sum, so that entry
            // k always belongs to the indices from k * 3.
            areaSums_.push_back(sum);
        }
    }
    if (areaSums_.empty() || areaSums_.back() <= 0) return;
    const float pick = random_.Range(0.0f, areaSums_.back());
    // The first sum not below the pick wins: areas 1 and 3 give sums 1 and 4, and a pick of 2.5
    // falls in the second triangle.
    const size_t k = std::min<size_t>(std::lower_bound(areaSums_.begin(), areaSums_.end(), pick) - areaSums_.begin(),
                                      areaSums_.size() - 1);
    // A pick of exactly 0 can land on a leading entry with bad indices, whose sum is 0.
    if (!valid(tri[k * 3], tri[k * 3 + 1], tri[k * 3 + 2])) return;
    const Vector2 a = v[tri[k * 3]].xy(), b = v[tri[k * 3 + 1]].xy(), c = v[tri[k * 3 + 2]].xy();
    // Folding the square onto the triangle keeps the points uniform over its area.
    float r1 = random_.Range(0.0f, 1.0f), r2 = random_.Range(0.0f, 1.0f);
    if (r1 + r2 > 1) {
        r1 = 1 - r1;
        r2 = 1 - r2;
    }
    position = a + (b - a) * r1 + (c - a) * r2;
    const Vector2 away = position - mesh->bounds().center.xy();
    // A point practically at the centre has no usable direction and keeps the default, up.
    if (away.SqrLength() > 1e-8f) direction = away.Normalized();
}

void ParticleSystem::EmitOne(const Vector2* at) {
    // At the limit the birth is dropped, not postponed: the caller has already counted it, and no
    // random values are drawn.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Particle p;
    Vector2 direction;
    ShapePoint(p.position, direction);
    if (at) {
        // The shape keeps its size and heading around the given point.
        if (main.simulationSpace == SimulationSpace::World) {
            const Affine2D& m = node().worldMatrix();
            // `at` is already in world space, so the shape's offset is only turned and scaled,
            // without the node's translation.
            p.position = *at + m.TransformVector(p.position);
            direction = m.TransformVector(direction).Normalized();
            p.rotation += m.RotationDegrees();
        } else {
            p.position = *at + p.position;
        }
        const float speed = main.startSpeed.Evaluate(random_);
        p.lifetime = std::max(main.startLifetime.Evaluate(random_), 0.0f);
        p.startSize = main.startSize.Evaluate(random_);
        p.rotation += main.startRotation.Evaluate(random_);
        p.startColor = main.startColor.Evaluate(random_);
        p.velocity = direction * speed;
        // Particles without a lifetime are never stored, which keeps the divisions by lifetime
        // elsewhere valid.
        if (p.lifetime > 0) particles_.push_back(p);
        return;
    }
    const float speed = main.startSpeed.Evaluate(random_);
    p.lifetime = std::max(main.startLifetime.Evaluate(random_), 0.0f);
    p.startSize = main.startSize.Evaluate(random_);
    p.rotation = main.startRotation.Evaluate(random_);
    p.startColor = main.startColor.Evaluate(random_);
    if (main.simulationSpace == SimulationSpace::World) {
        // World particles stay where they were born when the emitter moves.
        const Affine2D& m = node().worldMatrix();
        p.position = m.TransformPoint(p.position);
        // Normalizing keeps the node's scale out of the speed; the scale affects the start
        // position, while the size stays as drawn.
        direction = m.TransformVector(direction).Normalized();
        p.rotation += m.RotationDegrees();
    }
    p.velocity = direction * speed;
    if (p.lifetime > 0) particles_.push_back(p);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return p.startColor * colorOverLifetime.color.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    // Start size 2, curve value 0.5 and multiplier 3 give 3.
    return p.startSize * sizeOverLifetime.size.Evaluate(p.age / p.lifetime) * sizeOverLifetime.multiplier;
}

void ParticleSystem::Submit(render::DrawList& list) {
    // World space is the list's space here. The layer is clamped before the cast, which would
    // otherwise wrap values outside a byte.
    Submit(list, Affine2D::Identity(), Color::White(), sortingLayer(), sortingOrder(),
           static_cast<uint8_t>(std::clamp(renderer.layer, 0, 31)));
}

void ParticleSystem::Submit(render::DrawList& list, const Affine2D& toList, Color tint, int sortingLayer, int order,
                            uint8_t layer) const {
    if (!isActiveAndEnabled() || particles_.empty()) return;
    // Local particles follow the node through its current matrix; world particles already hold
    // world coordinates and need only toList.
    const Affine2D space = main.simulationSpace == SimulationSpace::Local ? toList * node().worldMatrix() : toList;
    // Size means width, so the height follows the sprite: 64 by 32 gives aspect 0.5 and a quad 1
    // wide and 0.5 high.
    const float aspect = sprite && sprite->rect.width > 0 ? sprite->rect.height / sprite->rect.width : 1.0f;
    const Rect quad{-0.5f, -0.5f * aspect, 1, aspect};
    const bool meshes = renderer.renderMode == ParticleRendererSettings::RenderMode::Mesh;
    const render::Mesh* mesh = renderer.mesh.get();
    if (meshes && (!mesh || mesh->vertexCount() == 0)) return;
    // The mesh's box in its own units, for sorting and culling each copy.
    Rect meshBox;
    if (meshes) {
        const Bounds& b = mesh->bounds();
        // A box without any extent is replaced by a unit square, so sorting and culling have an
        // area to work with.
        meshBox = b.size().x > 0 || b.size().y > 0 ? Rect{b.min().x, b.min().y, b.size().x, b.size().y} : Rect{-0.5f, -0.5f, 1, 1};
    }
    static const uint16_t mainTex = render::MaterialProperty::Id("_MainTex");
    const render::MaterialInstance* material = renderer.material.get();
    for (const Particle& p : particles_) {
        const Color c = tint * ColorOf(p);
        const float size = SizeOf(p);
        if (c.a <= 0 || size <= 0) continue;
        const Affine2D m = space * Affine2D::TRS(p.position, p.rotation, {size, size});
        render::DrawItem* item = nullptr;
        if (meshes) {
            // Added as a rectangle to give the item its box, then switched to a mesh draw with its
            // own transform.
            item = &list.AddRect(m, meshBox, c);
            item->kind = render::DrawKind::Mesh;
            item->mesh = mesh;
            item->meshTransform = m;
            if (material) {
                item->texture = material->GetTexture(mainTex);
                item->uv = material->GetTextureRect(mainTex);
            }
        } else {
            item = sprite ? &list.AddSprite(*sprite, m, quad, c) : &list.AddRect(m, quad, c);
        }
        // Set in both render modes; null means a plain draw. The list gets bare pointers, so the
        // mesh and material must outlive its use.
        item->instance = material;
        item->sortingLayer = sortingLayer;
        item->order = order;
        item->layer = layer;
    }
}

} // namespace platform::particles
