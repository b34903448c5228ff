#pragma once
#include "core/scenes/ITransitionScreen.h"

#include "platform/scene/Component.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Core {

// The opaque cover shown while one scene makes way for another, which opens
// with a mask growing from nothing: towards the merge screen or towards the
// tower screen, each with its own mask and final size. It starts hidden.
//
//   transition.CoverScreen();                       // before the scene change
//   co_await transition.PlayToMergeScreenOpening(); // after it; hidden again at the end
//
// Template settings: "toTowerScreenStencil", "toMergeScreenStencil" (paths of
// the two mask nodes below the component's node), "toTowerScreenStencilMaxSize",
// "toMergeScreenStencilMaxSize" (final uniform scale of each mask, default 1),
// "duration" (seconds, default 0.5), "ease" (a tween ease name, default "InQuad").
//
// The scene transition service drives it through ITransitionScreen; the node
// owns the widget, so whoever binds it hands out a non-owning pointer.
class TransitionScreen : public platform::scene::Component, public Scenes::ITransitionScreen {
public:
    explicit TransitionScreen(platform::scene::ComponentSettings& settings);

    // Shows the cover at once, both masks closed.
    void CoverScreen() override;
    // Grow the mask to its final size, then hide the whole screen. A missing
    // mask hides the screen at once. The wait ends canceled when the screen
    // is destroyed mid-way.
    task::Task<void> PlayToMergeScreenOpening() override;
    task::Task<void> PlayToTowerScreenOpening() override;
    // For trying the look by hand: cover, then open towards the merge screen
    // without waiting.
    void TestPlayToMergeScreenOpening();

    platform::scene::Node* toMergeScreenStencil() const { return _toMergeScreenStencil; }
    platform::scene::Node* toTowerScreenStencil() const { return _toTowerScreenStencil; }

protected:
    void Awake() override;

private:
    task::Task<void> PlayOpening(platform::scene::Node* stencil, float maxSize);

    std::string _toTowerScreenStencilPath;
    std::string _toMergeScreenStencilPath;
    platform::scene::Node* _toTowerScreenStencil = nullptr;
    platform::scene::Node* _toMergeScreenStencil = nullptr;
    float _toTowerScreenStencilMaxSize = 1;
    float _toMergeScreenStencilMaxSize = 1;
    float _duration = 0.5f;
    platform::tween::Ease _ease = platform::tween::Ease::InQuad;
};

} // namespace Orchardy::Scripts::Core
