#pragma once
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "events/mini_merge/traveler/offers/IMiniMergeOfferService.h"
#include "ui/badges/BadgeView.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The tower's badge of a running one-plus-one offer, with its countdown and red
// dot; a tap queues the window.
//
// Template settings: "button", "timerText", "redDot" (paths).
class MiniMergeOfferBadge final : public UI::BadgeView {
public:
    static constexpr const char* ADDRESS = "MiniMergeOfferBadge";

    explicit MiniMergeOfferBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IMiniMergeOfferService> offerService) { _offerService = std::move(offerService); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::scene::Node* redDot() const { return _redDot; }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void Resolve();

    std::string _buttonPath, _timerTextPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Node* _redDot = nullptr;
    rx::Disposable _timerSub;
    std::shared_ptr<IMiniMergeOfferService> _offerService;
};

bool RegisterQuestOfferComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
