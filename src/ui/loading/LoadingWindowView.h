#pragma once
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::tween {
class TweenManager;
}
namespace platform::ui {
class Image;
class RectTransform;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

struct LoadingData;

// The full-screen picture with a progress bar and one line of text that the
// player sees from the first frame until the first game screen is ready. The
// boot gate and then the loading loop drive the same window; the bar moves
// only through tweens, and a new fill replaces the running one from wherever
// the bar stands.
//
// Template settings (paths below the component's node): "background" and
// "logo" (images, not driven here), "fillProgress" (the bar's fill image; the
// x of its rect's anchor max is the filled fraction), "progressInfo" (the
// text under the bar, optional).
//
// Each call returns its tween; await it with TweenExtensions::AsTask. A
// replaced fill's tween ends killed, so its wait ends canceled.
class LoadingWindowView : public platform::scene::Component {
public:
    explicit LoadingWindowView(platform::scene::ComponentSettings& settings);

    void SetStatus(std::string text);
    // Moves the bar to data.Progress over `duration` seconds and shows
    // data.ProgressInfo.
    platform::tween::Tween Fill(const LoadingData& data, float duration);
    // Moves the bar to full over `duration` seconds, showing the percentage
    // it has reached while it moves.
    platform::tween::Tween FullFill(float duration);
    // Fades the whole window out and lets input through to what lies below.
    platform::tween::Tween FadeOut(float duration);

    platform::ui::RectTransform* fillRect() const { return _fillRect; }
    platform::ui::Text* progressInfo() const { return _progressInfo; }

protected:
    void Awake() override;

private:
    platform::tween::TweenManager* tweens() const;
    platform::tween::Tween MoveFillTo(float progress, float duration);
    void ShowPercent();

    std::string _backgroundPath;
    std::string _logoPath;
    std::string _fillProgressPath;
    std::string _progressInfoPath;

    platform::ui::Image* _background = nullptr;
    platform::ui::Image* _logo = nullptr;
    platform::ui::Image* _fillProgress = nullptr;
    platform::ui::RectTransform* _fillRect = nullptr;
    platform::ui::Text* _progressInfo = nullptr;
};

} // namespace Orchardy::Scripts::Core
