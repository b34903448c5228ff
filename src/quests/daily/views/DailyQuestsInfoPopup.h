#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui

namespace Orchardy::Scripts::Quests {

// The how-to: a path fills and its steps pop up one after another; the close
// button hides them and runs the follow-up.
//
// Template settings (paths below the popup): "background", "closeButton", "infoSteps" (list),
// "path" (a filled Image), "showDuration" (0.7), "hideDuration" (0.3).
class DailyQuestsInfoPopup final : public Core::InnerView<std::function<void()>> {
public:
    explicit DailyQuestsInfoPopup(platform::scene::ComponentSettings& settings);
    ~DailyQuestsInfoPopup() override;

    void Setup(const std::function<void()>& onComplete) override;

    bool isShown() const;
    platform::ui::Button* closeButton() const { return _closeButton.get(); }
    const std::vector<platform::scene::Node*>& steps() const { return _infoSteps; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Close();
    void KillTweens();

    std::string _backgroundPath, _closePath, _pathImagePath;
    std::vector<std::string> _stepPaths;
    float _showDuration, _hideDuration;
    platform::scene::Node* _background = nullptr;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    std::vector<platform::scene::Node*> _infoSteps;
    platform::scene::Ref<platform::ui::Image> _pathImage;
    std::function<void()> _onComplete;
    std::vector<platform::tween::Tween> _tweens;
    float _fill = 0;
};

} // namespace Orchardy::Scripts::Quests
