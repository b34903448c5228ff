#pragma once
#include "platform/particles/ParticleModules.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::MergeScreen {

// The burst where two items merge. Results above level 3 add lines, stars
// and clouds, and from level 5 those grow in size and count with the level.
//
// Template settings: "ps" (path of the main particle system; empty: this
// node), "lines", "stars", "clouds" (paths of the extra layers; missing ones
// are skipped), "sizeLvlFactor", "countLvlFactor" (growth per level, 1.2).
class MergeItemsVfx : public platform::scene::Component {
public:
    MergeItemsVfx() = default;
    explicit MergeItemsVfx(platform::scene::ComponentSettings& settings);

    // The main system's cycle, seconds.
    float duration() const;
    void Setup(int itemLvl);
    // The layers' start sizes and first bursts as authored; pooled effects
    // come back to these, so one merge's growth never leaks into the next.
    void ResetToInitial();
    void Play();

    platform::particles::ParticleSystem* ps() const { return _ps; }
    platform::particles::ParticleSystem* lines() const { return _lines; }
    platform::particles::ParticleSystem* stars() const { return _stars; }
    platform::particles::ParticleSystem* clouds() const { return _clouds; }

protected:
    void Awake() override;

private:
    struct Authored {
        platform::particles::MinMaxFloat startSize;
        int burstMin = 0;
        int burstMax = 0;
        bool hasBurst = false;
    };
    static Authored Capture(const platform::particles::ParticleSystem* layer);
    static void Restore(platform::particles::ParticleSystem* layer, const Authored& authored);

    std::string _psPath;
    std::string _linesPath;
    std::string _starsPath;
    std::string _cloudsPath;
    platform::particles::ParticleSystem* _ps = nullptr;
    platform::particles::ParticleSystem* _lines = nullptr;
    platform::particles::ParticleSystem* _stars = nullptr;
    platform::particles::ParticleSystem* _clouds = nullptr;
    float _sizeLvlFactor = 1.2f;
    float _countLvlFactor = 1.2f;
    Authored _starsInitial;
    Authored _linesInitial;
    Authored _cloudsInitial;
};

} // namespace Orchardy::Scripts::MergeScreen
