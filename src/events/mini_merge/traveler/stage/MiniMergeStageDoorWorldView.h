#pragma once
#include "merge_screen/views/Behaviour2D.h"
#include "mini_merge/input/IMiniMergeWorldTapTarget.h"

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
struct Gradient;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class OpenGateVfx;

// The door to the next stage, standing on a removed cell of the traveler's
// board: a locked look that always shows, an unlocked look on top once the
// stage key is merged, the gate effect that opens it, and the impact ring
// whose spread times the punch of every board item.
//
// Template settings: "lockedRoot", "unlockedRoot", "openVfx", "ring" (paths
// below the door); "ringStartSize" (40), "ringLifetime" (0.9),
// "ringSizeOverLifetime" ([[time, value, inTangent, outTangent], ...]),
// "ringAlphaOverLifetime" ([[time, value], ...]), "ringRadiusFactor" (0.5),
// "punchStrength" (0.25), "punchDuration" (0.45), "punchLead" (0).
class MiniMergeStageDoorWorldView final : public Orchardy::Scripts::MergeScreen::Behaviour2D,
                                          public Orchardy::Scripts::MiniMerge::IMiniMergeWorldTapTarget {
public:
    struct CurveKey {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };
    // A curve through its keys with Hermite segments, held flat before the
    // first key and after the last.
    static float EvaluateCurve(const std::vector<CurveKey>& keys, float time);

    struct AlphaGradient {
        struct AlphaKey {
            float time = 0, alpha = 1;
        };
        struct ColorKey {
            float time = 0;
            platform::Color color = platform::Color::White();
        };
        std::vector<AlphaKey> alphaKeys;
        std::vector<ColorKey> colorKeys;
    };
    // Between two and eight alpha keys taken from the curve's keys (a short
    // curve repeats its last key), on white.
    static AlphaGradient EvaluateAlphaGradient(const std::vector<CurveKey>& curve);
    // The gradient as a particle system's colour keys.
    static platform::particles::Gradient ToParticleGradient(const AlphaGradient& gradient);

    static constexpr int kRingSamples = 60;

    MiniMergeStageDoorWorldView() = default;
    explicit MiniMergeStageDoorWorldView(platform::scene::ComponentSettings& settings);

    void HandleTap() override { _tapped.OnNext(rx::Unit{}); }
    rx::Observable<rx::Unit> tapped() const { return _tapped.AsObservable(); }
    rx::Observable<rx::Unit> impacted() const { return _impacted.AsObservable(); }

    void SetLocked(bool isLocked);
    // Completes when the gate has opened (at once without a gate effect).
    task::Task<void> PlayUnlock();
    bool TryGetLockedLook(platform::render::Sprite& sprite, platform::Bounds& worldBounds) const;
    void BringPortalToFront(int32_t sortingLayerId, int32_t baseOrder);
    // Seconds after the impact at which the ring reaches `distance` (world units).
    float EvaluateRingArrival(float distance) const;
    void ReplayImpact();

    float punchStrength() const { return _punchStrength; }
    float punchDuration() const { return _punchDuration; }
    platform::Vector3 hintWorldPosition() const;
    platform::scene::Node* portal() const;
    OpenGateVfx* openVfx() const { return _openVfx; }
    platform::scene::Node* lockedRoot() const { return _lockedRoot; }
    platform::scene::Node* unlockedRoot() const { return _unlockedRoot; }
    platform::particles::ParticleSystem* ring() const { return _ring; }
    bool isUnlockedShown() const;

protected:
    void Awake() override;

private:
    void Resolve();
    void ApplyLocked(bool isLocked);
    void HandlePortalOpened();
    void ApplyRingSettings();

    std::string _lockedPath, _unlockedPath, _openVfxPath, _ringPath;
    platform::scene::Node* _lockedRoot = nullptr;
    platform::scene::Node* _unlockedRoot = nullptr;
    OpenGateVfx* _openVfx = nullptr;
    platform::particles::ParticleSystem* _ring = nullptr;
    bool _resolved = false;
    float _ringStartSize = 40;
    float _ringLifetime = 0.9f;
    std::vector<CurveKey> _ringSizeOverLifetime{{0, 0, 0, 6}, {0.3f, 0.85f, 0.9f, 0.9f}, {1, 1, 0, 0}};
    std::vector<CurveKey> _ringAlphaOverLifetime{{0, 1}, {0.15f, 0.8f}, {0.55f, 0}};
    float _ringRadiusFactor = 0.5f;
    float _punchStrength = 0.25f;
    float _punchDuration = 0.45f;
    float _punchLead = 0;
    rx::Subject<rx::Unit> _tapped;
    rx::Subject<rx::Unit> _impacted;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
