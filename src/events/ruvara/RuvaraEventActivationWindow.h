#pragma once
#include "events/ruvara/RuvaraChoiceSpecialEvent.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::Orders {
class ChooseYourRewardCardView;
}

namespace Orchardy::Scripts::Events::Ruvara {

// The choice order's window: a page that tells about the order with a go
// button, then the three cards; the button confirms the tapped card, whose
// copy flies into the order's extra slot as the window closes. It closes by
// itself when the order's lifetime ends first. Its close button leaves it
// without a pick: the order stays, and the window is offered again at the
// merge screen's next visit while the order waits for its card.
//
// Template settings (paths): "closeButton", "goButton", "goButtonLabel", "descriptionRoot",
// "choiceRoot", "cards" (array), "timerView"; tuning "goLabelDisabledColor",
// "phaseFadeDuration" (0.15), "cardRevealDuration" (0.25), "cardRevealStagger"
// (0.08), "cardRevealStartScale" (0.85).
class RuvaraEventActivationWindow final : public Core::WindowWithCloseButton<RuvaraEventActivationWindowData> {
public:
    explicit RuvaraEventActivationWindow(platform::scene::ComponentSettings& settings);
    ~RuvaraEventActivationWindow() override;

    void Setup(const RuvaraEventActivationWindowData& data) override;

    int phase() const { return _phase; }
    int selectedCard() const { return _selectedCard; }
    bool confirmed() const { return _confirmed; }
    platform::ui::Button* goButton() const { return _goButton.get(); }
    platform::ui::Button* close() const { return closeButton(); }
    const std::vector<platform::scene::Ref<Orders::ChooseYourRewardCardView>>& cards() const { return _cards; }
    // When card k of the active ones starts to grow on the card page.
    float RevealStartOf(int activeIndex) const { return _phaseFadeDuration + _cardRevealStagger * activeIndex; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGo();
    void OnCardTapped(int index);
    void PlayPageSwitch();
    void SetGoEnabled(bool enabled);

    std::string _goButtonPath, _goButtonLabelPath, _descriptionRootPath, _choiceRootPath, _timerViewPath;
    std::vector<std::string> _cardPaths;
    platform::Color _goLabelDisabledColor;
    float _phaseFadeDuration, _cardRevealDuration, _cardRevealStagger, _cardRevealStartScale;
    platform::scene::Ref<platform::ui::Button> _goButton;
    platform::scene::Ref<platform::ui::Text> _goButtonLabel;
    platform::scene::Node* _descriptionRoot = nullptr;
    platform::scene::Node* _choiceRoot = nullptr;
    platform::scene::Ref<Core::TimerView> _timerView;
    std::vector<platform::scene::Ref<Orders::ChooseYourRewardCardView>> _cards;

    int _phase = 0;
    int _selectedCard = -1;
    bool _confirmed = false;
    platform::Color _goLabelEnabledColor;
    platform::tween::Tween _pageSwitch;
};

// "RuvaraEventActivationWindow".
bool RegisterRuvaraWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::Ruvara
