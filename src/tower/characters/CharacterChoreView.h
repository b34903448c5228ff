#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}
namespace Orchardy::Scripts::Progress {
class ChoreTypePresenters;
class IPlayerProgressService;
} // namespace Orchardy::Scripts::Progress
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace Orchardy::Scripts::Tower {

// The chore bubble over Willow: the current chore's progress over its goal
// with the chore type's icon, a red notifier and an aura once it can be
// completed; a tap opens the day's progress. After the last story day it
// counts the coins held against the fulfilment threshold instead.
//
// It follows the chore's requirement across chore switches and the chore's
// fulfilment, not only the requirement it was set up with.
//
// Template settings: "choreButton", "textView", "redNotifier", "auraFlare",
// "choreTypePresenters" (node paths).
class CharacterChoreView : public Core::InnerView<> {
public:
    CharacterChoreView() = default;
    explicit CharacterChoreView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Progress::IPlayerProgressService> playerProgressService,
                   std::shared_ptr<Data::IStaticDataService> staticDataService,
                   std::shared_ptr<Rewards::ICurrencyService> currencyService);

    using InnerView::Setup;
    void Setup() override;
    // Grows in with a small overshoot; Hide shrinks it away from where it is.
    void Show() override;
    void Hide() override;

    platform::ui::Text* textView() const { return _textView.get(); }
    platform::ui::Button* choreButton() const { return _choreButton.get(); }
    UI::RedNotifier* redNotifier() const { return _redNotifier.get(); }
    platform::scene::Node* auraFlare() const { return _auraFlare.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupComingSoon();
    void SetupChores();
    void FollowRequirement();
    void Refresh();
    void SetReady(bool ready);
    void ShowText(int value, int goal);

    std::string _buttonPath, _textPath, _notifierPath, _auraPath, _presentersPath;
    platform::scene::Ref<platform::ui::Button> _choreButton;
    platform::scene::Ref<platform::ui::Text> _textView;
    platform::scene::Ref<UI::RedNotifier> _redNotifier;
    platform::scene::Ref<platform::scene::Node> _auraFlare;
    platform::scene::Ref<Progress::ChoreTypePresenters> _choreTypePresenters;

    std::shared_ptr<Progress::IPlayerProgressService> _playerProgressService;
    std::shared_ptr<Data::IStaticDataService> _staticDataService;
    std::shared_ptr<Rewards::ICurrencyService> _currencyService;

    rx::Disposable _requirementSubscription;
    platform::tween::Tween _scaleTweener;
    std::optional<platform::Vector3> _startScale;
};

} // namespace Orchardy::Scripts::Tower
