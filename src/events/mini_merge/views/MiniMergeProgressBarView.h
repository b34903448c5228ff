#pragma once
#include "mini_merge/animation/IMiniMergeCollectAnchor.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::render {
class OrthographicCamera;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
class IWindowService;
namespace Audio {
class ISoundService;
}
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeProgressService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The board's level and the points towards the next one; items collected for
// points fly to it, and its button lists every level's rewards.
//
// Template settings: "progressBar", "levelText", "levelButton", "flyTarget" (node paths).
class MiniMergeProgressBarView final : public platform::scene::Component, public Orchardy::Scripts::MiniMerge::IMiniMergeCollectAnchor {
public:
    static constexpr const char* OPEN_SOURCE = "mini_merge_hud";
    static constexpr double CLICK_THROTTLE_SECONDS = 0.5;

    explicit MiniMergeProgressBarView(platform::scene::ComponentSettings& settings);

    // `boardCamera` turns the fly target's place on the screen into the board's world.
    void Construct(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeProgressService> progress,
                   std::shared_ptr<Core::IWindowService> windows, const platform::render::OrthographicCamera* boardCamera,
                   std::shared_ptr<Core::Audio::ISoundService> sounds = nullptr);

    bool hasAnchor() const override { return static_cast<bool>(_flyTarget); }
    platform::Vector3 GetWorldPosition() const override;

    // The level shown for a level index: one-based, within the board's levels.
    static int LevelNumber(int levelIndex, int levelCount);

    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Text* levelText() const { return _levelText.get(); }
    platform::ui::Button* levelButton() const { return _levelButton.get(); }

protected:
    void OnDestroy() override;

private:
    void ShowProgress(int points, int target);

    std::string _progressBarPath, _levelTextPath, _levelButtonPath, _flyTargetPath;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::ui::Text> _levelText;
    platform::scene::Ref<platform::ui::Button> _levelButton;
    platform::scene::Ref<platform::ui::RectTransform> _flyTarget;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeProgressService> _progress;
    const platform::render::OrthographicCamera* _boardCamera = nullptr;
    bool _isFirstEmission = true;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
