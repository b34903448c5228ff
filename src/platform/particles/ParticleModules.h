#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Random;
}
namespace platform::render {
class MaterialInstance;
class Mesh;
class Texture;
} // namespace platform::render

namespace platform::particles {

// A value that is either constant (min == max) or drawn uniformly between
// two constants for each particle.
struct MinMaxFloat {
    float min = 0, max = 0;

    static MinMaxFloat Constant(float v) { return {v, v}; }
    static MinMaxFloat Between(float a, float b) { return {a, b}; }
    bool IsConstant() const { return min == max; }
    float Evaluate(Random& random) const;
};

// Constant, or a random blend between two colours.
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();

    static MinMaxColor Constant(Color c) { return {c, c}; }
    static MinMaxColor Between(Color a, Color b) { return {a, b}; }
    Color Evaluate(Random& random) const;
};

// Colour keys over a particle's life (0..1), blended linearly; the first and
// last keys hold before and after. No keys is white.
struct Gradient {
    struct Key {
        float time = 0;
        Color color = Color::White();
    };
    std::vector<Key> keys;

    Color Evaluate(float t) const;
};

// Value keys over a particle's life (0..1), linear between keys. No keys is 1.
struct LifetimeCurve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;

    float Evaluate(float t) const;
};

enum class SimulationSpace { Local, World };

struct MainModule {
    // Seconds of one emission cycle.
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    MinMaxFloat startLifetime = MinMaxFloat::Constant(5);
    MinMaxFloat startSpeed = MinMaxFloat::Constant(5);
    // Full width of a particle, in simulation units.
    MinMaxFloat startSize = MinMaxFloat::Constant(1);
    // Degrees, counter-clockwise.
    MinMaxFloat startRotation = MinMaxFloat::Constant(0);
    MinMaxColor startColor;
    // Acceleration in simulation units per second squared.
    Vector2 gravity{0, 0};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    // Steps with the frame loop's unscaled delta instead of the scaled one.
    bool unscaledTime = false;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles`
// times every `interval` seconds; each repetition happens with `probability`.
struct Burst {
    float time = 0;
    int minCount = 0, maxCount = 0;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;
};

struct EmissionModule {
    bool enabled = true;
    // Particles per second.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
};

// Where particles start and where they head. Directions start as +y (up):
// point and box emit up, circle outward, cone up within +-angle degrees from
// a base `radius` wide on each side. Mesh emits from a point anywhere on the
// mesh's triangles (each as likely as its share of the area), heading away
// from the mesh's centre; vertices are taken as x, y in simulation units.
struct ShapeModule {
    enum class Type { Point, Circle, Cone, Box, Mesh };
    bool enabled = true;
    Type type = Type::Cone;
    float radius = 1;
    float angle = 25;
    Vector2 boxSize{1, 1};
    std::shared_ptr<const render::Mesh> mesh;
    // A Box with a texture stretched over it emits only where the texture's
    // alpha reaches the cutoff: from a texel picked evenly among those, at a
    // random point inside it. A texture without such texels emits from the centre.
    std::shared_ptr<const render::Texture> texture;
    float textureAlphaCutoff = 0.5f;
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    LifetimeCurve size;
    float multiplier = 1;
};

// Extra velocity per axis over a particle's life, in simulation units per
// second, added to the start velocity; an axis without keys adds nothing.
struct VelocityOverLifetimeModule {
    bool enabled = false;
    LifetimeCurve x;
    LifetimeCurve y;
};

struct ParticleRendererSettings {
    enum class RenderMode {
        // A sprite (or square) per particle.
        Billboard,
        // `mesh` per particle, in its own units times the particle's size,
        // turned with it and tinted by its colour; nothing without a mesh.
        Mesh,
    };
    RenderMode renderMode = RenderMode::Billboard;
    std::shared_ptr<const render::Mesh> mesh;
    // Drawn with (shared as given): its shader's effects, and its texture
    // properties ("_SDF" draws a distance field's shape per particle). Null draws plainly.
    std::shared_ptr<render::MaterialInstance> material;
    // Sprite name in the system's sprite source; empty or unknown draws squares.
    std::string sprite;
    // Culling layer 0..31; the sorting keys are the system's own (a drawable's).
    int layer = 0;
};

// One live particle, in the system's simulation space.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float rotation = 0;
    float startSize = 1;
    Color startColor = Color::White();
    float lifetime = 1;
    float age = 0;
};

} // namespace platform::particles
