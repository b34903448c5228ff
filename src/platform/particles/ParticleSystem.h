#pragma once
#include "platform/core/Random.h"
#include "platform/math/Affine2D.h"
#include "platform/particles/ParticleModules.h"
#include "platform/view/Drawable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform::render {
class DrawList;
class ISpriteSource;
struct Sprite;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
}

namespace platform::particles {

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

// A particle emitter on a node, stepped by the frame loop in Update.
//
// Life: Play starts a cycle of main.duration seconds after main.startDelay;
// a looping system repeats cycles, a one-shot stops emitting at the end of
// its cycle and stops playing once its last particle dies. Stop ends
// emission (particles finish their lives) or also clears them. Play, Stop,
// Clear and Pause act on the particle systems below the node too, unless
// told otherwise.
//
// Each frame: live particles age, fall with gravity and move; then new ones
// are emitted (rate over time, then due bursts), starting where the shape
// puts them. Particles emitted in a frame start moving the next frame.
//
// In the world it is a drawable: sorted with sprites and skeletons by its
// sorting keys ("sortingLayer", "order") and its node's depth.
//
// Random values come from one seeded source, reseeded with randomSeed on
// each Play from a stopped, empty state, so a replay looks the same.
class ParticleSystem final : public view::Drawable {
public:
    ParticleSystem() = default;
    // Template settings, see docs/particles.md; "sprite" is looked up in `sprites` (may be null).
    ParticleSystem(const render::ISpriteSource* sprites, scene::ComponentSettings& settings);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    VelocityOverLifetimeModule velocityOverLifetime;
    ParticleRendererSettings renderer;
    uint64_t randomSeed = 1;
    // Null draws untextured squares.
    const render::Sprite* sprite = nullptr;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Freezes simulation and emission until Play.
    void Pause(bool withChildren = true);
    // Emits `count` particles now, whether or not the system plays.
    void Emit(int count);
    // The same with the shape around `at`, a point in the simulation space
    // (the world for World, the node's own space for Local).
    void Emit(int count, Vector2 at);

    // From Play until Stop, or until a one-shot's last particle died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    std::span<const Particle> particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Advances by `delta` seconds; Update calls it with the frame's delta.
    void Step(float delta);

    // World variant: adds one sprite per particle in world space, with the
    // system's sorting keys; the scene renderer calls it as for any drawable.
    void Submit(render::DrawList& list) override;
    // Into any list space: `toList` maps world space there (local
    // simulation adds the node's world matrix on top).
    void Submit(render::DrawList& list, const Affine2D& toList, Color tint, int sortingLayer, int order,
                uint8_t layer) const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void Restart();
    void Simulate(float delta);
    void AdvanceEmission(float delta);
    void EmitBetween(float from, float to);
    void EmitOne(const Vector2* at = nullptr);
    void ShapePoint(Vector2& position, Vector2& direction);
    void MeshPoint(Vector2& position, Vector2& direction);
    // A point of the box where the shape's texture is opaque enough.
    void TexturePoint(Vector2& position);
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Vector2 VelocityOverLifetimeOf(const Particle& p) const;

    const render::ISpriteSource* sprites_ = nullptr;
    Random random_{1};
    // Running sums of the emission mesh's triangle areas, for the mesh they were made from.
    const render::Mesh* areaMesh_ = nullptr;
    std::vector<float> areaSums_;
    // Texels of the shape's texture at the cutoff, for the texture and cutoff they were found for.
    const render::Texture* texelTexture_ = nullptr;
    float texelCutoff_ = -1;
    std::vector<int> opaqueTexels_;
    std::vector<Particle> particles_;
    std::vector<int> burstsFired_;
    float time_ = 0;
    float delayLeft_ = 0;
    double rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

} // namespace platform::particles
