#pragma once
#include "game/states/ILoadingWindow.h"

namespace platform::scene {
class SceneManager;
}

namespace Orchardy::Scripts::Core {
class LoadingWindowView;
}

namespace Orchardy::Scripts::Core::States {

// The loading scene's window as the game states drive it: the view's tweens
// for the bar and the fade, its node for keeping, hiding and destroying.
class LoadingWindowAdapter final : public ILoadingWindow {
public:
    LoadingWindowAdapter(LoadingWindowView& view, platform::scene::SceneManager& scenes);

    void KeepAcrossScenes() override;
    void Fill(const LoadingData& data, float duration) override;
    void FullFill(float duration) override;
    void FadeOut(float duration) override;
    void Hide() override;
    void Destroy() override;

private:
    LoadingWindowView* _view;
    platform::scene::SceneManager& _scenes;
};

} // namespace Orchardy::Scripts::Core::States
