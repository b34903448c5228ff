#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::SeasonPass {

// The count-up shown before paid task points fly into the track: the points
// icon and a counter of the base points; for a multiplied payout a tag flies
// into the counter, which then counts up to the granted points. The main
// window flies the points from the icon once continue is tapped.
//
// Template settings: "root", "dimmer" (canvas group), "title", "currencyIcon" (image), "count",
// "countText" (text), "continueButton", "continueGroup" (canvas group), "multiplierLabel", "multiplierText" (node paths);
// "dimmerFadeDuration", "appearDuration", "appearOvershoot", "multiplierHold", "multiplierFlyDuration",
// "multiplierCollapseDuration", "multiplierCollapseStart", "countUpDuration" (seconds and factors).
class SeasonPassPointsPayoutView final : public Core::InnerView<> {
public:
    explicit SeasonPassPointsPayoutView(platform::scene::ComponentSettings& settings);

    // Hides the overlay; the main window calls it once at set-up.
    void Prepare();
    // Plays the overlay up to the moment continue can be tapped.
    task::Task<void> Show(int basePoints, int grantedPoints, bool isMultiplierActive);
    // The next tap on continue.
    task::Task<void> WaitForContinue();
    void HideOverlay();
    // The tag's text, as "x1.5".
    void SetMultiplier(double multiplier);

    platform::ui::Image* currencyIcon() const { return _currencyIcon.get(); }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    bool isShown() const;
    // The number the counter shows now.
    int shownPoints() const { return _shownPoints; }

protected:
    void Awake() override;

private:
    void ResetState(int basePoints);
    void SetCount(int value);
    task::Task<void> PlayAppear();
    task::Task<void> PlayMultiplier(int basePoints, int grantedPoints);
    task::Task<void> PlayCountUp(int from, int to);

    std::string _rootPath, _dimmerPath, _titlePath, _currencyIconPath, _countPath, _countTextPath, _continueButtonPath,
        _continueGroupPath, _multiplierLabelPath, _multiplierTextPath;
    float _dimmerFadeDuration, _appearDuration, _appearOvershoot, _multiplierHold, _multiplierFlyDuration,
        _multiplierCollapseDuration, _multiplierCollapseStart, _countUpDuration;
    platform::scene::Ref<platform::scene::Node> _root, _title, _count, _multiplierLabel;
    platform::scene::Ref<platform::ui::CanvasGroup> _dimmerGroup, _continueGroup;
    platform::scene::Ref<platform::ui::Image> _currencyIcon;
    platform::scene::Ref<platform::ui::Text> _countText, _multiplierText;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    platform::Vector3 _multiplierHome{};
    int _shownPoints = 0;
    int _continueTaps = 0;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
