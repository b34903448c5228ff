#pragma once
#include "events/season_pass/SeasonPassWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace platform::ui
namespace platform::scene {
class TemplateRegistry;
}

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// The season is over and a Free player reached premium rewards: they are
// shown with the golden pass's own reward and one last offer of it. The close
// button only asks whether to decline; the popup's button declines.
//
// Template settings: "closeButton", "rewardsContainer", "priceText", "buyButton",
// "declineConfirmationPopup", "confirmationDimmer", "confirmationContent",
// "confirmationContentRoot", "confirmationCloseButton" (node paths), "rewardRowTemplate"
// (template key), "confirmationAnimDuration" (0.3), "confirmationHiddenScale" (0.6).
class SeasonPassLastChanceWindow final : public Core::WindowWithCloseButton<SeasonPassLastChanceWindowData> {
public:
    explicit SeasonPassLastChanceWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<SeasonPassLastChanceWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service, std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const SeasonPassLastChanceWindowData& data) override;
    void OnWindowClose() override;

    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* confirmationCloseButton() const { return _confirmationCloseButton.get(); }
    platform::scene::Node* declineConfirmationPopup() const { return _declineConfirmationPopup.get(); }
    int rewardRows() const { return _rewardRows; }

protected:
    void Awake() override;

private:
    void BuildRewards(const SeasonPassLastChanceWindowData& data);
    void ShowDeclineConfirmation();
    void HandleConfirmClose();
    static task::Task<void> HandleBuy(platform::scene::Ref<SeasonPassLastChanceWindow> self);
    void SetInteractable(bool isInteractable);

    std::string _rewardsContainerPath, _priceTextPath, _buyButtonPath, _popupPath, _dimmerPath, _contentPath, _contentRootPath,
        _confirmationCloseButtonPath, _rewardRowTemplate;
    float _confirmationAnimDuration, _confirmationHiddenScale;
    platform::scene::Ref<platform::scene::Node> _rewardsContainer, _declineConfirmationPopup, _confirmationContentRoot;
    platform::scene::Ref<platform::ui::Text> _priceText;
    platform::scene::Ref<platform::ui::Button> _buyButton, _confirmationCloseButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _confirmationDimmer, _confirmationContent;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    platform::tween::Sequence _confirmationSequence;
    rx::CompositeDisposable _subscriptions;
    std::string _openSource;
    int _rewardRows = 0;
    bool _isPurchasing = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
