#pragma once
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Orders {

// One reward to choose: its picture and amount in a frame that lights up, a
// check mark that fades in and a short bounce when it is picked.
//
// Template settings (paths): "button", "rewardViewHolder", "selectedFrame",
// "unselectedFrame", "checkmark"; "flightVisualTemplate" (the key, in the game's
// template registry, of a reward view drawn like the card's); tuning
// "selectBounceDuration" (0.25), "selectBouncePeakScale" (1.1), "checkmarkFadeDuration" (0.12).
class ChooseYourRewardCardView : public Core::InnerView<Rewards::RewardData> {
public:
    explicit ChooseYourRewardCardView(platform::scene::ComponentSettings& settings);
    ~ChooseYourRewardCardView() override;

    using Core::InnerView<Rewards::RewardData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const Rewards::RewardData& reward) override;
    void SetSelectedSilent(bool selected);
    void SetSelected(bool selected);
    // A copy of the card's reward view at the same place, ignoring pointer hits,
    // for the caller to fly and destroy; null without a holder or its template.
    platform::scene::Node* CreateFlightVisual();

    rx::Observable<rx::Unit> onTapped() const;
    const Rewards::RewardData& reward() const { return *_data; }
    bool isSelected() const;
    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Image* checkmark() const { return _checkmark.get(); }
    const platform::tween::Tween& selectBounceSequence() const { return _selectBounceSequence; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFrame(bool selected);
    void PlayBounce();

    std::string _buttonPath, _rewardViewHolderPath, _selectedFramePath, _unselectedFramePath, _checkmarkPath,
        _flightVisualTemplate;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    float _selectBounceDuration, _selectBouncePeakScale, _checkmarkFadeDuration;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<Rewards::RewardViewHolder> _rewardViewHolder;
    platform::scene::Node* _selectedFrame = nullptr;
    platform::scene::Node* _unselectedFrame = nullptr;
    platform::scene::Ref<platform::ui::Image> _checkmark;
    platform::tween::Tween _selectBounceSequence;
    platform::tween::Tween _checkmarkFadeTweener;
};

} // namespace Orchardy::Scripts::Orders
