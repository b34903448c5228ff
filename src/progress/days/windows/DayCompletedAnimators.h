#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"
#include "ui/views/ViewBehaviour.h"

#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Image;
} // namespace platform::ui

namespace Orchardy::Scripts::Progress {

// The witch crossing the night sky: in, circling, out, each on track 0.
// Template settings: "flyInAnimation", "idleAnimation", "flyOutAnimation".
class FlyingWitchAnimator : public UI::SkeletonAnimationControllerBase {
public:
    explicit FlyingWitchAnimator(platform::scene::ComponentSettings& settings);

    task::Task<void> FlyIn(task::CancellationToken ct);
    void Idle(task::CancellationToken ct);
    task::Task<void> FlyOut(task::CancellationToken ct);
    // Seconds of the animation now on track 0; 0 without one.
    float currentAnimationDuration() const;

private:
    std::string _flyIn, _idle, _flyOut;
};

// The rings and moons of the night sky, each on track 0.
// Template settings: "startAnimation", "idleAnimation", "finishAnimation".
class SkyOrbitsAnimator : public UI::SkeletonAnimationControllerBase {
public:
    explicit SkyOrbitsAnimator(platform::scene::ComponentSettings& settings);

    task::Task<void> Appear(task::CancellationToken ct);
    void Idle(task::CancellationToken ct);
    task::Task<void> Disappear(task::CancellationToken ct);

private:
    std::string _start, _idle, _finish;
};

// Night falls over the tower and clears again: the witch and the orbits,
// the stars, the sky, the day title and the skip button fade together, over
// the length of the witch's flight in and out.
//
// Template settings: "flyingWitchAnimator", "skyOrbitsAnimator", "stars"
// (a ParticleSystem), "nightSky", "infoView" (a CanvasGroup),
// "skipButtonImage" (node paths).
class DayCompletedWindowAnimator : public Core::ViewBehaviour {
public:
    explicit DayCompletedWindowAnimator(platform::scene::ComponentSettings& settings);

    task::Task<void> TransitToNight(task::CancellationToken ct);
    task::Task<void> Idle(task::CancellationToken ct);
    task::Task<void> TransitToDay(task::CancellationToken ct);

    FlyingWitchAnimator* witch() const { return _witch.get(); }
    SkyOrbitsAnimator* orbits() const { return _orbits.get(); }
    platform::particles::ParticleSystem* stars() const { return _stars.get(); }
    platform::ui::Image* nightSky() const { return _nightSky.get(); }
    platform::ui::CanvasGroup* infoView() const { return _infoView.get(); }
    platform::ui::Image* skipButtonImage() const { return _skipButtonImage.get(); }

protected:
    void Awake() override;

private:
    void FadeAll(float alpha, float seconds);

    std::string _witchPath, _orbitsPath, _starsPath, _nightSkyPath, _infoViewPath, _skipImagePath;
    platform::scene::Ref<FlyingWitchAnimator> _witch;
    platform::scene::Ref<SkyOrbitsAnimator> _orbits;
    platform::scene::Ref<platform::particles::ParticleSystem> _stars;
    platform::scene::Ref<platform::ui::Image> _nightSky;
    platform::scene::Ref<platform::ui::CanvasGroup> _infoView;
    platform::scene::Ref<platform::ui::Image> _skipButtonImage;
};

} // namespace Orchardy::Scripts::Progress
