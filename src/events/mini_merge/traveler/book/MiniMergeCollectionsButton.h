#pragma once
#include "events/mini_merge/traveler/book/MiniMergeCollectionBook.h"

#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;

// The collection book's button on the traveler board's HUD: opens the book,
// shows a badge while anything in it can be claimed, counts the book's
// items found, and flies a newly found item's picture into itself.
//
// Template settings: "button", "newBadge", "label", "arrivalTarget", "arrivalParticles" (node paths); "flightIconTemplate"
// (template key); the flight's tunables by their names ("flightAppearDuration", ...).
class MiniMergeCollectionsButton final : public Core::InnerView<> {
public:
    static constexpr float _CLICK_THROTTLE = 0.5f;
    static constexpr const char* _OPEN_SOURCE = "traveler_hud";

    explicit MiniMergeCollectionsButton(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Core::IWindowService> windows, std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
        _windows = std::move(windows);
        _templates = std::move(templates);
    }

    void Setup(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent);
    // Without an origin (a discovery at boot) only the badge and the label change.
    void PlayDiscovery(const std::string& itemId, std::optional<platform::Vector3> fromWorld = std::nullopt);
    void RenderCounts();
    void RenderBadge();

    // "discovered/total", an item listed twice counting twice.
    static std::string CountText(int discovered, int total) { return std::to_string(discovered) + "/" + std::to_string(total); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::scene::Node* newBadge() const { return _newBadge; }
    platform::ui::Text* label() const { return _label.get(); }
    platform::ui::RectTransform* arrivalTarget() const { return _arrivalTarget.get(); }
    // The icon in flight, null when none flies.
    platform::scene::Node* flyingIcon() const;

    float _flightAppearDuration = 0.6f, _flightRiseHeight = 120, _flightScale = 1.2f, _flightHoldDuration = 0.15f,
          _flightDuration = 0.5f, _flightJumpPower = 1, _flightEndScale = 0.5f, _arrivalPunchStrength = 0.2f,
          _arrivalPunchDuration = 0.3f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RenderLabel();
    void OnArrival();

    std::string _buttonPath, _newBadgePath, _labelPath, _arrivalTargetPath, _arrivalParticlesPath, _flightIconTemplate;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Node* _newBadge = nullptr;
    platform::scene::Ref<platform::ui::Text> _label;
    platform::scene::Ref<platform::ui::RectTransform> _arrivalTarget;
    platform::scene::Ref<platform::particles::ParticleSystem> _arrivalParticles;

    std::shared_ptr<Core::IWindowService> _windows;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    std::shared_ptr<MiniMergeTravelerEvent> _travelerEvent;
    MiniMergeCollectionBook _book;
    std::map<std::string, const MiniMergeCollectionBook::Item*> _bookItems;
    platform::tween::Tween _punch;
    std::vector<platform::scene::Ref<platform::scene::Node>> _flights;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
