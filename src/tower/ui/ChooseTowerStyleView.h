#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Toggle;
} // namespace platform::ui

namespace Orchardy::Scripts::Tower {

class RoomClusterView;

// The style choice of one cluster: three style toggles (styles 1, 2, 3) and
// a submit button. A pick previews the style on the cluster at once; the
// submit plays the renovation effect and commits it. The choice is free.
// The toggles act as one group: turning one on turns the others off.
//
// Template settings: "styleToggles" (three paths), "togglesData" (three
// objects {"target": image path, "on": sprite, "off": sprite}), "submitButton" (path).
class ChooseTowerStyleView : public Core::InnerView<RoomClusterView*> {
public:
    static constexpr int kStyleCount = 3;
    static constexpr float kScaleDuration = 0.3f;

    struct ToggleData {
        platform::scene::Ref<platform::ui::Image> target;
        std::string on, off;
    };

    ChooseTowerStyleView() = default;
    explicit ChooseTowerStyleView(platform::scene::ComponentSettings& settings);

    // Run once after a submission, then cleared; the tower view sets it after each set-up.
    std::function<void()> onComplete;
    // Run instead of onComplete when the submission fails, so the tower is not left framed and hidden.
    std::function<void()> onFailed;

    void Setup(RoomClusterView* const& cluster) override;
    void ShowBase();
    void Show() override;
    void Hide() override;

    int32_t currentStyle() const { return _currentStyle; }
    RoomClusterView* cluster() const;
    platform::ui::Toggle* styleToggle(int index) const;
    platform::ui::Button* submitButton() const { return _submitButtons.get(); }
    const std::vector<ToggleData>& togglesData() const { return _togglesData; }

protected:
    void Awake() override;

private:
    void SetupToggles();
    void ShowStylePictures();

    // Children of each toggle: the style's picture, and the number shown without one.
    static constexpr const char* kPictureNode = "Picture";
    static constexpr const char* kLabelNode = "Label";
    void SetCurrentStyle(int32_t newStyle);
    void UpdateStyleButtonsState();
    static task::Task<void> HandleStyleSubmission(ChooseTowerStyleView* self, task::Lifetime life);

    std::vector<std::string> _togglePaths;
    std::vector<std::string> _targetPaths;
    std::string _submitPath;
    std::vector<platform::scene::Ref<platform::ui::Toggle>> _styleToggles;
    std::vector<ToggleData> _togglesData;
    platform::scene::Ref<platform::ui::Button> _submitButtons;
    platform::scene::Ref<RoomClusterView> _cluster;
    int32_t _currentStyle = 0;
    std::optional<platform::Vector3> _startScale;
    platform::tween::Tween _scaleTween;
};

} // namespace Orchardy::Scripts::Tower
