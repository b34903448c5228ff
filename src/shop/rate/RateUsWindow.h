#pragma once
#include "shop/rate/RateUsWindowData.h"
#include "ui/windows/Window.h"

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Shop {

class RateUsService;

// Stars from one up, a submit that stays dim until a star is chosen, and a
// close button that counts the show without a rating.
// Template settings: "description", "starButtons" and "filledStars" (paths, in
// star order), "submitButton" (with its Image), "submitLabel",
// "inactiveSubmitSprite" (sprite name), "inactiveLabelMaterial" (the label's
// colour while no star is chosen), "closeButton".
class RateUsWindow final : public Core::Window<RateUsWindowData> {
public:
    explicit RateUsWindow(platform::scene::ComponentSettings& settings);

    using Core::Window<RateUsWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<RateUsService> service) { _service = std::move(service); }
    void Setup(const RateUsWindowData& data) override;

    int stars() const { return _stars; }
    const std::vector<platform::scene::Ref<platform::ui::Button>>& starButtons() const { return _starButtons; }
    const std::vector<platform::scene::Ref<platform::scene::Node>>& filledStars() const { return _filledStars; }
    platform::ui::Button* submitButton() const { return _submitButton.get(); }
    platform::ui::Button* closeButton() const { return _closeButton.get(); }

protected:
    void Awake() override;

private:
    void ShowRating(int stars);
    static std::vector<std::string> Paths(platform::scene::ComponentSettings& settings, const char* key);

    std::string _descriptionPath, _submitButtonPath, _submitLabelPath, _closeButtonPath, _inactiveSubmitSpriteName;
    std::vector<std::string> _starButtonPaths, _filledStarPaths;
    platform::scene::Ref<platform::ui::Text> _description;
    std::vector<platform::scene::Ref<platform::ui::Button>> _starButtons;
    std::vector<platform::scene::Ref<platform::scene::Node>> _filledStars;
    platform::scene::Ref<platform::ui::Button> _submitButton;
    platform::scene::Ref<platform::ui::Image> _submitImage;
    platform::scene::Ref<platform::ui::Text> _submitLabel;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    const platform::render::Sprite* _inactiveSubmitSprite = nullptr;
    platform::Color _inactiveLabelMaterial;
    // The look the template gives the submit button, kept from the first set-up.
    bool _hasActiveLook = false;
    // A copy: the image keeps its sprite by value, so a pointer to it would follow every swap.
    std::optional<platform::render::Sprite> _activeSubmitSprite;
    platform::Color _activeLabelMaterial;
    int _stars = 0;
    std::shared_ptr<RateUsService> _service;
};

} // namespace Orchardy::Scripts::Shop
